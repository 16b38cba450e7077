/*
 * Runs sprite animations on stepped time and checks the name of the frame a sprite shows. The
 * fixture starts a scene and adds body_ with hero_stand.png. A test builds an Animation from named
 * frames, wraps it in an Animate, runs it on body_ and moves time on with step() or advance();
 * shown() then reads the result from the sprite. MirrorAnimate overrides start, update and stop so
 * that one action drives a second sprite from the body's frame index.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AnimationTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        runScene();
        body_ = Sprite::createWithSpriteFrameName("hero_stand.png");
        runningScene()->addChild(body_);
    }

    static SpriteFrame* frame(const std::string& name) {
        return SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    }
    // Frames "<prefix>_00.png" ... of one animation.
    static Animation* animation(const std::string& prefix, int count, float delay, unsigned loops = 1) {
        Vector<SpriteFrame*> frames;
        // The name is a fixed zero followed by i, so it keeps two digits only for counts up to 10,
        // which end at "_09".
        for (int i = 0; i < count; ++i) frames.pushBack(frame(prefix + "_0" + std::to_string(i) + ".png"));
        return Animation::createWithSpriteFrames(frames, delay, loops);
    }
    std::string shown(const Sprite* sprite = nullptr) const {
        return (sprite != nullptr ? sprite : body_)->getSpriteFrame()->getName();
    }

    Sprite* body_ = nullptr;
};

TEST_F(AnimationTest, AnimateLastsFramesTimesDelayTimesLoopsAndShowsEachFrameOnTime) {
    Animate* animate = Animate::create(animation("walk", 3, 0.1f, 2));
    // Held by the test, which still asks isDone() after the action has left the node.
    animate->retain();
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);
    EXPECT_FLOAT_EQ(animate->getAnimation()->getDuration(), 0.3f);  // one pass
    body_->runAction(animate);

    for (int f = 1; f <= 36; ++f) {
        step(kFrame);
        // Frame k of a loop shows from k x 0.1 s into it.
        const int expected = (f / 6) % 3;
        SCOPED_TRACE(f);
        // Step 18 gives 18 / 6 = 3 and 3 % 3 = 0, the start of the second loop. Step 36 would give
        // 0 as well, but no third loop follows, so the end is checked after the loop.
        if (f < 36) {
            ASSERT_EQ(shown(), "walk_0" + std::to_string(expected) + ".png");
            ASSERT_EQ(animate->getNextFrameIndex(), expected + 1);
        }
    }
    EXPECT_TRUE(animate->isDone());
    EXPECT_EQ(body_->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(shown(), "walk_02.png");  // the last frame stays
    animate->release();
}

TEST_F(AnimationTest, RestoreFlagGivesBackTheFrameShownBefore) {
    struct Case {
        bool restore;
        bool stopEarly;
        const char* expected;
    };
    for (const Case& c : {Case{false, false, "punch_01.png"}, Case{true, false, "hero_stand.png"},
                          Case{false, true, "punch_00.png"}, Case{true, true, "hero_stand.png"}}) {
        SCOPED_TRACE(std::string(c.expected) + (c.restore ? " restore" : "") + (c.stopEarly ? " early" : ""));
        body_->setSpriteFrame("hero_stand.png");
        Animation* punch = animation("punch", 2, 0.1f);
        punch->setRestoreOriginalFrame(c.restore);
        body_->runAction(Animate::create(punch));
        // Two frames of 0.1 s last 0.2 s: 0.05 s stops the action inside its first frame, and 0.3
        // s lets it end by itself.
        advance(c.stopEarly ? 0.05f : 0.3f);
        body_->stopAllActions();
        EXPECT_EQ(shown(), c.expected);
    }
}

TEST_F(AnimationTest, RepeatedAnimateStartsAgainAtFrameZeroAndZeroDelayEndsAtOnce) {
    body_->runAction(RepeatForever::create(Animate::create(animation("idle", 2, 0.3f))));
    std::vector<std::string> seen;
    // Each advance is one frame delay: 0.3 s reaches frame 1, and 0.6 s ends the pass and wraps to
    // frame 0.
    for (int i = 0; i < 5; ++i) {
        advance(0.3f);
        seen.push_back(shown());
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{"idle_01.png", "idle_00.png", "idle_01.png", "idle_00.png", "idle_01.png"}));
    body_->stopAllActions();

    Animate* jump = Animate::create(animation("jump", 1, 0.0f));
    EXPECT_FLOAT_EQ(jump->getDuration(), 0.0f);
    body_->runAction(jump);
    step(kFrame);
    EXPECT_EQ(shown(), "jump_00.png");
    EXPECT_EQ(body_->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimationTest, AnimationAfterAStopFromInsideNeverShowsAFrame) {
    // The callback stops the very sequence that is running it, so the Animate behind it must not
    // start, not even for its first frame.
    body_->runAction(Sequence::create(CallFunc::create([this] { body_->stopAllActions(); }),
                                      Animate::create(animation("kick", 2, 0.1f))));
    advance(0.3f);
    EXPECT_EQ(shown(), "hero_stand.png");
}

// The shape of the fighter's outfit-layer group: an Animate that puts the
// body's current frame number on an overlay after every tick and restores
// the overlay by its own animation's flag.
class MirrorAnimate : public Animate {
  public:
    static MirrorAnimate* create(Animation* body, Animation* overlayFrames, Sprite* overlay) {
        auto* mirror = new MirrorAnimate();
        overlayFrames->retain();
        mirror->overlayFrames_ = overlayFrames;
        mirror->overlay_ = overlay;
        return detail::finishCreate(mirror, mirror->initWithAnimation(body));
    }
    ~MirrorAnimate() override { overlayFrames_->release(); }
    // The copy shares the overlay and its frames with the original. Without this override a copied
    // group would lose the overlay behaviour.
    MirrorAnimate* clone() const override { return create(getAnimation(), overlayFrames_, overlay_); }
    // The overlay's frame is read at the start of a run, not in create(), so a restore gives back
    // what it showed just before that run.
    void startWithTarget(Node* target) override {
        Animate::startWithTarget(target);
        startFrame_ = overlay_->getSpriteFrame();
    }
    void stop() override {
        Animate::stop();
        if (overlayFrames_->getRestoreOriginalFrame()) overlay_->setSpriteFrame(startFrame_);
    }
    void update(float t) override {
        Animate::update(t);
        // The next index is one past the frame shown; the max keeps it at 0 if no frame has been
        // taken yet. The overlay's animation needs a frame for each index the body reaches.
        const int current = std::max(getNextFrameIndex() - 1, 0);
        overlay_->setSpriteFrame(overlayFrames_->getFrame(static_cast<size_t>(current)));
    }

  private:
    Animation* overlayFrames_ = nullptr;  // held
    Sprite* overlay_ = nullptr;
    SpriteFrame* startFrame_ = nullptr;
};

TEST_F(AnimationTest, SubclassFollowsTheBodyFrameByFrameAndInTwoSequences) {
    Sprite* hair = Sprite::createWithSpriteFrameName("hair_stand.png");
    runningScene()->addChild(hair);
    Animation* body = animation("kick", 2, 0.1f);
    Animation* hairFrames = animation("hairkick", 2, 0.5f);  // its own delay plays no part
    hairFrames->setRestoreOriginalFrame(true);
    MirrorAnimate* group = MirrorAnimate::create(body, hairFrames, hair);
    group->retain();

    // The group runs from 0.05 s to 0.25 s, as the body's two delays of 0.1 s set its length. The
    // checks fall at its start, at its second frame and at its end.
    body_->runAction(Sequence::create(DelayTime::create(0.05f), group));
    advance(0.05f);
    EXPECT_EQ(shown(), "kick_00.png");
    EXPECT_EQ(shown(hair), "hairkick_00.png");
    advance(0.1f);
    EXPECT_EQ(shown(), "kick_01.png");
    EXPECT_EQ(shown(hair), "hairkick_01.png");
    advance(0.1f);
    EXPECT_EQ(shown(), "kick_01.png");
    EXPECT_EQ(shown(hair), "hair_stand.png");  // the overlay's own flag restores it

    // The same group in a second sequence that runs at the same time on
    // another sprite: a copy of the subclass runs there.
    Sprite* other = Sprite::createWithSpriteFrameName("other_stand.png");
    runningScene()->addChild(other);
    body_->runAction(Sequence::create(group, DelayTime::create(0.1f)));
    other->runAction(Sequence::create(DelayTime::create(0.1f), group));
    // At 0.15 s the body is 0.15 s into its group, past the change at 0.1 s, while the other
    // sprite is only 0.05 s into its own and still on frame 0.
    advance(0.15f);
    EXPECT_EQ(shown(), "kick_01.png");
    EXPECT_EQ(shown(other), "kick_00.png");
    group->release();
}

}  // namespace
}  // namespace engine
