// The one reader of the game database's tables for a screen's set-up.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/DatabaseFixture.h"
#include "data/GameTables.h"
#include "data/Schema.h"
#include "support/LogChecks.h"
#include "support/RowName.h"

namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;

// A state of "db.db" before a read, and what the read must give.
struct Case {
    const char* name;
    // Null means that nothing is prepared, which leaves no file at dbPath(), as the test removes
    // it first.
    void (*prepare)(const std::string& file);
    bool readable;
    const char* logged;  // the fragment of the one error line, or null for none
};

// The prepare functions are static so that their plain addresses fit in Case::prepare. Each closes
// the connection when it succeeds, because the read under test has to open the file itself.
class GameTables : public DatabaseTest, public ::testing::WithParamInterface<Case> {
  public:
    // "db.db" holding the seeded maps and no hero table.
    static void SeededMapsOnly(const std::string&) {
        ASSERT_TRUE(open());
        ASSERT_TRUE(db()->CreateDataMap());
        db()->CloseDB();
    }
    static void OneTableEmpty(const std::string& file) {
        SeededMapsOnly(file);
        // SeededMapsOnly() closed the connection, so it is opened again to add the hero table.
        // That table gets no rows, and the state still counts as readable: empty is not the same
        // as missing.
        ASSERT_TRUE(open());
        ASSERT_TRUE(db()->CreateTable(schema::kCreateDataHero));
        db()->CloseDB();
    }
    // SQLite does not look at a file's header until it first needs the content, so 4096 bytes of
    // 'x' show up as failed table reads, and the expected message names both tables.
    static void NoDatabase(const std::string& file) { std::ofstream(file, std::ios::binary) << std::string(4096, 'x'); }
};

TEST_P(GameTables, ReadsAllOrLogsOnceWhatCouldNotBeReadAndKeepsNothing) {
    const Case& c = GetParam();
    std::filesystem::remove(dbPath());
    if (c.prepare != nullptr) c.prepare(dbPath());
    // A failed ASSERT inside prepare returns from that function alone, so the test has to stop
    // itself here.
    ASSERT_FALSE(HasFatalFailure());
    // Taken after prepare and before the read: in the "no file" state this is false, and it must
    // still be false afterwards.
    const bool existed = std::filesystem::exists(dbPath());
    std::vector<DataMap> maps;
    std::vector<DataHero> heroes;
    // Created after prepare, so lines logged while the state was being built are not counted.
    engine::LogRecorder log;
    const bool readable = ReadGameTables("Screen", [&](Database& opened, ReadCheck& read) {
        // Both reads are tried even if the first fails, which is how one error line can name
        // "DataMap, DataHero" together.
        read(maps, opened.GetDataMap());
        read(heroes, opened.GetDataHero());
    });
    EXPECT_EQ(readable, c.readable);
    EXPECT_FALSE(db()->IsOpen());
    EXPECT_EQ(std::filesystem::exists(dbPath()), existed) << "a read makes no file";
    if (c.readable) {
        EXPECT_THAT(maps, SizeIs(120));
    } else {
        // With the hero table missing, the 120 maps could be read, yet the caller's vector must
        // stay empty: one failed table discards the others.
        EXPECT_THAT(maps, IsEmpty()) << "a part of the tables is not shown";
        EXPECT_THAT(heroes, IsEmpty());
    }
    // Each comparison adds 0 or 1, so the sum counts the error lines tagged "Screen". Two lines
    // for two failed tables would give 2 and fail the test.
    int screenErrors = 0;
    for (const engine::LogEntry& e : log.entries())
        screenErrors += e.level == engine::LogLevel::Error && e.tag == "Screen";
    EXPECT_EQ(screenErrors, c.logged ? 1 : 0);
    if (c.logged) {
        EXPECT_TRUE(LoggedBy(log, engine::LogLevel::Error, "Screen", c.logged));
    }
}

INSTANTIATE_TEST_SUITE_P(States, GameTables,
                         ::testing::Values(Case{"no file", nullptr, false, "is not there"},
                                           Case{"a table missing", &GameTables::SeededMapsOnly, false,
                                                "DataHero of the game database db.db could not be read"},
                                           Case{"both tables, one empty", &GameTables::OneTableEmpty, true, nullptr},
                                           Case{"a file that is no database", &GameTables::NoDatabase, false,
                                                "DataMap, DataHero of the game database db.db could not be read"}),
                         RowName<Case>);

}  // namespace
