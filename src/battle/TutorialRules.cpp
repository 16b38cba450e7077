#include "battle/TutorialRules.h"

#include <cmath>

namespace battle {

bool RunsTutorial(int step) {
    return step >= kTutorialFirstStep && step <= kTutorialMoveStep;
}

bool InMoveLesson(int step) {
    return RunsTutorial(step);
}

bool PadLocked(int step) {
    return step == kTutorialKiStep || step == kTutorialSkillStep;
}

float TimerAfterMove(int step, float timer) {
    return step == kTutorialMoveStep && timer == 0.0f ? kMoveArm : timer;
}

TimerTick TickLessonTimer(int step, float timer, float dt, bool paused, bool nextRound) {
    TimerTick tick{timer, false, step, -1};
    if (paused || nextRound || timer < kMoveArm) return tick;
    tick.timer = timer + dt;
    if (tick.timer < kLessonTimerEnd) return tick;
    tick.fired = true;
    if (step == kTutorialAttackStep) {
        tick.step = kTutorialComboStep;
        tick.lesson = 2;
    } else if (InMoveLesson(step)) {
        tick.step = kTutorialAttackStep;
        tick.lesson = 1;
    }
    tick.timer = 0.0f;
    return tick;
}

SkipJump SkipFrom(int step) {
    if (step == kTutorialKiStep) return {kLessonsOver, 5, SkipCleanUp::Common};
    if (step == kTutorialComboStep) return {kTutorialKiStep, 3, SkipCleanUp::CommonCombo};
    if (step == kTutorialAttackStep) return {kTutorialComboStep, 2, SkipCleanUp::Common};
    if (InMoveLesson(step)) return {kTutorialAttackStep, 1, SkipCleanUp::MoveLesson};
    return {step, -1, SkipCleanUp::None};
}

int TutorialDepth(float y, float visibleHeight) {
    const float h = visibleHeight;
    return 10 * static_cast<int>(std::trunc(h - 400.0f * h / 768.0f - y + 7.0f));
}

XRange EntryRange(int facing) {
    if (facing < 0) return {967, 1269};
    return {65, 367};
}

}  // namespace battle
