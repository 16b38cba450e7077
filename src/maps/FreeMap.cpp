#include "maps/FreeMap.h"

#include "common/ScreenScene.h"

engine::Scene* FreeMap::createScene() {
    return CreateScreenScene<FreeMap>();
}
