#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/SettingsKeys.h"
#include "data/Database.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "results/VictoryMap.h"
#include "support/Draws.h"
#include "support/GameDatabaseSql.h"
#include "support/ScreenTestSupport.h"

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
    void sql(const std::string& statement) { engine::test::RunGameSql(statement); }
    std::string dbFile() const { return writableDir() + "/" + kGameDatabaseFile; }
    std::vector<std::string> column(const std::string& query) const { return queryColumn(dbFile(), query); }
    std::string value(const std::string& query) const {
        const auto rows = column(query);
        return rows.empty() ? "<none>" : rows.front();
    }
    int itemCount() const { return std::stoi(value("select count(*) from DataItem")); }
};

// The result screen itself, opened on the stored hand-over.
class ResultScreenTest : public ResultTest {
  protected:
    VictoryMap* open() {
        runScene(VictoryMap::createScene());
        auto* screen = dynamic_cast<VictoryMap*>(runningScene()->getChildren().at(0));
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    // The first reward roll, the draw from 0 to `odds`, gives `value`.
    static void answerFirstRoll(int odds, int value) { engine::test::AnswerDraws({{0, odds, value}}); }
    // The first chapter's last map (odds 2) drops its random box and nothing
    // else: the drop's 0..2 gives 1, the second item's 0..4 and the gems'
    // 0..7 give 0.
    static void answerTheBoxAlone() { engine::test::AnswerDraws({{0, 2, 1}, {0, 4, 0}, {0, 7, 0}}); }
    // A boss's rolls all miss: no Unique item (0..100 is not 50), no large box
    // (0..15 is not 5), no small box (0..8 is not 3) and no gems (0..15 is not 7).
    static void answerNoBossDrop() { engine::test::AnswerDraws({{0, 100, 0}, {0, 15, 0}, {0, 8, 0}, {0, 15, 0}}); }
    std::string screen() const { return screenOf(runningScene()); }
    // The rows a result can change.
    std::string snapshot() const {
        std::string text;
        for (const char* query :
             {"select group_concat(HeroLv||'/'||HeroExp||'/'||Atk, ',') from DataHero",
              "select group_concat(Unlock, '') from DataSkill",
              "select group_concat(MapUnlock||FreeUnlock||MapStar, ',') from DataMap",
              "select group_concat(MapsLv||'/'||UpLv||'/'||ItemsDropLv||'/'||MoneysDrop, ',') from DataArena",
              "select group_concat(MapStar||MapUnlock, ',') from DataMapTeam", "select count(*) from DataItem"})
            text += value(query) + "\n";
        return text;
    }
    static bool HasErrorLine(const engine::LogRecorder& log, const std::string& text) {
        return log.contains(engine::LogLevel::Error, text);
    }
};
