/*
 * Runs the game's first-start table creation against an SQLite database and compares what it
 * leaves with expectations written out here: columns, row counts, rules and their exceptions, and
 * fixed rows. Tests on Seeds begin with the tables already created and filled. Tests on FirstRun
 * or DatabaseTest begin without a connection, so they can open one, prepare an odd starting state
 * and call CreateAllTables themselves. Rows are mostly read back through the Database readers,
 * with raw SQL or the SQLite handle where the stored form, the statements sent or the number of
 * commits matters. IDs count from 1 while the vectors count from 0, so row n stands at index n -
 * 1.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "data/ItemModel.h"
#include "data/Schema.h"
#include "tests/data/DatabaseFixture.h"

namespace {

using ::testing::Each;
using ::testing::ElementsAre;

// A first run: every table created and seeded on a fresh "db.db".
class Seeds : public DatabaseTest {
  protected:
    void SetUp() override {
        // GoogleTest calls just this override, so the base set-up has to be called by hand, and
        // before the tables are opened and seeded on top of it.
        DatabaseTest::SetUp();
        openSeeded();
    }
};

// Splits at any run of white space, so blanks cannot be part of a word and an empty text gives an
// empty list. That suits the map and item names below, which are single words. Skill names such as
// "Ki Blast" need another separator, and a trailing blank would be lost here.
std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> result;
    for (std::string word; in >> word;) result.push_back(word);
    return result;
}

// The columns of each table as SQLite reports them ("name type", with "pk"
// after the key), in column order: the file format the game reads and writes.
const std::pair<const char*, const char*> kTableColumns[] = {
    {"DataMap",
     "ID integer pk,SagaName nvarchar(64),MapName nvarchar(64),MapStar int,MapUnlock nvarchar(16),MapLv int,"
     "MoneyDrop int,ItemTypeDrop nvarchar(64),ItemDropLv int,MapExp int,Quest int,FreeUnlock nvarchar(16)"},
    {"DataHero",
     "ID integer pk,HeroName nvarchar(64),HeroStar int,HeroLv int,HeroExp float,Atk float,Def float,Hp float,"
     "Ki float,Crit float,GloveID int,ArmorID int,BootID int,GlimsorID int,EarringID int,KiMeterID int,"
     "Unlock nvarchar(16),AtkGrow float,DefGrow float,HpGrow float,KiGrow float,CritGrow float,HeroUpExp float,"
     "HeroTotalExp float"},
    {"DataEditHero", "ID integer pk,Hair nvarchar(64),Shirt nvarchar(64),Pant nvarchar(64)"},
    {"DataEditItem",
     "ID integer pk,EditDisplay nvarchar(64),EditName nvarchar(64),EditType nvarchar(64),EditUnlock nvarchar(64),"
     "EditPrice int"},
    {"DataItem",
     "ID integer pk,ItemName nvarchar(64),ItemStar int,ItemLv nvarchar(64),UpLv int,AtkAdd float,DefAdd float,"
     "HpAdd float,KiAdd float,CritAdd float,Used nvarchar(16),ItemType nvarchar(64),ItemImage nvarchar(64),"
     "HeroUsed nvarchar(64)"},
    {"DataExp", "ID integer pk,ExpName nvarchar(64),ExpImage nvarchar(64),ExpNumber int,ExpPrice int,Number int"},
    {"DataSkill",
     "ID integer pk,SkillName nvarchar(64),SkillLv int,AtkAdd int,KiCost int,UpgradeCost int,Unlock nvarchar(16),"
     "HeroUsed nvarchar(64),Image nvarchar(64),Mode int"},
    {"DataArena", "ID integer pk,MapLv nvarchar(64),MapsStar int,MapsLv int,MoneysDrop int,ItemsDropLv int,Uplv int"},
    {"DataTeam", "Hero1Name nvarchar(64),Hero2Name nvarchar(64),Hero3Name nvarchar(64),Hero4Name nvarchar(64)"},
    {"DataMapTeam",
     "ID integer pk,MapName nvarchar(64),MapLv int,MapStar int,MapUnlock nvarchar(16),ItemDrop nvarchar(64),"
     "Money int,ExpDrop int,ModeMap int,ItemDropLv int"},
    {"Data2Player", "Hero1Name nvarchar(64),Hero2Name nvarchar(64)"},
};

// PRAGMA table_info of a table on the open connection, as kTableColumns
// writes it (type names in small letters).
std::string columnsOf(sqlite3* db, const std::string& table) {
    std::string columns;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, ("PRAGMA table_info(" + table + ")").c_str(), -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            // Copies the value at once, because SQLite's pointer holds only until the next step or
            // finalize. A NULL value comes as a null pointer, which std::string must not be built
            // from, so it turns into an empty text.
            const auto text = [&](int column) {
                const unsigned char* value = sqlite3_column_text(statement, column);
                return std::string(value ? reinterpret_cast<const char*>(value) : "");
            };
            std::string type = text(2);  // SQLite keeps some type names in capitals
            // The parameter is an unsigned char because tolower is undefined for negative values,
            // which a plain char can hold.
            std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
            // table_info gives the name in column 1, the type in column 2 and the key position in
            // column 5, which is 0 for a column outside the primary key. Two columns of DataMap
            // thus become "ID integer pk,SagaName nvarchar(64)", with the comma put before each
            // column but the first.
            columns +=
                (columns.empty() ? "" : ",") + text(1) + " " + type + (sqlite3_column_int(statement, 5) ? " pk" : "");
        }
    }
    // Reached after a failed prepare as well: the statement is then still null, and finalizing
    // null does nothing.
    sqlite3_finalize(statement);
    return columns;
}

// The loop finds a missing or changed table, the count finds one too many. Counting names that
// begin with "Data" leaves out tables SQLite keeps for itself, such as sqlite_sequence, which it
// adds for autoincrement keys.
TEST_F(Seeds, AllElevenTablesStandWithTheirColumns) {
    for (const auto& [table, columns] : kTableColumns) EXPECT_EQ(columnsOf(db()->Handle(), table), columns) << table;
    EXPECT_EQ(queryText("select count(*) from sqlite_master where type = 'table' and name like "
                        "'Data%'"),
              "11");
}

// A "db.db" that an earlier release wrote (tests/data/fixtures) opens and
// reads through Database as it stands: its rows come back as records, the
// first run's creators keep them (and add only the table it lacked), and a
// screen's write lands on them.
TEST_F(DatabaseTest, AnEarlierReleaseDatabaseReadsAndWritesAsBefore) {
    std::ifstream dump(std::string(VANTOREL_SOURCE_DIR) + "/tests/data/fixtures/earlier_release.sql");
    // Without this check a dump that cannot be opened would be read as an empty text, which
    // sqlite3_exec runs successfully, and the failure would show up later as missing tables.
    ASSERT_TRUE(dump.good());
    // The extra parentheses around the first argument keep this from being parsed as the
    // declaration of a function.
    const std::string text((std::istreambuf_iterator<char>(dump)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(open());
    // The dump holds many statements. sqlite3_exec runs them all from one text, while a single
    // prepared statement would take the first and leave the rest.
    ASSERT_EQ(sqlite3_exec(db()->Handle(), text.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    // Closed and opened again so that the checks below meet the rows as a later start finds them
    // in the file, not as the connection that wrote them sees them.
    db()->CloseDB();

    ASSERT_TRUE(open());
    for (const auto& [table, columns] : kTableColumns) {
        // The dump has no Data2Player, so its columns cannot be compared yet. CreateAllTables adds
        // it further down, where its one row is counted.
        if (std::string(table) != "Data2Player") {
            EXPECT_EQ(columnsOf(db()->Handle(), table), columns) << table;
        }
    }
    const std::vector<DataHero> heroes = db()->GetDataHero().rows;
    ASSERT_EQ(heroes.size(), 1u);
    EXPECT_EQ(heroes[0].HeroName, "Hero");
    EXPECT_EQ(heroes[0].HeroLv, 7);
    EXPECT_FLOAT_EQ(heroes[0].HeroExp, 1234.5f);
    EXPECT_FLOAT_EQ(heroes[0].Crit, 8.8f);
    EXPECT_EQ(heroes[0].GloveID, 2);
    EXPECT_EQ(heroes[0].Unlock, "No");
    EXPECT_FLOAT_EQ(heroes[0].HeroTotalExp, 1500.0f);
    const std::vector<DataItem> items = db()->GetDataItem().rows;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].ItemName, "GoldArmor3Sao");
    EXPECT_EQ(items[1].UpLv, 4);
    EXPECT_FLOAT_EQ(items[1].HpAdd, 300.0f);
    EXPECT_EQ(items[1].HeroUsed, "Hero");
    // One of the two stored items comes back here. In a new game both items have Used 'No' and
    // this reader returns both, as StarterItemsAreNewWhiteGloveAndArmor shows.
    EXPECT_EQ(db()->GetDataItemByUsed().rows.size(), 1u);
    ASSERT_EQ(db()->GetDataSkill().rows.size(), 1u);
    EXPECT_FLOAT_EQ(db()->GetDataSkill().rows[0].AtkAdd, 120.0f);
    EXPECT_EQ(db()->GetDataExp().rows.at(0).Number, 7);
    EXPECT_EQ(db()->GetDataTeam().rows, (TeamNames{"Hero", "Unknow", "Unknow", "Unknow"}));
    EXPECT_EQ(db()->GetDataMap().rows.at(0).MapStar, 3);

    EXPECT_TRUE(db()->CreateAllTables());
    EXPECT_EQ(countRows("DataHero"), 1) << "the played rows are kept, no seeds added";
    EXPECT_EQ(countRows("DataItem"), 2);
    EXPECT_EQ(countRows("DataTeam"), 1);
    EXPECT_EQ(countRows("Data2Player"), 1) << "the table it lacked is made with its row";
    // HeroExp is not named in the update and must come through unchanged. The query joins the
    // values as text, so the column types show: the int level reads 8, while the float column
    // turns 500 into 500.0.
    EXPECT_TRUE(db()->ExecuteChanging("UPDATE DataHero SET HeroLv = ? ,Atk = ? WHERE ID = ? ", {8, 500.0f, 1}));
    EXPECT_EQ(queryText("select HeroLv || ' ' || Atk || ' ' || HeroExp from DataHero"), "8 500.0 1234.5");
}
TEST_F(Seeds, SeedingAgainAddsNothingAndKeepsPlayerProgress) {
    const std::map<std::string, int> counts = {
        {"DataMap", 120}, {"DataHero", 12},    {"DataEditHero", 4}, {"DataEditItem", 29},
        {"DataItem", 2},  {"DataExp", 6},      {"DataSkill", 88},   {"DataArena", 3},
        {"DataTeam", 1},  {"DataMapTeam", 64}, {"Data2Player", 1},
    };
    // Three stars on map 1 stand for a player's progress. The seeds give 0 there, so a second
    // seeding that rewrote the row would be caught by the last line of this test.
    ASSERT_TRUE(db()->Execute("UPDATE DataMap SET MapStar = ? WHERE ID = ?", {3, 1}));
    db()->CloseDB();

    ASSERT_TRUE(open());
    // Made after the seeding in SetUp, so the messages checked here belong to the second
    // CreateAllTables, which must report the tables as kept and none as created.
    engine::LogRecorder log;
    EXPECT_TRUE(db()->CreateAllTables());
    EXPECT_TRUE(log.contains("table DataMap already holds its rows, kept as it is"));
    EXPECT_FALSE(log.contains("create table success "));
    for (const auto& [table, rows] : counts) EXPECT_EQ(countRows(table), rows) << table;
    EXPECT_EQ(db()->GetDataMap().rows[0].MapStar, 3);
}

using FirstRun = DatabaseTest;

TEST_F(FirstRun, AnEmptyTableLeftFromBeforeIsSeeded) {
    ASSERT_TRUE(open());
    // The table now exists but has no rows. Seeding has to depend on the rows and not on the table
    // being there, or a table left empty would stay empty for good.
    ASSERT_TRUE(db()->CreateTable(schema::kCreateDataExp));
    EXPECT_TRUE(db()->CreateDataExp());
    EXPECT_EQ(countRows("DataExp"), 6);
}

TEST_F(FirstRun, AFailedSeedLeavesNothingHalfWritten) {
    ASSERT_TRUE(open());
    // A stale, empty DataMap that refuses the high levels of the later sagas.
    ASSERT_TRUE(
        db()->Execute("create table DataMap( ID integer primary key autoincrement,SagaName,MapName,MapStar,"
                      "MapUnlock,MapLv int check (MapLv < 300),MoneyDrop,ItemTypeDrop,ItemDropLv,MapExp,Quest,"
                      "FreeUnlock)"));
    engine::LogRecorder log;
    // Levels up to map 87 (231 + 6 * 11 = 297) pass the check, and map 88 (231 + 6 * 12 = 303) is
    // the first one refused. The 0 rows counted below therefore show that inserts which had
    // already succeeded were undone. The call reports failure although the other ten tables are
    // filled, and DataMap comes first in the order of creation, so the run must go on past it.
    EXPECT_FALSE(db()->CreateAllTables());
    EXPECT_TRUE(log.contains("table DataMap not created, nothing of it kept"));
    EXPECT_EQ(countRows("DataMap"), 0);
    // The other ten are in place all the same.
    EXPECT_EQ(countRows("DataHero"), 12);
    EXPECT_EQ(countRows("Data2Player"), 1);
    EXPECT_EQ(countRows("DataMapTeam"), 64);
}

TEST_F(FirstRun, RunsEachCreateTextOnceAndOneInsertPerSeedRow) {
    ASSERT_TRUE(open());
    // Attached once there is a connection to listen on and before anything is created, so it hears
    // every statement of the run.
    StatementRecorder statements(db()->Handle());
    ASSERT_TRUE(db()->CreateAllTables());
    // ElementsAre compares the order too: the tables must be created in just this sequence, each
    // text once.
    EXPECT_THAT(statements.startingWith("create table"),
                ElementsAre(schema::kCreateDataMap, schema::kCreateDataHero, schema::kCreateDataEditHero,
                            schema::kCreateDataEditItem, schema::kCreateDataItem, schema::kCreateDataExp,
                            schema::kCreateDataSkill, schema::kCreateDataArena, schema::kCreateDataTeam,
                            schema::kCreateDataMapTeam, schema::kCreateData2Player));
    // Each head ends with the parenthesis on purpose. Matching is by prefix, and "insert into
    // DataMap" alone would also take in the 64 rows of DataMapTeam and give 184 instead of 120.
    const std::pair<const char*, size_t> inserts[] = {
        {"insert into DataMap(", 120},     {"insert into DataHero(", 12}, {"insert into DataEditHero(", 4},
        {"insert into DataEditItem(", 29}, {"insert into DataItem(", 2},  {"insert into DataExp(", 6},
        {"insert into DataSkill(", 88},    {"insert into DataArena(", 3}, {"insert into DataMapTeam(", 64},
    };
    for (const auto& [head, rows] : inserts) {
        EXPECT_EQ(statements.startingWith(head).size(), rows) << head;
    }
    // The one row of each table of chosen heroes is a fixed text.
    EXPECT_THAT(statements.startingWith("insert into DataTeam("),
                ElementsAre("insert into DataTeam(Hero1Name , Hero2Name , Hero3Name , Hero4Name ) "
                            "values ('Unknow','Unknow','Unknow','Unknow')"));
    EXPECT_THAT(statements.startingWith("insert into Data2Player("),
                ElementsAre("insert into Data2Player(Hero1Name , Hero2Name) values "
                            "('Unknow','Unknow')"));
}

TEST_F(FirstRun, WritesTheFileOnceForAllElevenTables) {
    ASSERT_TRUE(open());
    int commits = 0;
    // SQLite calls the hook at each commit and turns the commit into a rollback when the hook
    // returns something other than 0. The comma expression therefore counts first and then returns
    // 0. The lambda captures nothing, as it has to convert to a plain function pointer, so the
    // counter travels through the void pointer.
    sqlite3_commit_hook(
        db()->Handle(), [](void* count) { return ++*static_cast<int*>(count), 0; }, &commits);
    ASSERT_TRUE(db()->CreateAllTables());
    // The hook holds the address of a local variable, so it is taken off as soon as the counted
    // run is over.
    sqlite3_commit_hook(db()->Handle(), nullptr, nullptr);
    // The seeds come to 330 rows over the eleven tables. Outside a transaction SQLite would commit
    // each statement by itself, so a count of 1 means that one transaction encloses the whole run.
    EXPECT_EQ(commits, 1);
    // A transaction still open here would be rolled back when the connection closes. The two
    // counts after the reopening confirm that the rows did reach the file.
    EXPECT_EQ(db()->TransactionDepth(), 0);
    db()->CloseDB();
    ASSERT_TRUE(open());
    EXPECT_EQ(countRows("DataSkill"), 88);
    EXPECT_EQ(countRows("Data2Player"), 1);
}

TEST_F(FirstRun, NothingIsCreatedWithoutAnOpenConnection) {
    engine::LogRecorder log;
    // The bare fixture opens nothing, and this test leaves out the call of open() on purpose. The
    // message expected below contains full-width commas, so retyping it with plain ones would make
    // the match fail.
    EXPECT_FALSE(db()->CreateAllTables());
    EXPECT_FALSE(db()->CreateDataHero());
    EXPECT_TRUE(log.contains("create table failed ，error :21 ，cause: no open database "));
}

// --- DataMap ---

TEST_F(Seeds, MapsFollowTheSagaRulesAndTheirExceptions) {
    const char* sagas[] = {"Cryvane", "Vorix",    "VorthGumo",     "KidGumo",
                           "Hulgar",  "Velaskar", "LegendKethari", "Orvanthe"};
    // Level of the first map of each saga. Within saga b the level grows by b per map: map 20 is
    // the fifth map of saga 2 and has 17 + 2 * 4 = 25.
    const int firstLevel[] = {0, 17, 48, 94, 155, 231, 322, 428};
    // Each triple holds the first map's value, the step per map and the boss's own value; the
    // experience table below is built alike. Map 20 drops 125 + 5 * 4 = 145 money and gives 260 +
    // 10 * 4 = 300 experience. The boss of that saga has 200 and 410, where the steps alone would
    // lead to 195 and 400.
    const int money[][3] = {{50, 5, 120},   {125, 5, 200},  {210, 5, 290},  {300, 5, 390},
                            {400, 10, 550}, {560, 10, 720}, {730, 10, 900}, {920, 10, 1100}};
    const int exp[][3] = {{100, 10, 250},    {260, 10, 410},    {420, 10, 580},     {600, 30, 1100},
                          {1200, 100, 3000}, {3200, 200, 6500}, {7000, 500, 15000}, {16000, 500, 25000}};
    // Stage 1..7 and boss: item type and quest.
    const char* drops[] = {
        "Glove1 Boot1 Glimsor3 Earring1 KiMeter2 Armor3 Glove4 Random1",
        "Glimsor1 Boot2 Earring3 KiMeter4 Armor1 Glove3 Boot1 Random2",
        "Earring2 Glove3 Glimsor1 KiMeter4 Armor1 Boot2 Glove1 Random3",
        "KiMeter4 Earring2 Glimsor3 Glove1 Armor2 Boot1 KiMeter3 Random4",
        "Boot1 Glove1 Glimsor2 KiMeter3 Armor4 Earring1 Boot2 Random1",
        "Glove1 Earring2 Glimsor2 KiMeter3 Armor3 Boot4 Glove1 Random2",
        "Glimsor2 KiMeter2 Earring3 Boot1 Armor4 Glove1 Glimsor2 Random3",
        "Glimsor3 KiMeter4 Earring1 Boot2 Armor1 Glove3 Glimsor1 Random4",
    };
    // Maps whose stored level departs from the rule: map 15 has 15 instead of 14, map 31 has 47
    // instead of 48, maps 114 to 119 lie 2 below it, and map 120 has 550 instead of 540.
    const std::map<int, int> levelExceptions = {{15, 15},   {31, 47},   {114, 490}, {115, 498}, {116, 506},
                                                {117, 514}, {118, 522}, {119, 530}, {120, 550}};

    const auto maps = db()->GetDataMap().rows;
    ASSERT_EQ(maps.size(), 120u);
    for (int n = 1; n <= 120; ++n) {
        SCOPED_TRACE("map " + std::to_string(n));
        const DataMap& m = maps[static_cast<size_t>(n - 1)];
        // Splits the map number into the saga b (1 to 8) and the place q within it (1 to 15, the
        // boss last). Map 45 gives b = 3 and q = 15, map 46 gives b = 4 and q = 1.
        const int b = (n - 1) / 15 + 1;
        const int q = n - 15 * (b - 1);
        const bool boss = q == 15;
        // A main map and the extra map after it share one entry: places 1 and 2 take the first
        // word, places 13 and 14 the seventh. The boss takes the eighth.
        const std::string drop = words(drops[b - 1])[static_cast<size_t>(boss ? 7 : (q + 1) / 2 - 1)];
        EXPECT_EQ(m.ID, n);
        EXPECT_EQ(m.SagaName, sagas[b - 1]);
        EXPECT_EQ(m.MapName == "Add", q % 2 == 0);
        EXPECT_EQ(m.MapStar, 0);
        // The flag reads the other way round from what its name suggests: "No" marks what is open
        // from the start, "Yes" what still has to be unlocked. Skills and outfit pieces use it in
        // the same way.
        EXPECT_EQ(m.MapUnlock, n == 1 ? "No" : "Yes");
        EXPECT_EQ(m.FreeUnlock, n == 1 ? "No" : "Yes");
        const auto exception = levelExceptions.find(n);
        EXPECT_EQ(m.MapLv, exception != levelExceptions.end() ? exception->second : firstLevel[b - 1] + b * (q - 1));
        const int* mo = money[b - 1];
        const int* ex = exp[b - 1];
        EXPECT_EQ(m.MoneyDrop, boss ? mo[2] : mo[0] + mo[1] * (q - 1));
        EXPECT_EQ(m.MapExp, boss ? ex[2] : ex[0] + ex[1] * (q - 1));
        // The integer division raises the item level every second saga: 1 for sagas 1 and 2, up to
        // 4 for sagas 7 and 8. The very last map stands above the rule with 5.
        EXPECT_EQ(m.ItemDropLv, n == 120 ? 5 : (b + 1) / 2);
        // The word in the table is item type and quest number written together, so "Glove1" stands
        // for type Glove with quest 1.
        EXPECT_EQ(m.ItemTypeDrop + std::to_string(m.Quest), drop);
    }
    // From the second saga on, a saga's first level is the previous boss's plus its number.
    for (int b = 2; b <= 8; ++b) {
        // Ties the table of first levels to the stored boss levels: 17 is map 15's level 15 plus
        // 2. It reads firstLevel and not the first map's row because map 31 is an exception,
        // stored as 47 where the rule has 48.
        EXPECT_EQ(firstLevel[b - 1], maps[static_cast<size_t>(15 * (b - 1) - 1)].MapLv + b);
    }

    // The enemy of every main map, saga by saga (the extra maps between are "Add").
    const char* mainMaps[] = {
        "Tornel Lissar Sweltar Brukko Redki Hornaks Velnor Cryvane",
        "DrHalden DraskoVyx1 Orlith RovakA RovakB RovakC Vorix2 Vorix",
        "Pimo Sevrin Fenfen ElsarShin Mordak RellanVyx2 VDrasko VorthGumo",
        "VorthGumo EvilGumo SuperGumo PimrelVyx3 GumoPimrel GumoRellan KaltorVyx1 KidGumo",
        "Tarvold KingDrasko Wendrel Kestor TavikVyx1 Hulgar HulgarVyx2 HulgarVyx3",
        "Pimrel GumoRellan GumoPimrel Kestor TavikVyx1 Hulgar Zorrik Kaltor",
        "NexoVyx3 PimrelVyx3 RellanVyx3 DraskoVyx3 TavikVyx3 HulgarVyx3 ZorrikVyx3 KaltorVyx3",
        "DraskoGod TavikGod TavikVyx4 DraskoVyx4 DraskoVyx5 TavikVyx5 DraskoGs3 TavikGs3",
    };
    for (int b = 1; b <= 8; ++b) {
        std::vector<std::string> names;
        for (int q = 1; q <= 15; q += 2) {
            names.push_back(maps[static_cast<size_t>(15 * (b - 1) + q - 1)].MapName);
        }
        EXPECT_EQ(names, words(mainMaps[b - 1])) << "saga " << b;
    }

    std::vector<std::string> bosses;
    for (size_t i = 14; i < 120; i += 15) bosses.push_back(maps[i].MapName);
    EXPECT_THAT(bosses, ElementsAre("Cryvane", "Vorix", "VorthGumo", "KidGumo", "HulgarVyx3", "Kaltor", "KaltorVyx3",
                                    "TavikGs3"));
    std::vector<std::string> firstStages;
    for (size_t i = 0; i < 120; i += 15) firstStages.push_back(maps[i].MapName);
    EXPECT_THAT(firstStages,
                ElementsAre("Tornel", "DrHalden", "Pimo", "VorthGumo", "Tarvold", "Pimrel", "NexoVyx3", "DraskoGod"));
    // Names that stand twice; maps are told apart by ID.
    const std::pair<const char*, std::pair<int, int>> twice[] = {
        {"VorthGumo", {45, 46}}, {"PimrelVyx3", {52, 93}}, {"GumoPimrel", {54, 80}}, {"GumoRellan", {56, 78}},
        {"Kestor", {67, 82}},    {"TavikVyx1", {69, 84}},  {"Hulgar", {71, 86}},     {"HulgarVyx3", {75, 101}},
    };
    std::map<std::string, std::vector<int>> byName;
    for (const DataMap& m : maps) {
        if (m.MapName != "Add") byName[m.MapName].push_back(m.ID);
    }
    // There are 64 main maps, eight per saga. With 56 different names and the eight pairs checked
    // below, 48 single names and 16 paired rows add up to 64, so no further name can repeat.
    EXPECT_EQ(byName.size(), 64u - 8u);
    for (const auto& [name, ids] : twice) {
        EXPECT_THAT(byName[name], ElementsAre(ids.first, ids.second)) << name;
    }
    EXPECT_EQ(maps[19].MapName, "Orlith");
    EXPECT_EQ(maps[118].MapName, "Add");
    EXPECT_EQ(maps[117].MapName, "DraskoGs3");
}

// --- DataHero and DataItem ---

TEST_F(Seeds, HeroesStartLockedAtLevelOneWithTheirStats) {
    const auto heroes = db()->GetDataHero().rows;
    ASSERT_EQ(heroes.size(), 12u);
    std::vector<std::string> names;
    std::vector<int> stars;
    for (size_t i = 0; i < heroes.size(); ++i) {
        const DataHero& h = heroes[i];
        SCOPED_TRACE(h.HeroName);
        names.push_back(h.HeroName);
        stars.push_back(h.HeroStar);
        EXPECT_EQ(h.ID, static_cast<int>(i) + 1);
        EXPECT_EQ(h.HeroLv, 1);
        EXPECT_EQ(h.HeroExp, 0.0f);
        EXPECT_EQ(h.HeroUpExp, 100.0f);
        EXPECT_EQ(h.HeroTotalExp, 100.0f);
        // 0 matches no item, since the IDs of the seeded items begin at 1.
        EXPECT_THAT((std::vector<int>{h.GloveID, h.ArmorID, h.BootID, h.GlimsorID, h.EarringID, h.KiMeterID}), Each(0));
        EXPECT_EQ(h.Unlock, "Yes");
        EXPECT_EQ(h.CritGrow, h.Crit);
        EXPECT_EQ(h.DefGrow * 5, h.AtkGrow);
        // Growth in health is 14 times growth in attack, for example 14 * 50 = 700 for the first
        // hero. Rellan is the exception: the rule would give 14 * 55 = 770, the table has 750.
        EXPECT_EQ(h.HpGrow, h.HeroName == "Rellan" ? 750.0f : 14 * h.AtkGrow);
    }
    EXPECT_THAT(names, ElementsAre("Hero", "Rellan", "Drasko", "Tavik", "Pimrel", "Sevrin", "Hulgar", "Nexo", "Zorrik",
                                   "Kaltor", "DraskoGod", "TavikGod"));
    EXPECT_THAT(stars, ElementsAre(1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4));

    // Atk, Def, Hp, Ki, Crit, then the five growths, hero by hero.
    const std::array<float, 10> stats[] = {
        {150, 25, 2000, 1350, 1.1f, 50, 10, 700, 450, 1.1f},     {160, 27, 2200, 1450, 1.25f, 55, 11, 750, 500, 1.25f},
        {210, 35, 2750, 1900, 1.5f, 70, 14, 980, 630, 1.5f},     {220, 36, 2900, 1950, 1.55f, 75, 15, 1050, 680, 1.55f},
        {175, 30, 2400, 1600, 1.4f, 60, 12, 840, 550, 1.4f},     {190, 32, 2550, 1700, 1.45f, 65, 13, 910, 580, 1.45f},
        {230, 38, 3050, 2050, 1.55f, 80, 16, 1120, 720, 1.55f},  {240, 40, 3200, 2160, 1.6f, 85, 17, 1190, 760, 1.6f},
        {250, 42, 3400, 2250, 1.7f, 90, 18, 1260, 810, 1.7f},    {260, 44, 3550, 2400, 1.8f, 95, 19, 1330, 860, 1.8f},
        {280, 48, 3850, 2600, 1.95f, 105, 21, 1470, 950, 1.95f}, {300, 50, 4000, 2700, 2.1f, 110, 22, 1540, 1000, 2.1f},
    };
    for (size_t i = 0; i < heroes.size(); ++i) {
        const DataHero& h = heroes[i];
        EXPECT_EQ((std::array<float, 10>{h.Atk, h.Def, h.Hp, h.Ki, h.Crit, h.AtkGrow, h.DefGrow, h.HpGrow, h.KiGrow,
                                         h.CritGrow}),
                  stats[i])
            << h.HeroName;
    }

    const DataHero& first = heroes[0];
    EXPECT_EQ((std::vector<float>{first.Atk, first.Def, first.Hp, first.Ki, first.Crit, first.AtkGrow, first.KiGrow}),
              (std::vector<float>{150, 25, 2000, 1350, 1.1f, 50, 450}));
    const DataHero& last = heroes[11];
    EXPECT_EQ((std::vector<float>{last.Atk, last.Def, last.Hp, last.Ki, last.Crit, last.AtkGrow, last.KiGrow}),
              (std::vector<float>{300, 50, 4000, 2700, 2.1f, 110, 1000}));
    EXPECT_EQ(heroes[7].Ki, 2160.0f);
    EXPECT_EQ(heroes[3].Crit, 1.55f);
    // The file holds the decimal values, not their single-precision neighbours.
    EXPECT_EQ(queryDouble("select Crit from DataHero where ID = 12"), 2.1);
    EXPECT_EQ(queryDouble("select CritGrow from DataHero where ID = 1"), 1.1);
}

TEST_F(Seeds, StarterItemsAreNewWhiteGloveAndArmor) {
    const auto items = db()->GetDataItem().rows;
    ASSERT_EQ(items.size(), 2u);
    DataItem glove = MakeNewItem("Glove", 1, "White");
    glove.ID = 1;
    DataItem armor = MakeNewItem("Armor", 1, "White");
    armor.ID = 2;
    // Two comparisons with different aims: this one ties the seeds to MakeNewItem, the next one to
    // written-out values. A change that altered the seeds and MakeNewItem alike would pass the
    // first and fail the second.
    EXPECT_THAT(items, ElementsAre(glove, armor));
    EXPECT_THAT(items, ElementsAre(DataItem{1, "WhiteGlove1Sao", 1, "White", 1, 15, 0, 0, 0, 0, "No", "Glove",
                                            "WhiteGlove1Sao.png", "Unknow"},
                                   DataItem{2, "WhiteArmor1Sao", 1, "White", 1, 0, 5, 0, 0, 0, "No", "Armor",
                                            "WhiteArmor1Sao.png", "Unknow"}));
    EXPECT_EQ(items[0].ItemImage, "WhiteGlove1Sao.png");
    EXPECT_EQ(items[0].AtkAdd, 15.0f);
    EXPECT_EQ(items[1].DefAdd, 5.0f);
    EXPECT_EQ(db()->GetDataItemByUsed().rows.size(), 2u);
}

// --- DataSkill ---

TEST_F(Seeds, SkillsFormOneBlockPerHeroInModeOrder) {
    // One expected run of rows per hero. The length of atkAdd sets the length of the run: nine
    // skills for Drasko and Tavik, seven for each of the other ten, 88 in all. Each firstId must
    // therefore follow on from the block before, as 24 does from 15 + 9.
    struct Block {
        const char* hero;
        int firstId;
        const char* pictures;
        std::vector<int> atkAdd;
        const char* names;  // the three ki attacks, '|' between them
    };
    const Block blocks[] = {
        {"Hero", 1, "Unknow", {110, 150, 250, 10, 110, 130, 170}, "Ki Blast|Morbulon|Energy Blast"},
        {"Rellan", 8, "Rellan", {115, 155, 255, 12, 115, 135, 175}, "Lumiret|Sombrak|Zanthera"},
        {"Drasko", 15, "Drasko", {120, 160, 260, 14, 130, 150, 190, 260, 350}, "Quorran |Big Boom|Vostrel"},
        {"Tavik", 24, "Tavik", {125, 165, 265, 15, 135, 155, 195, 265, 355}, "Zanthera|Sombrix|Super Zanthe"},
        {"Pimrel", 33, "Pimrel", {130, 165, 270, 16, 125, 145, 190}, "Kiai Cannon|Big Ball|Pyrrhen Gun"},
        {"Sevrin", 40, "Drasko", {130, 170, 270, 17, 130, 150, 200}, "Brondix|Calvorn|Pyrvask"},
        {"Hulgar", 47, "Hulgar", {135, 170, 275, 18, 140, 160, 200}, "Quorran|Gigant Boom|Gigant Cannon"},
        {"Nexo", 54, "Nexo", {135, 170, 280, 17, 145, 165, 205}, "Blast Energy|Super Ball|Demon Wave"},
        {"Zorrik", 61, "Zorrik", {140, 175, 275, 18, 150, 170, 210}, "Quorran Zant|Super Boom|Ultra Zanthe"},
        {"Kaltor", 68, "Kaltor", {140, 180, 280, 19, 155, 175, 215}, "Zanthera|Sombrix|Vostrel"},
        {"DraskoGod", 75, "Drasko", {145, 185, 280, 20, 160, 180, 220}, "Quorran|Big Boom|Vostrel"},
        {"TavikGod", 82, "Tavik", {150, 190, 290, 20, 165, 185, 225}, "Zanthera|Sombrix|Super Zanthe"},
    };
    // By position in a hero's block: ki cost, upgrade cost, lock flag.
    const int kiCost[] = {100, 600, 1200, 0, 0, 0, 0, 0, 0};
    // Indexed by place in the block, not by skill ID, and long enough for the nine skills of the
    // longest blocks. Skill 31 is the eighth of Tavik's block, which starts at 24, so it costs
    // 3500 to upgrade and no ki.
    const int upgradeCost[] = {100, 500, 1500, 100, 200, 600, 1400, 3500, 5000};

    const auto skills = db()->GetDataSkill().rows;
    ASSERT_EQ(skills.size(), 88u);
    int open = 0;
    for (const Block& block : blocks) {
        std::vector<std::string> attackNames;
        std::stringstream names(block.names);
        // Splits at '|' and not with words(), because the names contain blanks. Drasko's "Quorran
        // " even ends in one, which must survive to match the stored name.
        for (std::string name; std::getline(names, name, '|');) attackNames.push_back(name);
        for (size_t pos = 0; pos < block.atkAdd.size(); ++pos) {
            const int id = block.firstId + static_cast<int>(pos);
            SCOPED_TRACE("skill " + std::to_string(id));
            const DataSkill& s = skills[static_cast<size_t>(id - 1)];
            const int mode = static_cast<int>(pos) + 1;
            EXPECT_EQ(s.ID, id);
            EXPECT_EQ(s.HeroUsed, block.hero);
            EXPECT_EQ(s.Mode, mode);
            EXPECT_EQ(s.SkillLv, 1);
            EXPECT_EQ(s.AtkAdd, static_cast<float>(block.atkAdd[pos]));
            EXPECT_EQ(s.KiCost, kiCost[pos]);
            EXPECT_EQ(s.UpgradeCost, upgradeCost[pos]);
            EXPECT_EQ(s.Unlock, mode == 1 || mode == 4 ? "No" : "Yes");
            open += s.Unlock == "No";
            // Modes 1 to 3 are the ki attacks, the only ones with names and pictures of the hero's
            // block, so attackNames is not read beyond its three entries. Mode 4 has one shared
            // picture, and modes 5 and up are numbered from 1, so mode 9 is "KethariVyx5".
            if (mode <= 3) {
                EXPECT_EQ(s.SkillName, attackNames[pos]);
                EXPECT_EQ(s.Image, std::string(block.pictures) + "Skill" + std::to_string(mode) + ".png");
            } else if (mode == 4) {
                // The std::string makes this a comparison of the text. Two plain char pointers
                // would be compared by address.
                const bool bootKi = block.hero == std::string("Hulgar") || block.hero == std::string("Nexo");
                EXPECT_EQ(s.SkillName, bootKi ? "Boot Ki" : "Elsar Ken");
                EXPECT_EQ(s.Image, "UlvoOken.png");
            } else {
                EXPECT_EQ(s.SkillName, "KethariVyx" + std::to_string(mode - 4));
                EXPECT_EQ(s.Image, "TransForm" + std::to_string(mode - 4) + ".png");
            }
        }
    }
    // Two open skills, modes 1 and 4, for each of the twelve heroes.
    EXPECT_EQ(open, 24);
    // The hero packs of the shop open these rows by position.
    for (const size_t pos : {21u, 22u, 30u, 31u}) EXPECT_EQ(skills[pos].Mode >= 8, true) << pos;
    // Index 21 is skill 22, the eighth of Drasko's block, and index 31 is skill 32, the ninth of
    // Tavik's. A row added or removed earlier in the table would shift these positions and so make
    // the shop open other skills.
    EXPECT_EQ(skills[21].HeroUsed + skills[21].SkillName, "DraskoKethariVyx4");
    EXPECT_EQ(skills[31].HeroUsed + skills[31].SkillName, "TavikKethariVyx5");
    // The trailing blank belongs to Drasko's name for this skill alone; Hulgar's and DraskoGod's
    // are stored without it. Trimming the seed would change the stored name.
    EXPECT_EQ(skills[14].SkillName, "Quorran ");
    EXPECT_EQ(skills[46].SkillName, "Quorran");
    EXPECT_EQ(skills[74].SkillName, "Quorran");
}

// --- DataEditHero and DataEditItem ---

TEST_F(Seeds, OutfitFormsAndCatalogue) {
    const auto forms = db()->GetDataEditHero().rows;
    ASSERT_EQ(forms.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        // "QuanVX" is the asset name of piece 22, the one pair of trousers that is open from the
        // start.
        EXPECT_EQ(forms[static_cast<size_t>(i)], (DataEditHero{i + 1, "No", "No", "QuanVX"}));
    }

    const auto pieces = db()->GetDataEditItem().rows;
    ASSERT_EQ(pieces.size(), 29u);
    std::set<std::string> editNames;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const DataEditItem& p = pieces[i];
        const int id = static_cast<int>(i) + 1;
        SCOPED_TRACE(p.EditName);
        EXPECT_EQ(p.ID, id);
        // The catalogue stands in three runs: hair from 1 to 11, shirts from 12 to 21, trousers
        // from 22 to 29. The first piece of each run is the open one.
        const char* type = id <= 11 ? "Hair" : id <= 21 ? "Shirt" : "Pant";
        const char* prefix = id <= 11 ? "Toc" : id <= 21 ? "Ao" : "Quan";
        EXPECT_EQ(p.EditType, type);
        // Searching backwards from position 0 can match at the very beginning only, so this tests
        // for the prefix.
        EXPECT_EQ(p.EditName.rfind(prefix, 0), 0u);
        EXPECT_EQ(p.EditUnlock, id == 1 || id == 12 || id == 22 ? "No" : "Yes");
        editNames.insert(p.EditName);
    }
    // The asset name tells pieces apart, the shown name does not: "Vyx4 Blue" is both shirt 18 and
    // trousers 26, as checked further down.
    EXPECT_EQ(editNames.size(), 29u);
    // Shown name and asset name of every piece, in table order.
    const std::pair<const char*, const char*> catalogue[] = {
        {"Red God", "TocGodDo"},         {"Blue Gold", "TocGodBlue"},    {"Vyx2 Hair", "TocTvS2"},
        {"Vyx3 Hair", "TocTvS3"},        {"Vyx4 Hair", "TocTvS4"},       {"Vyx5 Hair", "TocTvS5"},
        {"Hulgar Hair", "TocHulgarS2"},  {"Hulgar Vyx3", "TocHulgarS3"}, {"Drasko Vyx4", "TocDraskS4"},
        {"Drasko Vyx5", "TocDraskS5"},   {"Spider Mark", "TocNhen"},     {"Kethari Shirt", "AoVX"},
        {"Travel Shirt", "AoDulich"},    {"Hulgar Shirt", "AoHulgar"},   {"Elsar Shirt", "AoZorrik"},
        {"Vyx4 Red", "AoVX4"},           {"Vyx4 Gold", "AoVX4V"},        {"Vyx4 Blue", "AoVX4B"},
        {"Vyx4 Gray", "AoVX4X"},         {"Super Shirt", "AoSuper"},     {"Spider Shirt", "AoNhen"},
        {"Kethari Pants", "QuanVX"},     {"Travel Pants", "QuanDulich"}, {"Hulgar Pants", "QuanHulgar"},
        {"Elsar   Pants", "QuanZorrik"}, {"Vyx4 Blue", "QuanVX4"},       {"Vyx4 Black", "QuanVX4D"},
        {"Super Pants", "QuanSuper"},    {"Spider Pants", "QuanNhen"},
    };
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i].EditDisplay, catalogue[i].first) << "piece " << i + 1;
        EXPECT_EQ(pieces[i].EditName, catalogue[i].second) << "piece " << i + 1;
    }
    EXPECT_EQ(pieces[0], (DataEditItem{1, "Red God", "TocGodDo", "Hair", "No", 800}));
    EXPECT_EQ(pieces[11], (DataEditItem{12, "Kethari Shirt", "AoVX", "Shirt", "No", 1000}));
    EXPECT_EQ(pieces[21], (DataEditItem{22, "Kethari Pants", "QuanVX", "Pant", "No", 1200}));
    EXPECT_EQ(pieces[24], (DataEditItem{25, "Elsar   Pants", "QuanZorrik", "Pant", "Yes", 1500}));
    EXPECT_EQ(pieces[28], (DataEditItem{29, "Spider Pants", "QuanNhen", "Pant", "Yes", 150}));
    EXPECT_EQ(pieces[17].EditDisplay, "Vyx4 Blue");
    EXPECT_EQ(pieces[25].EditDisplay, "Vyx4 Blue");
    std::vector<int> prices;
    for (const DataEditItem& p : pieces) prices.push_back(p.EditPrice);
    EXPECT_THAT(prices, ElementsAre(800, 800, 500, 1500, 80, 100, 500, 1200, 80, 100, 80, 1000, 1000, 800, 1500, 100,
                                    2000, 2000, 2000, 1500, 100, 1200, 900, 1000, 1500, 100, 100, 1500, 150));
}

// --- DataMapTeam ---

TEST_F(Seeds, TeamMapsFollowThePageRules) {
    // Levels rise by the page number within a page, and the eighth map has a level of its own.
    // Page 2 runs 10, 12, 14 up to 22 and then ends on 25, where the step would give 24.
    const int firstLevel[] = {1, 10, 27, 54, 90, 136, 187, 248};
    const int lastLevel[] = {9, 25, 50, 85, 130, 180, 240, 310};
    const auto maps = db()->GetDataMapTeam().rows;
    ASSERT_EQ(maps.size(), 64u);
    std::map<std::string, std::vector<int>> byName;
    for (int n = 1; n <= 64; ++n) {
        SCOPED_TRACE("team map " + std::to_string(n));
        const DataMapTeam& m = maps[static_cast<size_t>(n - 1)];
        // Page p and place s, both from 1: map 8 is the last of page 1, map 9 gives (9 + 7) / 8 =
        // 2 and place 1.
        const int p = (n + 7) / 8;
        const int s = n - 8 * (p - 1);
        EXPECT_EQ(m.ID, n);
        EXPECT_EQ(m.MapLv, s == 8 ? lastLevel[p - 1] : firstLevel[p - 1] + p * (s - 1));
        EXPECT_EQ(m.MapStar, 0);
        EXPECT_EQ(m.MapUnlock, n == 1 ? "No" : "Yes");
        EXPECT_TRUE(EquipSlotIndex(m.ItemDrop).has_value()) << m.ItemDrop;
        // Money grows in three bands that join up: map 40 has 6000, map 41 has 6300, map 57 has
        // 11100 and map 58 has 11700. The last map breaks away with 16500, where the third band
        // would give 15300.
        const int money = n <= 40   ? 150 * n
                          : n <= 57 ? 6000 + 300 * (n - 40)
                          : n <= 63 ? 11100 + 600 * (n - 57)
                                    : 16500;
        EXPECT_EQ(m.Money, money);
        // Experience is two thirds of the money, written as products so that no integer division
        // can round a wrong value into a match: 100 * 3 equals 150 * 2.
        EXPECT_EQ(m.ExpDrop * 3, m.Money * 2);
        EXPECT_EQ(m.ModeMap, s == 8 ? 2 : (s == 4 || s == 7) ? 1 : 0);
        EXPECT_EQ(m.ItemDropLv, (p + 1) / 2);
        // Level 8 is skipped: page 1 goes from 7 to 9 on its last map, and page 2 starts at 10.
        EXPECT_NE(m.MapLv, 8);
        byName[m.MapName].push_back(n);
    }
    // Enemy and item type of every map, page by page.
    const char* names[] = {
        "Lissar Tubbo Sweltar Brukko Redki Hornaks Velnor Cryvane",
        "DrHalden DraskoVyx1 Orlith RovakA RovakB RovakC Vorix2 Vorix",
        "Pimo Sevrin Fenfen ElsarShin Mordak RellanVyx2 VDrasko VorthGumo",
        "VorthGumo EvilGumo SuperGumo PimrelVyx3 GumoPimrel GumoRellan KaltorVyx1 KidGumo",
        "Tarvold KingDrasko Wendrel Kestor TavikVyx1 Hulgar HulgarVyx2 HulgarVyx3",
        "Pimrel GumoPimrel GumoRellan Zorrik Kaltor Hulgar Zorrik Kaltor",
        "NexoVyx3 PimrelVyx3 RellanVyx3 DraskoVyx3 TavikVyx3 HulgarVyx3 ZorrikVyx3 KaltorVyx3",
        "DraskoGod TavikGod DraskoVyx4 TavikVyx4 DraskoVyx5 TavikVyx5 DraskoGs3 TavikGs3",
    };
    const char* items[] = {
        "Glove Boot Armor Glimsor Earring KiMeter Glove Glimsor",
        "Boot Glimsor KiMeter Glove Earring Boot Armor KiMeter",
        "Glimsor KiMeter Earring Boot Glove Glimsor Armor Earring",
        "Boot KiMeter Glove Glimsor Earring Armor Glove Boot",
        "KiMeter Glimsor Earring Boot Glove KiMeter Armor Glove",
        "Earring KiMeter Glimsor Glove Armor Earring Boot Armor",
        "Armor Glove Boot Glimsor KiMeter Glimsor Earring Armor",
        "Glove Armor Boot KiMeter Earring Glove Glimsor Armor",
    };
    // Page and place count from 0 in this loop, unlike p and s above.
    for (size_t p = 0; p < 8; ++p) {
        std::vector<std::string> pageNames, pageItems;
        for (size_t s = 0; s < 8; ++s) {
            pageNames.push_back(maps[8 * p + s].MapName);
            pageItems.push_back(maps[8 * p + s].ItemDrop);
        }
        EXPECT_EQ(pageNames, words(names[p])) << "page " << p + 1;
        EXPECT_EQ(pageItems, words(items[p])) << "page " << p + 1;
    }
    EXPECT_EQ(maps[0], (DataMapTeam{1, "Lissar", 1, 0, "No", "Glove", 150, 100, 0, 1}));
    EXPECT_EQ(maps[7], (DataMapTeam{8, "Cryvane", 9, 0, "Yes", "Glimsor", 1200, 800, 2, 1}));
    EXPECT_EQ(maps[63], (DataMapTeam{64, "TavikGs3", 310, 0, "Yes", "Armor", 16500, 11000, 2, 4}));
    EXPECT_EQ(maps[1].MapName, "Tubbo");
    EXPECT_EQ(maps[56].MapName, "DraskoGod");
    EXPECT_EQ(maps[44].ItemDrop, "Armor");
    EXPECT_EQ(byName.size(), 56u);
    const std::pair<const char*, std::vector<int>> twice[] = {
        {"VorthGumo", {24, 25}}, {"PimrelVyx3", {28, 50}}, {"GumoPimrel", {29, 42}}, {"GumoRellan", {30, 43}},
        {"Hulgar", {38, 46}},    {"HulgarVyx3", {40, 54}}, {"Zorrik", {44, 47}},     {"Kaltor", {45, 48}},
    };
    // The row numbers were collected in rising order, so each pair has to be listed with the
    // smaller one first. A name missing from the table would give an empty list and fail.
    for (const auto& [name, rows] : twice) EXPECT_EQ(byName[name], rows) << name;
}

// --- DataExp, DataArena, DataTeam, Data2Player ---

TEST_F(Seeds, ExperienceItemsArenaAndChosenHeroes) {
    EXPECT_THAT(
        db()->GetDataExp().rows,
        ElementsAre(DataExp{1, "Bean", "BeanExp.png", 220, 3, 1}, DataExp{2, "PackBean", "PackBean.png", 900, 10, 0},
                    DataExp{3, "LargeBean", "LargeBean.png", 4000, 40, 0},
                    DataExp{4, "Lumaflask", "Lumaflask.png", 15000, 120, 0},
                    DataExp{5, "ScaleWalter", "ScaleWalter.png", 50000, 450, 0},
                    DataExp{6, "EnergyExtractor", "EnergyExtractor.png", 150000, 1350, 0}));
    EXPECT_THAT(db()->GetDataArena().rows,
                ElementsAre(DataArena{1, "Normal", 0, 5, 50, 1, 0}, DataArena{2, "Extreme", 0, 60, 200, 3, 0},
                            DataArena{3, "Legend", 0, 180, 1000, 4, 0}));
    // DataTeam and Data2Player have no ID column and a single row, which the readers return as a
    // plain list of names, one per column. "Unknow" is the stored word for a place with no hero
    // chosen, so its spelling must stay as it is.
    EXPECT_THAT(db()->GetDataTeam().rows, ElementsAre("Unknow", "Unknow", "Unknow", "Unknow"));
    EXPECT_THAT(db()->GetData2Player().rows, ElementsAre("Unknow", "Unknow"));
}

}  // namespace
