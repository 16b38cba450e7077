#pragma once

#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Node.h"
#include "engine/Vector.h"

namespace engine {
class Animation;
class Sprite;
class SpriteFrame;
}  // namespace engine

// One outfit piece that follows a body animation: the overlay sprite and the
// piece's animation, whose frame k is shown whenever the body shows frame k.
class AnimationMember : public engine::Node {
  public:
    static AnimationMember* initWithAnimation(engine::Animation* animation, engine::Sprite* target);
    static AnimationMember* create();
    ~AnimationMember() override;

    bool init() override;

    virtual engine::Sprite* gettarget() const { return target; }
    virtual void settarget(engine::Sprite* value);
    virtual engine::Animation* getanimation() const { return animation; }
    virtual void setanimation(engine::Animation* value);

    // The group started: remember what the overlay shows now.
    void start();
    // The group stopped: back to that frame when the animation asks for it.
    void stop();
    // Shows the piece's frame number `index` on the overlay.
    void setFrame(int index);

    engine::SpriteFrame* startFrame = nullptr;

  protected:
    AnimationMember() = default;

    engine::Sprite* target = nullptr;
    engine::Animation* animation = nullptr;
};

// Creation arguments of AnimationMember::create.
extern engine::Animation* animationS;
extern engine::Sprite* spr_tar;

// A body animation that keeps its members' overlays on the body's frame.
// Without members it plays exactly like a plain Animate.
class AnimateGroup : public engine::Animate {
  public:
    static AnimateGroup* initWithAnimationGroup(engine::Animation* animation,
                                                const engine::Vector<AnimationMember*>& members);
    static AnimateGroup* create();
    ~AnimateGroup() override;

    AnimateGroup* clone() const override;
    void startWithTarget(engine::Node* target) override;
    void stop() override;
    void update(float t) override;
    virtual bool init();

    engine::Vector<AnimationMember*> members;

  protected:
    AnimateGroup() = default;
};

// Creation arguments of AnimateGroup::create.
extern engine::Animation* animationSgr;
extern engine::Vector<AnimationMember*> membersS;
