#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "data/PaymentRecord.h"

class Database;

// One setting that pays for, or is paid by, a change of "db.db". For an
// integer setting (a currency) `value` gets what the setting holds at the
// moment of payment and returns what it is to hold afterwards, or nothing
// when that amount does not cover the price (the whole change is refused); a
// flag or a text stored with the payment (an offer closed, the day it was
// bought, a lesson's end) is `value` itself. The setting keeps the type it is
// written with.
struct SettingPayment {
    using Amount = std::function<std::optional<int>(int held)>;
    const char* key = nullptr;
    std::variant<Amount, bool, std::string, int> value;
};

enum class PaidOutcome {
    Stored,     // the change and its payment are stored
    NotEnough,  // an amount held did not cover its price: nothing changed
    NotStored,  // a write was refused: nothing changed
};
struct PaidTransactionResult {
    PaidOutcome outcome = PaidOutcome::NotStored;
    // The settings' values after the payment, one per payment, in order.
    std::vector<RecordedSetting> values;
    // Stored, but the settings refused the values after "db.db" committed:
    // "db.db" keeps them and the next start (or paid change) writes them.
    bool settingsPending = false;
    // NotStored because this setting holds no number to pay from or into.
    const char* unreadable = nullptr;
};

// What a counted setting (a currency, a count) holds, as a paid change
// reads it: held to 0 .. the int range; nothing when it holds no whole
// number (a NULL, a real, a text, a blob, a bool), which a paid change never
// writes over. A key that is missing holds 0.
std::optional<int> ReadAmount(const char* key);

// A currency as a screen shows it and tests a price against it: the amount a
// paid change would pay from (ReadAmount), 0 when it holds no number (the
// paid change is then refused, and says so). Never below 0.
int ShownAmount(const char* key);

// One paid change. A payment record left by an earlier change is applied
// first (nothing is paid on settings that lack it). Then `work` runs in one
// transaction of the open `db`; the payments are worked out on what the
// settings hold at that moment and recorded in the same transaction, so the
// commit of "db.db" decides the change and its payment together. The settings
// are written after the commit and the record is removed. A setting an
// amount pays from or into that holds no number refuses the whole change
// (NotStored, naming it in `unreadable`): it is not written over. Null `work` is a
// change of the settings alone: one batch of the settings, with no record.
// `work` returning false stores nothing. `tag` names the caller in the log.
PaidTransactionResult RunPaidTransaction(Database& db, const std::function<bool()>& work,
                                         const std::vector<SettingPayment>& payments, const char* tag = "Database");
