#pragma once

#include <functional>
#include <vector>

class Database;

// One integer setting that pays for, or is paid by, a change of "db.db" (a
// currency): `value` gets what the setting holds at the moment of payment and
// returns what it is to hold afterwards.
struct SettingPayment {
    const char* key = nullptr;
    std::function<int(int held)> value;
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
