#include "heroes/CharacterScene.h"

#include "common/ScreenScene.h"

engine::Scene* CharacterScene::createScene() {
    return CreateScreenScene<CharacterScene>();
}
