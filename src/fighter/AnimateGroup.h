#pragma once

#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Vector.h"

// One outfit piece that follows a body animation: the overlay sprite and the
// piece's animation, whose frame k is shown whenever the body shows frame k.
class AnimationMember : public engine::Node {
  public:
    // A member of the overlay `target` playing `animation`; both are held.
    static AnimationMember* initWithAnimation(engine::Animation* animation, engine::Sprite* target);
    static AnimationMember* create(engine::Animation* animation, engine::Sprite* target);
    ~AnimationMember() override;

    using engine::Node::init;
    bool init(engine::Animation* animation, engine::Sprite* target);

    virtual engine::Sprite* gettarget() const { return target; }
    virtual void settarget(engine::Sprite* value) { target = value; }
    virtual engine::Animation* getanimation() const { return animation; }
    virtual void setanimation(engine::Animation* value) { animation = value; }

    // The group started: remember what the overlay shows now.
    void start();
    // The group stopped: back to that frame when the animation asks for it.
    void stop();
    // Shows the piece's frame number `index` on the overlay.
    void setFrame(int index);

    // Held: the frame must still exist when the group stops.
    engine::RefPtr<engine::SpriteFrame> startFrame;

  protected:
    AnimationMember() = default;

    engine::RefPtr<engine::Sprite> target;
    engine::RefPtr<engine::Animation> animation;
};

// A body animation that keeps its members' overlays on the body's frame.
// Without members it plays exactly like a plain Animate.
class AnimateGroup : public engine::Animate {
  public:
    // Null when the animation is null.
    static AnimateGroup* initWithAnimationGroup(engine::Animation* animation,
                                                const engine::Vector<AnimationMember*>& members);
    static AnimateGroup* create(engine::Animation* animation, const engine::Vector<AnimationMember*>& members);
    ~AnimateGroup() override;

    AnimateGroup* clone() const override;
    void startWithTarget(engine::Node* target) override;
    void stop() override;
    void update(float t) override;
    virtual bool init(engine::Animation* animation, const engine::Vector<AnimationMember*>& members);

    engine::Vector<AnimationMember*> members;

  protected:
    AnimateGroup() = default;
};
