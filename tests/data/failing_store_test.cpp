/*
 * Runs the game database and the settings store against a store that refuses writes to one of the
 * two, and checks what is left on each side. The fixture seeds one row and one setting while
 * writes still work, so every test has an earlier value to find again. A test then puts a
 * FailingStore in place, opens the database, tries a write that must fail, and closes the
 * connection. Reading back after the failure has ended shows whether the old data survived. A
 * LogRecorder that outlives the failing block holds the error lines for the checks.
 */
#include <gmock/gmock.h>

#include "engine/SettingsStore.h"
#include "support/FailingStore.h"
#include "tests/data/DatabaseFixture.h"

namespace {

using engine::LogLevel;
using engine::test::FailingStore;
using ::testing::HasSubstr;

// The failing store the screens' tests rely on: real SQLite refusing real
// writes, errors logged at error level, nothing half-written, and every
// earlier value there again once space is back.
class FullDisk : public DatabaseTest {
  protected:
    // The row and the setting are written before any FailingStore exists. The database is closed
    // again here, so each test opens its connection with the failure already in place.
    void SetUp() override {
        DatabaseTest::SetUp();
        ASSERT_TRUE(open());
        ASSERT_TRUE(db()->Execute("create table T(a int)"));
        ASSERT_TRUE(db()->Execute("insert into T values (1)"));
        db()->CloseDB();
        settings().open(dir().string());
        ASSERT_TRUE(settings().setIntegerForKey("kUserHonor", 500));
    }
    // The store comes from getInstance() and is not owned by the fixture, so it is closed by hand
    // before the base class tears down.
    void TearDown() override {
        settings().close();
        DatabaseTest::TearDown();
    }
    static engine::SettingsStore& settings() { return engine::SettingsStore::getInstance(); }
    static bool HasErrorLine(const engine::LogRecorder& log, const std::string& text) {
        return log.contains(LogLevel::Error, text);
    }
};

TEST_F(FullDisk, TheGameDatabaseRefusesWritesAndSaysWhatWasNotStored) {
    struct Case {
        FailingStore::Kind kind;
        const char* cause;
    };
    for (const Case& c : {Case{FailingStore::Kind::DiskFull, "database or disk is full"},
                          Case{FailingStore::Kind::IoError, "disk I/O error"}}) {
        SCOPED_TRACE(c.cause);
        engine::LogRecorder log;
        {
            FailingStore failing(FailingStore::Files::GameDatabase, c.kind);
            ASSERT_TRUE(open());
            // The row holds 1 from SetUp. The refused update must leave it so, because the check
            // after the block expects "1" and the second case starts from the same row.
            EXPECT_FALSE(db()->Execute("update T set a = 2"));
            EXPECT_GT(failing.RefusedWrites(), 0);
            db()->CloseDB();
            EXPECT_TRUE(settings().setIntegerForKey("kUserHonor", 600)) << "only db.db was full";
        }
        EXPECT_TRUE(HasErrorLine(log, "Execute failed"));
        EXPECT_TRUE(HasErrorLine(log, c.cause));
        ASSERT_TRUE(open());
        EXPECT_EQ(queryText("select a from T"), "1");
        db()->CloseDB();
    }
}

TEST_F(FullDisk, ATransactionFailingInItsMiddleLeavesNothingOfIt) {
    FailingStore failing(FailingStore::Files::GameDatabase, FailingStore::Kind::DiskFull, 1);
    ASSERT_TRUE(open());
    {
        // The inner block ends the transaction before CloseDB(), so an uncommitted change is given
        // up while the connection is still open.
        Database::Transaction transaction(*db());
        bool ok = true;
        // The first refused insert ends the loop, and the && below then skips Commit(). If all 200
        // inserts passed, Commit() itself would have to fail for the test to hold.
        for (int i = 0; i < 200 && ok; ++i) ok = db()->Execute("insert into T values (?)", {i});
        ok = ok && transaction.Commit();
        EXPECT_FALSE(ok);
    }
    db()->CloseDB();
    failing.Stop();
    ASSERT_TRUE(open());
    // The one row is the seed from SetUp, so none of the loop's inserts may remain.
    EXPECT_EQ(countRows("T"), 1);
    EXPECT_EQ(queryText("pragma quick_check"), "ok");
}

TEST_F(FullDisk, TheSettingsRefuseWritesAndKeepTheOldValue) {
    engine::LogRecorder log;
    {
        FailingStore failing(FailingStore::Files::Settings);
        EXPECT_FALSE(settings().setIntegerForKey("kUserHonor", 9999));
        // Read while writes are still refused: the rejected 9999 must not show up as the current
        // value either.
        EXPECT_EQ(settings().getIntegerForKey("kUserHonor"), 500);
        ASSERT_TRUE(open());
        EXPECT_TRUE(db()->Execute("update T set a = 3")) << "only the settings were full";
        db()->CloseDB();
    }
    EXPECT_TRUE(HasErrorLine(log, "kUserHonor"));
    settings().close();  // a later start, with space again
    // No open() stands between close() and this read, so the test also relies on the store
    // reaching its file again by itself.
    EXPECT_EQ(settings().getIntegerForKey("kUserHonor"), 500);
    EXPECT_TRUE(settings().setIntegerForKey("kUserHonor", 700));
    EXPECT_EQ(settings().getIntegerForKey("kUserHonor"), 700);
}

}  // namespace
