#pragma once

#include <string>

#include "app/Loading.h"
#include "common/SettingsKeys.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "home/Home.h"
#include "support/GameDatabaseSql.h"
#include "support/HeadlessDirector.h"
#include "support/ScreenTestSupport.h"

// A new game's settings and "db.db", with the main tutorial done, no rate
// request pending and today's sales offer already bought, so the menu ends
// its entrance free to use; tests change what they look at.
class HomeTest : public QuietEngineTest {
  protected:
    HomeTest() = default;
    // A frame of another shape, so that each axis scales by its own ratio.
    HomeTest(float frameWidth, float frameHeight) : QuietEngineTest(frameWidth, frameHeight) {}

    // The engine clock's stamp (2024-06-01 12:00:00).
    static constexpr char kNow[] = "12:0:0,1:6:2024";
    static constexpr float kEntrance = 2.7f;

    void SetUp() override {
        QuietEngineTest::SetUp();
        ASSERT_TRUE(Loading::FirstRunSetup(0));
        store().setIntegerForKey(kUserTutorial, MainTutorialStep::Done);
        store().setIntegerForKey(kUserVote, 0);
        store().setStringForKey(kUserDayOffer, kNow);
    }

    // A fresh director for the next case of a table. The settings and the
    // database stay, but for the rate request an earlier entrance may have
    // drawn (one chance in nine).
    void reopen() {
        engine::test::ResetHeadlessDirector();
        store().setIntegerForKey(kUserVote, 0);
    }

    static engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }
    std::string dbPath() const { return writableDir() + "/db.db"; }

    Home* open() {
        runScene(Home::createScene());
        return home();
    }
    Home* home() const { return RunningScreen<Home>(runningScene()); }
    // Runs an SQL statement on "db.db" (test set-up only).
    void sql(const std::string& statement) { engine::test::RunGameSql(statement); }
    // Opens the ninth story map, which the video channel and the ad gifts wait for.
    void openStoryGate() { sql("UPDATE DataMap SET MapUnlock = 'No' WHERE ID = 9"); }
};
