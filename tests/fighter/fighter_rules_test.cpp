// The hit-point and ki rules by table.

#include <gtest/gtest.h>

#include <cmath>

#include "fighter/FighterRules.h"

using namespace fighter;

namespace {

// Checks by table that the two bar rules bring odd input back to a usable number. Hit points have
// a floor of 0 but no ceiling, so a negative damage heals: 900 - (-200) = 1100.
TEST(FighterRules, HpAfterDamageStopsAtZeroAndHealsWithoutCap) {
    // NaN fails every ordered comparison, so a plain "below 0" test would let it through; both
    // rules must turn it into 0.
    const float nan = std::nanf("");
    struct Case {
        float hp;
        float damage;
        float expected;
    };
    const Case cases[] = {
        {1000.0f, 100.0f, 900.0f},  {50.0f, 100.0f, 0.0f}, {100.0f, 100.0f, 0.0f}, {12.9f, 0.0f, 12.9f},
        {900.0f, -200.0f, 1100.0f}, {-5.0f, 0.0f, 0.0f},   {nan, 10.0f, 0.0f},     {100.0f, nan, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hp) + " - " + std::to_string(c.damage));
        EXPECT_FLOAT_EQ(HpAfterDamage(c.hp, c.damage), c.expected);
    }
}

// Ki is held between 0 and 100: 99.8 + 0.5 = 100.3 becomes 100, and 50 less the first technique's
// 33 leaves 17.
TEST(FighterRules, KiAfterChangeStaysWithinTheBar) {
    struct Case {
        float percent;
        float change;
        float expected;
    };
    const Case cases[] = {
        {50.0f, -kTechniqueKiCost[0], 17.0f}, {66.0f, -kTechniqueKiCost[1], 0.0f},
        {100.0f, -kTechniqueKiCost[2], 0.0f}, {20.0f, -kGuardKiCost, 0.0f},  // a guard never takes the bar below 0
        {0.0f, kKiChargeStep, 0.5f},          {99.8f, kKiChargeStep, 100.0f},
        {100.0f, kKiChargeStep, 100.0f},      {std::nanf(""), kKiChargeStep, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.percent) + " + " + std::to_string(c.change));
        EXPECT_FLOAT_EQ(KiAfterChange(c.percent, c.change), c.expected);
    }
}

}  // namespace
