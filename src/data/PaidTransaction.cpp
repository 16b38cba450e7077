/*
 * Stores a database change together with the settings that pay for it, so that one commit decides
 * both. A payment record left from earlier is applied first; then the work runs, and the new
 * values are worked out and recorded beside it. The settings get them only after the commit, and
 * the record bridges that gap: it is removed only once they have taken the values.
 */
#include "data/PaidTransaction.h"

#include <algorithm>
#include <climits>
#include <string>

#include "data/Database.h"
#include "data/Transaction.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {

enum class Worked { Out, NotEnough, Unreadable };

// The value each payment leaves, worked out on what the settings hold now:
// NotEnough when an amount does not cover its price, Unreadable (naming the
// setting in `unreadable`) when a setting it pays from or into holds no
// number.
Worked ValuesAfter(const std::vector<SettingPayment>& payments, std::vector<RecordedSetting>& values,
                   const char*& unreadable) {
    values.clear();
    for (const SettingPayment& payment : payments) {
        if (const auto* amount = std::get_if<SettingPayment::Amount>(&payment.value)) {
            // Each read goes to the settings, not to the values gathered so far, so two amounts
            // must not share a key: with 100 held, paying 30 and then 20 gives 70 and 80, not 50.
            const std::optional<int> held = ReadAmount(payment.key);
            if (!held) {
                unreadable = payment.key;
                // Values gathered before this stay in the list, so it counts only when the result
                // is Out.
                return Worked::Unreadable;
            }
            const std::optional<int> after = (*amount)(*held);
            if (!after) return Worked::NotEnough;
            values.push_back({payment.key, *after});
        } else if (const bool* flag = std::get_if<bool>(&payment.value)) {
            values.push_back({payment.key, *flag});
        } else if (const int* number = std::get_if<int>(&payment.value)) {
            values.push_back({payment.key, *number});
        } else {
            values.push_back({payment.key, std::get<std::string>(payment.value)});
        }
    }
    return Worked::Out;
}

}  // namespace

PaidTransactionResult RunPaidTransaction(Database& db, const std::function<bool()>& work,
                                         const std::vector<SettingPayment>& payments, const char* tag) {
    PaidTransactionResult result;
    // A record holds finished amounts, not differences, so an old one applied after a newer
    // payment would undo it.
    if (!db.IsOpen() || !ApplyPaymentRecord(db, tag)) return result;
    if (!work) {
        const Worked worked = ValuesAfter(payments, result.values, result.unreadable);
        if (worked == Worked::NotEnough) {
            result.outcome = PaidOutcome::NotEnough;
        } else if (worked == Worked::Out && WriteSettingValues(result.values)) {
            result.outcome = PaidOutcome::Stored;
        }
        return result;
    }
    // Starts as Out so that work failing, before any amount is looked at, ends as NotStored and
    // not as NotEnough.
    Worked worked = Worked::Out;
    const bool committed = RunInTransaction(db, [&] {
        if (!work()) return false;
        worked = ValuesAfter(payments, result.values, result.unreadable);
        return worked == Worked::Out && (result.values.empty() || WritePaymentRecord(db, result.values));
    });
    if (!committed) {
        if (worked == Worked::NotEnough) result.outcome = PaidOutcome::NotEnough;
        return result;
    }
    result.outcome = PaidOutcome::Stored;
    if (result.values.empty()) return result;
    if (!WriteSettingValues(result.values)) {
        // The outcome stays Stored because the commit stands: a caller that tried again would
        // deliver twice.
        result.settingsPending = true;
        engine::platformLog(engine::LogLevel::Error, tag,
                            "the change is stored in %s, but the settings refused its payment (%s): %s keeps it and "
                            "the next start writes it",
                            kGameDatabaseFile, SettingValuesText(result.values).c_str(), kGameDatabaseFile);
        return result;
    }
    // A record left here is applied and removed before the next change.
    RemovePaymentRecord(db, tag);
    return result;
}

std::optional<int> ReadAmount(const char* key) {
    const std::optional<long long> held = engine::SettingsStore::getInstance().getWholeNumberForKey(key);
    if (!held) return std::nullopt;
    // Clamped while still a long long, so the cast cannot change the number: -5 becomes 0 and
    // 3000000000 becomes INT_MAX.
    return static_cast<int>(std::clamp<long long>(*held, 0, INT_MAX));
}

int ShownAmount(const char* key) {
    return ReadAmount(key).value_or(0);
}
