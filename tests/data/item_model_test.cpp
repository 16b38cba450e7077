/*
 * Checks how an item is derived from slot, star and grade, and how it is stored. A slot's base row
 * is multiplied by the star, the grade decides which of the five products are kept, and the name
 * and picture are built from the same three texts. The table tests work without a database. The
 * CreateItem tests write through the fixture's connection, once with the connection closed
 * beforehand, once with it held open by the caller, and in two ways that must fail.
 */
#include <gmock/gmock.h>

#include "data/ItemModel.h"
#include "data/Schema.h"
#include "tests/data/DatabaseFixture.h"

namespace {

using ::testing::ElementsAre;

TEST(ItemModel, GradesSlotsAndUpgradeCaps) {
    EXPECT_THAT(ItemGrade, ElementsAre("White", "Green", "Gold", "Pink", "Unique"));
    EXPECT_THAT(EquipSlot, ElementsAre("Glove", "Armor", "Boot", "Glimsor", "Earring", "KiMeter"));
    // Grades match by exact text, so "white" and the empty text have no cap, and neither does
    // "Random".
    const std::pair<const char*, std::optional<int>> caps[] = {
        {"White", 10},  {"Green", 15},           {"Gold", 20},       {"Pink", 25},
        {"Unique", 30}, {"white", std::nullopt}, {"", std::nullopt}, {"Random", std::nullopt},
    };
    for (const auto& [grade, cap] : caps) EXPECT_EQ(UpLvCap(grade), cap) << grade;
    EXPECT_EQ(EquipSlotIndex("KiMeter"), 5);
    EXPECT_EQ(EquipSlotIndex("Random"), std::nullopt);
}

// Slot x star x grade -> name, picture and the five bonuses.
TEST(ItemModel, NewItemsByGradeSlotAndStar) {
    struct Case {
        const char* type;
        int star;
        const char* grade;
        const char* name;
        // The values stand in the order Atk, Def, Hp, Ki, Crit.
        ItemStats stats;
    };
    // For example, a Glove has the base row 15, 1, 60, 10, 0.3. Star 2 doubles it to 30, 2, 120,
    // 20, 0.6, and Gold keeps Atk, Def and Ki for this slot, which leaves 30, 2, 0, 20, 0.
    const Case cases[] = {
        {"Glove", 1, "White", "WhiteGlove1Sao", {15, 0, 0, 0, 0}},
        {"Glove", 2, "Gold", "GoldGlove2Sao", {30, 2, 0, 20, 0}},
        {"Glimsor", 3, "White", "WhiteGlimsor3Sao", {0, 0, 300, 0, 0}},
        {"KiMeter", 4, "Green", "GreenKiMeter4Sao", {0, 0, 440, 400, 0}},
        {"Armor", 5, "Pink", "PinkArmor5Sao", {25, 25, 1250, 150, 0}},
        {"Boot", 6, "Unique", "UniqueBoot", {120, 6, 300, 120, 2.4f}},
        {"Glimsor", 3, "Pink", "PinkGlimsor3Sao", {15, 3, 300, 90, 0}},
        {"Armor", 1, "White", "WhiteArmor1Sao", {0, 5, 0, 0, 0}},
        {"Earring", 2, "Green", "GreenEarring2Sao", {0, 0, 240, 60, 0}},
        {"Earring", 4, "Gold", "GoldEarring4Sao", {0, 4, 480, 120, 0}},
        {"Boot", 3, "Green", "GreenBoot3Sao", {60, 3, 0, 0, 0}},
        {"KiMeter", 5, "Gold", "GoldKiMeter5Sao", {0, 5, 550, 500, 0}},
        // "Unique" with another star: the name has no star, the star is kept.
        {"Glove", 3, "Unique", "UniqueGlove", {45, 3, 180, 30, 0.9f}},
        // Grades are exact texts: another case is no masked grade.
        {"Glove", 1, "white", "whiteGlove1Sao", {15, 1, 60, 10, 0.3f}},
        // Not a slot: a row with no bonuses, named from the texts.
        {"Random", 1, "White", "WhiteRandom1Sao", {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetItemImageName(c.grade, c.type, c.star), c.name);
        EXPECT_EQ(GetItemPicture(c.grade, c.type, c.star), std::string(c.name) + ".png");
        EXPECT_EQ(ItemBonuses(c.grade, c.type, c.star), c.stats);

        const DataItem item = MakeNewItem(c.type, c.star, c.grade);
        // A new item carries ID 0 until it is stored; the row read back in the CreateItem test has
        // ID 1.
        EXPECT_EQ(item.ID, 0);
        EXPECT_EQ(item.ItemName, c.name);
        EXPECT_EQ(item.ItemImage, std::string(c.name) + ".png");
        EXPECT_EQ(item.ItemStar, c.star);
        EXPECT_EQ(item.ItemLv, c.grade);
        EXPECT_EQ(item.ItemType, c.type);
        EXPECT_EQ(item.UpLv, 1);
        EXPECT_EQ(item.Used, "No");
        EXPECT_EQ(item.HeroUsed, "Unknow");
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        EXPECT_EQ((ItemStats{item.AtkAdd, item.DefAdd, item.HpAdd, item.KiAdd, item.CritAdd}), c.stats);
    }
    // Box pictures depend on slot and star alone, and "Random" gives a usable name here although
    // it is no slot.
    EXPECT_EQ(GetItemBoxPicture("Random", 3), "RandomItem3Sao.png");
    EXPECT_EQ(GetItemBoxPicture("Boot", 1), "BootItem1Sao.png");
}

// Which bonuses each grade keeps, slot by slot (A Atk, D Def, H Hp, K Ki, C Crit).
TEST(ItemModel, EveryGradeKeepsItsBonusesAtEveryStar) {
    // The four texts belong to White, Green, Gold and Pink, in the order of ItemGrade. Unique has
    // no entry because it keeps all five bonuses in every slot.
    const std::pair<const char*, std::array<const char*, 4>> keeps[] = {
        {"Glove", {"A", "AD", "ADK", "ADHK"}},   {"Armor", {"D", "DH", "DHK", "ADHK"}},
        {"Boot", {"A", "AD", "ADK", "ADHK"}},    {"Glimsor", {"H", "HK", "DHK", "ADHK"}},
        {"Earring", {"H", "HK", "DHK", "ADHK"}}, {"KiMeter", {"K", "HK", "DHK", "ADHK"}},
    };
    // The order must match the values and gotValues arrays below, since one index i is used for
    // all three.
    const std::string letters = "ADHKC";
    for (const auto& [slot, kept] : keeps) {
        for (int star = 1; star <= 6; ++star) {
            const ItemStats full = ItemBaseStats(slot, star);
            const float values[] = {full.Atk, full.Def, full.Hp, full.Ki, full.Crit};
            for (size_t g = 0; g < 5; ++g) {
                SCOPED_TRACE(std::string(slot) + " " + std::string(ItemGrade[g]) + " " + std::to_string(star));
                // The list has four entries, so index 4, Unique, must not reach kept[g].
                const std::string keep = g < 4 ? kept[g] : "ADHKC";
                const ItemStats got = ItemBonuses(ItemGrade[g], slot, star);
                const float gotValues[] = {got.Atk, got.Def, got.Hp, got.Ki, got.Crit};
                for (size_t i = 0; i < 5; ++i) {
                    // This bool hides the outer kept from here on; the line below tests the flag,
                    // not the list of texts.
                    const bool kept = keep.find(letters[i]) != std::string::npos;
                    EXPECT_EQ(gotValues[i], kept ? values[i] : 0.0f) << letters[i];
                    // With a base value of zero, a dropped bonus would look the same as a kept
                    // one, and the check above would prove nothing.
                    EXPECT_GT(values[i], 0.0f);
                }
            }
        }
    }
}

// Atk..Ki are whole products; Crit is the float nearest the decimal product.
TEST(ItemModel, BaseBonusesAreStarTimesTheSlotRow) {
    // Crit values are written out because a float product can miss the nearest float: 3 * 0.3f
    // comes out one step above 0.9f, and the comparison below is exact.
    const std::pair<const char*, std::array<float, 6>> crit[] = {
        {"Glove", {0.3f, 0.6f, 0.9f, 1.2f, 1.5f, 1.8f}},   {"Armor", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}},
        {"Boot", {0.4f, 0.8f, 1.2f, 1.6f, 2.0f, 2.4f}},    {"Glimsor", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}},
        {"Earring", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}}, {"KiMeter", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}},
    };
    // Atk, Def, Hp and Ki at star 1, in the same slot order as crit, because both are read with
    // one index. A KiMeter with star 6 gives 18, 6, 660, 600 and a Crit of 0.6.
    const std::array<int, 4> rows[] = {{15, 1, 60, 10}, {5, 5, 250, 30}, {20, 1, 50, 20},
                                       {5, 1, 100, 30}, {2, 1, 120, 30}, {3, 1, 110, 100}};
    for (size_t slot = 0; slot < 6; ++slot) {
        const auto& [name, crits] = crit[slot];
        for (int star = 1; star <= 6; ++star) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(star));
            const auto& r = rows[slot];
            EXPECT_EQ(ItemBaseStats(name, star),
                      (ItemStats{static_cast<float>(star * r[0]), static_cast<float>(star * r[1]),
                                 static_cast<float>(star * r[2]), static_cast<float>(star * r[3]),
                                 crits[static_cast<size_t>(star - 1)]}));
        }
    }
    // An unknown slot gives a default ItemStats instead of an error, which is why "Random" items
    // have no bonuses.
    EXPECT_EQ(ItemBaseStats("Hat", 3), ItemStats{});
}

using CreateItemTest = DatabaseTest;

TEST_F(CreateItemTest, StoresTheNewItemAndClosesTheDatabase) {
    ASSERT_TRUE(open());
    ASSERT_TRUE(db()->CreateTable(schema::kCreateDataItem));
    db()->CloseDB();

    // The connection was closed above, so CreateItem has to open the database itself and close it
    // again afterwards.
    EXPECT_TRUE(CreateItem("Boot", 6, "Unique"));
    EXPECT_FALSE(db()->IsOpen());

    ASSERT_TRUE(open());
    const auto items = db()->GetDataItem().rows;
    ASSERT_EQ(items.size(), 1u);
    // Star 6 times the Boot row 20, 1, 50, 20 gives 120, 6, 300, 120, and Unique keeps them all.
    DataItem expected{1,      "UniqueBoot", 6,    "Unique", 1,      120.0f,           6.0f,
                      300.0f, 120.0f,       2.4f, "No",     "Boot", "UniqueBoot.png", "Unknow"};
    EXPECT_EQ(items[0], expected);
    // Compared as a double: 2.4f merely widened would be about 2.4000001 and fail, so the column
    // must hold the decimal value itself.
    EXPECT_EQ(queryDouble("select CritAdd from DataItem"), 2.4);
}

// CreateItem must not close a connection it did not open. Otherwise the caller's next statement
// would fail, so the connection is checked after two calls in a row.
TEST_F(CreateItemTest, JoinsAConnectionTheCallerHoldsOpen) {
    ASSERT_TRUE(open());
    ASSERT_TRUE(db()->CreateTable(schema::kCreateDataItem));
    EXPECT_TRUE(CreateItem("Glove", 2, "Gold"));
    EXPECT_TRUE(CreateItem("Armor", 1, "White"));
    ASSERT_TRUE(db()->IsOpen());
    const auto items = db()->GetDataItem().rows;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].ItemName, "GoldGlove2Sao");
    EXPECT_EQ(items[1].ItemName, "WhiteArmor1Sao");
}

TEST_F(CreateItemTest, ReportsFailureWhenNothingWasStored) {
    engine::LogRecorder log;
    EXPECT_FALSE(CreateItem("Glove", 1, "White"));  // a fresh file has no item table
    EXPECT_FALSE(db()->IsOpen());
    // The fragment has to match exactly, including the full-width commas and the space at its end.
    EXPECT_TRUE(log.contains("Execute failed，error :1 ，cause:no such table: DataItem "));

    // A folder where the file should be: the open fails.
    std::filesystem::remove(dbPath());
    // The file had to be removed first, as create_directory does not replace an existing file.
    std::filesystem::create_directory(dbPath());
    // Drops the lines of the first failure, so that the last check can be met by the failed open
    // alone.
    log.clear();
    EXPECT_FALSE(CreateItem("Glove", 1, "White"));
    EXPECT_FALSE(db()->IsOpen());
    EXPECT_TRUE(log.contains("SQLITE_OK:0"));
}

}  // namespace
