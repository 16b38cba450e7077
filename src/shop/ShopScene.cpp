#include "shop/ShopScene.h"

#include "common/ScreenScene.h"

engine::Scene* ShopScene::createScene(int /*tab*/) {
    return CreateScreenScene<ShopScene>();
}
