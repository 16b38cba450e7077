#pragma once

// A plain layer on a running scene, with the settings that createCharacter
// reads and helpers to create fighters the way a battle screen does: the
// fighter and all its nodes are added to the layer in the same frame.

#include <string>

#include "common/SettingsKeys.h"
#include "data/Database.h"
#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "fighter/Character.h"
#include "fighter/FighterTables.h"
#include "support/EngineTest.h"

class FighterTest : public engine::test::EngineTest {
  protected:
    using EngineTest::EngineTest;

    void SetUp() override {
        EngineTest::SetUp();
        engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
        cache.removeSpriteFrames();
        cache.clearRequestedFrameNames();
        layer = engine::Layer::create();
        runScene()->addChild(layer);
        SetMode(ModeStory);
    }

    static void SetMode(int mode) { engine::SettingsStore::getInstance().setIntegerForKey(kUserModeGame, mode); }
    static void SetMusic(bool on) { engine::SettingsStore::getInstance().setBoolForKey(kUserMusic, on); }
    static void SetTeamMap(int map) { engine::SettingsStore::getInstance().setIntegerForKey(kUserLastTeamMap, map); }

    // The first run's database, with every seed row.
    static void SeedDatabase() {
        Database* db = Database::sharedDB();
        ASSERT_TRUE(db->OpenDBWithFileName("db.db"));
        ASSERT_TRUE(db->CreateAllTables());
        db->CloseDB();
    }

    static DataHero Record(const std::string& name, float hp = 1000.0f) {
        DataHero hero;
        hero.HeroName = name;
        hero.Hp = hp;
        return hero;
    }

    engine::Vec2 Centre() const {
        const engine::Size size = director()->getVisibleSize();
        return {size.width / 2.0f, size.height / 2.0f};
    }

    // Adds the fighter and every node it made to the one layer, as the
    // battle screen adds them to its world and screen layers.
    Character* Place(Character* fighter) {
        if (fighter == nullptr) return nullptr;
        fighter->AddToWorldLayer(layer);
        fighter->AddToScreenLayer(layer);
        return fighter;
    }

    Character* Make(const std::string& name, const std::string& form = "Class1", bool enemy = false,
                    float hp = 1000.0f) {
        return Place(Character::createCharacter(Record(name, hp), form, Centre(), enemy));
    }

    static bool Asked(const std::string& frame) {
        const auto& names = engine::SpriteFrameCache::getInstance().requestedFrameNames();
        return std::find(names.begin(), names.end(), frame) != names.end();
    }

    static bool Loaded(const std::string& sheet) {
        return engine::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded(sheet);
    }

    // The frame a sprite shows now.
    static engine::SpriteFrame* Shown(engine::Sprite* sprite) { return sprite->getSpriteFrame(); }
    static engine::SpriteFrame* Frame(const std::string& name) {
        return engine::SpriteFrameCache::getInstance().findSpriteFrame(name);
    }

    engine::Layer* layer = nullptr;
};
