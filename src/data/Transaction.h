#pragma once

#include <functional>

class Database;

// Runs `work` on the open connection of `db` inside one transaction (a
// savepoint when one is already open, see Database::Transaction): it is
// committed when `work` returns true and rolled back when it returns false or
// the commit fails. True only when everything was committed. A connection
// that is not open, or a transaction that cannot begin, runs nothing.
bool RunInTransaction(Database& db, const std::function<bool()>& work);

// Opens "db.db" on the shared connection, runs `work` on it in one
// transaction as above and closes it again. False, with nothing changed, when
// the file could not be opened or nothing was committed.
bool RunInGameTransaction(const std::function<bool(Database&)>& work);
