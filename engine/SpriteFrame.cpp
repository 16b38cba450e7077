/*
 * Builds frames that hold a reference on their texture, taken in create and given back in the
 * destructor. A placeholder goes through the same create with a texture made on the spot, so
 * whoever shows it needs no special case.
 */
#include "engine/SpriteFrame.h"

#include "engine/Texture2D.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& name, Texture2D* texture, const Rect& rect, bool rotated,
                                 const Vec2& offset, const Size& originalSize) {
    auto* frame = new (std::nothrow) SpriteFrame();
    if (frame != nullptr) {
        frame->name_ = name;
        frame->texture_ = texture;
        if (texture != nullptr) texture->retain();
        frame->rect_ = rect;
        frame->rotated_ = rotated;
        frame->offset_ = offset;
        frame->originalSize_ = originalSize;
    }
    return detail::finishCreate(frame, frame != nullptr);
}

SpriteFrame* SpriteFrame::createPlaceholder(const std::string& name) {
    // A stand-in picture named after the frame, of the frame's nominal size
    // when the table lists one.
    const Size size = TextureCache::getInstance().nominalSize(name).value_or(TextureCache::kPlaceholderSize);
    // Made directly and not through the texture cache, so the frame's name never becomes a key
    // there.
    Texture2D* texture = Texture2D::create(name, size, "", true);
    SpriteFrame* frame = create(name, texture, Rect(Vec2::ZERO, size), false, Vec2::ZERO, size);
    // The atlas reader looks at this mark: a marked frame may be replaced by a real one.
    if (frame != nullptr) frame->placeholder_ = true;
    return frame;
}

SpriteFrame::~SpriteFrame() {
    if (texture_ != nullptr) texture_->release();
}

std::string SpriteFrame::getTextureName() const {
    return texture_ != nullptr ? texture_->getName() : std::string();
}

}  // namespace engine
