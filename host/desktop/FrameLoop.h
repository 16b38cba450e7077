#pragma once

#include <chrono>
#include <functional>

namespace desktop {

// Runs the game one frame at a time at a fixed 1/60 s of game time. With
// pacing (the window) each frame also waits for its moment on the wall
// clock, so the game runs at 60 frames a second; without it (headless) the
// frames follow each other at once.
class FrameLoop {
  public:
    static constexpr double kFrameTime = 1.0 / 60.0;

    explicit FrameLoop(bool paced) : paced_(paced) {}

    // Called after every frame the loop runs (the program watches the game
    // through it); it may end the game.
    void setAfterFrame(std::function<void()> afterFrame) { afterFrame_ = std::move(afterFrame); }

    // The whole frames that make up a span of game time (rounded to the nearest).
    static long framesFor(double seconds);

    // One frame: the view's events, then the director's main loop. False once
    // the game has ended (Director::end, or the window was closed).
    bool step();
    // Frames for that much game time; false when the game ended before.
    bool run(double seconds);
    // Frames until the game ends.
    void runUntilEnd();

  private:
    bool paced_ = false;
    std::function<void()> afterFrame_;
    bool started_ = false;
    std::chrono::steady_clock::time_point nextFrame_;
};

}  // namespace desktop
