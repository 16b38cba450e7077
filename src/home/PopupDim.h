#pragma once

#include <functional>

#include "common/ButtonHolds.h"

namespace engine {
class Sprite;
}

// The dim behind the home menu's pop-ups (the message box, the sales offer,
// the daily bonus and its collect pop-up): one sprite, the message box's
// "BgBlack.png". A pop-up that opens shows it; at the end of a closing it
// stays only while another pop-up still holds the menu. Nothing else shows or
// hides it.
class PopupDim {
  public:
    // `dim` is the box's dimming sprite, `held` whether a pop-up holds the
    // menu; `freed` runs at the end of a closing that leaves none open.
    void Bind(engine::Sprite* dim, std::function<bool()> held, std::function<void()> freed = {});
    // A pop-up opens.
    void Show();
    // A pop-up's closing has ended.
    void ShowWhileHeld();

  private:
    engine::Sprite* dim_ = nullptr;
    std::function<bool()> held_;
    std::function<void()> freed_;
};

// A pop-up's hold on the menu: the menu's buttons under the pop-up's holder
// from its opening to its closing call, and the shared dim shown at the
// opening and asked again at the end of the closing.
class PopupHold {
  public:
    explicit PopupHold(ButtonHolds::Holder holder) : holder_(holder) {}
    // `menu` are the buttons held while the pop-up is open.
    void Bind(ButtonHolds& holds, ButtonHolds::Buttons menu, PopupDim& dim);
    void Open();
    // The dim stays through the closing; Closed asks it again.
    void Close();
    void Closed();
    // The screen's holds, where the pop-up's own buttons are kept too.
    ButtonHolds& Holds() const { return *holds_; }

  private:
    ButtonHolds::Holder holder_;
    ButtonHolds* holds_ = nullptr;
    ButtonHolds::Buttons menu_;
    PopupDim* dim_ = nullptr;
};
