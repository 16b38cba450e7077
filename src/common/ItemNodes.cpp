/*
 * Builds and updates the sprites, labels and buttons of the item screens. The builders share one
 * path: return nullptr for a missing parent or a failed create, place and scale the node with the
 * frame as it is now, then add it to its parent. A non-null result is therefore already a child of
 * the parent it was given.
 */
#include "common/ItemNodes.h"

#include "common/AdmobHelper.h"
#include "common/DesignSize.h"
#include "common/ScreenFrame.h"
#include "engine/Audio.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

namespace items {

void PlaceAt(engine::Node* node, float x, float y) {
    if (node != nullptr) node->setPosition(DesignSize::Current().Point(x, y));
}

engine::Sprite* AddSprite(engine::Node* parent, const std::string& picture, float x, float y, float sx, float sy,
                          int z) {
    if (parent == nullptr) return nullptr;
    engine::Sprite* sprite = engine::Sprite::create(picture);
    if (sprite == nullptr) return nullptr;
    PlaceAt(sprite, x, y);
    DesignSize::Current().SetScale(sprite, sx, sy);
    parent->addChild(sprite, z);
    return sprite;
}

engine::Label* AddLabel(engine::Node* parent, const std::string& font, const std::string& text, float x, float y,
                        engine::Vec2 anchor, float sx, float sy, int z, engine::TextHAlignment alignment) {
    if (parent == nullptr) return nullptr;
    engine::Label* label = engine::Label::createWithBMFont(font, text, alignment, 0, engine::Vec2::ZERO);
    if (label == nullptr) return nullptr;
    label->setAnchorPoint(anchor);
    PlaceAt(label, x, y);
    DesignSize::Current().SetScale(label, sx, sy);
    parent->addChild(label, z);
    return label;
}

engine::MenuItemImage* AddButton(engine::Menu* menu, const std::string& picture, float x, float y, float scale,
                                 std::function<void()> handler) {
    if (menu == nullptr) return nullptr;
    engine::MenuItemImage* button = ImageButton(picture, std::move(handler));
    if (button == nullptr) return nullptr;
    PlaceAt(button, x, y);
    DesignSize::Current().SetScale(button, scale);
    menu->addChild(button);
    return button;
}

// Sets both flags whatever they were, so showing a button again also undoes an earlier
// EnableIfShown(button, false).
void SetLive(engine::MenuItem* button, bool live) {
    if (button == nullptr) return;
    button->setVisible(live);
    button->setEnabled(live);
}

// A hidden button keeps its enabled state, so switching a group of buttons back on does not wake
// one that SetLive has hidden.
void EnableIfShown(engine::MenuItem* button, bool enabled) {
    if (button != nullptr && button->isVisible()) button->setEnabled(enabled);
}

// All three images change together; one left out would bring the old picture back when the button
// is pressed or disabled.
void SetButtonPicture(engine::MenuItemImage* button, const std::string& picture) {
    if (button == nullptr) return;
    button->setNormalImageFile(picture);
    button->setSelectedImageFile(picture);
    button->setDisabledImageFile(picture);
}

void SetText(engine::Label* label, const std::string& text) {
    if (label != nullptr) label->setString(text);
}

}  // namespace items
