#pragma once

#include "engine/Node.h"

namespace engine {

class Sprite;

// A bar that shows a part of its sprite. For the BAR type the midpoint is
// where the bar grows from and the bar change rate says which axes change
// with the percentage ((1, 0): only the width, (0, 1): only the height). The
// percentage is clamped to 0..100. The content size is the sprite's.
class ProgressTimer : public Node {
  public:
    enum class Type { RADIAL, BAR };

    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;
    bool initWithSprite(Sprite* sprite);

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    void setReverseDirection(bool reverse) { reverseDirection_ = reverse; }
    bool isReverseDirection() const { return reverseDirection_; }

    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_; }

    // The part of the sprite shown now, in the sprite's own space (BAR type;
    // the RADIAL type reports the whole sprite while any of it shows).
    Rect getVisibleRect() const;

    void setOpacity(uint8_t opacity) override;
    void setColor(const Color3B& color) override;

  protected:
    ProgressTimer() = default;

  private:
    Sprite* sprite_ = nullptr;
    Type type_ = Type::RADIAL;
    Vec2 midpoint_ = Vec2(0.5f, 0.5f);
    Vec2 barChangeRate_ = Vec2(1.0f, 1.0f);
    bool reverseDirection_ = false;
    float percentage_ = 0.0f;
};

}  // namespace engine
