#pragma once

#include <functional>
#include <string>

#include "common/ButtonHolds.h"
#include "common/DesignFrame.h"
#include "engine/Math.h"

namespace engine {
class FiniteTimeAction;
class MenuItem;
class Node;
class Sprite;
class TypewriterLabel;
}  // namespace engine

// The holder a lesson holds its screen's buttons as, unless the screen names one.
inline constexpr ButtonHolds::Holder kTutorialHandHold{"lesson"};

// Where a screen puts its tutorial overlay. Places are centre offsets and
// sizes design scales (DesignSize); the hint and its bar share one height.
struct TutorialHandLayout {
    engine::Vec2 hintOffset;    // the bar behind the hint and the hint itself
    float barWidth = 1.0f;      // design scale across of the bar (1 or a little narrower)
    std::string targetPicture;  // the target button's picture
    engine::Vec2 targetOffset;  // the target button's place
    float targetScale = 1.0f;   // the target button's design scale
    engine::Vec2 handOffset;    // next to the target
    std::string hintText;       // the first hint, typed in later by ShowHint
    bool withTarget = true;     // false: no copy of a button (Target stays null)
    bool withHand = true;       // false: no pointing hand (Hand stays null)
    // Depths on the screen; by default the whole overlay is at z 0.
    int dimZ = 0;
    int barZ = 0;
    int targetZ = 0;
    int handZ = 0;
    int hintZ = 0;
};

// A point (x, y) of the design frame as the centre offset the layout takes.
inline engine::Vec2 OverlayOffset(float x, float y) {
    return {x - kDesignWidth / 2, y - kDesignHeight / 2};
}

// The tutorial overlay: a full-screen dim, a strip behind the hint, a copy of
// the target button drawn above the dim, the pulsing hand and the typewriter
// hint. The screen owns one as a member, builds it only while its tutorial
// runs (the node pointers stay null otherwise, and every move then does
// nothing) and drives it with the moves below from its own tutorial script.
//
// The dim is a picture only: taps reach the real buttons below it, so the
// script steers the player by holding every button but its target
// (ShowTarget).
class TutorialHand {
  public:
    static constexpr unsigned char kDimOpacity = 200;

    // Adds the five nodes to `screen` at the layout's depths (z 0 unless it
    // says otherwise), in the order dim, bar, target, hand, hint: call it
    // after the screen's other nodes of the same z so the overlay is drawn
    // above them (nodes of a higher z stay above it). The
    // dim covers the screen (design scale (1, 20)) at opacity 0, the bar has
    // zero height, target and hand are at opacity 0 and the hint, in
    // "fonts/GoldFont.fnt", centred, as wide as the visible area, at design
    // scale (0.85, 0.75), is hidden. Building cannot fail: every picture
    // and font is named, and a missing one is drawn as a placeholder; a null
    // screen is a programming error.
    void Build(engine::Node* screen, const TutorialHandLayout& layout);
    bool IsBuilt() const { return Dim != nullptr; }

    // Dim in: a new action fading the dim to 200 over `seconds`, for the
    // screen to run on Dim (alone or in its own sequence).
    engine::FiniteTimeAction* DimInAction(float seconds) const;
    // Bar out: a new action opening the bar to design scale (width, 1.4)
    // over 0.2 s, for the screen to run on Bar.
    engine::FiniteTimeAction* BarOutAction() const;
    // The target copy fades to 255 over `fadeSeconds`, and the lesson
    // (`holder`) holds every button of the screen but `button`, which is live
    // once nothing else holds it and its own state lets it act. The screen
    // gives the lesson's hold back when the lesson ends.
    void ShowTarget(ButtonHolds& holds, engine::MenuItem* button, float fadeSeconds = 0.8f,
                    ButtonHolds::Holder holder = kTutorialHandHold);
    // The hand fades to 255 over `fadeSeconds`; with `pulse` it also starts
    // its endless pulse, design scale 1.3 then 1.5, 0.5 s each way.
    void ShowHand(float fadeSeconds = 1.2f, bool pulse = true);
    // The hint shows `text`, typed in over `typeSeconds`.
    void ShowHint(const std::string& text, float typeSeconds);
    // Move to the next target: the copy takes `picture`, the place and the
    // design scale of the next button, and the hand stands at `handOffset`
    // (its running pulse goes on). Fades are the script's.
    void MoveTarget(const std::string& picture, engine::Vec2 targetOffset, float targetScale, engine::Vec2 handOffset);
    // Clear hint: its letters are removed, its text emptied, it is hidden and
    // its actions stop.
    void ClearHint();
    // Close, the end of a tour: the dim fades out over 0.3 s while the bar
    // folds to zero height over 0.2 s (both stop what they were running);
    // then `closed` runs (the screen gives the lesson's hold back), the hint is
    // cleared and target and hand fade out over 0.2 s.
    void Close(std::function<void()> closed);

    // The five nodes, owned by the screen's node tree.
    engine::Sprite* Dim = nullptr;
    engine::Sprite* Bar = nullptr;
    engine::Sprite* Target = nullptr;
    engine::Sprite* Hand = nullptr;
    engine::TypewriterLabel* Hint = nullptr;

  private:
    float barWidth_ = 1.0f;
};
