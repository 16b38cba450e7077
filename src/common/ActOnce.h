#pragma once

// A latch for the buttons of a screen that change the scene, spend currency
// or write the database: the first handler to Take() it acts, every later
// one (a second tap before the scene is left, another door of the same
// screen) gets false and does nothing. Release() re-arms it once the effect
// has finished without leaving the screen. While a notice of a refused write
// grows (HoldWhileTelling), the latch is held too: no way out leaves, and no
// other handler acts, before the player can read it.
//
//   void Home::ShopClick() {
//       if (!Leaving.Take()) return;
//       ...
//   }
class ActOnce {
  public:
    bool Take() {
        if (Taken()) return false;
        taken_ = true;
        return true;
    }
    void Release() { taken_ = false; }
    bool Taken() const { return taken_ || telling_; }
    // Outlasts a Release: a way out refused on its way tells, re-arms the
    // latch, and still waits for the notice.
    void HoldWhileTelling(bool telling) { telling_ = telling; }

  private:
    bool taken_ = false;
    bool telling_ = false;
};
