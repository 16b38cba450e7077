/*
 * Works out the tutorial's timer, skip, pad and placement answers from the values passed in,
 * holding no state. The caller stores what comes back: TimerAfterMove arms the timer,
 * TickLessonTimer advances it each frame and may hand over a new step and lesson.
 */
#include "battle/TutorialRules.h"

#include <cmath>

#include "common/StoredTutorial.h"

namespace battle {

bool RunsTutorial(int step) {
    return IsOpeningLesson(step);
}

bool InMoveLesson(int step) {
    return RunsTutorial(step);
}

bool PadLocked(int step) {
    return step == BattleTutorialStep::Ki || step == BattleTutorialStep::Skill;
}

float TimerAfterMove(int step, float timer) {
    // The exact comparison with 0 works because a firing tick resets the timer to exactly 0.0f.
    return step == BattleTutorialStep::Move && timer == 0.0f ? kMoveArm : timer;
}

TimerTick TickLessonTimer(int step, float timer, float dt, bool paused, bool nextRound) {
    TimerTick tick{timer, false, step, std::nullopt};
    // A timer below kMoveArm counts as disarmed and does not advance; pausing keeps the elapsed
    // time.
    if (paused || nextRound || timer < kMoveArm) return tick;
    tick.timer = timer + dt;
    if (tick.timer < kLessonTimerEnd) return tick;
    tick.fired = true;
    if (step == BattleTutorialStep::Attack) {
        tick.step = BattleTutorialStep::Combo;
        tick.lesson = BattleLesson::Combo;
    } else if (InMoveLesson(step)) {
        tick.step = BattleTutorialStep::Attack;
        tick.lesson = BattleLesson::Attack;
    }
    // Disarms after firing, even at a step that starts no lesson. Armed at 4.5, it fires after
    // about 0.5 seconds.
    tick.timer = 0.0f;
    return tick;
}

SkipJump SkipFrom(int step) {
    if (step == BattleTutorialStep::Ki) return {BattleTutorialStep::Over, BattleLesson::Closing, SkipCleanUp::Common};
    if (step == BattleTutorialStep::Combo) return {BattleTutorialStep::Ki, BattleLesson::Ki, SkipCleanUp::CommonCombo};
    if (step == BattleTutorialStep::Attack)
        return {BattleTutorialStep::Combo, BattleLesson::Combo, SkipCleanUp::Common};
    if (InMoveLesson(step)) return {BattleTutorialStep::Attack, BattleLesson::Attack, SkipCleanUp::MoveLesson};
    return {step, std::nullopt, SkipCleanUp::None};
}

int TutorialDepth(float y, float visibleHeight) {
    const float h = visibleHeight;
    // Truncating before multiplying keeps depths at multiples of ten: h 768 and y 300.5 give 74.5,
    // then 74, then 740.
    return 10 * static_cast<int>(std::trunc(h - 400.0f * h / 768.0f - y + 7.0f));
}

XRange EntryRange(int facing) {
    // The two ranges mirror each other across the 1334-point width: 1334 - 65 = 1269 and 1334 -
    // 367 = 967. A facing of 0 takes the left one.
    if (facing < 0) return {967, 1269};
    return {65, 367};
}

}  // namespace battle
