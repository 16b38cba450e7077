#include "data/DatabaseCheck.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string_view>

#include "data/Database.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;

constexpr char kLogTag[] = "GameDatabase";

struct GameTable {
    const char* name;
    bool (Database::*create)();
};
// The eleven tables and their creators, in the order the first run creates them.
constexpr GameTable kGameTables[] = {
    {"DataMap", &Database::CreateDataMap},           {"DataHero", &Database::CreateDataHero},
    {"DataEditHero", &Database::CreateDataEditHero}, {"DataEditItem", &Database::CreateDataEditItem},
    {"DataItem", &Database::CreateDataItem},         {"DataExp", &Database::CreateDataExp},
    {"DataSkill", &Database::CreateDataSkill},       {"DataArena", &Database::CreateDataArena},
    {"DataTeam", &Database::CreateDataTeam},         {"DataMapTeam", &Database::CreateDataMapTeam},
    {"Data2Player", &Database::CreateData2Player},
};

enum class FileState { Absent, Sound, Damaged, Unchecked };

struct Probe {
    FileState state = FileState::Absent;
    std::string reason;            // why it is damaged or unchecked
    std::set<std::string> tables;  // every table of a sound file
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
