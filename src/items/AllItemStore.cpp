#include "items/AllItemStore.h"

#include <algorithm>
#include <climits>

#include "common/SettingsKeys.h"
#include "data/Database.h"
#include "data/Transaction.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {
constexpr char kLogTag[] = "AllItemScene";

engine::SettingsStore& store() {
    return engine::SettingsStore::getInstance();
}
}  // namespace

AllItemLoad LoadAllItem() {
    AllItemLoad load;
    load.isMusic = store().getBoolForKey(kUserMusic);
    load.isCharacter = store().getBoolForKey(kUserIsCharacter);
    load.tutItem = store().getIntegerForKey(kUserTutItem);
    load.gems = store().getIntegerForKey(kUserGems);
    load.honors = store().getIntegerForKey(kUserHonors);
    load.clickAdv = store().getIntegerForKey(kUserClickAdv);
    Database* db = Database::sharedDB();
    if (db->OpenDBWithFileName(kGameDatabaseFile)) {
        load.items = db->GetDataItemByUsed();
        db->CloseDB();
    }
    return load;
}

SaleResult ApplySale(const std::vector<SaleLine>& lines) {
    SaleResult result;
    result.honors = store().getIntegerForKey(kUserHonors);
    Database* db = Database::sharedDB();
    if (!db->OpenDBWithFileName(kGameDatabaseFile)) return result;
    std::vector<int> deleted;
    long long paid = 0;
    const bool committed = RunInTransaction(*db, [&] {
        for (const SaleLine& line : lines) {
            if (!db->Execute("DELETE FROM DataItem WHERE ID = ? ", {line.id})) return false;
            if (db->ChangedRows() == 1) {
                deleted.push_back(line.id);
                paid += line.price;
            } else {
                engine::platformLog(engine::LogLevel::Warn, kLogTag, "item %d was already gone: not paid for", line.id);
            }
        }
        return true;
    });
    db->CloseDB();
    if (!committed) {
        engine::platformLog(engine::LogLevel::Error, kLogTag, "the sale failed: nothing sold");
        return result;
    }
    const int held = store().getIntegerForKey(kUserHonors);
    result.honors = static_cast<int>(std::clamp<long long>(static_cast<long long>(held) + paid, 0, INT_MAX));
    store().setIntegerForKey(kUserHonors, result.honors);
    result.outcome = SaleOutcome::Sold;
    result.soldIds = std::move(deleted);
    result.paid = static_cast<int>(std::clamp<long long>(paid, INT_MIN, INT_MAX));
    return result;
}

void SaveTutItemDone() {
    store().setIntegerForKey(kUserTutItem, 0);
}
