#pragma once

// Node builders and sound helpers of the item screens (inventory, crafting,
// mixing), also used by the skills screen for its sounds. Places are design
// points (x, y) of the 1334 x 768 frame, scales design scales (DesignSize);
// every helper accepts a null node or parent and then does nothing.

#include <functional>
#include <string>

#include "engine/Label.h"
#include "engine/Math.h"

namespace engine {
class Menu;
class MenuItem;
class MenuItemImage;
class Node;
class Sprite;
}  // namespace engine

namespace items {

void PlaceAt(engine::Node* node, float x, float y);

// A sprite of `picture` on `parent` at z, placed and scaled.
engine::Sprite* AddSprite(engine::Node* parent, const std::string& picture, float x, float y, float sx, float sy,
                          int z = 0);

// A bitmap-font label on `parent` at z, placed, anchored and scaled.
engine::Label* AddLabel(engine::Node* parent, const std::string& font, const std::string& text, float x, float y,
                        engine::Vec2 anchor, float sx, float sy, int z = 0,
                        engine::TextHAlignment alignment = engine::TextHAlignment::LEFT);

// An image button (one picture for all three looks) in `menu`, placed and
// scaled, shown and enabled.
engine::MenuItemImage* AddButton(engine::Menu* menu, const std::string& picture, float x, float y, float scale,
                                 std::function<void()> handler);

// Shows and enables, or hides and disables.
void SetLive(engine::MenuItem* button, bool live);
// Enables or disables a button only while it shows.
void EnableIfShown(engine::MenuItem* button, bool enabled);
// Gives the button `picture` as its normal, pressed and disabled looks.
void SetButtonPicture(engine::MenuItemImage* button, const std::string& picture);

void SetText(engine::Label* label, const std::string& text);

}  // namespace items
