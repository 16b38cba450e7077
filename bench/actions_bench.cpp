// Cost of one frame of actions: a battle-sized crowd of sprites, each with
// an endless animation loop, a back-and-forth move and a timed callback.
#include <benchmark/benchmark.h>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace {

using namespace engine;

// Only ActionManager::update() is inside the timed loop; building the sprites and their actions
// stays outside it.
void BM_ActionFrame(benchmark::State& state) {
    setLogToStderr(false);  // the frames are placeholders; each one says so
    Director* director = Director::getInstance();
    director->reset();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    Vector<SpriteFrame*> idle;
    idle.pushBack(frames.getSpriteFrameByName("bench_idle_00.png"));
    idle.pushBack(frames.getSpriteFrameByName("bench_idle_01.png"));
    // One Animation serves the whole crowd; each sprite gets its own Animate over it.
    Animation* animation = Animation::createWithSpriteFrames(idle, 0.3f);

    // The callbacks hold this counter by reference, so it has to outlive them; the reset at the
    // end runs while it is still in scope.
    int calls = 0;
    for (int64_t i = 0; i < state.range(0); ++i) {
        Sprite* sprite = Sprite::createWithSpriteFrameName("bench_idle_00.png");
        scene->addChild(sprite);
        sprite->runAction(RepeatForever::create(Animate::create(animation)));
        // The two moves cancel out, so a sprite ends each one-second loop where it began, however
        // long the benchmark runs.
        sprite->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(-10, 0)))));
        sprite->runAction(
            RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&calls] { ++calls; }))));
    }
    // One whole frame runs before the clock starts, which keeps first-frame work out of the
    // result.
    director->mainLoop(1.0f / 60);
    for (auto _ : state) {
        director->getActionManager()->update(1.0f / 60);
    }
    benchmark::DoNotOptimize(calls);
    // Three actions a sprite: 16 sprites count as 48 items a frame.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 3);
    director->reset();
}
BENCHMARK(BM_ActionFrame)->Arg(16)->Arg(128)->Arg(1024);

}  // namespace
