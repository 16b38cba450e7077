// The battle screen: building the battle of each mode family from the
// settings and db.db (tables read, stage, HUD, fighters and enemy records),
// and letting it go again; one frame of the computer fighters' thinking.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "battle/GameScene.h"
#include "common/SettingsKeys.h"
#include "data/Database.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/ProgressTimer.h"
#include "fighter/Character.h"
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

// One AI frame of a survival wave (eight enemies around the hero): the
// attack-slot pass, then every enemy's thinking and its action timer. The
// field is put back between frames, outside the timing, so every frame
// starts from the same free fighters.
void BM_AIFrame(benchmark::State& state) {
    Scene* scene = FreshGame();
    SettingsStore::getInstance().setIntegerForKey(kUserModeGame, ModeSurvival);
    GameScene* battle = GameScene::create();
    if (battle == nullptr || battle->Heroes.empty() || battle->Enemies.size() != 8) {
        state.SkipWithError("the survival battle was not built");
        return;
    }
    scene->addChild(battle);
    Director* director = Director::getInstance();
    director->mainLoop(0.0f);
    Character* hero = battle->Heroes.front();
    hero->setPosition(667.0f, 200.0f);
    std::vector<Vec2> places;
    for (size_t i = 0; i < battle->Enemies.size(); ++i) {
        places.emplace_back(300.0f + 110.0f * static_cast<float>(i), 120.0f + 30.0f * static_cast<float>(i % 4));
    }
    const auto reset = [&] {
        battle->stopAllActions();
        battle->IsActionRunning = false;
        battle->IsEnemyAttack = false;
        for (size_t i = 0; i < battle->Enemies.size(); ++i) {
            Character* enemy = battle->Enemies[i];
            enemy->stopAllActions();
            enemy->setPosition(places[i]);
            enemy->setheroActionState(1);
            enemy->setAIControl(0);
            enemy->setTimeFinish(0.0f);
            enemy->setcomboState(0);
            if (enemy->BarKi != nullptr) enemy->BarKi->setPercentage(100.0f);
        }
        hero->stopAllActions();
        hero->setheroActionState(1);
        hero->SetHeroHp(hero->getHero().Hp);
    };
    seedRandom(1u);
    for (auto _ : state) {
        state.PauseTiming();
        reset();
        state.ResumeTiming();
        battle->SetIndexActtack();
        for (Character* enemy : battle->Enemies) {
            battle->AIntelligence(enemy, battle->Heroes, true);
            battle->AIFinishThink(enemy, 1.0f / 60.0f);
        }
    }
    reset();
    battle->removeFromParent();
    director->mainLoop(0.0f);
    director->reset();
}
BENCHMARK(BM_AIFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
