#include "data/DatabaseCheck.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "data/Database.h"
#include "data/PaymentRecord.h"
#include "data/Schema.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;

constexpr char kLogTag[] = "GameDatabase";

struct GameTable {
    const char* name;
    const char* createSql;
    bool (Database::*create)();
};
// The eleven tables and their creators, in the order the first run creates them.
constexpr GameTable kGameTables[] = {
    {"DataMap", schema::kCreateDataMap, &Database::CreateDataMap},
    {"DataHero", schema::kCreateDataHero, &Database::CreateDataHero},
    {"DataEditHero", schema::kCreateDataEditHero, &Database::CreateDataEditHero},
    {"DataEditItem", schema::kCreateDataEditItem, &Database::CreateDataEditItem},
    {"DataItem", schema::kCreateDataItem, &Database::CreateDataItem},
    {"DataExp", schema::kCreateDataExp, &Database::CreateDataExp},
    {"DataSkill", schema::kCreateDataSkill, &Database::CreateDataSkill},
    {"DataArena", schema::kCreateDataArena, &Database::CreateDataArena},
    {"DataTeam", schema::kCreateDataTeam, &Database::CreateDataTeam},
    {"DataMapTeam", schema::kCreateDataMapTeam, &Database::CreateDataMapTeam},
    {"Data2Player", schema::kCreateData2Player, &Database::CreateData2Player},
};

enum class FileState { Absent, Sound, Damaged, Unchecked };

// SQLite's names are case-blind: "dataexp" is the table DataExp.
struct NameOrder {
    bool operator()(const std::string& a, const std::string& b) const {
        return sqlite3_stricmp(a.c_str(), b.c_str()) < 0;
    }
};

struct Probe {
    FileState state = FileState::Absent;
    std::string reason;                       // why it is damaged or unchecked
    std::set<std::string, NameOrder> tables;  // every table of a sound file
    // The columns of each of the eleven tables a sound file holds, by name.
    std::map<std::string, std::vector<std::string>> columns;
};

bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A finished statement's rows, first column as text; false (with the reason
// and whether it is damage) when SQLite could not run it to its end.
bool readRows(sqlite3* db, const char* sql, std::vector<std::string>& rows, Probe& probe) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    while (code == SQLITE_OK || code == SQLITE_ROW) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
    }
    if (code != SQLITE_DONE) {
        probe.state = isDamage(code) ? FileState::Damaged : FileState::Unchecked;
        probe.reason = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    return code == SQLITE_DONE;
}

// True when the file is empty or starts as every SQLite database does. A
// file that does not is judged without SQLite, which would otherwise clear
// the journal files beside it before saying it cannot read the file.
bool hasDatabaseHeader(const std::string& path) {
    constexpr std::string_view kHeader("SQLite format 3\0", 16);
    std::ifstream in(path, std::ios::binary);
    std::string start(kHeader.size(), '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    return in.gcount() == 0 || start == kHeader;
}

// Opens the file without creating it and runs SQLite's quick integrity check
// and the list of tables. SQLite first plays back a journal left by an
// interrupted write, so a file that a crash left behind reads as sound.
Probe probeFile(const std::string& path) {
    Probe probe;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) return probe;
    if (!fs::is_regular_file(status)) {
        probe.state = FileState::Unchecked;
        probe.reason = "it is not a file";
        return probe;
    }
    if (!hasDatabaseHeader(path)) {
        probe.state = FileState::Damaged;
        probe.reason = sqlite3_errstr(SQLITE_NOTADB);
        return probe;
    }

    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (code != SQLITE_OK) {
        probe.state = isDamage(code) ? FileState::Damaged : FileState::Unchecked;
        probe.reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        sqlite3_close_v2(db);
        return probe;
    }
    std::vector<std::string> verdict;
    std::vector<std::string> tables;
    if (readRows(db, "PRAGMA quick_check", verdict, probe)) {
        if (verdict.size() != 1 || verdict.front() != "ok") {
            probe.state = FileState::Damaged;
            probe.reason = verdict.empty() ? "the integrity check gave no answer" : verdict.front();
        } else if (readRows(db, "select name from sqlite_master where type = 'table'", tables, probe)) {
            probe.state = FileState::Sound;
            probe.tables.insert(tables.begin(), tables.end());
            for (const GameTable& table : kGameTables) {
                if (!probe.tables.count(table.name)) continue;
                // The name is one of our own, never outside input.
                const std::string query = std::string("select name from pragma_table_info('") + table.name + "')";
                if (!readRows(db, query.c_str(), probe.columns[table.name], probe)) break;
            }
        }
    }
    sqlite3_close_v2(db);
    return probe;
}

bool exists(const std::string& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// Renames the file and its journal files to "<file>.corrupt-<n>" with the
// first n free for all of them. Returns the new path, "" (with the reason)
// when the file itself could not be moved.
std::string moveAside(const std::string& path, std::string& reason) {
    constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};
    std::string target;
    for (int n = 1;; ++n) {
        target = path + ".corrupt-" + std::to_string(n);
        bool taken = exists(target);
        for (const char* suffix : kCompanions) taken = taken || exists(target + suffix);
        if (!taken) break;
    }
    std::error_code error;
    fs::rename(path, target, error);
    if (error) {
        reason = error.message();
        return {};
    }
    for (const char* suffix : kCompanions) {
        if (!exists(path + suffix)) continue;
        fs::rename(path + suffix, target + suffix, error);
        // A journal left beside the new file would be played back into it.
        if (error) fs::remove(path + suffix, error);
    }
    return target;
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// Creates the missing tables with their first rows; fills `created` and
// `missing` in the first run's order.
void createTables(const std::vector<const GameTable*>& tables, DatabaseCheckResult& result) {
    Database* db = Database::sharedDB();
    const bool open = db->OpenDBWithFileName(kGameDatabaseFile);
    for (const GameTable* table : tables) {
        const bool made = open && (db->*(table->create))();
        (made ? result.created : result.missing).emplace_back(table->name);
    }
    if (open) db->CloseDB();
}

// A column as a CREATE TABLE text declares it.
struct SchemaColumn {
    std::string name;
    std::string type;
};

// The columns the schema gives `table`, in its order: its text run on a
// database of its own in memory, and SQLite asked what it made of it.
std::vector<SchemaColumn> schemaColumns(const GameTable& table) {
    std::vector<SchemaColumn> columns;
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_open(":memory:", &db) == SQLITE_OK &&
        sqlite3_exec(db, table.createSql, nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "select name, type from pragma_table_info(?)", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_bind_text(statement, 1, table.name, -1, SQLITE_STATIC) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto text = [&](int index) {
                const unsigned char* value = sqlite3_column_text(statement, index);
                return std::string(value ? reinterpret_cast<const char*>(value) : "");
            };
            columns.push_back({text(0), text(1)});
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return columns;
}

bool hasColumn(const std::vector<std::string>& columns, const std::string& name) {
    for (const std::string& column : columns) {
        if (sqlite3_stricmp(column.c_str(), name.c_str()) == 0) return true;
    }
    return false;
}

// What a new game's rows hold in one column: the value of each row by its
// ID, and the value every row holds, when they all hold the same.
struct SeedColumn {
    std::vector<std::pair<int, SqlValue>> byId;
    std::optional<SqlValue> common;
};

std::optional<SqlValue> valueOf(sqlite3_stmt* row, int index) {
    switch (sqlite3_column_type(row, index)) {
        case SQLITE_INTEGER:
            return SqlValue(sqlite3_column_int(row, index));
        case SQLITE_FLOAT:
            return SqlValue(sqlite3_column_double(row, index));
        case SQLITE_TEXT:
            return SqlValue(reinterpret_cast<const char*>(sqlite3_column_text(row, index)));
        default:
            return std::nullopt;
    }
}

// The first rows of `table`, made in memory by the first run's creator, for
// each of `columns`. A table without IDs gives only the common value.
std::vector<SeedColumn> seedColumns(const GameTable& table, const std::vector<SchemaColumn>& columns, bool byId) {
    std::vector<SeedColumn> seeds(columns.size());
    Database* db = Database::sharedDB();
    if (!db->OpenInMemory()) return seeds;
    if ((db->*(table.create))()) {
        for (size_t i = 0; i < columns.size(); ++i) {
            const std::string query = std::string("select ") + (byId ? "ID, " : "") + columns[i].name + " from " +
                                      table.name + " order by rowid";
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db->Handle(), query.c_str(), -1, &statement, nullptr) != SQLITE_OK) continue;
            bool same = true;
            while (sqlite3_step(statement) == SQLITE_ROW) {
                const std::optional<SqlValue> value = valueOf(statement, byId ? 1 : 0);
                if (!value) continue;
                if (byId) seeds[i].byId.emplace_back(sqlite3_column_int(statement, 0), *value);
                if (!seeds[i].common) {
                    seeds[i].common = value;
                } else {
                    same = same && *seeds[i].common == *value;
                }
            }
            if (!same) seeds[i].common.reset();
            sqlite3_finalize(statement);
        }
    }
    db->CloseDB();
    return seeds;
}

// Adds `column` to the table and gives each row the value of the first row
// of its ID; the other rows get the value all first rows share, or stay
// empty when they share none (read as 0, never written back). A lost ID is
// given each row's own number.
bool addColumn(Database& db, const char* table, const SchemaColumn& column, const SeedColumn& seed) {
    const std::string name(column.name);
    if (!db.Execute(std::string("ALTER TABLE ") + table + " ADD COLUMN " + name + " " + column.type)) return false;
    if (sqlite3_stricmp(name.c_str(), "ID") == 0) return db.Execute(std::string("UPDATE ") + table + " SET ID = rowid");
    const std::string byId = std::string("UPDATE ") + table + " SET " + name + " = ? WHERE ID = ?";
    for (const auto& [id, value] : seed.byId) {
        if (!db.Execute(byId, {value, id})) return false;
    }
    return !seed.common ||
           db.Execute(std::string("UPDATE ") + table + " SET " + name + " = ? WHERE " + name + " IS NULL",
                      {*seed.common});
}

// Gives each table the file holds every column of the schema that it lacks,
// one table in one transaction; a column the schema does not name is left
// alone. Fills `added` with "<table>.<column>" in the schema's order.
void addMissingColumns(const Probe& probe, const std::string& path, std::vector<std::string>& added) {
    for (const GameTable& table : kGameTables) {
        const auto found = probe.columns.find(table.name);
        if (found == probe.columns.end()) continue;
        const std::vector<SchemaColumn> schema = schemaColumns(table);
        std::vector<SchemaColumn> lacking;
        for (const SchemaColumn& column : schema) {
            if (!hasColumn(found->second, column.name)) lacking.push_back(column);
        }
        if (lacking.empty()) continue;

        const std::vector<SeedColumn> seeds = seedColumns(table, lacking, schema.front().name == "ID");
        std::vector<std::string> names;
        for (const SchemaColumn& column : lacking) names.push_back(column.name);
        Database* db = Database::sharedDB();
        bool ok = db->OpenDBWithFileName(kGameDatabaseFile);
        if (ok) {
            Database::Transaction transaction(*db);
            for (size_t i = 0; ok && i < lacking.size(); ++i) ok = addColumn(*db, table.name, lacking[i], seeds[i]);
            ok = ok && transaction.Commit();
            db->CloseDB();
        }
        if (!ok) {
            engine::platformLog(engine::LogLevel::Error, kLogTag,
                                "%s: the table %s lacks the columns %s: they could not be added", path.c_str(),
                                table.name, joined(names).c_str());
            continue;
        }
        for (const std::string& name : names) added.push_back(std::string(table.name) + "." + name);
        engine::platformLog(engine::LogLevel::Warn, kLogTag,
                            "%s: the table %s lacked the columns %s: added them with the values of the first rows",
                            path.c_str(), table.name, joined(names).c_str());
    }
}

}  // namespace

std::vector<std::string> GameDatabaseTables() {
    std::vector<std::string> names;
    for (const GameTable& table : kGameTables) names.emplace_back(table.name);
    return names;
}

std::vector<std::string> GameTablesFound() {
    const Probe probe = probeFile(engine::FileUtils::getInstance().getWritablePath() + kGameDatabaseFile);
    std::vector<std::string> found;
    for (const GameTable& table : kGameTables) {
        if (probe.tables.count(table.name)) found.emplace_back(table.name);
    }
    return found;
}

DatabaseCheckResult CheckGameDatabase(DatabaseRepair repair) {
    DatabaseCheckResult result;
    const std::string path = engine::FileUtils::getInstance().getWritablePath() + kGameDatabaseFile;
    Probe probe = probeFile(path);

    if (probe.state == FileState::Unchecked) {
        engine::platformLog(engine::LogLevel::Error, kLogTag, "%s could not be checked (%s): left as it is",
                            path.c_str(), probe.reason.c_str());
        result.checked = false;
        return result;
    }
    if (probe.state == FileState::Damaged) {
        std::string why;
        result.keptAs = moveAside(path, why);
        if (result.keptAs.empty()) {
            engine::platformLog(engine::LogLevel::Error, kLogTag,
                                "%s could not be read (%s) and could not be moved aside (%s): left as it is",
                                path.c_str(), probe.reason.c_str(), why.c_str());
            result.checked = false;
            return result;
        }
        engine::platformLog(engine::LogLevel::Warn, kLogTag,
                            "%s could not be read (%s): kept it as %s and set up a new game database", path.c_str(),
                            probe.reason.c_str(), result.keptAs.c_str());
    }

    addMissingColumns(probe, path, result.addedColumns);
    if (probe.state == FileState::Sound) {
        Database* db = Database::sharedDB();
        if (db->OpenDBWithFileName(kGameDatabaseFile)) {
            const RecordLayout record = CheckPaymentRecordLayout(*db);
            result.recordSetAside = record == RecordLayout::SetAside;
            result.recordLeft = record == RecordLayout::Left;
            db->CloseDB();
        }
    }

    std::vector<const GameTable*> missing;
    for (const GameTable& table : kGameTables) {
        if (!probe.tables.count(table.name)) missing.push_back(&table);
    }
    if (repair == DatabaseRepair::LeaveTablesToFirstRun || missing.empty()) {
        for (const GameTable* table : missing) result.missing.emplace_back(table->name);
        return result;
    }

    createTables(missing, result);
    if (!result.missing.empty()) {
        engine::platformLog(engine::LogLevel::Error, kLogTag, "%s lacks the tables %s: they could not be created",
                            path.c_str(), joined(result.missing).c_str());
    } else if (probe.state == FileState::Absent) {
        engine::platformLog(engine::LogLevel::Warn, kLogTag, "%s was missing: set up a new game database",
                            path.c_str());
    } else if (probe.state == FileState::Sound) {
        engine::platformLog(engine::LogLevel::Warn, kLogTag,
                            "%s lacked the tables %s: created them with their first rows", path.c_str(),
                            joined(result.created).c_str());
    }
    return result;
}
