/*
 * Checks the pure rules that place and fill the battle HUD: where each piece enters and rests,
 * where fighters start and run to, how much of a skill button stays covered at a given ki, and
 * which combo button is offered. Each test walks a table of inputs with literal results, so no
 * scene is needed and a changed constant shows up as one failing row.
 */
#include <gtest/gtest.h>

#include "battle/HudRules.h"

using namespace battle;

TEST(HudPoints, EntryAndRestingPointsPerSideAndSlot) {
    struct Case {
        HudPiece piece;
        int slot;
        bool enemy;
        DesignOffset entry, resting;
    };
    // The entry point lies further out than the resting one at the same height, so a piece slides
    // in horizontally. The enemy side mirrors x: ComboBar rests at -586 for hero slot 0 and at 586
    // for the enemy.
    const Case cases[] = {
        {HudPiece::HpLabel, 0, false, {-790, 310}, {-280, 310}},
        {HudPiece::HpBar, 1, false, {-790, 315}, {360, 315}},
        {HudPiece::Portrait, 0, false, {-1030, 280}, {-520, 280}},
        {HudPiece::Portrait, 1, false, {-1030, 295}, {190, 295}},
        {HudPiece::KiBar, 1, false, {-830, 275}, {320, 275}},
        {HudPiece::KiBar, 0, true, {830, 250}, {320, 250}},
        {HudPiece::ComboBar, 0, false, {-1096, 280}, {-586, 280}},
        {HudPiece::ComboBar, 1, false, {-1096, 295}, {148, 295}},
        {HudPiece::ComboBar, 3, true, {1096, 280}, {586, 280}},
        // Any other slot is the partner's; the enemy side ignores the slot.
        {HudPiece::HpBar, 7, false, {-790, 315}, {360, 315}},
        {HudPiece::HpBar, 5, true, {790, 310}, {280, 310}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "piece " << static_cast<int>(c.piece) << " slot " << c.slot << " enemy "
                                        << c.enemy);
        EXPECT_EQ(HudPoint(c.piece, c.slot, c.enemy, false), c.entry);
        EXPECT_EQ(HudPoint(c.piece, c.slot, c.enemy, true), c.resting);
    }
}

TEST(HudPoints, StartAndRunPointsNarrowBySlotWideBySide) {
    struct Case {
        int slot;
        bool enemy, wide;
        DesignOffset start, run;
    };
    // On narrow stages slot 1 has its own heights, while on wide stages both slots share -230 and
    // only the side flips the sign of x.
    const Case cases[] = {
        {0, false, false, {-1030, -100}, {-200, -150}}, {0, true, false, {-1030, -100}, {-200, -150}},
        {1, false, false, {-1030, -200}, {-200, -200}}, {0, false, true, {-1030, -230}, {-200, -230}},
        {1, false, true, {-1030, -230}, {-200, -230}},  {3, true, true, {1030, -230}, {200, -230}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StartPoint(c.slot, c.enemy, c.wide), c.start) << c.slot << c.enemy << c.wide;
        EXPECT_EQ(RunPoint(c.slot, c.enemy, c.wide), c.run) << c.slot << c.enemy << c.wide;
    }
}

TEST(SkillCovers, MissingKiWithTheTwentyPercentFloor) {
    // The second skill is missing 100 - 1.5 x ki and the third 100 - ki, so at 33 ki the covers
    // are 50.5 and 67. Amounts above 1 and below 20 are raised to 20; zero and negative amounts
    // pass through unchanged.
    const struct {
        float ki;
        float second, third;
    } cases[] = {
        {0.0f, 100.0f, 100.0f}, {33.0f, 50.5f, 67.0f},  {60.0f, 20.0f, 40.0f},  // 10 missing shows 20
        {66.5f, 0.25f, 33.5f},  {67.0f, -0.5f, 33.0f},  {80.0f, -20.0f, 20.0f},
        {81.0f, -21.5f, 20.0f},  // 19 missing shows 20
        {99.0f, -48.5f, 1.0f},   // exactly 1 is not raised
        {99.5f, -49.25f, 0.5f}, {100.0f, -50.0f, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(SkillCover(SecondSkillMissing(c.ki)), c.second) << "ki " << c.ki;
        EXPECT_FLOAT_EQ(SkillCover(ThirdSkillMissing(c.ki)), c.third) << "ki " << c.ki;
    }
}

TEST(ComboButtons, ChainStepChainLengthAndComboBar) {
    struct Case {
        int state, maxCombo;
        float bar;
        ComboButton button;
    };
    // Each state from 12 to 15 needs a chain one longer than the last, from 3 up to 6. Only the
    // last step also needs a full bar: 99 gives no button, 100 gives Special.
    const Case cases[] = {
        {11, 6, 100, ComboButton::None}, {12, 3, 0, ComboButton::Combo1}, {13, 3, 0, ComboButton::None},
        {13, 4, 0, ComboButton::Combo2}, {14, 4, 0, ComboButton::None},   {14, 5, 0, ComboButton::Combo3},
        {15, 5, 100, ComboButton::None}, {15, 6, 99, ComboButton::None},  {15, 6, 100, ComboButton::Special},
        {16, 6, 100, ComboButton::None}, {0, 6, 100, ComboButton::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComboButtonFor(c.state, c.maxCombo, c.bar), c.button)
            << "state " << c.state << " max " << c.maxCombo << " bar " << c.bar;
    }
}
