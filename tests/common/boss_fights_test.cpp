#include <gtest/gtest.h>

#include "common/BossFights.h"

namespace {

// Modes 9..14 are the six bosses, each with its fee; every other mode is no
// boss fight and costs nothing.
TEST(BossFightsTest, BossModesAndTheirFees) {
    struct Case {
        int mode;
        bool boss;
        int fee;
    };
    const Case cases[] = {{0, false, 0},    {8, false, 0},    {9, true, 1500},  {10, true, 2000}, {11, true, 2500},
                          {12, true, 3000}, {13, true, 3500}, {14, true, 4000}, {15, false, 0},   {-9, false, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsBossMode(c.mode), c.boss) << c.mode;
        EXPECT_EQ(BossFeeForMode(c.mode), c.fee) << c.mode;
    }
}

}  // namespace
