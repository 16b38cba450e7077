/*
 * Reads the two SQLite files of a data folder into sorted maps of text, lists the differences
 * between two such readings, and writes to the same files. Each read or write opens its own
 * connection and closes it before returning, so no handle is shared between calls. A test takes
 * one reading before the game runs and one after, and passes both to the comparison. SQLite
 * failures come back as text, in the snapshot's error or as the returned string.
 */
#include "road_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>

namespace road_test {

namespace fs = std::filesystem;

namespace {

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;

// The flags passed here never include SQLITE_OPEN_CREATE, so a missing file gives an error and a
// null Db instead of a new empty database.
Db Open(const fs::path& file, int flags, std::string& error) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(file.string().c_str(), &raw, flags, nullptr);
    // SQLite usually hands back a handle even when opening fails, and it must still be closed, so
    // it is owned before the result is checked. The message belongs to the connection and is
    // copied before the reset.
    Db db(raw);
    if (opened != SQLITE_OK) {
        error = file.filename().string() + ": " + (raw ? sqlite3_errmsg(raw) : "cannot open");
        db.reset();
    }
    return db;
}

std::string Text(sqlite3_stmt* row, int column) {
    if (sqlite3_column_type(row, column) == SQLITE_NULL) return "NULL";
    const unsigned char* text = sqlite3_column_text(row, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// Calls `each` for every row of `sql`; false with `error` set on a failure.
template <typename Each>
bool ForEachRow(sqlite3* db, const std::string& sql, std::string& error, Each each) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
        error = sql + ": " + sqlite3_errmsg(db);
        return false;
    }
    // Declared after the caller's Db, the statement is finalized first; sqlite3_close refuses a
    // connection that still has open statements.
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(raw)) == SQLITE_ROW) each(raw);
    // The loop also ends on an error, and only SQLITE_DONE means all rows were seen. Rows already
    // passed to the callback stay there.
    if (stepped != SQLITE_DONE) {
        error = sql + ": " + sqlite3_errmsg(db);
        return false;
    }
    return true;
}

std::string Joined(const std::map<std::string, std::string>& columns) {
    std::string text;
    for (const auto& [name, value] : columns) text += (text.empty() ? "" : "|") + name + "=" + value;
    return text;
}

}  // namespace

StoreSnapshot ReadStores(const fs::path& dataDir) {
    StoreSnapshot snapshot;
    Db game = Open(dataDir / "db.db", SQLITE_OPEN_READONLY, snapshot.error);
    if (!game) return snapshot;
    std::vector<std::string> tables;
    if (!ForEachRow(game.get(), "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'",
                    snapshot.error, [&](sqlite3_stmt* row) { tables.push_back(Text(row, 0)); }))
        return snapshot;
    for (const std::string& table : tables) {
        // Tables without an id column are keyed by their rowid.
        const bool ok = ForEachRow(game.get(), "SELECT rowid, * FROM \"" + table + "\" ORDER BY rowid", snapshot.error,
                                   [&](sqlite3_stmt* row) {
                                       // Column 0 is the rowid put in front of the table's own
                                       // columns, so row 3 of DataItem becomes "DataItem#3" and
                                       // the values start at column 1.
                                       auto& columns = snapshot.rows[table + "#" + Text(row, 0)];
                                       for (int c = 1; c < sqlite3_column_count(row); ++c)
                                           columns[sqlite3_column_name(row, c)] = Text(row, c);
                                   });
        if (!ok) return snapshot;
    }
    Db settings = Open(dataDir / "settings.db", SQLITE_OPEN_READONLY, snapshot.error);
    if (!settings) return snapshot;
    ForEachRow(settings.get(), "SELECT key, type, value FROM settings", snapshot.error,
               [&](sqlite3_stmt* row) { snapshot.settings[Text(row, 0)] = Text(row, 1) + " " + Text(row, 2); });
    return snapshot;
}

std::vector<std::string> Changes(const StoreSnapshot& before, const StoreSnapshot& after) {
    std::vector<std::string> changes;
    for (const auto& [key, columns] : before.rows)
        if (!after.rows.contains(key)) changes.push_back("-" + key + " " + Joined(columns));
    for (const auto& [key, columns] : after.rows) {
        const auto old = before.rows.find(key);
        if (old == before.rows.end()) changes.push_back("+" + key);
        for (const auto& [name, value] : columns) {
            // Stays empty for a new row, which gives lines such as "DataItem#3.AtkAdd:  -> 0.0"
            // with two spaces. A new row lists its empty columns too, since only a column found in
            // the old row can be skipped as equal.
            std::string was;
            if (old != before.rows.end()) {
                const auto column = old->second.find(name);
                if (column != old->second.end()) was = column->second;
                if (column != old->second.end() && was == value) continue;
            }
            changes.push_back(key + "." + name + ": " + was + " -> " + value);
        }
    }
    for (const auto& [key, value] : before.settings)
        if (!after.settings.contains(key)) changes.push_back("setting " + key + ": " + value + " -> (none)");
    for (const auto& [key, value] : after.settings) {
        const auto old = before.settings.find(key);
        if (old == before.settings.end())
            changes.push_back("setting " + key + ": (none) -> " + value);
        else if (old->second != value)
            changes.push_back("setting " + key + ": " + old->second + " -> " + value);
    }
    // The order is by bytes: "+" and "-" lines come before letters, and "DataHero#1." precedes
    // "DataHero#10.", which precedes "DataHero#2.". Expected lists in tests must follow it.
    std::sort(changes.begin(), changes.end());
    return changes;
}

namespace {

std::string Execute(const fs::path& file, const std::string& sql, int value, bool bindKey, const std::string& key) {
    std::string error;
    Db db = Open(file, SQLITE_OPEN_READWRITE, error);
    if (!db) return error;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) return sqlite3_errmsg(db.get());
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
    if (bindKey) {
        sqlite3_bind_text(raw, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(raw, 2, value);
    }
    // Success means SQLITE_DONE on the first step, so the statement must return no rows.
    if (sqlite3_step(raw) != SQLITE_DONE) return sqlite3_errmsg(db.get());
    return "";
}

}  // namespace

std::string SetInteger(const fs::path& dataDir, const std::string& key, int value) {
    return Execute(dataDir / "settings.db",
                   "INSERT INTO settings(key, type, value) VALUES(?1, 'int', ?2) "
                   "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                   value, true, key);
}

std::string RunSql(const fs::path& dataDir, const std::string& sql) {
    std::string error;
    Db db = Open(dataDir / "db.db", SQLITE_OPEN_READWRITE, error);
    if (!db) return error;
    char* message = nullptr;
    // Runs several statements separated by semicolons and stops at the first that fails; earlier
    // ones keep their effect unless the SQL opens a transaction. The message is SQLite's
    // allocation, so it is copied and then released with sqlite3_free.
    if (sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        error = message ? message : "failed";
        sqlite3_free(message);
    }
    return error;
}

}  // namespace road_test
