#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

class Database;

// One setting that pays for, or is paid by, a change of "db.db". For an
// integer setting (a currency) `value` gets what the setting holds at the
// moment of payment and returns what it is to hold afterwards; a flag or a
// text stored with the payment (an offer closed, the day it was bought) is
// `value` itself. The setting keeps the type it is written with.
struct SettingPayment {
    using Amount = std::function<int(int held)>;
    const char* key = nullptr;
    std::variant<Amount, bool, std::string> value;
};

// Writes every payment in one batch of the settings: all of them land or none
// does. True when all landed.
bool StorePayments(const std::vector<SettingPayment>& payments);

// Runs `work` in one transaction of the open `db` and stores the payments
// while that transaction is still open, so that neither store keeps its half
// alone: payments that do not land roll the work back (nothing delivered for
// free), and a commit that fails after they landed gives the settings their
// old values back (nothing paid for nothing). True only when the work and the
// payments are all stored; `work` returning false stores nothing.
bool RunPaidTransaction(Database& db, const std::function<bool()>& work, const std::vector<SettingPayment>& payments);
