#include "maps/StoryMap.h"

#include "common/ScreenScene.h"

engine::Scene* StoryMap::createScene() {
    return CreateScreenScene<StoryMap>();
}
