/*
 * Measures how many single writes and reads a second the settings store manages. Each benchmark
 * makes a TemporaryStore first, which points the shared SettingsStore at a new directory, then
 * checks ok() and loops on one key. The store is a singleton, so only one TemporaryStore may be
 * alive at a time.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {
namespace fs = std::filesystem;

// A settings file of its own in a fresh temporary directory.
class TemporaryStore {
public:
    TemporaryStore() {
        std::string pattern = (fs::temp_directory_path() / "vantorel-settings-bench-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the string's own writable
        // buffer, and pattern then holds the real name. On failure dir_ stays empty, which is what
        // ok() reports.
        if (mkdtemp(pattern.data())) dir_ = pattern;
        engine::SettingsStore::getInstance().open(dir_);
    }
    ~TemporaryStore() {
        // Closed first, so the store has let go of its file before the directory is removed.
        engine::SettingsStore::getInstance().close();
        // The overload with an error code reports a failed removal without throwing, which matters
        // inside a destructor.
        std::error_code error;
        fs::remove_all(dir_, error);
    }
    bool ok() const { return !dir_.empty(); }

private:
    std::string dir_;
};

void BM_SettingsWriteInt(benchmark::State& state) {
    TemporaryStore temporary;
    if (!temporary.ok()) return state.SkipWithError("no temporary directory");
    auto& store = engine::SettingsStore::getInstance();
    int value = 0;
    for (auto _ : state) {
        // Each write carries a new value, and the first failure ends the benchmark.
        if (!store.setIntegerForKey("kUserGems", ++value)) return state.SkipWithError("write failed");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SettingsWriteInt);

void BM_SettingsWriteString(benchmark::State& state) {
    TemporaryStore temporary;
    if (!temporary.ok()) return state.SkipWithError("no temporary directory");
    auto& store = engine::SettingsStore::getInstance();
    int value = 0;
    for (auto _ : state) {
        // The second field runs from 1 to 28, so neighbouring writes never store the same string.
        const std::string stamp = "09:00:00," + std::to_string(++value % 28 + 1) + ":3:2024;Yes,No,No,No,No";
        if (!store.setStringForKey("kUserDataReward", stamp)) return state.SkipWithError("write failed");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SettingsWriteString);

void BM_SettingsReadInt(benchmark::State& state) {
    TemporaryStore temporary;
    if (!temporary.ok()) return state.SkipWithError("no temporary directory");
    auto& store = engine::SettingsStore::getInstance();
    // Sets the key up outside the timing; the loop then only reads it.
    store.setIntegerForKey("kUserGems", 10);
    for (auto _ : state) benchmark::DoNotOptimize(store.getIntegerForKey("kUserGems"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SettingsReadInt);

}  // namespace
