/*
 * Drives the Database class against a real SQLite file: opening and closing, single statements,
 * the table readers, nested transactions and the reuse of prepared statements. The suites are
 * aliases of one fixture, and db() gives them the shared connection, which has to be opened before
 * tables can be made or read. Log texts are compared to the letter, so their spacing and
 * punctuation are part of what is fixed here. Where the connection's own answer proves too little,
 * a test asks the raw SQLite handle, a second connection or the file after a reopen.
 */
#include <gmock/gmock.h>

#include <functional>
#include <type_traits>

#include "data/Schema.h"
#include "tests/data/DatabaseFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Connection = DatabaseTest;

TEST_F(Connection, SharedObjectIsOneInstance) {
    EXPECT_EQ(Database::sharedDB(), Database::sharedDB());
}

// The recorder exists before the open, so exactly these two lines may be logged, in this order and
// with the two spaces that end the first.
TEST_F(Connection, OpenOnFreshInstallCreatesTheFileAndLogs) {
    engine::LogRecorder log;
    ASSERT_TRUE(open());
    EXPECT_TRUE(db()->IsOpen());
    EXPECT_TRUE(std::filesystem::exists(dbPath()));
    EXPECT_THAT(log.texts(), ElementsAre("open db success  ", "path = " + dbPath()));
}

TEST_F(Connection, FailedOpenLogsAndLeavesTheConnectionClosed) {
    ASSERT_TRUE(open());  // an earlier connection is closed by the failed open too
    engine::LogRecorder log;
    const std::string path = (dir() / "no-such-folder" / "db.db").string();
    // SQLite creates a missing file but not a missing folder, so this path cannot be opened; 14 in
    // the log below is SQLITE_CANTOPEN.
    EXPECT_FALSE(db()->OpenDBWithFileName("no-such-folder/db.db"));
    EXPECT_FALSE(db()->IsOpen());
    // IsOpen alone would not show a handle left over from the connection that was open before.
    EXPECT_EQ(db()->Handle(), nullptr);
    // Fatal on a mismatch, as the three lines are read by index.
    ASSERT_EQ(log.texts().size(), 3u);
    EXPECT_EQ(log.texts()[0], "SQLITE_OK:0");
    EXPECT_EQ(log.texts()[1], "open db failed ，error :14 ，cause: unable to open database file ");
    EXPECT_EQ(log.texts()[2], "path = " + path);
}

TEST_F(Connection, ReopenAndCloseLeaveNoHandleBehind) {
    ASSERT_TRUE(open());
    ASSERT_TRUE(open());  // the first handle is closed, not dropped
    // Works on the second connection and leaves a table by which the file can be recognised after
    // the close.
    ASSERT_TRUE(db()->Execute("create table T(a int)"));
    db()->CloseDB();
    EXPECT_FALSE(db()->IsOpen());
    EXPECT_EQ(db()->Handle(), nullptr);
    db()->CloseDB();  // closing twice is harmless

    engine::LogRecorder log;
    // Without a connection each call returns false and logs one line, with 21, SQLite's misuse
    // code. InsertDataExp logs the same text as Execute, while CreateTable has its own.
    EXPECT_FALSE(db()->Execute("insert into T values (1)"));
    EXPECT_FALSE(db()->CreateTable(schema::kCreateDataExp));
    EXPECT_FALSE(db()->InsertDataExp("Bean", "BeanExp.png", 1, 1, 1));
    EXPECT_THAT(log.texts(), ElementsAre("Execute failed，error :21 ，cause:no open database ",
                                         "create table failed ，error :21 ，cause: no open database ",
                                         "Execute failed，error :21 ，cause:no open database "));

    // What was written before the close is in the file.
    ASSERT_TRUE(open());
    // The table is there again and empty: the insert refused while closed was not kept for later.
    EXPECT_EQ(countRows("T"), 0);
}

using Statements = DatabaseTest;

TEST_F(Statements, CreateTableLogsSuccessThenFailsOnAnExistingTable) {
    ASSERT_TRUE(open());
    engine::LogRecorder log;
    EXPECT_TRUE(db()->CreateTable(schema::kCreateDataExp));
    // The create statement does not tolerate an existing table, so a second run is an error and
    // not a silent success.
    EXPECT_FALSE(db()->CreateTable(schema::kCreateDataExp));
    EXPECT_THAT(log.texts(), ElementsAre("create table success ",
                                         "create table failed ，error :1 ，cause: table DataExp already exists "));
}

TEST_F(Statements, ExecuteBindsValuesInOrder) {
    ASSERT_TRUE(open());
    ASSERT_TRUE(db()->CreateTable(schema::kCreateDataMapTeam));
    ASSERT_TRUE(db()->InsertDataMapTeam("Lissar", 1, 0, "Yes", "Glove", 150, 100, 0, 1));
    engine::LogRecorder log;
    // The values go to the question marks from left to right: 3 to MapStar, "No" to MapUnlock and
    // 1 to the ID.
    EXPECT_TRUE(db()->Execute("UPDATE DataMapTeam SET MapStar = ? , MapUnlock = ? WHERE ID = ?", {3, "No", 1}));
    EXPECT_THAT(log.texts(), ElementsAre("Execute success  "));
    // Read back through the reader, since a success line alone would not show that the values
    // landed in the right columns.
    const auto rows = db()->GetDataMapTeam().rows;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].MapStar, 3);
    EXPECT_EQ(rows[0].MapUnlock, "No");
}

// ExecuteChanging is stricter than Execute: a statement that runs without error but changes no row
// counts as a failure too.
TEST_F(Statements, AWriteThatMustFindItsRowFailsWhenItMatchesNothing) {
    ASSERT_TRUE(open());
    ASSERT_TRUE(db()->CreateTable(schema::kCreateDataMapTeam));
    ASSERT_TRUE(db()->InsertDataMapTeam("Lissar", 1, 0, "Yes", "Glove", 150, 100, 0, 1));
    const std::string update = "UPDATE DataMapTeam SET MapStar = ? WHERE ID = ?";
    EXPECT_TRUE(db()->ExecuteChanging(update, {2, 1}));
    // One row has ID 1, so the count after the update is 1.
    EXPECT_EQ(db()->ChangedRows(), 1);
    engine::LogRecorder log;
    EXPECT_FALSE(db()->ExecuteChanging(update, {3, 7})) << "no row 7: the write did not land";
    EXPECT_TRUE(log.contains("no row changed by \"" + update + "\""));
    // Here the statement itself is refused, which gives the same false as a statement that matched
    // nothing.
    EXPECT_FALSE(db()->ExecuteChanging("UPDATE NoSuchTable SET a = 1"));
    // Still the 2 of the one write that landed; neither 3 nor anything from the failed calls.
    EXPECT_EQ(db()->GetDataMapTeam().rows.at(0).MapStar, 2);
    db()->CloseDB();
    // With no connection the count is 0, not the number left from the last write.
    EXPECT_EQ(db()->ChangedRows(), 0);
    EXPECT_FALSE(db()->ExecuteChanging(update, {3, 1}));
}

TEST_F(Statements, TextValuesAreStoredAsGivenEvenWithQuotes) {
    ASSERT_TRUE(open());
    ASSERT_TRUE(db()->CreateTable(schema::kCreateDataTeam));
    ASSERT_TRUE(db()->Execute("insert into DataTeam values (?, ?, ?, ?)", {"Unknow", "Unknow", "Unknow", "Unknow"}));
    // Pasted into the statement, the first quote would end the text and the rest would run as SQL.
    // Bound as a value it is only characters, and the table is still there to be read.
    const std::string tricky = "O'Neil's \"best\"'); DROP TABLE DataTeam; --";
    ASSERT_TRUE(db()->Execute("UPDATE DataTeam SET Hero1Name = ? ", {tricky}));
    EXPECT_THAT(db()->GetDataTeam().rows, ElementsAre(tricky, "Unknow", "Unknow", "Unknow"));
}

// 2.1f widened to double is about 2.0999999046. SqlValue rounds a float to six decimals first, so
// it equals the double 2.1, and a third becomes 0.333333.
TEST_F(Statements, FloatsAreStoredAsTheirSixDecimalValue) {
    EXPECT_EQ(SqlValue(2.1f), SqlValue(2.1));
    EXPECT_EQ(std::get<double>(SqlValue(2.1f).value()), 2.1);
    EXPECT_EQ(std::get<double>(SqlValue(1.0f / 3.0f).value()), 0.333333);
    EXPECT_EQ(std::get<double>(SqlValue(-1.25).value()), -1.25);
    EXPECT_EQ(std::get<double>(SqlValue(15.0f).value()), 15.0);

    ASSERT_TRUE(open());
    ASSERT_TRUE(db()->CreateTable(schema::kCreateDataItem));
    ASSERT_TRUE(db()->InsertDataItem("PinkBoot6Sao", 6, "Pink", 1, 0, 0, 0, 0, 2.1f, "No", "Boot", "PinkBoot6Sao.png",
                                     "Unknow"));
    // Compared exactly: without the rounding the column would hold the widened float and this
    // would fail.
    EXPECT_EQ(queryDouble("select CritAdd from DataItem"), 2.1);
    // typeof tells how SQLite stored the value, so this shows that it was bound as a number and
    // not as text.
    EXPECT_EQ(queryText("select typeof(CritAdd) from DataItem"), "real");
    EXPECT_EQ(queryText("select typeof(ItemStar) from DataItem"), "integer");
}

// The statements as the file sees them: every insert and reader runs its own
// fixed text, the values bound in place of the '?'.
TEST_F(Statements, InsertsAndReadersRunTheirFixedTexts) {
    ASSERT_TRUE(open());
    // All eleven tables are made before any recorder exists, so no create statement turns up among
    // the recorded texts.
    for (const char* create :
         {schema::kCreateDataMap, schema::kCreateDataHero, schema::kCreateDataItem, schema::kCreateDataSkill,
          schema::kCreateDataEditHero, schema::kCreateDataEditItem, schema::kCreateDataExp, schema::kCreateDataArena,
          schema::kCreateDataMapTeam, schema::kCreateDataTeam, schema::kCreateData2Player}) {
        ASSERT_TRUE(db()->CreateTable(create));
    }

    struct Insert {
        std::function<bool()> run;
        const char* text;
    };
    // The odd spacing inside the texts is compared as well. The rows written here are also the
    // ones the readers below count.
    const Insert inserts[] = {
        {[] { return db()->InsertDataMap("Cryvane", "Tornel", 0, "No", 0, 50, "Glove", 1, 100, 1, "No"); },
         "insert into DataMap(SagaName , MapName , MapStar , MapUnlock , MapLv , MoneyDrop , "
         "ItemTypeDrop , ItemDropLv ,MapExp ,Quest , FreeUnlock) values ( ? , ? , ? , ? , ? , ? , "
         "? , ? , ? , ? , ? )"},
        {[] {
             return db()->InsertDataHero("Hero", 1, 1, 0, 150, 25, 2000, 1350, 1.1f, 0, 0, 0, 0, 0, 0, "Yes", 50, 10,
                                         700, 450, 1.1f, 100, 100);
         },
         "insert into "
         "DataHero(HeroName,HeroStar,HeroLv,HeroExp,Atk,Def,Hp,Ki,Crit,GloveID,ArmorID,BootID,"
         "GlimsorID,EarringID,KiMeterID,Unlock,AtkGrow,DefGrow,HpGrow,KiGrow,CritGrow,HeroUpExp,"
         "HeroTotalExp) values ( ? , ? , ? , ? , ? , ? , ? , ? , ? , ? , ? , ? , ? , ? , ? , ? , "
         "? , ? , ? , ? , ? , ? , ? ) "},
        {[] {
             return db()->InsertDataItem("WhiteGlove1Sao", 1, "White", 1, 15, 0, 0, 0, 0, "No", "Glove",
                                         "WhiteGlove1Sao.png", "Unknow");
         },
         "insert into "
         "DataItem(ItemName,ItemStar,ItemLv,UpLv,AtkAdd,DefAdd,HpAdd,KiAdd,CritAdd,Used,ItemType,"
         "ItemImage,HeroUsed ) values ( ? , ? , ? , ? , ? , ? , ? , ? , ? , ? , ? , ? , ? ) "},
        {[] { return db()->InsertDataSkill("Ki Blast", 1, 110, 100, 100, "No", "Hero", "UnknowSkill1.png", 1); },
         "insert into DataSkill(SkillName,SkillLv,AtkAdd,KiCost,UpgradeCost,Unlock,HeroUsed,Image,"
         "Mode ) values ( ? , ? , ? , ? , ? , ? , ? , ? , ? )"},
        {[] { return db()->InsertDataEditHero("No", "No", "QuanVX"); },
         "insert into DataEditHero( Hair , Shirt , Pant ) values (? , ? , ? )"},
        {[] { return db()->InsertDataEditItem("Red God", "TocGodDo", "Hair", "No", 800); },
         "insert into DataEditItem(EditDisplay , EditName , EditType , EditUnlock , EditPrice  ) "
         "values (? , ? , ? , ? , ? ) "},
        {[] { return db()->InsertDataExp("Bean", "BeanExp.png", 220, 3, 1); },
         "insert into DataExp(ExpName,ExpImage,ExpNumber,ExpPrice,Number) values ( ? , ? , ? , ? , "
         "? ) "},
        {[] { return db()->InsertDataArena("Normal", 0, 5, 50, 1, 0); },
         "insert into DataArena(MapLv,MapsStar,MapsLv,MoneysDrop,ItemsDropLv,Uplv) values ( ? , "
         "? , ? , ? , ? , ? ) "},
        {[] { return db()->InsertDataMapTeam("Lissar", 1, 0, "No", "Glove", 150, 100, 0, 1); },
         "insert into DataMapTeam( MapName , MapLv , MapStar , MapUnlock , ItemDrop , Money "
         ",ExpDrop, ModeMap,ItemDropLv) values ( ? , ? , ? , ? , ? , ? , ? , ? , ? )"},
    };
    for (const Insert& insert : inserts) {
        SCOPED_TRACE(insert.text);
        // A new recorder for each insert, so the list must hold that one statement and nothing run
        // beside it.
        StatementRecorder statements(db()->Handle());
        EXPECT_TRUE(insert.run());
        EXPECT_THAT(statements.texts(), ElementsAre(insert.text));
    }

    struct Reader {
        std::function<size_t()> run;  // the number of rows read
        const char* text;
        size_t rows;
    };
    // Each insert above ran once, hence one row per table. DataTeam and Data2Player have no insert
    // in the list and stay empty; the item was stored with Used 'No', so the filtered reader finds
    // it as well.
    const Reader readers[] = {
        {[] { return db()->GetDataMap().rows.size(); }, "select * from DataMap ", 1},
        {[] { return db()->GetDataHero().rows.size(); }, "select * from DataHero ", 1},
        {[] { return db()->GetDataSkill().rows.size(); }, "select * from DataSkill ", 1},
        {[] { return db()->GetDataItem().rows.size(); }, "select * from DataItem ", 1},
        {[] { return db()->GetDataExp().rows.size(); }, "select * from DataExp ", 1},
        {[] { return db()->GetDataEditHero().rows.size(); }, "select * from DataEditHero ", 1},
        {[] { return db()->GetDataEditItem().rows.size(); }, "select * from DataEditItem ", 1},
        {[] { return db()->GetDataItemByUsed().rows.size(); }, "select * from DataItem Where Used = 'No' ", 1},
        {[] { return db()->GetDataArena().rows.size(); }, "select * from DataArena ", 1},
        {[] { return db()->GetDataTeam().rows.size(); }, "select * from DataTeam ", 0},
        {[] { return db()->GetDataMapTeam().rows.size(); }, "select * from DataMapTeam ", 1},
        {[] { return db()->GetData2Player().rows.size(); }, "select * from Data2Player ", 0},
    };
    for (const Reader& reader : readers) {
        SCOPED_TRACE(reader.text);
        StatementRecorder statements(db()->Handle());
        // The count is checked along with the text, since a reader could run the right statement
        // and still drop its rows.
        EXPECT_EQ(reader.run(), reader.rows);
        EXPECT_THAT(statements.texts(), ElementsAre(reader.text));
    }
}

TEST_F(Statements, RefusedStatementsReportFailureAndChangeNothing) {
    ASSERT_TRUE(open());
    ASSERT_TRUE(db()->Execute("create table T(a int)"));
    struct Case {
        const char* what;
        std::string sql;
        SqlValues values;
        std::string log;
    };
    // Each refusal has its code: 1 for an SQL error, 25 when the number of values does not fit the
    // question marks, 21 for a text with no statement or more than one. The count is compared in
    // both directions, too few and too many.
    const Case cases[] = {
        {"missing table", "UPDATE Nope SET a = ?", {1}, "Execute failed，error :1 ，cause:no such table: Nope "},
        {"too few values",
         "insert into T values (?)",
         {},
         "Execute failed，error :25 ，cause:the statement takes 1 values, 0 were given "},
        {"too many values",
         "insert into T values (?)",
         {1, 2},
         "Execute failed，error :25 ，cause:the statement takes 1 values, 2 were given "},
        {"second statement",
         "insert into T values (1); insert into T values (2)",
         {},
         "Execute failed，error :21 ，cause:only one statement may run at a time "},
        {"no statement", "  ", {}, "Execute failed，error :21 ，cause:no statement to run "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogRecorder log;
        EXPECT_FALSE(db()->Execute(c.sql, c.values));
        EXPECT_THAT(log.texts(), ElementsAre(c.log));
    }
    // Also settles the case of two statements: the first one must not have run before the second
    // was noticed.
    EXPECT_EQ(countRows("T"), 0);
    // A lone statement with a trailing semicolon is fine.
    EXPECT_TRUE(db()->Execute("insert into T values (?);  ", {7}));
    // The text ended in a semicolon and spaces, which do not count as a second statement.
    EXPECT_EQ(countRows("T"), 1);
}

using Readers = DatabaseTest;

// What a screen sees of a table that could not be read: no rows, and the
// read marked as failed (not an empty table).
// The rows of a read cannot become a plain list without their answer: a
// list is taken out by name (.rows) or through a ReadCheck.
static_assert(!std::is_convertible_v<ReadRows<DataHero>, std::vector<DataHero>>);
// Being a base class would let the result pass as a vector by reference or by slicing, and the
// `readable` flag would be lost without a word.
static_assert(!std::is_base_of_v<std::vector<DataHero>, ReadRows<DataHero>>);

// The row type is deduced, so one helper serves every reader. Its EXPECTs let the remaining
// readers run after one has failed.
template <class Row>
void ExpectUnreadable(const ReadRows<Row>& read) {
    EXPECT_THAT(read.rows, IsEmpty());
    EXPECT_FALSE(read.readable);
}

TEST_F(Readers, ClosedConnectionOrMissingTablesGiveEmptyListsAndLog) {
    // The first round never opens the connection; the second opens a new file but creates no
    // table. The readers must give the same answer for both and differ only in the reason they
    // log.
    for (const bool opened : {false, true}) {
        SCOPED_TRACE(opened ? "missing tables" : "closed connection");
        if (opened) {
            ASSERT_TRUE(open());
        }
        engine::LogRecorder log;
        ExpectUnreadable(db()->GetDataMap());
        ExpectUnreadable(db()->GetDataHero());
        ExpectUnreadable(db()->GetDataSkill());
        ExpectUnreadable(db()->GetDataItem());
        ExpectUnreadable(db()->GetDataExp());
        ExpectUnreadable(db()->GetDataEditHero());
        ExpectUnreadable(db()->GetDataEditItem());
        ExpectUnreadable(db()->GetDataItemByUsed());
        ExpectUnreadable(db()->GetDataArena());
        ExpectUnreadable(db()->GetDataTeam());
        ExpectUnreadable(db()->GetDataMapTeam());
        ExpectUnreadable(db()->GetData2Player());
        // Twelve readers, one line each, in the order of the calls: entry 0 belongs to the first
        // reader and entry 11 to the last.
        ASSERT_EQ(log.texts().size(), 12u);
        EXPECT_EQ(log.texts()[0], opened ? "error: no such table: DataMap!\n" : "error: no open database!\n");
        EXPECT_EQ(log.texts()[11], opened ? "error: no such table: Data2Player!\n" : "error: no open database!\n");
    }
}

TEST_F(Readers, EmptyTableGivesEmptyListWithoutLogging) {
    ASSERT_TRUE(open());
    ASSERT_TRUE(db()->CreateTable(schema::kCreateDataArena));
    engine::LogRecorder log;
    // The whole result is kept here, not only its rows, because an empty list looks the same
    // whether the read failed or not.
    const ReadRows<DataArena> arenas = db()->GetDataArena();
    EXPECT_THAT(arenas.rows, IsEmpty());
    EXPECT_TRUE(arenas.readable) << "an empty table was read";
    EXPECT_THAT(log.texts(), IsEmpty());
}

TEST_F(Readers, StepErrorKeepsTheRowsReadSoFar) {
    ASSERT_TRUE(open());
    ASSERT_TRUE(db()->CreateDataMap());
    // Interrupt the scan part-way through the table.
    int calls = 0;
    // SQLite calls the handler after every step of its virtual machine, and a non-zero answer
    // stops the query. 600 steps cover some of the 120 rows but not all of them, as each row takes
    // a step for every column.
    sqlite3_progress_handler(
        db()->Handle(), 1, [](void* counter) { return ++*static_cast<int*>(counter) > 600 ? 1 : 0; }, &calls);
    engine::LogRecorder log;
    const ReadRows<DataMap> read = db()->GetDataMap();
    const std::vector<DataMap>& maps = read.rows;
    // Taken off before the next read: the counter stays above 600, so any later query would be
    // stopped at once. It also points to a local variable.
    sqlite3_progress_handler(db()->Handle(), 0, nullptr, nullptr);

    // Both bounds matter: with no rows or with all 120 the test would not show a read cut short
    // part-way.
    ASSERT_GT(maps.size(), 0u);
    ASSERT_LT(maps.size(), 120u);
    // IDs 1, 2, 3 and so on without a gap: what was kept is the start of the table, with no row
    // skipped or repeated.
    for (size_t i = 0; i < maps.size(); ++i) EXPECT_EQ(maps[i].ID, static_cast<int>(i) + 1);
    EXPECT_THAT(log.texts(), ElementsAre("error: interrupted!\n"));
    EXPECT_FALSE(read.readable) << "a part of the table is not the table";
    // The same reader again, after the stopped run: it has to start from the first row and not go
    // on where it broke off.
    const ReadRows<DataMap> again = db()->GetDataMap();
    EXPECT_EQ(again.rows.size(), 120u);  // nothing was lost
    EXPECT_TRUE(again.readable);
}

TEST_F(Readers, NullTextsReadAsEmptyAndNullNumbersAsZero) {
    ASSERT_TRUE(open());
    ASSERT_TRUE(db()->CreateTable(schema::kCreateDataItem));
    ASSERT_TRUE(db()->CreateTable(schema::kCreateData2Player));
    // Only one column is named, so the others take their column default, which is NULL where none
    // is declared. The same goes for the second name in the insert that follows.
    ASSERT_TRUE(db()->Execute("insert into DataItem(ItemName) values (NULL)"));
    ASSERT_TRUE(db()->Execute("insert into Data2Player(Hero1Name) values ('Tavik')"));

    const auto items = db()->GetDataItem().rows;
    ASSERT_EQ(items.size(), 1u);
    // The ID was not given either; SQLite numbered the row itself, starting at 1.
    EXPECT_EQ(items[0].ID, 1);
    EXPECT_EQ(items[0].ItemName, "");
    EXPECT_EQ(items[0].ItemLv, "");
    EXPECT_EQ(items[0].HeroUsed, "");
    EXPECT_EQ(items[0].ItemStar, 0);
    EXPECT_EQ(items[0].CritAdd, 0.0f);
    EXPECT_THAT(db()->GetData2Player().rows, ElementsAre("Tavik", ""));
}

}  // namespace

namespace {

// The statements prepared on a connection whose text is `sql`.
int preparedCopies(sqlite3* db, const std::string& sql) {
    // Walks all statements on the connection that are not yet finalized and compares their text as
    // it was prepared, with its question marks. 1 means the text is kept once, 0 that it is not
    // kept at all.
    int copies = 0;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s))
        copies += sql == sqlite3_sql(s);
    return copies;
}

}  // namespace

using Transactions = DatabaseTest;

TEST_F(Transactions, ACommitLandsEveryStatementAndARollbackNone) {
    ASSERT_TRUE(open());
    ASSERT_TRUE(db()->Execute("create table T(a int)"));

    // Begin and Commit are called by hand here; the blocks further down do the same through the
    // Transaction guard.
    ASSERT_TRUE(db()->Begin());
    ASSERT_TRUE(db()->Execute("insert into T values (?)", {1}));
    ASSERT_TRUE(db()->Execute("insert into T values (?)", {2}));
    EXPECT_TRUE(db()->Commit());

    ASSERT_TRUE(db()->Begin());
    ASSERT_TRUE(db()->Execute("insert into T values (?)", {3}));
    // Rows 1, 2 and the uncommitted 3. Other connections would not see the third before a commit.
    EXPECT_EQ(countRows("T"), 3);  // the open transaction sees its own work
    EXPECT_TRUE(db()->Rollback());

    {
        Database::Transaction transaction(*db());
        ASSERT_TRUE(transaction.IsActive());
        // The guard goes out of scope with no commit, and its destructor undoes this insert.
        ASSERT_TRUE(db()->Execute("insert into T values (?)", {4}));
    }  // left without a commit
    {
        Database::Transaction transaction(*db());
        ASSERT_TRUE(db()->Execute("insert into T values (?)", {5}));
        EXPECT_TRUE(transaction.Commit());
        EXPECT_FALSE(transaction.IsActive());
        // The first commit ended the guard's level, so there is nothing left for a second one to
        // end.
        EXPECT_FALSE(transaction.Commit());  // once only
    }
    EXPECT_EQ(db()->TransactionDepth(), 0);
    // Closing and reopening makes the last query read what reached the file, not what the old
    // connection believed.
    db()->CloseDB();
    ASSERT_TRUE(open());
    // 3 went with the explicit rollback and 4 with the guard that was left without a commit.
    EXPECT_EQ(queryText("select group_concat(a) from T"), "1,2,5");
}

TEST_F(Transactions, InnerLevelsUndoOnlyTheirOwnWorkAndTheOutermostDecides) {
    ASSERT_TRUE(open());
    ASSERT_TRUE(db()->Execute("create table T(a int)"));
    auto insert = [](int a) { return db()->Execute("insert into T values (?)", {a}); };

    // Kept: 1 and 3; the inner level that held 2 was rolled back.
    {
        Database::Transaction outer(*db());
        ASSERT_TRUE(insert(1));
        {
            Database::Transaction inner(*db());
            ASSERT_TRUE(insert(2));
            // Undoes the insert of 2 alone; the 1 written by the outer level before it has to
            // stay.
            EXPECT_TRUE(inner.Rollback());
        }
        {
            Database::Transaction inner(*db());
            ASSERT_TRUE(insert(3));
            EXPECT_TRUE(inner.Commit());
        }
        // Both inner guards have ended their level, one by rollback and one by commit, and only
        // the outer one is still open.
        EXPECT_EQ(db()->TransactionDepth(), 1);
        EXPECT_TRUE(outer.Commit());
    }
    // An outer rollback takes the committed inner level with it.
    {
        Database::Transaction outer(*db());
        Database::Transaction inner(*db());
        ASSERT_TRUE(insert(4));
        // Committing an inner level only hands its work to the level around it. Nothing is final
        // until the outermost level commits, so the rollback on the next line removes the 4 as
        // well.
        EXPECT_TRUE(inner.Commit());
        EXPECT_TRUE(outer.Rollback());
    }
    EXPECT_EQ(db()->TransactionDepth(), 0);
    EXPECT_EQ(queryText("select group_concat(a) from T"), "1,3");
}

TEST_F(Transactions, MisuseIsAnErrorAndAFailedCommitLeavesNothing) {
    engine::LogRecorder log;
    // No connection.
    EXPECT_FALSE(db()->Begin());
    EXPECT_FALSE(db()->Commit());
    EXPECT_FALSE(db()->Rollback());
    // A guard made without a connection reports that it is not active; its constructor does not
    // throw and its destructor has nothing to undo.
    EXPECT_FALSE(Database::Transaction(*db()).IsActive());
    EXPECT_TRUE(log.contains("transaction not begun: no open database (21)"));
    EXPECT_TRUE(log.contains("commit failed: no open database"));

    // Nothing to end.
    ASSERT_TRUE(open());
    ASSERT_TRUE(db()->Execute("create table T(a int)"));
    // The connection is open now but no transaction is, so both calls are refused for a different
    // reason than before.
    EXPECT_FALSE(db()->Commit());
    EXPECT_FALSE(db()->Rollback());
    EXPECT_TRUE(log.contains("commit failed: no transaction"));

    // Another reader keeps the file from being written: the commit fails and
    // its work is undone, and the connection is ready for the next one.
    OtherConnection other(dbPath());
    // The SELECT inside an open transaction leaves this connection with a shared lock until its
    // COMMIT. The insert below can still be prepared in memory, but the commit needs the file to
    // itself and fails.
    ASSERT_EQ(other.run("BEGIN; SELECT count(*) FROM T;"), SQLITE_OK);
    {
        Database::Transaction transaction(*db());
        ASSERT_TRUE(db()->Execute("insert into T values (?)", {1}));
        EXPECT_FALSE(transaction.Commit());
    }
    // The failed commit ended the transaction as well, so the depth is back at 0 and the row is
    // gone even from this connection's own view.
    EXPECT_EQ(db()->TransactionDepth(), 0);
    EXPECT_EQ(countRows("T"), 0);
    // Gives up the shared lock; without this the next commit would fail in the same way.
    ASSERT_EQ(other.run("COMMIT"), SQLITE_OK);
    Database::Transaction next(*db());
    ASSERT_TRUE(db()->Execute("insert into T values (?)", {2}));
    EXPECT_TRUE(next.Commit());
    EXPECT_EQ(countRows("T"), 1);
}

TEST_F(Transactions, ClosingRollsBackAndAGuardNeverTouchesTheNextConnection) {
    ASSERT_TRUE(open());
    ASSERT_TRUE(db()->Execute("create table T(a int)"));
    {
        Database::Transaction stale(*db());
        ASSERT_TRUE(db()->Execute("insert into T values (?)", {1}));
        // The guard `stale` still exists, but the connection it belongs to is closed here, and its
        // insert is rolled back with it.
        ASSERT_TRUE(open());  // closes the connection it began on
        EXPECT_EQ(db()->TransactionDepth(), 0);
        // A transaction on the new connection that the old guard knows nothing of. It stands at
        // the same depth, so depth alone could not tell the two apart.
        ASSERT_TRUE(db()->Begin());
        ASSERT_TRUE(db()->Execute("insert into T values (?)", {2}));
        EXPECT_FALSE(stale.Commit());  // its work went with its connection
        // The refused commit must not have ended this transaction; it is closed by its own Commit
        // on the next line.
        EXPECT_EQ(db()->TransactionDepth(), 1);
        EXPECT_TRUE(db()->Commit());
    }
    // 1 was lost with the first connection and 2 was committed on the second. The old guard's
    // destructor has run by now and changed nothing.
    EXPECT_EQ(queryText("select group_concat(a) from T"), "2");
}

using StatementReuse = DatabaseTest;

TEST_F(StatementReuse, ATextIsPreparedOncePerConnectionAndBindsAfresh) {
    ASSERT_TRUE(open());
    ASSERT_TRUE(db()->CreateTable(schema::kCreateDataExp));
    const std::string update = "UPDATE DataExp SET Number = ? , ExpName = ? WHERE ID = ?";
    for (int id = 1; id <= 3; ++id) ASSERT_TRUE(db()->InsertDataExp("Bean", "BeanExp.png", 1, 1, 0));
    for (int id = 1; id <= 3; ++id) {
        const std::string name = "Bean" + std::to_string(id);  // gone before the next use
        // Each round binds new values to the same statement: 10, "Bean1" and 1 first, then 20,
        // "Bean2" and 2. A value left over from an earlier round would show in the joined text
        // checked below.
        ASSERT_TRUE(db()->Execute(update, {id * 10, name, id}));
    }
    // Three runs, one prepared statement: the text was found again and not prepared anew.
    EXPECT_EQ(preparedCopies(db()->Handle(), update), 1);
    EXPECT_EQ(db()->GetDataExp().rows.size(), 3u);
    EXPECT_EQ(db()->GetDataExp().rows.size(), 3u);
    // The readers keep their statements too. The space at the end belongs to the text, since the
    // comparison is exact.
    EXPECT_EQ(preparedCopies(db()->Handle(), "select * from DataExp "), 1);
    EXPECT_EQ(queryText("select group_concat(ExpName || Number) from DataExp"), "Bean110,Bean220,Bean330");

    // A text of two statements is refused each time and never kept.
    const std::string two = "select 1; select 2";
    EXPECT_FALSE(db()->Execute(two));
    EXPECT_FALSE(db()->Execute(two));
    EXPECT_EQ(preparedCopies(db()->Handle(), two), 0);

    // A new connection prepares its own.
    ASSERT_TRUE(open());
    // A prepared statement belongs to its connection, so after a reopen none may be carried over;
    // the next Execute prepares the text again.
    EXPECT_EQ(preparedCopies(db()->Handle(), update), 0);
    EXPECT_TRUE(db()->Execute(update, {1, "Bean", 1}));
}

TEST_F(StatementReuse, AKeptStatementHoldsNoLockBetweenUses) {
    ASSERT_TRUE(open());
    ASSERT_TRUE(db()->CreateDataMap());
    OtherConnection other(dbPath());
    const std::pair<const char*, std::function<void()>> uses[] = {
        {"a full read", [] { EXPECT_EQ(db()->GetDataMap().rows.size(), 120u); }},
        {"a read cut short",
         [] {
             int calls = 0;
             // Stops the read in the middle of the table, the case in which a statement is left
             // without having reached its end.
             sqlite3_progress_handler(
                 db()->Handle(), 1, [](void* counter) { return ++*static_cast<int*>(counter) > 600 ? 1 : 0; }, &calls);
             EXPECT_LT(db()->GetDataMap().rows.size(), 120u);
             // Removed inside the same step, because the counter is a local variable and the
             // handler would otherwise also stop the uses that follow.
             sqlite3_progress_handler(db()->Handle(), 0, nullptr, nullptr);
         }},
        {"an update",
         [] {
             EXPECT_TRUE(db()->Execute("UPDATE DataMap SET MapStar = ? WHERE ID = ?", {1, 1}));
         }},
    };
    for (const auto& [what, use] : uses) {
        SCOPED_TRACE(what);
        // A statement that was stepped and not reset keeps its lock on the file, and the exclusive
        // transaction below would then be refused as busy.
        use();
        // Another program can take the whole file while the connection stays open.
        EXPECT_EQ(other.run("BEGIN EXCLUSIVE; UPDATE DataMap SET MapStar = 2 WHERE ID = 2; COMMIT;"), SQLITE_OK)
            << sqlite3_errmsg(other.handle());
    }
}

TEST_F(StatementReuse, ClosingFinalizesEveryKeptStatement) {
    // Each connection's memory is given back whole when it closes.
    const sqlite3_int64 before = sqlite3_memory_used();
    // The first round closes the connection directly; the second opens it again while it is still
    // open, so the implicit close is measured too. The starting figure was taken with no
    // connection open.
    for (int reopenFirst = 0; reopenFirst < 2; ++reopenFirst) {
        ASSERT_TRUE(open());
        // In the second round the file already holds this table. The call must still succeed and
        // leave the six rows as they are, not add another six.
        ASSERT_TRUE(db()->CreateDataExp());
        EXPECT_EQ(db()->GetDataExp().rows.size(), 6u);
        if (reopenFirst) {
            ASSERT_TRUE(open());
            EXPECT_TRUE(db()->GetDataExp().rows.size() == 6u);
        }
        db()->CloseDB();
        // SQLite counts memory for the whole process, so one statement not finalized or one
        // connection not closed would leave the figure above the start.
        EXPECT_EQ(sqlite3_memory_used(), before) << (reopenFirst ? "after a reopen" : "after a close");
    }
}
