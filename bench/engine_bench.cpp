// The engine's costs:
// - one frame of a busy scene: 2,000 nodes, each running a five-step
//   sequence (move, scale, fade, rotate, delay) for ever; reports the time
//   per frame and, as "per_node", the time per node and frame;
// - settings writes (and a read) per second, each on a file of its own;
//   a batch of five writes, as one tap of a screen makes them.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "support/HeadlessDirector.h"
#include "support/ScratchDir.h"

namespace {

using namespace engine;

// Times whole director frames, not the action update alone. The scene is built once, and the
// actions carry on from one iteration to the next.
void BM_FrameOfSequencedNodes(benchmark::State& state) {
    const auto nodeCount = static_cast<int>(state.range(0));
    Scene* scene = test::RunHeadlessScene();
    Director* director = Director::getInstance();
    for (int i = 0; i < nodeCount; ++i) {
        Sprite* sprite = Sprite::create("Bench.png");
        // Spreads the nodes by index; node 1500 lands at (166, 732).
        sprite->setPosition(static_cast<float>(i % 1334), static_cast<float>(i % 768));
        scene->addChild(sprite);
        // Five steps of 0.2 s make a loop of one second, or about 60 timed frames with a change of
        // step roughly every 12. Nothing puts the sprite back between loops: the rotation grows by
        // 30 degrees each time, while scale and opacity start later loops at their end values.
        auto* steps =
            Sequence::create(MoveBy::create(0.2f, Vec2(10, 0)), ScaleTo::create(0.2f, 1.2f), FadeTo::create(0.2f, 128),
                             RotateBy::create(0.2f, 30.0f), DelayTime::create(0.2f));
        sprite->runAction(RepeatForever::create(steps));
    }
    // A frame of no time, run before the clock starts, so the work of the first frame is not
    // measured.
    director->mainLoop(0.0f);

    for (auto _ : state) director->mainLoop(1.0f / 60.0f);

    // The rate flag multiplies the node count by the iterations and divides by the time; the
    // invert flag turns that into seconds per node and frame. With 2000 nodes and a frame of 1 ms
    // it reports 0.5 microseconds.
    state.counters["per_node"] = benchmark::Counter(
        static_cast<double>(nodeCount), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    director->reset();
}

BENCHMARK(BM_FrameOfSequencedNodes)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A settings file of its own in a fresh temporary directory.
class TemporaryStore {
  public:
    // The store is opened only when the directory exists; callers must check ok() before they
    // write.
    TemporaryStore() {
        if (ok()) SettingsStore::getInstance().open(dir_.path().string());
    }
    // The body runs before dir_ is destroyed, so the store is closed while its directory still
    // exists.
    ~TemporaryStore() { SettingsStore::getInstance().close(); }
    bool ok() const { return !dir_.path().empty(); }

  private:
    test::ScratchDir dir_;
};

void BM_SettingsWriteInt(benchmark::State& state) {
    TemporaryStore temporary;
    if (!temporary.ok()) return state.SkipWithError("no temporary directory");
    auto& store = SettingsStore::getInstance();
    int value = 0;
    for (auto _ : state) {
        // The value grows with each write, so no write repeats the one before it.
        if (!store.setIntegerForKey("kUserGems", ++value)) return state.SkipWithError("write failed");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SettingsWriteInt);

void BM_SettingsWriteString(benchmark::State& state) {
    TemporaryStore temporary;
    if (!temporary.ok()) return state.SkipWithError("no temporary directory");
    auto& store = SettingsStore::getInstance();
    int value = 0;
    for (auto _ : state) {
        // The second field cycles through 1 to 28, so consecutive strings differ: the first write
        // has 2, the 28th has 1.
        const std::string stamp = "09:00:00," + std::to_string(++value % 28 + 1) + ":3:2024;Yes,No,No,No,No";
        if (!store.setStringForKey("kUserDataReward", stamp)) return state.SkipWithError("write failed");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SettingsWriteString);

void BM_SettingsBatchOfFive(benchmark::State& state) {
    TemporaryStore temporary;
    if (!temporary.ok()) return state.SkipWithError("no temporary directory");
    auto& store = SettingsStore::getInstance();
    int value = 0;
    for (auto _ : state) {
        // A new batch for each iteration, committed explicitly below so that a failure can stop
        // the run.
        SettingsStore::Batch batch(store);
        ++value;
        store.setIntegerForKey("kUserGems", value);
        store.setIntegerForKey("kUserHonors", value);
        store.setIntegerForKey("kUserWinStar", value % 4);
        store.setIntegerForKey("kUserModeGame", value % 14);
        store.setStringForKey("kUserLastHero", "Tavik");
        if (!batch.commit()) return state.SkipWithError("batch failed");
    }
    // Counts single writes, not batches, so the rate compares directly with the one-write
    // benchmarks.
    state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(BM_SettingsBatchOfFive);

void BM_SettingsReadInt(benchmark::State& state) {
    TemporaryStore temporary;
    if (!temporary.ok()) return state.SkipWithError("no temporary directory");
    auto& store = SettingsStore::getInstance();
    // Written once before the loop, so the reads look up a key that is present.
    store.setIntegerForKey("kUserGems", 10);
    for (auto _ : state) benchmark::DoNotOptimize(store.getIntegerForKey("kUserGems"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SettingsReadInt);

}  // namespace
