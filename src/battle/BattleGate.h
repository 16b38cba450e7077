#pragma once

#include <cstdint>

// What holds the player's input and the battle's per-frame steps back. Each
// hold has its own begin and end here, so "who ends this" is answered by the
// callers of one method; the screen reads the holds through the names its
// handlers test (GameScene::IsActionRunning and the others).
class BattleGate {
  public:
    // What holds the per-frame update and the touches: the open pause panel
    // and a running hero change, the fallen hero's swap included. The frame
    // is held while either holds, and each ends only its own hold.
    enum class FrameHolder : uint8_t { PausePanel = 1, HeroChange = 2 };

    // A scripted sequence runs (the set-up and intro, a combo, a technique,
    // a transformation, a hero change, a computer attack, a lesson's
    // telling, the result): touches and buttons do nothing.
    bool Scripted() const { return scripted_; }
    void BeginScript() { scripted_ = true; }
    void EndScript() { scripted_ = false; }

    // A computer fighter's special attack on the player is under way: the
    // guard button acts, the attack, combo, skill and transformation
    // buttons do not.
    bool EnemyAttacking() const { return enemyAttack_; }
    void BeginEnemyAttack() { enemyAttack_ = true; }
    void EndEnemyAttack() { enemyAttack_ = false; }

    // A round change or an arena stage change is under way.
    bool RoundChanging() const { return roundChange_; }
    void BeginRoundChange() { roundChange_ = true; }
    void EndRoundChange() { roundChange_ = false; }

    // The frame is held by the pause panel or a hero change.
    bool FrameHeld() const { return frameHolders_ != 0; }
    void HoldFrame(FrameHolder holder, bool held) {
        const auto bit = static_cast<uint8_t>(holder);
        frameHolders_ = held ? static_cast<uint8_t>(frameHolders_ | bit) : static_cast<uint8_t>(frameHolders_ & ~bit);
    }

    // The battle tutorial holds the enemies: they do not think, hits take
    // no hit points and combo bars do not fill.
    bool EnemiesFrozen() const { return enemiesFrozen_; }
    void FreezeEnemies() { enemiesFrozen_ = true; }
    void ThawEnemies() { enemiesFrozen_ = false; }

  private:
    bool scripted_ = false;
    bool enemyAttack_ = false;
    bool roundChange_ = false;
    bool enemiesFrozen_ = false;
    uint8_t frameHolders_ = 0;  // the FrameHolder bits now held
};
