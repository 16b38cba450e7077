#pragma once

// A paid change delivered and paid as one: the test of the price, the
// delivery, the payment, the log. The amount held is read from the settings
// now; `deliver` runs in one transaction of "db.db" only when that amount
// covers the price, and the payment commits with it (PaidTransaction.h).
// Every failure is an error line naming `what`, and nothing is changed; a
// currency that holds no number (ReadAmount) is such a failure, and is never
// written over.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/PaidTransaction.h"

class Database;

enum class PaidWriteStatus { Paid, NotEnough, WriteFailed };
struct PaidWriteResult {
    PaidWriteStatus status = PaidWriteStatus::NotEnough;
    // The amount of the currency after the call (held to its range, 0 when it
    // holds no number): what it holds now, or, when
    // the settings could not take a stored payment yet, what "db.db" recorded
    // for them.
    int held = 0;
    bool operator==(const PaidWriteResult&) const = default;
};

struct PaidChange {
    const char* tag = "";  // the screen, in the log
    std::string what;      // what is delivered, in the log
    // The currency tested and paid; null when the change pays only `extras`.
    const char* currencyKey = nullptr;
    // The amount held after paying, from the amount held; nothing when that
    // does not cover the price. Null leaves the currency as it is.
    SettingPayment::Amount pay;
    // Settings written with the payment (credits, flags, a lesson's end).
    std::vector<SettingPayment> extras;
    // The rows of "db.db" it delivers; null for a change of the settings alone.
    std::function<bool(Database&)> deliver;
};

// `values`, when given, gets the settings' values the change stored (its
// currency first, then `extras`), empty when nothing was stored.
PaidWriteResult DeliverThenPay(const PaidChange& change, std::vector<RecordedSetting>* values = nullptr);

// The value `values` holds for `key`, else `otherwise`.
int StoredInt(const std::vector<RecordedSetting>& values, const char* key, int otherwise);

// The common case: `price` of `currencyKey`, paid when the amount held is at
// least the price. `price` 0 delivers without touching the settings.
PaidWriteResult DeliverThenPay(const char* tag, const char* what, const char* currencyKey, int price,
                               const std::function<bool(Database&)>& deliver,
                               const std::vector<SettingPayment>& extras = {});
