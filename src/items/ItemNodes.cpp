/*
 * Fits the builders of design_nodes to the item screens: labels take their anchor before the
 * scales, and buttons use one scale for both axes.
 */
#include "items/ItemNodes.h"

#include "engine/Label.h"
#include "engine/Menu.h"

namespace items {

engine::Label* AddLabel(engine::Node* parent, const std::string& font, const std::string& text, float x, float y,
                        engine::Vec2 anchor, float sx, float sy, int z) {
    return design_nodes::AddLabel(parent, font, text, x, y, sx, sy, anchor, z);
}

engine::MenuItemImage* AddButton(engine::Menu* menu, const std::string& picture, float x, float y, float scale,
                                 std::function<void()> handler) {
    return design_nodes::AddButton(menu, picture, x, y, scale, scale, std::move(handler));
}

// A null label is skipped, so callers need no check of their own.
void SetText(engine::Label* label, const std::string& text) {
    if (label != nullptr) label->setString(text);
}

}  // namespace items
