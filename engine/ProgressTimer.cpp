/*
 * Tracks a percentage and works out which rectangle of a retained sprite shows for it. Setters
 * clamp their input as it is stored, so getVisibleRect can use the fields unchecked and compute
 * the rectangle afresh on each call. Opacity and colour go to the node and are passed on to the
 * sprite.
 */
#include "engine/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/Sprite.h"

namespace engine {

ProgressTimer::~ProgressTimer() {
    if (sprite_ != nullptr) sprite_->release();
}

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new (std::nothrow) ProgressTimer();
    return detail::finishCreate(timer, timer != nullptr && timer->initWithSprite(sprite));
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setSprite(sprite);
    return true;
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    midpoint_ = Vec2(std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f));
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    barChangeRate_ = Vec2(std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f));
}

void ProgressTimer::setPercentage(float percentage) {
    // std::clamp would let NaN through, since its comparisons with NaN are false.
    percentage_ = std::isnan(percentage) ? 0.0f : std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite == sprite_) return;
    // Retained before the old one is released, in case the old sprite holds the last other
    // reference to it.
    if (sprite != nullptr) sprite->retain();
    if (sprite_ != nullptr) sprite_->release();
    sprite_ = sprite;
    setContentSize(sprite_ != nullptr ? sprite_->getContentSize() : Size::ZERO);
    if (sprite_ != nullptr) {
        sprite_->setOpacity(getOpacity());
        sprite_->setColor(getColor());
    }
}

void ProgressTimer::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    if (sprite_ != nullptr) sprite_->setOpacity(opacity);
}

void ProgressTimer::setColor(const Color3B& color) {
    Node::setColor(color);
    if (sprite_ != nullptr) sprite_->setColor(color);
}

namespace {

// One axis of the bar: the shown part [lo, hi] of 0..1 for a fill of alpha,
// growing out of the midpoint, pushed back inside the sprite at the edges.
void barAxis(float midpoint, float rate, float alpha, bool reverse, float& lo, float& hi) {
    // At rate 0 this is 0.5 for any alpha, so the axis stays full. Midpoint 0, rate 1, alpha 0.25
    // gives -0.125..0.125, shifted below to 0..0.25.
    const float half = ((1.0f - rate) + alpha * rate) * 0.5f;
    lo = midpoint - half;
    hi = midpoint + half;
    if (lo < 0.0f) {
        hi -= lo;
        lo = 0.0f;
    }
    if (hi > 1.0f) {
        lo -= hi - 1.0f;
        hi = 1.0f;
    }
    lo = std::max(lo, 0.0f);
    // An axis that doesn't change has no empty part; reversing 0..1 would collapse it to nothing.
    if (!reverse || rate == 0.0f) return;
    // Reversed: the part the bar would leave empty.
    if (lo <= 0.0f) {
        // 0..0.25 becomes 0.25..1.
        lo = hi;
        hi = 1.0f;
    } else if (hi >= 1.0f) {
        hi = lo;
        lo = 0.0f;
    } else {
        // A fill touching neither edge leaves two separate pieces, which one range can't hold, so
        // the whole axis is reported.
        lo = 0.0f;
        hi = 1.0f;
    }
}

}  // namespace

Rect ProgressTimer::getVisibleRect() const {
    const Size size = getContentSize();
    const float alpha = percentage_ / 100.0f;
    if (type_ == Type::RADIAL) {
        const bool shows = reverseDirection_ ? alpha < 1.0f : alpha > 0.0f;
        return shows ? Rect(Vec2::ZERO, size) : Rect::ZERO;
    }
    float loX = 0, hiX = 0, loY = 0, hiY = 0;
    barAxis(midpoint_.x, barChangeRate_.x, alpha, reverseDirection_, loX, hiX);
    barAxis(midpoint_.y, barChangeRate_.y, alpha, reverseDirection_, loY, hiY);
    return Rect(loX * size.width, loY * size.height, (hiX - loX) * size.width, (hiY - loY) * size.height);
}

}  // namespace engine
