#include "battle/GameScene.h"

#include <cmath>

#include "common/ScreenScene.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "fighter/Character.h"
#include "home/Home.h"

engine::Scene* GameScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene == nullptr) return nullptr;
    if (GameScene* layer = GameScene::create()) {
        scene->addChild(layer);
        return scene;
    }
    // Nothing to fight: the player goes back to the home menu.
    return Home::createScene();
}

GameScene* GameScene::create() {
    auto* scene = new (std::nothrow) GameScene();
    return engine::detail::finishCreate(scene, scene != nullptr && scene->init());
}

GameScene::~GameScene() = default;

bool GameScene::init() {
    return engine::Layer::init();
}

void GameScene::onEnter() {
    engine::Layer::onEnter();
}

void GameScene::onExit() {
    removeAllChildren();
    engine::Director::getInstance()->purgeCachedData();
    unscheduleUpdate();
    engine::Layer::onExit();
}

Character* GameScene::ActiveHero() const {
    if (IndexHero < 0 || static_cast<size_t>(IndexHero) >= Heroes.size()) return nullptr;
    return Heroes[static_cast<size_t>(IndexHero)];
}

float GameScene::Distance(const engine::Vec2& a, const engine::Vec2& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float sum = dx * dx + dy * dy;
    return static_cast<float>(std::sqrt(static_cast<double>(sum)));
}
