/*
 * Plays parsed commands against the running game. run hands each command to execute, which sends
 * input through the event dispatcher, advances time through the FrameLoop or prints to out_; an
 * empty string means success, and run ties other text to the command's line and stops. The finger
 * state, fingerDown_ and lastPoint_, outlives a command: touch and drag put the finger down,
 * release lifts it at the last point. Both tap and waitfor find buttons by walking the running
 * scene's tree and comparing the names of their normal pictures.
 */
#include "ScriptRunner.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <typeinfo>

#include "QuotedText.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/SceneDump.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/desktop/DesktopGLView.h"

namespace desktop {
namespace {

using Kind = ScriptCommand::Kind;

// typeid on the reference gives the class of the object itself, not Node. __cxa_demangle allocates
// its result with malloc, hence std::free as the deleter; when it fails, the mangled name is
// returned instead.
std::string demangledClass(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

constexpr const char* kNeedsWindow = "screenshot needs the window: run the script without --headless";

// Parents before their children, siblings in drawing order: of two buttons
// the one visited later is drawn over the other.
template <class Visit>
void walkTree(engine::Node* node, const Visit& visit) {
    visit(node);
    for (engine::Node* child : node->getChildren()) walkTree(child, visit);
}

engine::EventDispatcher& dispatcher() {
    return *engine::Director::getInstance()->getEventDispatcher();
}

// "2.5 s", as a script writes the number.
std::string secondsText(double seconds) {
    // A stream drops trailing zeros, so 2.5 stays "2.5 s" where std::to_string would give
    // "2.500000".
    std::ostringstream text;
    text << seconds << " s";
    return text.str();
}

engine::Vec2 toVec2(const ScriptPoint& point) {
    return {point.x, point.y};
}

// The middle of the item's content box, taken from the item's own space to world space: the point
// a tap touches and the one findTapTarget sorts by.
engine::Vec2 centreInWorld(const engine::MenuItem& item) {
    const engine::Size size = item.getContentSize();
    return item.convertToWorldSpace({size.width / 2.0f, size.height / 2.0f});
}

}  // namespace

// Looks through the whole list, so a screenshot late in a script can be refused before the
// commands ahead of it have acted on the game.
ScriptError checkHeadlessScript(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& command : commands) {
        if (command.kind == Kind::Screenshot) return {command.line, kNeedsWindow};
    }
    return {};
}

std::string runningScreenClass() {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return {};
    for (const engine::Node* child : scene->getChildren()) {
        if (dynamic_cast<const engine::Layer*>(child)) return demangledClass(*child);
    }
    return demangledClass(*scene);
}

// The casts give null for an item of another class or a normal image that is no Sprite, and the
// result is then empty; findTapTargets leaves such items out, even of tappable.
std::string normalPicture(const engine::MenuItem& item) {
    const auto* button = dynamic_cast<const engine::MenuItemSprite*>(&item);
    const auto* picture = button ? dynamic_cast<const engine::Sprite*>(button->getNormalImage()) : nullptr;
    return picture ? picture->getResourceName() : std::string();
}

std::vector<engine::MenuItem*> findTapTargets(engine::Node* root, const std::string& image,
                                              std::vector<std::string>* tappable) {
    std::vector<engine::MenuItem*> found;
    if (!root) return found;
    walkTree(root, [&](engine::Node* node) {
        auto* item = dynamic_cast<engine::MenuItem*>(node);
        if (!item || !engine::IsReachable(*item)) return;
        const std::string picture = normalPicture(*item);
        if (picture.empty()) return;
        // Appended without clearing, so a caller that searches again with the same vector has to
        // empty it first, as waitFor does.
        if (tappable) tappable->push_back(picture);
        if (picture == image) found.push_back(item);
    });
    return found;
}

engine::MenuItem* findTapTarget(engine::Node* root, const std::string& image, std::vector<std::string>* tappable,
                                int place) {
    std::vector<engine::MenuItem*> found = findTapTargets(root, image, tappable);
    if (found.empty()) return nullptr;
    if (place <= 0) return found.back();
    if (static_cast<size_t>(place) > found.size()) return nullptr;
    // Rows by the centre's height in whole design units, so a fraction of a
    // unit between two buttons of one row does not split it.
    std::stable_sort(found.begin(), found.end(), [](engine::MenuItem* a, engine::MenuItem* b) {
        // Each height is rounded before comparing: 99.6 and 100.4 are both row 100 and go by x. A
        // tolerance on the difference would not be transitive, which a sort needs. The greater y
        // comes first because y grows upwards, and buttons equal in row and x keep their drawing
        // order, as the sort is stable.
        const engine::Vec2 pa = centreInWorld(*a);
        const engine::Vec2 pb = centreInWorld(*b);
        const long rowA = std::lround(pa.y);
        const long rowB = std::lround(pb.y);
        if (rowA != rowB) return rowA > rowB;
        return pa.x < pb.x;
    });
    return found[static_cast<size_t>(place) - 1];
}

std::string tappableText(const std::vector<std::string>& tappable) {
    if (tappable.empty()) return "nothing can be tapped now";
    std::vector<std::pair<std::string, int>> counted;
    for (const std::string& picture : tappable) {
        auto known = std::find_if(counted.begin(), counted.end(), [&](const auto& c) { return c.first == picture; });
        if (known == counted.end())
            counted.emplace_back(picture, 1);
        else
            ++known->second;
    }
    std::string text = "can be tapped now:";
    for (const auto& [picture, count] : counted)
        text += " " + picture + (count > 1 ? " (" + std::to_string(count) + ")" : "");
    return text;
}

ScriptError ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& command : commands) {
        // Asked before each command, because a wait or a drag during which the game ends returns
        // no error itself. If that was the last command, the run finishes without an error.
        if (engine::Director::getInstance()->isEnded())
            return {command.line, "the game has ended; this line and the ones after it were not run"};
        if (std::string error = execute(command); !error.empty()) return {command.line, std::move(error)};
    }
    return {};
}

std::string ScriptRunner::execute(const ScriptCommand& command) {
    engine::Director* director = engine::Director::getInstance();
    switch (command.kind) {
        case Kind::Wait:
            loop_.run(command.seconds);
            return {};
        case Kind::Tap:
            return tap(command);
        case Kind::WaitFor:
            return waitFor(command);
        case Kind::Touch:
            // touch and drag share one touch id, so a second touch would begin one that is already
            // open.
            if (fingerDown_) return "touch: a finger is already down (release it first)";
            lastPoint_ = toVec2(command.from);
            dispatcher().touchBegan(lastPoint_, kHeldTouchId);
            fingerDown_ = true;
            return {};
        case Kind::Drag:
            return drag(command);
        case Kind::Release:
            if (!fingerDown_) return "release: no finger is down (touch or drag first)";
            dispatcher().touchEnded(lastPoint_, kHeldTouchId);
            fingerDown_ = false;
            return {};
        case Kind::Back:
            dispatcher().keyPressed(engine::KeyCode::KEY_BACK);
            dispatcher().keyReleased(engine::KeyCode::KEY_BACK);
            // The back key on the home menu ends the game: the frame that
            // ends it runs now, so no later line acts on a game that is over.
            if (director->isEndPending()) loop_.step();
            return {};
        case Kind::Scene: {
            const std::string name = runningScreenClass();
            out_ << (name.empty() ? "(no running scene)" : name) << std::endl;
            return {};
        }
        case Kind::Dump:
            out_ << engine::dumpSceneGraph(director->getRunningScene());
            out_.flush();
            return {};
        case Kind::Settings:
            return printSettings();
        case Kind::Screenshot:
            return screenshot(command.argument);
    }
    return {};
}

std::string ScriptRunner::tap(const ScriptCommand& command) {
    std::vector<std::string> tappable;
    engine::MenuItem* item =
        findTapTarget(engine::Director::getInstance()->getRunningScene(), command.argument, &tappable, command.place);
    if (!item) {
        // A match can exist with item still null only if the place exceeds the number of matches:
        // with two matches and place 3 the message says only 2 show the picture, not 3.
        const long showing = std::count(tappable.begin(), tappable.end(), command.argument);
        if (showing > 0)
            return "tap: only " + std::to_string(showing) + " visible, enabled menu items show " +
                   quotedInput(command.argument) + ", not " + std::to_string(command.place) + " (" +
                   tappableText(tappable) + ")";
        return "tap: no visible, enabled menu item shows " + quotedInput(command.argument) + " (" +
               tappableText(tappable) + ")";
    }
    const engine::Vec2 centre = centreInWorld(*item);
    // While a finger is held the tap takes the second id, so its touchEnded does not end the held
    // touch; fingerDown_ and lastPoint_ stay as they are.
    const int id = fingerDown_ ? kTapTouchId : kHeldTouchId;
    dispatcher().touchBegan(centre, id);
    dispatcher().touchEnded(centre, id);
    return {};
}

std::string ScriptRunner::waitFor(const ScriptCommand& command) {
    // Checked before each frame, so a button already there costs no frame.
    std::vector<std::string> tappable;
    const auto shown = [&] {
        tappable.clear();
        return findTapTarget(engine::Director::getInstance()->getRunningScene(), command.argument, &tappable) !=
               nullptr;
    };
    // There is one check more than there are frames: with 2 frames it goes check, step, check,
    // step, check, then the error. With 0 there is a single check and no step.
    for (long frames = FrameLoop::framesFor(command.seconds); !shown(); --frames) {
        if (frames == 0)
            return "waitfor: no visible, enabled menu item showed " + quotedInput(command.argument) + " within " +
                   secondsText(command.seconds) + " (" + tappableText(tappable) + ")";
        if (!loop_.step()) return "waitfor: the game ended before a menu item showed " + quotedInput(command.argument);
    }
    return {};
}

// The finger stays down at the end, so the script can hold it there with a wait and needs a
// release before the next touch or drag.
std::string ScriptRunner::drag(const ScriptCommand& command) {
    if (fingerDown_) return "drag: a finger is already down (release it first)";
    const engine::Vec2 from = toVec2(command.from);
    const engine::Vec2 to = toVec2(command.to);
    dispatcher().touchBegan(from, kHeldTouchId);
    fingerDown_ = true;
    lastPoint_ = from;
    // One move a frame along the straight line, the last one onto the end point.
    const long frames = FrameLoop::framesFor(command.seconds);
    // For 0 frames the loop below would not run and the finger would stay at the start, so the one
    // move is sent here, without a frame.
    if (frames == 0) {
        lastPoint_ = to;
        dispatcher().touchMoved(lastPoint_, kHeldTouchId);
        return {};
    }
    for (long frame = 1; frame <= frames; ++frame) {
        // Each point is reckoned from the start, not from the point before, so rounding does not
        // add up: x from 0 to 100 in 4 frames gives 25, 50, 75, 100.
        lastPoint_ = from + (to - from) * (static_cast<float>(frame) / static_cast<float>(frames));
        dispatcher().touchMoved(lastPoint_, kHeldTouchId);
        if (!loop_.step()) break;
    }
    return {};
}

std::string ScriptRunner::printSettings() {
    // A value the game cannot read as its type is told as such, not as the
    // 0 or false a read gives for it.
    const auto held = [](const engine::SettingsStore::Entry& entry) -> std::string {
        // Stored text can hold any bytes, so it goes through quotedInput. A kind other than these
        // three is shown by its own name.
        if (entry.held == "text") return "the text " + quotedInput(entry.value);
        if (entry.held == "real") return "the real " + entry.value;
        if (entry.held == "blob") return "a blob";
        return entry.held;
    };
    for (const auto& entry : engine::SettingsStore::getInstance().entries()) {
        out_ << entry.key << " (" << entry.type << ") = ";
        if (entry.held.empty())
            out_ << entry.value << '\n';
        else
            out_ << "unreadable (holds " << held(entry) << ", no whole number)\n";
    }
    out_.flush();
    return {};
}

std::string ScriptRunner::screenshot(const std::string& file) {
    auto* view = dynamic_cast<engine::DesktopGLView*>(engine::Director::getInstance()->getOpenGLView());
    // A view of another class, or none, casts to null, so the command fails with this message even
    // if checkHeadlessScript was not called first.
    if (!view) return kNeedsWindow;
    std::string error;
    if (!view->saveScreenshot(file, engine::Director::getInstance()->getRunningScene(), &error))
        return "screenshot " + quotedInput(file) + ": " + error;
    return {};
}

}  // namespace desktop
