/*
 * Gives a sprite its picture, either a whole texture or a named frame cut from one, and keeps the
 * node's content size in step with it. The create functions allocate without throwing and run the
 * matching init, which ends in setTexture or setSpriteFrame; names are first resolved through the
 * shared caches. Both setters swap pointers through assignTexture and assignFrame, which hold one
 * reference to whatever the sprite currently shows.
 */
#include "engine/Sprite.h"

#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"

namespace engine {

// Assigning null releases the references still held.
Sprite::~Sprite() {
    assignFrame(nullptr);
    assignTexture(nullptr);
}

Sprite* Sprite::create(const std::string& filename) {
    // A failed allocation gives null here, and the && below then skips the init.
    auto* sprite = new (std::nothrow) Sprite();
    return detail::finishCreate(sprite, sprite != nullptr && sprite->initWithFile(filename));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    auto* sprite = new (std::nothrow) Sprite();
    return detail::finishCreate(sprite, sprite != nullptr && sprite->initWithSpriteFrameName(frameName));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* sprite = new (std::nothrow) Sprite();
    return detail::finishCreate(sprite, sprite != nullptr && sprite->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    auto* sprite = new (std::nothrow) Sprite();
    return detail::finishCreate(sprite, sprite != nullptr && sprite->initWithTexture(texture));
}

bool Sprite::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    if (filename.empty()) {
        log("Sprite: no image file given");
        return false;
    }
    return initWithTexture(TextureCache::getInstance().addImage(filename));
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    if (frameName.empty()) {
        log("Sprite: no sprite frame name given");
        return false;
    }
    return initWithSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(frameName));
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr || !init()) return false;
    setSpriteFrame(frame);
    return true;
}

// A null texture, such as a failed lookup, makes the init fail, while setTexture on a live sprite
// ignores null and keeps the old picture.
bool Sprite::initWithTexture(Texture2D* texture) {
    if (texture == nullptr || !init()) return false;
    setTexture(texture);
    return true;
}

void Sprite::setTexture(const std::string& filename) {
    if (filename.empty()) {
        log("Sprite::setTexture: no image file given; the picture stays");
        return;
    }
    setTexture(TextureCache::getInstance().addImage(filename));
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture == nullptr) return;
    assignTexture(texture);
    // Dropped only after the texture is retained, since the old frame may hold a reference to that
    // same texture.
    assignFrame(nullptr);
    setContentSize(texture->getContentSize());
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) return;
    assignFrame(frame);
    assignTexture(frame->getTexture());
    // The size comes from the frame, not from its texture, which may hold many frames.
    setContentSize(frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    if (frameName.empty()) return;
    setSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(frameName));
}

std::string Sprite::getResourceName() const {
    // The frame is asked first because a sprite showing a frame has texture_ set too.
    if (spriteFrame_ != nullptr) return spriteFrame_->getName();
    if (texture_ != nullptr) return texture_->getName();
    return {};
}

void Sprite::assignTexture(Texture2D* texture) {
    if (texture == texture_) return;
    // Retain comes before release, so that letting go of the old object can't free the new one.
    if (texture != nullptr) texture->retain();
    if (texture_ != nullptr) texture_->release();
    texture_ = texture;
}

void Sprite::assignFrame(SpriteFrame* frame) {
    if (frame == spriteFrame_) return;
    if (frame != nullptr) frame->retain();
    if (spriteFrame_ != nullptr) spriteFrame_->release();
    spriteFrame_ = frame;
}

}  // namespace engine
