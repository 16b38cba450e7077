#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "FrameLoop.h"
#include "Script.h"
#include "engine/Math.h"

namespace engine {
class MenuItem;
class Node;
}  // namespace engine

namespace desktop {

// The first command that needs the window (a screenshot), as an error for a
// headless run; no error when there is none.
ScriptError checkHeadlessScript(const std::vector<ScriptCommand>& commands);

// The class of the running screen: the running scene's first Layer child
// (the scene itself when it has none), demangled. "" without a scene.
std::string runningScreenClass();

// The picture (file or frame) a button shows when it is neither pressed nor
// disabled; "" for a button of no picture.
std::string normalPicture(const engine::MenuItem& item);

// The buttons a finger can reach (engine::IsReachable) in the tree whose
// normal picture is the image, in drawing order (the last drawn on top);
// `tappable` receives the pictures of every reachable button, in that order.
std::vector<engine::MenuItem*> findTapTargets(engine::Node* root, const std::string& image,
                                              std::vector<std::string>* tappable = nullptr);
// Of those, the one a `tap` presses: with no place (0), the one drawn on top;
// else the place-th in reading order, top row first, each row from the left.
// Null when there is none (or fewer than place).
engine::MenuItem* findTapTarget(engine::Node* root, const std::string& image,
                                std::vector<std::string>* tappable = nullptr, int place = 0);
// "can be tapped now: A.png B.png (2)", or "nothing can be tapped now": a
// picture shown by several buttons once, with their count.
std::string tappableText(const std::vector<std::string>& tappable);

// Plays a script against the running game: input goes through the
// director's event dispatcher, time through the frame loop, printed output
// to `out`.
class ScriptRunner {
  public:
    // The finger of touch and drag, and the one a tap uses beside it.
    static constexpr int kHeldTouchId = 0;
    static constexpr int kTapTouchId = 1;

    ScriptRunner(FrameLoop& loop, std::ostream& out) : loop_(loop), out_(out) {}

    // Runs the commands in order and stops at the first that fails; its
    // error names its line.
    ScriptError run(const std::vector<ScriptCommand>& commands);

    bool isFingerDown() const { return fingerDown_; }

  private:
    // What went wrong with the command, or "" when it ran.
    std::string execute(const ScriptCommand& command);
    std::string tap(const ScriptCommand& command);
    std::string waitFor(const ScriptCommand& command);
    std::string drag(const ScriptCommand& command);
    std::string screenshot(const std::string& file);
    std::string printSettings();

    FrameLoop& loop_;
    std::ostream& out_;
    bool fingerDown_ = false;
    engine::Vec2 lastPoint_;  // where the held finger is
};

}  // namespace desktop
