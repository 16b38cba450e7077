#include "data/PaidTransaction.h"

#include <string>

#include "data/Database.h"
#include "data/Transaction.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {

// The value each payment leaves, worked out on what the settings hold now;
// false when an amount does not cover its price.
bool ValuesAfter(const std::vector<SettingPayment>& payments, std::vector<RecordedSetting>& values) {
    engine::SettingsStore& settings = engine::SettingsStore::getInstance();
    values.clear();
    for (const SettingPayment& payment : payments) {
        if (const auto* amount = std::get_if<SettingPayment::Amount>(&payment.value)) {
            const std::optional<int> after = (*amount)(settings.getIntegerForKey(payment.key));
            if (!after) return false;
            values.push_back({payment.key, *after});
        } else if (const bool* flag = std::get_if<bool>(&payment.value)) {
            values.push_back({payment.key, *flag});
        } else if (const int* number = std::get_if<int>(&payment.value)) {
            values.push_back({payment.key, *number});
        } else {
            values.push_back({payment.key, std::get<std::string>(payment.value)});
        }
    }
    return true;
}

}  // namespace

PaidTransactionResult RunPaidTransaction(Database& db, const std::function<bool()>& work,
                                         const std::vector<SettingPayment>& payments, const char* tag) {
    PaidTransactionResult result;
    if (!db.IsOpen() || !ApplyPaymentRecord(db, tag)) return result;
    if (!work) {
        if (!ValuesAfter(payments, result.values)) {
            result.outcome = PaidOutcome::NotEnough;
        } else if (WriteSettingValues(result.values)) {
            result.outcome = PaidOutcome::Stored;
        }
        return result;
    }
    bool enough = true;
    const bool committed = RunInTransaction(db, [&] {
        if (!work()) return false;
        enough = ValuesAfter(payments, result.values);
        return enough && (result.values.empty() || WritePaymentRecord(db, result.values));
    });
    if (!committed) {
        if (!enough) result.outcome = PaidOutcome::NotEnough;
        return result;
    }
    result.outcome = PaidOutcome::Stored;
    if (result.values.empty()) return result;
    if (!WriteSettingValues(result.values)) {
        result.settingsPending = true;
        engine::platformLog(engine::LogLevel::Error, tag,
                            "the change is stored in %s, but the settings refused its payment (%s): %s keeps it and "
                            "the next start writes it",
                            kGameDatabaseFile, SettingValuesText(result.values).c_str(), kGameDatabaseFile);
        return result;
    }
    RemovePaymentRecord(db, tag);
    return result;
}
