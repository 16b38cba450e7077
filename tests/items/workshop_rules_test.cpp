/*
 * Checks the arithmetic and the ordering behind crafting and mixing without opening a scene or a
 * database. Items are built in memory, handed to the rule functions, and the returned rates,
 * prices, items or lists are compared with tables of expected values. The rules build on one
 * another: a quote gives a rate, the rate gives a divisor, and the divisor sets the odds of the
 * roll. A changed table value therefore also changes how often the player wins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Random.h"
#include "items/WorkshopRules.h"

namespace {

// Builds an unworn, level-1 glove unless told otherwise, so a case names only what matters to it.
// Name, picture and added stats are not set here; functions that make new items have to fill those
// in themselves.
DataItem Item(int id, int star, const char* grade, int upLv = 1, const char* type = "Glove", const char* used = "No",
              const char* hero = "Unknow") {
    DataItem item;
    item.ID = id;
    item.ItemStar = star;
    item.ItemLv = grade;
    item.UpLv = upLv;
    item.ItemType = type;
    item.Used = used;
    item.HeroUsed = hero;
    return item;
}

// Reduces a list to its IDs, so a failed comparison shows both the order and the missing items at
// a glance.
std::vector<int> Ids(const std::vector<DataItem>& items) {
    std::vector<int> ids;
    for (const DataItem& item : items) ids.push_back(item.ID);
    return ids;
}

// The result is the index of the last page, not the number of pages: 14 items give 0, 15 give 1
// and 29 give 2. An empty list also gives 0.
TEST(WorkshopPages, FourteenToAPageAndZeroForAnEmptyList) {
    struct Case {
        int size;
        int pageCount;
    };
    for (const Case c : {Case{0, 0}, {1, 0}, {14, 0}, {15, 1}, {28, 1}, {29, 2}}) {
        EXPECT_EQ(WorkshopPageCount(c.size), c.pageCount) << c.size;
    }
}

// Every cell of the four craft tables: each row (material grade and star
// condition) in each of the four upgrade bands.
TEST(CraftRate, EveryCellOfEveryCraftTable) {
    struct Row {
        const char* primary;
        const char* material;  // "Unique" stands for a grade with no row of its own
        bool higherStar;
        WorkshopQuote bands[4];  // up to 5, 6-10, 11-20, 21 and more
    };
    // Each quote is the rate in percent, then the price in honors. A material grade without a row
    // gives the same quote in all bands and for any star: 100 % for White, Green and Gold, but 50
    // % for a Pink primary.
    const Row rows[] = {
        {"White", "White", true, {{100, 200}, {100, 200}, {100, 200}, {100, 200}}},
        {"White", "White", false, {{50, 140}, {60, 150}, {80, 170}, {100, 200}}},
        {"White", "Unique", true, {{100, 200}, {100, 200}, {100, 200}, {100, 200}}},
        {"White", "Unique", false, {{100, 200}, {100, 200}, {100, 200}, {100, 200}}},
        {"Green", "White", true, {{50, 310}, {60, 350}, {80, 400}, {100, 500}}},
        {"Green", "White", false, {{30, 250}, {40, 280}, {50, 310}, {70, 350}}},
        {"Green", "Green", true, {{100, 500}, {100, 500}, {100, 500}, {100, 500}}},
        {"Green", "Green", false, {{50, 310}, {60, 350}, {70, 400}, {100, 500}}},
        {"Green", "Unique", true, {{100, 500}, {100, 500}, {100, 500}, {100, 500}}},
        {"Green", "Unique", false, {{100, 500}, {100, 500}, {100, 500}, {100, 500}}},
        {"Gold", "White", true, {{30, 550}, {35, 600}, {40, 650}, {45, 700}}},
        {"Gold", "White", false, {{15, 400}, {20, 450}, {25, 500}, {30, 550}}},
        {"Gold", "Green", true, {{40, 600}, {50, 700}, {60, 800}, {70, 900}}},
        {"Gold", "Green", false, {{25, 500}, {30, 550}, {40, 600}, {45, 650}}},
        {"Gold", "Gold", true, {{100, 1000}, {100, 1000}, {100, 1000}, {100, 1000}}},
        {"Gold", "Gold", false, {{50, 700}, {70, 850}, {100, 1000}, {100, 1000}}},
        {"Gold", "Unique", true, {{100, 1000}, {100, 1000}, {100, 1000}, {100, 1000}}},
        {"Gold", "Unique", false, {{100, 1000}, {100, 1000}, {100, 1000}, {100, 1000}}},
        {"Pink", "White", true, {{5, 1200}, {5, 1300}, {5, 1400}, {5, 1450}}},
        {"Pink", "White", false, {{1, 1000}, {2, 1100}, {3, 1200}, {5, 1250}}},
        {"Pink", "Green", true, {{15, 1400}, {15, 1500}, {15, 1600}, {15, 1700}}},
        {"Pink", "Green", false, {{10, 1300}, {10, 1400}, {10, 1500}, {10, 1550}}},
        {"Pink", "Gold", true, {{25, 1400}, {25, 1500}, {25, 1600}, {25, 1700}}},
        {"Pink", "Gold", false, {{20, 1300}, {20, 1400}, {20, 1500}, {20, 1600}}},
        {"Pink", "Pink", true, {{50, 2000}, {50, 2000}, {50, 2000}, {50, 2000}}},
        {"Pink", "Pink", false, {{30, 1500}, {35, 1700}, {40, 1800}, {50, 2000}}},
        {"Pink", "Unique", true, {{50, 2000}, {50, 2000}, {50, 2000}, {50, 2000}}},
        {"Pink", "Unique", false, {{50, 2000}, {50, 2000}, {50, 2000}, {50, 2000}}},
    };
    // One level from inside each band, in the order of the columns. The exact edges are left to
    // the next test.
    const int bandLevels[4] = {3, 8, 15, 25};
    for (const Row& row : rows) {
        for (int band = 0; band < 4; ++band) {
            const DataItem primary = Item(1, 3, row.primary, 1);
            // Star 4 against the primary's 3 selects the higher-star row and star 3 the other one.
            const DataItem material = Item(2, row.higherStar ? 4 : 3, row.material, bandLevels[band]);
            EXPECT_EQ(getRateCraft(primary, material), row.bands[band])
                << row.primary << " with " << row.material << (row.higherStar ? ", higher star" : ", same star")
                << ", band " << band + 1;
        }
    }
}

TEST(CraftRate, TablesByPrimaryMaterialStarsAndUpgradeBand) {
    struct Case {
        const char* primary;
        int primaryStar;
        const char* material;
        int materialStar;
        int materialUpLv;
        WorkshopQuote quote;
    };
    // The edges lie at 5/6, 10/11 and 20/21, and a level below 1 falls into the first band. A
    // material with fewer stars is treated like one of the same star. A primary of a grade without
    // a table gets rate 0 and price 0.
    const Case cases[] = {
        // White primary: the band edges of a same-star White material.
        {"White", 2, "White", 2, 5, {50, 140}},
        {"White", 2, "White", 2, 6, {60, 150}},
        {"White", 2, "White", 2, 10, {60, 150}},
        {"White", 2, "White", 2, 11, {80, 170}},
        {"White", 2, "White", 2, 20, {80, 170}},
        {"White", 2, "White", 2, 21, {100, 200}},
        {"White", 2, "White", 2, -3, {50, 140}},
        {"White", 2, "White", 3, 1, {100, 200}},  // one star more
        {"White", 3, "White", 2, 1, {50, 140}},   // one star less
        {"White", 1, "Green", 1, 1, {100, 200}},
        {"White", 1, "Unique", 6, 1, {100, 200}},
        {"White", 1, "white", 1, 1, {100, 200}},  // another text is another grade
        // Green primary.
        {"Green", 3, "Green", 2, 15, {70, 400}},
        {"Green", 2, "White", 3, 15, {80, 400}},
        {"Green", 2, "White", 2, 1, {30, 250}},
        {"Green", 2, "White", 2, 21, {70, 350}},
        {"Green", 2, "White", 3, 21, {100, 500}},
        {"Green", 2, "Green", 3, 1, {100, 500}},
        {"Green", 2, "Gold", 1, 1, {100, 500}},
        // Gold primary.
        {"Gold", 2, "Gold", 2, 10, {70, 850}},
        {"Gold", 2, "Gold", 2, 11, {100, 1000}},
        {"Gold", 2, "Gold", 2, 5, {50, 700}},
        {"Gold", 2, "White", 3, 6, {35, 600}},
        {"Gold", 2, "White", 1, 21, {30, 550}},
        {"Gold", 2, "Green", 3, 11, {60, 800}},
        {"Gold", 2, "Green", 2, 21, {45, 650}},
        {"Gold", 2, "Pink", 1, 1, {100, 1000}},
        // Pink primary.
        {"Pink", 3, "White", 3, 1, {1, 1000}},
        {"Pink", 3, "White", 3, 6, {2, 1100}},
        {"Pink", 3, "White", 3, 11, {3, 1200}},
        {"Pink", 3, "White", 4, 21, {5, 1450}},
        {"Pink", 3, "Green", 4, 11, {15, 1600}},
        {"Pink", 3, "Green", 3, 21, {10, 1550}},
        {"Pink", 3, "Gold", 4, 1, {25, 1400}},
        {"Pink", 3, "Gold", 3, 21, {20, 1600}},
        {"Pink", 3, "Pink", 3, 6, {35, 1700}},
        {"Pink", 3, "Pink", 4, 1, {50, 2000}},
        {"Pink", 3, "Unique", 6, 1, {50, 2000}},
        // No table.
        {"Unique", 6, "White", 1, 30, {0, 0}},
        {"Silver", 1, "White", 1, 30, {0, 0}},
    };
    for (const Case& c : cases) {
        // Level 17 would fall into the 11-20 band. If it were used by mistake, the first case
        // would give 80 % for 170 instead of 50 % for 140.
        const DataItem primary = Item(1, c.primaryStar, c.primary, 17);  // the primary's own level never counts
        const DataItem material = Item(2, c.materialStar, c.material, c.materialUpLv);
        EXPECT_EQ(getRateCraft(primary, material), c.quote)
            << c.primary << c.primaryStar << " + " << c.material << c.materialStar << " Lv" << c.materialUpLv;
    }
}

TEST(Roll, EveryRateOfTheTablesHasAnExplicitDivisor) {
    struct Case {
        int rate;
        std::optional<int> divisor;
    };
    // With divisor d the roll draws from 0 to d and wins on 0, a chance of one in d + 1. So 35 %
    // has divisor 4 and wins one time in five, and 100 % has divisor 0 and cannot lose. An empty
    // divisor means no roll can win, which keeps it apart from the 0 of a certain one.
    const Case cases[] = {
        {5, 20},
        {10, 10},
        {15, 8},
        {20, 7},
        {25, 6},
        {30, 5},
        {35, 4},
        {40, 4},
        {45, 3},
        {50, 3},
        {55, 2},
        {60, 2},
        {65, 2},
        {70, 1},
        {80, 1},
        {90, 1},
        {100, 0},
        // Not in the table: the nearest row below; under the lowest row, the lowest row.
        {1, 20},
        {2, 20},
        {3, 20},
        {75, 1},
        {85, 1},
        {95, 1},
        {99, 1},
        {12, 10},
        // Never: a rate of 0 or less. Capped rates above 100 stay certain.
        {0, std::nullopt},
        {-5, std::nullopt},
        {110, 0},
    };
    // The rate is printed on failure because several rates share a divisor, and the divisor alone
    // would not tell which row broke.
    for (const Case& c : cases) EXPECT_EQ(RollDivisor(c.rate), c.divisor) << c.rate;
}

TEST(Roll, CertainAtFullRateNeverAtZeroAndOneInDPlusOneBetween) {
    // A fixed seed makes the sequence of draws repeatable, so the count below does not vary from
    // run to run.
    engine::seedRandom(7);
    int wins50 = 0;
    for (int i = 0; i < 4000; ++i) {
        EXPECT_TRUE(RollSucceeds(100));
        EXPECT_FALSE(RollSucceeds(0));
        if (RollSucceeds(50)) ++wins50;
    }
    // 50 % shows; the chance is one in four.
    EXPECT_GT(wins50, 850);
    // A rate of 50 has divisor 3, so about 1000 wins are expected in 4000 rolls. The margin of 150
    // is more than five standard deviations, yet it clearly excludes the 2000 wins of a true 50 %.
    EXPECT_LT(wins50, 1150);
}

// Grades climb White, Green, Gold, Pink, and stop there. Grades are compared as exact text, so
// "white" has no next grade either.
TEST(Craft, RaisesOneGradeAndNeverFromPinkOrUnique) {
    EXPECT_EQ(NextCraftGrade("White"), "Green");
    EXPECT_EQ(NextCraftGrade("Green"), "Gold");
    EXPECT_EQ(NextCraftGrade("Gold"), "Pink");
    EXPECT_FALSE(NextCraftGrade("Pink"));
    EXPECT_FALSE(NextCraftGrade("Unique"));
    EXPECT_FALSE(NextCraftGrade("white"));

    // Worn, at level 7 and with an ID of its own, so the checks can tell what passes to the
    // crafted item and what does not.
    DataItem primary = Item(9, 2, "White", 7, "Glove", "Yes", "Tavik");
    primary.AtkAdd = 44;  // upgrades of the old item are not carried over
    const DataItem crafted = MakeCraftedItem(primary, "Green");
    // The crafted item does not take over the primary's ID 9. Star, type, level and wearer are
    // kept, while the name and the picture are built anew from grade, type and star.
    EXPECT_EQ(crafted.ID, 0);
    EXPECT_EQ(crafted.ItemName, "GreenGlove2Sao");
    EXPECT_EQ(crafted.ItemImage, "GreenGlove2Sao.png");
    EXPECT_EQ(crafted.ItemLv, "Green");
    EXPECT_EQ(crafted.ItemStar, 2);
    EXPECT_EQ(crafted.UpLv, 7);
    EXPECT_EQ(crafted.Used, "Yes");
    EXPECT_EQ(crafted.HeroUsed, "Tavik");
    // 30 is the plain value of a Green two-star glove. Had the old item's stats been carried over,
    // the 44 set above would show up here.
    EXPECT_FLOAT_EQ(crafted.AtkAdd, 30);
    EXPECT_FLOAT_EQ(crafted.DefAdd, 2);
    EXPECT_FLOAT_EQ(crafted.HpAdd, 0);
    EXPECT_EQ(MakeCraftedItem(Item(1, 3, "Gold", 1, "Armor"), "Pink").ItemName, "PinkArmor3Sao");
}

TEST(Craft, GridListsTheHerosItemsFirstThenUnwornByStarAndGrade) {
    const std::vector<DataItem> items = {
        Item(1, 5, "White"),
        Item(2, 3, "Gold"),
        Item(3, 5, "Gold"),
        Item(4, 5, "Green"),
        Item(5, 2, "Pink", 1, "Armor", "Yes", "Tavik"),
        Item(6, 6, "Unique", 1, "Boot", "Yes", "Tavik"),
        Item(7, 1, "White", 1, "Boot", "Yes", "Drasko"),
        Item(8, 4, "Pink"),  // unworn Pink: never
        Item(9, 1, "Green"),
    };
    // Without the hero's items, only unworn ones are listed: stars descending, then Gold before
    // Green before White. Hence 3, 4, 1 among the five-star items, then 2 and 9.
    EXPECT_EQ(Ids(SortCraftList(items, false, "Tavik", {})), (std::vector<int>{3, 4, 1, 2, 9}));
    // The flag puts the hero's Pink armor in front despite its two stars. His Unique boot is left
    // out, and so is the boot worn by another hero.
    EXPECT_EQ(Ids(SortCraftList(items, true, "Tavik", {})), (std::vector<int>{5, 3, 4, 1, 2, 9}));
    // The last argument names the items to leave out, here one worn and one unworn, and the order
    // of the rest is unchanged.
    EXPECT_EQ(Ids(SortCraftList(items, true, "Tavik", {5, 4})), (std::vector<int>{3, 1, 2, 9}));
}

TEST(MixRate, GradeSumWithTheStarOptionCappedAtOneHundred) {
    using Grades = std::array<std::string, kMixSlots>;
    struct Case {
        Grades grades;
        int option;
        WorkshopQuote quote;
    };
    const Grades white = {"White", "White", "White", "White", "White"};
    const Grades pink = {"Pink", "Pink", "Pink", "Pink", "Pink"};
    // A White counts 5, Green 10, Gold 15, Pink 20 and Unique 25. Options 1 to 4 then change the
    // sum by +10, +5, -5 and -10 and cost 100 each step. The mixed row with option 3 gives 5 + 5 +
    // 10 + 15 + 20 - 5 = 50. Five Pinks with option 1 would reach 110 and are capped at 100. A
    // grade text that is not known, such as "white", adds nothing.
    const Case cases[] = {
        {white, 1, {35, 100}},
        {{"Green", "Green", "Green", "Green", "Green"}, 2, {55, 200}},
        {{"Gold", "Gold", "Gold", "Gold", "Gold"}, 3, {70, 300}},
        {{"White", "White", "Green", "Gold", "Pink"}, 3, {50, 300}},
        {pink, 1, {100, 100}},
        {pink, 4, {90, 400}},
        {white, 4, {15, 400}},
        {{"Gold", "Gold", "Gold", "Gold", "Gold"}, 1, {85, 100}},
        {{"white", "White", "White", "White", "White"}, 1, {30, 100}},
        {white, 0, {25, 0}},
        {white, 5, {25, 0}},  // no such option: no change, no cost
        {{"Unique", "Unique", "Unique", "Unique", "Unique"}, 0, {100, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(getRateMix(c.grades, c.option), c.quote) << c.option;
    EXPECT_EQ(getRateByItemlv("Unique"), 25);
    EXPECT_EQ(getRateByItemlv(""), 0);
}

// Stars 1 to 4 lead to the next one; 0 and 5 give an empty result, so callers have to test it
// before they make an item.
TEST(Mix, MakesAnItemOfTheNextStarAndNothingPastFive) {
    EXPECT_EQ(MixedStar(1), 2);
    EXPECT_EQ(MixedStar(4), 5);
    EXPECT_FALSE(MixedStar(0));
    EXPECT_FALSE(MixedStar(5));
    struct Case {
        int gradeDraw;
        int typeDraw;
        const char* name;
    };
    for (const Case c : {Case{0, 0, "WhiteArmor3Sao"},
                         {1, 1, "GreenBoot3Sao"},
                         {2, 2, "WhiteGlimsor3Sao"},
                         {1, 3, "GreenEarring3Sao"},
                         {0, 4, "WhiteKiMeter3Sao"},
                         {1, 5, "GreenGlove3Sao"}}) {
        // The first argument is the star of the finished item, not of its materials: 3 gives a
        // name ending in 3Sao. The draws are passed in, so no random numbers are involved here.
        const DataItem item = MakeMixedItem(3, c.gradeDraw, c.typeDraw);
        EXPECT_EQ(item.ItemName, c.name);
        EXPECT_EQ(item.ItemImage, std::string(c.name) + ".png");
        EXPECT_EQ(item.UpLv, 1);
        EXPECT_EQ(item.Used, "No");
    }
    // Grade draw 1 and type draw 5 make a Green glove of star 2, with the same added attack and
    // defence as the crafted one above.
    const DataItem glove = MakeMixedItem(2, 1, 5);
    EXPECT_FLOAT_EQ(glove.AtkAdd, 30);
    EXPECT_FLOAT_EQ(glove.DefAdd, 2);
    EXPECT_FLOAT_EQ(glove.KiAdd, 0);
}

TEST(Mix, GridListsUnwornItemsOfTheStarPinkFirst) {
    const std::vector<DataItem> items = {
        Item(1, 2, "White"),
        Item(2, 2, "Gold"),
        Item(3, 2, "Pink"),
        Item(4, 3, "Pink"),
        Item(5, 2, "Green"),
        Item(6, 2, "Unique"),
        Item(7, 2, "Pink", 1, "Boot", "Yes", "Hero"),
        Item(8, 2, "Gold"),
    };
    // Pink, Gold, Green, White, with the two Golds in the order of their IDs. The three-star item,
    // the worn one and the Unique are left out.
    EXPECT_EQ(Ids(SortMixList(items, 2, {})), (std::vector<int>{3, 2, 8, 5, 1}));
    // The last argument has the form of the five mix slots, where 0 stands for an empty one. Items
    // 2 and 1 are therefore hidden from the grid while they lie in slots 1 and 4.
    EXPECT_EQ(Ids(SortMixList(items, 2, {2, 0, 0, 1, 0})), (std::vector<int>{3, 8, 5}));
    EXPECT_TRUE(SortMixList(items, 5, {}).empty());
}

}  // namespace
