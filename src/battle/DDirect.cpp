#include "battle/DDirect.h"

#include "common/ScreenScene.h"

engine::Scene* DDirect::createScene(bool /*endgame*/) {
    return CreateScreenScene<DDirect>();
}
