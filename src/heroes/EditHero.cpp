#include "heroes/EditHero.h"

#include "common/ScreenScene.h"

engine::Scene* EditHero::createScene() {
    return CreateScreenScene<EditHero>();
}
