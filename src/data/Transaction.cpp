#include "data/Transaction.h"

#include "data/Database.h"

bool RunInTransaction(Database& db, const std::function<bool()>& work) {
    if (!db.IsOpen()) return false;
    Database::Transaction transaction(db);
    if (!transaction.IsActive()) return false;
    if (work && work()) return transaction.Commit();
    transaction.Rollback();
    return false;
}
