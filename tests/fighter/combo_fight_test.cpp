// Both halves of the melee combos run between two fighters in a test layer:
// the defender's HP, x and state and the attacker's facing, x and state are
// checked at the instants of the timetables (one frame either side), with
// the frame loop stepping the engine as the battle does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "fighter/Character.h"
#include "fighter/ComboTables.h"
#include "fighter/FighterTables.h"
#include "fighter/MeleeSequence.h"
#include "fighter/melee_fixture.h"
#include "support/EngineTest.h"

using engine::Vec2;

namespace {

using melee::test::kDamage;
using melee::test::kFrame;
using melee::test::kHp;
using melee::test::MeleeFightTest;

// Where the fighters end, worked out by hand from the moves of each
// timetable: the attacker starts at 400 facing right, the defender at 600
// facing left, on the design frame of a narrow stage.
struct Ending {
    float x;
    int facing;
};

struct ComboCase {
    melee::Combo combo;
    int variant;
    int blows;
    float totalHits;  // ordinary hits lost over the combo
    Ending attacker;
    Ending defender;
};

const ComboCase kAllCombos[] = {
    {melee::Combo::One, 0, 3, 3, {720, -1}, {350, 1}},       {melee::Combo::One, 1, 3, 3, {995, 1}, {1269, -1}},
    {melee::Combo::Two, 0, 5, 5, {450, 1}, {820, -1}},       {melee::Combo::Two, 1, 5, 5, {750, -1}, {370, 1}},
    {melee::Combo::Three, 0, 7, 7, {360, 1}, {640, -1}},     {melee::Combo::Three, 1, 6, 6, {1010, -1}, {530, 1}},
    {melee::Combo::Special, 0, 8, 17, {1030, -1}, {590, 1}}, {melee::Combo::Special, 1, 8, 17, {570, -1}, {70, 1}},
};

std::string Name(const ComboCase& c) {
    return "combo " + std::to_string(static_cast<int>(c.combo)) + " variant " + std::to_string(c.variant);
}

void PrintTo(const ComboCase& c, std::ostream* os) {
    *os << Name(c);
}

class MeleeComboTest : public MeleeFightTest, public ::testing::WithParamInterface<ComboCase> {};

INSTANTIATE_TEST_SUITE_P(AllCombos, MeleeComboTest, ::testing::ValuesIn(kAllCombos),
                         [](const ::testing::TestParamInfo<ComboCase>& info) {
                             std::string name = Name(info.param);
                             for (char& ch : name) ch = ch == ' ' ? '_' : ch;
                             return name;
                         });

// Walks the defender's timetable: each blow takes its HP, turns and pushes
// the fighter at its instant and moves it by its rule from where it stands;
// the end step sets the get-up state.
TEST_P(MeleeComboTest, DefenderTakesEachBlowAtItsInstantThenGetsUp) {
    const ComboCase c = GetParam();
    const melee::Stage stage = melee::CurrentStage(false);
    StartCombo(c.combo, c.variant);
    float hp = kHp;
    for (const melee::DefendStep& row : melee::DefendTimetable(c.combo, c.variant)) {
        SCOPED_TRACE(row.at);
        RunUntil(row.at - kFrame);
        EXPECT_FLOAT_EQ(defender_->GetHeroHp(), hp);
        EXPECT_EQ(defender_->getheroActionState(), HeroStateIdle);
        const float y = defender_->getPositionY();
        const int facing = row.turn ? -defender_->HuongHero : defender_->HuongHero;
        const float pushed = defender_->getPositionX() - (row.push ? stage.ux(melee::kPushUnits) * facing : 0.0f);
        defender_->LbHit->setBMFontFilePath("fonts/GoldFont.fnt");  // left by another hit
        RunUntil(row.at + kFrame);
        if (row.kind != melee::DefendKind::Blow) continue;
        hp -= kDamage * row.damageScale;
        EXPECT_FLOAT_EQ(defender_->GetHeroHp(), hp);
        EXPECT_EQ(defender_->LbHit->getBMFontFilePath(),
                  c.combo == melee::Combo::One ? "fonts/HitText.fnt" : "fonts/GoldFont.fnt")
            << "combo 1 shows every blow in the hit font";
        EXPECT_EQ(defender_->HuongHero, facing);
        EXPECT_EQ(defender_->getScaleX() < 0.0f, facing < 0) << "mirrored with the facing";
        const melee::Move move = melee::BlowMove(stage, facing, {pushed, y}, row);
        RunUntil(row.at + (row.motion == melee::Motion::None ? 0.0f : row.time) + kFrame);
        EXPECT_NEAR(defender_->getPositionX(), pushed + move.dx, 0.01f);
        EXPECT_FLOAT_EQ(defender_->getPositionY(), y);
    }
    EXPECT_EQ(defender_->getheroActionState(), HeroStateGetUp);
    EXPECT_FLOAT_EQ(defender_->GetHeroHp(), kHp - kDamage * c.totalHits);
}

// The per-blow checks above take each move from the rules the fighter itself
// calls, so they check the wiring only; here combo 1, first variant, worked
// out by hand, on both sides of each instant. Defender from 600 facing left:
// thrown 230 back to 830, turned and thrown 230 back to 600, knocked down 250
// back to 350. Attacker from 400 facing right: blinks to 350 beyond the
// target's 600 at 0.3 s, turned, and glides 230 on to 720 by 0.8 s.
TEST_F(MeleeFightTest, ComboOneFirstVariantBlowByBlow) {
    struct Instant {
        float at;
        bool defender;  // the fighter checked
        float x;
        int facing;
    };
    const Instant instants[] = {
        {0.1f - kFrame, true, 600, -1},   {0.3f - kFrame, false, 400, 1},   {0.3f + kFrame, false, 950, -1},
        {0.35f + kFrame, true, 830, -1},  {0.525f - kFrame, true, 830, -1}, {0.6f - kFrame, false, 950, -1},
        {0.775f + kFrame, true, 600, 1},  {0.8f + kFrame, false, 720, -1},  {0.875f - kFrame, true, 600, 1},
        {1.33f + kFrame, false, 720, -1}, {1.545f + kFrame, true, 350, 1},
    };
    StartCombo(melee::Combo::One, 0);
    for (const Instant& i : instants) {
        SCOPED_TRACE(testing::Message() << (i.defender ? "defender at " : "attacker at ") << i.at);
        RunUntil(i.at);
        const Character* fighter = i.defender ? defender_ : attacker_;
        EXPECT_NEAR(fighter->getPositionX(), i.x, 0.01f);
        EXPECT_EQ(fighter->HuongHero, i.facing);
    }
}

// Walks the attacker's timetable: each blink turns it about and puts it at
// the blink target at its instant, the shift moves it on without a turn, and
// the closing step hands it back to the idle state.
TEST_P(MeleeComboTest, AttackerBlinksAtItsInstantsAndClosesToIdle) {
    const ComboCase c = GetParam();
    const melee::Stage stage = melee::CurrentStage(false);
    const float targetX = defender_->getPositionX();
    const float y = attacker_->getPositionY();
    StartCombo(c.combo, c.variant);
    for (const melee::AttackStep& row : melee::AttackTimetable(c.combo, c.variant)) {
        SCOPED_TRACE(row.at);
        RunUntil(row.at - kFrame);
        const float x = attacker_->getPositionX();
        const int facing = attacker_->HuongHero;
        EXPECT_EQ(attacker_->getheroActionState(), HeroStateIdle);
        RunUntil(row.at + kFrame);
        switch (row.kind) {
            case melee::AttackKind::Blink:
                EXPECT_EQ(attacker_->HuongHero, -facing);
                EXPECT_NEAR(attacker_->getPositionX(), melee::BlinkX(stage, facing, x, targetX, row.blink), 0.01f);
                break;
            case melee::AttackKind::Shift:
                EXPECT_EQ(attacker_->HuongHero, facing);
                EXPECT_NEAR(attacker_->getPositionX(), x + stage.ux(melee::kShiftUnits) * facing, 0.01f);
                break;
            default:
                EXPECT_EQ(attacker_->HuongHero, facing);
                if (row.closing) {
                    EXPECT_EQ(attacker_->getheroActionState(), HeroStateToIdle);
                }
                break;
        }
        EXPECT_FLOAT_EQ(attacker_->getPositionY(), y) << "combos keep the height";
    }
    EXPECT_EQ(attacker_->getOpacity(), 255);
}

// Every blink, glide, push and knock-back of both halves together: the
// fighters end where the timetables' distances and turns take them. Only
// the special combo's attacker makes a sound (the finishing blast).
TEST_P(MeleeComboTest, BothHalvesEndWhereTheirMovesTakeThem) {
    const ComboCase c = GetParam();
    attacker_->IsMusic = true;
    StartCombo(c.combo, c.variant);
    const float closing = melee::AttackTimetable(c.combo, c.variant).back().at;
    const float end = melee::DefendTimetable(c.combo, c.variant).back().at;
    RunUntil(std::max(closing, end) + kFrame);
    EXPECT_NEAR(attacker_->getPositionX(), c.attacker.x, 0.01f);
    EXPECT_EQ(attacker_->HuongHero, c.attacker.facing);
    EXPECT_NEAR(defender_->getPositionX(), c.defender.x, 0.01f);
    EXPECT_EQ(defender_->HuongHero, c.defender.facing);
    const std::vector<std::string> blast = {"aura.wav", "Tavik_LuyenLuc.wav"};
    EXPECT_EQ(audio().effectsPlayed(), c.combo == melee::Combo::Special ? blast : std::vector<std::string>{});
}

// A blow of no damage still lands: its sound, its move and (combo 1) its
// hit text "0"; the fighter keeps its HP and gets up.
TEST_P(MeleeComboTest, ZeroDamageStillPlaysEveryBlow) {
    const ComboCase c = GetParam();
    defender_->IsMusic = true;
    StartCombo(c.combo, c.variant, 0.0f);
    defender_->LbHit->setString("-1");
    RunUntil(melee::DefendTimetable(c.combo, c.variant).back().at + kFrame);
    EXPECT_FLOAT_EQ(defender_->GetHeroHp(), kHp);
    EXPECT_EQ(defender_->getheroActionState(), HeroStateGetUp);
    EXPECT_NEAR(defender_->getPositionX(), c.defender.x, 0.01f);
    int hits = 0, explosions = 0;
    for (const std::string& file : audio().effectsPlayed()) {
        hits += file == "Tavik_DinhDon.wav" ? 1 : 0;
        explosions += file == "explosion.wav" ? 1 : 0;
    }
    EXPECT_EQ(hits, c.blows);
    // The special combo: the explosion spark's and the final blow's.
    EXPECT_EQ(explosions, c.combo == melee::Combo::Special ? 2 : 0);
    EXPECT_EQ(defender_->LbHit->getString(), c.combo == melee::Combo::One ? "0" : "-1");
}

// A defender whose HP runs out mid-combo takes every remaining blow at 0 HP
// and dies only at the end step.
TEST_P(MeleeComboTest, DefenderOutOfHpPlaysEveryBlowThenDies) {
    const ComboCase c = GetParam();
    defender_->SetHeroHp(1.5f * kDamage);
    defender_->IsMusic = true;
    StartCombo(c.combo, c.variant);
    const auto rows = melee::DefendTimetable(c.combo, c.variant);
    RunUntil(rows.back().at - kFrame);
    EXPECT_FLOAT_EQ(defender_->GetHeroHp(), 0.0f);
    int hits = 0;
    for (const std::string& file : audio().effectsPlayed()) hits += file == "Tavik_DinhDon.wav" ? 1 : 0;
    EXPECT_EQ(hits, c.blows) << "every blow lands, with its hit sound";
    EXPECT_EQ(defender_->getheroActionState(), HeroStateIdle);
    // The blinking death ends in the dead state 1.7 s after the end step.
    RunUntil(rows.back().at + 1.7f + 2 * kFrame);
    EXPECT_EQ(defender_->getheroActionState(), HeroStateDead);
}

// Another action on the defender cancels the rest: it keeps the HP lost so
// far and neither gets up nor dies through the combo.
TEST_P(MeleeComboTest, CancelledDefenceNeitherGetsUpNorDies) {
    const ComboCase c = GetParam();
    defender_->SetHeroHp(1.5f * kDamage);
    StartCombo(c.combo, c.variant);
    const auto rows = melee::DefendTimetable(c.combo, c.variant);
    RunUntil(rows[1].at + kFrame);
    const float hp = defender_->GetHeroHp();
    defender_->StopActionAll();
    RunUntil(rows.back().at + 2.0f);
    EXPECT_FLOAT_EQ(defender_->GetHeroHp(), hp);
    EXPECT_EQ(defender_->getheroActionState(), HeroStateIdle);
}

// ---------------------------------------------------------------- placements

// The blink keeps to the margin on the side the attacker faces, at both
// screen edges; the side behind it is not tested.
TEST_F(MeleeFightTest, BlinkKeepsToTheMarginOnTheFacedSide) {
    struct Case {
        const char* what;
        melee::Combo combo;
        float ownX;
        int facing;
        float targetX;
        float blinkAt;
        float expected;
    } cases[] = {
        {"facing right, target 1000, T350", melee::Combo::One, 800, 1, 1000, 0.30f, 1269},
        {"facing left, target 300, T350", melee::Combo::One, 500, -1, 300, 0.30f, 65},
        {"facing left, target 1100, T370", melee::Combo::Three, 1250, -1, 1100, 0.70f, 730},
        {"facing right, target 500, T370", melee::Combo::Three, 300, 1, 500, 0.70f, 870},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        attacker_->setPositionX(c.ownX);
        if (attacker_->HuongHero != c.facing) {
            attacker_->setHuongHero(c.facing);
            attacker_->FlipHero();
        }
        Attack(attacker_, c.combo, 0, c.targetX);
        now_ = 0.0f;
        RunUntil(c.blinkAt + kFrame);
        EXPECT_NEAR(attacker_->getPositionX(), c.expected, 0.01f);
        EXPECT_NEAR(attacker_->SpriteShadow->getPositionX(), c.expected, 0.01f) << "the shadow lands with it";
        EXPECT_EQ(attacker_->HuongHero, -c.facing);
    }
}

// The vanish fades the body and the present overlays out and leaves the
// flash where the fighter stood; the blink brings the overlays back with the
// body and the flash fades away after its hold.
TEST_F(MeleeFightTest, VanishAndBlinkFadeTheOverlaysAndLeaveTheFlash) {
    struct Case {
        melee::Combo combo;
        int variant;
        float vanishAt, overlaysOut;
        float blinkAt, overlaysIn, flashHold;
    } cases[] = {
        {melee::Combo::One, 0, 0.20f, 0.1f, 0.30f, 0.1f, 0.15f},
        {melee::Combo::Two, 0, 0.80f, 0.05f, 0.90f, 0.05f, 0.1f},
        {melee::Combo::Special, 0, 1.10f, 0.05f, 1.20f, 0.05f, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.combo));
        Restart();
        Character* hero = MakeCustomAttacker();
        ASSERT_EQ(hero->SpriteHair, nullptr);
        const std::vector<engine::Sprite*> overlays = {hero->SpriteShirt, hero->SpritePant};
        ASSERT_NE(overlays[0], nullptr);
        ASSERT_NE(overlays[1], nullptr);
        Attack(hero, c.combo, c.variant, defender_->getPositionX());
        now_ = 0.0f;

        RunUntil(c.vanishAt + kFrame);
        const Vec2 vanishedAt = hero->getPosition();
        EXPECT_TRUE(hero->SpriteFlash->isVisible());
        EXPECT_EQ(hero->SpriteFlash->getPosition(), vanishedAt);
        RunUntil(c.vanishAt + c.overlaysOut - kFrame);
        for (engine::Sprite* overlay : overlays) EXPECT_GT(overlay->getOpacity(), 0) << "still fading out";
        if (c.vanishAt + c.overlaysOut + kFrame < c.blinkAt) {
            RunUntil(c.vanishAt + c.overlaysOut + kFrame);
            for (engine::Sprite* overlay : overlays) EXPECT_EQ(overlay->getOpacity(), 0);
        }

        RunUntil(c.blinkAt + kFrame);
        for (engine::Sprite* overlay : overlays) {
            EXPECT_FLOAT_EQ(overlay->getPositionX(), hero->getPositionX()) << "the overlays land with the body";
        }
        RunUntil(c.blinkAt + c.overlaysIn - kFrame);
        for (engine::Sprite* overlay : overlays) EXPECT_LT(overlay->getOpacity(), 255) << "still fading in";
        RunUntil(c.blinkAt + c.overlaysIn + kFrame);
        for (engine::Sprite* overlay : overlays) EXPECT_EQ(overlay->getOpacity(), 255);
        RunUntil(c.blinkAt + c.flashHold + 0.05f - kFrame);
        EXPECT_TRUE(hero->SpriteFlash->isVisible());
        EXPECT_EQ(hero->SpriteFlash->getPosition(), vanishedAt) << "the flash stays behind";
        RunUntil(c.blinkAt + c.flashHold + 0.05f + kFrame);
        EXPECT_FALSE(hero->SpriteFlash->isVisible());
        EXPECT_EQ(hero->getOpacity(), 255) << "the body is back after its own fade-in";
    }
}

TEST_F(MeleeFightTest, SpecialComboTakesTheShorterBlinkFromTheMargin) {
    struct Case {
        float targetX;
        float afterFirst;
        float afterSecond;
    } cases[] = {
        {1150, 1269, 1119},  // the first blink stops on the margin: 150 back, not 250
        {1110, 1260, 1010},  // nine units inside it: the full 250
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.targetX);
        Restart();
        const auto [first, second] = FirstTwoSpecialBlinks(1000, 1, c.targetX);
        EXPECT_NEAR(first, c.afterFirst, 0.01f);
        EXPECT_NEAR(second, c.afterSecond, 0.01f);
    }
}

// On a screen whose margin is no whole number of points, a blink that stops
// on the margin leaves the fighter there only up to rounding; the next blink
// still counts it as standing on the margin.
class MeleeOddScreenTest : public MeleeFightTest {
  protected:
    MeleeOddScreenTest() : MeleeFightTest(1280.0f, 720.0f) {}
};

TEST_F(MeleeOddScreenTest, SpecialComboTakesTheShorterBlinkFromEitherMargin) {
    const melee::Stage stage = melee::CurrentStage(false);
    struct Case {
        const char* what;
        float ownX;
        int facing;
        float targetX;
        float margin;
        float afterSecond;
    } cases[] = {
        {"left margin", 300, -1, 150, stage.leftMargin(), stage.leftMargin() + stage.ux(150)},
        {"right margin", 1000, 1, 1100, stage.rightMargin(), stage.rightMargin() - stage.ux(150)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        const auto [first, second] = FirstTwoSpecialBlinks(c.ownX, c.facing, c.targetX);
        EXPECT_NEAR(first, c.margin, 0.01f);
        EXPECT_NEAR(second, c.afterSecond, 0.01f);
    }
}

TEST_F(MeleeFightTest, DefenderKnockBackStopsAtTheMarginOnANarrowStageOnly) {
    for (bool wide : {false, true}) {
        SCOPED_TRACE(wide);
        defender_->setPositionX(100);
        defender_->IsWideStage = wide;
        if (defender_->HuongHero < 0) {
            defender_->setHuongHero(1);
            defender_->FlipHero();
        }
        defender_->ActionDefCombo1(0, kDamage);
        now_ = 0.0f;
        RunUntil(0.35f + kFrame);
        EXPECT_NEAR(defender_->getPositionX(), wide ? -130 : 65, 0.01f);
    }
}

// The knock-down blow brings an airborne defender down by the landing rule
// of its combo.
TEST_F(MeleeFightTest, KnockDownBlowLandsAFlyingDefenderByItsRule) {
    struct Case {
        const char* what;
        melee::Combo combo;
        int variant;
        bool wide;
        float x;
        bool landed;
        float dy;
    } cases[] = {
        {"combo 1 on a wide stage: diagonal fall", melee::Combo::One, 0, true, 600, true, -220},
        {"combo 2 on a wide stage", melee::Combo::Two, 1, true, 600, true, -220},
        {"combo 3/0 clamped at the margin", melee::Combo::Three, 0, false, 1200, false, 0},
        {"combo 3/1 off a wide stage", melee::Combo::Three, 1, false, 600, false, 0},
        {"combo 3/1 on a wide stage", melee::Combo::Three, 1, true, 600, true, -220},
        {"special on a narrow stage still lands", melee::Combo::Special, 0, false, 600, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        defender_->IsWideStage = c.wide;
        defender_->setIsFly(true);
        defender_->SpriteShadow->setVisible(false);
        defender_->setPosition(600, 400);
        Defend(defender_, c.combo, c.variant, kDamage);
        now_ = 0.0f;
        const auto rows = melee::DefendTimetable(c.combo, c.variant);
        const melee::DefendStep& last = rows[rows.size() - 2];
        RunUntil(last.at - kFrame);
        EXPECT_TRUE(defender_->getIsFly()) << "airborne until the knock-down blow";
        defender_->setPositionX(c.x);  // where the knock-down blow finds it
        RunUntil(last.at + 0.25f + kFrame);
        EXPECT_EQ(defender_->getIsFly(), !c.landed);
        EXPECT_EQ(defender_->SpriteShadow->isVisible(), c.landed);
        EXPECT_NEAR(defender_->getPositionY(), 400 + c.dy, 0.01f);
    }
}

// ---------------------------------------------------------------- special combo

TEST_F(MeleeFightTest, SpecialComboBallFliesAThousandUnitsAndTheAuraGoesAsItLeaves) {
    attacker_->IsMusic = true;
    attacker_->ActionSpecCombo(0, defender_->getPositionX());
    RunUntil(2.40f + kFrame);
    const Vec2 body = attacker_->getPosition();
    const melee::Point start = melee::BallStart(melee::CurrentStage(false), attacker_->HuongHero, {body.x, body.y});
    EXPECT_NEAR(attacker_->SpriteZantNho->getPositionX(), start.x, 0.01f);
    EXPECT_NEAR(attacker_->SpriteZantNho->getPositionY(), start.y, 0.01f);
    EXPECT_FALSE(attacker_->SpriteZantNho->isVisible());

    RunUntil(2.50f + kFrame);
    EXPECT_TRUE(attacker_->SpriteZantNho->isVisible());
    EXPECT_TRUE(attacker_->SpriteAura->isVisible());
    const std::vector<std::string> sounds = audio().effectsPlayed();
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(sounds[sounds.size() - 2], "aura.wav");
    EXPECT_EQ(sounds.back(), "Tavik_LuyenLuc.wav");
    EXPECT_EQ(attacker_->getSoundIds(), audio().effectCalls()[sounds.size() - 2].id);

    RunUntil(3.46f - kFrame);
    EXPECT_NEAR(attacker_->SpriteZantNho->getPositionX(), start.x, 0.01f) << "pulsing in place";
    EXPECT_TRUE(attacker_->SpriteAura->isVisible());
    RunUntil(3.46f + kFrame);
    EXPECT_FALSE(attacker_->SpriteAura->isVisible());
    RunUntil(4.26f - kFrame);
    EXPECT_TRUE(attacker_->SpriteZantNho->isVisible());
    RunUntil(4.26f + kFrame);
    EXPECT_FALSE(attacker_->SpriteZantNho->isVisible());
    EXPECT_NEAR(attacker_->SpriteZantNho->getPositionX(), start.x + 1000.0f * attacker_->HuongHero, 0.01f);
}

TEST_F(MeleeFightTest, FinishingBlastWithMusicOffPlaysNothing) {
    attacker_->setSoundIds(77);
    attacker_->ActionSpecCombo(1, defender_->getPositionX());
    RunUntil(3.0f);
    EXPECT_TRUE(audio().effectsPlayed().empty());
    EXPECT_EQ(attacker_->getSoundIds(), 77u);
}

TEST_F(MeleeFightTest, SpecialComboFinalBlowTakesTenHitsWithAnExplosion) {
    defender_->IsMusic = true;
    defender_->ActionDefSpecCombo(0, kDamage);
    RunUntil(3.70f - kFrame);
    EXPECT_FLOAT_EQ(defender_->GetHeroHp(), kHp - 7 * kDamage);
    audio().clear();
    RunUntil(3.70f + kFrame);
    EXPECT_FLOAT_EQ(defender_->GetHeroHp(), kHp - 17 * kDamage);
    EXPECT_EQ(audio().effectsPlayed(), (std::vector<std::string>{"Tavik_DinhDon.wav", "explosion.wav"}));
    RunUntil(4.37f + kFrame);
    EXPECT_EQ(defender_->getheroActionState(), HeroStateGetUp);
}

// ---------------------------------------------------------------- bystanders and the dash

TEST_F(MeleeFightTest, BystanderIsKnockedDownForItsHoldThenGetsUpOrDies) {
    struct Case {
        const char* what;
        float hp;
        float hold;
        bool wide;
        int endState;  // state once the end step ran
    } cases[] = {
        {"HP left: gets up", 500, 1.3f, false, HeroStateGetUp},
        {"HP exactly 0: dies", 37.9f, 1.3f, false, HeroStateDead},
        {"wide stage, long hold", 500, 5.0f, true, HeroStateGetUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        defender_->SetHeroHp(c.hp);
        defender_->IsWideStage = c.wide;
        defender_->setHuongHero(1);
        defender_->FlipHero();
        defender_->setPositionX(300);
        defender_->LbHit->setBMFontFilePath("fonts/GoldFont.fnt");
        defender_->ActionFallAttack(37.9f, c.hold);
        now_ = 0.0f;
        RunUntil(0.1f - kFrame);
        EXPECT_FLOAT_EQ(defender_->GetHeroHp(), c.hp);
        RunUntil(0.1f + kFrame);
        EXPECT_FLOAT_EQ(defender_->GetHeroHp(), std::max(c.hp - 37.9f, 0.0f));
        EXPECT_EQ(defender_->LbHit->getString(), "37");
        EXPECT_EQ(defender_->LbHit->getBMFontFilePath(), "fonts/HitText.fnt");
        RunUntil(0.35f + kFrame);
        EXPECT_NEAR(defender_->getPositionX(), c.wide ? -160 : 65, 0.01f);
        const float end = 0.52f + c.hold;
        RunUntil(end - kFrame);
        EXPECT_EQ(defender_->getheroActionState(), HeroStateIdle) << "down for the whole hold";
        RunUntil(end + (c.endState == HeroStateDead ? 1.7f : 0.0f) + 2 * kFrame);
        EXPECT_EQ(defender_->getheroActionState(), c.endState);
    }
}

TEST_F(MeleeFightTest, DashReappearsPastTheTargetTurnedAboutAndChangesHeight) {
    struct Case {
        const char* what;
        bool wide;
        Vec2 target;
        Vec2 expected;
        bool flying;
    } cases[] = {
        {"wide, target higher: takes off", true, {600, 370}, {750, 370}, true},
        {"wide, same height", true, {600, 150}, {750, 150}, false},
        {"narrow, near the right edge", false, {1250, 150}, {1284, 150}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        attacker_->IsWideStage = c.wide;
        attacker_->setPosition(300, 150);
        attacker_->ActionAttackRun(c.target);
        now_ = 0.0f;
        RunUntil(0.1f - kFrame);
        EXPECT_FLOAT_EQ(attacker_->getPositionX(), 300);
        RunUntil(0.2f + kFrame);
        EXPECT_NEAR(attacker_->getPositionX(), c.expected.x, 0.01f);
        EXPECT_NEAR(attacker_->getPositionY(), c.expected.y, 0.01f);
        EXPECT_EQ(attacker_->getIsFly(), c.flying);
        EXPECT_EQ(attacker_->SpriteShadow->isVisible(), !c.flying);
        EXPECT_EQ(attacker_->HuongHero, -1);
        EXPECT_EQ(attacker_->getOpacity(), 255);
        EXPECT_EQ(attacker_->getheroActionState(), HeroStateIdle) << "the dash changes no state";
    }
}

}  // namespace
