#pragma once

// Small node helpers of the home menu's builders and animations. Places are
// centre offsets, sizes design scales (DesignSize); every helper accepts a
// null node and then does nothing.

#include <string>

#include "common/DesignSize.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

namespace home {

inline void Place(engine::Node* node, float dx, float dy) {
    if (node != nullptr) node->setPosition(DesignSize::Current().Offset(dx, dy));
}
inline void PlaceAt(engine::Node* node, float x, float y) {
    if (node != nullptr) node->setPosition(DesignSize::Current().Point(x, y));
}
inline void Scale(engine::Node* node, float sx, float sy) {
    DesignSize::Current().SetScale(node, sx, sy);
}
inline void Run(engine::Node* node, engine::Action* action) {
    if (node != nullptr && action != nullptr) node->runAction(action);
}
inline void Show(engine::Node* node, bool shown) {
    if (node != nullptr) node->setVisible(shown);
}
inline void SetText(engine::Label* label, const std::string& text) {
    if (label != nullptr) label->setString(text);
}
inline engine::FiniteTimeAction* Fade(float seconds, int opacity) {
    return engine::FadeTo::create(seconds, static_cast<uint8_t>(opacity));
}
inline engine::FiniteTimeAction* Grow(float seconds, float sx, float sy) {
    return DesignSize::Current().ScaleTo(seconds, sx, sy);
}
inline engine::FiniteTimeAction* Grow(float seconds, float s) {
    return Grow(seconds, s, s);
}
inline engine::FiniteTimeAction* MoveOffset(float seconds, float dx, float dy) {
    return engine::MoveTo::create(seconds, DesignSize::Current().Offset(dx, dy));
}
inline engine::FiniteTimeAction* After(float delay, engine::FiniteTimeAction* step) {
    return engine::Sequence::create(engine::DelayTime::create(delay), step);
}

// A sprite added to `parent` at z, placed and scaled.
engine::Sprite* AddSprite(engine::Node* parent, const std::string& picture, float dx, float dy, float sx, float sy,
                          int z);
// A bitmap-font label (left-aligned, no width limit) added to `parent` at z.
engine::Label* AddLabel(engine::Node* parent, const std::string& font, const std::string& text, float dx, float dy,
                        float sx, float sy, int z, engine::Vec2 anchor = engine::Vec2(0.5f, 0.5f));

}  // namespace home
