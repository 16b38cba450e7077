#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/Loading.h"
#include "battle/DDirect.h"
#include "battle/DDirectRules.h"
#include "common/SettingsKeys.h"
#include "data/Database.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "support/Draws.h"
#include "support/HeadlessDirector.h"
#include "support/ScreenTestSupport.h"

// A new game's settings and "db.db" with the custom hero chosen and the main
// tutorial done; Open() makes the transition screen the way its callers do
// and runs it, so the time line counts from the first frame.
class DDirectTest : public QuietEngineTest {
  protected:
    void SetUp() override {
        QuietEngineTest::SetUp();
        ASSERT_TRUE(Loading::FirstRunSetup(0));
        store().setIntegerForKey(kUserTutorial, MainTutorialStep::Done);
        store().setStringForKey(kUserLastHero, kCustomHeroName);
        store().setIntegerForKey(kUserModeGame, ModeStory);
        // The team battle that mode 8 opens needs a team to fight with.
        Database* db = Database::sharedDB();
        ASSERT_TRUE(db->OpenDBWithFileName(kGameDatabaseFile));
        ASSERT_TRUE(db->Execute("UPDATE DataTeam SET Hero1Name = ?, Hero2Name = ?, Hero3Name = ?, Hero4Name = ?",
                                {"Hero", "Rellan", "Drasko", "Tavik"}));
        db->CloseDB();
    }
    void TearDown() override {
        Database::sharedDB()->CloseDB();
        QuietEngineTest::TearDown();
    }

    static engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }

    void setHeroLevel(int level) {
        Database* db = Database::sharedDB();
        ASSERT_TRUE(db->OpenDBWithFileName(kGameDatabaseFile));
        ASSERT_TRUE(db->Execute("UPDATE DataHero SET HeroLv = ?", {level}));
        db->CloseDB();
    }

    // The tip draw of `table`, from 0 to its last tip, gives `n`.
    static void answerTipDraw(TipTable table, int n) { engine::test::AnswerDraws({{0, TipDrawMax(table), n}}); }

    DDirect* open(bool endgame) {
        runScene(DDirect::createScene(endgame));
        return running();
    }
    // Opens the screen on the tip of number n of the table the settings pick.
    DDirect* openOnTip(bool endgame, int level, int n) {
        setHeroLevel(level);
        answerTipDraw(TipTableFor(level, store().getIntegerForKey(kUserModeGame)), n);
        return open(endgame);
    }
    DDirect* running() const {
        engine::Scene* scene = runningScene();
        if (scene == nullptr || scene->getChildrenCount() != 1) return nullptr;
        return dynamic_cast<DDirect*>(scene->getChildren().at(0));
    }
    std::string screen() const { return screenOf(runningScene()); }

    // Steps whole frames up to `seconds` after the screen was opened (never
    // past it), counted from the start so that the instants do not drift.
    void at(float seconds) {
        const int frames = static_cast<int>(seconds / kFrameTime + 1e-3f);
        for (; frames_ < frames; ++frames_) step();
    }

  private:
    int frames_ = 0;
};
