#include "maps/TeamMap.h"

#include "common/ScreenScene.h"

engine::Scene* TeamMap::createScene() {
    return CreateScreenScene<TeamMap>();
}
