#pragma once

// The battle tutorial's step machine, as plain values. The battle keeps its
// own copy of "kUserTutorial": 1 to 5 while the move lesson runs, 6 the
// attack lesson, 7 the combo lesson, 8 the ki lesson, 9 the skill lesson and
// 10 once the closing lesson has stored the end. Lessons are numbered 0
// (move) to 5 (closing words).

namespace battle {

inline constexpr int kTutorialFirstStep = 1;
inline constexpr int kTutorialMoveStep = 5;  // the step a new player enters the first battle with
inline constexpr int kTutorialAttackStep = 6;
inline constexpr int kTutorialComboStep = 7;
inline constexpr int kTutorialKiStep = 8;
inline constexpr int kTutorialSkillStep = 9;
inline constexpr int kLessonsOver = 10;  // the step the lessons end on: the battle tutorial is over
inline constexpr int kLastLesson = 5;

// The lesson timer: armed with kMoveArm by the first steering move and with
// kHitArm by the first hit, it runs to kLessonTimerEnd and then fires once.
inline constexpr float kMoveArm = 0.1f;
inline constexpr float kHitArm = 4.5f;
inline constexpr float kLessonTimerEnd = 5.0f;

// A battle created at this step plays the tutorial instead of its intro.
bool RunsTutorial(int step);
// In the move lesson (steps 1 to 5).
bool InMoveLesson(int step);
// The pad neither lights up nor steers in the ki and skill lessons.
bool PadLocked(int step);

// The timer value a steering move leaves: armed only at step 5 with the
// timer disarmed.
float TimerAfterMove(int step, float timer);

// One frame of the lesson timer.
struct TimerTick {
    float timer = 0.0f;
    bool fired = false;   // the timer reached its end this frame: the modal flag is set
    int step = 0;         // the step afterwards
    int lesson = -1;      // the lesson to start, -1 for none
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
    int lesson = -1;  // -1: no lesson starts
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
