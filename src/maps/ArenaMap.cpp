#include "maps/ArenaMap.h"

#include "common/ScreenScene.h"

engine::Scene* ArenaMap::createScene() {
    return CreateScreenScene<ArenaMap>();
}
