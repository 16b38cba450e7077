/*
 * Wraps a caller's work in a database transaction. The transaction object lives inside
 * RunInTransaction, so it has ended before RunInGameTransaction closes the connection.
 */
#include "data/Transaction.h"

#include "data/Database.h"

bool RunInTransaction(Database& db, const std::function<bool()>& work) {
    if (!db.IsOpen()) return false;
    Database::Transaction transaction(db);
    if (!transaction.IsActive()) return false;
    // An empty `work` counts as a failure and is rolled back.
    if (work && work()) return transaction.Commit();
    transaction.Rollback();
    return false;
}

bool RunInGameTransaction(const std::function<bool(Database&)>& work) {
    Database* db = Database::sharedDB();
    if (!db->OpenDBWithFileName(kGameDatabaseFile)) return false;
    const bool done = RunInTransaction(*db, [&] { return work && work(*db); });
    db->CloseDB();
    return done;
}
