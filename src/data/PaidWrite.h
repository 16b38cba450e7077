#pragma once

// A purchase delivered and paid as one change. The amount held is read from
// the settings now; `deliver` runs in one transaction of "db.db" only when
// that amount covers the price, and the price is written to the settings
// before the transaction is committed: a refused settings write rolls the
// delivery back, and a commit that fails after it puts the old amount back.
// Every failure is an error line naming `what`.

#include <functional>

class Database;

enum class PaidWriteStatus { Paid, NotEnough, WriteFailed };
struct PaidWriteResult {
    PaidWriteStatus status = PaidWriteStatus::NotEnough;
    int held = 0;  // the amount stored under the key after the call
    bool operator==(const PaidWriteResult&) const = default;
};

// `price` 0 delivers without touching the settings. `tag` names the screen in
// the log.
PaidWriteResult DeliverThenPay(const char* tag, const char* what, const char* currencyKey, int price,
                               const std::function<bool(Database&)>& deliver);
