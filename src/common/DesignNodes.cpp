#include "common/DesignNodes.h"

#include "common/DesignSize.h"
#include "common/ScreenFrame.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"

namespace design_nodes {

void Place(engine::Node* node, float x, float y) {
    if (node != nullptr) node->setPosition(DesignSize::Current().Point(x, y));
}

void Scale(engine::Node* node, float sx, float sy) {
    DesignSize::Current().SetScale(node, sx, sy);
}

engine::Sprite* AddSprite(engine::Node* parent, const std::string& file, float x, float y, float sx, float sy, int z) {
    if (parent == nullptr) return nullptr;
    engine::Sprite* sprite = engine::Sprite::create(file);
    if (sprite == nullptr) return nullptr;
    Place(sprite, x, y);
    Scale(sprite, sx, sy);
    parent->addChild(sprite, z);
    return sprite;
}

engine::Label* AddLabel(engine::Node* parent, const std::string& font, const std::string& text, float x, float y,
                        float sx, float sy, const engine::Vec2& anchor, int z) {
    if (parent == nullptr) return nullptr;
    engine::Label* label = engine::Label::createWithBMFont(font, text, engine::TextHAlignment::LEFT, 0);
    if (label == nullptr) return nullptr;
    label->setAnchorPoint(anchor);
    Place(label, x, y);
    Scale(label, sx, sy);
    parent->addChild(label, z);
    return label;
}

engine::MenuItemImage* AddButton(engine::Menu* menu, const std::string& file, float x, float y, float sx, float sy,
                                 std::function<void()> handler) {
    if (menu == nullptr) return nullptr;
    engine::MenuItemImage* button = ImageButton(file, std::move(handler));
    if (button == nullptr) return nullptr;
    Place(button, x, y);
    Scale(button, sx, sy);
    menu->addChild(button);
    return button;
}

engine::ProgressTimer* AddShadowBar(engine::Node* parent, const std::string& picture, float x, float y, float sx,
                                    float sy, int z) {
    engine::ProgressTimer* shadow = engine::ProgressTimer::create(engine::Sprite::create(picture));
    if (shadow == nullptr) return nullptr;
    shadow->setType(engine::ProgressTimer::Type::BAR);
    shadow->setMidpoint(engine::Vec2(0, 1));
    shadow->setBarChangeRate(engine::Vec2(0, 1));
    shadow->setPercentage(0);
    Place(shadow, x, y);
    Scale(shadow, sx, sy);
    parent->addChild(shadow, z);
    return shadow;
}

engine::ProgressTimer* AddFillBar(engine::Node* parent, const std::string& picture, float x, float y, float sx,
                                  float sy, float percent, int z) {
    engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::create(picture));
    if (bar == nullptr) return nullptr;
    bar->setType(engine::ProgressTimer::Type::BAR);
    bar->setMidpoint(engine::Vec2(0, 0));
    bar->setBarChangeRate(engine::Vec2(1, 0));
    Scale(bar, sx, sy);
    bar->setPercentage(percent);
    Place(bar, x, y);
    parent->addChild(bar, z);
    return bar;
}

engine::Menu* AddMenu(engine::Node* parent, int z) {
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(engine::Vec2::ZERO);
    parent->addChild(menu, z);
    return menu;
}

engine::FiniteTimeAction* ScaleToDesign(float seconds, float sx, float sy) {
    const DesignSize frame = DesignSize::Current();
    return engine::ScaleTo::create(seconds, frame.ScaleX(sx), frame.ScaleY(sy));
}

void SetButtonPicture(engine::MenuItemImage* button, const std::string& file) {
    if (button == nullptr) return;
    button->setNormalImageFile(file);
    button->setSelectedImageFile(file);
    button->setDisabledImageFile(file);
}

void SetShown(ButtonHolds& holds, engine::MenuItem* button, bool shown) {
    if (button == nullptr) return;
    button->setVisible(shown);
    holds.Own(button, shown);
}

}  // namespace design_nodes
