#pragma once

#include <string>
#include <vector>

// The start-up check of the game database "db.db", run on every start before
// the first-run or later-run path is taken. It reads the file and rewrites
// nothing it can read; the settings are never touched.
//
// - A file SQLite cannot read (not a database, damaged pages) is kept aside as
//   "db.db.corrupt-<n>" (the first free n) together with its "-journal",
//   "-wal" and "-shm" files, so nothing of it is lost and no stale journal is
//   played back into the new file. One log line says where it went.
// - On a game that was set up before, each of the eleven tables that is
//   missing (every one of them when the file was kept aside or is gone) is
//   created with its first rows by the first run's table creators. A table
//   that is there keeps its rows, even when it has none left.
// - Each table that is there is given every column of its CREATE TABLE text
//   that it lacks (an earlier layout, a hand edit): a row takes the value
//   that the first row of its ID holds in a new game, and one warning names
//   the table and the columns. A column the game does not know is left alone
//   (the readers read by column name). This is done before a first run too,
//   which keeps a table that holds rows as it is.
// - A table's name is matched in any case of its letters, as SQLite matches
//   it: "dataexp" is the table DataExp.
// - The payment record's table is checked with them: one of another layout,
//   or a view under its name, is set aside (PaymentRecord.h).
// - A file that cannot be opened or checked for another reason (a folder in
//   its place, a lock, no permission) is logged and left as it is.
// A sound file with every table passes in silence.

// What the check may do about missing tables.
enum class DatabaseRepair {
    CreateMissingTables,    // a later start: the screens expect every table
    LeaveTablesToFirstRun,  // the first-run setup is about to create them all
};

struct DatabaseCheckResult {
    bool checked = true;                    // false: the file could not be checked and was left as it is
    std::string keptAs;                     // the damaged file's new path, "" when none was moved
    std::vector<std::string> created;       // the tables this check created, in the first run's order
    std::vector<std::string> missing;       // the tables still missing afterwards
    std::vector<std::string> addedColumns;  // "<table>.<column>" of each column added, in the schema's order
    bool recordSetAside = false;            // a payment record of another layout was set aside
    bool recordLeft = false;                // such a record could not be set aside: it stays, unapplied
};

DatabaseCheckResult CheckGameDatabase(DatabaseRepair repair);

// The eleven tables of the game database, in the order the first run creates them.
std::vector<std::string> GameDatabaseTables();

// Those of the eleven tables that "db.db" holds now, in the same order; none
// when the file is missing or cannot be read. It only reads.
std::vector<std::string> GameTablesFound();
