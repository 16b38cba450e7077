#include "data/PaidTransaction.h"

#include <string>
#include <utility>

#include "data/Transaction.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {
using Held = std::vector<std::pair<const char*, int>>;

bool Store(const std::vector<SettingPayment>& payments, Held& before) {
    engine::SettingsStore& settings = engine::SettingsStore::getInstance();
    engine::SettingsStore::Batch batch(settings);
    for (const SettingPayment& payment : payments) {
        const int held = settings.getIntegerForKey(payment.key);
        before.emplace_back(payment.key, held);
        if (!settings.setIntegerForKey(payment.key, payment.value(held))) return false;
    }
    return batch.commit();
}
}  // namespace

bool StorePayments(const std::vector<SettingPayment>& payments) {
    Held before;
    return Store(payments, before);
}

bool RunPaidTransaction(Database& db, const std::function<bool()>& work, const std::vector<SettingPayment>& payments) {
    Held before;
    bool paid = false;
    const bool committed = RunInTransaction(db, [&] {
        if (work && !work()) return false;
        paid = Store(payments, before);
        return paid;
    });
    if (committed || !paid) return committed;
    engine::SettingsStore& settings = engine::SettingsStore::getInstance();
    engine::SettingsStore::Batch undo(settings);
    for (const auto& [key, value] : before) settings.setIntegerForKey(key, value);
    if (!undo.commit()) {
        for (const auto& [key, value] : before) {
            engine::platformLog(engine::LogLevel::Error, "Database",
                                "\"%s\" was paid for a change that was not stored and could not be given back its %d",
                                key, value);
        }
    }
    return false;
}
