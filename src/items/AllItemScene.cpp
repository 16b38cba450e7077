#include "items/AllItemScene.h"

#include "common/ScreenScene.h"

engine::Scene* AllItemScene::createScene() {
    return CreateScreenScene<AllItemScene>();
}
