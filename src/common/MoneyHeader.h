#pragma once

#include <functional>
#include <string>

#include "common/ButtonHolds.h"

namespace engine {
class Label;
class Menu;
class Node;
class Sprite;
}  // namespace engine

// What differs between the screens' currency headers. Places are design
// points; the defaults are the common ones (hero selection, equipment,
// inventory, shop).
struct MoneyHeaderStyle {
    float honorPlateX = 977.0f;  // the honors plate, on the left
    float gemPlateX = 1162.0f;   // the gems plate, on the right
    float plateY = 736.0f;
    float iconDx = 70.0f;     // icon centre right of its plate's centre
    float counterDx = 50.0f;  // counter's right edge right of its plate's centre
    float counterDy = -2.0f;
    int iconZ = 12;
    int counterZ = 12;
    std::string honorFont = "fonts/GoldFont.fnt";
    std::string gemFont = "fonts/GreenFont.fnt";
};

// The honors and gems counters at the top right: two "MoneyBar.png" plates,
// the "StarBar.png" and "GemBar.png" icons at design scale 0.75 and the two
// counters at design scale (0.6, 0.65), anchored at the middle of their right
// edge so a growing number grows leftwards into its plate. The counters show
// every digit ("%d"). With a menu and a handler a plate is a button of that
// menu (the screen's handler plays the click and opens the shop: honors on
// tab 2, gems on tab 1); without, it is a plain picture on the screen.
class MoneyHeader {
  public:
    // Building cannot fail: every picture and font is named, and a missing
    // one is drawn as a placeholder; a null screen is a programming error.
    void Build(engine::Node* screen, engine::Menu* menu, int honors, int gems, std::function<void()> honorTap,
               std::function<void()> gemTap, const MoneyHeaderStyle& style = {});

    void SetHonors(int honors);
    void SetGems(int gems);
    // The plates that are buttons, for the screen's holds (ButtonHolds).
    ButtonHolds::Buttons Plates() const;

    // The nodes, owned by the screen's node tree. A plate is a MenuItemImage
    // when it is a button, else a Sprite.
    engine::Node* HonorBar = nullptr;
    engine::Node* GemBar = nullptr;
    engine::Sprite* IconHonor = nullptr;
    engine::Sprite* IconGem = nullptr;
    engine::Label* LbHonors = nullptr;
    engine::Label* LbGems = nullptr;
};
