/*
 * Creates the sprites, bars and labels of the loading screen and passes them through one template,
 * so they share the same conversion from design units to screen units. It also builds two short
 * entrance actions, new on each call.
 */
#include "battle/DDirectNodes.h"

#include "common/DesignNodes.h"
#include "common/DesignSize.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"

namespace {

// Keeps the node's own type, so callers need no cast. The node must not be null, as it is used at
// once, and after addChild the layer holds it.
template <class T>
T* AddTipNode(engine::Node* layer, T* node, float x, float y, float sx, float sy, uint8_t opacity, int z) {
    const DesignSize frame = DesignSize::Current();
    node->setScale(frame.ScaleX(sx), frame.ScaleY(sy));
    node->setPosition(frame.Point(x, y));
    node->setOpacity(opacity);
    layer->addChild(node, z);
    return node;
}

}  // namespace

engine::Sprite* AddTipSprite(engine::Node* layer, const char* picture, float x, float y, float sx, float sy,
                             uint8_t opacity, int z) {
    return AddTipNode(layer, engine::Sprite::create(picture), x, y, sx, sy, opacity, z);
}

engine::Sprite* AddTipFrameSprite(engine::Node* layer, const char* frameName, float x, float y, float sx, float sy,
                                  uint8_t opacity, int z) {
    return AddTipNode(layer, engine::Sprite::createWithSpriteFrameName(frameName), x, y, sx, sy, opacity, z);
}

engine::ProgressTimer* AddTipBar(engine::Node* layer, const char* picture, float x, float y, float sx, float sy,
                                 float percent, uint8_t opacity, int z) {
    engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::create(picture));
    bar->setType(engine::ProgressTimer::Type::BAR);
    // Midpoint x 0 pins the left edge, and the change rate (1, 0) varies the width alone: at 50
    // percent the left half shows at full height.
    bar->setMidpoint(engine::Vec2(0, 0));
    bar->setBarChangeRate(engine::Vec2(1, 0));
    bar->setPercentage(percent);
    return AddTipNode(layer, bar, x, y, sx, sy, opacity, z);
}

engine::Label* AddTipLabel(engine::Node* layer, const char* font, const char* text, float x, float y, float sx,
                           float sy, uint8_t opacity, int z) {
    return AddTipNode(layer, engine::Label::createWithBMFont(font, text), x, y, sx, sy, opacity, z);
}

engine::FiniteTimeAction* KeyPopIn() {
    // The target scale goes through ScaleToDesign because AddTipNode also scales in design units;
    // a plain 1 would give a wrong size wherever the two differ.
    return engine::Sequence::create(
        engine::DelayTime::create(0.2f),
        engine::Spawn::create(design_nodes::ScaleToDesign(0.2f, 1.0f), engine::FadeIn::create(0.2f)));
}

engine::FiniteTimeAction* LateFadeIn() {
    return engine::Sequence::create(engine::DelayTime::create(0.2f), engine::FadeIn::create(0.2f));
}
