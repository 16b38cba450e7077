#include "home/Home.h"

#include "engine/Scene.h"

engine::Scene* Home::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene == nullptr) return nullptr;
    if (Home* layer = Home::create()) scene->addChild(layer);
    return scene;
}

bool Home::init() {
    return engine::Layer::init();
}
