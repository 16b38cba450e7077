#pragma once

// The item screens' (inventory, crafting, mixing) way of building nodes: the
// shared design-frame builders of DesignNodes.h, with a single scale for
// buttons and the anchor before the scale for labels, as these screens lay
// them out. Places are design points (x, y) of the 1334 x 768 frame, scales
// design scales; every helper accepts a null node or parent and then does
// nothing.

#include <functional>
#include <string>

#include "common/ButtonHolds.h"
#include "common/DesignNodes.h"
#include "common/MoneyHeader.h"
#include "engine/Math.h"

namespace engine {
class Label;
class Menu;
class MenuItem;
class MenuItemImage;
class Node;
class Sprite;
}  // namespace engine

namespace items {

using design_nodes::AddSprite;
using design_nodes::SetButtonPicture;

inline void PlaceAt(engine::Node* node, float x, float y) {
    design_nodes::Place(node, x, y);
}

// A bitmap-font label on `parent` at z, placed, anchored and scaled.
engine::Label* AddLabel(engine::Node* parent, const std::string& font, const std::string& text, float x, float y,
                        engine::Vec2 anchor, float sx, float sy, int z = 0);

// An image button (one picture for all three looks) in `menu`, placed and
// scaled, shown and enabled.
engine::MenuItemImage* AddButton(engine::Menu* menu, const std::string& picture, float x, float y, float scale,
                                 std::function<void()> handler);

// Shows or hides a button of the screen's holds: shown, it acts once nothing
// holds it.
inline void SetLive(ButtonHolds& holds, engine::MenuItem* button, bool live) {
    design_nodes::SetShown(holds, button, live);
}

void SetText(engine::Label* label, const std::string& text);

// The item screens' currency header: its icons and counters at the default
// drawing order, so an overlay above the panels (a tutorial's dim) covers them.
inline MoneyHeaderStyle ItemScreenHeader() {
    MoneyHeaderStyle style;
    style.iconZ = 0;
    style.counterZ = 0;
    return style;
}

}  // namespace items
