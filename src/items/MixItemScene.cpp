#include "items/MixItemScene.h"

#include "common/ScreenScene.h"

engine::Scene* MixItemScene::createScene() {
    return CreateScreenScene<MixItemScene>();
}
