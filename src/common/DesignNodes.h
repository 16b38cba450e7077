#pragma once

// Node builders in design-frame terms, for the screens that lay their nodes
// out by table: a point (x, y) of the 1334 x 768 frame and a design scale
// (sx, sy), both turned into screen values by DesignSize when the node is made.

#include <functional>
#include <string>

#include "common/ButtonHolds.h"
#include "engine/Math.h"

namespace engine {
class FiniteTimeAction;
class Label;
class Menu;
class MenuItem;
class MenuItemImage;
class Node;
class ProgressTimer;
class Sprite;
}  // namespace engine

namespace design_nodes {

inline const engine::Vec2 kCentre{0.5f, 0.5f};
inline const engine::Vec2 kMiddleLeft{0.0f, 0.5f};
inline const engine::Vec2 kMiddleRight{1.0f, 0.5f};

// Each builder and setter does nothing (or returns null) for a missing node.
void Place(engine::Node* node, float x, float y);
void Scale(engine::Node* node, float sx, float sy);
engine::Sprite* AddSprite(engine::Node* parent, const std::string& file, float x, float y, float sx = 1.0f,
                          float sy = 1.0f, int z = 0);
engine::Label* AddLabel(engine::Node* parent, const std::string& font, const std::string& text, float x, float y,
                        float sx, float sy, const engine::Vec2& anchor = kCentre, int z = 0);
// An image button with one picture for its three states.
engine::MenuItemImage* AddButton(engine::Menu* menu, const std::string& file, float x, float y, float sx, float sy,
                                 std::function<void()> handler);
engine::Menu* AddMenu(engine::Node* parent, int z);
// A boss shadow: a vertical bar over the picture, anchored at its top edge,
// covering the upper `percentage` of it (0 at first).
engine::ProgressTimer* AddShadowBar(engine::Node* parent, const std::string& picture, float x, float y, float sx,
                                    float sy, int z = 0);
// A bar that fills from its left end, `percent` full, placed and scaled in
// design terms and added to `parent` at `z`; null when its picture is missing.
engine::ProgressTimer* AddFillBar(engine::Node* parent, const std::string& picture, float x, float y, float sx,
                                  float sy, float percent, int z = 0);
// A scale-to action towards a design scale.
engine::FiniteTimeAction* ScaleToDesign(float seconds, float sx, float sy);
// A picture file as the normal, selected and disabled image of a button.
void SetButtonPicture(engine::MenuItemImage* button, const std::string& file);
// Visible or not, for a screen whose buttons are held: a hidden button's own
// state is off, so nothing written while it is hidden can turn it on.
void SetShown(ButtonHolds& holds, engine::MenuItem* button, bool shown);

}  // namespace design_nodes
