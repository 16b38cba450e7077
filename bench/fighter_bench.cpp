// The fighter: creating one with its whole animation set and letting it go
// again (reading its rows itself, or from rows read once), and one
// per-frame step of the eight fighters of a full battle.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "common/SettingsKeys.h"
#include "data/Database.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "fighter/Character.h"
#include "fighter/FighterTables.h"
#include "support/HeadlessDirector.h"
#include "support/ScratchDir.h"

namespace {

using namespace engine;

// A headless director with a running scene and a layer for the fighters,
// over a new game's database (the fighters read their skills and outfits).
Layer* FreshBattleLayer() {
    // Made once for the program and removed when it ends.
    static const test::ScratchDir scratch;
    static const std::string dir = [] {
        if (scratch.path().empty()) std::abort();
        setLogToStderr(false);
        FileUtils::getInstance().setWritablePath(scratch.path().string());
        Database* db = Database::sharedDB();
        if (!db->OpenDBWithFileName(kGameDatabaseFile) || !db->CreateAllTables()) std::abort();
        db->CloseDB();
        return scratch.path().string();
    }();
    FileUtils::getInstance().setWritablePath(dir);
    SettingsStore::getInstance().open(dir);
    Scene* scene = test::RunHeadlessScene();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    return layer;
}

Character* AddFighter(Layer* layer, const char* name, const Vec2& at, bool enemy) {
    DataHero hero;
    hero.HeroName = name;
    Character* fighter = Character::createCharacter(hero, "Class1", at, enemy);
    fighter->AddToWorldLayer(layer);
    fighter->AddToScreenLayer(layer);
    return fighter;
}

void BM_CreateAndReleaseFighter(benchmark::State& state) {
    Layer* layer = FreshBattleLayer();
    Director* director = Director::getInstance();
    for (auto _ : state) {
        Character* fighter = AddFighter(layer, "Tavik", Vec2(400, 200), false);
        for (Node* node : fighter->CompanionNodes()) node->removeFromParent();
        fighter->removeFromParent();
        director->mainLoop(0.0f);  // the autorelease drain frees what is left
    }
    director->reset();
}
BENCHMARK(BM_CreateAndReleaseFighter)->Unit(benchmark::kMicrosecond);

// The battle's way: the rows read once, then each fighter made from its inputs.
void BM_CreateAndReleaseFighterFromLoadedRows(benchmark::State& state) {
    Layer* layer = FreshBattleLayer();
    Director* director = Director::getInstance();
    const std::optional<FighterRows> rows = LoadFighterRows();
    if (!rows) std::abort();
    const auto shared = std::make_shared<const FighterRows>(*rows);
    DataHero hero;
    hero.HeroName = "Tavik";
    for (auto _ : state) {
        Character* fighter = Character::create({hero, "Class1", Vec2(400, 200), false, ModeStory, 0, false, shared});
        fighter->AddToWorldLayer(layer);
        fighter->AddToScreenLayer(layer);
        for (Node* node : fighter->CompanionNodes()) node->removeFromParent();
        fighter->removeFromParent();
        director->mainLoop(0.0f);
    }
    director->reset();
}
BENCHMARK(BM_CreateAndReleaseFighterFromLoadedRows)->Unit(benchmark::kMicrosecond);

void BM_StepOfEightFighters(benchmark::State& state) {
    Layer* layer = FreshBattleLayer();
    const char* names[] = {"Tavik", "Drasko", "Rellan", "Nexo", "Lissar", "Vorix", "Orlith", "Tubbo"};
    std::vector<Character*> fighters;
    for (int i = 0; i < 8; ++i) {
        Character* fighter = AddFighter(layer, names[i], Vec2(200.0f + 120.0f * i, 120.0f + 25.0f * i), i >= 4);
        fighter->setIsMoveBar(i >= 4);
        fighters.push_back(fighter);
    }
    Director::getInstance()->mainLoop(0.0f);
    int frame = 0;
    for (auto _ : state) {
        // Walk back and forth across the stage: the step, the bounds and the parts.
        const bool right = (frame++ / 120) % 2 == 0;
        for (Character* fighter : fighters) {
            fighter->setHuongHero(right ? 1 : -1);
            fighter->setheroActionState(right ? HeroStateMoveRightUp : HeroStateMoveLeftDown);
            fighter->update(1.0f / 60.0f);
        }
    }
    Director::getInstance()->reset();
}
BENCHMARK(BM_StepOfEightFighters);

}  // namespace
