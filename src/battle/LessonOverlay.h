#pragma once

#include <functional>
#include <string>

#include "engine/Math.h"

namespace engine {
class FiniteTimeAction;
class Label;
class Menu;
class MenuItemImage;
class Node;
class Sprite;
class TypewriterLabel;
}  // namespace engine

class ButtonHolds;

// The battle tutorial's overlay: the band with the typed hint, the copy of
// the button being taught, the skip button and the control tip panel (pad,
// knob, the three tip lines and the two hands). It makes its nodes on the
// screen it is built on and changes them only through the steps below; the
// nodes go with the screen. The steps other than the tip panel's need Build
// first; until then the readers return null.
class LessonOverlay {
  public:
    // The band, the taught button, the hint and the skip button; `onSkip`
    // runs on the skip button's press. The skip button is made in `menu`,
    // held off in `holds` until ShowSkip.
    void Build(engine::Node* screen, engine::Menu* menu, ButtonHolds& holds, std::function<void()> onSkip);
    bool Built() const { return band_ != nullptr; }

    // The control tip panel, hidden (opacity 0) until ShowTips.
    void BuildTips(engine::Node* screen);
    // The pad demonstration (pad only), the attack demonstration (attack
    // only), or, with neither or both, the whole panel stopped and faded.
    void ShowTips(bool pad, bool attack);

    // The hint typed out over `seconds`, and the hint gone.
    void ShowHint(const std::string& text, float seconds);
    void ClearHint();
    // The hint's typing stopped where it is.
    void StopHint();

    // The skip button fades in and then acts; Disarm stops it acting at
    // once, Hide takes it off the screen.
    void ShowSkip();
    void DisarmSkip();
    void HideSkip();

    // The copy of the taught button: the combo button fades in or out; the
    // skill button replaces it where the skill menu opens.
    void FadeTaughtButton(bool in, float seconds);
    void TeachSkillButton();
    // A hand blinks four times beside a control: the pad's hand at the ki
    // button, the attack's hand at the skill button.
    void BlinkHandAtKi();
    void BlinkHandAtSkill();

    // The node the first lesson's timetable runs on; stopping its actions
    // cancels the rest of that timetable.
    engine::Sprite* Band() const { return band_; }
    // The end of the lessons: band, hint and skip button fade away.
    void Close();

    // The nodes, for reading.
    engine::Sprite* TaughtButton() const { return taughtButton_; }
    engine::TypewriterLabel* Hint() const { return hint_; }
    engine::MenuItemImage* SkipButton() const { return skip_; }
    engine::Sprite* PadHand() const { return padHand_; }
    engine::Sprite* AttackHand() const { return attackHand_; }
    engine::Sprite* Pad() const { return pad_; }
    engine::Sprite* Knob() const { return knob_; }
    engine::Label* PadLine1() const { return padLine1_; }
    engine::Label* PadLine2() const { return padLine2_; }
    engine::Label* AttackLine() const { return attackLine_; }

  private:
    ButtonHolds* holds_ = nullptr;
    engine::Sprite* band_ = nullptr;
    engine::Sprite* taughtButton_ = nullptr;
    engine::TypewriterLabel* hint_ = nullptr;
    engine::MenuItemImage* skip_ = nullptr;
    engine::Sprite* pad_ = nullptr;
    engine::Sprite* knob_ = nullptr;
    engine::Label* padLine1_ = nullptr;
    engine::Label* padLine2_ = nullptr;
    engine::Label* attackLine_ = nullptr;
    engine::Sprite* padHand_ = nullptr;
    engine::Sprite* attackHand_ = nullptr;
};
