#pragma once

// A fresh data folder with the first run's database and the settings a battle
// is started from; Start() builds the battle screen the way the transition
// screen does and runs it.

#include <string>
#include <utility>
#include <vector>

#include "battle/GameScene.h"
#include "common/SettingsKeys.h"
#include "data/Database.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "fighter/Character.h"
#include "support/Draws.h"
#include "support/EngineTest.h"
#include "support/GameDatabaseSql.h"

// A field set afresh between cases: every scripted sequence a case cut short
// gives its hold back.
inline void EndEveryScript(GameScene& battle) {
    for (BattleGate::ScriptHolder holder : BattleGate::kScriptHolders) battle.Gate.EndScript(holder);
}

class BattleSceneTest : public engine::test::EngineTest {
  protected:
    using EngineTest::EngineTest;

    void SetUp() override {
        EngineTest::SetUp();
        engine::setLogToStderr(false);
        Database* db = Database::sharedDB();
        ASSERT_TRUE(db->OpenDBWithFileName(kGameDatabaseFile));
        ASSERT_TRUE(db->CreateAllTables());
        db->CloseDB();
        settings().setBoolForKey(kUserMusic, true);
        settings().setStringForKey(kUserLastHero, kCustomHeroName);
        settings().setIntegerForKey(kUserTutorial, MainTutorialStep::Done);
        settings().setIntegerForKey(kUserLastStoryMap, 1);
        settings().setIntegerForKey(kUserLastFreeMap, 3);
        settings().setIntegerForKey(kUserLastArenaMap, 2);
        Sql("UPDATE Data2Player SET Hero1Name = ?, Hero2Name = ?", {"Hero", "Rellan"});
    }

    void TearDown() override {
        Database::sharedDB()->CloseDB();
        engine::setLogToStderr(true);
        EngineTest::TearDown();
    }

    static engine::SettingsStore& settings() { return engine::SettingsStore::getInstance(); }

    static void Sql(const std::string& statement, const SqlValues& values = {}) {
        engine::test::RunGameSql(statement, values);
    }

    // Builds and runs the battle of `mode`; null when the screen went home.
    GameScene* Start(int mode) {
        settings().setIntegerForKey(kUserModeGame, mode);
        runScene(GameScene::createScene());
        return Battle();
    }

    // Replaces whatever runs by a battle of `mode` built from `seed`; the
    // screen it replaces draws no number once the seed is set. Null when
    // the screen went home.
    GameScene* StartSeeded(int mode, unsigned seed) {
        director()->replaceScene(engine::Scene::create());
        step();
        engine::seedRandom(seed);
        settings().setIntegerForKey(kUserModeGame, mode);
        director()->replaceScene(GameScene::createScene());
        step();
        return Battle();
    }

    GameScene* Battle() const {
        engine::Scene* scene = runningScene();
        if (scene == nullptr || scene->getChildrenCount() != 1) return nullptr;
        return dynamic_cast<GameScene*>(scene->getChildren().at(0));
    }

    // A fighter beaten: no hit points left, in the dead state.
    static void Fell(Character* fighter) {
        fighter->SetHeroHp(0.0f);
        fighter->setheroActionState(HeroStateDead);
    }

    using Draw = engine::test::Draw;
    static void AnswerDraws(std::vector<Draw> draws) { engine::test::AnswerDraws(std::move(draws)); }
};
