/*
 * Checks that the record types and the tables of db.db agree: first the values a new record starts
 * with, then that what the insert methods write comes back equal through the readers. The defaults
 * need no database; the other tests open one, create the tables they use and go through the real
 * statements. Records are compared whole, so a column read into the wrong member fails the test.
 * The last tests cover unusual texts, the filter on worn items and the tables read as plain lists
 * of names.
 */
#include <gmock/gmock.h>

#include "data/Schema.h"
#include "tests/data/DatabaseFixture.h"

namespace {

using ::testing::ElementsAre;

TEST(Records, DefaultsAreTheDocumentedOnes) {
    const DataItem slot;  // the empty-slot placeholder
    // An ID of 0 tells the placeholder from a stored item, as the rows read back in these tests
    // have IDs from 1 on.
    EXPECT_EQ(slot.ID, 0);
    EXPECT_EQ(slot.ItemName, "Slots");
    EXPECT_EQ(slot.ItemStar, 0);
    EXPECT_EQ(slot.ItemLv, "White");
    EXPECT_EQ(slot.UpLv, 0);
    EXPECT_EQ(slot.CritAdd, 0.0f);
    EXPECT_EQ(slot.Used, "No");
    EXPECT_EQ(slot.ItemType, "Glove");
    EXPECT_EQ(slot.ItemImage, "GloveSlot.png");
    // The spelling is part of the data: inserts and readers use the same word, so correcting it in
    // one place would stop the values from matching.
    EXPECT_EQ(slot.HeroUsed, "Unknow");

    const DataHero hero;
    EXPECT_EQ(hero.HeroName, "Hero");
    EXPECT_EQ(hero.Atk, 100.0f);
    EXPECT_EQ(hero.Def, 17.0f);
    EXPECT_EQ(hero.Hp, 500.0f);
    EXPECT_EQ(hero.Ki, 80.0f);
    EXPECT_EQ(hero.Unlock, "Yes");
    EXPECT_EQ(hero.HpGrow, 50.0f);
    EXPECT_EQ(hero.KiGrow, 15.0f);

    const DataSkill skill;
    EXPECT_EQ(skill.SkillName, "Ki Blast");
    EXPECT_EQ(skill.AtkAdd, 110.0f);
    EXPECT_EQ(skill.Image, "NexoSkill1.png");

    EXPECT_EQ(DataMap().MapName, "Lissar");
    EXPECT_EQ(DataMap().MoneyDrop, 50);
    EXPECT_EQ(DataEditHero().Pant, "QuanVX");
    // DataEditHero and DataMapTeam start at ID 0 like the item slot, while the other records start
    // at 1.
    EXPECT_EQ(DataEditHero().ID, 0);
    EXPECT_EQ(DataEditItem().EditName, "TocGodBlue");
    EXPECT_EQ(DataExp().ExpImage, "BeanExp.png");
    EXPECT_EQ(DataArena().MapsLv, 150);
    EXPECT_EQ(DataMapTeam().ItemDrop, "WhiteGlove1Sao");
    EXPECT_EQ(DataMapTeam().ID, 0);

    // Every member of every record, in column order.
    EXPECT_EQ(DataMap(), (DataMap{1, "Cryvane", "Lissar", 0, "No", 1, 50, "Glove", 1, 100, 0, "No"}));
    // The values go by position, so these lines also pin the order of the members. Moving a member
    // means moving its value here and in the round trip below.
    EXPECT_EQ(hero,
              (DataHero{1, "Hero", 1, 1, 0, 100, 17, 500, 80, 0, 0, 0, 0, 0, 0, 0, "Yes", 10, 1, 50, 15, 0, 0, 0}));
    EXPECT_EQ(slot, (DataItem{0, "Slots", 0, "White", 0, 0, 0, 0, 0, 0, "No", "Glove", "GloveSlot.png", "Unknow"}));
    EXPECT_EQ(skill, (DataSkill{1, "Ki Blast", 0, 110, 100, 100, "Yes", "Hero", "NexoSkill1.png", 1}));
    EXPECT_EQ(DataEditHero(), (DataEditHero{0, "No", "No", "QuanVX"}));
    EXPECT_EQ(DataEditItem(), (DataEditItem{1, "Blue Gold", "TocGodBlue", "Hair", "Yes", 100}));
    EXPECT_EQ(DataExp(), (DataExp{1, "Bean", "BeanExp.png", 100, 10, 100}));
    EXPECT_EQ(DataArena(), (DataArena{1, "Normal", 0, 150, 50, 1, 0}));
    EXPECT_EQ(DataMapTeam(), (DataMapTeam{0, "Lissar", 150, 0, "No", "WhiteGlove1Sao", 100, 0, 0, 0}));
}

// Every record type goes into its table through its insert and comes back
// whole through its reader; no member keeps its default, and no two members
// of a record of the same type hold the same value, so a column read into
// the wrong member shows.
using RoundTrip = DatabaseTest;

TEST_F(RoundTrip, EveryRecordTypeReadsBackWhatWasInserted) {
    ASSERT_TRUE(open());
    // An insert needs its table, so all nine are created first from the same statements the schema
    // provides.
    for (const char* create : {schema::kCreateDataMap, schema::kCreateDataHero, schema::kCreateDataItem,
                               schema::kCreateDataSkill, schema::kCreateDataEditHero, schema::kCreateDataEditItem,
                               schema::kCreateDataExp, schema::kCreateDataArena, schema::kCreateDataMapTeam}) {
        ASSERT_TRUE(db()->CreateTable(create));
    }

    // The two lock flags can only differ from their default together, so a
    // second row holds them apart.
    const DataMap maps[] = {
        {1, "Orvanthe", "TavikGs3", 2, "Yes", 550, 1100, "Random", 5, 25000, 4, "Yes"},
        {2, "Vorix", "RovakA", 1, "No", 29, 155, "KiMeter", 3, 320, 2, "Yes"},
    };
    // The ID is not passed to the insert. The table numbers its rows from 1 in the order they
    // arrive, so the IDs written in the expected records must follow that order.
    for (const DataMap& map : maps) {
        ASSERT_TRUE(db()->InsertDataMap(map.SagaName, map.MapName, map.MapStar, map.MapUnlock, map.MapLv, map.MoneyDrop,
                                        map.ItemTypeDrop, map.ItemDropLv, map.MapExp, map.Quest, map.FreeUnlock));
    }
    // ElementsAre checks number and order as well, so a missing, extra or swapped row fails.
    EXPECT_THAT(db()->GetDataMap().rows, ElementsAre(maps[0], maps[1]));

    // 2.1 has no exact binary form. As the comparison is exact, the value must come back as the
    // very same float and not a rounded one.
    const DataHero hero{1,  "TavikGod", 4,  7,  1234.5f, 300.25f, 50.5f, 4000.0f, 2700.0f, 2.1f,  13,     14,
                        15, 16,         17, 18, "No",    110.0f,  22.0f, 1540.0f, 1000.0f, 2.25f, 350.0f, 1500.0f};
    // The insert takes the columns in the record's own order without the ID. Many neighbours share
    // a type, so two swapped arguments would compile; only the differing values reveal it.
    ASSERT_TRUE(db()->InsertDataHero(
        hero.HeroName, hero.HeroStar, hero.HeroLv, hero.HeroExp, hero.Atk, hero.Def, hero.Hp, hero.Ki, hero.Crit,
        hero.GloveID, hero.ArmorID, hero.BootID, hero.GlimsorID, hero.EarringID, hero.KiMeterID, hero.Unlock,
        hero.AtkGrow, hero.DefGrow, hero.HpGrow, hero.KiGrow, hero.CritGrow, hero.HeroUpExp, hero.HeroTotalExp));
    EXPECT_THAT(db()->GetDataHero().rows, ElementsAre(hero));

    // Used and HeroUsed are given values other than their defaults, so a reader that skipped them
    // would be noticed.
    const DataItem item{1,         "PinkGlimsor3Sao",     3,     "Pink", 4, 15.0f, 3.0f, 300.0f, 90.0f, 0.3f, "Yes",
                        "Glimsor", "PinkGlimsor3Sao.png", "Nexo"};
    ASSERT_TRUE(db()->InsertDataItem(item.ItemName, item.ItemStar, item.ItemLv, item.UpLv, item.AtkAdd, item.DefAdd,
                                     item.HpAdd, item.KiAdd, item.CritAdd, item.Used, item.ItemType, item.ItemImage,
                                     item.HeroUsed));
    EXPECT_THAT(db()->GetDataItem().rows, ElementsAre(item));

    // AtkAdd is an int column held as a float.
    const DataSkill skill{1, "Quorran ", 5, 260.0f, 1200, 1500, "No", "Drasko", "DraskoSkill3.png", 3};
    // The insert is given 260 as a whole number, while the record compared below holds 260.0f. The
    // blank at the end of the skill's name has to survive as well.
    ASSERT_TRUE(db()->InsertDataSkill(skill.SkillName, skill.SkillLv, 260, skill.KiCost, skill.UpgradeCost,
                                      skill.Unlock, skill.HeroUsed, skill.Image, skill.Mode));
    EXPECT_THAT(db()->GetDataSkill().rows, ElementsAre(skill));
    // Asks SQLite for the type it stored, which the comparison above cannot show: 260 and 260.0
    // read into a float are equal.
    EXPECT_EQ(queryText("select typeof(AtkAdd) from DataSkill"), "integer");

    const DataEditHero editHero{1, "TocTvS2", "AoVX", "QuanDulich"};
    ASSERT_TRUE(db()->InsertDataEditHero(editHero.Hair, editHero.Shirt, editHero.Pant));
    EXPECT_THAT(db()->GetDataEditHero().rows, ElementsAre(editHero));

    // The run of three blanks in the display name must come back as it is, neither trimmed nor
    // joined into one.
    const DataEditItem editItem{1, "Elsar   Pants", "QuanZorrik", "Pant", "No", 1500};
    ASSERT_TRUE(db()->InsertDataEditItem(editItem.EditDisplay, editItem.EditName, editItem.EditType,
                                         editItem.EditUnlock, editItem.EditPrice));
    EXPECT_THAT(db()->GetDataEditItem().rows, ElementsAre(editItem));

    // Number takes -1 here, so the column has to keep negative counts.
    const DataExp exp{1, "Lumaflask", "Lumaflask.png", 15000, 120, -1};
    ASSERT_TRUE(db()->InsertDataExp(exp.ExpName, exp.ExpImage, exp.ExpNumber, exp.ExpPrice, exp.Number));
    EXPECT_THAT(db()->GetDataExp().rows, ElementsAre(exp));

    const DataArena arena{1, "Legend", 4, 180, 1000, 3, 5};
    ASSERT_TRUE(db()->InsertDataArena(arena.MapLv, arena.MapsStar, arena.MapsLv, arena.MoneysDrop, arena.ItemsDropLv,
                                      arena.Uplv));
    EXPECT_THAT(db()->GetDataArena().rows, ElementsAre(arena));

    // The last four numbers are all integers side by side, so each has its own value; otherwise
    // two of them could trade places unseen.
    const DataMapTeam team{1, "Cryvane", 9, 3, "No", "Glimsor", 1200, 800, 2, 4};
    ASSERT_TRUE(db()->InsertDataMapTeam(team.MapName, team.MapLv, team.MapStar, team.MapUnlock, team.ItemDrop,
                                        team.Money, team.ExpDrop, team.ModeMap, team.ItemDropLv));
    EXPECT_THAT(db()->GetDataMapTeam().rows, ElementsAre(team));
}

TEST_F(RoundTrip, TextsKeepQuotesBlanksAndLengthAndEmptiness) {
    ASSERT_TRUE(open());
    ASSERT_TRUE(db()->CreateTable(schema::kCreateDataEditItem));
    // Holds single quotes, double quotes, a doubled single quote and a blank at the end. Pasted
    // into a statement as it stands, the first quote would end the SQL text, so this passes only
    // if the insert hands texts over as values.
    const std::string quoted = "Kethari's \"Pants\" '' ";
    // SQLite does not enforce the length declared for a text column, so nothing may be cut off at
    // 64.
    const std::string longer = std::string(200, 'x');  // far past nvarchar(64)
    ASSERT_TRUE(db()->InsertDataEditItem(quoted, longer, "", "No", -1));
    const auto rows = db()->GetDataEditItem().rows;
    // Stops the test when the row is missing, because the lines below index into the list.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].EditDisplay, quoted);
    EXPECT_EQ(rows[0].EditName, longer);
    // An empty text has to come back empty and not as the member's default, "Hair".
    EXPECT_EQ(rows[0].EditType, "");
    EXPECT_EQ(rows[0].EditPrice, -1);
}

TEST_F(RoundTrip, ItemsByUsedLeaveOutWornItemsAndKeepOrder) {
    ASSERT_TRUE(open());
    ASSERT_TRUE(db()->CreateTable(schema::kCreateDataItem));
    // The fourth row says "no" in small letters. It is left out like the worn one, so the filter
    // compares the exact text "No".
    for (const char* used : {"No", "Yes", "No", "no", "No"}) {
        ASSERT_TRUE(db()->InsertDataItem("WhiteGlove1Sao", 1, "White", 1, 15, 0, 0, 0, 0, used, "Glove",
                                         "WhiteGlove1Sao.png", "Unknow"));
    }
    std::vector<int> ids;
    for (const DataItem& item : db()->GetDataItemByUsed().rows) ids.push_back(item.ID);
    // Rows 2 and 4 are missing and the rest keep the order in which they were inserted.
    EXPECT_THAT(ids, ElementsAre(1, 3, 5));
    // The full reader still finds all five rows: the filter only chooses what is read.
    EXPECT_EQ(db()->GetDataItem().rows.size(), 5u);
}

TEST_F(RoundTrip, NameListsHoldEveryColumnOfEveryRow) {
    ASSERT_TRUE(open());
    // Creating each of these tables also gives it a first row with "Unknow" in every column, which
    // is why the expected lists begin with it.
    ASSERT_TRUE(db()->CreateDataTeam());
    ASSERT_TRUE(db()->CreateData2Player());
    // Without a WHERE this changes every row, so it has to run before the second team is inserted;
    // otherwise "B" would be overwritten too.
    ASSERT_TRUE(db()->Execute("UPDATE DataTeam SET Hero2Name = ? ", {"Nexo"}));
    ASSERT_TRUE(
        db()->Execute("insert into DataTeam(Hero1Name , Hero2Name , Hero3Name , Hero4Name ) values (?, ?, ?, ?)",
                      {"A", "B", "C", "D"}));
    ASSERT_TRUE(db()->Execute("insert into Data2Player values (?, ?)", {"E", "F"}));
    // The reader lines the names up row by row and column by column, so two rows of four columns
    // give eight entries, with "Nexo" second as Hero2Name of the first row.
    EXPECT_THAT(db()->GetDataTeam().rows, ElementsAre("Unknow", "Nexo", "Unknow", "Unknow", "A", "B", "C", "D"));
    // Two rows of two columns give four names in the same way.
    EXPECT_THAT(db()->GetData2Player().rows, ElementsAre("Unknow", "Unknow", "E", "F"));
}

}  // namespace
