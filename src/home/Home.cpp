#include "home/Home.h"

#include "common/ScreenScene.h"
#include "engine/Scene.h"

engine::Scene* Home::createScene() {
    return CreateScreenScene<Home>();
}

bool Home::init() {
    return engine::Layer::init();
}
