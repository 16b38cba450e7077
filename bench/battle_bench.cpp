// The battle screen: building the battle of each mode family from the
// settings and db.db (tables read, stage, HUD, fighters and enemy records),
// and letting it go again.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "battle/GameScene.h"
#include "common/SettingsKeys.h"
#include "data/Database.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "support/HeadlessDirector.h"
#include "support/ScratchDir.h"

namespace {

using namespace engine;

// A headless director over a new game's database with two heroes in the
// two-player table.
Scene* FreshGame() {
    static const test::ScratchDir scratch;
    static const std::string dir = [] {
        if (scratch.path().empty()) std::abort();
        setLogToStderr(false);
        FileUtils::getInstance().setWritablePath(scratch.path().string());
        Database* db = Database::sharedDB();
        if (!db->OpenDBWithFileName(kGameDatabaseFile) || !db->CreateAllTables() ||
            !db->Execute("UPDATE Data2Player SET Hero1Name = ?, Hero2Name = ?", {"Hero", "Rellan"})) {
            std::abort();
        }
        db->CloseDB();
        return scratch.path().string();
    }();
    FileUtils::getInstance().setWritablePath(dir);
    SettingsStore& settings = SettingsStore::getInstance();
    settings.open(dir);
    settings.setBoolForKey(kUserMusic, false);
    settings.setStringForKey(kUserLastHero, kCustomHeroName);
    settings.setIntegerForKey(kUserLastStoryMap, 31);
    settings.setIntegerForKey(kUserLastFreeMap, 31);
    settings.setIntegerForKey(kUserLastArenaMap, 1);
    settings.setIntegerForKey(kUserTutorial, TutorialDone);
    return test::RunHeadlessScene();
}

// state.range(0) is the GameMode to build.
void BM_SetUpBattle(benchmark::State& state) {
    Scene* scene = FreshGame();
    SettingsStore::getInstance().setIntegerForKey(kUserModeGame, static_cast<int>(state.range(0)));
    Director* director = Director::getInstance();
    for (auto _ : state) {
        GameScene* battle = GameScene::create();
        if (battle == nullptr) {
            state.SkipWithError("the battle was not built");
            break;
        }
        scene->addChild(battle);
        battle->removeFromParent();
        director->mainLoop(0.0f);  // the autorelease drain frees what is left
    }
    director->reset();
}
BENCHMARK(BM_SetUpBattle)
    ->ArgName("mode")
    ->Arg(ModeStoryTwo)  // story: two heroes, five enemies
    ->Arg(ModeFree)
    ->Arg(ModeSurvival)  // eight enemies
    ->Arg(ModeArena)
    ->Arg(ModeBoss1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
