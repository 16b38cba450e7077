#include "data/PaidWrite.h"

#include "data/Database.h"
#include "data/PaidTransaction.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

PaidWriteResult DeliverThenPay(const char* tag, const char* what, const char* currencyKey, int price,
                               const std::function<bool(Database&)>& deliver) {
    engine::SettingsStore& settings = engine::SettingsStore::getInstance();
    const int held = settings.getIntegerForKey(currencyKey);
    if (price < 0 || held < price) return {PaidWriteStatus::NotEnough, held};

    Database* db = Database::sharedDB();
    bool delivered = false;
    if (db->OpenDBWithFileName(kGameDatabaseFile)) {
        std::vector<SettingPayment> payment;
        if (price > 0) payment.push_back({currencyKey, [price](int now) { return now - price; }});
        delivered = RunPaidTransaction(*db, [&] { return deliver(*db); }, payment);
        db->CloseDB();
    }
    // What the store holds now: the price when it was paid, the old amount
    // when nothing was, or the price still when it could not be given back.
    const int after = settings.getIntegerForKey(currencyKey);
    if (delivered) return {PaidWriteStatus::Paid, after};
    engine::platformLog(engine::LogLevel::Error, tag, "%s was not stored%s", what,
                        after == held ? ", nothing was paid" : ", and the price could not be given back");
    return {PaidWriteStatus::WriteFailed, after};
}
