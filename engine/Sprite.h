#pragma once

#include <string>

#include "engine/Node.h"

namespace engine {

class SpriteFrame;
class Texture2D;

// A picture: a whole texture (an image file) or one frame of an atlas. The
// content size is the picture's size; the anchor defaults to the middle.
// The texture and the frame can be replaced at any time.
class Sprite : public Node {
  public:
    ENGINE_CREATE_FUNC(Sprite)
    // An image file; a file missing from the assets gives a placeholder of
    // the picture's nominal size. Null for an empty name.
    static Sprite* create(const std::string& filename);
    // A frame of the sprite-frame cache by name (placeholder when unknown).
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture2D* texture);
    ~Sprite() override;

    bool init() override;
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithSpriteFrameName(const std::string& frameName);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithTexture(Texture2D* texture);

    // Shows the whole texture (drops any frame); content size follows it.
    virtual void setTexture(const std::string& filename);
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }

    // Shows the frame (and its texture); content size becomes the frame's
    // original size. Null is ignored.
    virtual void setSpriteFrame(SpriteFrame* frame);
    virtual void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return spriteFrame_; }

    // What the sprite shows: the frame name when it shows a frame, else the
    // texture's file name, else "".
    std::string getResourceName() const;

  protected:
    Sprite() = default;

  private:
    void assignTexture(Texture2D* texture);
    void assignFrame(SpriteFrame* frame);

    Texture2D* texture_ = nullptr;
    SpriteFrame* spriteFrame_ = nullptr;
};

}  // namespace engine
