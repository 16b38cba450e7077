#include "data/Transaction.h"

#include "data/Database.h"

bool RunInTransaction(Database& db, const std::function<bool()>& work) {
    if (!db.IsOpen() || !db.Execute("BEGIN")) return false;
    if (work && work() && db.Execute("COMMIT")) return true;
    db.Execute("ROLLBACK");
    return false;
}
