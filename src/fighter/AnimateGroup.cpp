#include "fighter/AnimateGroup.h"

#include <algorithm>

#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

engine::Animation* animationS = nullptr;
engine::Sprite* spr_tar = nullptr;
engine::Animation* animationSgr = nullptr;
engine::Vector<AnimationMember*> membersS;

namespace {
template <class T>
void HoldRef(T*& slot, T* value) {
    if (slot == value) return;
    if (value != nullptr) value->retain();
    if (slot != nullptr) slot->release();
    slot = value;
}
}  // namespace

// ---------------------------------------------------------------------------

AnimationMember* AnimationMember::initWithAnimation(engine::Animation* animation, engine::Sprite* target) {
    animationS = animation;
    spr_tar = target;
    AnimationMember* member = create();
    // The arguments are taken; the statics point at nothing they might outlive.
    animationS = nullptr;
    spr_tar = nullptr;
    return member;
}

AnimationMember* AnimationMember::create() {
    auto* member = new (std::nothrow) AnimationMember();
    return engine::detail::finishCreate(member, member != nullptr && member->init());
}

AnimationMember::~AnimationMember() {
    HoldRef(startFrame, static_cast<engine::SpriteFrame*>(nullptr));
    HoldRef(target, static_cast<engine::Sprite*>(nullptr));
    HoldRef(animation, static_cast<engine::Animation*>(nullptr));
}

bool AnimationMember::init() {
    if (!engine::Node::init()) return false;
    setanimation(animationS);
    settarget(spr_tar);
    HoldRef(startFrame, static_cast<engine::SpriteFrame*>(nullptr));
    return true;
}

void AnimationMember::settarget(engine::Sprite* value) {
    HoldRef(target, value);
}

void AnimationMember::setanimation(engine::Animation* value) {
    HoldRef(animation, value);
}

void AnimationMember::start() {
    // Kept with a reference: the frame must still exist when the group stops.
    HoldRef(startFrame, target != nullptr ? target->getSpriteFrame() : nullptr);
}

void AnimationMember::stop() {
    if (target != nullptr && animation != nullptr && animation->getRestoreOriginalFrame() && startFrame != nullptr) {
        target->setSpriteFrame(startFrame);
    }
}

void AnimationMember::setFrame(int index) {
    if (target == nullptr || animation == nullptr || index < 0) return;
    const auto& frames = animation->getFrames();
    // A piece with fewer frames than the body keeps its last one.
    if (static_cast<size_t>(index) >= frames.size()) return;
    target->setSpriteFrame(frames.at(static_cast<size_t>(index)));
}

// ---------------------------------------------------------------------------

AnimateGroup* AnimateGroup::initWithAnimationGroup(engine::Animation* animation,
                                                   const engine::Vector<AnimationMember*>& members) {
    animationSgr = animation;
    membersS = members;
    AnimateGroup* group = create();
    animationSgr = nullptr;
    membersS.clear();
    return group;
}

AnimateGroup* AnimateGroup::create() {
    auto* group = new (std::nothrow) AnimateGroup();
    return engine::detail::finishCreate(group, group != nullptr && group->init());
}

AnimateGroup::~AnimateGroup() = default;

AnimateGroup* AnimateGroup::clone() const {
    auto* copy = new (std::nothrow) AnimateGroup();
    if (copy == nullptr) return nullptr;
    copy->initWithAnimation(getAnimation());
    copy->members = members;
    copy->autorelease();
    return copy;
}

bool AnimateGroup::init() {
    if (animationSgr == nullptr || !initWithAnimation(animationSgr)) return false;
    members = membersS;
    return true;
}

void AnimateGroup::startWithTarget(engine::Node* target) {
    engine::Animate::startWithTarget(target);
    for (AnimationMember* member : members) member->start();
}

void AnimateGroup::stop() {
    engine::Animate::stop();
    for (AnimationMember* member : members) member->stop();
}

void AnimateGroup::update(float t) {
    engine::Animate::update(t);
    const int shown = std::max(getNextFrameIndex() - 1, 0);
    for (AnimationMember* member : members) member->setFrame(shown);
}
