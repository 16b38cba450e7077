/*
 * Checks RunInGameTransaction through what its callback returns: true keeps the rows, false drops
 * them, and a database that cannot be opened means the callback is not run. The connection is
 * closed beforehand and must be closed afterwards, so rows() opens its own to count what was
 * stored.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/Database.h"
#include "data/Transaction.h"
#include "engine/Log.h"
#include "tests/data/DatabaseFixture.h"

namespace {

// Rows written on a connection opened for them: all of them are committed,
// or none is, and the connection is closed again either way.
class GameTransaction : public DatabaseTest {
  protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // The last case fails to open on purpose; TearDown turns the output on again for later
        // tests.
        engine::setLogToStderr(false);
        ASSERT_TRUE(open());
        ASSERT_TRUE(db()->Execute("create table Item(id int)"));
        db()->CloseDB();
    }
    void TearDown() override {
        engine::setLogToStderr(true);
        DatabaseTest::TearDown();
    }
    static bool insert(Database& db, int id) { return db.Execute("insert into Item values (?)", {id}); }
    std::string rows() {
        // ASSERT cannot be used in a function that returns a value. A failed query gives "?",
        // which matches no expected count.
        EXPECT_TRUE(open());
        const std::string count = queryText("select count(*) from Item").value_or("?");
        db()->CloseDB();
        return count;
    }
};

TEST_F(GameTransaction, RowsLandTogetherOrNotAtAllAndAFileThatDoesNotOpenIsNoSuccess) {
    EXPECT_TRUE(RunInGameTransaction([](Database& db) { return insert(db, 1) && insert(db, 2); }));
    EXPECT_FALSE(db()->IsOpen());
    EXPECT_EQ(rows(), "2");

    // The insert runs first and && false then turns the result into a failure, so row 3 is really
    // written before it must disappear.
    EXPECT_FALSE(RunInGameTransaction([](Database& db) { return insert(db, 3) && false; }));
    EXPECT_FALSE(db()->IsOpen());
    EXPECT_EQ(rows(), "2") << "the row of a failed change was rolled back";

    std::filesystem::remove(dbPath());
    std::filesystem::create_directory(dbPath());  // "db.db" cannot be opened
    bool ran = false;
    EXPECT_FALSE(RunInGameTransaction([&](Database&) {
        ran = true;
        return true;
    }));
    EXPECT_FALSE(ran);
}

}  // namespace
