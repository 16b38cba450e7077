// Creating fighters: sheets and frames per hero and form, enemies, set-up
// values by frame size and mode, the custom hero's outfit, and leaving the scene.

#include <gtest/gtest.h>

#include <filesystem>

#include "FighterTest.h"
#include "engine/Log.h"
#include "fighter/AnimateGroup.h"
#include "support/Draws.h"
#include "support/GameDatabaseSql.h"
#include "support/RowName.h"

using namespace fighter;

namespace {

// Pads to the two digits used in sheet and frame names: 3 becomes "03", 31 stays "31". Numbers of
// three digits would pass through unchanged.
std::string TwoDigit(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// Adds nothing to the base fixture except a suite name. It seeds no database, so the tests that
// need rows call SeedDatabase themselves or pass rows in.
class CharacterSetup : public FighterTest {};

TEST_F(CharacterSetup, EveryHeroInEveryFormLoadsItsSheetFramesAndTechniques) {
    // The number is how many forms each hero has, counted from Class1. With 6 forms for two heroes
    // and 4 for the other nine, the loops create 48 fighters.
    const std::vector<std::pair<const char*, int>> heroes = {
        {"Tavik", 6},  {"TavikGod", 4}, {"Drasko", 6}, {"DraskoGod", 4}, {"Rellan", 4}, {"Nexo", 4},
        {"Sevrin", 4}, {"Pimrel", 4},   {"Hulgar", 4}, {"Zorrik", 4},    {"Kaltor", 4}};
    for (const auto& [name, forms] : heroes) {
        for (int form = 1; form <= forms; ++form) {
            const std::string heroClass = "Class" + std::to_string(form);
            SCOPED_TRACE(std::string(name) + " " + heroClass);
            // Asked looks at the names requested from the cache. Clearing them for each form stops
            // a request by an earlier fighter from satisfying the checks for this one.
            engine::SpriteFrameCache::getInstance().clearRequestedFrameNames();
            // Expectations come from the lookup table itself, so this test checks that creation
            // follows the table, not that the table is right. Its optional fields are dereferenced
            // unchecked below: a hero or form added to the list must have a row with prefixes and
            // both beams.
            const SheetChoice expected = LookUpSheet(name, heroClass);
            Character* fighter = Make(name, heroClass);
            ASSERT_NE(fighter, nullptr);

            EXPECT_TRUE(Loaded(expected.sheet));
            EXPECT_EQ(fighter->NameFrame, *expected.framePrefix);
            EXPECT_EQ(fighter->NameSound, *expected.soundPrefix);
            // Some forms fight under a name of their own; where the table gives none, the name
            // passed in stays.
            EXPECT_EQ(fighter->GetHeroName(), expected.battleName.value_or(name));
            EXPECT_EQ(fighter->getHerosClass(), heroClass);
            EXPECT_EQ(fighter->getSpriteFrame(), Frame(*expected.framePrefix + "_idle_00.png"));
            // Frame 6 is the last of the longest body animation, so a request for it shows that
            // the frames were asked for right to the end of a sequence.
            EXPECT_TRUE(Asked(*expected.framePrefix + "_tongluc_06.png"));

            // The table stores a beam by key, and the key leads to the sheet number used in the
            // names. For Tavik in Class6, number 31 gives Zant31.plist and frames that begin with
            // zt31_.
            const int beam1 = Beam1Sheet(*expected.beam1)->number;
            const int beam3 = Beam3Sheet(*expected.beam3)->number;
            EXPECT_TRUE(Loaded("Zant" + TwoDigit(beam1) + ".plist"));
            EXPECT_TRUE(Loaded("ZantS" + TwoDigit(beam3) + ".plist"));
            EXPECT_TRUE(Asked("zt" + TwoDigit(beam1) + "_10.png"));
            EXPECT_TRUE(Asked("ztS" + TwoDigit(beam3) + "_01.png"));
            EXPECT_EQ(fighter->getskillZant1Animate()->getAnimation()->getFrameCount(), 17u);
            EXPECT_EQ(fighter->getskillZant3Animate()->getAnimation()->getFrameCount(), 17u);
            EXPECT_EQ(fighter->getskillZant2Animate()->getAnimation()->getFrameCount(), 5u);

            // The two asserts stop the test before the sprites are used, since both are null for a
            // fighter without beam or ball frames.
            ASSERT_NE(fighter->SpriteZant, nullptr);
            ASSERT_NE(fighter->SpriteCauZant, nullptr);
            EXPECT_EQ(fighter->SpriteZant->getSpriteFrame(), Frame("zt" + TwoDigit(beam1) + "_00.png"));
            EXPECT_FALSE(fighter->SpriteZant->isVisible());
            EXPECT_FALSE(fighter->SpriteCauZant->isVisible());
            EXPECT_EQ(fighter->SpriteCauZant->getOpacity(), 0);
            EXPECT_FALSE(fighter->SpriteZantNho->isVisible());
            fighter->removeFromParent();
        }
    }
}

TEST_F(CharacterSetup, BodyAnimationsHoldTheirFramesAndDelays) {
    using Member = engine::Animate* (Character::*)() const;
    // A pointer to a const getter lets one table drive all the animations. Setters and getters of
    // other return types do not fit it.
    struct Case {
        Member member;
        std::vector<const char*> frames;  // after "tavik_"
        float delay;
    };
    // Order counts within a row: the frames are compared by index. A delay of 0 makes jump and
    // nhay take no time, so a sequence that plays them moves on at once.
    const Case cases[] = {
        {&Character::getrunHeroAnimate, {"run_00", "run_01"}, 0.14f},
        {&Character::getwalkAnimate, {"walk_01", "walk_02"}, 0.14f},
        {&Character::getidleAnimate, {"idle_00", "idle_01"}, 0.3f},
        {&Character::getgetupAnimate, {"getup_01", "getup_02", "getup_03"}, 0.13f},
        {&Character::getknocDownAnimate, {"knockdown_01", "knockdown_02", "knockdown_03"}, 0.14f},
        {&Character::gethurtAnimate, {"hurt_00", "hurt_01"}, 0.1f},
        {&Character::getvangAnimate, {"knockdown_02"}, 0.1f},
        {&Character::getdefAnimate, {"dochuong_00"}, 0.3f},
        {&Character::getluyenLucAnimate, {"luyenluc_00"}, 1.0f},
        {&Character::getjumpAnimate, {"jump_00"}, 0.0f},
        {&Character::getnhayAnimate, {"nhay_00"}, 0.0f},
        {&Character::getoneZantAnimate, {"zant_05"}, 0.4f},
        {&Character::getbayLenAnimate, {"bay_01", "bay_02"}, 0.1f},
        {&Character::getdamNgang1Animate, {"damngang_01", "damngang_02"}, 0.1f},
        {&Character::getdamNgang2Animate, {"damngang_03", "damngang_04"}, 0.1f},
        {&Character::getdaNgang1Animate, {"dangang_01", "dangang_02"}, 0.1f},
        {&Character::getdaNgang2Animate, {"dangang_03", "dangang_04"}, 0.1f},
        {&Character::getdaNgang3Animate, {"dangang_05", "dangang_06"}, 0.1f},
        {&Character::getdamLen1Animate, {"damlen_01", "damlen_02"}, 0.1f},
        {&Character::getdamLen2Animate, {"damlen_03", "damlen_04"}, 0.1f},
        {&Character::getdamXuongAnimate, {"damxuong_01", "damxuong_02"}, 0.1f},
        {&Character::getdaLenAnimate, {"dalen_01", "dalen_02"}, 0.1f},
        {&Character::getdaXuongAnimate, {"daxuong_01", "daxuong_02"}, 0.1f},
        {&Character::gettongLucAnimate,
         {"tongluc_01", "tongluc_02", "tongluc_03", "tongluc_04", "tongluc_05", "tongluc_06"},
         0.2f},
        {&Character::getrunAttackAnimate, {"daxuong_02"}, 0.1f},
        {&Character::getzant1Animate, {"zant_02"}, 1.0f},
        {&Character::getzant2Animate, {"zant_04"}, 0.5f},
    };
    Character* fighter = Make("Tavik");
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The row index is what a failure prints, since a member pointer has no readable name.
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        // The inner parentheses are needed: the call operator binds tighter than ->*, so without
        // them this would not compile.
        engine::Animate* animate = (fighter->*c.member)();
        ASSERT_NE(animate, nullptr);
        const engine::Animation* animation = animate->getAnimation();
        ASSERT_EQ(animation->getFrameCount(), c.frames.size());
        for (size_t f = 0; f < c.frames.size(); ++f) {
            EXPECT_EQ(animation->getFrame(f), Frame(std::string("tavik_") + c.frames[f] + ".png")) << c.frames[f];
        }
        EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), c.delay);
        // The stored animations play once and keep their last frame. Looping, as in idle, has to
        // be added by the action that runs them.
        EXPECT_EQ(animation->getLoops(), 1u);
        EXPECT_FALSE(animation->getRestoreOriginalFrame());
    }
    // The technique sequences, with the charge poses inside them.
    const std::pair<engine::FiniteTimeAction*, float> techniques[] = {
        {fighter->getheroZant1Action(), 1.0f},      {fighter->getheroLuyenZant1Action(), 2.5f},
        {fighter->getheroZant3Action(), 1.0f},      {fighter->getheroLuyenZant3Action(), 2.5f},
        {fighter->getheroLuyenZant2Action(), 1.6f}, {fighter->getheroZant2Action(), 0.5f},
    };
    // These lengths are what the technique time lines rest on: 2.5 s of charge plus 1.0 s of
    // firing gives the 3.5 s after which a beam leaves the fighter at rest. A change here shifts
    // those tests as well.
    for (const auto& [action, length] : techniques) {
        ASSERT_NE(action, nullptr);
        EXPECT_FLOAT_EQ(action->getDuration(), length);
    }
}

TEST_F(CharacterSetup, TopFormOfTavikUsesStrongBeamsAndYellowBalls) {
    Character* fighter = Make("Tavik", "Class6");
    // The battle name is not the name passed in. Later choices such as the finishers go by this
    // name, so it must be set before they are made.
    EXPECT_EQ(fighter->GetHeroName(), "TavikVyx5");
    EXPECT_TRUE(Loaded("tavikVX5.plist"));
    EXPECT_TRUE(Loaded("Zant31.plist"));
    EXPECT_TRUE(Loaded("ZantS21.plist"));
    EXPECT_TRUE(Loaded("Sombrel.plist"));
    // The yellow ball, the luyenZt2 charge and the zantVang small ball belong together as set
    // number 3 of the ball set-ups, while the beams carry numbers of their own, 31 and 21.
    EXPECT_TRUE(Asked("kkYellow_04.png"));
    EXPECT_EQ(fighter->SpriteCauZant->getSpriteFrame(), Frame("luyenZt2_00.png"));
    EXPECT_EQ(fighter->SpriteZantNho->getSpriteFrame(), Frame("zantVang_00.png"));
    EXPECT_EQ(fighter->getzantNho()->getAnimation()->getFrameCount(), 12u);
    // 12 frames in 1.44 s make 0.12 s a frame.
    EXPECT_FLOAT_EQ(fighter->getzantNho()->getDuration(), 1.44f);
}

TEST_F(CharacterSetup, EnemiesUseTheirFixedRowsAndBuiltInSkills) {
    // Name and form together pick the row, and the result need not resemble the name: Velnor is
    // drawn and voiced as Orlith, and DraskoGs1 in Class2 uses the draskGS2 sheet.
    struct Case {
        const char* name;
        const char* form;
        const char* sheet;
        const char* prefix;
        const char* sound;
    };
    const Case cases[] = {
        {"Velnor", "Class1", "Orlith.plist", "orlith", "Orlith"},
        {"TavikVyx3", "Class1", "TavikS3.plist", "tavikVX3", "Tavik"},
        {"PimrelVyx2", "Class1", "Pimrel.plist", "pimrel", "Pimrel"},
        {"DraskoGs1", "Class2", "draskGS2.plist", "draskGS2", "Drasko"},
        {"Vorix2", "Class2", "Vorix.plist", "vorix", "Vorix"},
        {"GoGumo", "Class3", "goGumo.plist", "gogumo", "KidGumo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Character* enemy = Make(c.name, c.form, true);
        EXPECT_TRUE(Loaded(c.sheet));
        EXPECT_EQ(enemy->NameFrame, c.prefix);
        EXPECT_EQ(enemy->NameSound, c.sound);
        // Unlike some playable heroes, these enemies keep the name they were created with, even
        // where sheet and sound belong to another.
        EXPECT_EQ(enemy->GetHeroName(), c.name);
        const std::vector<DataSkill> skills = enemy->getDataHeroSkill();
        // Must stop the test when the count is wrong, because the next lines index up to 2. The
        // skills are there although this fixture seeds no database, so they do not depend on its
        // rows.
        ASSERT_EQ(skills.size(), 3u);
        EXPECT_EQ(skills[0].SkillName, "Energy Bullet");
        EXPECT_FLOAT_EQ(skills[2].AtkAdd, 400.0f);
        EXPECT_TRUE(enemy->CheckUnlockSkill(1));
        EXPECT_TRUE(enemy->CheckUnlockSkill(2));
        // Three rows have no form skills: the enemy stays in its form.
        EXPECT_EQ(enemy->GetClassHero(), c.form);
    }
}

TEST_F(CharacterSetup, NameOrFormOutsideTheTablesMakesNoSpriteFromAnEmptyName) {
    // The recorder has to exist before the fighter is made, since the message is written during
    // creation.
    engine::LogRecorder log;
    Character* stranger = Make("Nobody");
    ASSERT_NE(stranger, nullptr);
    EXPECT_EQ(stranger->NameFrame, "");
    EXPECT_EQ(stranger->SpriteZant, nullptr);
    EXPECT_EQ(stranger->SpriteCauZant, nullptr);
    EXPECT_EQ(stranger->getidleAnimate(), nullptr);
    // With an empty prefix the name of the first idle frame would shrink to this. Not asking for
    // it shows that building is skipped altogether and not tried with a broken name.
    EXPECT_FALSE(Asked("_idle_00.png"));
    EXPECT_TRUE(log.contains("no frames for Nobody in Class1"));

    // A playable hero outside its forms keeps its voice and balls, but has no beam.
    Character* rellan = Make("Rellan", "Class5");
    // Rellan has four forms, so Class5 finds no sheet row. What depends on the hero alone, voice
    // and energy ball, is still there; what depends on the form, the beam, stays null.
    EXPECT_EQ(rellan->NameSound, "Rellan");
    EXPECT_EQ(rellan->SpriteZant, nullptr);
    ASSERT_NE(rellan->SpriteCauZant, nullptr);
    EXPECT_EQ(rellan->getskillZant1Animate(), nullptr);
    EXPECT_NE(rellan->getskillZant2Animate(), nullptr);

    // Both still step and run their techniques without those pieces.
    for (Character* fighter : {stranger, rellan}) {
        // The first update would start the idle loop, which is null for the stranger, so this
        // passes only if null animations are tolerated. The technique must then still reach its
        // end by time alone.
        fighter->update(kFrameTime);
        fighter->ActionZant1();
        advance(4.0f);
        EXPECT_EQ(fighter->getheroActionState(), HeroStateToIdle);
    }
}

// Each set-up has its own range. Number 8 builds beams but no balls, 1 to 4 build both, 0 and 9
// neither. Outside the range the old animation stays in place, and the ball set-ups answer the
// blue names of number 4, so their caller always gets a usable frame name.
TEST_F(CharacterSetup, TechniqueSetUpsAnswerTheirFirstFramesAndKeepTheOldOnesOutsideTheirRanges) {
    struct Case {
        int number;
        const char* beam1;       // "" outside 1..8
        const char* energyBall;  // the name the energy-ball set-up answers
        const char* chargeBall;
        const char* smallBall;  // what the small ball shows
        bool beamsBuilt;
        bool ballsBuilt;
    };
    const Case cases[] = {
        {1, "zt13_00.png", "kkRed_00.png", "luyenZt4_00.png", "zantDo_00.png", true, true},
        {2, "zt12_00.png", "kkPink_00.png", "luyenZt3_00.png", "zantTim_00.png", true, true},
        {3, "zt11_00.png", "kkYellow_00.png", "luyenZt2_00.png", "zantVang_00.png", true, true},
        {4, "zt10_00.png", "kkBlue_00.png", "luyenZt1_00.png", "zantXanh_00.png", true, true},
        {8, "zt30_00.png", "kkBlue_00.png", "luyenZt1_00.png", "zantXanh_00.png", true, false},
        {0, "", "kkBlue_00.png", "luyenZt1_00.png", "zantXanh_00.png", false, false},
        {9, "", "kkBlue_00.png", "luyenZt1_00.png", "zantXanh_00.png", false, false},
    };
    Character* fighter = Make("Tavik");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // Empties the cache, so that a sheet loaded by an earlier row or by creation cannot
        // satisfy the Loaded checks of this one.
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        // The old pointers are remembered so that the checks below can tell a replaced animation
        // from one left alone.
        engine::Animate* beam1 = fighter->getskillZant1Animate();
        engine::Animate* beam3 = fighter->getskillZant3Animate();
        engine::Animate* energy = fighter->getskillZant2Animate();
        engine::Animate* charge = fighter->getcauZant1Animate();

        // An empty answer is how the beam set-up reports a number it does not know. The ball
        // set-ups have no such signal, so their success must be read from the animation.
        EXPECT_EQ(fighter->InitZant1Action(c.number), c.beam1);
        fighter->InitZant3Action(c.number);
        EXPECT_EQ(fighter->InitZant2Action(c.number), c.energyBall);
        EXPECT_EQ(fighter->InitCauZant(c.number), c.chargeBall);

        EXPECT_EQ(fighter->getskillZant1Animate() != beam1, c.beamsBuilt);
        EXPECT_EQ(fighter->getskillZant3Animate() != beam3, c.beamsBuilt);
        EXPECT_EQ(fighter->getskillZant2Animate() != energy, c.ballsBuilt);
        EXPECT_EQ(fighter->getcauZant1Animate() != charge, c.ballsBuilt);
        // The ball sheets load whatever the number; the small ball is made hidden.
        EXPECT_TRUE(Loaded("Sombrel.plist"));
        EXPECT_TRUE(Loaded("luyenZt.plist"));
        EXPECT_TRUE(Loaded("ZantMau.plist"));
        ASSERT_NE(fighter->SpriteZantNho, nullptr);
        layer->addChild(fighter->SpriteZantNho);
        EXPECT_FALSE(fighter->SpriteZantNho->isVisible());
        EXPECT_EQ(fighter->SpriteZantNho->getSpriteFrame(), Frame(c.smallBall));
    }
}

TEST_F(CharacterSetup, FreshFighterStartsAtFullHpFacingRightInStateZero) {
    // The fraction in the HP tells value and text apart: the fighter keeps 3500.7, while the label
    // drops the fraction and shows 3500.
    Character* fighter = Make("Tavik", "Class1", false, 3500.7f);
    EXPECT_FLOAT_EQ(fighter->GetHeroHp(), 3500.7f);
    EXPECT_FLOAT_EQ(fighter->getScales(), 1.0f);
    EXPECT_EQ(fighter->getheroActionState(), HeroStateToIdle);
    EXPECT_EQ(fighter->getAIMode(), 0);
    EXPECT_TRUE(fighter->getThink().empty());
    EXPECT_EQ(fighter->getHuongHero(), 1);
    EXPECT_FLOAT_EQ(fighter->getIsRun(), 1.0f);
    EXPECT_FLOAT_EQ(fighter->getSpeed(), 3.0f);
    EXPECT_EQ(fighter->getPosition(), Centre());
    EXPECT_EQ(fighter->LbHp->getString(), "3500");
    EXPECT_EQ(fighter->LbHit->getString(), "-1");
    EXPECT_EQ(fighter->LbHeroSkill->getString(), "Zanthera");
    EXPECT_FALSE(fighter->LbHeroSkill->isVisible());
    EXPECT_EQ(fighter->SpriteTitleZant->getPosition(), Centre());
    EXPECT_FLOAT_EQ(fighter->BarHp->getPercentage(), 100.0f);
    EXPECT_FLOAT_EQ(fighter->BarKi->getPercentage(), 0.0f);
    // The player's bars are anchored at their left end, an enemy's at the right.
    EXPECT_EQ(fighter->BarHp->getMidpoint(), engine::Vec2(0.0f, 0.0f));
    EXPECT_EQ(Make("Lissar", "Class1", true)->BarHp->getMidpoint(), engine::Vec2(1.0f, 0.0f));
    // The combo bar changes in height and not in width, so it fills upwards or downwards while the
    // HP bar fills sideways.
    EXPECT_EQ(fighter->BarCombo->getBarChangeRate(), engine::Vec2(0.0f, 1.0f));
    EXPECT_EQ(fighter->SpriteAvatar->getResourceName(), "TavikAvatar.png");
    EXPECT_TRUE(Loaded("EffectChar.plist"));
    EXPECT_TRUE(Loaded("hieuung.plist"));
}

// Only an enemy in the team battle starts facing left. The wide stage is on for modes 5 and 7 and
// for 9 to 14, but not for 6 or 8, so it cannot be replaced by a single limit.
TEST_F(CharacterSetup, FacingAndWideStageByMode) {
    for (int mode = 0; mode <= 14; ++mode) {
        // Each mode is set before the fighter is made, because the fighter copies it at creation
        // and derives facing and stage from it then.
        SetMode(mode);
        for (bool enemy : {false, true}) {
            SCOPED_TRACE("mode " + std::to_string(mode) + (enemy ? " enemy" : " hero"));
            Character* fighter = Make("Nexo", "Class1", enemy);
            EXPECT_EQ(fighter->ModeGame, mode);
            EXPECT_EQ(fighter->getHuongHero(), mode == ModeTeam && enemy ? -1 : 1);
            EXPECT_EQ(fighter->IsWideStage, mode == 5 || mode == 7 || mode >= 9);
        }
    }
}

// 160 and 3 are the values for the fixture's default frame. The small-screen test below scales the
// same numbers by width / 1334 and height / 768.
TEST_F(CharacterSetup, ReachAndStepsFollowTheFrameSize) {
    Character* fighter = Make("Tavik");
    EXPECT_FLOAT_EQ(fighter->getRangeAtk(), 160.0f);
    EXPECT_FLOAT_EQ(fighter->getMoveX(), 3.0f);
    EXPECT_FLOAT_EQ(fighter->getMoveY(), 3.0f);
}

// The frame size is a constructor argument of the base fixture, so a different size needs a
// fixture class of its own and cannot be set inside a test.
class CharacterSetupSmallScreen : public FighterTest {
  protected:
    CharacterSetupSmallScreen() : FighterTest(1000.0f, 600.0f) {}
};

TEST_F(CharacterSetupSmallScreen, ReachAndStepsFollowTheFrameSize) {
    Character* fighter = Make("Tavik");
    // Reach and horizontal step scale with the width, the vertical step with the height: about
    // 119.9, 2.25 and 2.34 here. On a frame of other proportions the two steps therefore differ.
    EXPECT_FLOAT_EQ(fighter->getRangeAtk(), 1000.0f * 160.0f / 1334.0f);
    EXPECT_FLOAT_EQ(fighter->getMoveX(), 3.0f * 1000.0f / 1334.0f);
    EXPECT_FLOAT_EQ(fighter->getMoveY(), 3.0f * 600.0f / 768.0f);
    EXPECT_EQ(fighter->SpriteTitleZant->getPosition(), engine::Vec2(500.0f, 300.0f));
}

// --- finishers and shadow ---

TEST_F(CharacterSetup, FinishersAndShadowByBattleNameOrTeamMap) {
    // Class1 has just the first finisher, so the sprite shows that one's first frame, NamDam_03.
    // With the second finisher built as well, as for Class5 below, it shows daoGio_00.
    Character* tavik = Make("Tavik", "Class1");
    EXPECT_TRUE(tavik->HasFinishAction1);
    EXPECT_FALSE(tavik->HasFinishAction2);
    EXPECT_EQ(tavik->SpriteFinish->getSpriteFrame(), Frame("NamDam_03.png"));
    EXPECT_EQ(tavik->SpriteShadow->getSpriteFrame(), Frame("bong11.png"));

    Character* top = Make("Tavik", "Class5");
    EXPECT_TRUE(top->HasFinishAction1 && top->HasFinishAction2 && top->HasFinishAction3);
    EXPECT_EQ(top->SpriteFinish->getSpriteFrame(), Frame("daoGio_00.png"));
    EXPECT_EQ(top->SpriteShadow->getSpriteFrame(), Frame("bong21.png"));
    EXPECT_EQ(top->getfinishAction1Animate()->getAnimation()->getFrameCount(), 9u);
    // 9 frames in 0.63 s, which is 0.07 s a frame.
    EXPECT_FLOAT_EQ(top->getfinishAction1Animate()->getDuration(), 0.63f);
    EXPECT_FALSE(top->SpriteFinish->isVisible());
    EXPECT_EQ(top->SpriteFinish->getOpacity(), 0);

    // The map has to be set before the enemy is made. Enemies take finishers and shadow from the
    // team map, where playable heroes take them from the battle name.
    SetTeamMap(12);
    Character* enemy = Make("Lissar", "Class1", true);
    EXPECT_TRUE(enemy->HasFinishAction1);
    EXPECT_EQ(enemy->SpriteShadow->getSpriteFrame(), Frame("bong31.png"));
}

// An enemy of the last team map of a group (8, 16, ... 64) has flag 3 and
// draws the rest from 0 to 2: 1 gives flag 1 and finisher 1, 2 flag 2 and
// finisher 2, 0 both, finisher 1 built first so that finisher 2's first
// frame is the one shown.
struct FinisherDraw {
    const char* name;
    // The number handed out for the draw from 0 to 2. The remaining fields are what must follow
    // from it.
    int draw;
    bool one, two;
    const char* frame;
};

// The base fixture is already a test class, so the parameter comes in through WithParamInterface;
// deriving from TestWithParam too would bring in the gtest base class twice.
class EnemyFinisherDraw : public FighterTest, public ::testing::WithParamInterface<FinisherDraw> {};

TEST_P(EnemyFinisherDraw, SetsTheFlagsAndBuildsTheFinishersItNames) {
    const FinisherDraw& row = GetParam();
    SetTeamMap(64);
    // Must come before Make, since the draw happens during creation. It ties the answer to the
    // exact range 0 to 2.
    engine::test::AnswerDraws({{0, 2, row.draw}});
    Character* enemy = Make("Lissar", "Class1", true);
    // Shows that the draw was really asked for with this range. Without this check, a fighter that
    // drew from another range could reach the expected flags by luck.
    EXPECT_EQ(engine::test::UnaskedDraws(), 0u) << "no draw from 0 to 2";
    EXPECT_EQ(enemy->HasFinishAction1, row.one);
    EXPECT_EQ(enemy->HasFinishAction2, row.two);
    EXPECT_TRUE(enemy->HasFinishAction3);
    EXPECT_EQ(enemy->SpriteFinish->getSpriteFrame(), Frame(row.frame));
    EXPECT_EQ(enemy->SpriteShadow->getSpriteFrame(), Frame("bong21.png"));
}

// The three rows cover the whole range of the draw, so a change to the range needs new rows here
// and a new range in the test body.
INSTANTIATE_TEST_SUITE_P(LastMapOfAGroup, EnemyFinisherDraw,
                         ::testing::Values(FinisherDraw{"draw 0, both", 0, true, true, "daoGio_00.png"},
                                           FinisherDraw{"draw 1, the first", 1, true, false, "NamDam_03.png"},
                                           FinisherDraw{"draw 2, the second", 2, false, true, "daoGio_00.png"}),
                         RowName<FinisherDraw>);

// --- the custom hero ---

class CustomHero : public FighterTest {
  protected:
    void SetUp() override {
        // The base set-up goes first, so the seeding works in the surroundings it has prepared.
        // Tests that want the custom hero without rows use FighterTest directly and skip this
        // step.
        FighterTest::SetUp();
        SeedDatabase();
    }
    static void Dress(int row, const char* hair, const char* shirt, const char* pant) {
        // Values are bound to the question marks by position: hair, shirt, pant, then the ID last.
        // The ID counts from 1, while IndexEditHero counts from 0, so ID 1 is index 0. It has to
        // run before Make, which takes over the rows.
        engine::test::RunGameSql("UPDATE DataEditHero SET Hair = ?, Shirt = ?, Pant = ? WHERE ID = ?",
                                 {hair, shirt, pant, row});
    }
};

TEST_F(CustomHero, FirstRunOutfitWearsOnlyTheTrousersWhichFollowTheBody) {
    Character* hero = Make("Hero", "Class1");
    EXPECT_EQ(hero->SpriteHair, nullptr);
    EXPECT_EQ(hero->SpriteShirt, nullptr);
    ASSERT_NE(hero->SpritePant, nullptr);
    EXPECT_TRUE(Loaded("QuanVX.plist"));
    EXPECT_EQ(hero->SpritePant->getPosition(), Centre());
    EXPECT_EQ(hero->SpritePant->getSpriteFrame(), Frame("QuanVX_idle_00.png"));
    EXPECT_TRUE(Asked("QuanVX_tongluc_06.png"));

    // The cast gives null for a plain Animate, so the assert after it proves that the idle
    // animation is a group before its members are read.
    auto* idle = dynamic_cast<AnimateGroup*>(hero->getidleAnimate());
    ASSERT_NE(idle, nullptr);
    ASSERT_EQ(idle->members.size(), 1u);
    EXPECT_EQ(idle->members.at(0)->gettarget(), hero->SpritePant);

    hero->update(kFrameTime);  // state 0: the idle loop starts
    // At 0.3 s a frame the idle loop is on index 1 after 0.35 s. After 0.65 s it is 0.05 s into
    // its second pass and back on index 0, and the trousers must have gone back with it.
    advance(0.35f);
    EXPECT_EQ(hero->getSpriteFrame(), Frame("Hero_idle_01.png"));
    EXPECT_EQ(hero->SpritePant->getSpriteFrame(), Frame("QuanVX_idle_01.png"));
    advance(0.3f);  // the loop starts again
    EXPECT_EQ(hero->getSpriteFrame(), Frame("Hero_idle_00.png"));
    EXPECT_EQ(hero->SpritePant->getSpriteFrame(), Frame("QuanVX_idle_00.png"));
}

TEST_F(CustomHero, OutfitRowByFormAndMembersInHairShirtTrousersOrder) {
    // "No" in a column means that the piece is not worn. Row 3 is left as seeded, which is why
    // Class3 still shows just the QuanVX trousers.
    Dress(1, "TocA", "No", "QuanA");
    Dress(2, "TocB", "AoB", "QuanB");
    Dress(4, "No", "AoD", "No");
    struct Case {
        const char* form;
        int row;
        std::vector<const char*> pieces;
    };
    const Case cases[] = {
        {"Class1", 0, {"TocA", "QuanA"}}, {"Class2", 1, {"TocB", "AoB", "QuanB"}}, {"Class3", 2, {"QuanVX"}},
        {"Class4", 3, {"AoD"}},           {"Class5", 0, {"TocA", "QuanA"}},        {"Class6", 0, {"TocA", "QuanA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        Character* hero = Make("Hero", c.form);
        EXPECT_EQ(hero->IndexEditHero, c.row);
        const auto overlays = hero->Overlays();
        // Both size asserts guard the loop below, which indexes overlays, members and expected
        // pieces with the same counter.
        ASSERT_EQ(overlays.size(), c.pieces.size());
        auto* run = dynamic_cast<AnimateGroup*>(hero->getrunHeroAnimate());
        ASSERT_EQ(run->members.size(), c.pieces.size());
        for (size_t i = 0; i < overlays.size(); ++i) {
            EXPECT_EQ(overlays[i]->getSpriteFrame(), Frame(std::string(c.pieces[i]) + "_idle_00.png"));
            // Overlay and member must match by position. If a missing piece were skipped in one
            // list but not in the other, the shirt's frames would land on the trousers.
            EXPECT_EQ(run->members.at(i)->gettarget(), overlays[i]);
            EXPECT_EQ(run->members.at(i)->getanimation()->getFrame(1), Frame(std::string(c.pieces[i]) + "_run_01.png"));
        }
        EXPECT_EQ(hero->NameSound, "Tornel");
        EXPECT_TRUE(hero->HasFinishAction2);
        EXPECT_EQ(hero->SpriteShadow->getSpriteFrame(), Frame("bong31.png"));
    }

    // Nobody but the custom hero wears the outfit.
    Character* other = Make("Tavik");
    EXPECT_TRUE(other->Overlays().empty());
    // Other heroes also get groups as body animations, just with no members, so code may treat
    // each idle animation alike.
    EXPECT_TRUE(dynamic_cast<AnimateGroup*>(other->getidleAnimate())->members.empty());
}

// Names from the database become file names only when they are plain: the
// portrait of any other hero name and an outfit piece of any other name are
// logged and never used as a path.
TEST_F(CustomHero, NamesThatAreNoPlainNamesNeverBecomePaths) {
    // Refused names cover a parent folder, a space, a drive path and a dot. The Class3 row shows
    // that the portrait follows the form's battle name, TavikVyx2, and not the name passed in.
    struct Case {
        const char* name;
        const char* form;
        const char* portrait;  // "" for the missing picture
    };
    const Case cases[] = {
        {"Tavik", "Class1", "TavikAvatar.png"},
        {"Tavik", "Class3", "TavikVyx2Avatar.png"},
        {"Hero", "Class2", "HeroAvatar.png"},
        {"../Tavik", "Class1", ""},
        {"Tav ik", "Class1", ""},
        {"C:\\Tavik", "Class1", ""},
        {"Tavik.png", "Class1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each row, so that a message from an earlier bad name cannot count for
        // this one.
        engine::LogRecorder log;
        Character* fighter = Make(c.name, c.form);
        ASSERT_NE(fighter, nullptr);
        ASSERT_NE(fighter->SpriteAvatar, nullptr);
        // A refused name still yields a sprite, one with an empty resource name, so code that
        // places the portrait needs no null check for this case.
        EXPECT_EQ(fighter->SpriteAvatar->getResourceName(), c.portrait);
        const std::string line = std::string("hero name \"") + c.name + "\" is not a plain name: no portrait";
        // One comparison covers both directions: the message must appear when there is no portrait
        // and must be absent when there is one.
        EXPECT_EQ(log.contains(line), std::string(c.portrait).empty());
    }

    // Pieces are judged one by one: the hair and shirt names are refused, yet the plain trousers
    // name in the same row is still worn.
    Dress(1, "../TocA", "Ao B", "QuanA");
    engine::LogRecorder log;
    Character* hero = Make("Hero", "Class1");
    EXPECT_EQ(hero->SpriteHair, nullptr);
    EXPECT_EQ(hero->SpriteShirt, nullptr);
    ASSERT_NE(hero->SpritePant, nullptr);
    EXPECT_EQ(hero->SpritePant->getSpriteFrame(), Frame("QuanA_idle_00.png"));
    EXPECT_FALSE(Loaded("../TocA.plist"));
    EXPECT_FALSE(Loaded("Ao B.plist"));
    EXPECT_EQ(hero->Overlays().size(), 1u);
    EXPECT_TRUE(log.contains("outfit name \"../TocA\" is not a plain name: not worn"));
}

// Uses the base fixture on purpose, because CustomHero would seed the database. Missing rows leave
// a fighter without overlays or skills and do not make creation fail.
TEST_F(FighterTest, CustomHeroWithoutItsOutfitRowShowsNoOverlays) {
    engine::LogRecorder log;  // no database: the outfit table could not be read
    Character* hero = Make("Hero", "Class3");
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->Overlays().empty());
    EXPECT_TRUE(hero->getDataHeroSkill().empty());
    EXPECT_TRUE(log.contains("no outfit row for the custom hero"));
}

// --- leaving the scene ---

TEST_F(CharacterSetup, LeavingTheSceneGivesUpHeldAnimationsAndOnlyUnusedFrames) {
    Character* leaving = Make("Tavik");
    Character* staying = Make("Drasko");
    engine::Animate* idle = leaving->getidleAnimate();
    // This extra reference keeps the animation in memory after the fighter lets go of it, so that
    // its count can still be read. The starting count below includes it.
    idle->retain();
    const unsigned before = idle->getReferenceCount();
    // Kept as a pointer: finding the same object in the cache afterwards proves that the frame was
    // neither dropped nor loaded anew.
    engine::SpriteFrame* stayingFrame = staying->getSpriteFrame();

    // Keeps the fighter alive after it leaves the layer, so that its emptied getters can be read.
    // This and the retain on the idle animation are matched by the two releases further down.
    leaving->retain();
    leaving->removeFromParent();
    EXPECT_EQ(idle->getReferenceCount(), before - 1);
    EXPECT_EQ(leaving->getidleAnimate(), nullptr);
    EXPECT_EQ(leaving->getheroZant1Action(), nullptr);
    // The fighter still on the screen keeps its frames and can go on playing.
    EXPECT_EQ(Frame("drask_idle_00.png"), stayingFrame);
    EXPECT_NE(Frame("drask_run_01.png"), nullptr);

    // A second leave gives up nothing twice.
    layer->addChild(leaving);
    // The first leave set the held pointers to null, so the second finds nothing to release.
    // Without that the count would drop again and the animation could be freed while still in use.
    leaving->removeFromParent();
    EXPECT_EQ(idle->getReferenceCount(), before - 1);
    idle->release();
    leaving->release();
    // A full technique needs many frames of the remaining fighter's sheets, so it would show
    // whether some were taken away with the one that left. 3.6 s is just past its 3.5 s length.
    staying->ActionZant1();
    advance(3.6f);
    EXPECT_EQ(staying->getheroActionState(), HeroStateToIdle);
}

TEST_F(CharacterSetup, HeldSetterKeepsTheCountForTheSameValue) {
    Character* fighter = Make("Tavik");
    engine::Animate* walk = fighter->getwalkAnimate();
    const unsigned count = walk->getReferenceCount();
    // Setting the held value again must not change the count. A setter that released before it
    // retained could free the object it is about to store.
    fighter->setwalkAnimate(walk);
    EXPECT_EQ(walk->getReferenceCount(), count);
    // A different value gives up exactly one reference to the old animation. Walk and run now
    // share one object.
    fighter->setwalkAnimate(fighter->getrunHeroAnimate());
    EXPECT_EQ(walk->getReferenceCount(), count - 1);
}

// --- creation inputs ---

TEST_F(CharacterSetup, CreatedFromItsInputsAloneWithoutReadingSettingsOrDatabase) {
    SetMode(ModeStory);  // the settings say otherwise than the inputs
    SetMusic(false);
    SetTeamMap(0);
    DataSkill own;
    own.SkillName = "Own";
    own.HeroUsed = "Nexo";
    DataSkill other = own;
    other.HeroUsed = "Tavik";
    // The fields are filled by position: record, form, place, enemy flag, mode, team map, music
    // flag, rows. The three settings each contradict what was stored above, so a fighter that read
    // the settings would fail below.
    FighterInputs inputs{
        Record("Nexo"), "Class1", Centre(), true,
        ModeTeam,       12,       true,     std::make_shared<const FighterRows>(FighterRows{{other, own, own}, {}})};

    Character* enemy = Place(Character::create(inputs));
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->ModeGame, ModeTeam);
    EXPECT_EQ(enemy->getHuongHero(), -1);  // an enemy of the team battle
    EXPECT_TRUE(enemy->IsMusic);
    EXPECT_EQ(enemy->SpriteShadow->getSpriteFrame(), Frame("bong31.png"));  // team map 12's shadow
    EXPECT_EQ(enemy->getDataHeroSkill().size(), 3u);                        // an enemy's built-in skills

    inputs.isEnemy = false;
    Character* hero = Place(Character::create(inputs));
    // Two of the three rows name Nexo in HeroUsed, and the hero gets those. The full list of three
    // stays available through ListDataSkill.
    ASSERT_EQ(hero->getDataHeroSkill().size(), 2u);  // its own block of the rows given
    EXPECT_EQ(hero->getDataHeroSkill()[0].SkillName, "Own");
    EXPECT_EQ(hero->ListDataSkill().size(), 3u);
    // Nothing opened the database, which would have made the file.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(writableDir()) / kGameDatabaseFile));
    // Creation must not write its inputs back either: the stored mode is still the one set at the
    // top.
    EXPECT_EQ(engine::SettingsStore::getInstance().getIntegerForKey(kUserModeGame), ModeStory);
}

TEST_F(CharacterSetup, RowsLoadedOnceDressTheCustomHeroOfEachForm) {
    SeedDatabase();
    const std::optional<FighterRows> rows = LoadFighterRows();
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(rows->skills.size(), 88u);
    ASSERT_EQ(rows->outfits.size(), 4u);

    // A changeable copy, since the loaded rows are const. Both fighters below share it as
    // read-only input.
    auto dressed = std::make_shared<FighterRows>(*rows);
    dressed->outfits[2].Hair = "TocC";  // the outfit row of "Class3"
    for (const char* form : {"Class1", "Class3"}) {
        SCOPED_TRACE(form);
        Character* hero =
            Place(Character::create({Record("Hero"), form, Centre(), false, ModeStory, 0, false, dressed}));
        ASSERT_NE(hero, nullptr);
        // The seeded outfits have no hair for Class1, and only the Class3 row was changed here, so
        // hair shows which row was picked for each form.
        EXPECT_EQ(hero->SpriteHair != nullptr, std::string(form) == "Class3");
        EXPECT_EQ(hero->getDataHeroSkill().size(), 7u);  // the custom hero's block of the seeds
    }
}

TEST_F(CharacterSetup, DatabaseThatCannotBeOpenedGivesNoRowsAndAFighterWithoutSkills) {
    // A folder where the file should be: SQLite cannot open it.
    std::filesystem::create_directory(std::filesystem::path(writableDir()) / kGameDatabaseFile);
    engine::LogRecorder log;
    // No value means that reading failed, which callers can tell apart from tables that were read
    // and found empty.
    EXPECT_FALSE(LoadFighterRows().has_value());
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "nothing was read"));

    // A failed load must not stop the battle: the fighter is still created, with an empty skill
    // list that later code has to expect.
    Character* hero = Make("Tavik");
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->getDataHeroSkill().empty());
}

}  // namespace
