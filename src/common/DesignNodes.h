#pragma once

// Node builders in design-frame terms, for every screen: positions are turned
// into screen values by DesignSize when the node is made, scales are design
// scales (sx, sy). A position is one of two things, and the name says which:
//   ...AtPoint / plain Add...: a point (x, y) of the 1334 x 768 frame, from its
//                              lower-left corner;
//   ...AtOffset:               an offset (dx, dy) from the frame's centre.
// Builders take their arguments in one order: parent, what to show, position,
// scale, anchor (labels), drawing order.

#include <functional>
#include <string>

#include "engine/Math.h"

namespace engine {
class Action;
class FiniteTimeAction;
class Label;
class Menu;
class MenuItem;
class MenuItemImage;
class Node;
class ProgressTimer;
class ScaleTo;
class Sprite;
}  // namespace engine

namespace design_nodes {

inline const engine::Vec2 kCentre{0.5f, 0.5f};
inline const engine::Vec2 kMiddleLeft{0.0f, 0.5f};
inline const engine::Vec2 kMiddleRight{1.0f, 0.5f};

// The setters (Place..., Scale, SetVisible, SetText, Run, SetButtonPicture)
// do nothing for a null node: a member whose node the screen's mode does not
// build stays null, and the screen need not ask.
//
// The builders (Add...) cannot fail: every picture and font is named, and the
// engine draws a missing file as a placeholder (a picture of its nominal size,
// a font of fixed glyph metrics), so each builder returns its node, added to
// `parent` (or `menu`), which is a node of the screen. The screen takes the
// node as built, without a test for null. A name left empty is a fault in the
// calling code: the builder logs it, naming itself, and draws the node as the
// missing picture (or in the placeholder font).
void PlaceAtPoint(engine::Node* node, float x, float y);
void PlaceAtOffset(engine::Node* node, float dx, float dy);
// A position already in screen terms (worked out by a layout of its own).
void PlaceOnScreen(engine::Node* node, const engine::Vec2& at);
void Scale(engine::Node* node, float sx, float sy);
void SetVisible(engine::Node* node, bool visible);
void SetText(engine::Label* label, const std::string& text);
void Run(engine::Node* node, engine::Action* action);
engine::Sprite* AddSprite(engine::Node* parent, const std::string& file, float x, float y, float sx = 1.0f,
                          float sy = 1.0f, int z = 0);
engine::Sprite* AddSpriteAtOffset(engine::Node* parent, const std::string& file, float dx, float dy, float sx, float sy,
                                  int z);
// A bitmap-font label, left-aligned with no width limit.
engine::Label* AddLabel(engine::Node* parent, const std::string& font, const std::string& text, float x, float y,
                        float sx, float sy, const engine::Vec2& anchor = kCentre, int z = 0);
engine::Label* AddLabelAtOffset(engine::Node* parent, const std::string& font, const std::string& text, float dx,
                                float dy, float sx, float sy, const engine::Vec2& anchor = kCentre, int z = 0);
// An image button with one picture for its three states.
engine::MenuItemImage* AddButton(engine::Menu* menu, const std::string& file, float x, float y, float sx, float sy,
                                 std::function<void()> handler);
engine::MenuItemImage* AddButton(engine::Menu* menu, const std::string& file, float x, float y, float scale,
                                 std::function<void()> handler);
engine::Menu* AddMenu(engine::Node* parent, int z);
// A boss shadow: a vertical bar over the picture, anchored at its top edge,
// covering the upper `percentage` of it (0 at first).
engine::ProgressTimer* AddShadowBar(engine::Node* parent, const std::string& picture, float x, float y, float sx,
                                    float sy, int z = 0);
// A bar that fills from its left end, `percent` full, placed and scaled in
// design terms and added to `parent` at `z`.
engine::ProgressTimer* AddFillBar(engine::Node* parent, const std::string& picture, float x, float y, float sx,
                                  float sy, float percent, int z = 0);
// A scale-to action towards the design scale (sx, sy), or s on both axes,
// with the factors of the frame as it is now (DesignSize::ScaleTo where a
// frame is at hand).
engine::ScaleTo* ScaleToDesign(float seconds, float sx, float sy);
engine::ScaleTo* ScaleToDesign(float seconds, float s);
// A picture file as the normal, selected and disabled image of a button.
void SetButtonPicture(engine::MenuItemImage* button, const std::string& file);

}  // namespace design_nodes
