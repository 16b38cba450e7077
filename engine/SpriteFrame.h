#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Texture2D;

// A named part of a picture: the rectangle in its texture (as the atlas gives
// it, before any rotation), whether the atlas stores it turned by 90°, the
// offset of its centre from the centre of the original picture, and the
// original (untrimmed) size, which is the size a sprite showing it takes.
//
// A placeholder frame stands in for one that no loaded atlas has.
class SpriteFrame : public Ref {
  public:
    static SpriteFrame* create(const std::string& name, Texture2D* texture, const Rect& rect, bool rotated,
                               const Vec2& offset, const Size& originalSize);
    static SpriteFrame* createPlaceholder(const std::string& name);
    ~SpriteFrame() override;

    const std::string& getName() const { return name_; }
    Texture2D* getTexture() const { return texture_; }
    // The texture's file name ("" without a texture).
    std::string getTextureName() const;
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }
    bool isPlaceholder() const { return placeholder_; }

  protected:
    SpriteFrame() = default;

  private:
    std::string name_;
    Texture2D* texture_ = nullptr;  // held
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    bool placeholder_ = false;
};

}  // namespace engine
