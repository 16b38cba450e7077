#pragma once

#include <sqlite3.h>

#include <cstdio>
#include <string>

#include "common/SettingsKeys.h"
#include "data/Database.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "shop/ShopScene.h"
#include "support/EngineTest.h"
#include "support/GameDatabaseSql.h"
#include "support/ScreenTestSupport.h"

// A hero screen (equipment, training) on a new game's "db.db", driven
// through the real dispatcher, showing "Drasko".
class HeroScreenTest : public engine::test::EngineTest {
  protected:
    explicit HeroScreenTest(float frameWidth = 1334.0f, float frameHeight = 768.0f)
        : EngineTest(frameWidth, frameHeight) {}
    void SetUp() override {
        EngineTest::SetUp();
        if (HasFatalFailure()) return;
        engine::setLogToStderr(false);
        ASSERT_TRUE(db()->OpenDBWithFileName(kGameDatabaseFile));
        ASSERT_TRUE(db()->CreateAllTables());
        db()->CloseDB();
        settings().setStringForKey(kUserLastHero, "Drasko");
        settings().setBoolForKey(kUserMusic, true);
    }
    void TearDown() override {
        db()->CloseDB();
        engine::setLogToStderr(true);
        EngineTest::TearDown();
    }

    static Database* db() { return Database::sharedDB(); }
    static engine::SettingsStore& settings() { return engine::SettingsStore::getInstance(); }

    void execute(const std::string& sql) { engine::test::RunGameSql(sql); }
    // The first column of the first row, "(none)" without one.
    std::string query(const std::string& sql) {
        std::string value = "(none)";
        if (!db()->OpenDBWithFileName(kGameDatabaseFile)) return value;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db()->Handle(), sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            if (const unsigned char* text = sqlite3_column_text(statement, 0))
                value = reinterpret_cast<const char*>(text);
        }
        sqlite3_finalize(statement);
        db()->CloseDB();
        return value;
    }
    // The stored row of a hero; HeroName "(none)" when there is none.
    DataHero heroRow(const std::string& name = "Drasko") {
        DataHero found;
        found.HeroName = "(none)";
        if (!db()->OpenDBWithFileName(kGameDatabaseFile)) return found;
        for (const DataHero& hero : db()->GetDataHero().rows) {
            if (hero.HeroName == name) found = hero;
        }
        db()->CloseDB();
        return found;
    }
    // "db.db" replaced by a file SQLite cannot read.
    void breakDatabase() {
        std::FILE* file = std::fopen((writableDir() + "/db.db").c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("no database here, only some text that SQLite will refuse to read as one.........", file);
        std::fclose(file);
    }

    // The running screen as a T, or null.
    template <class T>
    T* screenAs() const {
        return RunningScreen<T>(runningScene());
    }
    template <class T>
    bool runningIs() const {
        return screenAs<T>() != nullptr;
    }
    // The shop runs, opened on start tab `tab`.
    void expectShopOn(int tab) const {
        const ShopScene* shop = screenAs<ShopScene>();
        ASSERT_NE(shop, nullptr) << "the shop does not run";
        EXPECT_EQ(shop->ShopShows, tab);
    }
    // A tap on a node, then one frame for a scene change to land.
    bool tap(engine::Node* button) {
        const bool heard = touchNode(button);
        step();
        return heard;
    }
    static bool shown(const engine::MenuItem* button) { return Live(button); }
    // Some error-level line of `log` holds `text`.
    static bool loggedError(const engine::LogRecorder& log, const std::string& text) {
        return log.contains(engine::LogLevel::Error, text);
    }
};
