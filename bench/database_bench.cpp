#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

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

// Every table read once on a seeded file, as the screens open, read, close.
void BM_ReadEveryTable(benchmark::State& state) {
    ScratchDir dir;
    Database* db = Database::sharedDB();
    if (!db->OpenDBWithFileName("db.db") || !db->CreateAllTables()) {
        state.SkipWithError("first run failed");
        return;
    }
    db->CloseDB();
    for (auto _ : state) {
        if (!db->OpenDBWithFileName("db.db")) {
            state.SkipWithError("open failed");
            break;
        }
        benchmark::DoNotOptimize(db->GetDataMap());
        benchmark::DoNotOptimize(db->GetDataHero());
        benchmark::DoNotOptimize(db->GetDataSkill());
        benchmark::DoNotOptimize(db->GetDataItem());
        benchmark::DoNotOptimize(db->GetDataExp());
        benchmark::DoNotOptimize(db->GetDataEditHero());
        benchmark::DoNotOptimize(db->GetDataEditItem());
        benchmark::DoNotOptimize(db->GetDataItemByUsed());
        benchmark::DoNotOptimize(db->GetDataArena());
        benchmark::DoNotOptimize(db->GetDataTeam());
        benchmark::DoNotOptimize(db->GetDataMapTeam());
        benchmark::DoNotOptimize(db->GetData2Player());
        db->CloseDB();
    }
}
BENCHMARK(BM_ReadEveryTable)->Unit(benchmark::kMicrosecond);

}  // namespace
