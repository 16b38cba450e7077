#pragma once

#include "battle/FlowRules.h"

// The battle's score: the round, the clock, the hit chain, the kills (the
// survival's counted enemies, the arena's cleared stages) and the arena and
// survival scores. These methods are its only writers, so "who changes the
// round" is answered by the callers of one method each; the screen reads the
// values under their own names.
class BattleScore {
  public:
    const int& Round() const { return round_; }
    const int& TimeCount() const { return timeCount_; }
    const float& TimeTick() const { return timeTick_; }
    const int& HitCount() const { return hitCount_; }
    const int& KillCount() const { return killCount_; }
    const int& ArenaScore() const { return arenaScore_; }
    const int& ExpScore() const { return expScore_; }

    // A battle's start: round 1, no hit, kill or score (the clock is set
    // with its node).
    void Reset() {
        round_ = 1;
        hitCount_ = 0;
        killCount_ = 0;
        arenaScore_ = 0;
        expScore_ = 0;
    }
    // The round the battle's plan starts at (the tests also start a battle
    // at a round of their choosing with it).
    void StartAtRound(int round) { round_ = round; }
    void NextRound() { round_ += 1; }

    // The clock at `count` seconds with nothing gathered toward its next step.
    void SetClock(int count, float tick) {
        timeCount_ = count;
        timeTick_ = tick;
    }
    // The clock starts again at `count`; what it has gathered stays.
    void RestartClock(int count) { timeCount_ = count; }
    // One frame of the clock by `direction` (-1 down, +1 up); true when it stepped.
    bool StepClock(float dt, int direction) {
        const battle::ClockTick next = battle::StepClock(timeTick_, timeCount_, dt, direction);
        timeTick_ = next.tick;
        timeCount_ = next.count;
        return next.stepped;
    }

    // One more hit in the chain; the chain from nothing.
    void CountHit() { ++hitCount_; }
    void ClearHits() { hitCount_ = 0; }

    // One enemy counted (survival) or one arena stage cleared; the arena's
    // last stage, the one the battle ended in, taken back.
    void CountKill() { killCount_ += 1; }
    void UncountKill() { killCount_ -= 1; }
    // The arena stage cleared now (its index is the kills so far) adds its
    // points to the arena score.
    void ScoreArenaStage(int moneysDrop) { arenaScore_ = battle::ArenaScoreAfter(arenaScore_, moneysDrop, killCount_); }
    // A survival enemy counted: one kill and its points.
    void CountSurvivalKill(int points) {
        killCount_ += 1;
        expScore_ += points;
    }

  private:
    int round_ = 1;
    int timeCount_ = 0;  // the battle clock in whole seconds
    float timeTick_ = 0.0f;
    int hitCount_ = 0;
    int killCount_ = 0;
    int arenaScore_ = 0;
    int expScore_ = 0;
};
