/*
 * Checks the inventory's rules as plain functions over item lists, with no screen, director or
 * database involved. An item's price, the sale total and the stored level come first, then its
 * class, the sorting for a tab and the page arithmetic, and last the texts and row places of the
 * detail panel. Most tests walk a table of inputs and compare exact results, so a changed weight,
 * rank or offset shows up as a failing row. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "common/ItemPrice.h"
#include "items/AllItemRules.h"
#include "items/ItemDetailRules.h"

namespace {

// Fields not named here keep the defaults of DataItem, the level among them, so a test that
// depends on UpLv sets it itself. The picture name leaves out the star, which does no harm because
// no test here reads it.
DataItem Item(int id, int star, const char* grade, const char* type, const char* used = "No") {
    DataItem item;
    item.ID = id;
    item.ItemStar = star;
    item.ItemLv = grade;
    item.ItemType = type;
    item.Used = used;
    item.ItemImage = std::string(grade) + type + ".png";
    return item;
}

// Keeps the order of the list, so one comparison checks both which items are there and how they
// are sorted.
std::vector<int> Ids(const std::vector<DataItem>& items) {
    std::vector<int> ids;
    for (const DataItem& item : items) ids.push_back(item.ID);
    return ids;
}

// The price is a base for the star plus a step for the star times the weights of type and grade
// times the level, with the fraction cut off. Boot, star 2, Green, level 3 gives 500 + 50 * 1.2 *
// 1.5 * 3 = 770.
TEST(ItemSellPrice, FollowsStarTypeGradeAndLevel) {
    struct Case {
        const char* type;
        int star;
        const char* grade;
        int upLv;
        int price;
    };
    const Case cases[] = {
        {"Glove", 1, "White", 1, 112},  // 112.5 truncated
        {"Armor", 5, "Pink", 20, 30000},  {"KiMeter", 6, "Unique", 30, 52000},
        {"Boot", 2, "Green", 3, 770},     {"Glimsor", 3, "Gold", 10, 3300},  // 100 * 1.15 * 2 * 10 + 1000
        {"Earring", 4, "White", 2, 2440},                                    // 200 * 1.1 * 1 * 2 + 2000
        {"Glove", 0, "White", 1, 112},                                       // an unknown star counts as star 1
        {"Glove", 7, "White", 1, 112},    {"Hat", 1, "Silver", 10, 200},     // unknown type and grade weigh 1
        {"Glove", 1, "White", 0, 100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ItemUpgradePrice(c.star, c.type, c.grade, c.upLv), c.price)
            << c.type << " " << c.star << " " << c.grade << " " << c.upLv;
    }
    EXPECT_EQ(ItemUpgradePrice(6, "Armor", "Unique", INT_MAX), INT_MAX);  // held, never wrapped
}

TEST(ItemSellPrice, ASaleAddsThePricesOfTheChosenItemsAndStopsAtTheTop) {
    std::vector<DataItem> items = {Item(1, 1, "White", "Glove"), Item(2, 2, "Green", "Boot"),
                                   Item(3, 6, "Unique", "Armor"), Item(4, 6, "Unique", "Armor")};
    items[0].UpLv = 1;        // 112
    items[1].UpLv = 3;        // 770
    items[2].UpLv = INT_MAX;  // held at INT_MAX
    items[3].UpLv = INT_MAX;
    EXPECT_EQ(SaleTotal(items, {}), 0);
    EXPECT_EQ(SaleTotal(items, {1}), 112);
    // 112 + 770: each chosen item is priced and truncated on its own before the sum.
    EXPECT_EQ(SaleTotal(items, {1, 2}), 882);
    EXPECT_EQ(SaleTotal(items, {2, 99}), 770) << "an ID not in the list adds nothing";
    EXPECT_EQ(SaleTotal(items, {3, 4}), INT_MAX) << "never past the int range";
    // A plain int sum of 112 and INT_MAX would overflow, so the total has to be capped as it is
    // added up, not only each price.
    EXPECT_EQ(SaleTotal(items, {1, 3}), INT_MAX);
}

TEST(ItemSellPrice, AStoredLevelBelowZeroReadsAsZero) {
    struct Case {
        int stored;
        int read;
    };
    // The lowest int is written as a subtraction because the literal 2147483648 does not fit an
    // int.
    for (const Case c : {Case{-2147483647 - 1, 0}, Case{-1, 0}, Case{0, 0}, Case{7, 7}, Case{INT_MAX, INT_MAX}}) {
        DataItem item = Item(1, 1, "White", "Glove");
        item.UpLv = c.stored;
        EXPECT_EQ(ItemAsRead(item).UpLv, c.read) << c.stored;
    }
    DataItem low = Item(1, 1, "White", "Glove");
    low.UpLv = -1;
    // At level 0 the level term vanishes and only the star's base of 100 is left.
    EXPECT_EQ(ItemUpgradePrice(1, "Glove", "White", ItemAsRead(low).UpLv), 100) << "sold at its base price";
}

// One Unique class at star 6 and four grades at each of stars 5 to 1 make 1 + 4 * 5 = 21. A rank
// is 1 + 4 * (5 - star) + the grade's place in Pink, Gold, Green, White: star 4 Green is 1 + 4 + 2
// = 7. Rank 0 is a real class, so a missing class must stay distinguishable from it.
TEST(ItemClasses, TwentyOneClassesFromUniqueDownToOneStarWhite) {
    ASSERT_EQ(kItemClasses.size(), 21u);
    EXPECT_EQ(ItemClassRank(6, "Unique"), 0);
    EXPECT_EQ(ItemClassRank(5, "Pink"), 1);
    EXPECT_EQ(ItemClassRank(4, "Green"), 7);
    EXPECT_EQ(ItemClassRank(2, "Gold"), 14);
    EXPECT_EQ(ItemClassRank(1, "White"), 20);
    for (int star = 1; star <= 5; ++star) {
        const char* grades[] = {"Pink", "Gold", "Green", "White"};
        for (int g = 0; g < 4; ++g) EXPECT_EQ(ItemClassRank(star, grades[g]), 1 + 4 * (5 - star) + g);
        EXPECT_FALSE(ItemClassRank(star, "Unique"));
    }
    EXPECT_FALSE(ItemClassRank(6, "Pink"));
    EXPECT_FALSE(ItemClassRank(0, "White"));
    // Grades are matched with their exact case.
    EXPECT_FALSE(ItemClassRank(1, "white"));
}

TEST(SortItemsByType, AllGroupsByClassAndATabKeepsTheReadOrder) {
    const std::vector<DataItem> items = {
        Item(1, 1, "White", "Glove"),  Item(2, 5, "Gold", "Boot"),         Item(3, 6, "Unique", "Boot"),
        Item(4, 1, "White", "Boot"),   Item(5, 3, "Pink", "Glove"),        Item(6, 6, "Pink", "Boot"),  // no such class
        Item(7, 0, "White", "Boot"),   Item(8, 5, "Gold", "Glove", "Yes"),                              // worn
        Item(9, 1, "Pink", "Earring"), Item(10, 5, "Gold", "Earring"),
    };
    // Ranks decide: 3 has rank 0, 2 and 10 have rank 2, 5 has rank 9, 9 has rank 17, 1 and 4 have
    // rank 20. Equal ranks keep the order read, so 2 stays before 10. Items 6 and 7 have no class
    // and 8 is worn, so none of them is listed.
    EXPECT_EQ(Ids(SortItemsByType(items, "All")), (std::vector<int>{3, 2, 10, 5, 9, 1, 4}));
    // A tab does not rank: boot 3 stays behind boot 2 although its class is higher. The classless
    // boots 6 and 7 are left out here too.
    EXPECT_EQ(Ids(SortItemsByType(items, "Boot")), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(Ids(SortItemsByType(items, "Glove")), (std::vector<int>{1, 5}));
    EXPECT_EQ(Ids(SortItemsByType(items, "Earring")), (std::vector<int>{9, 10}));
    EXPECT_TRUE(SortItemsByType(items, "Armor").empty());
    EXPECT_TRUE(SortItemsByType({}, "All").empty());
}

TEST(Pages, FifteenToAPageWithArrowsWhereThereIsAPageToGoTo) {
    struct Case {
        int size;
        int lastPage;
    };
    // An empty list has last page -1, which keeps it apart from a single page, whose index is 0.
    // Item 16 is the first to need page 1.
    for (const Case c : {Case{0, -1}, {1, 0}, {15, 0}, {16, 1}, {30, 1}, {31, 2}, {45, 2}, {46, 3}}) {
        EXPECT_EQ(LastPageOf(c.size), c.lastPage) << c.size;
    }
    struct View {
        int size;
        int page;
        PageView view;
    };
    // A view holds the number of items on the page, then whether the left and the right arrow
    // show. Page 0 of an empty list is a valid request and gives no items and no arrows.
    const View views[] = {
        {0, 0, {0, false, false}},  {15, 0, {15, false, false}}, {16, 0, {15, false, true}}, {16, 1, {1, true, false}},
        {30, 1, {15, true, false}}, {31, 0, {15, false, true}},  {31, 1, {15, true, true}},  {31, 2, {1, true, false}},
    };
    for (const View& v : views) EXPECT_EQ(ViewOfPage(v.size, v.page), v.view) << v.size << " page " << v.page;
}

TEST(ItemDetail, TypeWordAndValueTexts) {
    EXPECT_EQ(ItemTypeText("Glove"), "Gloves");
    EXPECT_EQ(ItemTypeText("Boot"), "Boots");
    EXPECT_EQ(ItemTypeText("KiMeter"), "KiMeter");

    DataItem item;
    item.AtkAdd = 22.9f;
    item.DefAdd = 5;
    item.HpAdd = 1500;
    item.KiAdd = 0;
    item.CritAdd = 0.3f;
    // The order is attack, defence, HP, ki, crit. The first four are cut to whole numbers, so 22.9
    // reads 22, and only crit keeps two decimals.
    EXPECT_EQ(StatValueTexts(item), (std::array<std::string, 5>{"22", "5", "1500", "0", "0.30"}));
}

// Both arrays are indexed by stat, not by row. The shown stats take the places 118, 93, 68, 43, 18
// from the top without a gap and in stat order; a Gold glove shows attack, defence and ki at 118,
// 93 and 68, while hidden HP is parked at 43.
TEST(ItemDetail, StatRowsShowWhatTheGradeKeepsStackedFromTheTop) {
    struct Case {
        const char* type;
        const char* grade;
        std::array<bool, 5> shown;
        std::array<float, 5> offsets;
    };
    // Short names keep the tables readable as a picture: o is a shown row, _ a hidden one.
    const bool o = true, _ = false;
    const Case cases[] = {
        {"Glove", "White", {o, _, _, _, _}, {118, 93, 43, 68, 18}},
        {"Boot", "Green", {o, o, _, _, _}, {118, 93, 43, 68, 18}},
        {"Glove", "Gold", {o, o, _, o, _}, {118, 93, 43, 68, 18}},
        {"Armor", "White", {_, o, _, _, _}, {43, 118, 93, 68, 18}},
        {"Armor", "Gold", {_, o, o, o, _}, {43, 118, 93, 68, 18}},
        {"Glimsor", "Green", {_, _, o, o, _}, {43, 68, 118, 93, 18}},
        {"Glimsor", "Gold", {_, o, o, o, _}, {43, 118, 93, 68, 18}},
        {"Earring", "White", {_, _, o, _, _}, {43, 68, 118, 93, 18}},
        {"KiMeter", "White", {_, _, _, o, _}, {43, 68, 93, 118, 18}},
        {"KiMeter", "Green", {_, _, o, o, _}, {43, 68, 118, 93, 18}},
        {"KiMeter", "Gold", {_, o, o, o, _}, {43, 118, 93, 68, 18}},
        {"Earring", "Pink", {o, o, o, o, _}, {118, 93, 68, 43, 18}},
        {"Armor", "Unique", {o, o, o, o, o}, {118, 93, 68, 43, 18}},
    };
    for (const Case& c : cases) {
        const auto rows = StatRowsOf(c.type, c.grade);
        ASSERT_TRUE(rows) << c.type << " " << c.grade;
        EXPECT_EQ(rows->shown, c.shown) << c.type << " " << c.grade;
        EXPECT_EQ(rows->offsets, c.offsets) << c.type << " " << c.grade;
    }
    EXPECT_FALSE(StatRowsOf("Hat", "White"));
    EXPECT_FALSE(StatRowsOf("Glove", "Silver"));
}

// The whole offsets table: each of the six kinds at each of the five grades.
TEST(ItemDetail, StatRowsForEveryKindAtEveryGrade) {
    using Offsets = std::array<float, 5>;
    // Each layout is named for the stat on its top row. A Glimsor uses hpFirst at White and Green
    // but defFirst at Gold, because defence then joins and stands before HP.
    const Offsets atkFirst = {118, 93, 43, 68, 18}, defFirst = {43, 118, 93, 68, 18}, hpFirst = {43, 68, 118, 93, 18},
                  kiFirst = {43, 68, 93, 118, 18}, inOrder = {118, 93, 68, 43, 18};
    const bool o = true, _ = false;
    struct Row {
        std::vector<const char*> types;
        const char* grade;
        std::array<bool, 5> shown;
        Offsets offsets;
    };
    const std::vector<const char*> all = {"Glove", "Armor", "Boot", "Glimsor", "Earring", "KiMeter"};
    const Row rows[] = {
        {{"Glove", "Boot"}, "White", {o, _, _, _, _}, atkFirst},
        {{"Glove", "Boot"}, "Green", {o, o, _, _, _}, atkFirst},
        {{"Glove", "Boot"}, "Gold", {o, o, _, o, _}, atkFirst},
        {{"Armor"}, "White", {_, o, _, _, _}, defFirst},
        {{"Armor"}, "Green", {_, o, o, _, _}, defFirst},
        {{"Armor"}, "Gold", {_, o, o, o, _}, defFirst},
        {{"Glimsor", "Earring"}, "White", {_, _, o, _, _}, hpFirst},
        {{"Glimsor", "Earring"}, "Green", {_, _, o, o, _}, hpFirst},
        {{"Glimsor", "Earring"}, "Gold", {_, o, o, o, _}, defFirst},
        {{"KiMeter"}, "White", {_, _, _, o, _}, kiFirst},
        {{"KiMeter"}, "Green", {_, _, o, o, _}, hpFirst},
        {{"KiMeter"}, "Gold", {_, o, o, o, _}, defFirst},
        {all, "Pink", {o, o, o, o, _}, inOrder},
        {all, "Unique", {o, o, o, o, o}, inOrder},
    };
    // Counts the kind and grade pairs visited; 6 kinds * 5 grades = 30, so a row dropped from the
    // table cannot pass unnoticed.
    int cells = 0;
    for (const Row& row : rows) {
        for (const char* type : row.types) {
            ++cells;
            const auto got = StatRowsOf(type, row.grade);
            ASSERT_TRUE(got) << type << " " << row.grade;
            EXPECT_EQ(got->shown, row.shown) << type << " " << row.grade;
            EXPECT_EQ(got->offsets, row.offsets) << type << " " << row.grade;
        }
    }
    EXPECT_EQ(cells, 30);
}

}  // namespace
