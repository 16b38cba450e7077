// The game database's costs: the first run on a fresh file, against the same
// rows applied by SQLite alone in one transaction (a dump of what the first
// run wrote), and the reads of every table as the screens do them.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/Database.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "support/ScratchDir.h"

namespace {

// A writable directory of the benchmark's own, removed at the end.
class ScratchDir {
  public:
    ScratchDir() {
        if (dir_.path().empty()) std::abort();
        engine::FileUtils::getInstance().setWritablePath(dir_.path().string());
        engine::setLogToStderr(false);
    }
    ~ScratchDir() {
        Database::sharedDB()->CloseDB();
        engine::setLogToStderr(true);
    }
    std::filesystem::path file() const { return dir_.path() / kGameDatabaseFile; }
    // A first run on the file, the connection closed again.
    static bool seed() {
        Database* db = Database::sharedDB();
        const bool ok = db->OpenDBWithFileName(kGameDatabaseFile) && db->CreateAllTables();
        db->CloseDB();
        return ok;
    }

  private:
    engine::test::ScratchDir dir_;
};

// The first run: all eleven tables created and seeded on a fresh file.
void BM_CreateAllTablesOnFreshFile(benchmark::State& state) {
    ScratchDir dir;
    Database* db = Database::sharedDB();
    for (auto _ : state) {
        state.PauseTiming();
        db->CloseDB();
        std::filesystem::remove(dir.file());
        state.ResumeTiming();
        if (!db->OpenDBWithFileName("db.db") || !db->CreateAllTables()) {
            state.SkipWithError("first run failed");
            break;
        }
        db->CloseDB();
    }
}
BENCHMARK(BM_CreateAllTablesOnFreshFile)->Unit(benchmark::kMillisecond);

// The SQL text that rebuilds the file at `path`: every table's CREATE text
// and one INSERT a row, between BEGIN and COMMIT, as a dump would hold them.
std::string dumpOf(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    std::string dump = "BEGIN;\n";
    auto each = [&](const std::string& sql, auto onRow) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) onRow(statement);
        sqlite3_finalize(statement);
    };
    auto text = [](sqlite3_stmt* row, int column) {
        const unsigned char* value = sqlite3_column_text(row, column);
        return std::string(value ? reinterpret_cast<const char*>(value) : "");
    };
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    each("select name, sql from sqlite_master where type = 'table' and name not like 'sqlite_%' order by rowid",
         [&](sqlite3_stmt* table) {
             const std::string name = text(table, 0);
             dump += text(table, 1) + ";\n";
             // One select that quotes every column of a row into its INSERT text.
             std::string values;
             each("select name from pragma_table_info('" + name + "')", [&](sqlite3_stmt* column) {
                 values += (values.empty() ? "" : " || ',' || ") + std::string("quote(\"") + text(column, 0) + "\")";
             });
             each("select " + values + " from \"" + name + "\"",
                  [&](sqlite3_stmt* row) { dump += "INSERT INTO \"" + name + "\" VALUES(" + text(row, 0) + ");\n"; });
         });
    sqlite3_close(db);
    return dump + "COMMIT;\n";
}

// The baseline of the first run: the same rows, from a dump of a first run,
// applied by SQLite in one transaction on a fresh file.
void BM_SeedRowsInOneTransactionBySqlite(benchmark::State& state) {
    ScratchDir dir;
    if (!ScratchDir::seed()) return state.SkipWithError("first run failed");
    const std::string dump = dumpOf(dir.file());
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(dir.file());
        state.ResumeTiming();
        sqlite3* handle = nullptr;
        const bool ok = sqlite3_open(dir.file().c_str(), &handle) == SQLITE_OK &&
                        sqlite3_exec(handle, dump.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(handle);
        if (!ok) {
            state.SkipWithError("the dump did not apply");
            break;
        }
    }
}
BENCHMARK(BM_SeedRowsInOneTransactionBySqlite)->Unit(benchmark::kMillisecond);

// Every table read once on a seeded file, as the screens open, read, close.
void BM_ReadEveryTable(benchmark::State& state) {
    ScratchDir dir;
    if (!ScratchDir::seed()) return state.SkipWithError("first run failed");
    Database* db = Database::sharedDB();
    for (auto _ : state) {
        if (!db->OpenDBWithFileName("db.db")) {
            state.SkipWithError("open failed");
            break;
        }
        benchmark::DoNotOptimize(db->GetDataMap().rows);
        benchmark::DoNotOptimize(db->GetDataHero().rows);
        benchmark::DoNotOptimize(db->GetDataSkill().rows);
        benchmark::DoNotOptimize(db->GetDataItem().rows);
        benchmark::DoNotOptimize(db->GetDataExp().rows);
        benchmark::DoNotOptimize(db->GetDataEditHero().rows);
        benchmark::DoNotOptimize(db->GetDataEditItem().rows);
        benchmark::DoNotOptimize(db->GetDataItemByUsed().rows);
        benchmark::DoNotOptimize(db->GetDataArena().rows);
        benchmark::DoNotOptimize(db->GetDataTeam().rows);
        benchmark::DoNotOptimize(db->GetDataMapTeam().rows);
        benchmark::DoNotOptimize(db->GetData2Player().rows);
        db->CloseDB();
    }
}
BENCHMARK(BM_ReadEveryTable)->Unit(benchmark::kMicrosecond);

}  // namespace
