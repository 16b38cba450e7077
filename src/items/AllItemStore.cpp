/*
 * Loads what the inventory screen shows and stores its two results, a sale and the end of the
 * tutorial. A sale hands DeliverThenPay two callbacks that share the running sum `paid`: one
 * deletes rows and adds up their prices, the other turns the honors held into the new total. The
 * rows really deleted, not the prices requested, therefore decide the payment.
 */
#include "items/AllItemStore.h"

#include <algorithm>
#include <climits>

#include "common/SettingsKeys.h"
#include "data/GameTables.h"
#include "data/PaidWrite.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "items/AllItemRules.h"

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
    load.gems = ShownAmount(kUserGems);
    load.honors = ShownAmount(kUserHonors);
    load.clickAdv = store().getIntegerForKey(kUserClickAdv);
    load.readable =
        ReadGameTables(kLogTag, [&](Database& db, ReadCheck& read) { read(load.items, db.GetDataItemByUsed()); });
    for (DataItem& item : load.items) item = ItemAsRead(item);
    return load;
}

SaleResult ApplySale(const std::vector<SaleLine>& lines) {
    std::vector<int> deleted;
    long long paid = 0;
    const PaidWriteResult sale = DeliverThenPay(
        {kLogTag,
         "the sale of " + std::to_string(lines.size()) + " items",
         kUserHonors,
         [&](int held) {
             // Added in 64 bits and then clamped: 2147483000 held plus 1000 paid gives 2147483647
             // instead of overflowing. `paid` is read at the time of the call, so the deletes must
             // have run by then.
             return static_cast<int>(std::clamp<long long>(static_cast<long long>(held) + paid, 0, INT_MAX));
         },
         {},
         [&](Database& db) {
             // Both results start afresh here, so a repeated run of this callback would not count
             // a row twice.
             deleted.clear();
             paid = 0;
             for (const SaleLine& line : lines) {
                 // Only an item nobody wears is sold: another screen may have put it on a
                 // hero since this list was read.
                 if (!db.Execute("DELETE FROM DataItem WHERE ID = ? AND Used = 'No'", {line.id})) return false;
                 // An ID listed twice is paid once, as its second delete changes no row.
                 if (db.ChangedRows() == 1) {
                     deleted.push_back(line.id);
                     paid += line.price;
                 } else {
                     engine::platformLog(engine::LogLevel::Warn, kLogTag,
                                         "item %d was already gone or is worn: not sold, not paid for", line.id);
                 }
             }
             return true;
         }});
    SaleResult result;
    // Filled in before the status check, so a failed sale also reports the honors held.
    result.honors = sale.held;
    if (sale.status != PaidWriteStatus::Paid) return result;
    result.outcome = SaleOutcome::Sold;
    result.soldIds = std::move(deleted);
    result.paid = static_cast<int>(std::clamp<long long>(paid, INT_MIN, INT_MAX));
    return result;
}

bool SaveTutItemDone() {
    if (store().setIntegerForKey(kUserTutItem, 0)) return true;
    engine::platformLog(engine::LogLevel::Error, kLogTag, "the end of the inventory tutorial was not stored");
    return false;
}
