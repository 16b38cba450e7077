// The get-up of a fighter thrown by a counter-attack in the team battle, at
// the frames around its instants: the knock-down pose holds until 1.02 s,
// the get-up plays until the fade-out starts at 1.41 s, and the throw never
// touches the fighter's action state.

#include <gtest/gtest.h>

#include <string>

#include "engine/SpriteFrame.h"
#include "fighter/melee_fixture.h"

using melee::test::kFrame;

namespace {

class TeamThrowTest : public melee::test::MeleeFightTest {
  protected:
    std::string Shown() const { return attacker_->getSpriteFrame()->getName(); }
    static std::string FirstFrame(engine::Animate* animate) {
        return animate->getAnimation()->getFrames().front()->getName();
    }
    static std::string LastFrame(engine::Animate* animate) {
        return animate->getAnimation()->getFrames().back()->getName();
    }
};

TEST_F(TeamThrowTest, TheSurvivorGetsUpAtItsInstantAndFadesOnlyAfterIt) {
    const int state = attacker_->getheroActionState();
    const std::string knockedDown = LastFrame(attacker_->getknocDownAnimate());
    const std::string gettingUp = FirstFrame(attacker_->getgetupAnimate());
    const std::string upAgain = LastFrame(attacker_->getgetupAnimate());
    ASSERT_NE(knockedDown, gettingUp);
    attacker_->HitAction({660, 200}, {300, 200});

    struct Checkpoint {
        float at;
        std::string frame;
        bool opaque;
    };
    const Checkpoint checkpoints[] = {
        {1.02f - kFrame, knockedDown, true},
        {1.02f + kFrame, gettingUp, true},
        {1.41f - kFrame, upAgain, true},
        {1.41f + kFrame, upAgain, false},
    };
    for (const Checkpoint& point : checkpoints) {
        SCOPED_TRACE(point.at);
        RunUntil(point.at);
        EXPECT_EQ(Shown(), point.frame);
        EXPECT_EQ(attacker_->getOpacity() == 255, point.opaque) << "opacity " << int(attacker_->getOpacity());
        EXPECT_EQ(attacker_->getheroActionState(), state);
    }
}

}  // namespace
