#pragma once

// The battle tutorial's step machine, as plain values. The battle keeps its
// own copy of "kUserTutorial" and walks the steps of BattleTutorialStep
// (common/SettingsKeys.h); each step's lesson is one of BattleLesson.

#include <optional>

#include "common/SettingsKeys.h"

namespace battle {

// The lessons, in the order they are taught; the closing lesson says the last
// words and stores the end.
enum class BattleLesson { Move, Attack, Combo, Ki, Skill, Closing };

// The lesson timer: armed with kMoveArm by the first steering move and with
// kHitArm by the first hit, it runs to kLessonTimerEnd and then fires once.
inline constexpr float kMoveArm = 0.1f;
inline constexpr float kHitArm = 4.5f;
inline constexpr float kLessonTimerEnd = 5.0f;

// A battle created at this step plays the tutorial instead of its intro:
// the opening lesson's steps, which are the move lesson's.
bool RunsTutorial(int step);
bool InMoveLesson(int step);
// The pad neither lights up nor steers in the ki and skill lessons.
bool PadLocked(int step);

// The timer value a steering move leaves: armed only at the move step with the
// timer disarmed.
float TimerAfterMove(int step, float timer);

// One frame of the lesson timer.
struct TimerTick {
    float timer = 0.0f;
    bool fired = false;                  // the timer reached its end this frame: the modal flag is set
    int step = 0;                        // the step afterwards
    std::optional<BattleLesson> lesson;  // the lesson to start, if any
};
TimerTick TickLessonTimer(int step, float timer, float dt, bool paused, bool nextRound);

// What the skip button does at a step.
enum class SkipCleanUp {
    None,         // the step has no skip: only the button goes
    MoveLesson,   // the band's and hint's script stops, tips hidden
    Common,       // the dim's and hint's script stops, hero and hit counter reset, tips hidden
    CommonCombo,  // as Common, and the taught combo picture fades out
};
struct SkipJump {
    int step = 0;
    std::optional<BattleLesson> lesson;  // none: no lesson starts
    SkipCleanUp cleanUp = SkipCleanUp::None;
};
SkipJump SkipFrom(int step);

// The depth of a fighter standing at height y on a screen of visible height
// h (points): 10 times the whole part of (h - 400 h / 768 - y + 7).
int TutorialDepth(float y, float visibleHeight);

// Where a later enemy of the closing lesson runs to: a design x drawn from
// this range, both ends included, by the way it faces.
struct XRange {
    int low = 0;
    int high = 0;
};
XRange EntryRange(int facing);

}  // namespace battle
