// The three techniques on their time lines, the HP and ki bars, the damage
// text, the title plate and the hit sparks.

#include <gtest/gtest.h>

#include "FighterTest.h"
#include "engine/Audio.h"

using namespace fighter;
using engine::Vec2;

namespace {

class CharacterBeams : public FighterTest {
  protected:
    // Busy and combo step 14 both differ from the values a finished technique leaves,
    // HeroStateToIdle and 0, so the tests can see the moment at which it ends. The update comes
    // first so that the idle loop is already running.
    Character* Ready(const std::string& name = "Tavik", bool enemy = false) {
        Character* fighter = Make(name, "Class1", enemy);
        fighter->update(kFrameTime);
        fighter->setheroActionState(HeroStateBusy);
        fighter->setcomboState(14);
        return fighter;
    }
    std::vector<std::string> Played() const { return audio().effectsPlayed(); }
};

TEST_F(CharacterBeams, StoredBeamChargeLastsTwoAndAHalfSecondsAndEndsAtRest) {
    for (bool third : {false, true}) {
        SCOPED_TRACE(third ? "beam 3" : "beam 1");
        Character* fighter = Ready();
        // Runs the action the fighter holds directly, without ActionZant1 or ActionZant3 around
        // it, so the change to idle and the reset of the combo step must come from inside this
        // sequence.
        fighter->runAction(third ? fighter->getheroLuyenZant3Action() : fighter->getheroLuyenZant1Action());
        EXPECT_FLOAT_EQ(fighter->getheroLuyenZant1Action()->getDuration(), 2.5f);
        advance(2.45f);
        EXPECT_EQ(fighter->getheroActionState(), HeroStateBusy);
        advance(0.1f);
        EXPECT_EQ(fighter->getheroActionState(), HeroStateToIdle);
        EXPECT_EQ(fighter->getcomboState(), 0);
        // The idle loop took over from inside the sequence and keeps running.
        advance(0.4f);
        // Idle began at 2.5 s and the clock now stands at 2.95 s. At 0.3 s a frame, 0.45 s into
        // the loop is index 1. Had the end of the sequence stopped the loop with it, idle_00 would
        // still show.
        EXPECT_EQ(fighter->getSpriteFrame(), Frame("tavik_idle_01.png"));
        fighter->removeFromParent();
    }
}

TEST_F(CharacterBeams, BeamOneTimeline) {
    SetMusic(true);
    Character* fighter = Ready();
    // Positions below are checked relative to this point, so the test holds for whatever place the
    // fighter was created at.
    const Vec2 at = fighter->getPosition();
    fighter->ActionZant1();
    EXPECT_TRUE(fighter->SpriteAura->isVisible());
    EXPECT_EQ(fighter->SpriteAura->getPosition(), at + Vec2(0, 50));
    step();
    EXPECT_EQ(Played(), (std::vector<std::string>{"aura.wav", "Tavik_LuyenLuc.wav"}));
    EXPECT_EQ(fighter->getSpriteFrame(), Frame("tavik_luyenluc_00.png"));

    advance(1.05f);  // charge: the ball glows at its start point
    EXPECT_TRUE(fighter->SpriteCauZant->isVisible());
    EXPECT_EQ(fighter->PosCauZant, at + Vec2(-15, 30));
    EXPECT_EQ(fighter->PosCauZantEnd, at + Vec2(145, 50));
    EXPECT_EQ(fighter->SpriteCauZant->getPosition(), fighter->PosCauZant);
    EXPECT_EQ(fighter->getSpriteFrame(), Frame("tavik_zant_01.png"));
    const std::vector<std::string> charged = Played();
    // The first two entries are the aura and charge voice already checked; cutting them off leaves
    // the sounds of the second phase, in order.
    EXPECT_EQ(std::vector<std::string>(charged.begin() + 2, charged.end()),
              (std::vector<std::string>{"changeBeam.wav", "Tavik_Zant1.wav"}));

    advance(1.45f);  // 2.5 s: fire
    EXPECT_FALSE(fighter->SpriteCauZant->isVisible());
    EXPECT_TRUE(fighter->SpriteZant->isVisible());
    EXPECT_EQ(fighter->SpriteZant->getPosition(), at + Vec2(650, 0));
    EXPECT_FLOAT_EQ(fighter->SpriteZant->getScaleX(), 2.15f);
    EXPECT_EQ(Played().back(), "zantBay.wav");
    EXPECT_EQ(fighter->getSpriteFrame(), Frame("tavik_zant_02.png"));
    EXPECT_EQ(fighter->getheroActionState(), HeroStateBusy);

    // The end time is the sum of two stored sequences: 2.5 s of charge plus 1.0 s of firing. The
    // beam sprite runs on its own actions and is hidden slightly later, so it gets a check of its
    // own.
    advance(1.0f);  // 3.5 s: back at rest, the beam gone 0.02 s later
    EXPECT_EQ(fighter->getheroActionState(), HeroStateToIdle);
    EXPECT_EQ(fighter->getcomboState(), 0);
    EXPECT_FALSE(fighter->SpriteAura->isVisible());
    advance(0.05f);
    EXPECT_FALSE(fighter->SpriteZant->isVisible());
    // The ball is left scaled to 0, not just hidden, so the next charge can grow it from nothing.
    EXPECT_FLOAT_EQ(fighter->SpriteCauZant->getScaleX(), 0.0f);
}

TEST_F(CharacterBeams, FacingLeftMirrorsTheBeamAndTheChargePoints) {
    Character* fighter = Ready("Sevrin");
    // Facing has to be set before the technique starts. It flips the beam's x offset and x scale,
    // 650 to -650 and 2.15 to -2.15, while the y scale of 2.2 keeps its sign.
    fighter->setHuongHero(-1);
    const Vec2 at = fighter->getPosition();
    fighter->ActionZant3();
    advance(1.05f);
    EXPECT_EQ(fighter->PosCauZant, at + Vec2(20, 46));
    EXPECT_EQ(fighter->PosCauZantEnd, at + Vec2(180, 80));  // Sevrin holds the ball behind
    advance(1.5f);
    EXPECT_EQ(fighter->SpriteZant->getPosition(), at + Vec2(-650, 0));
    EXPECT_FLOAT_EQ(fighter->SpriteZant->getScaleX(), -2.15f);
    EXPECT_FLOAT_EQ(fighter->SpriteZant->getScaleY(), 2.2f);
}

// The enemy is created last on purpose: the voice must follow the fighter's side and not the order
// of creation. Both still play changeBeam.wav, which shows that the enemy's charge did run.
TEST_F(CharacterBeams, ThirdBeamVoiceBelongsToThePlayersSide) {
    SetMusic(true);
    Character* hero = Ready("Nexo");
    Character* enemy = Ready("Lissar", true);  // created last
    hero->LuyenCauZant3();
    enemy->LuyenCauZant3();
    const std::vector<std::string> played = Played();
    EXPECT_EQ(std::count(played.begin(), played.end(), "Nexo_Zant3.wav"), 1);
    EXPECT_EQ(std::count(played.begin(), played.end(), "Lissar_Zant3.wav"), 0);
    EXPECT_EQ(std::count(played.begin(), played.end(), "changeBeam.wav"), 2);
}

TEST_F(CharacterBeams, EnergyBallTimeline) {
    SetMusic(true);
    Character* fighter = Ready();
    const Vec2 at = fighter->getPosition();
    // An absolute point on the layer, unlike the offsets from the fighter used for the beams.
    const Vec2 target(1100, 250);
    // The time in each remark below is the sum of the advances so far: 1.05 + 1.3 = 2.35, then
    // 2.65, 3.0 and 3.1 s.
    fighter->ActionZant2(target);
    advance(1.05f);
    EXPECT_TRUE(fighter->SpriteCauZant->isVisible());
    EXPECT_EQ(fighter->getSpriteFrame(), Frame("tavik_zant_03.png"));
    EXPECT_EQ(Played().back(), "changeBeam.wav");
    advance(1.3f);  // 2.35 s: grown over the head
    EXPECT_EQ(fighter->SpriteCauZant->getPosition(), at + Vec2(0, 200));
    EXPECT_FLOAT_EQ(fighter->SpriteCauZant->getScaleX(), 1.4f);

    advance(0.3f);  // 2.65 s: thrown
    EXPECT_EQ(fighter->getSpriteFrame(), Frame("tavik_zant_04.png"));
    const std::vector<std::string> played = Played();
    EXPECT_EQ(std::vector<std::string>(played.end() - 2, played.end()),
              (std::vector<std::string>{"zantBay.wav", "Tavik_Zant2.wav"}));
    advance(0.35f);  // 3.0 s: at the target
    // The ball reaches the target before it is put away: at 3.0 s it is there and visible with the
    // fighter still busy, and 0.1 s later both have ended.
    EXPECT_EQ(fighter->SpriteCauZant->getPosition(), target);
    EXPECT_TRUE(fighter->SpriteCauZant->isVisible());
    EXPECT_EQ(fighter->getheroActionState(), HeroStateBusy);
    advance(0.1f);  // 3.1 s: gone, at rest
    EXPECT_FALSE(fighter->SpriteCauZant->isVisible());
    EXPECT_FALSE(fighter->SpriteAura->isVisible());
    EXPECT_EQ(fighter->getheroActionState(), HeroStateToIdle);
    EXPECT_EQ(fighter->getcomboState(), 0);
}

// State reset, beam and clean-up are steps of the body's sequence, so stopping the body drops them
// together: the state stays busy and the beam does not appear. The ball loops on its own node and
// is not reached. Whoever interrupts a technique must set the next state itself.
TEST_F(CharacterBeams, AnInterruptedTechniqueNeverFinishes) {
    Character* fighter = Ready();
    fighter->ActionZant1();
    advance(1.2f);
    fighter->HurtAction();  // a hit stops the body
    advance(3.0f);
    EXPECT_EQ(fighter->getheroActionState(), HeroStateBusy);
    EXPECT_FALSE(fighter->SpriteZant->isVisible());
    EXPECT_TRUE(fighter->SpriteCauZant->isVisible());  // the ball keeps looping where it is

    fighter->ActionZant1();  // the next technique takes it over
    // Long enough for a full beam of 3.5 s and the late hiding of its sprite, counted from the new
    // start and not from the interrupted one.
    advance(3.6f);
    EXPECT_EQ(fighter->getheroActionState(), HeroStateToIdle);
    EXPECT_FALSE(fighter->SpriteCauZant->isVisible());
}

TEST_F(CharacterBeams, MusicOffKeepsEveryTechniqueSilent) {
    Character* fighter = Ready();
    fighter->setSoundIds(7);
    fighter->ActionZant1();
    // Each wait outlasts its technique, 3.5 s for the beam and 3.1 s for the ball, so that sounds
    // placed late on the time line also get their chance to break the silence.
    advance(3.6f);
    fighter->ActionZant2({900, 200});
    advance(3.2f);
    fighter->ShowHitZantEffect();
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(fighter->getSoundIds(), 7u);
}

// --- bars and texts ---

TEST_F(CharacterBeams, HpEffectClampsAtZeroAndWritesTheWholeNumber) {
    // Percentages are of the record's 1000 HP. Damage 987.1 leaves 12.9: the text drops the
    // fraction and shows 12, while the bar keeps it and shows 1.29. Damage 1500 would give -500
    // and is held at 0.
    struct Case {
        float hp, damage;
        const char* text;
        float percent;
    };
    const Case cases[] = {
        {1000.0f, 1500.0f, "0", 0.0f},
        {1000.0f, 987.1f, "12", 1.29f},
        {1000.0f, 250.0f, "750", 75.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        Character* fighter = Ready();
        fighter->SetHeroHp(c.hp);
        fighter->ActionHpEffect(c.damage, true);
        EXPECT_GE(fighter->GetHeroHp(), 0.0f);
        EXPECT_EQ(fighter->LbHp->getString(), c.text);
        // Covers the bar as well as the slower trail behind it, so both must have arrived at the
        // same percentage.
        advance(1.1f);
        EXPECT_NEAR(fighter->BarHp->getPercentage(), c.percent, 1e-3);
        EXPECT_NEAR(fighter->BarLostHp->getPercentage(), c.percent, 1e-3);
        EXPECT_EQ(fighter->BarHp->getOpacity(), static_cast<uint8_t>(fighter->GetColorHp(c.percent)));
    }
}

// A record without HP (a damaged row) gives an empty bar at the lowest
// opacity, never a bar of no number.
TEST_F(CharacterBeams, ARecordWithoutHpShowsAnEmptyBar) {
    Character* fighter = Place(Character::createCharacter(Record("Tavik", 0.0f), "Class1", Centre(), false));
    ASSERT_NE(fighter, nullptr);
    fighter->ActionHpEffect(0.0f, false);
    advance(0.5f);
    EXPECT_FLOAT_EQ(fighter->BarHp->getPercentage(), 0.0f);
    EXPECT_EQ(fighter->BarHp->getOpacity(), 70);
}

TEST_F(CharacterBeams, OverHeadBarShowsAfterAStrongHitThenFades) {
    Character* enemy = Ready("Lissar", true);
    enemy->setIsMoveBar(true);
    enemy->setHuongHero(-1);
    const Vec2 at = enemy->getPosition();
    enemy->ActionHpEffect(100.0f, true);
    // The x offset of 10 follows the facing: -10 for this enemy turned left, +10 for the boss
    // below turned right. The bar and its empty frame must share one position or they would drift
    // apart on screen.
    EXPECT_EQ(enemy->BarHp->getPosition(), at + Vec2(-10, 130));
    EXPECT_EQ(enemy->SpriteEmptyHp->getPosition(), at + Vec2(-10, 130));
    // A strong hit keeps the bar at full opacity for more than 2 s, then fades it quickly: still
    // 255 at 2.15 s, 0 at 2.3 s.
    advance(2.15f);
    EXPECT_EQ(enemy->BarHp->getOpacity(), 255);
    EXPECT_EQ(enemy->SpriteEmptyHp->getOpacity(), 255);
    advance(0.15f);
    EXPECT_EQ(enemy->BarHp->getOpacity(), 0);
    EXPECT_EQ(enemy->BarLostHp->getOpacity(), 0);
    EXPECT_EQ(enemy->SpriteEmptyHp->getOpacity(), 0);
    EXPECT_FLOAT_EQ(enemy->BarLostHp->getPercentage(), 90.0f);

    // A light hit leaves it shown; a boss fight hangs it higher.
    enemy->ActionHpEffect(100.0f, false);
    // Longer than the 2.3 s by which the strong hit's bar was gone, so a bar still at full opacity
    // means no fade was queued.
    advance(2.5f);
    EXPECT_EQ(enemy->SpriteEmptyHp->getOpacity(), 255);
    SetMode(ModeBoss2);
    Character* boss = Ready("Vorix", true);
    boss->setIsMoveBar(true);
    boss->ActionHpEffect(10.0f, false);
    EXPECT_EQ(boss->BarHp->getPosition(), boss->getPosition() + Vec2(10, 140));
}

TEST_F(CharacterBeams, TeamHpEffectsShowAfterTheDelayAndMayRaiseHp) {
    Character* fighter = Ready();
    fighter->ActionHpEffects(400.0f, 0.5f);
    // The HP value changes at once, while number and bar wait for the delay. Game logic that reads
    // GetHeroHp is therefore ahead of what the player sees.
    EXPECT_FLOAT_EQ(fighter->GetHeroHp(), 600.0f);
    EXPECT_EQ(fighter->LbHp->getString(), "1000");
    advance(0.55f);
    EXPECT_EQ(fighter->LbHp->getString(), "600");
    // At 0.85 s the bar has finished but the trail has not begun. The trail ends at 0.5 + 0.5 +
    // 0.3 = 1.3 s, and the next check is at 1.35 s.
    advance(0.3f);
    EXPECT_FLOAT_EQ(fighter->BarHp->getPercentage(), 60.0f);
    EXPECT_FLOAT_EQ(fighter->BarLostHp->getPercentage(), 100.0f);
    advance(0.5f);  // the trail follows 0.5 s after the delay, in 0.3 s
    EXPECT_FLOAT_EQ(fighter->BarLostHp->getPercentage(), 60.0f);

    fighter->ActionHpEffects(-200.0f, 0.0f);  // healing runs the bar up in 1.0 s
    EXPECT_FLOAT_EQ(fighter->GetHeroHp(), 800.0f);
    // Half of the 1.0 s run from 60 to 80 should show about 70; the tolerance of 0.5 allows for
    // the clock not stopping exactly on the half second.
    advance(0.5f);
    EXPECT_NEAR(fighter->BarHp->getPercentage(), 70.0f, 0.5f);
    advance(0.55f);
    EXPECT_FLOAT_EQ(fighter->BarHp->getPercentage(), 80.0f);
}

TEST_F(CharacterBeams, KiBarRunTimeDependsOnTheTarget) {
    struct Case {
        float target;
        float runTime;
    };
    // Just two targets have a run time of their own, 0 with 0.5 s and 100 with 1.0 s. The 99.9 row
    // shows that 100 is matched exactly: a nearly full bar gets the ordinary 0.2 s.
    const Case cases[] = {{0.0f, 0.5f}, {100.0f, 1.0f}, {99.9f, 0.2f}, {66.0f, 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        Character* fighter = Ready();
        // Both bars start at 50, which is none of the targets, so the "not there yet" checks
        // cannot pass or fail by coincidence.
        fighter->BarKi->setPercentage(50.0f);
        fighter->BarLostKi->setPercentage(50.0f);
        fighter->RunEffectKi(50.0f, c.target, 0.3f);
        // Delay plus run time, less a margin. For target 0 this is 0.75 s, before the end at 0.8
        // s; the next check at 0.85 s lies just after it.
        advance(0.3f + c.runTime - 0.05f);
        EXPECT_NE(fighter->BarKi->getPercentage(), c.target);
        advance(0.1f);
        EXPECT_FLOAT_EQ(fighter->BarKi->getPercentage(), c.target);
        EXPECT_NE(fighter->BarLostKi->getPercentage(), c.target);  // the trail starts now and takes 0.3 s
        advance(0.3f);
        EXPECT_FLOAT_EQ(fighter->BarLostKi->getPercentage(), c.target);
    }
}

// What a move may spend is what the ki bar shows; a fighter whose bar could
// not be made has nothing to spend.
TEST_F(CharacterBeams, TheKiToSpendIsTheBarsFillAndNoneWithoutABar) {
    Character* fighter = Ready();
    fighter->BarKi->setPercentage(40.0f);
    EXPECT_FLOAT_EQ(fighter->BarKiPercent(), 40.0f);
    // The pointer is put aside and given back at the end, so the fighter does not go into the
    // clean-up without the bar it was created with.
    engine::ProgressTimer* bar = fighter->BarKi;
    fighter->BarKi = nullptr;
    EXPECT_FLOAT_EQ(fighter->BarKiPercent(), 0.0f);
    fighter->BarKi = bar;
}

TEST_F(CharacterBeams, HitTextTitlePlateAndSparksEndPutAway) {
    Character* fighter = Ready();
    const Vec2 at = fighter->getPosition();
    fighter->LbHit->setString("-250");
    fighter->RunHitText(0.2f);
    EXPECT_EQ(fighter->LbHit->getPosition(), at + Vec2(40, 80));
    // After the 0.2 s delay the text rises by 100, from y offset 80 to 180, and is put away by
    // scale and opacity, not by visibility. Whoever shows it again must bring back both.
    advance(1.55f);
    EXPECT_FLOAT_EQ(fighter->LbHit->getScaleX(), 0.0f);
    EXPECT_EQ(fighter->LbHit->getOpacity(), 0);
    EXPECT_EQ(fighter->LbHit->getPosition(), at + Vec2(40, 180));

    // Puts the plate in its closed form, height 0. RunTitleZant opens it by height to 1.2 and
    // closes it to 0 again, so its end state is ready for the next title.
    fighter->SpriteTitleZant->setScale(1.1f, 0.0f);
    fighter->RunTitleZant(0.5f);
    advance(0.75f);
    EXPECT_TRUE(fighter->LbHeroSkill->isVisible());
    EXPECT_FLOAT_EQ(fighter->SpriteTitleZant->getScaleY(), 1.2f);
    advance(1.1f);
    EXPECT_FALSE(fighter->LbHeroSkill->isVisible());
    EXPECT_FLOAT_EQ(fighter->SpriteTitleZant->getScaleY(), 0.0f);

    SetMode(ModeBoss1);
    Character* boss = Ready("Vorix", true);
    boss->FightEffectAction();
    EXPECT_EQ(boss->SpriteFight->getPosition(), boss->getPosition() + Vec2(80, 40));
    // This fighter was created before the mode changed and stands on the player's side; its spark
    // keeps the x offset of 40, where the boss has 80.
    fighter->FightEffectAction();
    EXPECT_EQ(fighter->SpriteFight->getPosition(), at + Vec2(40, 40));
    fighter->setHuongHero(-1);
    fighter->DefActionEffect();
    EXPECT_EQ(fighter->SpriteDef->getPosition(), at + Vec2(30, 12));
    EXPECT_FLOAT_EQ(fighter->SpriteDef->getScaleX(), -1.1f);
    fighter->ShowHitZantEffect();
    EXPECT_EQ(fighter->SpriteHit->getPosition(), at + Vec2(0, 30));
    advance(1.2f);
    // The casts give the braced list a single element type, which the range-based loop needs to
    // deduce it.
    for (engine::Node* spark :
         {static_cast<engine::Node*>(fighter->SpriteFight), static_cast<engine::Node*>(fighter->SpriteDef),
          static_cast<engine::Node*>(fighter->SpriteHit), static_cast<engine::Node*>(boss->SpriteFight)}) {
        EXPECT_FALSE(spark->isVisible());
    }
}

TEST_F(CharacterBeams, IconHeroMoveSlidesByTeamSlot) {
    struct Case {
        int slot;
        float time;  // 0: does not move
    };
    // Slots come in pairs, 0 and 1 in 0.8 s, 2 and 3 in 1.1 s. The values on either side of that
    // range, 4 and -1, check that an unknown slot moves nothing.
    const Case cases[] = {{0, 0.8f}, {1, 0.8f}, {2, 1.1f}, {3, 1.1f}, {4, 0.0f}, {-1, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        Character* fighter = Ready();
        fighter->SpriteAvatar->setPosition({0, 0});
        fighter->BarKi->setPosition({0, 0});
        const Vec2 body = fighter->getPosition();
        fighter->IconHeroMove({100, 700}, {200, 700}, {200, 680}, {250, 700}, c.slot);
        if (c.time == 0.0f) {
            // Outlasts the longest slide of 1.1 s, so the portrait is proved to stay and not
            // merely to be slow.
            advance(1.2f);
            EXPECT_EQ(fighter->SpriteAvatar->getPosition(), Vec2(0, 0));
            continue;
        }
        advance(c.time - 0.05f);
        EXPECT_NE(fighter->SpriteAvatar->getPosition(), Vec2(100, 700));
        advance(0.1f);
        EXPECT_EQ(fighter->SpriteAvatar->getPosition(), Vec2(100, 700));
        EXPECT_EQ(fighter->BarKi->getPosition(), Vec2(200, 680));
        EXPECT_EQ(fighter->LbHp->getPosition(), Vec2(250, 700));
        // The method belongs to the fighter but moves just its display pieces; the body on the
        // battlefield must not be dragged along.
        EXPECT_EQ(fighter->getPosition(), body);
    }
}

}  // namespace
