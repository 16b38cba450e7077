// The one reader of the game database's tables for a screen's set-up.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "data/DatabaseFixture.h"
#include "data/GameTables.h"
#include "data/Schema.h"
#include "support/LogChecks.h"

namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;

using GameTables = DatabaseTest;

struct Case {
    const char* what;
    std::function<void()> prepare;  // the state of "db.db" before the read
    bool readable;
    const char* logged;  // the fragment of the one error line, or null for none
};

TEST_F(GameTables, ReadsAllOrLogsOnceWhatCouldNotBeReadAndKeepsNothing) {
    const auto seededMapsOnly = [] {
        ASSERT_TRUE(open());
        ASSERT_TRUE(db()->CreateDataMap());
        db()->CloseDB();
    };
    const Case cases[] = {
        {"no file", [] {}, false, "is not there"},
        {"a table missing", seededMapsOnly, false, "DataHero of the game database db.db could not be read"},
        {"both tables, one empty",
         [&] {
             seededMapsOnly();
             ASSERT_TRUE(open());
             ASSERT_TRUE(db()->CreateTable(schema::kCreateDataHero));
             db()->CloseDB();
         },
         true, nullptr},
        {"a file that is no database", [&] { std::ofstream(dbPath(), std::ios::binary) << std::string(4096, 'x'); },
         false, "DataMap, DataHero of the game database db.db could not be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(dbPath());
        c.prepare();
        ASSERT_FALSE(HasFatalFailure());
        const bool existed = std::filesystem::exists(dbPath());
        std::vector<DataMap> maps;
        std::vector<DataHero> heroes;
        engine::LogRecorder log;
        const bool readable = ReadGameTables("Screen", [&](Database& opened, ReadCheck& read) {
            read(maps, opened.GetDataMap());
            read(heroes, opened.GetDataHero());
        });
        EXPECT_EQ(readable, c.readable);
        EXPECT_FALSE(db()->IsOpen());
        EXPECT_EQ(std::filesystem::exists(dbPath()), existed) << "a read makes no file";
        if (c.readable) {
            EXPECT_THAT(maps, SizeIs(120));
        } else {
            EXPECT_THAT(maps, IsEmpty()) << "a part of the tables is not shown";
            EXPECT_THAT(heroes, IsEmpty());
        }
        int screenErrors = 0;
        for (const engine::LogEntry& e : log.entries())
            screenErrors += e.level == engine::LogLevel::Error && e.tag == "Screen";
        EXPECT_EQ(screenErrors, c.logged ? 1 : 0);
        if (c.logged) {
            EXPECT_TRUE(LoggedBy(log, engine::LogLevel::Error, "Screen", c.logged));
        }
    }
}

}  // namespace
