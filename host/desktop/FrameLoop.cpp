#include "FrameLoop.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/Director.h"
#include "engine/GLView.h"

namespace desktop {

long FrameLoop::framesFor(double seconds) {
    // Far beyond any run, and still a number of frames a long can hold.
    constexpr double kMostFrames = 1e15;
    return std::lround(std::clamp(seconds / kFrameTime, 0.0, kMostFrames));
}

bool FrameLoop::step() {
    engine::Director* director = engine::Director::getInstance();
    if (director->isEnded()) return false;
    if (engine::GLView* view = director->getOpenGLView(); view && !view->pollEvents()) director->end();
    if (director->isEnded()) return false;
    director->mainLoop(static_cast<float>(kFrameTime));
    if (afterFrame_) afterFrame_();

    if (paced_) {
        using Clock = std::chrono::steady_clock;
        const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameTime));
        const auto now = Clock::now();
        // After a stall (a breakpoint, a dragged window) start counting again
        // instead of racing to catch up.
        if (!started_ || now - nextFrame_ > 4 * frame) nextFrame_ = now;
        started_ = true;
        nextFrame_ += frame;
        std::this_thread::sleep_until(nextFrame_);
    }
    return !director->isEnded();
}

bool FrameLoop::run(double seconds) {
    for (long frame = framesFor(seconds); frame > 0; --frame) {
        if (!step()) return false;
    }
    return !engine::Director::getInstance()->isEnded();
}

void FrameLoop::runUntilEnd() {
    while (step()) {
    }
}

}  // namespace desktop
