/*
 * Builds and takes down the engine's shared instances around a test and drives them as a player
 * would. SetUp points files and settings at a new temporary directory, fixes the seed and the
 * clock, and resets the headless director last; TearDown starts with the director. In between, a
 * test runs a scene, moves it on with step or advance, sends taps and keys through the director's
 * dispatcher and searches whatever scene is running.
 */
#include "EngineTest.h"

#include <cmath>

#include "FailingStore.h"
#include "HeadlessDirector.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneDump.h"
#include "engine/SettingsStore.h"

namespace engine::test {

EngineTest::EngineTest(float frameWidth, float frameHeight) : frameWidth_(frameWidth), frameHeight_(frameHeight) {
    FailingStore::Install();
}

EngineTest::~EngineTest() = default;

void EngineTest::SetUp() {
    scratch_.emplace();
    // On failure this returns from SetUp; GoogleTest then skips the test body but still calls
    // TearDown, with audio_ still null.
    ASSERT_FALSE(scratch_->path().empty()) << "cannot make a temporary directory";
    writableDir_ = scratch_->path().string();
    FileUtils::getInstance().setWritablePath(writableDir_);
    SettingsStore::getInstance().open(writableDir_);

    seedRandom(kSeed);
    // Drops, unchecked, whatever was answered since construction, so a derived fixture sets its
    // answers after calling EngineTest::SetUp.
    EndAnsweredDraws();
    setFixedLocalTime(kFixedTime[0], kFixedTime[1], kFixedTime[2], kFixedTime[3], kFixedTime[4], kFixedTime[5]);
    audio_ = &RecordingAudioBackend::install();

    ResetHeadlessDirector(frameWidth_, frameHeight_);
}

void EngineTest::TearDown() {
    Director::getInstance()->reset();
    Audio::getInstance().setBackend(nullptr);
    audio_ = nullptr;
    resetClock();
    // Closed before scratch_ goes, since the store was opened in that directory.
    SettingsStore::getInstance().close();
    scratch_.reset();
    writableDir_.clear();
}

Director* EngineTest::director() const {
    return Director::getInstance();
}

Scene* EngineTest::runScene(Scene* scene) {
    if (scene == nullptr) scene = Scene::create();
    director()->runWithScene(scene);
    return scene;
}

Scene* EngineTest::runningScene() const {
    return director()->getRunningScene();
}

void EngineTest::step(float dt) {
    director()->mainLoop(dt);
}

void EngineTest::advance(float seconds, float frameTime) {
    if (seconds <= 0.0f || frameTime <= 0.0f) return;
    // A whole number of frames; the small slack keeps 0.5 s at 1/60 s from
    // turning into 31 frames through rounding.
    const long frames = std::max(1L, static_cast<long>(std::ceil(seconds / frameTime - 1e-3f)));
    // A part frame is run whole: 0.02 s at 1/60 s is 1.2 frames, so 2 are run. The minimum of 1
    // covers times under a thousandth of a frame, where the slack brings the ceiling to 0.
    for (long i = 0; i < frames; ++i) step(frameTime);
}

bool EngineTest::touch(const Vec2& worldPoint) {
    // The dispatcher is asked again for the end: a reset in between makes a new one.
    const bool claimed = director()->getEventDispatcher()->touchBegan(worldPoint);
    // Sent even when nothing claimed the start, which alone decides the result.
    director()->getEventDispatcher()->touchEnded(worldPoint);
    return claimed;
}

bool EngineTest::touchNode(const Node* node) {
    EXPECT_NE(node, nullptr) << "touchNode: no node";
    return node != nullptr && touch(worldCentreOf(node));
}

void EngineTest::pressBack() {
    director()->getEventDispatcher()->keyPressed(KeyCode::KEY_BACK);
    director()->getEventDispatcher()->keyReleased(KeyCode::KEY_BACK);
}

Node* EngineTest::findByName(const std::string& name) const {
    return findNodeByName(runningScene(), name);
}

Node* EngineTest::findByPicture(const std::string& picture) const {
    return findNodeByPicture(runningScene(), picture);
}

std::vector<Node*> EngineTest::findAll(const std::function<bool(const Node*)>& predicate) const {
    return findNodes(runningScene(), predicate);
}

std::string EngineTest::dump() const {
    return dumpSceneGraph(runningScene());
}

}  // namespace engine::test
