#include "heroes/ExpScene.h"

#include "common/ScreenScene.h"

engine::Scene* ExpScene::createScene() {
    return CreateScreenScene<ExpScene>();
}
