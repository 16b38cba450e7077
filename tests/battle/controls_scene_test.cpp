/*
 * Drives a running battle scene through its input paths and checks what the hero, the buttons and
 * the scene do in answer. The Controls fixture starts a battle, stops its own clockwork and keeps
 * raw pointers to the scene and its first hero. Tests then send touches through the event
 * dispatcher or call the click handlers directly, step time by hand with advance() or step(), and
 * read state back. Because nothing else moves the clock, a value checked before an advance shows
 * the immediate effect and one checked after it shows the effect of timed actions. HeroChange
 * reuses the same helpers but lets each test pick its battle mode.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "BattleSceneTest.h"
#include "battle/BattleLayout.h"
#include "battle/ControlRules.h"
#include "engine/Audio.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "home/Home.h"
#include "support/HeadlessDirector.h"

using namespace battle;

namespace {

// A battle with the intro over: the player has control, the pad and the
// attack and ki buttons are at full size.
class Controls : public BattleSceneTest {
  protected:
    // Fills battle, hero, pad and ki for the given mode, replacing what they pointed to before, so
    // a test may call it again after resetting the director. A failed ASSERT leaves only this
    // function, and a caller has to stop by itself if it needs the pointers.
    void Begin(int mode) {
        battle = Start(mode);
        ASSERT_NE(battle, nullptr);
        hero = battle->Heroes.at(0);
        // The handlers are driven on a field that does not run by itself: no
        // start sequence, no frame loop.
        battle->stopAllActions();
        battle->unscheduleUpdate();
        hero->stopAllActions();
        hero->setheroActionState(HeroStateIdle);
        // Touches are ignored while a script holds input, so one left over from the start would
        // make every later press look dead.
        EndEveryScript(*battle);
        SetDesignScale(battle->BtAttack, 1.0f);
        SetDesignScale(battle->BtKi, 1.0f);
        battle->BtKi->setVisible(true);
        battle->ResetMovePad();
        advance(0.2f);
        // Read only after the reset and the advance, because the touch points of the tests are
        // built as offsets from these two positions. Reading earlier could catch a node that is
        // still on its way.
        pad = battle->GamePad->getPosition();
        ki = battle->BtKi->getPosition();
    }

    // The base set-up can fail fatally without leaving this function, since an ASSERT returns only
    // from the function it stands in. Without the check Begin would run on a half-built
    // environment.
    void SetUp() override {
        BattleSceneTest::SetUp();
        if (HasFatalFailure()) return;
        Begin(ModeStory);
    }

    engine::EventDispatcher& touches() const { return *director()->getEventDispatcher(); }
    // The finger number tells touches apart: a press, its moves and its lift belong together only
    // under the same number. Tests with one finger leave it at 0.
    void Down(const engine::Vec2& p, int finger = 0) { touches().touchBegan(p, finger); }
    void Move(const engine::Vec2& p, int finger = 0) { touches().touchMoved(p, finger); }
    void Up(const engine::Vec2& p, int finger = 0) { touches().touchEnded(p, finger); }
    void Cancel(int finger = 0) { touches().touchCancelled(finger); }

    // An enemy attack announced, half a second to guard, the guard button up.
    void AnnounceAttackWithGuardOffered() {
        // Puts the battle in the state in which DefClick accepts a guard. The 0.5 s given to the
        // timer also sets when the guard takes effect: 0.5 + 1 = 1.5 s after the press.
        battle->Gate.BeginScript(GameScene::ScriptHolder::ComputerTechnique);
        battle->Gate.BeginEnemyAttack();
        battle->Timers.WaitToDefend(0.5f);
        battle->BtDef->setVisible(true);
        battle->Holds.Own(battle->BtDef, true);
        battle->BtDef->setOpacity(255);
    }

    // Writes the state and the pace straight into the hero, so a test starts from known values
    // without a touch of its own. Pace is a factor, not a flag: the tests see 1.0 for a walk, 2.0
    // for a run and 1.4 after a stop.
    void Walking(int state = HeroStateMoveRight, float pace = 1.0f) {
        hero->setheroActionState(state);
        hero->setIsRun(pace);
    }
    float Ki() const { return hero->BarKi->getPercentage(); }
    // The pad shows that it is lit by raising its knob to this z-order, so the order stands in for
    // a flag here.
    bool PadActive() const { return battle->PadButton->getLocalZOrder() == 9999; }

    GameScene* battle = nullptr;
    Character* hero = nullptr;
    engine::Vec2 pad;
    engine::Vec2 ki;
};

}  // namespace

// Checks the zones of the pad by distance. A width of 280 gives a radius of 140. The dead zone
// holds (21, 21), about 29.7 units out, steering is seen from 60 units on, and a run begins at
// exactly 120. A touch 200 units out lies outside the ring and leaves both hero and knob as they
// were.
TEST_F(Controls, PadTouchDownByDistanceFromTheRingCentre) {
    ASSERT_FLOAT_EQ(battle->GamePad->getContentSize().width, 280.0f) << "the ring's nominal size";
    struct Case {
        const char* what;
        float dx, dy;
        int stateBefore;
        int stateAfter;
        float paceAfter;
        bool knobMoves;
    };
    const Case cases[] = {
        {"dead zone stops a mover", 10, -10, HeroStateMoveLeft, HeroStateIdle, 1.4f, true},
        {"dead zone leaves a stander", 21, 21, HeroStateIdle, HeroStateIdle, 1.0f, true},
        {"steers right", 60, 0, HeroStateMoveRight, HeroStateMoveRight, 1.0f, true},
        {"steers up-right", 50, 50, HeroStateMoveRight, HeroStateMoveRightUp, 1.0f, true},
        {"120 units starts a run", 120, 0, HeroStateMoveRight, HeroStateMoveRight, 2.0f, true},
        {"119 units walks", 119, 0, HeroStateMoveRight, HeroStateMoveRight, 1.0f, true},
        {"outside the ring only lights the pad", 200, 0, HeroStateMoveLeft, HeroStateMoveLeft, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a pad at rest; the knob would otherwise still lie where the last
        // case left it, and the comparison with the touch point would mean nothing.
        battle->ResetMovePad();
        advance(0.2f);
        Walking(c.stateBefore);
        const engine::Vec2 p = pad + engine::Vec2(c.dx, c.dy);
        Down(p);
        EXPECT_TRUE(PadActive());
        EXPECT_EQ(hero->getheroActionState(), c.stateAfter);
        EXPECT_FLOAT_EQ(hero->getIsRun(), c.paceAfter);
        // Inside the ring the knob jumps to the exact touch point, so plain equality is enough;
        // the outside case expects it not to be there.
        EXPECT_EQ(battle->PadButton->getPosition() == p, c.knobMoves);
        Up(p);
        EXPECT_FALSE(PadActive()) << "lifting the finger puts the pad to rest";
        EXPECT_EQ(hero->getheroActionState(), HeroStateIdle);
    }
    // A run started on a touch-down does not slow a hero already running.
    Walking(HeroStateMoveRight, 3.0f);
    // 130 units is past the run limit of 120 and still inside the 140 radius, so this touch would
    // start a run at 2.0. The faster pace of 3.0 has to survive it.
    Down(pad + engine::Vec2(130, 0));
    EXPECT_FLOAT_EQ(hero->getIsRun(), 3.0f);
    Up(pad + engine::Vec2(130, 0));
}

TEST_F(Controls, SteeringMovesAndTheirEffects) {
    // The speed is chosen so that cutting to whole steps shows. At 20 degrees the parts are 3 x
    // cos = 2.82 and 3 x sin = 1.03, which become 2 and 1. Straight up gives 0 and the full 3.
    hero->setSpeed(3.0f);
    Walking();
    Down(pad + engine::Vec2(50, 0));
    // Right-up at 20 degrees: whole diagonal steps.
    Move(pad + engine::Vec2(std::cos(20.0f / 57.29578f) * 80, std::sin(20.0f / 57.29578f) * 80));
    EXPECT_EQ(hero->getheroActionState(), HeroStateMoveRightUp);
    EXPECT_FLOAT_EQ(hero->getMoveX(), 2.0f);
    EXPECT_FLOAT_EQ(hero->getMoveY(), 1.0f);
    // Straight up faces left.
    Move(pad + engine::Vec2(0, 90));
    EXPECT_EQ(hero->getheroActionState(), HeroStateMoveUp);
    EXPECT_EQ(hero->getHuongHero(), -1);
    EXPECT_FLOAT_EQ(hero->getMoveX(), 0.0f);
    EXPECT_FLOAT_EQ(hero->getMoveY(), 3.0f);
    // Far outside the ring: the knob stays on the edge, the hero runs and steers.
    Move(pad + engine::Vec2(300, 0));
    // The finger is 300 units out, but the knob is held at the radius, 140 units in the same
    // direction. Unlike a touch-down outside the ring, a move that began on the pad keeps steering
    // out there.
    EXPECT_NEAR(battle->PadButton->getPositionX(), pad.x + 140.0f, 1e-3);
    EXPECT_NEAR(battle->PadButton->getPositionY(), pad.y, 1e-3);
    EXPECT_FLOAT_EQ(hero->getIsRun(), 2.0f);
    EXPECT_EQ(hero->getheroActionState(), HeroStateMoveRight);
    EXPECT_EQ(hero->getHuongHero(), 1);
    // A move onto the right part is not the pad's.
    Move({900, 200});
    // Here x 900 counts as the right part, while other tests use x 700 as the left part, so the
    // border lies between the two. The state and the knob both keep the values of the move before.
    EXPECT_EQ(hero->getheroActionState(), HeroStateMoveRight);
    EXPECT_NEAR(battle->PadButton->getPositionX(), pad.x + 140.0f, 1e-3);
    // Back in the dead zone the hero stops.
    Move(pad + engine::Vec2(5, 5));
    EXPECT_EQ(hero->getheroActionState(), HeroStateIdle);
    // Stopping a moving hero also sets the pace to 1.4, the same value a touch-down in the dead
    // zone gives a mover.
    EXPECT_FLOAT_EQ(hero->getIsRun(), 1.4f);
    Up(pad);
}

// Every enemy can be the chain's target, the first one too: its ID is 0 and
// only kNoOpponent means no target.
TEST_F(Controls, MovingOffTheTargetBreaksTheChain) {
    // Makes sure the loop really covers an enemy with ID 0. Code that tested the ID for being
    // non-zero would treat this one as no target, and only the second enemy would pass.
    ASSERT_EQ(battle->Enemies.at(0)->GetHeroId(), 0);
    ASSERT_GT(battle->Enemies.at(1)->GetHeroId(), 0);
    struct Case {
        float targetDx;
        bool breaks;
    };
    for (Character* target : {battle->Enemies.at(0), battle->Enemies.at(1)}) {
        // The hero walks right, so a positive offset lies ahead of it. Up to 180 units ahead the
        // chain holds, 181 is one unit too far, and -1 puts the target just behind, which breaks
        // the chain at any distance.
        for (const Case c : {Case{100, false}, Case{180, false}, Case{181, true}, Case{-1, true}}) {
            SCOPED_TRACE(testing::Message() << "enemy " << target->GetHeroId() << ", " << c.targetDx);
            hero->setIdEnemy(target->GetHeroId());
            // Set again for every case, since a breaking case clears both the step and the type.
            hero->setcomboState(12);
            hero->setcomboType(2);
            target->setPositionX(hero->getPositionX() + c.targetDx);
            Walking();
            Down(pad + engine::Vec2(60, 0));
            Move(pad + engine::Vec2(70, 0));
            EXPECT_EQ(hero->getcomboState(), c.breaks ? 0 : 12);
            EXPECT_EQ(hero->getcomboType(), c.breaks ? 0 : 2);
            Up(pad);
        }
    }
}

// In lessons 8 and 9 a touch on the pad must neither light it nor turn the hero. The point (60,
// 60) would otherwise steer up-right, so an unchanged state shows that the touch was refused and
// not merely that it agreed with the old direction.
TEST_F(Controls, PadIsLockedInTheKiAndSkillLessons) {
    for (int step : {8, 9}) {
        battle->Lessons.Load(step);
        Walking();
        Down(pad + engine::Vec2(60, 60));
        Move(pad + engine::Vec2(60, 70));
        EXPECT_FALSE(PadActive());
        EXPECT_EQ(hero->getheroActionState(), HeroStateMoveRight);
        // Ends finger 0 without a lift, so the next lesson and the ki press below start with no
        // touch pending.
        Cancel();
    }
    // The ki button still charges.
    hero->BarKi->setPercentage(20.0f);
    // Lesson 9 is still loaded here. The bar is at 20 because a tap at full ki can open the
    // transformation offer instead of charging.
    Down(ki);
    EXPECT_EQ(hero->getheroActionState(), HeroStateChargeKi);
}

// A charge does not end with just any lift: the place of the lift decides. The announced attack
// and the guard button are set up first because ending the charge has to clear them as well.
TEST_F(Controls, ChargeHeldAndReleasedOnBothHalves) {
    hero->BarKi->setPercentage(40.0f);
    battle->Gate.BeginEnemyAttack();
    battle->BtDef->setVisible(true);
    battle->Holds.Own(battle->BtDef, true);

    // Held and let go on the left half: the charge goes on.
    Down(ki);
    EXPECT_EQ(hero->getheroActionState(), HeroStateChargeKi);
    EXPECT_EQ(battle->ChargeFinger, 0);
    Move({700, 300});
    // x 700 counts as the left part, so this lift leaves both the charge and the announced attack
    // standing.
    Up({700, 300});
    EXPECT_EQ(hero->getheroActionState(), HeroStateChargeKi);
    EXPECT_TRUE(battle->IsEnemyAttack());

    // The next touch lifted on the right half ends it.
    Down({1000, 600});
    Up({1000, 600});
    EXPECT_EQ(hero->getheroActionState(), HeroStateToIdle);
    EXPECT_FALSE(battle->IsEnemyAttack()) << "a completed charge clears the announced attack";
    // The guard button is disabled at once but hidden only after a short fade, which is why its
    // visibility is checked after the advance. Between the two it can be seen but not pressed.
    EXPECT_FALSE(battle->BtDef->isEnabled());
    EXPECT_TRUE(battle->BtSkill->isVisible());
    advance(0.1f);
    EXPECT_FALSE(battle->BtDef->isVisible());
    EXPECT_EQ(battle->BtSkill->getOpacity(), 255);
    // The bar is at 40: enough for the skill button, which needs 33, but not full, so the
    // transform signal must stay still.
    EXPECT_EQ(battle->KiCoolDown->getNumberOfRunningActions(), 0u);

    // A full bar with a higher form unlocked: the ki signal blinks.
    std::vector<DataSkill> skills = hero->getDataHeroSkill();
    ASSERT_GT(skills.size(), 4u);
    // In this data "No" goes with a form that is open. The vector is a local copy, so the change
    // reaches the hero only through the setter below.
    skills[4].Unlock = "No";
    hero->setDataHeroSkill(skills);
    hero->BarKi->setPercentage(100.0f);
    // The state is set by hand because a tap on the ki button with a full bar and an open form
    // would offer the transformation and never start a charge.
    hero->setheroActionState(HeroStateChargeKi);
    Down({1000, 600});
    Up({1000, 600});
    EXPECT_TRUE(battle->KiCoolDown->isVisible());
    EXPECT_GT(battle->KiCoolDown->getNumberOfRunningActions(), 0u);
}

// The signal that a full bar can transform blinks all the way in and out,
// a quarter second each way, however it was started.
TEST_F(Controls, TheTransformSignalBlinksFullyInAndOutEveryQuarterSecond) {
    // Two separate ways to start the same signal. Each one has to leave the blink at its very
    // beginning when it returns, since the loop below measures the quarters from that moment.
    const std::pair<const char*, std::function<void()>> roads[] = {
        {"a charge let go on the right",
         [this] {
             hero->setheroActionState(HeroStateChargeKi);
             Down({1000, 600});
             Up({1000, 600});
         }},
        {"the skill and ki buttons shown again",
         [this] {
             battle->CheckMenuSkillAndTrans();
             advance(0.2f);  // the ki button fades in first
         }},
    };
    for (const auto& [what, start] : roads) {
        SCOPED_TRACE(what);
        std::vector<DataSkill> skills = hero->getDataHeroSkill();
        ASSERT_GT(skills.size(), 4u);
        skills[4].Unlock = "No";
        hero->setDataHeroSkill(skills);
        hero->BarKi->setPercentage(100.0f);
        // The second way must not inherit a running blink or its opacity from the first, or it
        // would pass without starting anything.
        battle->KiCoolDown->stopAllActions();
        battle->KiCoolDown->setOpacity(0);
        start();
        ASSERT_TRUE(battle->KiCoolDown->isVisible());
        // Two whole blinks: full at each quarter, gone at each half.
        for (int quarter = 1; quarter <= 4; ++quarter) {
            advance(0.25f);
            // Expected opacities are 255, 0, 255, 0 at 0.25, 0.5, 0.75 and 1.0 s. A linear fade
            // over a quarter second changes by about 17 in a frame of 1/60 s, so the tolerance of
            // 12 does not forgive a whole frame of drift.
            EXPECT_NEAR(battle->KiCoolDown->getOpacity(), quarter % 2 == 1 ? 255 : 0, 12)
                << "after " << quarter * 0.25f << " s";
        }
    }
}

TEST_F(Controls, ChargeBelowThirtyThreeKiShowsNoSkillButton) {
    // One below the 33 ki that the cheapest technique costs. The charge still ends normally on the
    // lift; only the skill button stays away.
    hero->BarKi->setPercentage(32.0f);
    Down(ki);
    Up(ki);
    EXPECT_EQ(hero->getheroActionState(), HeroStateToIdle);
    EXPECT_FALSE(battle->BtSkill->isVisible());
}

// The two fingers are independent, but the charge takes the hero over. Once it has reset the pad,
// the finger still lying there no longer steers, and its lift must not turn the charging hero back
// to idle. Only the ki finger's lift ends the charge.
TEST_F(Controls, TwoFingersPadHeldWhileTheKiFingerCharges) {
    hero->BarKi->setPercentage(10.0f);
    Walking();
    Down(pad + engine::Vec2(60, 0), 0);
    EXPECT_TRUE(PadActive());
    Down(ki, 1);
    EXPECT_EQ(hero->getheroActionState(), HeroStateChargeKi);
    EXPECT_FALSE(PadActive()) << "the charge resets the pad";
    // The pad finger moves and lifts: the hero stands charging.
    Move(pad + engine::Vec2(80, 20), 0);
    Up(pad + engine::Vec2(80, 20), 0);
    EXPECT_EQ(hero->getheroActionState(), HeroStateChargeKi);
    Up(ki, 1);
    EXPECT_EQ(hero->getheroActionState(), HeroStateToIdle);
}

TEST_F(Controls, ACancelledTouchEndsWhatItBegan) {
    // The charge, wherever the finger was.
    hero->BarKi->setPercentage(50.0f);
    Down(ki, 3);
    // A lift at this point would let the charge go on, as x 700 is on the left part. A cancel ends
    // it anyway, because no later lift of this finger can follow.
    Move({700, 300}, 3);
    Cancel(3);
    EXPECT_EQ(hero->getheroActionState(), HeroStateToIdle);
    EXPECT_TRUE(battle->BtSkill->isVisible());
    // The finger has to be given up too; a number kept here would tie the charge to a touch that
    // no longer exists.
    EXPECT_EQ(battle->ChargeFinger, GameScene::kNoFinger);

    // The pad.
    Walking();
    Down(pad + engine::Vec2(60, 0), 4);
    Move(pad + engine::Vec2(60, 40), 4);
    EXPECT_EQ(hero->getheroActionState(), HeroStateMoveRightUp);
    Cancel(4);
    // A cancel leaves the pad as a lift does: hero idle, knob at rest, no finger remembered.
    EXPECT_EQ(hero->getheroActionState(), HeroStateIdle);
    EXPECT_FALSE(PadActive());
    EXPECT_EQ(battle->PadFinger, GameScene::kNoFinger);

    // Another finger's cancel leaves the charge alone.
    Down(ki, 5);
    // Finger 6 lands away from both the pad and the ki button and has no part in the charge, so
    // its cancel must be told apart from finger 5 by number.
    Down({100, 700}, 6);
    Cancel(6);
    EXPECT_EQ(hero->getheroActionState(), HeroStateChargeKi);
}

// Tests the two locks one at a time. In the first pass a combo script runs and no frame is held;
// in the second the script has ended and the pause panel holds the frame. Either one alone must
// block the ki button and the pad.
TEST_F(Controls, TouchesDoNothingWhileAnActionRunsOrThePanelIsUp) {
    hero->BarKi->setPercentage(50.0f);
    for (bool running : {true, false}) {
        if (running)
            battle->Gate.BeginScript(GameScene::ScriptHolder::Combo);
        else
            battle->Gate.EndScript(GameScene::ScriptHolder::Combo);
        battle->HoldFrame(GameScene::FrameHolder::PausePanel, !running);
        Walking();
        Down(ki);
        Down(pad + engine::Vec2(60, 60), 1);
        EXPECT_EQ(hero->getheroActionState(), HeroStateMoveRight);
        EXPECT_FALSE(PadActive());
        // Both fingers are dropped so that the second pass does not begin with touches left from
        // the first.
        Cancel(1);
        Cancel();
    }
}

TEST_F(Controls, SkillButtonOpensTheMenuFromTheRightHalf) {
    battle->BtSkill->setVisible(true);
    battle->BtSkill->setOpacity(255);
    // 70 ki covers the first two techniques, at 33 and 66, but not the third at 100.
    hero->BarKi->setPercentage(70.0f);
    Down(battle->BtSkill->getPosition());
    Up(battle->BtSkill->getPosition());
    // An open menu counts as a running action, which is what keeps the pad and the ki button quiet
    // beneath it. The old buttons fade first and are hidden only after the advance.
    EXPECT_TRUE(battle->IsActionRunning());
    EXPECT_TRUE(battle->BtSkillA->isVisible());
    advance(0.1f);
    EXPECT_FALSE(battle->BtSkill->isVisible());
    EXPECT_FALSE(battle->BtKi->isVisible());
}

// ---------------------------------------------------------------------------
// Attack, guard, techniques

TEST_F(Controls, AttackAcceptsOnePressPerLockout) {
    ASSERT_TRUE(touchNode(battle->BtAttack));
    EXPECT_EQ(hero->getheroActionState(), HeroStateAttack1);
    EXPECT_EQ(hero->getcomboState(), 0) << "no enemy in reach: the strike misses and the chain starts over";
    // The strike type may be any of three, so only its range can be checked.
    EXPECT_GE(hero->getcomboType(), 1);
    EXPECT_LE(hero->getcomboType(), 3);
    EXPECT_FLOAT_EQ(hero->getIsRun(), 1.4f);
    EXPECT_FALSE(battle->BtAttack->isEnabled());

    // A second press inside 0.22 s is not delivered.
    hero->setheroActionState(HeroStateIdle);
    hero->setcomboState(0);
    // Timeline from the first press: the second comes at 0.2 s, inside the 0.22 s lockout, and the
    // button is checked again at 0.25 s, when the lockout is over.
    advance(0.2f);
    touchNode(battle->BtAttack);
    EXPECT_EQ(hero->getcomboState(), 0);
    advance(0.05f);
    EXPECT_TRUE(battle->BtAttack->isEnabled());

    // A running chain goes on without restarting at the first step (and,
    // missing, starts over).
    hero->setcomboState(13);
    hero->setheroActionState(HeroStateIdle);
    touchNode(battle->BtAttack);
    EXPECT_EQ(hero->getcomboState(), 0);
}

// The same press has two outcomes, decided by the loaded lesson. In lesson 9 the menu stays and
// the action goes on; with lesson 0 the press closes the menu and returns the hero to idle instead
// of striking.
TEST_F(Controls, AttackClosesTheSkillMenuOutsideTheTutorialOnly) {
    hero->BarKi->setPercentage(70.0f);
    battle->SkillClick();
    ASSERT_TRUE(battle->IsActionRunning());
    battle->Lessons.Load(9);
    battle->AttackClick();
    EXPECT_TRUE(battle->IsActionRunning()) << "the skill lesson keeps the menu";
    EXPECT_TRUE(battle->BtSkillA->isVisible());

    // Lets the 0.22 s lockout of the first attack run out, so the second call is judged by the
    // lesson alone.
    advance(0.25f);
    battle->Lessons.Load(0);
    battle->AttackClick();
    EXPECT_FALSE(battle->IsActionRunning());
    EXPECT_EQ(hero->getheroActionState(), HeroStateToIdle);
    EXPECT_FLOAT_EQ(hero->getIsRun(), 1.4f);
    advance(0.2f);
    EXPECT_FALSE(battle->BtSkillA->isVisible());
}

TEST_F(Controls, AttackClosesTheTransformationOffer) {
    battle->TransClick();
    ASSERT_TRUE(battle->BtLowTrans->isVisible());
    advance(0.25f);
    battle->AttackClick();
    EXPECT_FALSE(battle->IsActionRunning());
    advance(0.15f);
    EXPECT_FALSE(battle->BtLowTrans->isVisible());
    EXPECT_FALSE(battle->BtLowTrans->isEnabled());
    EXPECT_FALSE(battle->BtHighTrans->isVisible());
    // On offer the high button stands at y 454, above the low one at 314. Closing brings it back
    // to the low button's place, from where the next offer can raise it again.
    EXPECT_EQ(battle->BtHighTrans->getPosition(), engine::Vec2(1237, 314));
}

// The same press on a hurt hero can end in a guard, a counter or a miss. The test therefore
// repeats it 30 times, checks the rules of whichever outcome came, and asks only that both a guard
// and something else turned up.
TEST_F(Controls, AttackWhileHurtGuardsCountersOrMisses) {
    hero->setDefRate(0);
    int guards = 0, others = 0;
    for (int press = 0; press < 30; ++press) {
        // The hurt state and the chain step are written anew for every press because a guard
        // clears the chain and ends in another state.
        hero->setheroActionState(HeroStateHurt);
        hero->setcomboState(12);
        battle->AttackClick();
        if (hero->getheroActionState() == HeroStateGuard) {
            ++guards;
            EXPECT_EQ(hero->getcomboState(), 0);
            advance(0.26f);
            EXPECT_EQ(hero->getheroActionState(), HeroStateToIdle) << "the guard ends after 0.25 s";
        } else {
            ++others;
            // A counter starts the counter exchange; a miss leaves the hero hurt.
            if (hero->getheroActionState() != HeroStatePayBack) {
                EXPECT_EQ(hero->getheroActionState(), HeroStateHurt);
                EXPECT_EQ(hero->getcomboState(), 12);
            }
            // Longer than the 0.22 s attack lockout, so the next press starts fresh, just as after
            // the guard branch.
            advance(0.26f);
        }
    }
    EXPECT_GT(guards, 0);
    EXPECT_GT(others, 0);
}

TEST_F(Controls, GuardCostsFiftyKiAndClampsAtZero) {
    battle->DefClick();
    EXPECT_NE(hero->getheroActionState(), HeroStateGuard) << "no attack announced";

    // The cost is taken from the bar and stopped at the bottom: 80 - 50 = 30, while 30 - 50 would
    // be -20 and becomes 0. A guard is thus allowed with less than 50 ki.
    for (auto [before, after] : {std::pair{80.0f, 30.0f}, std::pair{30.0f, 0.0f}}) {
        SCOPED_TRACE(before);
        hero->BarKi->setPercentage(before);
        // The second bar trails the first. It starts at the same value so that its later drop can
        // come only from this guard.
        hero->BarLostKi->setPercentage(before);
        AnnounceAttackWithGuardOffered();
        ASSERT_TRUE(touchNode(battle->BtDef));
        EXPECT_EQ(hero->getheroActionState(), HeroStateGuard);
        EXPECT_EQ(hero->LbHit->getString(), "0");
        EXPECT_FALSE(battle->BtDef->isEnabled());
        // The steps follow one guard. At 1.4 s nothing is paid yet, as payment is due at 0.5 + 1 =
        // 1.5 s. By 1.8 s the ki is gone and the button hidden, by 2.5 s the trailing bar has
        // caught up, and by 3.1 s the hero has left the guard.
        advance(1.4f);
        EXPECT_FLOAT_EQ(Ki(), before) << "the guard waits DefendTime + 1 s";
        advance(0.4f);
        EXPECT_FLOAT_EQ(Ki(), after);
        EXPECT_FALSE(battle->BtDef->isVisible());
        advance(0.7f);
        EXPECT_FLOAT_EQ(hero->BarLostKi->getPercentage(), after);
        advance(0.6f);
        EXPECT_EQ(hero->getheroActionState(), HeroStateToIdle);
    }
}

// The guard's effect sounds the hit spark and the guard with the sounds on,
// and nothing with them off.
TEST_F(Controls, TheGuardSoundsOnlyWithTheSoundsOn) {
    for (bool music : {true, false}) {
        SCOPED_TRACE(music ? "sounds on" : "sounds off");
        // The battle and the hero each carry their own flag, and both are switched together so
        // that neither can sound alone.
        battle->IsMusic = music;
        hero->IsMusic = music;
        hero->BarKi->setPercentage(80.0f);
        AnnounceAttackWithGuardOffered();
        audio().clear();
        battle->DefClick();
        // Reaches past the 1.5 s at which the guard takes effect, so in the silent pass an empty
        // list means that the sounds were held back and not that they were still to come.
        advance(2.0f);
        const std::vector<std::string> expected =
            music ? std::vector<std::string>{"explosion.wav", "doZant.wav"} : std::vector<std::string>{};
        EXPECT_EQ(audio().effectsPlayed(), expected);
        advance(1.0f);
    }
}

// The pressed look of every battle button that gives itself one: up to 1.15
// in 0.03 s, held 0.1 s, back to 1.0 in 0.05 s.
TEST_F(Controls, EachPressedButtonPulsesToItsSizeAndBack) {
    struct Case {
        const char* what;
        // Functions instead of node pointers, because every case runs in a new battle: a button
        // taken from an earlier scene would no longer be valid.
        engine::Node* (*button)(const GameScene&);
        void (*click)(GameScene&);
        bool enemyAttack;
    };
    const Case cases[] = {
        {"attack", [](const GameScene& g) -> engine::Node* { return g.BtAttack; },
         [](GameScene& g) { g.AttackClick(); }, false},
        {"guard", [](const GameScene& g) -> engine::Node* { return g.BtDef; }, [](GameScene& g) { g.DefClick(); },
         true},
        {"skill menu", [](const GameScene& g) -> engine::Node* { return g.BtSkill; },
         [](GameScene& g) { g.SkillClick(); }, false},
        {"technique 1", [](const GameScene& g) -> engine::Node* { return g.BtSkillA; },
         [](GameScene& g) { g.SkillAClick(); }, false},
        {"technique 2", [](const GameScene& g) -> engine::Node* { return g.BtSkillB; },
         [](GameScene& g) { g.SkillBClick(); }, false},
        {"technique 3", [](const GameScene& g) -> engine::Node* { return g.BtSkillC; },
         [](GameScene& g) { g.SkillCClick(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::test::ResetHeadlessDirector();
        // The reset does away with the scene that SetUp started, so battle, hero, pad and ki have
        // to be filled again before anything is touched.
        Begin(ModeStory);
        engine::Node* button = c.button(*battle);
        ASSERT_NE(button, nullptr);
        // A full bar lets even the third technique, at 100 ki, accept its press.
        hero->BarKi->setPercentage(100.0f);
        // The guard is the one button here that answers only to an announced attack; without this
        // its click would do nothing and show no pulse.
        if (c.enemyAttack) {
            battle->Gate.BeginScript(GameScene::ScriptHolder::ComputerTechnique);
            battle->Gate.BeginEnemyAttack();
            battle->Timers.WaitToDefend(0.5f);
        }
        // Stops whatever the scene itself is doing to the button and sets a scale of 1.0, so the
        // peak measured below belongs to the click alone.
        button->stopAllActions();
        SetDesignScale(button, 1.0f);
        c.click(*battle);
        float peak = 0;
        // After 0.1 s the growth (done at 0.03 s) is over and the hold lasts until 0.13 s, so the
        // peak and the present scale are both 1.15. Another 0.1 s leads to 0.2 s, past the end at
        // 0.18 s. A peak above 1.15 would show an overshoot.
        for (int frame = 0; frame < 6; ++frame) {  // 0.1 s
            step();
            peak = std::max(peak, button->getScaleX());
        }
        EXPECT_NEAR(peak, 1.15f, 1e-4f);
        EXPECT_NEAR(button->getScaleX(), 1.15f, 1e-4f) << "held";
        advance(0.1f);
        EXPECT_NEAR(button->getScaleX(), 1.0f, 1e-4f) << "back";
    }
}

TEST_F(Controls, EachTechniqueWaitsForItsKi) {
    struct Case {
        void (GameScene::*click)();
        float ki;
        bool fires;
    };
    // Each price is tried 0.1 below and exactly at the limit, so the limits 33, 66 and 100 are
    // themselves enough to fire.
    const Case cases[] = {
        {&GameScene::SkillAClick, 32.9f, false}, {&GameScene::SkillAClick, 33.0f, true},
        {&GameScene::SkillBClick, 65.9f, false}, {&GameScene::SkillBClick, 66.0f, true},
        {&GameScene::SkillCClick, 99.9f, false}, {&GameScene::SkillCClick, 100.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ki);
        // A fired technique hides the attack button, so it is shown again before every case;
        // otherwise a refusal after a success would look like another success.
        battle->BtAttack->setVisible(true);
        battle->BtAttack->setOpacity(255);
        hero->BarKi->setPercentage(c.ki);
        (battle->*c.click)();
        // The buttons fade before they are hidden, and the effect can be read only once that is
        // over.
        advance(0.2f);
        // A fired technique puts the action buttons away.
        EXPECT_EQ(battle->BtAttack->isVisible(), !c.fires);
    }
    // No technique while an enemy attack is announced.
    battle->BtAttack->setVisible(true);
    battle->Gate.BeginEnemyAttack();
    hero->BarKi->setPercentage(100.0f);
    battle->SkillAClick();
    advance(0.2f);
    EXPECT_TRUE(battle->BtAttack->isVisible());
}

// ---------------------------------------------------------------------------
// Transformation and combos

TEST_F(Controls, FullKiTapOffersTheTransformationWithTheHighButton) {
    std::vector<DataSkill> skills = hero->getDataHeroSkill();
    ASSERT_GT(skills.size(), 6u);
    for (size_t i = 4; i <= 6; ++i) skills[i].Unlock = "No";
    hero->setDataHeroSkill(skills);
    ASSERT_EQ(hero->GetClassHero(), "Class4");
    hero->BarKi->setPercentage(100.0f);

    Down(ki);
    EXPECT_TRUE(battle->IsActionRunning());
    EXPECT_NE(hero->getheroActionState(), HeroStateChargeKi);
    EXPECT_TRUE(battle->BtLowTrans->isVisible());
    EXPECT_TRUE(battle->BtLowTrans->isEnabled());
    EXPECT_EQ(battle->BtLowTrans->getNormalImageName(), battle->GetImageTrans("Class1", 0));
    EXPECT_EQ(battle->BtHighTrans->getNormalImageName(), battle->GetImageTrans("Class4", 1));
    EXPECT_TRUE(battle->BtHighTrans->isVisible());
    // Both buttons are shown at once but travel and fade for a moment; their places and opacity
    // are final only after this.
    advance(0.12f);
    EXPECT_EQ(battle->BtLowTrans->getPosition(), engine::Vec2(1237, 314));
    EXPECT_EQ(battle->BtHighTrans->getPosition(), engine::Vec2(1237, 454));
    EXPECT_EQ(battle->BtHighTrans->getOpacity(), 255);
    EXPECT_FALSE(battle->BtKi->isVisible());
    Up(ki);

    // The high button: 0.15 s later the ki button is back, 1.25 s later the fight.
    ASSERT_TRUE(touchNode(battle->BtHighTrans));
    EXPECT_FALSE(battle->BtLowTrans->isEnabled()) << "one transformation per offer";
    // 0.16 s is just past the 0.15 s after which the ki button returns. The 1.1 s below bring the
    // total to 1.26 s, just past the 1.25 s at which the action ends, so the fight stays held
    // between the two.
    advance(0.16f);
    EXPECT_FALSE(battle->BtHighTrans->isVisible());
    EXPECT_FALSE(battle->BtLowTrans->isVisible());
    EXPECT_TRUE(battle->BtKi->isVisible());
    EXPECT_TRUE(battle->IsActionRunning());
    advance(1.1f);
    EXPECT_FALSE(battle->IsActionRunning());
}

// The counterpart to the offer: the bar is just as full, but no form has been opened, so the same
// tap falls back to an ordinary charge and holds no script.
TEST_F(Controls, FullKiTapChargesWhenNoHigherFormIsOpen) {
    hero->BarKi->setPercentage(100.0f);
    ASSERT_EQ(hero->GetClassHero(), hero->getHerosClass());
    Down(ki);
    EXPECT_EQ(hero->getheroActionState(), HeroStateChargeKi);
    EXPECT_FALSE(battle->BtLowTrans->isVisible());
    EXPECT_FALSE(battle->IsActionRunning());
}

// Presses each combo button and records the moment of every counted hit. The third combo and the
// special have two timetables, chosen by the room between the hero, who faces right, and the right
// edge. With w = 1334, 480 units of room still give the first timetable of combo 3 and 479 the
// second; for the special the same border lies at 550.
TEST_F(Controls, ComboButtonsCountTheirHitsOnTheirTimetables) {
    const float w = 1334.0f;
    struct Case {
        const char* what;
        void (GameScene::*click)();
        float heroX;
        std::vector<float> hits;  // seconds after the press
        const char* name;
        size_t marks;
    };
    const Case cases[] = {
        {"combo 1", &GameScene::Combo1Click, 300, {0.2f, 0.6f, 1.0f}, "COMBO", 4},
        {"combo 2", &GameScene::Combo2Click, 300, {0.2f, 0.4f, 0.7f, 1.1f, 1.5f}, "COMBO 2", 5},
        {"combo 3, room", &GameScene::Combo3Click, w - 480, {0.2f, 0.4f, 0.8f, 1.25f, 1.65f, 2.05f}, "COMBO 3", 6},
        {"combo 3, edge", &GameScene::Combo3Click, w - 479, {0.2f, 0.6f, 0.9f, 1.3f, 1.7f, 2.1f}, "COMBO 3", 6},
        {"special, room",
         &GameScene::ComboSpecClick,
         w - 550,
         {0.2f, 0.5f, 0.8f, 1.1f, 1.5f, 1.8f, 2.2f, 2.6f, 5.6f},
         "SPECIAL",
         6},
        {"special, edge",
         &GameScene::ComboSpecClick,
         w - 549,
         {0.2f, 0.6f, 1.0f, 1.4f, 1.8f, 2.0f, 2.4f, 2.8f, 5.8f},
         "SPECIAL",
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        battle->ShowActionBar(false);
        EndEveryScript(*battle);
        // All cases share one battle, so the bar, the scripts and the hit count of the last combo
        // are cleared first. A script still open would make the next press do nothing.
        battle->Score.ClearHits();
        hero->setHuongHero(1);
        hero->setPositionX(c.heroX);
        hero->BarCombo->setPercentage(100.0f);
        std::invoke(c.click, battle);
        EXPECT_TRUE(battle->IsActionRunning());
        EXPECT_EQ(battle->LbNameSkill->getString(), c.name);
        const auto shown = std::count_if(battle->ActionBar.begin(), battle->ActionBar.end(),
                                         [](const engine::Sprite* mark) { return mark->isVisible(); });
        EXPECT_EQ(static_cast<size_t>(shown), c.marks);
        // Whatever its length, the row of marks closes with this picture, so the last visible
        // place is checked and not a fixed one.
        EXPECT_EQ(battle->ActionBar[c.marks - 1]->getResourceName(), "C.png");

        // A second combo while this one runs does nothing.
        battle->Combo1Click();
        std::vector<float> counted;
        // 400 frames are about 6.7 s, longer than the latest hit at 5.8 s. The bound only keeps a
        // missing hit from looping for ever; the loop normally stops once enough hits are in.
        for (int frame = 1; frame <= 400 && counted.size() < c.hits.size(); ++frame) {
            const int before = battle->HitCount;
            step();
            // Several hits in one frame would be recorded as one, which the size check below would
            // catch. The time is counted in frames from the press.
            if (battle->HitCount != before) counted.push_back(static_cast<float>(frame) * kFrameTime);
        }
        ASSERT_EQ(counted.size(), c.hits.size());
        for (size_t hit = 0; hit < c.hits.size(); ++hit) {
            // A hit is seen on the frame that reaches its time, so it may come up to one frame
            // late; the extra hundredth covers rounding.
            EXPECT_NEAR(counted[hit], c.hits[hit], 1.01f * kFrameTime) << "hit " << hit + 1;
        }
        // The special spends the whole combo bar, while the three plain combos leave it full.
        EXPECT_FLOAT_EQ(hero->BarCombo->getPercentage(), c.name == std::string("SPECIAL") ? 0.0f : 100.0f);
    }
}

// ---------------------------------------------------------------------------
// Menu buttons

TEST_F(Controls, PausePanelResumeAndHome) {
    battle->BtPause->setVisible(true);
    battle->Holds.Own(battle->BtPause, true);
    ASSERT_TRUE(touchNode(battle->BtPause));
    // The panel needs time to open, and the battle counts as paused only once it has.
    advance(0.3f);
    EXPECT_TRUE(battle->IsPauseGame());
    ASSERT_TRUE(touchNode(battle->BtResume));
    EXPECT_FALSE(battle->IsPauseGame());

    ASSERT_TRUE(touchNode(battle->BtPause));
    advance(0.3f);
    ASSERT_TRUE(battle->IsPauseGame());
    audio().clear();
    // Any value but the default would do: it shows later that going home clears the mode and
    // leaves the tutorial progress alone.
    settings().setIntegerForKey(kUserTutorial, 3);
    ASSERT_TRUE(touchNode(battle->BtHome));
    // The result is not checked because the button may already be closed to touches; the single
    // click sound shows that the second tap had no effect.
    touchNode(battle->BtHome);
    EXPECT_EQ(audio().effectsPlayed(), std::vector<std::string>{"BtClick.mp3"}) << "home acts once";
    EXPECT_EQ(audio().lastMusic(), "BgSound.mp3");
    // Leaving goes in steps: the mode is still stored right after the tap, is cleared by 0.12 s,
    // and the home screen runs by 0.17 s.
    EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), ModeStory);
    advance(0.12f);
    EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), ModeNone);
    EXPECT_EQ(settings().getIntegerForKey(kUserTutorial), 3);
    advance(0.05f);
    ASSERT_NE(runningScene(), nullptr);
    EXPECT_NE(dynamic_cast<Home*>(runningScene()->getChildren().at(0)), nullptr);
}

// The pad held by one finger while another pauses: a finger lifted under
// the panel is not heard then, so the hero it steered stops when the battle
// resumes; a finger still down steers on.
TEST_F(Controls, APadFingerLiftedUnderThePausePanelStopsTheHeroOnResume) {
    for (const bool lifted : {true, false}) {
        SCOPED_TRACE(lifted ? "lifted under the panel" : "still held");
        // Finger 1 keeps the pad so that the taps on the pause and resume buttons do not count as
        // its own lift.
        Down(pad + engine::Vec2(60, 0), 1);
        Move(pad + engine::Vec2(80, 0), 1);
        ASSERT_EQ(hero->getheroActionState(), HeroStateMoveRight);
        battle->BtPause->setVisible(true);
        battle->Holds.Own(battle->BtPause, true);
        ASSERT_TRUE(touchNode(battle->BtPause));
        advance(0.3f);
        ASSERT_TRUE(battle->IsPauseGame());
        // The hold keeps this lift from being acted on, so the pad has to find out on resume that
        // its finger is gone.
        if (lifted) Up(pad + engine::Vec2(80, 0), 1);
        ASSERT_TRUE(touchNode(battle->BtResume));
        advance(0.2f);
        EXPECT_EQ(hero->getheroActionState(), lifted ? HeroStateIdle : HeroStateMoveRight);
        EXPECT_EQ(PadActive(), !lifted);
        // The finger that stayed down still owns the pad after the pause, and its lift stops the
        // hero in the usual way.
        if (!lifted) Up(pad + engine::Vec2(80, 0), 1);
        EXPECT_EQ(hero->getheroActionState(), HeroStateIdle);
    }
}

// A charge or a steering whose finger lifts while something holds input is
// not heard then; it ends when input is free again and no finger is on it,
// whatever held it: the charge stops with its sound, as the lift would have
// stopped it, and the pad and the attack answer again. A finger still down,
// or a charge let go on the left part, goes on.
TEST_F(Controls, APressLiftedWhileInputWasHeldEndsWhenInputIsFree) {
    using Script = GameScene::ScriptHolder;
    // A pair of actions that take input away and give it back. Release has to bring the battle to
    // the point where input is free, because the hero is examined directly afterwards.
    struct Holder {
        const char* what;
        std::function<void()> hold, release;
    };
    const Holder holders[] = {
        {"the pause panel",
         [&] {
             battle->BtPause->setVisible(true);
             battle->Holds.Own(battle->BtPause, true);
             ASSERT_TRUE(touchNode(battle->BtPause));
             advance(0.3f);
             ASSERT_TRUE(battle->IsPauseGame());
         },
         [&] {
             ASSERT_TRUE(touchNode(battle->BtResume));
             advance(0.3f);
         }},
        {"a hero change's frame", [&] { battle->HoldFrame(GameScene::FrameHolder::HeroChange, true); },
         [&] { battle->HoldFrame(GameScene::FrameHolder::HeroChange, false); }},
        {"a lesson's telling", [&] { battle->Gate.BeginScript(Script::Lesson); },
         [&] { battle->EndScript(Script::Lesson); }},
        {"a computer's technique", [&] { battle->Gate.BeginScript(Script::ComputerTechnique); },
         [&] { battle->EndScript(Script::ComputerTechnique); }},
        {"a lesson's telling inside a transformation",
         [&] {
             battle->Gate.BeginScript(Script::Transformation);
             battle->Gate.BeginScript(Script::Lesson);
         },
         [&] {
             // Ending the inner hold must not settle the press, since the transformation still
             // keeps input. Only the second ending frees it.
             battle->EndScript(Script::Lesson);
             EXPECT_EQ(hero->getheroActionState(), HeroStateChargeKi) << "ended while the transformation held";
             battle->EndScript(Script::Transformation);
         }},
    };
    struct Lift {
        const char* what;
        bool lifted;
        engine::Vec2 at;  // where the ki finger lifts
        bool ends;
    };
    const Lift lifts[] = {
        {"lifted on the ki button", true, ki, true},
        {"lifted on the left part", true, {700, 300}, false},
        {"still down", false, ki, false},
    };
    for (const Holder& h : holders) {
        for (const Lift& l : lifts) {
            SCOPED_TRACE(std::string(h.what) + ", " + l.what);
            hero->setheroActionState(HeroStateIdle);
            // A low bar makes the press a plain charge; a full one could lead to the
            // transformation offer.
            hero->BarKi->setPercentage(10.0f);
            Down(ki, 1);
            ASSERT_EQ(hero->getheroActionState(), HeroStateChargeKi);
            // Read once the charge has begun, so it names the sound that must be stopped. Clearing
            // the record next leaves only the calls made from the hold on.
            const unsigned sound = hero->getSoundIds();
            audio().clear();
            h.hold();
            // Move first, then the lift, both with the finger that began the charge, so the place
            // of the lift is the one under test.
            if (l.lifted) Move(l.at, 1), Up(l.at, 1);
            EXPECT_EQ(hero->getheroActionState(), HeroStateChargeKi) << "heard under the hold";
            h.release();
            const auto& calls = audio().calls();
            // Worked out before the clean-up below, whose own lift also ends the charge and would
            // otherwise be counted as the release's work.
            const bool soundStopped = std::any_of(calls.begin(), calls.end(), [&](const auto& call) {
                return call.kind == engine::RecordingAudioBackend::Kind::StopEffect && call.id == sound;
            });
            EXPECT_EQ(hero->getheroActionState() != HeroStateChargeKi, l.ends);
            EXPECT_EQ(soundStopped, l.ends) << "the charge's sound";
            // This finger is still on the ki button, and lifting it there ends the charge as
            // usual. What remains charging afterwards is the case let go on the left part.
            if (!l.lifted) Up(ki, 1);
            if (hero->getheroActionState() == HeroStateChargeKi) {
                Down({1000, 600}, 2);  // the next lift on the right part ends it
                Up({1000, 600}, 2);
            }
            EXPECT_NE(hero->getheroActionState(), HeroStateChargeKi);
            // The pad and the attack answer again.
            hero->setheroActionState(HeroStateIdle);
            // A new finger number shows that neither the charge nor its old finger keeps the pad
            // occupied after the hold.
            Down(pad + engine::Vec2(60, 0), 3);
            Move(pad + engine::Vec2(80, 0), 3);
            EXPECT_EQ(hero->getheroActionState(), HeroStateMoveRight);
            Up(pad + engine::Vec2(80, 0), 3);
            EXPECT_EQ(hero->getheroActionState(), HeroStateIdle);
            EXPECT_TRUE(engine::IsReachable(*battle->BtAttack));
            advance(0.3f);
        }
        // The steering's twin case: the hero it steered stops.
        if (std::string(h.what).find("transformation") != std::string::npos) continue;
        // The nested hold is passed over here because its release itself expects a charging hero,
        // which a steering one is not.
        hero->setheroActionState(HeroStateIdle);
        Down(pad + engine::Vec2(60, 0), 4);
        Move(pad + engine::Vec2(80, 0), 4);
        ASSERT_EQ(hero->getheroActionState(), HeroStateMoveRight);
        h.hold();
        Up(pad + engine::Vec2(80, 0), 4);
        h.release();
        EXPECT_EQ(hero->getheroActionState(), HeroStateIdle) << "the hero walks on with no finger";
        EXPECT_FALSE(PadActive());
        advance(0.3f);
    }
}

// Taps while the panel opens or closes: the pause acts once, and a pause
// tapped while the frame still shrinks gets its whole panel.
TEST_F(Controls, PauseTappedWhileThePanelMoves) {
    battle->BtPause->setVisible(true);
    battle->Holds.Own(battle->BtPause, true);
    audio().clear();
    ASSERT_TRUE(touchNode(battle->BtPause));
    advance(0.1f);
    touchNode(battle->BtPause);
    EXPECT_EQ(audio().effectsPlayed(), std::vector<std::string>{"BtClick.mp3"}) << "the pause acts once";
    EXPECT_FALSE(battle->IsPauseGame()) << "still opening";
    advance(0.15f);
    ASSERT_TRUE(battle->IsPauseGame());

    ASSERT_TRUE(touchNode(battle->BtResume));
    // Short enough that the panel is still closing, yet the pause button must already take the
    // tap.
    advance(0.05f);
    ASSERT_TRUE(touchNode(battle->BtPause)) << "back as soon as the panel goes";
    advance(0.3f);
    EXPECT_TRUE(battle->IsPauseGame());
    EXPECT_TRUE(battle->LbPause->isVisible());
    EXPECT_TRUE(battle->BgPause->isVisible()) << "the closing's end does not hide the new panel";
    EXPECT_TRUE(battle->BgPauseMessage->isVisible());
    // 0.9 is the full height of the frame, so the second opening ran to its end and was not cut
    // short by the shrinking.
    EXPECT_FLOAT_EQ(battle->BgPauseMessage->getScaleY(), 0.9f);
    EXPECT_TRUE(battle->BtResume->isEnabled());
}

// The battle has no back key: neither in play nor with the panel up does it
// leave, pause or resume.
TEST_F(Controls, TheBackKeyDoesNothingInBattle) {
    pressBack();
    advance(0.3f);
    // The same scene is still running, which rules out both leaving and restarting.
    EXPECT_EQ(Battle(), battle);
    EXPECT_FALSE(battle->IsPauseGame());
    EXPECT_FALSE(battle->BgPause->isVisible());
    // Called directly, so the test does not need the pause button to be on screen.
    battle->PauseClick();
    advance(0.3f);
    ASSERT_TRUE(battle->IsPauseGame());
    pressBack();
    advance(0.3f);
    EXPECT_EQ(Battle(), battle);
    EXPECT_TRUE(battle->IsPauseGame());
    EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), ModeStory);
}

TEST_F(Controls, ReplayStartsTheSameBattleAfreshOnce) {
    const int mapId = battle->MapId;  // the old screen is gone once the new one runs
    battle->BtPause->setVisible(true);
    battle->Holds.Own(battle->BtPause, true);
    ASSERT_TRUE(touchNode(battle->BtPause));
    advance(0.3f);
    audio().clear();
    ASSERT_TRUE(touchNode(battle->BtReplay));
    // A second tap before the next frame: one click sound shows that only one new battle was asked
    // for.
    touchNode(battle->BtReplay);
    EXPECT_EQ(audio().effectsPlayed(), std::vector<std::string>{"BtClick.mp3"});
    step();
    GameScene* fresh = Battle();
    ASSERT_NE(fresh, nullptr);
    // Only the addresses are compared. The old scene may be gone by now, so nothing may be read
    // through battle from here on.
    EXPECT_NE(fresh, battle);
    EXPECT_FALSE(fresh->IsPauseGame());
    EXPECT_EQ(fresh->ModeGame, ModeStory);
    EXPECT_EQ(fresh->MapId, mapId);
}

TEST_F(Controls, MenuButtonsWithMusicOffMakeNoSound) {
    settings().setBoolForKey(kUserMusic, false);
    // The scene holds its own flag beside the stored setting, so both are turned off before the
    // record is cleared.
    battle->IsMusic = false;
    audio().clear();
    battle->PauseClick();
    advance(0.3f);
    battle->HomeClick();
    advance(0.2f);
    // The whole record is checked and not just the effects, since going home with the music on
    // also changes the track.
    EXPECT_TRUE(audio().calls().empty());
}

// Skips the story battle that Controls::SetUp would start by calling the base set-up directly. The
// battle and hero pointers therefore stay null until the test calls Begin with its own mode.
class HeroChange : public Controls {
  protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        if (HasFatalFailure()) return;
    }
};

TEST_F(HeroChange, SwapsToTheLivingPartnerAndStartsTheCooldown) {
    Begin(ModeStoryTwo);
    ASSERT_EQ(battle->Heroes.size(), 2u);
    battle->BtChange->setVisible(true);
    battle->Holds.Own(battle->BtChange, true);
    ASSERT_TRUE(touchNode(battle->BtChange));
    EXPECT_EQ(battle->IndexHero, 1);
    // The change time leaves 0 as the sign that the cooldown has begun; a refused change keeps it
    // at 0.
    EXPECT_FLOAT_EQ(battle->ChangeTime, 0.01f);
    EXPECT_TRUE(battle->IsActionRunning());
    // The battle counts as paused although no panel is up, because the change holds the frame
    // under its own name.
    EXPECT_TRUE(battle->IsPauseGame());
    EXPECT_FALSE(battle->BtChange->isVisible());
    EXPECT_FALSE(battle->BtChange->isEnabled());

    // Refused while the change runs.
    battle->ChangeClick();
    EXPECT_EQ(battle->IndexHero, 1);
    // And once it is over, back to the first hero.
    battle->EndScript(GameScene::ScriptHolder::HeroChange);
    // The change holds both a script and the frame, and both must be let go before another one is
    // accepted. With two heroes the index then goes from 1 back to 0.
    battle->HoldFrame(GameScene::FrameHolder::HeroChange, false);
    battle->ChangeClick();
    EXPECT_EQ(battle->IndexHero, 0);
}

TEST_F(HeroChange, RefusedWithThePartnerDown) {
    Begin(ModeStoryTwo);
    // A partner without health cannot be brought in, and the refusal must leave no trace: no pause
    // and no cooldown.
    battle->Heroes[1]->SetHeroHp(0.0f);
    battle->ChangeClick();
    EXPECT_EQ(battle->IndexHero, 0);
    EXPECT_FALSE(battle->IsPauseGame());
    EXPECT_FLOAT_EQ(battle->ChangeTime, 0.0f);
}

TEST_F(HeroChange, InABossFightOnlyWhileTheBossLives) {
    Begin(ModeBoss2);
    // The partner is the same in both halves of the test; only the boss's health changes, from 0
    // to 100, so it alone decides between refusal and change.
    battle->Enemies.at(0)->SetHeroHp(0.0f);
    battle->ChangeClick();
    EXPECT_EQ(battle->IndexHero, 0);
    EXPECT_FALSE(battle->IsPauseGame());
    battle->Enemies.at(0)->SetHeroHp(100.0f);
    battle->ChangeClick();
    EXPECT_EQ(battle->IndexHero, 1);
}

TEST_F(HeroChange, RefusedInTheArena) {
    Begin(ModeArena);
    // Adding the same fighter again gives the roster a second entry, so the refusal must come from
    // the mode and not from the lack of a partner.
    battle->Roster.AddHero(battle->Heroes[0]);  // even with a second fighter at hand
    battle->ChangeClick();
    EXPECT_FALSE(battle->IsPauseGame());
    EXPECT_EQ(battle->IndexHero, 0);
}
