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
        {1, 50},     {10, 500},   {11, 770},   {20, 1400},  {21, 2100},  {30, 3000},   {31, 4650},
        {40, 6000},  {41, 8200},  {50, 10000}, {51, 17850}, {60, 21000}, {61, 24400},  {70, 28000},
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

// The next size from the size of the level left, on both edges of the bands
// and of the reset, as a hero climbs.
TEST(LevelCurves, TheNextSizeGrowsFromTheSizeOfTheLevelLeft) {
    struct Case {
        float size;
        int level;
        float next;
    };
    const Case cases[] = {
        {100, 1, 150},     {150, 2, 250},    {100, 10, 600},   {100, 11, 870},   {100, 20, 1500},
        {100, 21, 2200},   {100, 50, 10100}, {100, 51, 17950}, {100, 91, 63800}, {100, 100, 70100},
        {70100, 101, 100}, {9999, 101, 100}, {100, 102, 210},  {210, 103, 441},  {0, 102, 0},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(GetHeroLv(c.size, c.level), c.next) << c.level;
}

// From a new hero the sizes reach 100 again at level 101 and then grow 2.1
// times a level: level 101 + k has the size 100 x 2.1^k, and after level 214
// the next total would pass the float range (about 3.4e38), so the curve
// ends there. Stored levels are held to 1..214.
TEST(LevelCurves, AStoredHeroLevelIsHeldToTheCurvesRange) {
    EXPECT_EQ(TopLevel(), 214);
    const std::pair<long long, int> cases[] = {
        {-5, 1}, {0, 1}, {1, 1}, {100, 100}, {213, 213}, {214, 214}, {215, 214}, {2147483647, 214},
    };
    for (const auto& [stored, held] : cases) EXPECT_EQ(ClampHeroLevel(stored), held) << stored;
}

}  // namespace
