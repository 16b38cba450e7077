#include "maps/BossMap.h"

#include "common/ScreenScene.h"

engine::Scene* BossMap::createScene() {
    return CreateScreenScene<BossMap>();
}
