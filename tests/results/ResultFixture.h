#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppTestSupport.h"
#include "common/SettingsKeys.h"
#include "data/Database.h"
#include "engine/SettingsStore.h"

// The engine with a new game's "db.db" (every table seeded) and the settings a
// battle leaves for the result screen.
class ResultTest : public QuietEngineTest {
  protected:
    void SetUp() override {
        QuietEngineTest::SetUp();
        Database* db = Database::sharedDB();
        ASSERT_TRUE(db->OpenDBWithFileName(kGameDatabaseFile));
        ASSERT_TRUE(db->CreateAllTables());
        db->CloseDB();
        settings().setIntegerForKey(kUserHonors, 1200);
        settings().setIntegerForKey(kUserGems, 10);
        settings().setStringForKey(kUserLastHero, "Hero");
        settings().setIntegerForKey(kUserTutorial, 0);
    }
    void TearDown() override {
        Database::sharedDB()->CloseDB();
        QuietEngineTest::TearDown();
    }

    static engine::SettingsStore& settings() { return engine::SettingsStore::getInstance(); }

    // The battle's hand-over: mode, outcome and the map setting of the mode.
    void battle(int mode, int winStar, int map = 1) {
        settings().setIntegerForKey(kUserModeGame, mode);
        settings().setIntegerForKey(kUserWinStar, winStar);
        settings().setIntegerForKey(kUserLastStoryMap, map);
        settings().setIntegerForKey(kUserLastFreeMap, map);
        settings().setIntegerForKey(kUserLastArenaMap, map);
        settings().setIntegerForKey(kUserLastTeamMap, map);
    }

    // Runs one statement on "db.db" (fixtures: teams, triggers).
    void sql(const std::string& statement) {
        Database* db = Database::sharedDB();
        ASSERT_TRUE(db->OpenDBWithFileName(kGameDatabaseFile));
        ASSERT_TRUE(db->Execute(statement)) << statement;
        db->CloseDB();
    }
    std::string dbFile() const { return writableDir() + "/" + kGameDatabaseFile; }
    std::vector<std::string> column(const std::string& query) const { return queryColumn(dbFile(), query); }
    std::string value(const std::string& query) const {
        const auto rows = column(query);
        return rows.empty() ? "<none>" : rows.front();
    }
    int itemCount() const { return std::stoi(value("select count(*) from DataItem")); }
    // Makes every UPDATE of `table` fail.
    void failUpdates(const std::string& table) {
        sql("CREATE TRIGGER fail_" + table + " BEFORE UPDATE ON " + table +
            " BEGIN SELECT RAISE(ABORT, 'read only'); END");
    }
};
