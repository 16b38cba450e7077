// The battle screen: building the battle of each mode family from the
// settings and db.db (tables read, stage, HUD, fighters and enemy records),
// and letting it go again; one frame of the computer fighters' thinking;
// one frame of play with a full field; a whole battle on the clock played
// without a window.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "battle/GameScene.h"
#include "common/SettingsKeys.h"
#include "data/Database.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/ProgressTimer.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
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
    settings.setIntegerForKey(kUserTutorial, MainTutorialStep::Done);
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
        for (BattleGate::ScriptHolder holder : BattleGate::kScriptHolders) battle->Gate.EndScript(holder);
        battle->Gate.EndEnemyAttack();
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

constexpr float kFrame = 1.0f / 60.0f;

// The battle now running in `scene`'s place, or null.
GameScene* RunningBattle() {
    Scene* running = Director::getInstance()->getRunningScene();
    if (running == nullptr || running->getChildrenCount() != 1) return nullptr;
    return dynamic_cast<GameScene*>(running->getChildren().at(0));
}

// A battle of `mode` whose fighters fight on and on: nobody's hit points run out.
GameScene* OpenBattle(int mode) {
    FreshGame();
    SettingsStore::getInstance().setIntegerForKey(kUserModeGame, mode);
    seedRandom(11);
    Director* director = Director::getInstance();
    director->replaceScene(GameScene::createScene());
    director->mainLoop(kFrame);
    GameScene* battle = RunningBattle();
    if (battle == nullptr) return nullptr;
    for (const std::vector<Character*>* side : {&battle->Heroes, &battle->Enemies}) {
        for (Character* fighter : *side) fighter->SetHeroHp(1e9f);
    }
    return battle;
}

// One frame of normal play in survival: the hero and eight enemies with
// their thinking, the floating bars and the whole HUD. The budget is 1 % of
// a 60 Hz frame (0.17 ms).
void BM_BattleFrame(benchmark::State& state) {
    GameScene* battle = OpenBattle(ModeSurvival);
    Director* director = Director::getInstance();
    for (int i = 0; i < 240; ++i) director->mainLoop(kFrame);  // past the intro: everybody is on the field
    if (battle == nullptr || battle->Enemies.size() != 8 || battle->IsActionRunning()) {
        state.SkipWithError("no survival battle in normal play");
        director->reset();
        return;
    }
    for (auto _ : state) {
        director->mainLoop(kFrame);
    }
    if (RunningBattle() != battle) state.SkipWithError("the battle ended while it was measured");
    state.counters["fighters"] = static_cast<double>(battle->Heroes.size() + battle->Enemies.size());
    director->reset();
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

// A timed story battle whose 99 seconds run out, from its creation to the
// hand-over to the transition screen, at 60 frames a second of game time.
// "x_real_time" is how many times faster than real time it plays (target:
// at least 500).
void BM_WholeBattle99Seconds(benchmark::State& state) {
    FreshGame();
    Director* director = Director::getInstance();
    for (auto _ : state) {
        GameScene* battle = OpenBattle(ModeStoryTimed);
        if (battle == nullptr) {
            state.SkipWithError("the battle was not built");
            break;
        }
        int frames = 0;
        while (RunningBattle() == battle && frames < 60 * 120) {
            director->mainLoop(kFrame);
            ++frames;
        }
        if (RunningBattle() == battle || frames < 60 * 99) {
            state.SkipWithError("the battle did not run its 99 seconds");
            break;
        }
    }
    state.counters["x_real_time"] = benchmark::Counter(99.0, benchmark::Counter::kIsIterationInvariantRate);
    director->reset();
}
BENCHMARK(BM_WholeBattle99Seconds)->Unit(benchmark::kMillisecond);

}  // namespace
