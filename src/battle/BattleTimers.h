#pragma once

#include "battle/ControlRules.h"

// The battle's three timers: the combo window (the time left for the next
// hit to keep the chain), the hero change's cool-down (the time since the
// last change, counting up) and the guard's wait behind a computer
// fighter's special attack. These methods are their only writers; the screen
// reads the values under their own names.
class BattleTimers {
  public:
    // The length of the combo window a landed hit opens.
    static constexpr float kComboWindow = 1.5f;
    // How long the player's guard waits behind a computer fighter's combo or
    // technique.
    static constexpr float kDefendWait = 1.5f;

    const float& ComboTime() const { return comboTime_; }
    const float& ChangeTime() const { return changeTime_; }
    const float& DefendTime() const { return defendTime_; }

    // A battle's start: the combo window at its full length and no change
    // cool-down (the guard's wait is left as it is).
    void Reset() {
        comboTime_ = kComboWindow;
        changeTime_ = 0.0f;
    }

    // A hit opens the window with `left` seconds (the tests open it part-way).
    // A time above the window's length is never counted down.
    void OpenComboWindow(float left = kComboWindow) { comboTime_ = left; }
    void CloseComboWindow() { comboTime_ = 0.0f; }
    // One frame of the open window; true in the frame it runs out.
    bool StepComboWindow(float dt) {
        if (comboTime_ <= 0.0f || comboTime_ > kComboWindow) return false;
        comboTime_ -= dt;
        return comboTime_ <= 0.0f;
    }

    // A hero change starts the cool-down (`elapsed` seconds into it).
    void StartChangeCooldown(float elapsed = battle::kChangeClockStart) { changeTime_ = elapsed; }
    // One frame of a running cool-down; true in the frame it ends, and the
    // timer is back at rest.
    bool StepChangeCooldown(float dt) {
        if (changeTime_ <= 0.0f) return false;
        changeTime_ += dt;
        if (changeTime_ < battle::kChangeCooldown) return false;
        changeTime_ = 0.0f;
        return true;
    }

    // The guard waits `seconds` from now.
    void WaitToDefend(float seconds = kDefendWait) { defendTime_ = seconds; }
    // One frame of the guard's wait.
    void StepDefendWait(float dt) {
        if (defendTime_ > 0.0f) defendTime_ -= dt;
    }

  private:
    float comboTime_ = kComboWindow;
    float changeTime_ = 0.0f;
    float defendTime_ = 0.0f;
};
