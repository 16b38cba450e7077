#include "results/VictoryMap.h"

#include "common/ScreenScene.h"

engine::Scene* VictoryMap::createScene() {
    return CreateScreenScene<VictoryMap>();
}
