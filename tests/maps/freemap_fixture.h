#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Loading.h"
#include "common/SettingsKeys.h"
#include "data/Database.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "maps/FreeMap.h"
#include "support/GameDatabaseSql.h"
#include "support/HeadlessDirector.h"
#include "support/ScreenTestSupport.h"
#include "tests/maps/MapChecks.h"

// A new game's settings and "db.db" in free mode, the tutorial done.
class FreeMapTest : public QuietEngineTest {
  protected:
    explicit FreeMapTest(float frameWidth = 1334.0f, float frameHeight = 768.0f)
        : QuietEngineTest(frameWidth, frameHeight) {}
    // From the build to the end of the first chapter sequence.
    static constexpr float kChapterSeconds = 2.0f;

    void SetUp() override {
        QuietEngineTest::SetUp();
        ASSERT_TRUE(Loading::FirstRunSetup(0));
        store().setIntegerForKey(kUserTutorial, MainTutorialStep::Done);
        store().setIntegerForKey(kUserModeGame, ModeFree);
        store().setIntegerForKey(kUserLastFreeMap, 1);
        store().setBoolForKey(kUserMusic, true);
    }
    void TearDown() override {
        Database::sharedDB()->CloseDB();
        QuietEngineTest::TearDown();
    }

    static engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }

    static void sql(const std::string& statement) { engine::test::RunGameSql(statement); }
    // Opens the maps with IDs from..to in free mode.
    static void openMaps(int from, int to) {
        sql("UPDATE DataMap SET FreeUnlock = 'No' WHERE ID >= " + std::to_string(from) +
            " AND ID <= " + std::to_string(to));
    }

    FreeMap* open() {
        runScene(FreeMap::createScene());
        return running();
    }
    // Opens the screen and lets its first chapter come in.
    FreeMap* openShown() {
        FreeMap* screen = open();
        advance(kChapterSeconds + 0.15f);
        return screen;
    }
    FreeMap* running() const { return map_checks::RunningScreen<FreeMap>(runningScene()); }
    std::string screen() const { return screenOf(runningScene()); }

    static bool usable(const engine::MenuItemImage* button) { return ::Live(button); }
    // The pictures of the buttons a tap reaches now, sorted.
    std::vector<std::string> live() const { return map_checks::LiveButtons(runningScene()); }
};
