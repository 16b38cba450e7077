// Outfit layers: a group keeps its members' overlays on the body's frame.

#include <gtest/gtest.h>

#include "FighterTest.h"
#include "fighter/AnimateGroup.h"

namespace {

// Fixture for the group tests: Frames builds the numbered animations and Sprite puts a sprite on
// the layer, so that its actions run when a test calls step or advance.
class AnimateGroupTest : public FighterTest {
  protected:
    // Frames are numbered from 0, so Frames("hair", 2) holds hair0.png and hair1.png. Playing time
    // is count times delay: Frames("body", 3) lasts 3 * 0.1 = 0.3 s, which is where the durations
    // and sample times in these tests come from.
    engine::Animation* Frames(const std::string& stem, int count, float delay = 0.1f) {
        engine::Animation* animation = engine::Animation::create();
        for (int i = 0; i < count; ++i) {
            animation->addSpriteFrame(
                engine::SpriteFrameCache::getInstance().getSpriteFrameByName(stem + std::to_string(i) + ".png"));
        }
        animation->setDelayPerUnit(delay);
        return animation;
    }
    engine::Sprite* Sprite(const std::string& frame) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
        layer->addChild(sprite);
        return sprite;
    }
};

TEST_F(AnimateGroupTest, WithoutMembersItPlaysLikeAPlainAnimate) {
    engine::Sprite* plain = Sprite("start.png");
    engine::Sprite* grouped = Sprite("start.png");
    engine::Sprite* bystander = Sprite("other.png");
    engine::Animation* animation = Frames("body", 3);
    plain->runAction(engine::Animate::create(animation));
    AnimateGroup* group = AnimateGroup::initWithAnimationGroup(animation, {});
    EXPECT_FLOAT_EQ(group->getDuration(), 0.3f);
    grouped->runAction(group);
    // Comparing after each step, not just at the end, catches a group that changes frame one step
    // early or late. Both sprites play the same Animation object, so a difference can come only
    // from the group action.
    for (int frame = 0; frame < 25; ++frame) {
        step();
        EXPECT_EQ(grouped->getSpriteFrame(), plain->getSpriteFrame()) << frame;
    }
    EXPECT_EQ(bystander->getSpriteFrame(), Frame("other.png"));
}

TEST_F(AnimateGroupTest, MembersShowTheBodysFrameNumber) {
    engine::Sprite* body = Sprite("start.png");
    engine::Sprite* hair = Sprite("hairStart.png");
    engine::Sprite* pant = Sprite("pantStart.png");
    engine::Vector<AnimationMember*> members;
    // The 5 s delay makes the source of the timing visible: if the member ran on its own clock,
    // hair would still show hair0.png when the body moves on after 0.3 s.
    members.pushBack(AnimationMember::initWithAnimation(Frames("hair", 2, 5.0f), hair));
    members.pushBack(AnimationMember::initWithAnimation(Frames("pant", 2), pant));
    body->runAction(AnimateGroup::initWithAnimationGroup(Frames("body", 2, 0.3f), members));
    step();
    EXPECT_EQ(body->getSpriteFrame(), Frame("body0.png"));
    EXPECT_EQ(hair->getSpriteFrame(), Frame("hair0.png"));  // the member's own delay plays no part
    EXPECT_EQ(pant->getSpriteFrame(), Frame("pant0.png"));
    advance(0.3f);
    EXPECT_EQ(body->getSpriteFrame(), Frame("body1.png"));
    EXPECT_EQ(hair->getSpriteFrame(), Frame("hair1.png"));
    EXPECT_EQ(pant->getSpriteFrame(), Frame("pant1.png"));
}

TEST_F(AnimateGroupTest, RepeatedGroupStartsItsMembersOverWithTheBody) {
    engine::Sprite* body = Sprite("start.png");
    engine::Sprite* shirt = Sprite("shirtStart.png");
    engine::Vector<AnimationMember*> members;
    members.pushBack(AnimationMember::initWithAnimation(Frames("shirt", 2), shirt));
    body->runAction(engine::RepeatForever::create(AnimateGroup::initWithAnimationGroup(Frames("body", 2), members)));
    // One pass lasts 2 * 0.1 = 0.2 s. At 0.15 s the body is on index 1; at 0.25 s it is 0.05 s
    // into the second pass, on index 0. A member that held its last index across the restart would
    // still show shirt1.png.
    advance(0.15f);
    EXPECT_EQ(shirt->getSpriteFrame(), Frame("shirt1.png"));
    advance(0.1f);
    EXPECT_EQ(body->getSpriteFrame(), Frame("body0.png"));
    EXPECT_EQ(shirt->getSpriteFrame(), Frame("shirt0.png"));
}

TEST_F(AnimateGroupTest, StoppingRestoresOnlyTheOverlaysThatAskForIt) {
    engine::Sprite* body = Sprite("start.png");
    engine::Sprite* hair = Sprite("hairStart.png");
    engine::Sprite* pant = Sprite("pantStart.png");
    engine::Animation* restoring = Frames("hair", 3);
    // The restore flag sits on one member's animation, so it is honoured per member: at 0.15 s
    // everything is on index 1, then stopping puts hair back to the frame it had before the group
    // started, while pant and body stay where they were.
    restoring->setRestoreOriginalFrame(true);
    engine::Vector<AnimationMember*> members;
    members.pushBack(AnimationMember::initWithAnimation(restoring, hair));
    members.pushBack(AnimationMember::initWithAnimation(Frames("pant", 3), pant));
    body->runAction(AnimateGroup::initWithAnimationGroup(Frames("body", 3), members));
    advance(0.15f);
    body->stopAllActions();
    EXPECT_EQ(hair->getSpriteFrame(), Frame("hairStart.png"));
    EXPECT_EQ(pant->getSpriteFrame(), Frame("pant1.png"));
    EXPECT_EQ(body->getSpriteFrame(), Frame("body1.png"));  // the body animation keeps its frame
}

TEST_F(AnimateGroupTest, APieceWithFewerFramesKeepsItsLastOneInsteadOfReadingPastTheEnd) {
    engine::Sprite* body = Sprite("start.png");
    engine::Sprite* hair = Sprite("hairStart.png");
    engine::Vector<AnimationMember*> members;
    // The hair has index 0 only, while the body goes on to 1 and 2. The index taken from the body
    // must therefore be limited to each member's own frame count.
    members.pushBack(AnimationMember::initWithAnimation(Frames("hair", 1), hair));
    body->runAction(AnimateGroup::initWithAnimationGroup(Frames("body", 3), members));
    advance(0.35f);
    EXPECT_EQ(body->getSpriteFrame(), Frame("body2.png"));
    EXPECT_EQ(hair->getSpriteFrame(), Frame("hair0.png"));
}

TEST_F(AnimateGroupTest, MembersHoldTheirOverlayAndAnimationAndGroupsShareMembers) {
    engine::Sprite* hair = engine::Sprite::createWithSpriteFrameName("hairStart.png");
    engine::Animation* animation = Frames("hair", 2);
    // Counts are compared with this starting value, so the test does not depend on how many
    // references creation itself leaves on the sprite.
    const unsigned spriteRefs = hair->getReferenceCount();
    AnimationMember* member = AnimationMember::initWithAnimation(animation, hair);
    EXPECT_EQ(hair->getReferenceCount(), spriteRefs + 1);
    EXPECT_EQ(member->getanimation(), animation);
    member->settarget(hair);  // the same value: no second reference
    EXPECT_EQ(hair->getReferenceCount(), spriteRefs + 1);

    engine::Vector<AnimationMember*> members;
    members.pushBack(member);
    AnimateGroup* first = AnimateGroup::initWithAnimationGroup(Frames("body", 2), members);
    AnimateGroup* second = AnimateGroup::initWithAnimationGroup(Frames("body", 2), members);
    // Pointer equality shows that both groups hold the same member object and not a copy, so a
    // change to a member's target or animation reaches each group built from it.
    EXPECT_EQ(first->members.at(0), second->members.at(0));
    // Without a body animation there is no index for members to follow, so the factory answers
    // null even with valid members, and its callers must expect that.
    EXPECT_EQ(AnimateGroup::initWithAnimationGroup(nullptr, members), nullptr);
}

}  // namespace
