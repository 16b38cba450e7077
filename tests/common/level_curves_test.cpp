#include <gtest/gtest.h>

#include "common/LevelCurves.h"

namespace {

// Leaving level L adds its band's factor × L to the size: from a size of 0
// the next size is the product itself, at both edges of every band.
TEST(LevelCurves, EachBandAddsItsFactorTimesTheLevelLeft) {
    struct Case {
        int level;
        float next;
    };
    const Case cases[] = {
        {1, 50},     {10, 500},   {11, 770},   {20, 1400},  {21, 2100},  {30, 3000},  {31, 4650},
        {40, 6000},  {41, 8200},  {50, 10000}, {51, 17850}, {60, 21000}, {61, 24400}, {70, 28000},
        {71, 35500}, {80, 40000}, {81, 48600}, {90, 54000}, {91, 63700}, {100, 70000},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(GetHeroLv(0, c.level), c.next) << c.level;
        EXPECT_FLOAT_EQ(GetHeroLv(1000, c.level), 1000 + c.next) << c.level;
    }
    // Level 101 starts again at 100; from 102 on the size grows 2.1 times.
    EXPECT_FLOAT_EQ(GetHeroLv(5000, 101), 100);
    EXPECT_FLOAT_EQ(GetHeroLv(5000, 102), 10500);
    EXPECT_FLOAT_EQ(GetHeroLv(5000, 250), 10500);
}

}  // namespace
