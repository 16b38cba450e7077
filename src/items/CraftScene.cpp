#include "items/CraftScene.h"

#include "common/ScreenScene.h"

engine::Scene* CraftScene::createScene() {
    return CreateScreenScene<CraftScene>();
}
