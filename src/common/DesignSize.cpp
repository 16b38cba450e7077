/*
 * Maps design-frame positions and scales onto the visible area the director reports, with the
 * width driving x and the height driving y.
 */
#include "common/DesignSize.h"

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Node.h"

DesignSize DesignSize::Current() {
    const engine::Director* director = engine::Director::getInstance();
    return DesignSize{director->getVisibleSize(), director->getVisibleOrigin()};
}

engine::Vec2 DesignSize::Point(float x, float y) const {
    // With a visible width of 667 and origin.x 10, design x 400 gives 10 + 667 * 400 / 1334 = 210.
    return engine::Vec2(origin.x + visible.width * x / kWidth, origin.y + visible.height * y / kHeight);
}

void DesignSize::SetScale(engine::Node* node, float sx, float sy) const {
    if (node != nullptr) node->setScale(ScaleX(sx), ScaleY(sy));
}

engine::ScaleTo* DesignSize::ScaleTo(float seconds, float sx, float sy) const {
    return engine::ScaleTo::create(seconds, ScaleX(sx), ScaleY(sy));
}
