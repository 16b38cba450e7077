// The team battle's scripted melee: the attack run's strike sets by the
// seeded draw, its finishers and its return home, and the throws of a
// fighter struck by a counter-attack.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/SpriteFrame.h"
#include "fighter/MeleeSequence.h"
#include "fighter/melee_fixture.h"
#include "support/Draws.h"

using engine::Vec2;
using melee::test::kFrame;

namespace {

// Drives one attacker through the team battle's timed sequences and samples positions, opacities,
// frames and sounds around the moments that matter. A case restarts the fight, sets flags and
// places, fixes the coming random draw where one is needed, starts one sequence and then steps the
// clock with RunUntil. The times within a case only grow, counted from the start of the sequence.
// Samples a kFrame before and after a moment pin it down without relying on exact float sums.
const Vec2 kHome{300, 200};
const Vec2 kTarget{1000, 200};

// Puts the attacker and its shadow at kHome and the defender at kTarget, 700 apart on one height.
// Expected x values are then simple offsets: the strike point is 1000 - 140 = 860.
class TeamSequenceTest : public melee::test::MeleeFightTest {
  protected:
    void SetUp() override {
        // The base set-up has to run first, since the lines below already use attacker_ and
        // defender_.
        MeleeFightTest::SetUp();
        attacker_->setPosition(kHome);
        attacker_->SpriteShadow->setPosition(kHome);
        defender_->setPosition(kTarget);
    }

    // The next draw of 0..2 gives `draw`; every other draw comes from the
    // generator as ever.
    static void AnswerNextDraw(int draw) { engine::test::AnswerDraws({{0, 2, draw}}); }

    std::string ShownFrame() const { return attacker_->getSpriteFrame()->getName(); }
    // Gives the opening frame of an animation, which ShownFrame must equal shortly after that
    // animation has started.
    std::string FirstFrameOf(melee::Anim anim) const {
        return melee::AnimationOf(*attacker_, anim)->getAnimation()->getFrame(0)->getName();
    }
};

// The draw picks the strikes and the flags say which finishers are available. Both go to
// TeamAttackStrikes and to the attacker alike.
struct AttackCase {
    const char* what;
    int draw;
    bool finish1, finish2, finish3;
};

// Walks the run along its timetable: arrival at 860 by 0.40, strike after strike, a jump home at
// `back` and a fade-in of 0.2. The strike list comes from TeamAttackStrikes, so this checks that
// the fighter plays that set on time, not which strikes the set holds.
TEST_F(TeamSequenceTest, AttackRunStrikesItsDrawnSetAndReturnsHome) {
    const AttackCase cases[] = {
        {"punches", 0, false, false, false},
        {"punches with finisher 1", 0, true, false, false},
        {"kicks with finisher 2", 1, false, true, false},
        {"mixed", 2, true, true, false},
        {"mixed with the ki ball", 2, false, false, true},
    };
    for (const AttackCase& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        attacker_->HasFinishAction1 = c.finish1;
        attacker_->HasFinishAction2 = c.finish2;
        attacker_->HasFinishAction3 = c.finish3;
        // Must get the same draw and flags as the attacker below, or the run would be compared
        // with another strike set.
        const melee::TeamStrikes set = melee::TeamAttackStrikes(c.draw, c.finish1, c.finish2, c.finish3);
        // The answer has to be waiting before the run starts, because the run uses up the draw.
        AnswerNextDraw(c.draw);
        attacker_->ActtackActions(kTarget, kHome);

        // One frame before arrival the body is still on its way, so x must be below 860.
        RunUntil(0.40f - kFrame);
        EXPECT_LT(attacker_->getPositionX(), 860.0f);
        float strikeAt = 0.40f;
        for (melee::Anim strike : set.strikes) {
            // The sample lies 0.05 into the strike: past the switch, yet early enough for the
            // first frame to be still on show.
            RunUntil(strikeAt + 0.05f);
            EXPECT_EQ(ShownFrame(), FirstFrameOf(strike)) << "strike at " << strikeAt;
            EXPECT_NEAR(attacker_->getPositionX(), 860.0f, 0.01f);
            // Grows from 0.40 by the strike's length plus the gap, so a changed animation length
            // moves the expected times along with it.
            strikeAt += melee::AnimLength(strike) + melee::kTeamStrikeGap;
        }
        // The ki ball keeps the attacker at the strike point 0.2 longer than the other sets do.
        const float back = set.finisher == melee::Finisher::KiBall ? 3.45f : 3.25f;
        RunUntil(back - kFrame);
        EXPECT_NEAR(attacker_->getPositionX(), 860.0f, 0.01f);
        // Two frames after the last sample x has gone from 860 to 300, so the return is a jump and
        // not a run back.
        RunUntil(back + kFrame);
        EXPECT_NEAR(attacker_->getPositionX(), kHome.x, 0.01f);
        RunUntil(back + 0.2f + kFrame);
        EXPECT_EQ(attacker_->getOpacity(), 255);
        EXPECT_NEAR(attacker_->SpriteShadow->getPositionX(), kHome.x, 0.01f);
        EXPECT_EQ(attacker_->SpriteShadow->getOpacity(), 255);
        EXPECT_EQ(attacker_->getheroActionState(), HeroStateIdle) << "the team sequences change no state";
        EXPECT_FALSE(attacker_->SpriteFinish->isVisible());
        EXPECT_FALSE(attacker_->SpriteZantNho->isVisible());
    }
}

// The effect starts at an offset from the strike point (860, 200) and ends at one from the target
// (1000, 200). Effect 1 goes from 860 + 50 = 910 to 1000 + 200 = 1200, effect 2 from 860 + 100 =
// 960 to 1000 itself. Both stay at y 200 + 20 = 220.
TEST_F(TeamSequenceTest, FinisherEffectMovesFromTheStrikePointToTheTarget) {
    struct Case {
        melee::Finisher finisher;
        int draw;
        Vec2 start, end;
        float hiddenAt;
    } cases[] = {
        {melee::Finisher::Effect1, 0, {910, 220}, {1200, 220}, 2.88f},
        {melee::Finisher::Effect2, 1, {960, 220}, {1000, 220}, 2.81f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.finisher));
        Restart();
        // Only the flag of the case is set, so that it and the matching draw lead to this one
        // finisher.
        attacker_->HasFinishAction1 = c.finisher == melee::Finisher::Effect1;
        attacker_->HasFinishAction2 = c.finisher == melee::Finisher::Effect2;
        // Both effects built, whichever the hero's own is.
        attacker_->InitFinishAction1();
        attacker_->InitFinishAction2();
        AnswerNextDraw(c.draw);
        attacker_->ActtackActions(kTarget, kHome);
        // Just before 2.25 the sprite is already placed and visible but has opacity 0, which rules
        // out a flash at an old place. Moving and fading in then take until 2.45.
        RunUntil(2.25f - kFrame);
        engine::Sprite* effect = attacker_->SpriteFinish;
        EXPECT_TRUE(effect->isVisible());
        EXPECT_EQ(effect->getOpacity(), 0) << "still transparent";
        EXPECT_NEAR(effect->getPositionX(), c.start.x, 0.01f);
        EXPECT_NEAR(effect->getPositionY(), c.start.y, 0.01f);
        RunUntil(2.45f + kFrame);
        EXPECT_NEAR(effect->getPositionX(), c.end.x, 0.01f);
        EXPECT_NEAR(effect->getPositionY(), c.end.y, 0.01f);
        EXPECT_EQ(effect->getOpacity(), 255);
        RunUntil(c.hiddenAt - kFrame);
        EXPECT_TRUE(effect->isVisible());
        RunUntil(c.hiddenAt + 2 * kFrame);
        EXPECT_FALSE(effect->isVisible());
        EXPECT_EQ(effect->getOpacity(), 0);
    }
}

TEST_F(TeamSequenceTest, WithoutItsFlagTheDrawLeavesTheFinisherAlone) {
    attacker_->HasFinishAction1 = false;
    attacker_->HasFinishAction2 = true;  // effect 2 needs the draw 1
    // An odd place as a marker: a finisher effect that ran would have moved the sprite away from
    // it.
    attacker_->SpriteFinish->setPosition(Vec2(5, 5));
    AnswerNextDraw(0);
    attacker_->ActtackActions(kTarget, kHome);
    // Lies past the whole run, whose return ends at 3.25 + 0.2 = 3.45.
    RunUntil(3.5f);
    EXPECT_FALSE(attacker_->SpriteFinish->isVisible());
    EXPECT_EQ(attacker_->SpriteFinish->getPosition(), Vec2(5, 5));
}

// All places are offsets from the strike point, mirrored by the facing. Facing right it is 860, so
// the ball shows at 860 + 120 = 980, hides at 980 + 500 = 1480 and the spark is at 860 + 200 =
// 1060. Facing left it is 300 + 140 = 440, which gives 320, -180 and 240.
TEST_F(TeamSequenceTest, KiBallFliesFiveHundredAndExplodesAheadOfTheAttacker) {
    struct Case {
        const char* what;
        int facing;
        Vec2 home, target;
        Vec2 ball;        // where it shows
        float flightEnd;  // x where it hides
        Vec2 spark;       // the explosion
        bool music;
    } cases[] = {
        {"hero facing right", 1, kHome, kTarget, {980, 240}, 1480, {1060, 230}, true},
        {"enemy facing left", -1, kTarget, kHome, {320, 240}, -180, {240, 230}, true},
        {"music off: silent", 1, kHome, kTarget, {980, 240}, 1480, {1060, 230}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        attacker_->IsMusic = c.music;
        // A marker id: with music off it must still be there at the end, with music on the id of
        // the played effect replaces it.
        attacker_->setSoundIds(77);
        attacker_->HasFinishAction3 = true;
        attacker_->setPosition(c.home);
        if (c.facing < 0) {
            // The fighter is turned before the run starts, since the ball and the spark take their
            // side from its facing.
            attacker_->setHuongHero(-1);
            attacker_->FlipHero();
        }
        AnswerNextDraw(2);
        attacker_->ActtackActions(c.target, c.home);
        engine::Sprite* ball = attacker_->SpriteZantNho;
        // The ball appears between 2.09 and 2.10, so the two samples stand just outside that
        // window.
        RunUntil(2.09f - kFrame);
        EXPECT_FALSE(ball->isVisible());
        RunUntil(2.10f + kFrame);
        EXPECT_TRUE(ball->isVisible());
        EXPECT_NEAR(ball->getPositionX(), c.ball.x, 0.01f);
        EXPECT_NEAR(ball->getPositionY(), c.ball.y, 0.01f);
        EXPECT_EQ(ball->getScaleX() < 0.0f, c.facing < 0) << "the ball faces with the attacker";
        RunUntil(2.31f + kFrame);
        EXPECT_TRUE(attacker_->SpriteHit->isVisible());
        EXPECT_NEAR(attacker_->SpriteHit->getPositionX(), c.spark.x, 0.01f);
        EXPECT_NEAR(attacker_->SpriteHit->getPositionY(), c.spark.y, 0.01f);
        if (c.music) {
            EXPECT_EQ(audio().effectsPlayed(), std::vector<std::string>{"zantBay.wav"});
            EXPECT_EQ(attacker_->getSoundIds(), audio().effectCalls().back().id);
        } else {
            EXPECT_TRUE(audio().effectsPlayed().empty());
            EXPECT_EQ(attacker_->getSoundIds(), 77u);
        }
        RunUntil(2.71f + kFrame);
        // Hiding leaves the ball at the far end of its flight, where the distance of 500 can still
        // be read.
        EXPECT_FALSE(ball->isVisible());
        EXPECT_NEAR(ball->getPositionX(), c.flightEnd, 0.01f);
        // The jump home at 3.45 plus 0.2 of fade-in.
        RunUntil(3.65f + kFrame);
        EXPECT_NEAR(attacker_->getPositionX(), c.home.x, 0.01f);
        EXPECT_EQ(attacker_->getOpacity(), 255);
    }
}

// A fighter struck by a counter-attack is thrown to the landing point and
// reappears at home: standing when it survives, lying when it does not.
TEST_F(TeamSequenceTest, ThrownFighterReappearsAtHomeStandingOrLying) {
    // Both fates share one timetable: landing at 0.25, jump home at 1.71, full opacity by 1.96.
    // They differ in when the voice sounds and in the picture that stays.
    for (bool survives : {true, false}) {
        SCOPED_TRACE(survives);
        Restart();
        attacker_->IsMusic = true;
        attacker_->setPosition(860, 200);
        attacker_->SpriteShadow->setPosition(Vec2(860, 195));
        const Vec2 landing{660, 200};
        survives ? attacker_->HitAction(landing, kHome) : attacker_->DieAction(landing, kHome);
        const std::string voice = survives ? "Tavik_DinhDon.wav" : "Tavik_Die.wav";
        // The dying fighter's voice sounds at once, the survivor's only after 0.1, so the count
        // already differs before the clock moves.
        EXPECT_EQ(audio().effectsPlayed().size(), survives ? 0u : 1u);
        RunUntil(0.1f + kFrame);
        EXPECT_EQ(audio().effectsPlayed(), std::vector<std::string>{voice});
        RunUntil(0.25f + kFrame);
        EXPECT_NEAR(attacker_->getPositionX(), landing.x, 0.01f);
        // The shadow lands 14 to the right of the body, at 674 against 660; at home the two share
        // one x again.
        EXPECT_NEAR(attacker_->SpriteShadow->getPositionX(), landing.x + 14, 0.01f);
        RunUntil(1.71f - kFrame);
        EXPECT_NEAR(attacker_->getPositionX(), landing.x, 0.01f);
        RunUntil(1.71f + kFrame);
        EXPECT_NEAR(attacker_->getPositionX(), kHome.x, 0.01f);
        RunUntil(1.96f + 2 * kFrame);
        EXPECT_EQ(attacker_->getOpacity(), 255);
        EXPECT_NEAR(attacker_->SpriteShadow->getPositionX(), kHome.x, 0.01f);
        EXPECT_EQ(attacker_->SpriteShadow->getOpacity(), 255);
        RunUntil(3.0f);
        const std::string knockedDown =
            melee::AnimationOf(*attacker_, melee::Anim::KnockDown)->getAnimation()->getFrames().back()->getName();
        // One claim for both cases: the last knock-down frame is on show exactly when the fighter
        // did not survive.
        EXPECT_EQ(attacker_->getSpriteFrame()->getName() == knockedDown, !survives)
            << "the survivor stands in its loop, the fallen keeps its last knock-down frame";
        EXPECT_EQ(attacker_->getheroActionState(), HeroStateIdle);
    }
}

// The custom hero's overlays run with the body to the strike point or the
// landing, fade out there and come back at home on their own timetable.
TEST_F(TeamSequenceTest, OverlaysFollowTheRunAndTheThrowHome) {
    // One sample of a case's timetable. The times must rise within a case, because the clock runs
    // only forward.
    struct Checkpoint {
        float at;
        float x;
        int opacity;  // -1: fading, not checked
    };
    // In the attack run the overlays are opaque until 2.655, gone by 2.955, jump to 300 at 3.185
    // and are opaque again by 3.385, while the body jumps at 3.25. In the throw they land by 0.25,
    // jump at 1.762 against the body's 1.71, and are opaque by 1.962.
    struct Case {
        const char* what;
        bool attack;  // the attack run, else the throw of a survivor
        Vec2 from;
        std::vector<Checkpoint> checkpoints;
    } cases[] = {
        {"attack run",
         true,
         kHome,
         {{0.40f + kFrame, 860, 255},
          {2.655f - kFrame, 860, 255},
          {2.955f + kFrame, 860, 0},
          {3.185f - kFrame, 860, 0},
          {3.185f + kFrame, 300, -1},
          {3.385f + kFrame, 300, 255}}},
        {"thrown",
         false,
         {860, 200},
         {{0.10f - kFrame, 860, 255},
          {0.25f + kFrame, 660, 255},
          {1.462f - kFrame, 660, 255},
          {1.762f - kFrame, 660, -1},
          {1.762f + kFrame, 300, -1},
          {1.962f + kFrame, 300, 255}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Character* hero = MakeCustomAttacker();
        const std::vector<engine::Sprite*> overlays = {hero->SpriteShirt, hero->SpritePant};
        hero->setPosition(c.from);
        // The overlays are sprites of their own, so they need the same starting place as the body.
        for (engine::Sprite* overlay : overlays) overlay->setPosition(c.from);
        if (c.attack) AnswerNextDraw(0);  // the strikes' draw; a throw draws nothing
        c.attack ? hero->ActtackActions(kTarget, kHome) : hero->HitAction({660, 200}, kHome);
        for (const Checkpoint& point : c.checkpoints) {
            RunUntil(point.at);
            for (engine::Sprite* overlay : overlays) {
                EXPECT_NEAR(overlay->getPositionX(), point.x, 0.01f) << "at " << point.at;
                if (point.opacity >= 0) {
                    EXPECT_EQ(overlay->getOpacity(), point.opacity) << "at " << point.at;
                }
            }
        }
    }
}

}  // namespace
