#pragma once

#include "battle/TutorialRules.h"

// Where the first battle's lessons stand: the battle's copy of the stored
// tutorial step (see TutorialRules.h) and the lesson timer that moves it on.
// The battle changes the two only through these steps, so "who moves the
// lesson on" is answered by the callers of one method each.
class LessonProgress {
  public:
    int Step() const { return step_; }
    float Timer() const { return timer_; }

    // The step read from the settings when the battle is built (the tests
    // also start a battle at a step of their choosing with it).
    void Load(int step) { step_ = step; }
    // The timer from nothing: the tutorial's first lesson starts, a skip.
    void ResetTimer() { timer_ = 0.0f; }
    // The timer at a moment of the caller's choosing (a hit arms it).
    void SetTimer(float seconds) { timer_ = seconds; }

    // One frame of the timer; the tick says whether a lesson starts, and
    // Enter(tick.step) moves there when the caller starts it.
    battle::TimerTick Tick(float dt, bool paused, bool nextRound) {
        const battle::TimerTick tick = battle::TickLessonTimer(step_, timer_, dt, paused, nextRound);
        timer_ = tick.timer;
        return tick;
    }
    // A steering move arms the timer where the rules say.
    void AfterMove() { timer_ = battle::TimerAfterMove(step_, timer_); }
    // The skip button: the timer from nothing, and where the step jumps.
    battle::SkipJump Skip() {
        timer_ = 0.0f;
        return battle::SkipFrom(step_);
    }

    // The step of the lesson that starts now; the timer runs on as it is.
    void Enter(int step) { step_ = step; }
    // The same from a fresh timer.
    void EnterAfresh(int step) {
        timer_ = 0.0f;
        step_ = step;
    }
    // The closing lesson has ended the tutorial.
    void Finish() { step_ = BattleTutorialStep::Over; }

  private:
    int step_ = 0;
    float timer_ = 0.0f;
};
