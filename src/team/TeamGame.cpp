#include "team/TeamGame.h"

#include "common/ScreenScene.h"

engine::Scene* TeamGame::createScene() {
    return CreateScreenScene<TeamGame>();
}
