#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Program.h"
#include "app/GameApplication.h"
#include "desktop/road_scripts.h"
#include "engine/SettingsStore.h"
#include "support/ScratchDir.h"

// A new player's road played headless through the program's script driver,
// as the road's tests play it, from a fresh data folder each time.
namespace {

namespace fs = std::filesystem;
using namespace road_test::scripts;

// The game time a script plays: its waits and its drags.
double GameSeconds(const std::string& script) {
    std::istringstream lines(script);
    std::string command;
    double seconds = 0.0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        words >> command;
        double value = 0.0;
        if (command == "wait" && words >> value) seconds += value;
        double x1, y1, x2, y2;
        if (command == "drag" && words >> x1 >> y1 >> x2 >> y2 >> value) seconds += value;
    }
    return seconds;
}

// Plays `script` on `data`; false when the program did not end well.
bool Play(const fs::path& data, const std::string& script, const fs::path& file) {
    std::ofstream(file) << script;
    std::ostringstream out;
    std::ostringstream err;
    const int status = desktop::runProgram(
        {"--headless", "--seed", "7", "--data-dir", data.string(), "--script", file.string()},
        [] { return std::make_unique<GameApplication>(); }, out, err);
    engine::SettingsStore::getInstance().close();
    return status == desktop::kExitOk;
}

long PeakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The first story battle, from the home menu through the tutorial to its
// result, with the process's peak resident memory once it is over.
// Registered first, so the peak is the battle's and not a longer run's.
void BM_HeadlessBattlePeakMemory(benchmark::State& state) {
    const std::string battle = StoryRoad();
    for (auto _ : state) {
        state.PauseTiming();
        const engine::test::ScratchDir scratch;
        const fs::path data = scratch.path() / "data";
        const bool prepared = Play(data, "wait 20\n", scratch.path() / "first.txt");
        state.ResumeTiming();
        if (!prepared || !Play(data, battle, scratch.path() / "battle.txt")) {
            state.SkipWithError("the battle did not play to its result");
            break;
        }
    }
    state.counters["peak_rss_kb"] = static_cast<double>(PeakResidentKilobytes());
}
BENCHMARK(BM_HeadlessBattlePeakMemory)->Unit(benchmark::kMillisecond);

// The first start and the story road of the tutorial, reported as a multiple
// of real time (game seconds played per second of the clock).
void BM_WholeRoadHeadless(benchmark::State& state) {
    const std::string first = "wait 20\n";
    const std::string road = StoryRoad();
    for (auto _ : state) {
        state.PauseTiming();
        const engine::test::ScratchDir scratch;
        state.ResumeTiming();
        if (!Play(scratch.path() / "data", first, scratch.path() / "first.txt") ||
            !Play(scratch.path() / "data", road, scratch.path() / "road.txt")) {
            state.SkipWithError("the road did not play to its end");
            break;
        }
    }
    state.counters["x_real_time"] =
        benchmark::Counter(GameSeconds(first) + GameSeconds(road), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_WholeRoadHeadless)->Unit(benchmark::kMillisecond);

}  // namespace
