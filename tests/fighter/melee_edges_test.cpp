// Every cell of the attack chain's animation table, and the screen-edge
// knock-back where the fighter stands exactly at the reach of the blow.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "fighter/ComboTables.h"
#include "fighter/FighterTables.h"

namespace {

using fighter::BodyAnimation;

TEST(ComboAttackTable, EveryCellByComboTypeAndState) {
    using enum BodyAnimation;
    struct Row {
        int type;
        std::array<BodyAnimation, 6> chain;  // combo states 11 to 16
        BodyAnimation other;
    };
    const Row rows[] = {
        {1, {DamNgang1, DamLen1, DamNgang2, DamLen2, DamNgang2, DamXuong}, DamNgang1},
        {2, {DaNgang1, DaNgang2, DaNgang3, DaLen, DaNgang3, DaXuong}, DaNgang1},
        {3, {DamNgang2, DaXuong, DamLen1, DaNgang1, DaNgang2, DaNgang1}, DamNgang2},
    };
    for (const Row& row : rows) {
        // The third row stands for every type other than 1 and 2.
        const std::vector<int> types = row.type == 3 ? std::vector<int>{0, 3, 4, -1} : std::vector<int>{row.type};
        for (int type : types) {
            SCOPED_TRACE("combo type " + std::to_string(type));
            for (int state = 11; state <= 16; ++state) {
                EXPECT_EQ(fighter::ComboAttack(type, state), row.chain[static_cast<size_t>(state - 11)])
                    << "state " << state;
            }
            for (int state : {0, 1, 10, 17, 18}) EXPECT_EQ(fighter::ComboAttack(type, state), row.other) << state;
        }
    }
}

// The edge knock-back of 230 design units (W = 1334, so units are points):
// a fighter whose blow would reach a screen edge, or exactly touch it, is put
// on that edge's margin (65 from it), whichever way it faces.
TEST(EdgeKnockBack, ExactlyAtTheReachOfAnEdge) {
    const melee::Stage narrow{};
    struct Case {
        const char* what;
        int facing;
        float x;
        float dx;
        melee::MoveRule rule;
    };
    using enum melee::MoveRule;
    const Case cases[] = {
        {"right edge touched, facing right", 1, 1104, 1269 - 1104, ClampedAtRight},
        {"right edge touched, facing left", -1, 1104, 1269 - 1104, ClampedAtRight},
        {"one point short of the right edge", 1, 1103, -230, Plain},
        {"left edge touched, facing left", -1, 230, 65 - 230, ClampedAtLeft},
        {"left edge touched, facing right", 1, 230, 65 - 230, ClampedAtLeft},
        {"one point short of the left edge", -1, 231, 230, Plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const melee::Move move = melee::EdgeKnockBack(narrow, c.facing, c.x, 230.0f);
        EXPECT_FLOAT_EQ(move.dx, c.dx);
        EXPECT_FLOAT_EQ(move.dy, 0.0f);
        EXPECT_EQ(move.rule, c.rule);
    }
}

}  // namespace
