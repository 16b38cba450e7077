#include "heroes/SkillScene.h"

#include "common/ScreenScene.h"

engine::Scene* SkillScene::createScene() {
    return CreateScreenScene<SkillScene>();
}
