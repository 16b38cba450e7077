// One frame of a busy scene: 2,000 nodes, each running a five-step sequence
// (move, scale, fade, rotate, delay) for ever. Reports the time per frame
// and, as "per_node", the time per node and frame.
#include <benchmark/benchmark.h>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace {

using namespace engine;

void BM_FrameOfSequencedNodes(benchmark::State& state) {
    const auto nodeCount = static_cast<int>(state.range(0));
    Director* director = Director::getInstance();
    director->reset();
    GLView* view = HeadlessGLView::create("bench");
    view->setDesignResolutionSize(1334, 768, ResolutionPolicy::NO_BORDER);
    director->setOpenGLView(view);
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    for (int i = 0; i < nodeCount; ++i) {
        Sprite* sprite = Sprite::create("Bench.png");
        sprite->setPosition(static_cast<float>(i % 1334), static_cast<float>(i % 768));
        scene->addChild(sprite);
        auto* steps = Sequence::create(MoveBy::create(0.2f, Vec2(10, 0)), ScaleTo::create(0.2f, 1.2f),
                                       FadeTo::create(0.2f, 128), RotateBy::create(0.2f, 30.0f),
                                       DelayTime::create(0.2f));
        sprite->runAction(RepeatForever::create(steps));
    }
    director->mainLoop(0.0f);

    for (auto _ : state) director->mainLoop(1.0f / 60.0f);

    state.counters["per_node"] = benchmark::Counter(static_cast<double>(nodeCount),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
    director->reset();
}

BENCHMARK(BM_FrameOfSequencedNodes)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
