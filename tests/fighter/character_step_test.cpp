// The per-frame step: death, get-up, back to rest, moves inside the play
// area and on its edges, ki charging and the combo window.

#include <gtest/gtest.h>

#include "FighterTest.h"
#include "support/GameDatabaseSql.h"

using namespace fighter;
using engine::Vec2;

namespace {

// On 1334 x 768 the play area runs from x 80 to 1254 and from y 80 to 368.
constexpr float kLeft = 80.0f;
// The case tables below hold literals such as 1252, 367 and 81, chosen a point or two inside these
// bounds. If the bounds change, those numbers must change with them, or the clamping cases stop
// reaching an edge.
constexpr float kRight = 1254.0f;
constexpr float kBottom = 80.0f;
constexpr float kTop = 368.0f;

// Shared setup for the tests of update(). Most of them follow one pattern: settle a fighter with
// Standing(), overwrite its state, then run a single frame so that the effect of that one state
// can be read off.
class CharacterStep : public FighterTest {
  protected:
    // Returns a fighter already at rest at the given point. The shadow is placed five points lower
    // by hand because the move tests compare it with the body's end position less the same offset.
    Character* Standing(const Vec2& at, bool enemy = false) {
        Character* fighter = Make("Tavik", "Class1", enemy);
        fighter->setPosition(at);
        fighter->SpriteShadow->setPosition(at - Vec2(0.0f, 5.0f));
        // Uses up the initial rest request. A test must set its own state after this call, since
        // this frame acts on whatever state the fighter holds.
        fighter->update(kFrameTime);  // state 0 -> 1
        return fighter;
    }
};

// HP of exactly 0 leaves an idle fighter idle; only a negative value kills it here. The second
// half sets up a move and a nearly spent combo window together, to show that death suppresses the
// move but not the countdown.
TEST_F(CharacterStep, DeathOnlyBelowZeroAndOnce) {
    Character* fighter = Standing({600, 200});
    fighter->SetHeroHp(0.0f);
    fighter->update(kFrameTime);
    EXPECT_EQ(fighter->getheroActionState(), HeroStateIdle);

    fighter->SetHeroHp(-1.0f);
    fighter->setheroActionState(HeroStateMoveRight);
    // Shorter than one frame, so the window expires in the same update() that kills the fighter
    // and the combo state 13 must fall back to 0.
    fighter->setEndComboTime(0.01f);
    fighter->setcomboState(13);
    fighter->update(kFrameTime);
    EXPECT_EQ(fighter->getheroActionState(), HeroStateDead);
    EXPECT_EQ(fighter->getPosition(), Vec2(600, 200));  // no move in the dying frame
    EXPECT_EQ(fighter->getcomboState(), 0);             // the window still ran out

    fighter->update(kFrameTime);
    EXPECT_EQ(fighter->getheroActionState(), HeroStateDead);
}

TEST_F(CharacterStep, ComboWindowCountsDownOnlyUpToTwoSeconds) {
    struct Case {
        float window;
        float dt;
        float left;
        int comboState;
    };
    const Case cases[] = {
        {2.0f, 0.5f, 1.5f, 12}, {2.5f, 0.5f, 2.5f, 12}, {0.25f, 0.25f, 0.0f, 0},
        {0.1f, 0.5f, -0.4f, 0}, {0.0f, 0.5f, 0.0f, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        Character* fighter = Standing({600, 200});
        fighter->setcomboState(12);
        fighter->setEndComboTime(c.window);
        fighter->update(c.dt);
        EXPECT_FLOAT_EQ(fighter->getEndComboTime(), c.left);
        EXPECT_EQ(fighter->getcomboState(), c.comboState);
    }
}

// One charging frame adds half a percent: 50 becomes 50.5. From 99.8 the sum would be 100.3, but
// the bar reads 100.
TEST_F(CharacterStep, ChargingFillsTheKiBarUpToFull) {
    Character* fighter = Standing({600, 200});
    fighter->setheroActionState(HeroStateChargeKi);
    fighter->BarKi->setPercentage(50.0f);
    fighter->update(kFrameTime);
    EXPECT_FLOAT_EQ(fighter->BarKi->getPercentage(), 50.5f);
    fighter->BarKi->setPercentage(99.8f);
    fighter->update(kFrameTime);
    EXPECT_FLOAT_EQ(fighter->BarKi->getPercentage(), 100.0f);
}

TEST_F(CharacterStep, WithoutHpTheIdleOrGetUpStepDiesInstead) {
    // A blow or a resume cancelled the death step; the sequence ended in one
    // of the steps that would bring the fighter back.
    for (const int state : {HeroStateToIdle, HeroStateGetUp}) {
        Character* fighter = Standing({600, 200});
        // Zero is not below zero, so the check that kills an idle fighter does not fire at this
        // value. The death here comes from the rest and get-up steps testing HP themselves.
        fighter->SetHeroHp(0.0f);
        fighter->setheroActionState(state);
        fighter->update(kFrameTime);
        // The fighter is busy while the death sequence plays and becomes dead only when it ends.
        // The busy state is also what keeps the next update() from starting the sequence again.
        EXPECT_EQ(fighter->getheroActionState(), HeroStateBusy) << state;
        fighter->update(kFrameTime);  // dies once, not again each frame
        advance(1.8f);
        EXPECT_EQ(fighter->getheroActionState(), HeroStateDead) << state;
    }
}

// The get-up runs as a timed sequence under the busy state. At 1.2 s its frame 02 is showing, and
// by 1.4 s it has handed over to HeroStateToIdle, which a later update() turns into idle.
TEST_F(CharacterStep, GetUpWaitsThenPlaysTheGetUpAndRests) {
    Character* fighter = Standing({600, 200});
    fighter->setheroActionState(HeroStateGetUp);
    fighter->update(kFrameTime);
    EXPECT_EQ(fighter->getheroActionState(), HeroStateBusy);
    advance(1.2f);
    EXPECT_EQ(fighter->getheroActionState(), HeroStateBusy);
    EXPECT_EQ(fighter->getSpriteFrame(), Frame("tavik_getup_02.png"));
    advance(0.2f);
    EXPECT_EQ(fighter->getheroActionState(), HeroStateToIdle);
}

TEST_F(CharacterStep, RestStartsTheStandingOrHoveringLoop) {
    // Standing() is not used here because it would already consume the rest request whose effect
    // is being tested.
    Character* fighter = Make("Tavik");
    fighter->update(kFrameTime);
    EXPECT_EQ(fighter->getheroActionState(), HeroStateIdle);
    step();
    EXPECT_EQ(fighter->getSpriteFrame(), Frame("tavik_idle_00.png"));
    advance(0.4f);
    EXPECT_EQ(fighter->getSpriteFrame(), Frame("tavik_idle_01.png"));

    fighter->setIsFly(true);
    // Made visible first so that the check below proves the rest step hides the aura, rather than
    // finding it hidden from the start.
    fighter->SpriteAura->setVisible(true);
    fighter->setheroActionState(HeroStateToIdle);
    fighter->update(kFrameTime);
    step();
    EXPECT_EQ(fighter->getheroActionState(), HeroStateIdle);
    EXPECT_EQ(fighter->getSpriteFrame(), Frame("tavik_bay_01.png"));
    EXPECT_FALSE(fighter->SpriteShadow->isVisible());
    EXPECT_FALSE(fighter->SpriteAura->isVisible());
}

// A step is 3 points on each axis it uses, and each axis is clamped on its own. From (600, 367)
// right and up gives x 603 while y stops at 368 instead of 370; from (1253, 367) both axes stop.
// The shadow follows to the clamped place.
TEST_F(CharacterStep, MovesStepInsideTheAreaAndStopOnItsBounds) {
    struct Case {
        int state;
        int facing;
        Vec2 from;
        Vec2 to;
    };
    const Case cases[] = {
        {HeroStateMoveRight, 1, {600, 200}, {603, 200}},        {HeroStateMoveLeftUp, -1, {600, 200}, {597, 203}},
        {HeroStateMoveRightDown, 1, {600, 200}, {603, 197}},    {HeroStateMoveDown, 1, {600, 200}, {600, 197}},
        {HeroStateMoveRight, 1, {1252, 200}, {kRight, 200}},    {HeroStateMoveLeft, -1, {81, 200}, {kLeft, 200}},
        {HeroStateMoveRightUp, 1, {600, 367}, {603, kTop}},     {HeroStateMoveRightUp, 1, {1253, 367}, {kRight, kTop}},
        {HeroStateMoveLeftDown, -1, {300, 81}, {297, kBottom}}, {HeroStateMoveUp, 1, {1254, 366}, {1254, kTop}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state) + " from " + std::to_string(c.from.x));
        Character* fighter = Standing(c.from);
        fighter->setHuongHero(c.facing);
        fighter->setheroActionState(c.state);
        fighter->update(kFrameTime);
        EXPECT_FLOAT_EQ(fighter->getPositionX(), c.to.x);
        EXPECT_FLOAT_EQ(fighter->getPositionY(), c.to.y);
        EXPECT_EQ(fighter->SpriteShadow->getPosition(), c.to - Vec2(0.0f, 5.0f));
        EXPECT_FLOAT_EQ(fighter->getScaleX(), static_cast<float>(c.facing));
    }
}

TEST_F(CharacterStep, BarsFollowAStepButNotAClampedPlacement) {
    Character* enemy = Standing({600, 200}, true);
    enemy->setIsMoveBar(true);
    enemy->BarHp->setPosition({600, 330});
    enemy->setheroActionState(HeroStateMoveRight);
    enemy->update(kFrameTime);
    EXPECT_EQ(enemy->BarHp->getPosition(), Vec2(603, 330));

    // The state is still HeroStateMoveRight, so the next frame tries 1256 and is clamped to 1254.
    // The bar keeps its x of 603, since neither this placement nor the clamped one carries it.
    enemy->setPosition({1253, 200});
    enemy->update(kFrameTime);
    EXPECT_FLOAT_EQ(enemy->getPositionX(), kRight);
    EXPECT_EQ(enemy->BarHp->getPosition(), Vec2(603, 330));
}

// A step that lands exactly on a bound is a step (the bounds are inclusive):
// the bars over the head go along; one past it is a clamped placement.
TEST_F(CharacterStep, AStepOntoABoundIsAStep) {
    // Each pair differs by one point. From 1251 the step reaches 1254 exactly and the bars move;
    // from 1252 it would reach 1255, so the fighter is placed on the bound and the bars stay.
    struct Case {
        int state;
        int facing;
        Vec2 from;
        bool step;
    };
    const Case cases[] = {
        {HeroStateMoveRight, 1, {kRight - 3, 200}, true}, {HeroStateMoveRight, 1, {kRight - 2, 200}, false},
        {HeroStateMoveLeft, -1, {kLeft + 3, 200}, true},  {HeroStateMoveLeft, -1, {kLeft + 2, 200}, false},
        {HeroStateMoveUp, 1, {600, kTop - 3}, true},      {HeroStateMoveUp, 1, {600, kTop - 2}, false},
        {HeroStateMoveDown, 1, {600, kBottom + 3}, true}, {HeroStateMoveDown, 1, {600, kBottom + 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state) + " from " + std::to_string(c.from.x) + ", " +
                     std::to_string(c.from.y));
        Character* enemy = Standing(c.from, true);
        enemy->setIsMoveBar(true);
        enemy->setHuongHero(c.facing);
        enemy->BarHp->setPosition({600, 500});
        enemy->setheroActionState(c.state);
        enemy->update(kFrameTime);
        // Only whether the bar moved matters here, so its start at (600, 500) need not match the
        // fighter's position.
        EXPECT_EQ(enemy->BarHp->getPosition() != Vec2(600, 500), c.step);
    }
}

TEST_F(CharacterStep, RequestsOnTheEdgesSlideAlongThem) {
    // The numbers are move states: 2 left, 3 left-up, 4 left-down, 5 right, 6 right-up, 7
    // right-down, 8 up, 9 down. On an edge the blocked part of a request is dropped: at the right
    // wall 7 becomes 9, and at the top right corner 3 becomes 2. If nothing is left, the fighter
    // slides along the edge, or in a corner keeps its state.
    struct Case {
        Vec2 at;
        int state;
        int facing;
        int direction;
        int expected;
    };
    const Case cases[] = {
        {{kRight, 200}, 5, 1, 5, 8},                                // pushing into the right wall slides up
        {{kRight, 200}, 5, 1, 7, 9},  {{kRight, 200}, 5, 1, 2, 2},  // turning away is free
        {{kRight, 200}, 5, 1, 9, 9},                                // along the wall
        {{kRight, kTop}, 6, 1, 5, 6},                               // top corner: into the corner keeps the state
        {{kRight, kTop}, 6, 1, 8, 6}, {{kRight, kTop}, 6, 1, 3, 2}, {{kLeft, kBottom}, 4, -1, 7, 5},
        {{kLeft, 200}, 2, -1, 3, 8},  {{600, kTop}, 8, -1, 8, 2},  // up against the top: along it in the facing
        {{600, kTop}, 8, 1, 8, 5},    {{600, kBottom}, 9, 1, 4, 2}, {{600, 200}, 5, 1, 3, 3},  // inside: any direction
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("at " + std::to_string(c.at.x) + "," + std::to_string(c.at.y) + " dir " +
                     std::to_string(c.direction));
        Character* fighter = Standing(c.at);
        fighter->setheroActionState(c.state);
        fighter->setHuongHero(c.facing);
        fighter->UpdateStateHero(c.direction);
        EXPECT_EQ(fighter->getheroActionState(), c.expected);
    }

    // After a clamped step the next request finds the fighter on the edge.
    Character* fighter = Standing({1252, 200});
    // At 1252 the fighter is still inside, so the request is granted unchanged. The frame that
    // follows clamps 1255 to 1254, and only then does the same request turn into a move up.
    fighter->UpdateStateHero(HeroStateMoveRight);
    EXPECT_EQ(fighter->getheroActionState(), HeroStateMoveRight);
    fighter->update(kFrameTime);
    fighter->UpdateStateHero(HeroStateMoveRight);
    EXPECT_EQ(fighter->getheroActionState(), HeroStateMoveUp);
}

// The slower speed depends on the mode: 1.0 in the story cases, 1.9 in the free and arena ones.
// Reversing is not the only turn that counts, as going from up (8) to right-up (6) also slows the
// runner. Going from right (5) to right-down (7) keeps the speed of 2.0.
TEST_F(CharacterStep, TurningARunnerSlowsItToAWalk) {
    struct Case {
        int mode;
        int state;
        int direction;
        float isRun;
    };
    const Case cases[] = {
        {ModeStory, 5, 2, 1.0f}, {ModeFree, 5, 2, 1.9f},  {ModeStory, 8, 6, 1.0f},
        {ModeArena, 9, 3, 1.9f}, {ModeStory, 5, 7, 2.0f},  // same way: still running
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " state " + std::to_string(c.state));
        SetMode(c.mode);
        Character* fighter = Standing({600, 200});
        fighter->setheroActionState(c.state);
        fighter->setIsRun(2.0f);
        fighter->UpdateStateHero(c.direction);
        EXPECT_FLOAT_EQ(fighter->getIsRun(), c.isRun);
        EXPECT_EQ(fighter->getheroActionState(), c.direction);
    }

    // A fighter that starts to move walks at the walking speed.
    Character* idle = Standing({600, 200});
    // A leftover running speed; starting from idle must overwrite it with 1.0 rather than carry it
    // into the walk.
    idle->setIsRun(2.5f);
    idle->UpdateStateHero(HeroStateMoveLeft);
    step();
    EXPECT_FLOAT_EQ(idle->getIsRun(), 1.0f);
    EXPECT_EQ(idle->getSpriteFrame(), Frame("tavik_walk_01.png"));
}

// On this stage up and down are not 3-point steps but a change between two heights 220 points
// apart, played as a timed action. The test goes up, asks for up again, then comes down, each part
// relying on the height and flying flag left by the one before.
TEST_F(CharacterStep, WideStageMovesWithoutBoundsAndFliesUpAndDown) {
    SetMode(ModeBoss1);
    Character* fighter = Standing({kRight, kTop});
    fighter->setheroActionState(HeroStateMoveRightUp);
    fighter->update(kFrameTime);
    EXPECT_EQ(fighter->getPosition(), Vec2(kRight + 3, kTop));  // diagonals move only along x

    fighter->setheroActionState(HeroStateMoveUp);
    fighter->update(kFrameTime);
    EXPECT_EQ(fighter->getheroActionState(), HeroStateFlyChange);
    advance(0.4f);
    EXPECT_TRUE(fighter->getIsFly());
    EXPECT_FLOAT_EQ(fighter->getPositionY(), kTop + 220.0f);
    EXPECT_EQ(fighter->getheroActionState(), HeroStateToIdle);

    fighter->setheroActionState(HeroStateMoveUp);
    fighter->update(kFrameTime);
    advance(0.4f);
    EXPECT_EQ(fighter->getheroActionState(), HeroStateMoveUp);  // already up: nothing
    EXPECT_FLOAT_EQ(fighter->getPositionY(), kTop + 220.0f);

    fighter->setheroActionState(HeroStateMoveDown);
    fighter->update(kFrameTime);
    advance(0.4f);
    EXPECT_FALSE(fighter->getIsFly());
    EXPECT_FLOAT_EQ(fighter->getPositionY(), kTop);
    EXPECT_TRUE(fighter->SpriteShadow->isVisible());
}

TEST_F(CharacterStep, StopPauseAndResumeActOnTheWholeFigure) {
    SeedDatabase();
    // A fatal assertion inside a helper only returns from that helper, so the wrapper is needed to
    // end the test here if the update fails. It must run before Make(), so that the hero is built
    // from the changed row.
    ASSERT_NO_FATAL_FAILURE(engine::test::RunGameSql("UPDATE DataEditHero SET Shirt = ? WHERE ID = ?", {"AoB", 1}));
    Character* hero = Make("Hero");
    // Makes sure the figure lacks one part, so the pause, resume and stop calls below also run
    // with a null hair sprite.
    ASSERT_EQ(hero->SpriteHair, nullptr);
    hero->KiBoots();
    // These actions last a full second, while the test advances only a little over 0.4 s. They are
    // therefore still unfinished at StopActionAll(), and a count of zero means they were stopped,
    // not that they ran out.
    hero->SpriteShirt->runAction(engine::MoveBy::create(1.0f, {10, 0}));
    hero->SpritePant->runAction(engine::MoveBy::create(1.0f, {10, 0}));
    hero->BarKi->runAction(engine::ProgressTo::create(1.0f, 50.0f));
    step();
    EXPECT_TRUE(hero->SpriteAura->isVisible());

    hero->PauseHero();
    const Vec2 shirt = hero->SpriteShirt->getPosition();
    advance(0.2f);
    EXPECT_EQ(hero->SpriteShirt->getPosition(), shirt);
    hero->ResumeHero();
    advance(0.2f);
    EXPECT_NE(hero->SpriteShirt->getPosition(), shirt);

    hero->StopActionAll();
    EXPECT_EQ(hero->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(hero->SpriteShirt->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(hero->SpritePant->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(hero->SpriteAura->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(hero->SpriteAura->isVisible());
    EXPECT_EQ(hero->BarKi->getNumberOfRunningActions(), 1u);  // the bars keep theirs
}

TEST_F(CharacterStep, MoveHeroAllAndMoveEffectHeroCarryTheParts) {
    Character* enemy = Standing({600, 200}, true);
    enemy->setIsMoveBar(true);
    enemy->BarHp->setPosition({600, 330});
    // Deliberately out of place. Shifting it by the move would give (570, 200); the expected (580,
    // 205) shows it is set anew from the body's position.
    enemy->SpriteShadow->setPosition({590, 190});
    enemy->setHuongHero(-1);
    // The x distance is multiplied by the facing passed in: 20 * -1 takes the body from 600 to
    // 580. The y distance is used as given, 200 + 10.
    enemy->MoveHeroAll(20.0f, 10.0f, enemy->getHuongHero());
    EXPECT_EQ(enemy->getPosition(), Vec2(580, 210));
    EXPECT_EQ(enemy->SpriteShadow->getPosition(), Vec2(580, 205));  // re-set under the body
    EXPECT_EQ(enemy->BarHp->getPosition(), Vec2(580, 340));

    // Unlike the call above, this one takes no facing: the fighter still faces left, yet 40 moves
    // it right from 580 to 620. The shadow and the bar travel with it over the same half second.
    enemy->MoveEffectHero(0.5f, 40.0f, 0.0f);
    advance(0.5f);
    EXPECT_EQ(enemy->getPosition(), Vec2(620, 210));
    EXPECT_EQ(enemy->SpriteShadow->getPosition(), Vec2(620, 205));
    EXPECT_EQ(enemy->BarHp->getPosition(), Vec2(620, 340));
}

}  // namespace
