#pragma once

#include <cstdint>

// What holds the player's input and the battle's per-frame steps back. Each
// hold is named for the sequence that takes it, and each end gives back only
// its own: the gate stays shut while any sequence holds it, whichever ends
// first. The screen reads the holds through the names its handlers test
// (GameScene::IsActionRunning and the others).
class BattleGate {
  public:
    // What holds the per-frame update and the touches: the open pause panel
    // and a running hero change, the fallen hero's swap included. The frame
    // is held while either holds, and each ends only its own hold.
    enum class FrameHolder : uint8_t { PausePanel = 1, HeroChange = 2 };

    // The scripted sequences: while any holds, touches and buttons do nothing
    // (but the guard button in a computer's attack, and the attack button
    // that closes an open choice).
    enum class ScriptHolder : uint16_t {
        Intro = 1 << 0,              // the set-up and the start banner, until play is handed over
        Technique = 1 << 1,          // the skill menu open, and the technique fired from it
        Transformation = 1 << 2,     // the transformation offer, and the change it makes
        Combo = 1 << 3,              // the player's combo
        ComputerCombo = 1 << 4,      // a computer fighter's combo: a dash's or an exchange's
        ComputerTechnique = 1 << 5,  // a computer fighter's technique
        RoundChange = 1 << 6,        // an arena stage change or a boss's next form
        HeroChange = 1 << 7,         // a hero change, the fallen hero's swap included
        Lesson = 1 << 8,             // a lesson's telling
        Result = 1 << 9,             // the outcome is decided (or the battle cannot start)
    };
    static constexpr ScriptHolder kScriptHolders[] = {ScriptHolder::Intro,          ScriptHolder::Technique,
                                                      ScriptHolder::Transformation, ScriptHolder::Combo,
                                                      ScriptHolder::ComputerCombo,  ScriptHolder::ComputerTechnique,
                                                      ScriptHolder::RoundChange,    ScriptHolder::HeroChange,
                                                      ScriptHolder::Lesson,         ScriptHolder::Result};

    // Any scripted sequence holds.
    bool Scripted() const { return scriptHolders_ != 0; }
    bool ScriptedBy(ScriptHolder holder) const { return (scriptHolders_ & static_cast<uint16_t>(holder)) != 0; }
    void BeginScript(ScriptHolder holder) {
        scriptHolders_ = static_cast<uint16_t>(scriptHolders_ | static_cast<uint16_t>(holder));
    }
    void EndScript(ScriptHolder holder) {
        scriptHolders_ = static_cast<uint16_t>(scriptHolders_ & ~static_cast<uint16_t>(holder));
    }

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
    uint16_t scriptHolders_ = 0;  // the ScriptHolder bits now held
    bool enemyAttack_ = false;
    bool roundChange_ = false;
    bool enemiesFrozen_ = false;
    uint8_t frameHolders_ = 0;  // the FrameHolder bits now held
};
