/*
 * Checks the rules behind the equipment screen on plain rows, without a scene or a database.
 * Prices, grid order, paging, stat gains and panel rows are computed straight from the values
 * given. The plans for upgrading, putting on and taking off return the changed item and hero rows,
 * and the tests compare these with the rows passed in. An empty plan is how a change that is not
 * allowed is refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ItemPrice.h"
#include "common/NumberText.h"
#include "heroes/CharacterSceneRules.h"

namespace {

// Builds a row at level 1 and leaves its stat bonuses at their defaults, so a test sets just the
// bonuses it is about. Name and picture are simply grade and type joined together.
DataItem MakeItem(int id, int star, const std::string& grade, const std::string& type = "Glove",
                  const std::string& used = "No") {
    DataItem item;
    item.ID = id;
    item.ItemName = grade + type;
    item.ItemStar = star;
    item.ItemLv = grade;
    item.UpLv = 1;
    item.ItemType = type;
    item.Used = used;
    item.ItemImage = grade + type + ".png";
    return item;
}

std::vector<int> IdsOf(const std::vector<DataItem>& items) {
    std::vector<int> ids;
    for (const DataItem& item : items) ids.push_back(item.ID);
    return ids;
}

TEST(EquipPrice, HonorsAndGemsByStarTypeGradeAndLevel) {
    struct Case {
        int star;
        const char* type;
        const char* grade;
        int upLv;
        int honors;
        int gems;
    };
    // Honors are d * type factor * grade factor * level + c, with c and d chosen by the stars. The
    // Hat row shows the sum with both factors at 1: 10 * 1 * 1 * 2 + 100 = 120. At level 0 the
    // product vanishes and c alone is left, which gives the placeholder its 100.
    const Case cases[] = {
        {1, "Glove", "White", 1, 112, 11},    // 112.5 cut
        {1, "Glimsor", "White", 1, 111, 11},  // 1.15 in single precision: 111.49..
        {3, "Armor", "Gold", 10, 4000, 400},
        {6, "Glove", "Unique", 29, 62000, 6200},
        {0, "Glove", "White", 0, 100, 10},  // the placeholder
        {9, "Hat", "Purple", 2, 120, 12},   // outside every table: c 100, d 10, factors 1
        {5, "KiMeter", "Pink", 3, 5700, 570},
        {2, "Boot", "Green", 4, 860, 86},
        {1, "Glove", "White", 2000000000, 2147483647, 214748364},  // saturates, never wraps
    };
    for (const Case& c : cases) {
        const int honors = ItemUpgradePrice(c.star, c.type, c.grade, c.upLv);
        EXPECT_EQ(honors, c.honors) << c.star << " " << c.type << " " << c.grade << " " << c.upLv;
        // A tenth of the honors price in whole numbers, cut and not rounded: 112 gives 11,
        // 2147483647 gives 214748364.
        EXPECT_EQ(ItemGemPrice(honors), c.gems) << c.star << " " << c.type << " " << c.grade;
    }
}

TEST(EquipGrid, ListsUnwornItemsUniqueFirstThenStarsDownAndGradesDown) {
    const std::vector<DataItem> items = {
        MakeItem(1, 1, "White"),   MakeItem(2, 4, "Pink"),
        MakeItem(3, 5, "White"),   MakeItem(4, 3, "Gold"),
        MakeItem(5, 1, "Unique"),  MakeItem(6, 5, "Pink"),
        MakeItem(7, 3, "Gold"),    MakeItem(8, 5, "Pink", "Boot", "Yes"),  // worn
        MakeItem(9, 0, "White"),   MakeItem(10, 6, "Gold"),                // stars outside 1..5
        MakeItem(11, 3, "Purple"), MakeItem(12, 6, "Unique"),
        MakeItem(13, 3, "Green"),  MakeItem(14, 3, "White"),
    };
    // Unique items come first whatever their stars and keep their input order, so 5 with one star
    // stands before 12 with six. The others go by stars and then by grade: among the 3-star items
    // Gold 4 and 7, then Green 13, then White 14. Missing are 8 (worn), 9 and 10 (stars out of
    // range) and 11 (a grade that is not listed).
    EXPECT_EQ(IdsOf(SortUnwornItems(items)), (std::vector<int>{5, 12, 6, 3, 2, 4, 7, 13, 14, 1}));
}

TEST(EquipGrid, PagesOfTwelve) {
    struct Case {
        int count;
        int lastPage;
        std::vector<int> onPage;  // per page 0..lastPage
    };
    // Pages count from 0, and -1 means there is none, so the loop below does not run for an empty
    // grid. A full multiple opens no empty page: 24 items end on page 1, 25 on page 2 with one
    // box.
    const Case cases[] = {
        {0, -1, {}}, {1, 0, {1}}, {12, 0, {12}}, {13, 1, {12, 1}}, {24, 1, {12, 12}}, {25, 2, {12, 12, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LastPageFor(c.count), c.lastPage) << c.count;
        if (c.lastPage < 0) {
            EXPECT_EQ(ItemsOnPageFor(c.count, 0, c.lastPage), 0);
        }
        for (int page = 0; page <= c.lastPage; ++page) {
            EXPECT_EQ(ItemsOnPageFor(c.count, page, c.lastPage), c.onPage[static_cast<size_t>(page)])
                << c.count << " items, page " << page;
        }
    }
}

TEST(EquipGains, AgainstTheItemWornInTheSameSlot) {
    // The gain is the selected item minus the worn one: 30 - 40 = -10 ATK, 2 - 2 = 0 DEF, 0 - 12.7
    // = -12.7 HP. An item that is worn itself is not compared with itself, which would give 0, but
    // with the empty slot its removal leaves.
    DataItem selected = MakeItem(7, 2, "Green", "Boot");
    selected.AtkAdd = 30.0f;
    selected.DefAdd = 2.0f;
    DataItem other = MakeItem(9, 2, "Green", "Boot");
    other.AtkAdd = 40.0f;
    other.DefAdd = 2.0f;
    other.HpAdd = 12.7f;

    EXPECT_EQ(StatGains(selected, DataItem{}), (ItemStats{30, 2, 0, 0, 0})) << "empty slot: the bonuses";
    EXPECT_EQ(StatGains(selected, other), (ItemStats{-10, 0, -12.7f, 0, 0})) << "another item: the difference";
    EXPECT_EQ(StatGains(selected, selected), (ItemStats{-30, -2, 0, 0, 0})) << "worn itself: what removal costs";
}

TEST(EquipUpgrade, IncrementsByTypeOnlyOnTheStatsTheGradeCarries) {
    struct Case {
        const char* type;
        const char* grade;
        ItemStats step;
    };
    // The type sets the five increments and the grade decides which of them count. The Glove has
    // {15, 2, 30, 10, 0.1}; Unique takes all of them, while Green keeps ATK and DEF and zeroes the
    // rest.
    const Case cases[] = {
        {"Glove", "Green", {15, 2, 0, 0, 0}},
        {"Glove", "Unique", {15, 2, 30, 10, 0.1f}},
        {"Armor", "White", {0, 4, 0, 0, 0}},
        {"Armor", "Unique", {5, 4, 100, 50, 0.05f}},
        {"Boot", "Gold", {20, 1, 0, 20, 0}},
        {"Glimsor", "Gold", {0, 1, 60, 30, 0}},
        {"Earring", "Pink", {5, 1, 40, 40, 0}},
        {"KiMeter", "White", {0, 0, 0, 100, 0}},
        {"KiMeter", "Purple", {5, 1, 50, 100, 0.05f}},  // a grade outside the list keeps all five
        {"Hat", "Unique", {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(UpgradeIncrements(c.type, c.grade), c.step) << c.type << " " << c.grade;
}

TEST(EquipUpgrade, CapsByGrade) {
    struct Case {
        const char* grade;
        int upLv;
        bool can;
    };
    // The cap is itself a level that can be reached: a White item at 9 may still rise to 10, and
    // at 10 it stops.
    const Case cases[] = {
        {"White", 9, true},  {"White", 10, false},  {"Green", 14, true},  {"Green", 15, false},
        {"Gold", 20, false}, {"Pink", 24, true},    {"Unique", 29, true}, {"Unique", 30, false},
        {"Purple", 9, true}, {"Purple", 10, false},  // the cap of 10 the level text shows
    };
    for (const Case& c : cases) {
        DataItem item = MakeItem(1, 1, c.grade);
        item.UpLv = c.upLv;
        EXPECT_EQ(CanUpgrade(item), c.can) << c.grade << " " << c.upLv;
    }
    EXPECT_EQ(UpgradeCap("Purple"), 10);
}

TEST(EquipUpgrade, AWornItemRaisesItsWearerByTheStepAlone) {
    DataItem glove = MakeItem(3, 1, "Green", "Glove", "Yes");
    glove.AtkAdd = 30;
    glove.DefAdd = 2;
    glove.HpAdd = 5;  // a stat the grade does not carry: neither raised nor taken from the hero
    DataHero hero;
    hero.GloveID = 3;
    // The item goes from 30 to 45 ATK and from 2 to 4 DEF. The hero already carries the old
    // bonuses, so he gains only the 15 and 2 of the step; adding the item's new totals would count
    // the 30 twice.
    const UpgradePlan plan = PlanUpgrade(glove, hero);
    EXPECT_EQ(plan.item.UpLv, 2);
    EXPECT_EQ(BonusesOf(plan.item), (ItemStats{45, 4, 5, 0, 0}));
    ASSERT_TRUE(plan.hero.has_value());
    EXPECT_FLOAT_EQ(plan.hero->Atk, hero.Atk + 15);
    EXPECT_FLOAT_EQ(plan.hero->Def, hero.Def + 2);
    EXPECT_FLOAT_EQ(plan.hero->Hp, hero.Hp);
    // With no hero given the plan holds the raised item alone.
    EXPECT_FALSE(PlanUpgrade(glove, std::nullopt).hero.has_value());
}

TEST(EquipPanel, ShownRowsStandAtTheTop) {
    const std::array<bool, 5> armor = ShownRows("Armor", "Green");
    EXPECT_EQ(armor, (std::array<bool, 5>{false, true, true, false, false}));
    // Shown rows take the heights from 248 down, 27 apart, in their own order, and hidden rows get
    // what is left. Here DEF stands at 248 and HP at 221, while the hidden ATK, KI and CRIT fall
    // to 194, 167 and 140.
    EXPECT_EQ(RowHeights(armor), (std::array<float, 5>{194, 248, 221, 167, 140}));
    EXPECT_EQ(RowHeights(ShownRows("Glove", "Unique")), (std::array<float, 5>{248, 221, 194, 167, 140}));
    EXPECT_EQ(ShownRows("Hat", "White"), (std::array<bool, 5>{}));
}

class EquipWear : public ::testing::Test {
  protected:
    void SetUp() override {
        hero.ID = 4;
        hero.HeroName = "Drasko";
        oldGlove.AtkAdd = 15;
        newGlove.AtkAdd = 40;
        newGlove.DefAdd = 3;
        oldGlove.HeroUsed = "Drasko";
        hero.GloveID = 1;
        hero.Atk = 115;
        // Copied last: the list holds copies, so bonuses or names set on the members after this
        // line would not reach the plans.
        items = {oldGlove, newGlove, armor, hat};
    }
    DataHero hero;
    DataItem oldGlove = MakeItem(1, 1, "White", "Glove", "Yes");
    DataItem newGlove = MakeItem(2, 2, "Green", "Glove");
    DataItem armor = MakeItem(3, 1, "White", "Armor");
    DataItem hat = MakeItem(4, 1, "White", "Hat");
    std::vector<DataItem> items;
};

TEST_F(EquipWear, IntoAnOccupiedSlotTakesTheOldItemOffFirst) {
    // Each step carries the rows as they stand once it is done, so the second builds on the first:
    // 115 - 15 = 100 ATK with the old glove off, then 100 + 40 = 140 with the new one on.
    const std::vector<WearStep> steps = PlanEquip(hero, 2, items);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].change, WearChange::TakeOff);
    EXPECT_EQ(steps[0].item.ID, 1);
    EXPECT_EQ(steps[0].item.Used, "No");
    // "Unknow" is the stored text for an item nobody wears, spelled this way in the rows.
    EXPECT_EQ(steps[0].item.HeroUsed, "Unknow");
    EXPECT_FLOAT_EQ(steps[0].hero.Atk, 100);
    EXPECT_EQ(steps[0].hero.GloveID, 0);
    EXPECT_EQ(steps[1].change, WearChange::PutOn);
    EXPECT_EQ(steps[1].slot, 0);
    EXPECT_EQ(steps[1].item.Used, "Yes");
    EXPECT_EQ(steps[1].item.HeroUsed, "Drasko");
    EXPECT_FLOAT_EQ(steps[1].hero.Atk, 140);
    EXPECT_FLOAT_EQ(steps[1].hero.Def, hero.Def + 3);
    EXPECT_EQ(steps[1].hero.GloveID, 2);
}

TEST_F(EquipWear, IntoAnEmptySlotAndBackOff) {
    const std::vector<WearStep> on = PlanEquip(hero, 3, items);
    ASSERT_EQ(on.size(), 1u);
    EXPECT_EQ(on[0].slot, 1);
    EXPECT_EQ(on[0].hero.ArmorID, 3);
    // The plan hands back the worn armor as a changed copy, so the list has to be brought up to
    // date before the removal is planned from it.
    items[2] = on[0].item;
    const std::vector<WearStep> off = PlanRemove(on[0].hero, 3, items);
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(off[0].hero, hero) << "on and off again leaves the hero as it was";
}

TEST_F(EquipWear, RefusesWhatCannotBeWorn) {
    EXPECT_TRUE(PlanEquip(hero, 4, items).empty()) << "a type that matches no slot";
    EXPECT_TRUE(PlanEquip(hero, 1, items).empty()) << "an item worn already";
    EXPECT_TRUE(PlanEquip(hero, 99, items).empty()) << "an ID not in the list";
    EXPECT_TRUE(PlanEquip(hero, 0, items).empty()) << "the placeholder";
    EXPECT_TRUE(PlanRemove(hero, 3, items).empty()) << "an item the hero does not wear";
    EXPECT_TRUE(PlanRemove(hero, 4, items).empty());
    // The hero row can name an item that no longer exists; there are no bonuses to take back then,
    // so nothing is planned.
    DataHero phantom = hero;
    phantom.GloveID = 99;
    EXPECT_TRUE(PlanRemove(phantom, 99, items).empty()) << "a worn ID that names no item row";
}

TEST(EquipTexts, WholeNumbersAreCutAndCritKeepsTwoDecimals) {
    // Cut toward zero, so -12.7 reads -12 and not -13. A value beyond the range of int is held at
    // its largest number.
    EXPECT_EQ(WholeText(150.9f), "150");
    EXPECT_EQ(WholeText(-12.7f), "-12");
    EXPECT_EQ(WholeText(3e12f), "2147483647");
    EXPECT_EQ(TwoDecimalsText(1.1f), "1.10");
    EXPECT_EQ(TwoDecimalsText(0.0f), "0.00");
    EXPECT_EQ(HeroPortrait("Tavik"), "TavikSelect.png");
    EXPECT_EQ(HeroPortrait("Hero"), "HeroSelect.png");
    EXPECT_EQ(HeroPortrait("Unknown"), "HeroSelect.png");
}

}  // namespace
