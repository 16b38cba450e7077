// State actions: how long each lasts, the state it ends in, and what it
// leaves on screen and in the audio.

#include <gtest/gtest.h>

#include <functional>

#include "FighterTest.h"
#include "engine/Audio.h"

using namespace fighter;
using engine::Vec2;

namespace {

// Lets a test tell "the action left the state alone" from "the action set it to HeroStateToIdle",
// which is also the state of a fresh fighter.
constexpr int kUntouched = 99;  // a state no action sets

class CharacterActions : public FighterTest {
  protected:
    // The order matters: the first update runs while the fighter is in its starting state and lets
    // it begin its idle loop; the marker state is written afterwards, so whatever the tests read
    // later was set by the action under test.
    Character* Ready(float hp = 1000.0f) {
        Character* fighter = Make("Tavik", "Class1", false, hp);
        fighter->update(kFrameTime);
        fighter->setheroActionState(kUntouched);
        return fighter;
    }
    // Tells whether a file was played since the last clear, not when or how often. The list is
    // kept in a local so that begin and end come from the same container.
    bool Played(const std::string& file) const {
        const auto files = audio().effectsPlayed();
        return std::find(files.begin(), files.end(), file) != files.end();
    }
};

// Each row is sampled 0.05 s before and 0.05 s after its length. For runWithDirection that means
// 1.25 s, still kUntouched, and 1.35 s, HeroStateToIdle. Rows whose two states are equal check
// that the state holds through that time.
TEST_F(CharacterActions, EachActionEndsInItsStateAfterItsLength) {
    struct Case {
        const char* name;
        int mode;
        std::function<void(Character*)> start;
        // The state expected straight after the call and up to the end. kUntouched here means the
        // action writes no state when it starts, so a caller that needs the fighter marked as busy
        // has to do that itself.
        int stateDuring;
        float length;
        int stateAfter;
    };
    const Case cases[] = {
        {"runWithDirection", ModeStory,
         [](Character* f) {
             f->runWithDirection({300, 150}, 0.5f);
         },
         kUntouched, 1.3f, HeroStateToIdle},
        {"SwapHero", ModeStory,
         [](Character* f) {
             f->SwapHero({200, 100});
         },
         HeroStateBusy, 0.95f, HeroStateBusy},
        {"Fly up", ModeFree, [](Character* f) { f->Fly(true); }, HeroStateFlyChange, 0.35f, HeroStateToIdle},
        {"GetupAction", ModeStory, [](Character* f) { f->GetupAction(); }, kUntouched, 0.39f, HeroStateToIdle},
        {"KnocDownAction", ModeStory, [](Character* f) { f->KnocDownAction(); }, kUntouched, 1.84f, HeroStateToIdle},
        {"Die", ModeStory, [](Character* f) { f->Die(); }, kUntouched, 1.7f, HeroStateDead},
        {"Die in a boss fight", ModeBoss3, [](Character* f) { f->Die(); }, kUntouched, 1.5f, HeroStateDead},
        {"ActionCombo", ModeStory,
         [](Character* f) {
             f->setcomboType(1);
             f->setcomboState(11);
             f->ActionCombo();
         },
         kUntouched, 0.265f, HeroStateToIdle},
        {"LuyenLuc", ModeStory, [](Character* f) { f->LuyenLuc(); }, kUntouched, 2.0f, kUntouched},
        {"DefAction", ModeStory, [](Character* f) { f->DefAction(); }, kUntouched, 0.6f, kUntouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The mode has to be set before Ready, because a fighter takes it over at creation. Die
        // shows the effect: 1.7 s in story mode, 1.5 s in a boss fight.
        SetMode(c.mode);
        Character* fighter = Ready();
        c.start(fighter);
        EXPECT_EQ(fighter->getheroActionState(), c.stateDuring);
        advance(c.length - 0.05f);
        EXPECT_EQ(fighter->getheroActionState(), c.stateDuring);
        advance(0.1f);
        EXPECT_EQ(fighter->getheroActionState(), c.stateAfter);
        fighter->removeFromParent();
    }
}

// HP decides both the sound and the ending. With 1 HP the fighter plays the knock-down sound and
// is up again after 1.84 s; with 0 HP it plays the death sound, stays on the last knock-down frame
// and its state is not written.
TEST_F(CharacterActions, KnockDownGetsUpOnlyWithHpLeft) {
    SetMusic(true);
    Character* alive = Ready(1.0f);
    alive->KnocDownAction();
    EXPECT_TRUE(Played("Tavik_DinhDon.wav"));
    step();
    EXPECT_EQ(alive->getSpriteFrame(), Frame("tavik_knockdown_01.png"));
    advance(1.9f);
    EXPECT_EQ(alive->getheroActionState(), HeroStateToIdle);
    EXPECT_EQ(alive->getSpriteFrame(), Frame("tavik_getup_03.png"));

    // Forgets the first fighter's sounds, so that the check for Tavik_DinhDon.wav below speaks of
    // the second fighter alone.
    audio().clear();
    Character* down = Ready(0.0f);
    down->KnocDownAction();
    EXPECT_TRUE(Played("Tavik_Die.wav"));
    EXPECT_FALSE(Played("Tavik_DinhDon.wav"));
    // More than twice the 1.84 s of a full knock-down and get-up, so a get-up that merely came
    // late would still be noticed.
    advance(4.0f);
    EXPECT_EQ(down->getheroActionState(), kUntouched);
    EXPECT_EQ(down->getSpriteFrame(), Frame("tavik_knockdown_03.png"));
}

TEST_F(CharacterActions, DieFadesOutExceptInBossFights) {
    Character* enemy = Make("Lissar", "Class1", true);
    enemy->setIsMoveBar(true);
    enemy->Die();
    // 1.75 s lies between two events: body and shadow have faded out by 1.7 s, while the bars have
    // been fading for just 0.05 s and are still partly visible. At 1.85 s they are gone too.
    advance(1.75f);
    EXPECT_EQ(enemy->getOpacity(), 0);
    EXPECT_EQ(enemy->SpriteShadow->getOpacity(), 0);
    EXPECT_GT(enemy->BarHp->getOpacity(), 0);  // the bars fade 1.7 s after the start
    advance(0.1f);
    EXPECT_EQ(enemy->BarHp->getOpacity(), 0);
    EXPECT_EQ(enemy->SpriteEmptyHp->getOpacity(), 0);

    SetMode(ModeBoss1);
    Character* boss = Make("Vorix", "Class1", true);
    boss->setIsMoveBar(true);
    boss->Die();
    // Past both the 1.5 s length of the boss death and the 1.85 s by which an ordinary enemy's
    // bars have faded, so full opacity here means that no fade was started, not that it is still
    // to come.
    advance(2.0f);
    EXPECT_EQ(boss->getheroActionState(), HeroStateDead);
    EXPECT_TRUE(boss->isVisible());
    EXPECT_EQ(boss->getOpacity(), 255);
    EXPECT_EQ(boss->BarHp->getOpacity(), 255);
}

TEST_F(CharacterActions, SwapHeroLeavesTheFighterHiddenAtThePointReadyToShow) {
    Character* fighter = Ready();
    fighter->SwapHero({200, 100});
    advance(1.0f);
    EXPECT_EQ(fighter->getheroActionState(), HeroStateBusy);
    EXPECT_FALSE(fighter->isVisible());
    EXPECT_FALSE(fighter->SpriteShadow->isVisible());
    EXPECT_EQ(fighter->getPosition(), Vec2(200, 100));
    EXPECT_EQ(fighter->SpriteShadow->getPosition(), Vec2(200, 90));
    // Opacity is back at 255 although the fighter is hidden, so making body and shadow visible is
    // enough to show them again. The shadow rests 10 below the body: y 100 gives 90.
    EXPECT_EQ(fighter->getOpacity(), 255);
    EXPECT_EQ(fighter->SpriteShadow->getOpacity(), 255);
    EXPECT_FALSE(fighter->SpriteFlash->isVisible());
}

// Height changes are relative: each call moves the body by 220 from where it is. Two take-offs and
// one landing leave it at 220 + 220 - 220 = 220 above the ground with getIsFly already false, so
// callers must test the flag before they call Fly.
TEST_F(CharacterActions, FlightTakesOffAndLandsByItsHeight) {
    SetMode(ModeFree);
    Character* fighter = Ready();
    const float ground = fighter->getPositionY();
    fighter->Fly(true);
    advance(0.4f);
    EXPECT_TRUE(fighter->getIsFly());
    EXPECT_FLOAT_EQ(fighter->getPositionY(), ground + 220.0f);
    EXPECT_FALSE(fighter->SpriteShadow->isVisible());
    fighter->Fly(true);  // the action itself does not test the flag
    advance(0.4f);
    EXPECT_FLOAT_EQ(fighter->getPositionY(), ground + 440.0f);
    fighter->Fly(false);
    advance(0.4f);
    EXPECT_FALSE(fighter->getIsFly());
    EXPECT_FLOAT_EQ(fighter->getPositionY(), ground + 220.0f);
    EXPECT_TRUE(fighter->SpriteShadow->isVisible());
    EXPECT_EQ(fighter->getOpacity(), 255);
}

TEST_F(CharacterActions, RunWithDirectionBringsBodyAndShadowToTheTarget) {
    Character* fighter = Ready();
    fighter->runWithDirection({300, 150}, 0.5f);
    advance(1.35f);
    EXPECT_EQ(fighter->getPosition(), Vec2(300, 150));
    // Here the shadow ends on the same point as the body, unlike after SwapHero, where it lies 10
    // lower.
    EXPECT_EQ(fighter->SpriteShadow->getPosition(), Vec2(300, 150));
    EXPECT_EQ(fighter->getSpriteFrame(), Frame("tavik_idle_00.png"));
}

TEST_F(CharacterActions, ActionComboPlaysTheAttackOfTypeAndStep) {
    struct Case {
        int type, state;
        const char* frame;
    };
    const Case cases[] = {{3, 12, "tavik_daxuong_02.png"},
                          {1, 14, "tavik_damlen_04.png"},
                          {2, 16, "tavik_daxuong_02.png"},
                          {2, 99, "tavik_dangang_02.png"}};
    for (const Case& c : cases) {
        Character* fighter = Ready();
        fighter->setcomboType(c.type);
        fighter->setcomboState(c.state);
        fighter->ActionCombo();
        // The attacks hold two frames of 0.1 s, so at 0.2 s the second one shows. Type 1 with step
        // 14 plays damlen_03 then damlen_04. The step 99 row shows that type 2 still gets an
        // attack, dangang, for a step far from those in the other rows.
        advance(0.2f);
        EXPECT_EQ(fighter->getSpriteFrame(), Frame(c.frame)) << c.type << "/" << c.state;
    }
}

TEST_F(CharacterActions, IdleKeepsThePartsRunningWhileWalkAndRunStopThem) {
    Character* fighter = Ready();
    // A 2 s move is long enough to be still running at each check, so a count of 0 means that Walk
    // stopped the shadow's actions and not that the move ran out.
    fighter->SpriteShadow->runAction(engine::MoveBy::create(2.0f, {10, 0}));
    fighter->IdleActions();
    EXPECT_EQ(fighter->SpriteShadow->getNumberOfRunningActions(), 2u);  // the loop and the move
    fighter->Walk();
    EXPECT_EQ(fighter->SpriteShadow->getNumberOfRunningActions(), 0u);
    step();
    EXPECT_EQ(fighter->getSpriteFrame(), Frame("tavik_walk_01.png"));
    fighter->Run();
    step();
    EXPECT_EQ(fighter->getSpriteFrame(), Frame("tavik_run_00.png"));
}

TEST_F(CharacterActions, ChargingShowsTheAuraAndPlaysItsSounds) {
    SetMusic(true);
    Character* fighter = Ready();
    // Walking first gives the body a known animation. ChoseForm must leave it running, whereas
    // LuyenLuc further down ends with the aura hidden and the idle frame on the body.
    fighter->Walk();
    step();
    fighter->ChoseForm();
    step();
    EXPECT_TRUE(fighter->SpriteAura->isVisible());
    EXPECT_EQ(fighter->SpriteAura->getPosition(), fighter->getPosition() + Vec2(0, 50));
    EXPECT_EQ(fighter->getSpriteFrame(), Frame("tavik_walk_01.png"));  // the body keeps its animation
    EXPECT_TRUE(Played("aura.wav"));
    EXPECT_TRUE(Played("Tavik_LuyenLuc.wav"));
    // The id the fighter keeps is that of the first effect played; the voice that is also started
    // must not overwrite it.
    const unsigned auraId = audio().effectCalls().front().id;
    EXPECT_EQ(fighter->getSoundIds(), auraId);

    fighter->LuyenLuc();
    step();
    EXPECT_TRUE(Played("powerup.wav"));
    advance(2.1f);
    EXPECT_FALSE(fighter->SpriteAura->isVisible());
    EXPECT_EQ(fighter->getSpriteFrame(), Frame("tavik_idle_00.png"));
}

TEST_F(CharacterActions, MusicOffPlaysNothingAndKeepsTheSoundId) {
    Character* fighter = Ready(0.0f);
    // An arbitrary id that no sound handed out: if one of the calls stored a play result although
    // music is off, 42 would be lost. HP 0 sends KnocDownAction down its death-sound branch.
    fighter->setSoundIds(42);
    fighter->KiBoots();
    fighter->KnocDownAction();
    fighter->DefAction();
    fighter->HurtAction();
    advance(0.5f);
    EXPECT_TRUE(audio().effectsPlayed().empty());
    EXPECT_EQ(fighter->getSoundIds(), 42u);
}

TEST_F(CharacterActions, DieActionFadesAndHidesTheFigure) {
    Character* fighter = Ready();
    fighter->DieAction();
    advance(0.75f);
    EXPECT_FALSE(fighter->isVisible());
    EXPECT_FALSE(fighter->SpriteShadow->isVisible());
    EXPECT_EQ(fighter->getOpacity(), 0);
}

// The battle may take the body off its layer while the bars, the shadow or
// the title plate still play steps that read the fighter.
TEST_F(CharacterActions, StepsOnTheCompanionNodesOutliveTheBodyLeavingItsLayer) {
    Character* fighter = Make("Lissar", "Class1", true, 1000.0f);
    fighter->setIsMoveBar(true);
    // The companion nodes are fetched while the fighter is certainly alive. Once it leaves the
    // layer, just the steps queued on these nodes keep it in memory, so the checks at the end go
    // through the nodes and not through the fighter.
    engine::ProgressTimer* bar = fighter->BarHp;
    engine::Label* number = fighter->LbHp;
    engine::Label* title = fighter->LbHeroSkill;
    fighter->ActionHpEffects(100.0f, 0.5f);
    fighter->RunTitleZant(0.2f);
    fighter->Die();
    fighter->removeFromParent();
    title->removeFromParent();
    step();  // nothing else holds the body now

    // Covers the 0.5 s delay of the HP effect and the fade 1.7 s after Die. The number needs the
    // fighter's HP when its step runs: 1000 - 100 = 900, or 90 percent on the bar.
    advance(2.0f);
    EXPECT_EQ(number->getString(), "900");
    EXPECT_FLOAT_EQ(bar->getPercentage(), 90.0f);
    EXPECT_EQ(bar->getOpacity(), 0);  // the over-head bar faded with the dead fighter's shadow
}

}  // namespace
