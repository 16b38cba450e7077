/*
 * Plays a body animation and keeps separate overlay sprites on the same frame number. AnimateGroup
 * lets the engine's Animate drive the body, then passes start, stop and each update on to its
 * members. Each AnimationMember changes only its own overlay, using its own animation's frames,
 * and remembers the frame to go back to between start and stop.
 */
#include "fighter/AnimateGroup.h"

#include <algorithm>

AnimationMember* AnimationMember::initWithAnimation(engine::Animation* animation, engine::Sprite* target) {
    return create(animation, target);
}

AnimationMember* AnimationMember::create(engine::Animation* animation, engine::Sprite* target) {
    auto* member = new (std::nothrow) AnimationMember();
    return engine::detail::finishCreate(member, member != nullptr && member->init(animation, target));
}

AnimationMember::~AnimationMember() = default;

bool AnimationMember::init(engine::Animation* animation, engine::Sprite* target) {
    if (!engine::Node::init()) return false;
    setanimation(animation);
    settarget(target);
    startFrame = nullptr;
    return true;
}

void AnimationMember::start() {
    // Taken anew at each start, so stop never restores a frame from an earlier run.
    startFrame = target != nullptr ? target->getSpriteFrame() : nullptr;
}

void AnimationMember::stop() {
    // Without the restore flag the overlay keeps the last frame shown.
    if (target != nullptr && animation != nullptr && animation->getRestoreOriginalFrame() && startFrame != nullptr) {
        target->setSpriteFrame(startFrame.get());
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
    return create(animation, members);
}

AnimateGroup* AnimateGroup::create(engine::Animation* animation, const engine::Vector<AnimationMember*>& members) {
    auto* group = new (std::nothrow) AnimateGroup();
    return engine::detail::finishCreate(group, group != nullptr && group->init(animation, members));
}

AnimateGroup::~AnimateGroup() = default;

AnimateGroup* AnimateGroup::clone() const {
    auto* copy = new (std::nothrow) AnimateGroup();
    if (copy == nullptr) return nullptr;
    // The copy gets its own playback state but shares the member objects, so it moves the same
    // overlays as the original. Both running at once would also share each member's startFrame.
    copy->initWithAnimation(getAnimation());
    copy->members = members;
    copy->autorelease();
    return copy;
}

bool AnimateGroup::init(engine::Animation* animation, const engine::Vector<AnimationMember*>& groupMembers) {
    // A false result here makes `create` give null.
    if (animation == nullptr || !initWithAnimation(animation)) return false;
    members = groupMembers;
    return true;
}

void AnimateGroup::startWithTarget(engine::Node* target) {
    engine::Animate::startWithTarget(target);
    // The members record their overlays' frames here, before this group's update has changed them.
    for (AnimationMember* member : members) member->start();
}

void AnimateGroup::stop() {
    engine::Animate::stop();
    for (AnimationMember* member : members) member->stop();
}

void AnimateGroup::update(float t) {
    engine::Animate::update(t);
    // The next index is one past the frame on show: 3 means frame 2 is visible. Before any frame
    // has been shown it is 0, and the clamp gives frame 0 instead of -1.
    const int shown = std::max(getNextFrameIndex() - 1, 0);
    for (AnimationMember* member : members) member->setFrame(shown);
}
