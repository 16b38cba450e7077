#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/SettingsKeys.h"
#include "data/DatabaseFixture.h"
#include "data/RowUpdate.h"
#include "engine/SettingsStore.h"
#include "heroes/CharacterSceneStore.h"
#include "maps/ArenaMapStore.h"
#include "results/VictoryStore.h"

namespace {

using Columns = std::vector<std::string>;

// A new game's tables with one hero row and one item row damaged the way a
// hand-edited or foreign "db.db" can be: NULL, text that is no number, a blob.
class DamagedRows : public DatabaseTest {
  protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        openSeeded();
    }
    // Hero 2's column `column`, as text ("NULL" for NULL).
    static std::string heroColumn(const char* column, int id = 2) {
        return queryText(std::string("select coalesce(quote(") + column +
                         "), 'NULL') from DataHero where ID = " + std::to_string(id))
            .value_or("no row");
    }
    // A new game's tables again, for the next row of a table.
    void reseed() {
        db()->CloseDB();
        std::filesystem::remove(dbPath());
        openSeeded();
    }
    static void damage(const std::string& sql) { ASSERT_TRUE(db()->Execute(sql)) << sql; }
    static void read(const std::string& table) {
        if (table == "DataHero") db()->GetDataHero();
        if (table == "DataItem") db()->GetDataItem();
        if (table == "unworn items") db()->GetDataItemByUsed();
        if (table == "DataExp") db()->GetDataExp();
        if (table == "DataSkill") db()->GetDataSkill();
        if (table == "DataMap") db()->GetDataMap();
        if (table == "DataMapTeam") db()->GetDataMapTeam();
        if (table == "DataArena") db()->GetDataArena();
    }
};

// The hero and item readers note each number column that held no number,
// and say so once per row; a sound row (or one mended since) notes nothing.
TEST_F(DamagedRows, TheReadersNameEveryNumberColumnThatHeldNoNumber) {
    struct Case {
        const char* what;
        const char* damage;
        const char* table;
        Columns unreadable;
        const char* reader = nullptr;  // the table's own reader when none is named
    };
    const Case cases[] = {
        {"a NULL stat", "UPDATE DataHero SET Atk = NULL WHERE ID = 2", "DataHero", {"Atk"}},
        {"text stats",
         "UPDATE DataHero SET Def = 'x', Hp = 'lots', Ki = '1e' WHERE ID = 2",
         "DataHero",
         {"Def", "Hp", "Ki"}},
        {"a NULL level column", "UPDATE DataHero SET HeroTotalExp = NULL WHERE ID = 2", "DataHero", {"HeroTotalExp"}},
        {"a blob slot", "UPDATE DataHero SET GloveID = x'00' WHERE ID = 2", "DataHero", {"GloveID"}},
        {"numbers as text are numbers", "UPDATE DataHero SET Atk = '12.5', HeroLv = '3' WHERE ID = 2", "DataHero", {}},
        {"an item's bonuses",
         "UPDATE DataItem SET AtkAdd = NULL, UpLv = 'abc' WHERE ID = 2",
         "DataItem",
         {"UpLv", "AtkAdd"}},
        {"an unworn item's bonuses",
         "UPDATE DataItem SET DefAdd = 'x' WHERE ID = 2 AND Used = 'No'",
         "DataItem",
         {"DefAdd"},
         "unworn items"},
        {"an item's text columns may be empty", "UPDATE DataItem SET ItemImage = NULL WHERE ID = 2", "DataItem", {}},
        {"a count as text", "UPDATE DataExp SET Number = 'abc' WHERE ID = 2", "DataExp", {"Number"}},
        {"a NULL count", "UPDATE DataExp SET Number = NULL WHERE ID = 2", "DataExp", {"Number"}},
        {"a skill level as text",
         "UPDATE DataSkill SET SkillLv = 'abc', AtkAdd = NULL WHERE ID = 2",
         "DataSkill",
         {"SkillLv", "AtkAdd"}},
        {"a map's stars", "UPDATE DataMap SET MapStar = 'x' WHERE ID = 2", "DataMap", {"MapStar"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reseed();
        if (HasFatalFailure()) return;
        damage(c.damage);
        engine::LogRecorder log;
        read(c.reader ? c.reader : c.table);
        EXPECT_EQ(db()->UnreadableColumns(c.table, 2), c.unreadable);
        EXPECT_EQ(db()->UnreadableColumns(c.table, 1), Columns{});
        int lines = 0;
        for (const engine::LogEntry& e : log.entries()) {
            if (e.text.find(std::string(c.table) + " row 2:") != std::string::npos) {
                ++lines;
                for (const std::string& column : c.unreadable) EXPECT_NE(e.text.find(column), std::string::npos);
            }
        }
        EXPECT_EQ(lines, c.unreadable.empty() ? 0 : 1);
    }
    // Mended and read again: nothing is noted any more.
    damage("UPDATE DataItem SET ItemImage = 'a.png' WHERE ID = 2");
    damage("UPDATE DataHero SET Atk = 1 WHERE ID = 2");
    db()->GetDataHero();
    EXPECT_EQ(db()->UnreadableColumns("DataHero", 2), Columns{});
}

// A table read before the start could add the column it lacks (or whose
// column could not be added): the column reads as empty, one line says so,
// and its numbers are never written back. The columns after it read right.
TEST_F(DamagedRows, AColumnATableLacksReadsAsEmptyAndTheOthersReadRight) {
    struct Case {
        const char* table;
        const char* column;
    };
    for (const Case& c : {Case{"DataHero", "HeroTotalExp"}, Case{"DataHero", "Def"}, Case{"DataSkill", "Mode"},
                          Case{"DataExp", "Number"}, Case{"DataItem", "DefAdd"}}) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        reseed();
        if (HasFatalFailure()) return;
        damage(std::string("ALTER TABLE ") + c.table + " DROP COLUMN " + c.column);
        engine::LogRecorder log;
        read(c.table);
        EXPECT_EQ(db()->UnreadableColumns(c.table, 2), Columns{c.column});
        EXPECT_TRUE(log.contains(engine::LogLevel::Warn, std::string(c.table) + " has no column " + c.column));
    }
    // A hero without his defence: the columns after it are his own.
    reseed();
    damage("ALTER TABLE DataHero DROP COLUMN Def");
    const std::vector<DataHero> heroes = db()->GetDataHero().rows;
    ASSERT_GE(heroes.size(), 2u);
    EXPECT_FLOAT_EQ(heroes[1].Def, 0.0f);
    EXPECT_FLOAT_EQ(heroes[1].Hp, 2200.0f);
    EXPECT_EQ(heroes[1].Unlock, "Yes");
    EXPECT_FLOAT_EQ(heroes[1].HeroTotalExp, 100.0f);
    reseed();
    damage("ALTER TABLE DataItem DROP COLUMN DefAdd");
    const std::vector<DataItem> items = db()->GetDataItem().rows;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].Used, "No");
    EXPECT_EQ(items[1].ItemType, "Armor");
    EXPECT_FLOAT_EQ(items[1].HpAdd, 0.0f);
}

// The writes of the screens that store a hero or an item whole (the result
// screen, training, equipment, the workshop) leave each column that could
// not be read as it is stored, and write the others. A hero whose level
// could not be read keeps its level, experience and stats: it gains no level
// from a threshold of 0.
TEST_F(DamagedRows, AWriteLeavesWhatCouldNotBeReadAndStoresTheRest) {
    const std::string result =
        "UPDATE DataHero SET HeroExp = ? , HeroUpExp = ? ,HeroTotalExp =?,HeroLv =? ,Atk = ? ,Def = ? ,Hp = ? ,Ki = ? "
        ",Crit = ? WHERE ID = ?";
    const SqlValues gained = {150.0f, 170.0f, 270.0f, 2, 210.0f, 37.0f, 2950.0f, 1950.0f, 1.5f, 2};
    struct Case {
        const char* what;
        const char* damage;
        std::vector<std::pair<const char*, const char*>> after;  // column, quoted value
    };
    const Case cases[] = {
        {"sound",
         "UPDATE DataHero SET Atk = Atk WHERE ID = 2",
         {{"Atk", "210.0"}, {"HeroLv", "2"}, {"HeroExp", "150.0"}, {"Crit", "1.5"}}},
        {"NULL attack",
         "UPDATE DataHero SET Atk = NULL WHERE ID = 2",
         {{"Atk", "NULL"}, {"Def", "37.0"}, {"HeroLv", "2"}, {"HeroExp", "150.0"}}},
        {"text defence and ki",
         "UPDATE DataHero SET Def = 'x', Ki = '1e' WHERE ID = 2",
         {{"Def", "'x'"}, {"Ki", "'1e'"}, {"Atk", "210.0"}, {"Hp", "2950.0"}}},
        {"NULL threshold",
         "UPDATE DataHero SET HeroTotalExp = NULL WHERE ID = 2",
         {{"HeroTotalExp", "NULL"},
          {"HeroLv", "1"},
          {"HeroExp", "0.0"},
          {"HeroUpExp", "100.0"},
          {"Atk", "160.0"},
          {"Hp", "2200.0"}}},
        {"text level",
         "UPDATE DataHero SET HeroLv = 'one' WHERE ID = 2",
         {{"HeroLv", "'one'"}, {"HeroExp", "0.0"}, {"Atk", "160.0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reseed();
        if (HasFatalFailure()) return;
        damage(c.damage);
        const std::vector<DataHero> heroes = db()->GetDataHero().rows;
        ASSERT_GE(heroes.size(), 2u);
        EXPECT_TRUE(ExecuteRowWrite(*db(), result, gained, LeftAsIs(heroes[1])));
        for (const auto& [column, value] : c.after) EXPECT_EQ(heroColumn(column), value) << column;
        EXPECT_EQ(heroColumn("Atk", 1), "150.0") << "no other row is touched";
    }
}

// With nothing left to set the row is still looked for: a write that must
// change its row fails on a row that is not there, and one that need not
// runs. The item's own columns follow the same rule.
TEST_F(DamagedRows, AWriteWithNothingLeftStillFindsItsRow) {
    damage("UPDATE DataHero SET Atk = NULL, Def = NULL WHERE ID = 2");
    damage("UPDATE DataItem SET AtkAdd = 'x' WHERE ID = 2");
    db()->GetDataHero();
    const std::vector<DataItem> items = db()->GetDataItem().rows;
    const Columns both = {"Atk", "Def"};
    const std::string stats = "UPDATE DataHero SET Atk = ? , Def = ? WHERE ID = ?";
    EXPECT_TRUE(ExecuteRowWrite(*db(), stats, {1.0f, 2.0f, 2}, both));
    EXPECT_EQ(heroColumn("Atk"), "NULL");
    EXPECT_EQ(heroColumn("Def"), "NULL");
    EXPECT_FALSE(ExecuteRowWrite(*db(), stats, {1.0f, 2.0f, 99}, both)) << "no hero 99";
    EXPECT_TRUE(ExecuteRowWrite(*db(), stats, {1.0f, 2.0f, 99}, both, false));

    ASSERT_GE(items.size(), 2u);
    EXPECT_TRUE(ExecuteRowWrite(*db(), "UPDATE DataItem SET  AtkAdd = ?  ,  UpLv = ?       WHERE ID = ?", {5.0f, 3, 2},
                                LeftAsIs(items[1])));
    EXPECT_EQ(queryText("select quote(AtkAdd) || ' ' || UpLv from DataItem where ID = 2"), "'x' 3");
    // A literal in the text binds nothing: the values after it still meet their '?'.
    EXPECT_TRUE(ExecuteRowWrite(*db(), "UPDATE DataHero SET GloveID = 0 ,Atk = ? , Hp = ? WHERE HeroName = ?",
                                {7.0f, 8.0f, "Rellan"}, both));
    EXPECT_EQ(heroColumn("Hp"), "8.0");
    EXPECT_EQ(heroColumn("GloveID"), "0");
}

// The writes a paid change delivers: a skill's upgrade step and a bought
// experience item. A skill whose level or mode could not be read takes no
// step at all; one whose price alone could not be read takes the rest. A
// write left with nothing to set delivers nothing and fails, so nothing is
// paid for it.
TEST_F(DamagedRows, APaidWriteLeavesWhatCouldNotBeReadAndFailsWhenNothingIsLeft) {
    const std::string upgrade =
        "UPDATE DataSkill SET AtkAdd = ? , SkillLv = ?, UpgradeCost = ?, KiCost = ? WHERE ID = ?";
    const std::string skillRow =
        "select quote(AtkAdd) || ' ' || quote(SkillLv) || ' ' || quote(UpgradeCost) || ' ' || quote(KiCost) "
        "from DataSkill where ID = 2";
    struct Case {
        const char* what;
        const char* damage;
        bool written;
        const char* after;  // AtkAdd SkillLv UpgradeCost KiCost of skill 2
    };
    // Skill 2 of a new game: power 150, level 1, price 500, ki 600.
    const Case cases[] = {
        {"sound", "UPDATE DataSkill SET Image = Image WHERE ID = 2", true, "160 2 700 650"},
        {"a level as text", "UPDATE DataSkill SET SkillLv = 'abc' WHERE ID = 2", false, "150 'abc' 500 600"},
        {"a NULL mode", "UPDATE DataSkill SET Mode = NULL WHERE ID = 2", false, "150 1 500 600"},
        {"a price as text", "UPDATE DataSkill SET UpgradeCost = 'lots' WHERE ID = 2", true, "160 2 'lots' 650"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reseed();
        if (HasFatalFailure()) return;
        damage(c.damage);
        const std::vector<DataSkill> skills = db()->GetDataSkill().rows;
        ASSERT_GE(skills.size(), 2u);
        engine::LogRecorder log;
        EXPECT_EQ(ExecutePaidRowWrite(*db(), upgrade, {160, 2, 700, 650, 2}, LeftAsIs(skills[1])), c.written);
        EXPECT_EQ(queryText(skillRow), c.after);
        EXPECT_EQ(log.contains(engine::LogLevel::Error, "every column it sets held no number"), !c.written);
    }

    const std::string buy = "UPDATE DataExp SET Number = ? WHERE ID = ?";
    for (const char* count : {"NULL", "'abc'"}) {
        SCOPED_TRACE(count);
        reseed();
        damage(std::string("UPDATE DataExp SET Number = ") + count + " WHERE ID = 1");
        db()->GetDataExp();
        EXPECT_FALSE(ExecutePaidRowWrite(*db(), buy, {1, 1}, db()->UnreadableColumns("DataExp", 1)));
        EXPECT_EQ(queryText("select quote(Number) from DataExp where ID = 1"), count);
    }
    db()->GetDataExp();
    EXPECT_TRUE(ExecutePaidRowWrite(*db(), buy, {1, 2}, db()->UnreadableColumns("DataExp", 2)));
    EXPECT_EQ(queryText("select Number from DataExp where ID = 2"), "1");
    EXPECT_FALSE(ExecutePaidRowWrite(*db(), buy, {1, 99}, {})) << "no item 99";
}

// The other writers of stored counts and levels: a result's stars and its
// arena raise, the arena's star-up, the equipment screen's item upgrade.
// Each leaves a column that held no number when its screen read it; an
// upgrade left with nothing to write is refused and not paid for, one left
// with some columns writes the rest and is paid.
TEST_F(DamagedRows, EveryWriterLeavesWhatCouldNotBeReadAndPaysForNothingUnwritten) {
    struct Case {
        const char* what;
        const char* damage;
        const char* table;  // read as the screen reads it, before the write
        std::function<bool()> write;
        bool written;
        const char* query;
        const char* after;
        int honorsAfter;
    };
    const auto result = [](auto fill) {
        return [fill] {
            ResultPlan plan;
            fill(plan);
            return ApplyVictoryResult(plan);
        };
    };
    const auto upgrade = [] {
        db()->OpenDBWithFileName(kGameDatabaseFile);
        UpgradePlan plan{db()->GetDataItem().rows.at(0), std::nullopt};
        db()->CloseDB();
        plan.item.AtkAdd = 9;
        plan.item.DefAdd = 9;
        plan.item.UpLv = 5;
        return ApplyUpgrade(plan, UpgradeCurrency::Honors, 200).status == UpgradeStatus::Paid;
    };
    const Case cases[] = {
        {"a result's map stars as text", "UPDATE DataMap SET MapStar = 'abc' WHERE ID = 1", "DataMap",
         result([](ResultPlan& p) {
             p.MapStar = 3;
             p.MapStarId = 1;
         }),
         true, "select quote(MapStar) from DataMap where ID = 1", "'abc'", 1000},
        {"a result's team-map stars NULL", "UPDATE DataMapTeam SET MapStar = NULL WHERE ID = 1", "DataMapTeam",
         result([](ResultPlan& p) {
             p.TeamStar = 2;
             p.TeamStarId = 1;
         }),
         true, "select quote(MapStar) from DataMapTeam where ID = 1", "NULL", 1000},
        {"a result's arena raise over a level as text", "UPDATE DataArena SET MapsLv = 'x' WHERE ID = 1", "DataArena",
         result([](ResultPlan& p) {
             p.Raise = ArenaRaise{1, 10, 2, 3, 400};
         }),
         true, "select quote(MapsLv) || ' ' || UpLv || ' ' || MoneysDrop from DataArena where ID = 1", "'x' 2 400",
         1000},
        {"the arena's star-up over NULL stars", "UPDATE DataArena SET MapsStar = NULL WHERE ID = 2", "DataArena",
         [] { return ApplyArenaStar(1, 3); }, true, "select quote(MapsStar) from DataArena where ID = 2", "NULL", 1000},
        {"an item upgrade with every column as text",
         "UPDATE DataItem SET AtkAdd = 'x', DefAdd = 'x', HpAdd = 'x', KiAdd = 'x', CritAdd = 'x', UpLv = 'x' "
         "WHERE ID = 1",
         "DataItem", upgrade, false, "select quote(AtkAdd) || ' ' || quote(UpLv) from DataItem where ID = 1", "'x' 'x'",
         1000},
        {"an item upgrade with its attack as text", "UPDATE DataItem SET AtkAdd = 'x' WHERE ID = 1", "DataItem",
         upgrade, true, "select quote(AtkAdd) || ' ' || quote(DefAdd) || ' ' || UpLv from DataItem where ID = 1",
         "'x' 9.0 5", 800},
    };
    engine::SettingsStore& settings = engine::SettingsStore::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reseed();
        if (HasFatalFailure()) return;
        damage(c.damage);
        read(c.table);
        db()->CloseDB();
        settings.open(dir().string());
        ASSERT_TRUE(settings.setIntegerForKey(kUserHonors, 1000));
        EXPECT_EQ(c.write(), c.written);
        ASSERT_TRUE(open());
        EXPECT_EQ(queryText(c.query), c.after);
        EXPECT_EQ(settings.getIntegerForKey(kUserHonors), c.honorsAfter);
        settings.close();
    }
}

}  // namespace
