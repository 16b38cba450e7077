/*
 * Turns frames with relative delays into a schedule of ticks and shows the matching frame on a
 * sprite as time advances. computeTimes() derives the frame starts, the loop length and the whole
 * duration from the animation, and update() looks the elapsed tick up in them. A start rebuilds
 * that schedule and holds the frame the sprite was showing, which stop() puts back if asked and
 * then releases.
 */
#include "engine/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"

namespace engine {

namespace {
Action::Ticks secondsToTicks(double seconds) {
    // Rounds to the nearest tick; zero, negative and NaN seconds fail the comparison and give 0.
    return seconds > 0.0 ? static_cast<Action::Ticks>(std::llround(seconds * Action::kTicksPerSecond)) : 0;
}
}  // namespace

// ---------------------------------------------------------------- Animation

Animation* Animation::create() {
    auto* animation = new (std::nothrow) Animation();
    return detail::finishCreate(animation, animation != nullptr);
}

Animation* Animation::createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops) {
    Animation* animation = create();
    if (animation == nullptr) return nullptr;
    // Each frame gets the default of one unit, so delayPerUnit is the seconds per frame here.
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

Animation::~Animation() = default;

void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits) {
    if (frame == nullptr) {
        log("Animation: a null frame is left out");
        return;
    }
    frames_.pushBack(frame);
    // Must grow together with frames_, as both share one index. Negative delays become 0, which
    // keeps the frame starts in ascending order for the search in Animate::update().
    delayUnits_.push_back(delayUnits > 0.0f ? delayUnits : 0.0f);
}

void Animation::addSpriteFrameWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance().addImage(filename);
    if (texture == nullptr) return;
    const Size size = texture->getContentSize();
    addSpriteFrame(SpriteFrame::create(filename, texture, Rect(Vec2::ZERO, size), false, Vec2::ZERO, size));
}

void Animation::addSpriteFrameWithName(const std::string& frameName) {
    addSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(frameName));
}

float Animation::getTotalDelayUnits() const {
    float units = 0.0f;
    for (float u : delayUnits_) units += u;
    return units;
}

float Animation::getDuration() const {
    return getTotalDelayUnits() * delayPerUnit_;
}

// ---------------------------------------------------------------- Animate

Animate* Animate::create(Animation* animation) {
    auto* animate = new (std::nothrow) Animate();
    return detail::finishCreate(animate, animate != nullptr && animate->initWithAnimation(animation));
}

Animate::~Animate() {
    if (originalFrame_ != nullptr) originalFrame_->release();
    if (animation_ != nullptr) animation_->release();
}

bool Animate::initWithAnimation(Animation* animation) {
    if (animation == nullptr) {
        log("Animate: no animation given");
        return false;
    }
    setAnimation(animation);
    return true;
}

void Animate::setAnimation(Animation* animation) {
    // Null is refused, so after a successful init animation_ stays set and the other methods use
    // it unchecked.
    if (animation == animation_ || animation == nullptr) return;
    animation->retain();
    if (animation_ != nullptr) animation_->release();
    animation_ = animation;
    computeTimes();
}

void Animate::computeTimes() {
    // Every boundary is rounded from its exact sum, so frames meet the
    // steps of sequences that add up to the same time.
    const double delay = animation_->getDelayPerUnit();
    frameStarts_.clear();
    double units = 0.0;
    for (size_t i = 0; i < animation_->getFrameCount(); ++i) {
        // A frame starts at the sum of the delays before it: units 1, 2, 1 at 0.5 s start at 0,
        // 0.5 and 1.5 s, and the loop takes 2 s.
        frameStarts_.push_back(secondsToTicks(units * delay));
        units += animation_->getDelayUnits(i);
    }
    loopTicks_ = secondsToTicks(units * delay);
    // Zero loops play once; update() applies the same minimum.
    const unsigned int loops = std::max(animation_->getLoops(), 1u);
    setDurationTicks(loopTicks_ * static_cast<Ticks>(loops), static_cast<float>(units * delay * loops));
}

Animate* Animate::clone() const {
    // The copy shares the animation but has its own progress.
    return Animate::create(animation_);
}

void Animate::startWithTarget(Node* target) {
    computeTimes();  // frames may have been added since creation
    ActionInterval::startWithTarget(target);
    // A restart without stop() may still hold a frame.
    if (originalFrame_ != nullptr) originalFrame_->release();
    originalFrame_ = nullptr;
    if (auto* sprite = dynamic_cast<Sprite*>(target)) {
        originalFrame_ = sprite->getSpriteFrame();
        if (originalFrame_ != nullptr) originalFrame_->retain();
    } else if (target != nullptr) {
        log("Animate: the target is no sprite; its frames show nowhere");
    }
    // Matches no index, so the first update sets a frame.
    currentFrame_ = -1;
    nextFrame_ = 0;
    loop_ = 0;
}

void Animate::stop() {
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    // A second stop() finds no held frame and restores nothing.
    if (sprite != nullptr && originalFrame_ != nullptr && animation_->getRestoreOriginalFrame()) {
        sprite->setSpriteFrame(originalFrame_);
    }
    if (originalFrame_ != nullptr) originalFrame_->release();
    originalFrame_ = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    const size_t count = frameStarts_.size();
    if (count == 0) return;
    // From our own step the exact tick is known; a direct call maps t to one.
    const Ticks elapsed = t == progress() ? elapsed_ : ticksAt(t);
    const unsigned int loops = std::max(animation_->getLoops(), 1u);
    unsigned int loop = loops - 1;
    // The end of the run, or a loop of no length, counts as the end of the last loop. Taking the
    // remainder there would jump back to the first frame, or divide by zero.
    Ticks local = loopTicks_;
    if (loopTicks_ > 0 && elapsed < getDurationTicks()) {
        // With loops of 200 ticks, tick 450 of 600 is loop 2, local tick 50.
        loop = static_cast<unsigned int>(elapsed / loopTicks_);
        local = elapsed % loopTicks_;
    }
    // Finds the first start after local; the frame before it is showing. With starts 0, 50, 150
    // and local 50 that is frame 1. Of frames with equal starts, the last wins.
    const auto after = std::upper_bound(frameStarts_.begin(), frameStarts_.end(), local);
    const int index = static_cast<int>(std::max<std::ptrdiff_t>(after - frameStarts_.begin() - 1, 0));
    if (loop != loop_) {
        loop_ = loop;
        currentFrame_ = -1;  // a new loop shows its frame again
    }
    if (index != currentFrame_) {
        currentFrame_ = index;
        if (auto* sprite = dynamic_cast<Sprite*>(getTarget())) {
            sprite->setSpriteFrame(animation_->getFrame(static_cast<size_t>(index)));
        }
    }
    // Not wrapped: on the last of three frames this is 3.
    nextFrame_ = index + 1;
}

}  // namespace engine
