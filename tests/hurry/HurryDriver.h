#pragma once

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/Screens.h"
#include "engine/Math.h"
#include "support/FailingStore.h"

// A hurried player on one screen in one state: every pair of live buttons
// (the back key among them) tapped in the same frame, in both orders, and
// each button twice in one frame.
//
// A tap in the frame of another may do no more than the same tap one frame
// later: whatever the first tap hides, disables or closes, it does so in its
// own frame. So the stored game, the screen that runs and the texts it shows
// after a pair in one frame must be what they are when the second tap comes
// one frame after the first. Every run also checks what holds of any stored
// game: no currency below zero, every worn item in its row and worn by the
// hero that names it, a battle handed a whole team.
namespace engine {
class MenuItem;
class Scene;
}  // namespace engine

namespace hurry {

// After the last tap the game runs this long before its outcome is read: a
// door's next screen is made and entered, a box has grown or shrunk.
inline constexpr float kSettle = 1.5f;

// How long a finger stays down while the state changes under it: a box has
// grown, a door's screen is made, an animation that holds the button runs.
inline constexpr float kHeldFor = 0.5f;

// One state of one screen, built afresh for every run.
struct ScreenState {
    ScreenState(std::string name, Route route) : name(std::move(name)), route(route) {}
    ScreenState& With(std::function<void()> setUp) {
        prepare = std::move(setUp);
        return *this;
    }
    ScreenState& Tapping(std::vector<std::string> pictures, float secondsAfterEach = 1.0f) {
        taps = std::move(pictures);
        afterEachTap = secondsAfterEach;
        return *this;
    }
    ScreenState& At(float seconds) {
        at = seconds;
        return *this;
    }
    // A real-time fight runs on while the taps wait: one frame later it is
    // another fight, so only what is stored and the screen are compared, not
    // the texts it shows.
    ScreenState& RealTime() {
        realTime = true;
        return *this;
    }
    // In this state only the back key can be pressed (an entrance, a hand-over).
    ScreenState& OnlyTheBackKey() {
        onlyTheBackKey = true;
        return *this;
    }
    // The wait after the last of `taps`, when it differs from the others'.
    ScreenState& ThenWait(float seconds) {
        lastTapWait = seconds;
        return *this;
    }
    // The pictures of the buttons a finger can reach in the state, the back
    // key left out, in drawing order: what the screen's Part makes live there.
    ScreenState& Expecting(std::vector<std::string> pictures) {
        expected = std::move(pictures);
        return *this;
    }
    // The game runs this long after the taps before the outcome is read: long
    // enough for what a tap starts (a chapter's two-second wave) to end, so a
    // tap one frame later is not read mid-animation.
    ScreenState& SettlingFor(float seconds) {
        settle = seconds;
        return *this;
    }
    // The buttons that must be live once the run has settled and its boxes
    // were answered (Cancel, Ok, a card's own Close, a random box drawn): the
    // screen's resting face answers again, nothing is left deaf. A picture
    // named twice must be live twice.
    ScreenState& ThenLive(std::vector<std::string> pictures) {
        thenLive = {std::move(pictures)};
        return *this;
    }
    // As ThenLive, where the screen rests on one of several faces (a menu
    // and its mode panel, the tab a tap chose).
    ScreenState& ThenLiveOneOf(std::vector<std::vector<std::string>> faces) {
        thenLive = std::move(faces);
        return *this;
    }
    // The button showing `picture` pays the state's price (or, `oneShort`,
    // meets a player one short of it): alone, its tap stores (with the stores
    // refusing, it meets a refused write), or, one short, stores nothing.
    ScreenState& PaidBy(std::string picture, bool isOneShort = false) {
        payingTap = std::move(picture);
        oneShort = isOneShort;
        return *this;
    }
    // Taps of these pictures turn a page or a chapter: once such a tap has
    // settled, no box of the old page is open over the new one.
    ScreenState& TurningThePageWith(std::vector<std::string> pictures) {
        pageTurns = std::move(pictures);
        return *this;
    }
    // Each button is also pressed and held by one finger while the state
    // changes under it (another finger taps a button of another menu or the
    // back key, or nothing: the state's own animation), and lifted
    // `kHeldFor` later: the lift may do no more than a tap at that instant.
    ScreenState& HoldingAFinger() {
        heldAcross = true;
        return *this;
    }
    // A battle whose movement pad is held by a second finger while each
    // button is tapped: the tap does what it does alone, once, and the pad
    // is at rest once the finger lifts, wherever the tap led.
    ScreenState& WithThePadHeld() {
        padHeld = true;
        return *this;
    }
    // A button its screen keeps live while the state's box pops in (the
    // customisation screen's Close over its shortage box): as the second of
    // two taps it may leave where a later tap, once the box has grown, stays.
    ScreenState& LiveWhileItsBoxOpens(std::string picture) {
        liveWhileItsBoxOpens = std::move(picture);
        return *this;
    }
    // A state whose taps pay or store: three fingers hurry it whatever its
    // button count (a paying panel opened, closed and opened again in one
    // frame).
    ScreenState& Storing() {
        storing = true;
        return *this;
    }
    // A battle whose ki button is held by a second finger while each button
    // is tapped, and lifted `kHeldFor` later: the charge ends at the lift,
    // whatever the tap opened meanwhile (a pause panel held the frame).
    ScreenState& WithTheKiHeld() {
        kiHeld = true;
        return *this;
    }
    // The same state with both stores refusing every write from the first
    // tap on: each tap meets the not-saved notice, and nothing is stored.
    ScreenState Refusing() const {
        ScreenState copy = *this;
        copy.name += "WithTheStoresFull";
        copy.refusing = true;
        copy.heldAcross = false;
        copy.storing = false;
        return copy;
    }
    // The state reached with both stores refusing every write from the last
    // of `taps` on, the hunt's taps included: the screen telling of a refused
    // purchase. That tap may store nothing and must be told. A step "refuse"
    // in `taps` starts the refusal there instead (a battle whose outcome
    // cannot be stored). `toldLater`: the state is read in a gap before the
    // notice comes, and every run of the hunt must then tell of it before
    // the screen moves on.
    ScreenState& RefusedAtTheLastTap(bool toldLater = false) {
        refusedAtTheLastTap = true;
        refusalToldLater = toldLater;
        refusing = true;
        return *this;
    }
    // The same state `frames` frames later (earlier when negative), for the
    // instants around the end of an animation.
    ScreenState Shifted(int frames) const {
        ScreenState copy = *this;
        copy.name += (frames < 0 ? "_minus" : "_plus") + std::to_string(frames < 0 ? -frames : frames);
        const float shift = static_cast<float>(frames) / 60.0f;
        if (copy.taps.empty()) {
            copy.at += shift;
        } else {
            copy.lastTapWait = copy.lastTapWait.value_or(copy.afterEachTap) + shift;
        }
        return copy;
    }

    std::string name;
    Route route = Screen::Home;
    // Settings and rows beyond the seasoned player's, applied before the
    // screen is made.
    std::function<void()> prepare;
    // Seconds of play after the screen is made.
    float at = 3.0f;
    // What is done next on the screen to reach the state: taps of the
    // buttons showing these pictures, each followed by `afterEachTap` seconds.
    std::vector<std::string> taps;
    float afterEachTap = 1.0f;
    bool onlyTheBackKey = false;
    bool realTime = false;
    bool refusing = false;
    bool heldAcross = false;
    bool padHeld = false;
    bool kiHeld = false;
    bool storing = false;
    bool onlyTheGameDatabase = false;
    bool refusedAtTheLastTap = false;
    bool refusalToldLater = false;
    float settle = kSettle;
    // The wait after the last of `taps`, when it differs from the others'.
    std::optional<float> lastTapWait;
    std::vector<std::vector<std::string>> thenLive;
    std::vector<std::string> pageTurns;
    std::string payingTap;
    std::string liveWhileItsBoxOpens;
    bool oneShort = false;
    std::optional<std::vector<std::string>> expected;
};

// A step on the way to a state that is not a tap of a menu button, written
// in `Tapping` as "sprite:PICTURE[:SECONDS]" (a press on the centre of a
// drawn picture the screen hears itself, such as the battle's ki button, held
// for the seconds) or "drag:X1,Y1,X2,Y2:SECONDS" (a finger slid from one point
// to the other, as on the battle's pad, then lifted).
struct Gesture {
    std::string sprite;
    bool drag = false;
    engine::Vec2 from, to;
    float seconds = 0.0f;
};
bool ParseGesture(const std::string& step, Gesture* gesture);

// The state's name, in a test's failure.
inline void PrintTo(const ScreenState& state, std::ostream* out) {
    *out << state.name;
}

// A button of the screen: its picture, which of the buttons with that
// picture it is (in drawing order), and where its centre lies.
struct Button {
    std::string picture;
    int index = 0;
    engine::Vec2 centre;
    bool isBackKey = false;
    // The menu a finger on its centre presses (that of the button drawn on
    // top there): one finger held on a menu keeps another's touch from it.
    int menu = -1;
    std::string key() const { return isBackKey ? "<back>" : picture + "#" + std::to_string(index); }
};

// What a run leaves: the screen that runs, the texts its labels show, the
// settings and every row of "db.db", and the broken invariants.
struct Outcome {
    std::string screen;
    std::string shown;
    // The pictures drawn (visible and not transparent) and the buttons a
    // finger can reach, once the run has settled.
    std::string drawn;
    std::string live;
    // Whether the state's screen still runs once the run has settled.
    bool stayedOn = false;
    std::string settings;
    std::string rows;
    std::vector<std::string> broken;
    // Whether the screen still ran one frame after the first tap, and the
    // buttons live on it then.
    bool stayed = false;
    std::vector<std::string> liveAfterFirst;
    // Of a run of one tap that stayed: the buttons live once it has settled.
    std::vector<std::string> liveAtEnd;
    // In a battle: whether a technique ran after the taps.
    bool techniqueRan = false;
    // While the stores refuse: the writes refused in the run, and those the
    // state's own screen met before it moved on.
    int refusedWrites = 0;
    int refusedOnScreen = 0;
    std::string differenceFrom(const Outcome& other, bool compareShown = true) const;
};

struct HuntReport {
    int buttons = 0;
    int pairs = 0;
    // The pictures of the live buttons the hunt found, the back key left out.
    std::vector<std::string> live;
    // Writes refused over all the runs, where the stores refuse.
    int refusedWrites = 0;
    std::vector<std::string> faults;
};

// Runs the hunt over one state. The test's engine fixture (director, stores,
// clock, random) must be set up; the data folder is the fixture's.
class Hunter {
  public:
    explicit Hunter(std::string dataDir) : dataDir_(std::move(dataDir)) {}
    HuntReport hunt(const ScreenState& state);
    // What the state does when nobody taps, for kSettle seconds: the lines
    // of engine::Recorder after its first frame (changes only).
    std::vector<std::string> recordCalm(const ScreenState& state);
    // The screen the state runs and its live buttons, for the one who writes a state.
    std::vector<std::string> describe(const ScreenState& state);

  private:
    // The seasoned player's stores, made once per hunt and copied back before every run.
    void makeTemplate();
    void restoreTemplate();
    // Builds the state afresh; false when the screen could not be reached.
    bool build(const ScreenState& state, std::string* why);
    bool build(const ScreenState& state, Outcome* outcome);
    std::vector<Button> liveButtons() const;
    bool perform(const Gesture& gesture, std::string* why);
    std::vector<engine::MenuItem*> liveItems() const;
    void tap(const Button& button);
    // Runs the state with `taps` tapped in the same frame (gap 0) or each
    // `gap` frames after the one before (a later tap is made only while the
    // screen stays and a live button lies under its finger); then lets the
    // game settle.
    Outcome run(const ScreenState& state, const std::vector<Button>& taps, int gap);
    // A finger held down on `held` while `other` (none: nothing) is tapped,
    // lifted kHeldFor later; as `reference`, the same with `held` tapped
    // only at the instant of the lift, where the button the finger went
    // down on is still the live one under it.
    Outcome runHeld(const ScreenState& state, const Button& held, const Button* other, bool reference);
    // `tapped` tapped, with the movement pad (or the ki button) held by a
    // second finger or not.
    enum class Held { Nothing, Pad, Ki };
    Outcome runWithPad(const ScreenState& state, const Button& tapped, Held held);
    // After a refusing run that reached a write: the screen tells the
    // player ("Could Not Save !!!", or its own failure line), and the
    // notice's Ok answers.
    // `told`: whether the notice showed before the screen moved on.
    void checkToldNotSaved(bool told, std::vector<std::string>& broken);
    Outcome read() const;
    // After a run: the boxes it left are answered, then the state's
    // `thenLive` pictures must answer.
    void checkAnswersAgain(const ScreenState& state, engine::Scene* screen, std::vector<std::string>& broken);
    // Which button (its place among all the screen's buttons) is the last
    // drawn live one under a point; -1 where none lies. `menu`, when given,
    // receives the place of its menu.
    int buttonUnder(const engine::Vec2& point, int* menu = nullptr) const;
    // Whether a live button lies under the finger of `button` now.
    bool reachable(const Button& button) const;

    std::string dataDir_;
    std::string templateDir_;
    // The screen's own Close (the first drawn), live or held, on the screen.
    std::optional<Button> wayOut() const;
    // The refusal a state is reached through, from its last tap on, and
    // whether the state was built before it was told.
    std::optional<engine::test::FailingStore> refusedOnTheWay_;
    bool untoldOnTheWay_ = false;
    // Writes refused over the runs of the hunt.
    int refusedInHunt_ = 0;
    // The live buttons of the state, where the fingers go.
    std::vector<Button> candidates_;
};

}  // namespace hurry
