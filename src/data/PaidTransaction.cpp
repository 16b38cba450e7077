#include "data/PaidTransaction.h"

#include <string>
#include <utility>

#include "data/Transaction.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {
// What each setting held before it was paid, in its own type.
using Held = std::vector<std::pair<const char*, std::variant<int, bool, std::string>>>;

bool Store(const std::vector<SettingPayment>& payments, Held& before) {
    engine::SettingsStore& settings = engine::SettingsStore::getInstance();
    engine::SettingsStore::Batch batch(settings);
    for (const SettingPayment& payment : payments) {
        bool written = false;
        if (const auto* amount = std::get_if<SettingPayment::Amount>(&payment.value)) {
            const int held = settings.getIntegerForKey(payment.key);
            before.emplace_back(payment.key, held);
            written = settings.setIntegerForKey(payment.key, (*amount)(held));
        } else if (const bool* flag = std::get_if<bool>(&payment.value)) {
            before.emplace_back(payment.key, settings.getBoolForKey(payment.key));
            written = settings.setBoolForKey(payment.key, *flag);
        } else {
            before.emplace_back(payment.key, settings.getStringForKey(payment.key));
            written = settings.setStringForKey(payment.key, std::get<std::string>(payment.value));
        }
        if (!written) return false;
    }
    return batch.commit();
}

void GiveBack(engine::SettingsStore& settings, const char* key, const std::variant<int, bool, std::string>& value) {
    if (const int* number = std::get_if<int>(&value)) {
        settings.setIntegerForKey(key, *number);
    } else if (const bool* flag = std::get_if<bool>(&value)) {
        settings.setBoolForKey(key, *flag);
    } else {
        settings.setStringForKey(key, std::get<std::string>(value));
    }
}

std::string TextOf(const std::variant<int, bool, std::string>& value) {
    if (const int* number = std::get_if<int>(&value)) return std::to_string(*number);
    if (const bool* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
    return "\"" + std::get<std::string>(value) + "\"";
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
    for (const auto& [key, value] : before) GiveBack(settings, key, value);
    if (!undo.commit()) {
        for (const auto& [key, value] : before) {
            engine::platformLog(engine::LogLevel::Error, "Database",
                                "\"%s\" was paid for a change that was not stored and could not be given back its %s",
                                key, TextOf(value).c_str());
        }
    }
    return false;
}
