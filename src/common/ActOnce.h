#pragma once

// A latch for the buttons of a screen that change the scene, spend currency
// or write the database: the first handler to Take() it acts, every later
// one (a second tap before the scene is left, another door of the same
// screen) gets false and does nothing. Release() re-arms it once the effect
// has finished without leaving the screen.
//
//   void Home::ShopClick() {
//       if (!Leaving.Take()) return;
//       ...
//   }
class ActOnce {
  public:
    bool Take() {
        if (taken_) return false;
        taken_ = true;
        return true;
    }
    void Release() { taken_ = false; }
    bool Taken() const { return taken_; }

  private:
    bool taken_ = false;
};
