#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Draws.h"
#include "ScratchDir.h"
#include "engine/Math.h"

namespace engine {
class Director;
class Node;
class RecordingAudioBackend;
class Scene;
}  // namespace engine

namespace engine::test {

// A fresh engine for each test: a director on a headless view of the chosen
// frame size (design resolution = frame size, no-border policy, as the game
// sets it at launch), a temporary writable directory (removed afterwards)
// holding the settings store, the random generator seeded with kSeed, the
// recording audio backend and the clock standing still at kFixedTime; no
// draw is answered before the test answers it, nor after it ends.
//
// Derive with a constructor that passes another frame size, or use
// EngineTest directly for 1334 x 768.
class EngineTest : public ::testing::Test {
  public:
    static constexpr float kFrameTime = 1.0f / 60.0f;
    static constexpr unsigned kSeed = 20240601u;
    // 2024-06-01 12:00:00 local time.
    static constexpr int kFixedTime[6] = {2024, 6, 1, 12, 0, 0};

  protected:
    explicit EngineTest(float frameWidth = 1334.0f, float frameHeight = 768.0f);
    ~EngineTest() override;
    void SetUp() override;
    void TearDown() override;

    Director* director() const;
    const std::string& writableDir() const { return writableDir_; }
    RecordingAudioBackend& audio() const { return *audio_; }

    // Runs an empty scene (or the given one) as the first scene.
    Scene* runScene(Scene* scene = nullptr);
    Scene* runningScene() const;

    // One frame of dt; frames of kFrameTime covering `seconds` (at least one
    // frame for any positive time).
    void step(float dt = kFrameTime);
    void advance(float seconds, float frameTime = kFrameTime);

    // A tap (began + ended) at a world point or at the centre of a node,
    // through the real dispatcher. Returns whether some listener claimed it.
    bool touch(const Vec2& worldPoint);
    bool touchNode(const Node* node);
    // The back key (code 6), pressed and released.
    void pressBack();

    // Searches of the running scene.
    Node* findByName(const std::string& name) const;
    Node* findByPicture(const std::string& picture) const;
    std::vector<Node*> findAll(const std::function<bool(const Node*)>& predicate) const;
    // The running scene's graph as text (engine/SceneDump.h).
    std::string dump() const;

  private:
    float frameWidth_;
    float frameHeight_;
    std::optional<ScratchDir> scratch_;
    std::string writableDir_;
    RecordingAudioBackend* audio_ = nullptr;
    AnsweredDrawsScope answeredDraws_;
};

}  // namespace engine::test
