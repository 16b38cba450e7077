/*
 * Checks that a battle's result ends up in the game database and the settings store as the rules
 * say, or not at all. A test writes the hand-over with battle(), then settle() takes it through
 * loading, reward, plan and storing, and the rows and currencies are read back, mostly as text.
 * The rolls are scripted, so the expected numbers are exact. Tests that loop over cases rebuild
 * the fixture before each one, because a stored result changes the rows that the next load would
 * read.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "results/DrawScript.h"
#include "results/ResultFixture.h"
#include "results/VictoryStore.h"

namespace {

using ::testing::IsEmpty;

class VictoryStoreTest : public ResultTest {
  protected:
    // The whole result of the stored hand-over, with scripted rolls.
    bool settle(const std::vector<int>& rolls, ResultPlan* planOut = nullptr) {
        // The steps must run in this order: the settings give the mode and the last hero, those
        // two select the records, and the reward and the plan are worked out from the records.
        const VictorySettings s = LoadVictorySettings();
        VictoryRecords records = LoadDataHero(s.ModeGame, s.LastHero);
        DrawScript script(rolls);
        const BattleReward reward = RewardOfMode(RewardInputsOf(s, records), script.draw());
        const ResultPlan plan = PlanVictory(s.ModeGame, reward, records);
        // Copied out before storing, so a test can look at the plan even when ApplyVictoryResult()
        // then returns false.
        if (planOut != nullptr) *planOut = plan;
        return ApplyVictoryResult(plan);
    }
    // seedItems is a row count used as an ID bound. This holds while the seeded items have the IDs
    // from 1 up to that count; with a gap, a seeded row would be listed as new.
    std::vector<std::string> newItems(int seedItems) const {
        return column("select ItemName from DataItem where ID > " + std::to_string(seedItems) + " order by ID");
    }
    // Joins the columns so that one comparison covers the hero's whole progress. The experience
    // and attack values print with a decimal, as in "2/100.0/150.0/250.0/200.0", and in SQL a
    // single NULL column would turn the whole text into NULL.
    std::string hero(const std::string& name) const {
        return value(
            "select HeroLv||'/'||HeroExp||'/'||HeroUpExp||'/'||HeroTotalExp||'/'||Atk from DataHero "
            "where HeroName = '" +
            name + "'");
    }
};

// Mode x outcome x chapter -> the rows and currencies stored.
TEST_F(VictoryStoreTest, ResultsByModeStarsAndChapter) {
    using Probe = std::pair<std::string, std::string>;
    struct Case {
        // winStar depends on the mode: stars in story, free and team battles, 1 for a beaten boss,
        // the score in survival, and in the arena 7 for all stages or -1 for a loss at the first.
        // honors and gems are totals afterwards, not gains: a case that pays nothing shows 1200
        // and 10, so 1250 means 50 honors were paid.
        const char* name;
        int mode, winStar, map;
        std::vector<std::string> setup;
        std::vector<int> rolls;
        int honors, gems;
        std::vector<std::string> items;
        std::vector<Probe> probes;
    };
    // The flags are locks, so "No" means open. In the first case maps 2 and 3 open for the story
    // ("NoYes0"), map 4 stays locked, and map 1 opens for free play with its MapStar still 0; the
    // free cases do store their stars. The ID is appended by each probe.
    const std::string mapFlags = "select MapUnlock||FreeUnlock||MapStar from DataMap where ID = ";
    const Case cases[] = {
        {"story 1, map 1, 3 stars",
         ModeStory,
         3,
         1,
         {},
         {1},
         1250,
         10,
         {"WhiteGlove1Sao"},
         {{mapFlags + "2", "NoYes0"},
          {mapFlags + "3", "NoYes0"},
          {mapFlags + "4", "YesYes0"},
          {mapFlags + "1", "NoNo0"}}},
        {"free, map 16, 2 stars",
         ModeFree,
         2,
         16,
         {},
         {1},
         1293,
         10,
         {"GoldGlimsor1Sao"},
         {{mapFlags + "16", "YesYes2"}, {mapFlags + "17", "YesNo0"}}},
        {"free, map 16, 3 stars, gems", ModeFree, 3, 16, {}, {0, 7}, 1325, 12, {}, {{mapFlags + "16", "YesYes3"}}},
        {"two heroes, map 3 lost",
         ModeStoryTwo,
         0,
         3,
         {"UPDATE Data2Player SET Hero1Name = 'Rellan', Hero2Name = 'Nexo'"},
         {},
         1230,
         10,
         {},
         {{mapFlags + "4", "YesYes0"}}},
        {"story 3, chapter 8, 1 star", ModeStoryTimed, 1, 106, {}, {1}, 2120, 10, {"GreenGlimsor4Sao"}, {}},
        {"survival, score 250", ModeSurvival, 250, 1, {}, {}, 1200, 10, {}, {}},
        {"arena Normal, all stages",
         ModeArena,
         7,
         1,
         {},
         {},
         1740,
         10,
         {},
         {{"select MapsLv||'/'||UpLv||'/'||ItemsDropLv||'/'||MoneysDrop||'/'||MapsStar from DataArena where ID = 1",
           "15/1/2/50/0"},
          {"select MapsLv||'/'||UpLv from DataArena where ID = 2", "60/0"}}},
        {"arena lost at the first stage", ModeArena, -1, 2, {}, {}, 1200, 10, {}, {}},
        {"team map 1, 3 stars",
         ModeTeam,
         3,
         1,
         {"UPDATE DataTeam SET Hero1Name='Hero', Hero2Name='Rellan', Hero3Name='Unknow', Hero4Name='Nexo'"},
         {},
         1200,
         10,
         {},
         {{"select MapStar||MapUnlock from DataMapTeam where ID = 1", "3No"},
          {"select MapStar||MapUnlock from DataMapTeam where ID = 2", "0No"},
          {"select MapStar||MapUnlock from DataMapTeam where ID = 3", "0Yes"}}},
        {"team lost",
         ModeTeam,
         0,
         1,
         {},
         {},
         1200,
         10,
         {},
         {{"select MapStar||MapUnlock from DataMapTeam where ID = 2", "0Yes"}}},
        {"boss 1 won, Unique",
         ModeBoss1,
         1,
         1,
         {"UPDATE Data2Player SET Hero1Name = 'Hero'"},
         {50},
         1700,
         10,
         {"UniqueKiMeter"},
         {}},
        {"boss 6 lost", ModeBoss6, 0, 1, {"UPDATE Data2Player SET Hero1Name = 'Hero'"}, {50}, 1200, 10, {}, {}},
    };
    // Counted once, before a case has stored an item; SetUp() brings back the same seeded rows for
    // each case.
    const int seedItems = itemCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework builds the fixture once per test, not per case. Without this pair,
        // credits, opened maps and new items would add up from one case to the next.
        TearDown();
        SetUp();
        // The slot names have to be in the tables before settle() loads the records, since the
        // heroes are looked up at that point.
        for (const std::string& statement : c.setup) sql(statement);
        battle(c.mode, c.winStar, c.map);
        settle(c.rolls);
        EXPECT_EQ(settings().getIntegerForKey(kUserHonors), c.honors);
        EXPECT_EQ(settings().getIntegerForKey(kUserGems), c.gems);
        EXPECT_EQ(newItems(seedItems), c.items);
        for (const auto& [query, expected] : c.probes) EXPECT_EQ(value(query), expected) << query;
    }
}

TEST_F(VictoryStoreTest, ExperienceIsWrittenToTheSlotsThatWonIt) {
    struct Case {
        const char* name;
        int mode, winStar, map;
        std::string setup;
        std::vector<int> rolls;
        std::vector<std::pair<std::string, std::string>> heroes;  // name -> lv/exp/up/total/atk
        int changed;  // heroes with experience afterwards: nobody else changed
    };
    // HeroExp keeps counting across levels, and a level is gained when it reaches HeroTotalExp.
    // Hero starts at 0 of 100: a gain of 100 gives level 2, whose bound is 100 + 150 = 250; a gain
    // of 260 passes both bounds and gives level 3; the survival score of 250 meets the second
    // bound exactly and gives level 3 too. His attack grows by 50 a level, from 150 to 350 at
    // level 5.
    const Case cases[] = {
        {"story win", ModeStory, 3, 1, "", {}, {{"Hero", "2/100.0/150.0/250.0/200.0"}}, 1},
        {"free win, two levels", ModeFree, 2, 16, "", {}, {{"Hero", "3/260.0/250.0/500.0/250.0"}}, 1},
        {"two heroes lost: a third each",
         ModeStoryTwoTimed,
         0,
         3,
         "UPDATE Data2Player SET Hero1Name = 'Rellan', Hero2Name = 'Nexo'",
         {},
         {{"Rellan", "1/40.0/100.0/100.0/160.0"}, {"Nexo", "1/40.0/100.0/100.0/240.0"}},
         2},
        {"survival score", ModeSurvival, 250, 1, "", {}, {{"Hero", "3/250.0/250.0/500.0/250.0"}}, 1},
        {"arena pays none", ModeArena, 7, 1, "", {}, {{"Hero", "1/0.0/100.0/100.0/150.0"}}, 0},
        {"team: the empty slot is skipped",
         ModeTeam,
         3,
         1,
         "UPDATE DataTeam SET Hero1Name='Hero', Hero2Name='Rellan', Hero3Name='Unknow', Hero4Name='Nexo'",
         {},
         {{"Hero", "2/100.0/150.0/250.0/200.0"},
          {"Rellan", "2/100.0/150.0/250.0/215.0"},
          {"Nexo", "2/100.0/150.0/250.0/325.0"}},
         3},
        {"boss win, one hero",
         ModeBoss2,
         1,
         1,
         "UPDATE Data2Player SET Hero1Name = 'Hero'",
         {},
         {{"Hero", "5/1000.0/600.0/1500.0/350.0"}},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (!c.setup.empty()) sql(c.setup);
        battle(c.mode, c.winStar, c.map);
        settle(c.rolls);
        for (const auto& [name, expected] : c.heroes) EXPECT_EQ(hero(name), expected) << name;
        // Counts over the whole table, which catches experience given to a hero the case does not
        // name. It relies on the heroes of a new game starting at HeroExp 0, as the arena case
        // confirms with a count of 0.
        EXPECT_EQ(value("select count(*) from DataHero where HeroExp > 0"), std::to_string(c.changed));
    }
}

// A slot without a hero row is skipped: no row is written from a default record.
TEST_F(VictoryStoreTest, SlotsWithoutARowWriteNothing) {
    // ModeStory takes its hero from the settings, the other two modes from Data2Player. "Nobody"
    // and "Gone" are names without a row, "Unknow" marks an empty slot. The last two cases keep
    // "Hero" as the last hero, so they also show that he does not step in for a missing slot hero.
    for (const auto& [mode, lastHero, pair] :
         {std::tuple{ModeStory, "Nobody", ""}, std::tuple{ModeBoss3, "Hero", "Unknow"},
          std::tuple{ModeStoryTwo, "Hero", "Gone"}}) {
        SCOPED_TRACE(lastHero + std::string("/") + pair);
        TearDown();
        SetUp();
        settings().setStringForKey(kUserLastHero, lastHero);
        sql(std::string("UPDATE Data2Player SET Hero1Name = '") + pair + "', Hero2Name = 'Unknow'");
        battle(mode, 3, 1);
        ResultPlan plan;
        settle({}, &plan);
        EXPECT_THAT(plan.Heroes, IsEmpty());
        EXPECT_EQ(hero("Hero"), "1/0.0/100.0/100.0/150.0");
        EXPECT_EQ(value("select count(*) from DataHero where HeroExp > 0"), "0");
    }
}

// A slot table that has lost its row names no hero at all: the result of a
// two-hero or team win writes nothing, and reads no name that is not there.
TEST_F(VictoryStoreTest, ASlotTableWithoutItsRowWritesNothing) {
    sql("DELETE FROM Data2Player");
    battle(ModeStoryTwo, 3, 1);
    ResultPlan plan;
    settle({}, &plan);
    EXPECT_THAT(plan.Heroes, IsEmpty());

    sql("DELETE FROM DataTeam");
    battle(ModeTeam, 3, 1);
    // The plan of the first half is replaced as a whole here. The database is not rebuilt in
    // between, so the count at the end covers both results.
    settle({}, &plan);
    EXPECT_THAT(plan.Heroes, IsEmpty());
    EXPECT_EQ(value("select count(*) from DataHero where HeroExp > 0"), "0");
}

TEST_F(VictoryStoreTest, SkillsOpenWithTheLevelReachedAndTheResultIsStoredWholeOrNotAtAll) {
    // Hero at level 9, 100 short of level 10: a story win of map 1 opens its mode-5 skill (row 5).
    const char* nearTen =
        "UPDATE DataHero SET HeroLv = 9, HeroExp = 6800, HeroUpExp = 1900, HeroTotalExp = 6900 "
        "WHERE ID = 1";
    // The win pays 100 experience, and 6800 + 100 meets the bound of 6900 exactly, which is enough
    // for level 10.
    sql(nearTen);
    battle(ModeStory, 3, 1);
    ResultPlan plan;
    EXPECT_TRUE(settle({}, &plan));
    ASSERT_EQ(plan.Skills.size(), 1u);
    EXPECT_EQ(plan.Skills[0].SkillId, 5);
    EXPECT_EQ(value("select Unlock from DataSkill where ID = 5"), "No");
    EXPECT_EQ(value("select Unlock from DataSkill where ID = 6"), "Yes");
    EXPECT_EQ(value("select HeroLv from DataHero where ID = 1"), "10");

    // One refused row (the skill, the hero, a row that is not there) undoes
    // every row of the result and pays nothing.
    for (const std::string& fault :
         {std::string("CREATE TRIGGER f BEFORE UPDATE ON DataSkill BEGIN SELECT RAISE(ABORT, 'no'); END"),
          std::string("CREATE TRIGGER f BEFORE UPDATE ON DataHero BEGIN SELECT RAISE(ABORT, 'no'); END"),
          std::string("CREATE TRIGGER f BEFORE UPDATE ON DataMap BEGIN SELECT RAISE(IGNORE); END")}) {
        SCOPED_TRACE(fault);
        TearDown();
        SetUp();
        sql(nearTen);
        // RAISE(ABORT) makes the update fail, while RAISE(IGNORE) lets the statement succeed with
        // no row changed, so the third fault can only be noticed by the number of changed rows.
        // The trigger is created after nearTen has run, because the one on DataHero would refuse
        // that update as well.
        sql(fault);
        battle(ModeStory, 3, 1);
        const int seedItems = itemCount();
        // The roll of 1 adds an item to this result, so the unchanged itemCount() shows that an
        // inserted row is not kept either.
        EXPECT_FALSE(settle({1}));
        EXPECT_EQ(itemCount(), seedItems);
        EXPECT_EQ(value("select Unlock from DataSkill where ID = 5"), "Yes");
        EXPECT_EQ(value("select HeroLv||'/'||HeroExp from DataHero where ID = 1"), "9/6800.0");
        EXPECT_EQ(value("select MapUnlock from DataMap where ID = 2"), "Yes");
        EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 1200);
    }
}

TEST_F(VictoryStoreTest, WithoutADatabaseNothingIsStored) {
    // SQLite by default creates a database file that is merely missing, so a directory takes its
    // name to make the opening fail.
    std::filesystem::remove(dbFile());
    std::filesystem::create_directory(dbFile());  // "db.db" cannot be opened
    battle(ModeStory, 3, 1);
    // The steps of settle() are written out to check what lies between them: unreadable records
    // still pass through reward and plan, without unlocks or heroes, and the refusal comes from
    // the storing step.
    const VictorySettings s = LoadVictorySettings();
    VictoryRecords records = LoadDataHero(s.ModeGame, s.LastHero);
    EXPECT_FALSE(records.readable);
    EXPECT_THAT(records.AllHeroes, IsEmpty());
    DrawScript script({1});
    const BattleReward reward = RewardOfMode(RewardInputsOf(s, records), script.draw());
    EXPECT_THAT(reward.Unlocks, IsEmpty());
    const ResultPlan plan = PlanVictory(s.ModeGame, reward, records);
    EXPECT_THAT(plan.Heroes, IsEmpty());
    EXPECT_FALSE(ApplyVictoryResult(plan));
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 1200);  // the item was not stored: nothing is paid
}

// The heroes are read but the maps are not: that is not an empty map table,
// and the screen is handed no records to pay on (it stores nothing unless
// the records were loaded).
TEST_F(VictoryStoreTest, ATableThatCannotBeReadLoadsNoRecords) {
    sql("DROP TABLE DataMap");
    battle(ModeStory, 3, 1);
    // Has to exist before the load, or the message would be logged with nobody recording it.
    engine::LogRecorder log;
    const VictoryRecords records = LoadDataHero(ModeStory, "Hero");
    EXPECT_FALSE(records.readable);
    // DataHero itself could be read, yet its rows are not handed out: one failed table leaves the
    // records empty as a whole.
    EXPECT_THAT(records.AllHeroes, IsEmpty());
    EXPECT_THAT(records.AllSkills, IsEmpty());
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "DataMap of the game database db.db could not be read"));
}

TEST_F(VictoryStoreTest, CurrenciesAreCreditedOnTheStoredValueAndNeverOverflow) {
    settings().setIntegerForKey(kUserGems, 2147483000);
    settings().setIntegerForKey(kUserHonors, 7);  // an ad reward arrived after the screen was made
    ResultPlan plan;
    // 2147483000 + 1000 would pass the top of an int, so the gems stop at 2147483647, while the
    // honors go from the stored 7 to 10. A plan that holds no rows still counts as stored and
    // returns true.
    plan.Gems = 1000;
    plan.Honors = 3;
    EXPECT_TRUE(ApplyVictoryResult(plan));
    EXPECT_EQ(settings().getIntegerForKey(kUserGems), 2147483647);
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 10);
}

TEST_F(VictoryStoreTest, LoadsTheRecordsOfTheMode) {
    // "Stale" has no hero row, so its slot stays unset just like the "Unknow" one. Slots do not
    // close up: the third name is still found at slot 2.
    sql("UPDATE DataTeam SET Hero1Name='Nexo', Hero2Name='Stale', Hero3Name='Hero', Hero4Name='Unknow'");
    battle(ModeTeam, 3, 5);
    VictoryRecords r = LoadDataHero(ModeTeam, "Hero");
    EXPECT_EQ(r.MapId, 5);
    ASSERT_TRUE(r.TeamMap.Index);
    // Index is a position counted from 0, so map ID 5 is found at 4.
    EXPECT_EQ(*r.TeamMap.Index, 4u);
    EXPECT_EQ(r.TeamMap.Record.MapName, "Redki");
    EXPECT_EQ(r.SlotHero(0).HeroName, "Nexo");
    EXPECT_FALSE(r.HeroSlots[1]);
    EXPECT_EQ(r.SlotHero(2).HeroName, "Hero");
    EXPECT_FALSE(r.HeroSlots[3]);
    // An unset slot yields a default DataHero, so HeroSlots is what tells an empty slot from a
    // real hero.
    EXPECT_EQ(r.SlotHero(3), DataHero{});

    battle(ModeArena, 7, 9);  // no such arena row
    r = LoadDataHero(ModeArena, "Hero");
    // An ID without a row only leaves Index unset; the three arena rows are loaded all the same,
    // unlike after a failed read.
    EXPECT_FALSE(r.Arena.Index);
    EXPECT_EQ(r.DataArenas.size(), 3u);
    battle(ModeStory, 3, 121);
    r = LoadDataHero(ModeStory, "Rellan");
    EXPECT_FALSE(r.Map.Index);
    EXPECT_EQ(r.SlotHero(0).HeroName, "Rellan");
}

}  // namespace
