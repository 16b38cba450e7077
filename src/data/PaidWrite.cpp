#include "data/PaidWrite.h"

#include "data/Database.h"
#include "data/Transaction.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

PaidWriteResult DeliverThenPay(const char* tag, const char* what, const char* currencyKey, int price,
                               const std::function<bool(Database&)>& deliver) {
    engine::SettingsStore& settings = engine::SettingsStore::getInstance();
    const int held = settings.getIntegerForKey(currencyKey);
    if (price < 0 || held < price) return {PaidWriteStatus::NotEnough, held};

    Database* db = Database::sharedDB();
    bool paid = false;
    bool delivered = false;
    if (db->OpenDBWithFileName(kGameDatabaseFile)) {
        delivered = RunInTransaction(*db, [&] {
            if (!deliver(*db)) return false;
            if (price == 0) return true;
            paid = settings.setIntegerForKey(currencyKey, held - price);
            return paid;
        });
        db->CloseDB();
    }
    if (delivered) return {PaidWriteStatus::Paid, held - price};
    if (paid && !settings.setIntegerForKey(currencyKey, held)) {
        engine::platformLog(engine::LogLevel::Error, tag, "%s was not stored, and %s could not be given back to %d",
                            what, currencyKey, held);
        return {PaidWriteStatus::WriteFailed, held - price};
    }
    engine::platformLog(engine::LogLevel::Error, tag, "%s was not stored, nothing was paid", what);
    return {PaidWriteStatus::WriteFailed, held};
}
