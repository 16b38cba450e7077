/*
 * Runs CheckGameDatabase on a game file that was damaged, reshaped, locked or cut off in
 * mid-write, and compares its result, its log lines and what is left on disk. SetUp builds a sound
 * game once per test and keeps its bytes in `game_`; damageGame writes those bytes back before
 * each case of a table, so cases do not build on one another. The shared connection is closed
 * before the check runs and opened again afterwards to read the tables. Tests that expect nothing
 * to change compare the whole file byte for byte.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "data/DatabaseCheck.h"
#include "support/GameDatabaseSql.h"
#include "tests/data/DatabaseFixture.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Opened in binary mode so that no line-end translation alters the bytes. A file that cannot be
// opened reads as an empty string, with no failure reported here.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Replaces the whole content. The stream is a temporary, so it is flushed and closed at the end of
// the statement and the next reader sees all the bytes.
void writeFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The seed is fixed, so the same count gives the same bytes on every call.
// TheDamagedFileGoesAside... depends on it: it calls this again to state what the moved file must
// hold.
std::string randomBytes(size_t count) {
    std::mt19937 generator(7);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(generator() & 0xff);
    return bytes;
}

// A game database as a player leaves it: every table with its first rows,
// and the second hero raised to level 7.
class DatabaseCheck : public DatabaseTest {
  protected:
    // The connection is closed before the bytes are read, so that `game_` holds a finished file
    // with no write still pending.
    void SetUp() override {
        DatabaseTest::SetUp();
        openSeeded();
        // An ASSERT that fails in a helper only leaves that helper, so the failure has to be asked
        // for here before the setup goes on.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(db()->Execute("update DataHero set HeroLv = 7 where ID = 2"));
        db()->CloseDB();
        game_ = readFile(dbPath());
    }

    using Damage = std::function<void(const fs::path&)>;
    // Puts the player's game back in place, then damages it.
    void damageGame(const Damage& damage) const {
        // Only the database file itself is put back. Copies kept aside or journals lying next to
        // it stay, so a test that loops over cases removes the kept copy itself.
        writeFile(dbPath(), game_);
        damage(dbPath());
    }

    // Needs an open connection. A query without a value gives -1, which differs from both levels
    // the tests expect: 1 for a new game, 7 for the player's.
    static int heroLevel() { return std::stoi(queryText("select HeroLv from DataHero where ID = 2").value_or("-1")); }

    // The check's own log lines (the table creators log theirs besides).
    static std::vector<engine::LogEntry> checkLines(const engine::LogRecorder& log) {
        std::vector<engine::LogEntry> lines;
        for (const engine::LogEntry& entry : log.entries()) {
            // Filtering by tag lets the tests demand an exact number of lines, even in cases where
            // tables are created and logged as well.
            if (entry.tag == "GameDatabase") lines.push_back(entry);
        }
        return lines;
    }

  private:
    std::string game_;
};

// Opens and closes the shared connection itself, so the file is finished and unlocked when the
// check starts. A failed ASSERT here ends this helper but not the test that called it.
void dropTables(const std::vector<std::string>& tables) {
    Database* db = Database::sharedDB();
    ASSERT_TRUE(db->OpenDBWithFileName("db.db"));
    for (const std::string& table : tables) ASSERT_TRUE(db->Execute("drop table " + table));
    db->CloseDB();
}

// Each case damages a fresh copy of the game, runs the check once and then looks at result, log
// and tables. A file that cannot be read is moved away and all tables are made anew; a readable
// one only gets the tables it lacks.
TEST_F(DatabaseCheck, ALaterStartRepairsWhatItFindsAndKeepsTheRest) {
    const std::vector<std::string> all = GameDatabaseTables();
    struct Case {
        const char* what;
        Damage damage;
        // True where the file was unreadable. An empty or missing file has nothing worth keeping,
        // so both expect false although all their tables are created.
        bool keptAside;
        std::vector<std::string> created;
        bool heroesKept;  // the player's hero level is still there
        const char* logged;
    };
    // The logged texts are fragments. Where the reason SQLite gives may vary with the damage, as
    // for the halved file, the fragment stops at the opening bracket.
    const Case cases[] = {
        {"random bytes", [](const fs::path& file) { writeFile(file, randomBytes(8192)); }, true, all, false,
         "could not be read (file is not a database): kept it as "},
        {"the first page scribbled over",
         [](const fs::path& file) {
             // An SQLite file starts with a 100-byte header, so overwriting the first 512 bytes
             // destroys it while the file keeps its length.
             std::string bytes = readFile(file);
             bytes.replace(0, 512, std::string(512, 'x'));
             writeFile(file, bytes);
         },
         true, all, false, "could not be read (file is not a database)"},
        {"cut in half", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }, true, all, false,
         "could not be read ("},
        {"a damaged table page",
         [](const fs::path& file) {
             // The damage sits in the last 4096 bytes, so the header is still good and the file
             // still looks like a database. The fault only shows when the later pages are read,
             // not on opening.
             std::string bytes = readFile(file);
             bytes.replace(bytes.size() - 4096, 4096, randomBytes(4096));
             writeFile(file, bytes);
         },
         true, all, false, "could not be read ("},
        {"empty", [](const fs::path& file) { fs::resize_file(file, 0); }, false, all, false,
         "lacked the tables DataMap, DataHero, DataEditHero,"},
        {"gone", [](const fs::path& file) { fs::remove(file); }, false, all, false,
         "was missing: set up a new game database"},
        {"one table dropped",
         [](const fs::path&) { dropTables({"DataExp"}); },
         false,
         {"DataExp"},
         true,
         "lacked the tables DataExp: created them with their first rows"},
        {"two tables dropped",
         [](const fs::path&) {
             // Dropped in the opposite order to the one expected below: the result and the log
             // line name DataMap first, whatever order the tables were lost in.
             dropTables({"Data2Player", "DataMap"});
         },
         false,
         {"DataMap", "Data2Player"},
         true,
         "lacked the tables DataMap, Data2Player: created them"},
    };
    const fs::path file = dbPath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        damageGame(c.damage);
        // Taken before the check, because the check may move the file. The "gone" case has no file
        // to read and uses an empty string, which its branch below never compares.
        const std::string damaged = fs::exists(file) ? readFile(file) : "";

        // Starts after the damage is done, so that lines logged while tables are dropped are not
        // counted.
        engine::LogRecorder log;
        const DatabaseCheckResult result = CheckGameDatabase(DatabaseRepair::CreateMissingTables);

        EXPECT_TRUE(result.checked);
        EXPECT_EQ(result.created, c.created);
        EXPECT_THAT(result.missing, IsEmpty());
        const std::vector<engine::LogEntry> lines = checkLines(log);
        // Fatal on a mismatch, since the lines below index the first entry.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, engine::LogLevel::Warn);
        EXPECT_THAT(lines[0].text, HasSubstr(c.logged));
        if (c.keptAside) {
            // The unreadable file is kept byte for byte under the name the log line gives.
            EXPECT_EQ(result.keptAs, file.string() + ".corrupt-1");
            EXPECT_THAT(lines[0].text, HasSubstr(result.keptAs));
            EXPECT_EQ(readFile(result.keptAs), damaged);
            // Frees the name again. Left in place, it would push the next unreadable case to
            // ".corrupt-2" and break the name expected above.
            fs::remove(result.keptAs);
        } else {
            EXPECT_EQ(result.keptAs, "");
        }

        // Every table is there with its rows; the player's level survives
        // wherever the hero table could be read.
        ASSERT_TRUE(open());
        for (const std::string& table : all) EXPECT_GT(countRows(table), 0) << table;
        // A new game starts the second hero at level 1 and SetUp raised it to 7, so this one
        // number tells a rebuilt hero table from a kept one.
        EXPECT_EQ(heroLevel(), c.heroesKept ? 7 : 1);
        // The next case overwrites the file, which must not happen under an open connection.
        db()->CloseDB();
    }
}

// The check must not write at all to a database that has its tables and columns, so the test
// compares bytes and folder content as well as the result.
TEST_F(DatabaseCheck, ASoundDatabaseIsLeftAsItIs) {
    // A table the player emptied is theirs: it is not seeded again.
    ASSERT_TRUE(open());
    ASSERT_TRUE(db()->Execute("delete from DataItem"));
    db()->CloseDB();
    // Read after the close, so that the delete is part of the bytes compared.
    const std::string before = readFile(dbPath());

    engine::LogRecorder log;
    const DatabaseCheckResult result = CheckGameDatabase(DatabaseRepair::CreateMissingTables);
    EXPECT_TRUE(result.checked);
    EXPECT_THAT(result.created, IsEmpty());
    EXPECT_THAT(result.missing, IsEmpty());
    EXPECT_THAT(checkLines(log), IsEmpty());
    EXPECT_EQ(readFile(dbPath()), before);
    // A journal or a kept copy left behind would show up here as a second name.
    for (const auto& entry : fs::directory_iterator(dir()))
        EXPECT_EQ(entry.path().filename(), "db.db") << "nothing is added beside it";
}

// The payment record's table is checked with the eleven: one of its own
// layout is left as it is, one of another layout or a view under its name is
// set aside with an error line, a payment record of its layout kept.
TEST_F(DatabaseCheck, APaymentRecordOfAnotherLayoutIsSetAside) {
    struct Case {
        const char* what;
        const char* sql;
        bool setAside;
    };
    // The view offers the same three column names as the right layout, so its names alone do not
    // give it away: it has to be told apart by being a view.
    const Case cases[] = {
        {"its own layout", "CREATE TABLE PendingPayment (Key TEXT PRIMARY KEY NOT NULL, Type TEXT NOT NULL, Value)",
         false},
        {"two columns", "CREATE TABLE PendingPayment (Key TEXT PRIMARY KEY, Value)", true},
        {"a view", "CREATE VIEW PendingPayment AS SELECT 'kUserGems' AS Key, 'int' AS Type, 7 AS Value", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Damages nothing. The call is there to restore the sound game, which also removes the
        // PendingPayment the case before had made.
        damageGame([](const fs::path&) {});
        ASSERT_TRUE(open());
        ASSERT_TRUE(db()->Execute(c.sql));
        db()->CloseDB();
        engine::LogRecorder log;
        const DatabaseCheckResult result = CheckGameDatabase(DatabaseRepair::CreateMissingTables);
        EXPECT_EQ(result.recordSetAside, c.setAside);
        EXPECT_EQ(log.contains(engine::LogLevel::Error, "is not one a paid change writes"), c.setAside);
        ASSERT_TRUE(open());
        // Setting aside must free the name, so nothing may be listed under PendingPayment
        // afterwards; the next query expects the object under its new name. A record of the right
        // layout must still be a table under the old one.
        EXPECT_EQ(queryText("select type from sqlite_master where name = 'PendingPayment'").value_or("none"),
                  c.setAside ? "none" : "table");
        EXPECT_EQ(queryText("select count(*) from sqlite_master where name = 'PendingPayment_unread_1'"),
                  c.setAside ? "1" : "0");
        db()->CloseDB();
    }
}

// A number counts as taken if any name built on it exists. Here 1 is held by a file and 2 only by
// a journal, so the file, its journal and its log all move together to 3.
TEST_F(DatabaseCheck, TheDamagedFileGoesAsideWithItsJournalsUnderTheFirstFreeNumber) {
    const fs::path file = dbPath();
    writeFile(file, randomBytes(4096));
    writeFile(file.string() + "-journal", "journal of the damaged file");
    writeFile(file.string() + "-wal", "log of the damaged file");
    // Earlier damage holds number 1, a stray journal number 2.
    writeFile(file.string() + ".corrupt-1", "older damage");
    writeFile(file.string() + ".corrupt-2-journal", "stray");

    const DatabaseCheckResult result = CheckGameDatabase(DatabaseRepair::CreateMissingTables);
    const std::string aside = file.string() + ".corrupt-3";
    EXPECT_EQ(result.keptAs, aside);
    // Calling the generator again gives the bytes written at the top, so this shows that the moved
    // file was not altered.
    EXPECT_EQ(readFile(aside), randomBytes(4096));
    EXPECT_EQ(readFile(aside + "-journal"), "journal of the damaged file");
    EXPECT_EQ(readFile(aside + "-wal"), "log of the damaged file");
    EXPECT_EQ(readFile(file.string() + ".corrupt-1"), "older damage");
    // A log left under the old name would stand beside the new database, where SQLite could take
    // it for that database's own.
    EXPECT_FALSE(fs::exists(file.string() + "-wal"));
    EXPECT_EQ(result.created, GameDatabaseTables());
    ASSERT_TRUE(open());
    // A new game has twelve heroes, so the table was filled and not only created.
    EXPECT_EQ(countRows("DataHero"), 12);
}

// A write cut short (the program killed in mid-commit) leaves changed pages
// in the file and the old ones in its journal: that file is sound once SQLite
// has played the journal back, and must not be taken for damage.
TEST_F(DatabaseCheck, AFileLeftByAnInterruptedWriteIsRecoveredNotKeptAside) {
    const fs::path file = dbPath();
    const std::string journal = file.string() + "-journal";
    sqlite3* writer = nullptr;
    // A connection of its own, so that the transaction can be left open without involving the
    // shared one.
    ASSERT_EQ(sqlite3_open(file.c_str(), &writer), SQLITE_OK);
    // A tiny page cache makes SQLite write changed pages before the commit.
    for (const char* sql : {"pragma journal_mode = delete", "pragma cache_size = 2", "begin",
                            "update DataHero set HeroLv = 99", "update DataMap set SagaName = hex(randomblob(300))"})
        ASSERT_EQ(sqlite3_exec(writer, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    // Shows that the old pages have gone to disk. The map update writes 600 characters into each
    // of 120 rows, about 72,000 bytes, far more than a cache of two pages can hold until the
    // commit.
    ASSERT_TRUE(fs::exists(journal));
    // The files as the killed program left them.
    const std::string crashedFile = readFile(file);
    const std::string crashedJournal = readFile(journal);
    // The rollback brings the file back to its sound state and ends its journal, so both were
    // copied first. They are written back only after the close, when the writer can no longer
    // touch them.
    sqlite3_exec(writer, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    writeFile(file, crashedFile);
    writeFile(journal, crashedJournal);

    const DatabaseCheckResult result = CheckGameDatabase(DatabaseRepair::CreateMissingTables);
    EXPECT_EQ(result.keptAs, "");
    EXPECT_THAT(result.created, IsEmpty());
    ASSERT_TRUE(open());
    // 99 was the level in the interrupted write, so 7 means the journal was played back. The saga
    // name below shows the same for the table with the large rows.
    EXPECT_EQ(heroLevel(), 7);
    EXPECT_EQ(queryText("select SagaName from DataMap where ID = 1"), "Cryvane");
}

// With LeaveTablesToFirstRun the check reports the tables a file lacks in `missing` and creates
// none. Moving an unreadable file away is the one change expected of it.
TEST_F(DatabaseCheck, BeforeAFirstRunItOnlyKeepsADamagedFileAside) {
    struct Case {
        const char* what;
        Damage damage;
        bool keptAside;
        std::vector<std::string> missing;
    };
    const Case cases[] = {
        {"random bytes", [](const fs::path& file) { writeFile(file, randomBytes(8192)); }, true, GameDatabaseTables()},
        {"gone", [](const fs::path& file) { fs::remove(file); }, false, GameDatabaseTables()},
        {"one table dropped", [](const fs::path&) { dropTables({"DataTeam"}); }, false, {"DataTeam"}},
    };
    const fs::path file = dbPath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        damageGame(c.damage);
        // Noted before the check, to tell a file that was moved from one that was never there.
        // Random bytes: it existed and is kept aside, so no file may remain; one table dropped: it
        // existed and stays.
        const bool existed = fs::exists(file);

        const DatabaseCheckResult result = CheckGameDatabase(DatabaseRepair::LeaveTablesToFirstRun);
        EXPECT_THAT(result.created, IsEmpty());
        EXPECT_EQ(result.missing, c.missing);
        EXPECT_EQ(!result.keptAs.empty(), c.keptAside);
        // The first run creates the tables; the check made no new file.
        EXPECT_EQ(fs::exists(file), existed && !c.keptAside);
        // The name is freed so that a later case starts with no kept copy in the folder.
        if (c.keptAside) fs::remove(result.keptAs);
    }
}

// A table of an earlier layout, or edited by hand, that lacks a column the
// game reads: the start adds it, and each row takes what the first row of
// its ID holds in a new game; a row no new game has takes the value all
// first rows share, or stays empty. The player's other columns are kept.
TEST_F(DatabaseCheck, AColumnATableLacksIsAddedWithTheValuesOfANewGame) {
    using engine::test::ReshapeGameTable;
    using engine::test::WithoutColumn;
    struct Case {
        const char* table;
        std::vector<const char*> dropped;
        const char* values;  // a query on the mended table, NULL as "NULL"
        std::vector<std::string> expected;
        DatabaseRepair repair = DatabaseRepair::CreateMissingTables;
    };
    // The rows queried mostly differ in the dropped column, as with DataExp's 1 and then five
    // zeros, so one value for all rows would fail. Joining a kept column to the added one, as in
    // "Yes7", shows that the player's data survived. In DataItem, the first rows agree on Used but
    // hold 0 and 5 in DefAdd, so the bought item gets "No" and NULL; quote() makes that NULL
    // visible, as joining a bare NULL would blank the whole text.
    const Case cases[] = {
        {"DataHero",
         {"HeroTotalExp"},
         "select HeroTotalExp from DataHero where ID in (1, 2, 12)",
         {"100.0", "100.0", "100.0"}},
        {"DataHero",
         {"HeroTotalExp"},
         "select HeroTotalExp from DataHero where ID = 2",
         {"100.0"},
         DatabaseRepair::LeaveTablesToFirstRun},
        {"DataHero", {"Unlock"}, "select Unlock || HeroLv from DataHero where ID in (1, 2)", {"Yes1", "Yes7"}},
        {"DataSkill", {"Mode"}, "select Mode from DataSkill where ID in (1, 2, 7)", {"1", "2", "7"}},
        {"DataExp", {"Number"}, "select Number from DataExp", {"1", "0", "0", "0", "0", "0"}},
        {"DataEditItem", {"EditPrice"}, "select EditPrice from DataEditItem where ID in (1, 3)", {"800", "500"}},
        {"DataMap", {"MapLv"}, "select MapLv from DataMap where ID in (1, 16, 120)", {"0", "17", "550"}},
        // Item 3 was bought: no new game has it.
        {"DataItem", {"DefAdd", "Used"}, "select quote(DefAdd) || Used from DataItem", {"0.0No", "5.0No", "NULLNo"}},
        {"DataArena", {"Uplv"}, "select Uplv from DataArena", {"0", "0", "0"}},
        {"DataMapTeam", {"ItemDropLv"}, "select ItemDropLv from DataMapTeam where ID = 1", {"1"}},
        {"DataEditHero", {"Pant"}, "select Pant from DataEditHero where ID = 1", {"QuanVX"}},
        {"DataTeam", {"Hero4Name"}, "select Hero1Name || Hero4Name from DataTeam", {"NexoUnknow"}},
        {"Data2Player", {"Hero1Name"}, "select Hero1Name || Hero2Name from Data2Player", {"UnknowNexo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " without " + c.dropped.front());
        // These changes run on the restored game and before any column is dropped, because the
        // insert names DefAdd and Used, which the DataItem case takes away.
        damageGame([](const fs::path&) {
            engine::test::RunGameSql(
                "insert into DataItem(ItemName, ItemStar, ItemLv, UpLv, AtkAdd, DefAdd, Used) "
                "values ('RedBoot3Sao', 3, 'Red', 1, 0, 40, 'No')");
            engine::test::RunGameSql("update DataTeam set Hero1Name = 'Nexo'");
            engine::test::RunGameSql("update Data2Player set Hero2Name = 'Nexo'");
        });
        std::vector<std::string> added;
        // Each column is taken out by its own rebuild of the table. The names are collected as
        // "Table.Column", the form in which the result lists them, and in the same order.
        for (const char* column : c.dropped) {
            ReshapeGameTable(c.table, WithoutColumn(column));
            added.push_back(std::string(c.table) + "." + column);
        }
        if (HasFatalFailure()) return;

        engine::LogRecorder log;
        const DatabaseCheckResult result = CheckGameDatabase(c.repair);
        EXPECT_EQ(result.addedColumns, added);
        EXPECT_THAT(result.created, IsEmpty());
        const std::vector<engine::LogEntry> lines = checkLines(log);
        // Two columns missing from one table still make a single line, which names both.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, engine::LogLevel::Warn);
        EXPECT_THAT(lines[0].text, HasSubstr(std::string("the table ") + c.table + " lacked the columns "));
        for (const char* column : c.dropped) EXPECT_THAT(lines[0].text, HasSubstr(column));

        ASSERT_TRUE(open());
        std::vector<std::string> values;
        // An empty optional is SQL NULL, turned into text so that it can be compared in a list of
        // strings.
        for (const auto& value : engine::test::QueryRows(db()->Handle(), c.values))
            values.push_back(value.value_or("NULL"));
        EXPECT_EQ(values, c.expected);
        // Holds for every case, including those in which DataHero itself was rebuilt.
        EXPECT_EQ(heroLevel(), 7);
        db()->CloseDB();

        // Mended once: the next start finds nothing to add.
        engine::LogRecorder again;
        // Uses the same repair mode again; a column added but not recognised afterwards would be
        // reported a second time.
        EXPECT_THAT(CheckGameDatabase(c.repair).addedColumns, IsEmpty());
        EXPECT_THAT(checkLines(again), IsEmpty());
    }
}

// A column the game does not know, anywhere in a table, and columns stored
// in another order are left as they are, and every row reads as the same
// row of the usual layout.
TEST_F(DatabaseCheck, AColumnTheGameDoesNotKnowAndAnotherOrderAreLeftAndReadRight) {
    using namespace engine::test;
    // The extra column stands second among the names a hero insert uses, so a reader that went by
    // position would take each later value from its neighbour.
    ReshapeGameTable("DataHero", WithColumnAfter("HeroName", {"Title", "Title nvarchar(64) default 'Sir'"}));
    ReshapeGameTable("DataItem", Reversed);
    ReshapeGameTable("DataTeam", Reversed);
    if (HasFatalFailure()) return;
    // Gives one of the four names a value of its own. With four times "Unknow", a team read in
    // reverse would look right.
    RunGameSql("update DataTeam set Hero1Name = 'Nexo'");
    // Taken after the last change made by the test, so that any difference later comes from the
    // check.
    const std::string before = readFile(dbPath());

    engine::LogRecorder log;
    const DatabaseCheckResult result = CheckGameDatabase(DatabaseRepair::CreateMissingTables);
    EXPECT_THAT(result.addedColumns, IsEmpty());
    EXPECT_THAT(checkLines(log), IsEmpty());
    EXPECT_EQ(readFile(dbPath()), before);

    ASSERT_TRUE(open());
    const std::vector<DataHero> heroes = db()->GetDataHero().rows;
    ASSERT_GE(heroes.size(), 2u);
    // The second hero, whose level SetUp raised. The fields checked lie on both sides of the extra
    // column and mix texts, whole numbers and fractions.
    const DataHero& rellan = heroes[1];
    EXPECT_EQ(rellan.HeroName, "Rellan");
    EXPECT_EQ(rellan.HeroStar, 1);
    EXPECT_EQ(rellan.HeroLv, 7);
    EXPECT_FLOAT_EQ(rellan.Atk, 160.0f);
    EXPECT_EQ(rellan.KiMeterID, 0);
    EXPECT_EQ(rellan.Unlock, "Yes");
    EXPECT_FLOAT_EQ(rellan.CritGrow, 1.25f);
    EXPECT_FLOAT_EQ(rellan.HeroTotalExp, 100.0f);
    const std::vector<DataItem> items = db()->GetDataItem().rows;
    // Fatal if the count is wrong, because the second item is read by index below.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].ID, 2);
    EXPECT_EQ(items[1].ItemName, "WhiteArmor1Sao");
    EXPECT_EQ(items[1].ItemStar, 1);
    EXPECT_EQ(items[1].ItemLv, "White");
    EXPECT_FLOAT_EQ(items[1].AtkAdd, 0.0f);
    EXPECT_FLOAT_EQ(items[1].DefAdd, 5.0f);
    EXPECT_EQ(items[1].Used, "No");
    EXPECT_EQ(items[1].ItemType, "Armor");
    EXPECT_EQ(items[1].HeroUsed, "Unknow");
    EXPECT_THAT(db()->GetDataTeam().rows, ElementsAre("Nexo", "Unknow", "Unknow", "Unknow"));
    EXPECT_THAT(db()->UnreadableColumns("DataHero", 2), IsEmpty());
    EXPECT_THAT(db()->UnreadableColumns("DataItem", 2), IsEmpty());
}

// Every reader gives the same records whatever the order of the stored
// columns and whatever columns the game does not know stand among them.
TEST_F(DatabaseCheck, EveryReaderReadsTheSameRowsFromAnotherLayout) {
    using namespace engine::test;
    // Holds the rows alone, without the flag that says whether the read succeeded; the size checks
    // further down guard against comparing two failed reads.
    struct Everything {
        std::vector<DataMap> maps;
        std::vector<DataHero> heroes;
        std::vector<DataEditHero> editHeroes;
        std::vector<DataEditItem> editItems;
        std::vector<DataItem> items;
        std::vector<DataItem> freeItems;
        std::vector<DataExp> exps;
        std::vector<DataSkill> skills;
        std::vector<DataArena> arenas;
        std::vector<DataMapTeam> teamMaps;
        TeamNames team;
        TwoPlayerNames twoPlayers;
    };
    // Opens and closes around the reads, so the tables can be rebuilt in between and the second
    // round starts on a new connection. It uses EXPECT because an ASSERT cannot be used in a
    // function that returns a value.
    const auto readAll = [] {
        EXPECT_TRUE(open());
        Everything all{db()->GetDataMap().rows,      db()->GetDataHero().rows,  db()->GetDataEditHero().rows,
                       db()->GetDataEditItem().rows, db()->GetDataItem().rows,  db()->GetDataItemByUsed().rows,
                       db()->GetDataExp().rows,      db()->GetDataSkill().rows, db()->GetDataArena().rows,
                       db()->GetDataMapTeam().rows,  db()->GetDataTeam().rows,  db()->GetData2Player().rows};
        db()->CloseDB();
        return all;
    };
    ASSERT_TRUE(open());
    // Distinct names in distinct places: a reader that mixed up the columns would return them in
    // other positions.
    ASSERT_TRUE(db()->Execute("update DataTeam set Hero1Name = 'Nexo', Hero3Name = 'Kaltor'"));
    ASSERT_TRUE(db()->Execute("update Data2Player set Hero2Name = 'Rellan'"));
    // One of the two items becomes used, so the reader of free items must return one row and
    // cannot pass by returning the whole table.
    ASSERT_TRUE(db()->Execute("update DataItem set Used = 'Yes' where ID = 1"));
    db()->CloseDB();
    const Everything usual = readAll();
    // Makes sure that there was something to read; two empty results would compare as equal.
    ASSERT_EQ(usual.maps.size(), 120u);
    for (const std::string& table : GameDatabaseTables()) {
        const TableColumns columns = GameTableColumns(table);
        ASSERT_GE(columns.size(), 2u) << table;
        // For columns A, B, C the two steps give A, Extra, B, C and then C, B, Extra, A.
        ReshapeGameTable(table, WithColumnAfter(columns[0].name, {"Extra", "Extra int default 7"}));
        ReshapeGameTable(table, Reversed);
    }
    if (HasFatalFailure()) return;
    const Everything reshaped = readAll();
    EXPECT_TRUE(reshaped.maps == usual.maps);
    EXPECT_TRUE(reshaped.heroes == usual.heroes);
    EXPECT_TRUE(reshaped.editHeroes == usual.editHeroes);
    EXPECT_TRUE(reshaped.editItems == usual.editItems);
    EXPECT_TRUE(reshaped.items == usual.items);
    EXPECT_TRUE(reshaped.freeItems == usual.freeItems);
    EXPECT_EQ(reshaped.freeItems.size(), 1u);
    EXPECT_TRUE(reshaped.exps == usual.exps);
    EXPECT_TRUE(reshaped.skills == usual.skills);
    EXPECT_TRUE(reshaped.arenas == usual.arenas);
    EXPECT_TRUE(reshaped.teamMaps == usual.teamMaps);
    EXPECT_THAT(reshaped.team, ElementsAre("Nexo", "Unknow", "Kaltor", "Unknow"));
    EXPECT_THAT(reshaped.twoPlayers, ElementsAre("Unknow", "Rellan"));
}

// A folder stands under the database's name, so there is neither a file to read nor one to
// replace. The check must say so with an error line and touch nothing.
TEST_F(DatabaseCheck, AFileItCannotCheckIsLeftAsItIs) {
    const fs::path file = dbPath();
    fs::remove(file);
    fs::create_directory(file);
    engine::LogRecorder log;
    const DatabaseCheckResult result = CheckGameDatabase(DatabaseRepair::CreateMissingTables);
    // False here means that no verdict was reached, which differs from a check that found nothing
    // to mend.
    EXPECT_FALSE(result.checked);
    EXPECT_EQ(result.keptAs, "");
    EXPECT_THAT(result.created, IsEmpty());
    EXPECT_TRUE(fs::is_directory(file));
    const std::vector<engine::LogEntry> lines = checkLines(log);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
    EXPECT_THAT(lines[0].text, HasSubstr("could not be checked (it is not a file): left as it is"));
}

// A sound file another program holds locked cannot be read for the moment:
// that is no damage, so it stays where it is, whole, and the next start
// after the lock is gone finds it sound.
TEST_F(DatabaseCheck, ASoundFileHeldLockedIsLeftAsItIsNotKeptAside) {
    const std::string before = readFile(dbPath());
    {
        OtherConnection other(dbPath());
        // In SQLite's rollback-journal mode an exclusive transaction keeps other connections from
        // even reading, so the check can learn nothing about the content.
        ASSERT_EQ(other.run("BEGIN EXCLUSIVE"), SQLITE_OK) << sqlite3_errmsg(other.handle());
        engine::LogRecorder log;
        const DatabaseCheckResult result = CheckGameDatabase(DatabaseRepair::CreateMissingTables);
        EXPECT_FALSE(result.checked);
        EXPECT_EQ(result.keptAs, "");
        EXPECT_THAT(result.created, IsEmpty());
        const std::vector<engine::LogEntry> lines = checkLines(log);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
        EXPECT_THAT(lines[0].text, HasSubstr("could not be checked (database is locked): left as it is"));
        // Nothing was written in this transaction, so ending it leaves the bytes as they were. The
        // block then closes the second connection before the folder is listed.
        ASSERT_EQ(other.run("ROLLBACK"), SQLITE_OK);
    }
    for (const auto& entry : fs::directory_iterator(dir()))
        EXPECT_EQ(entry.path().filename(), "db.db") << "nothing is set aside";
    EXPECT_EQ(readFile(dbPath()), before);

    engine::LogRecorder log;
    // The same call on the same file, now without the lock: it reaches a verdict and has nothing
    // to log.
    const DatabaseCheckResult result = CheckGameDatabase(DatabaseRepair::CreateMissingTables);
    EXPECT_TRUE(result.checked);
    EXPECT_THAT(result.created, IsEmpty());
    EXPECT_THAT(checkLines(log), IsEmpty());
    ASSERT_TRUE(open());
    EXPECT_EQ(heroLevel(), 7) << "the player's game is the one found";
    db()->CloseDB();
}

}  // namespace
