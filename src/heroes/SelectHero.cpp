#include "heroes/SelectHero.h"

#include "common/ScreenScene.h"

engine::Scene* SelectHero::createScene() {
    return CreateScreenScene<SelectHero>();
}
