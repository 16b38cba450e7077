/*
 * Builds the shop layer, opens its first tab and clears it up on leaving. The start mode is stored
 * in ShopShows before init runs; init loads the player's data, then creates the nodes, and opens
 * the tab last, because the tab buttons and cards must exist by then. The back key and the close
 * button share leaving_, so both ways out go through one guard.
 */
#include "shop/ShopScene.h"

#include "common/AdGiftLabel.h"
#include "common/BackRoutes.h"
#include "common/BannerAd.h"
#include "common/DesignNodes.h"
#include "common/ScreenFrame.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "shop/ShopStore.h"

using namespace design_nodes;

engine::Scene* ShopScene::createScene(int tab) {
    engine::Scene* scene = engine::Scene::create();
    if (scene == nullptr) return nullptr;
    // When the layer cannot be made the scene is still returned, without it; null means only that
    // the scene itself failed.
    if (ShopScene* shop = ShopScene::create(tab)) scene->addChild(shop);
    return scene;
}

ShopScene* ShopScene::create(int startMode) {
    auto* shop = new (std::nothrow) ShopScene();
    if (shop == nullptr) return nullptr;
    shop->ShopShows = startMode;
    return engine::detail::finishCreate(shop, shop->init());
}

bool ShopScene::init() {
    if (!engine::Layer::init()) return false;
    ShopLoad load = LoadShop();
    IsMusic = load.isMusic;
    Gems = load.gems;
    Honors = load.honors;
    ListDataHero = std::move(load.heroes);
    ListDataSkill = std::move(load.skills);
    ListDataMap = std::move(load.maps);
    ListDataExp = std::move(load.exps);

    BgScene = AddSprite(this, "BgSceen.png", 667, 384);
    BgSelectHero = AddSprite(this, "BgSelectHero.png", 667, 416);
    BgSelectHero->setOpacity(210);
    BarShopMenu = AddSprite(this, "BarShopMenu.png", 667, 664);

    CreateMenu();
    CreateText();
    CreateItemDetail();
    CreateRandomItem();
    CreateMessage();

    const ShopTab start = StartTab(ShopShows);
    OpenTab(start);
    // The open tab's own button is hidden, so it cannot be chosen again.
    Holds.Show(TabButton(start), false);

    ClickAdv = load.clickAdv;
    CheckBannerAd(load.tutorialStep, ClickAdv);
    LbClickAdv = AdGiftLabel(this, ClickAdv);
    return true;
}

void ShopScene::onEnter() {
    engine::Layer::onEnter();
    KeyListener = BackKeyHandler(this, [this] { FollowBack(BackRule::ToHome, leaving_); });
}

void ShopScene::onExit() {
    // Only init fills these lists, so nothing may rely on their rows once the layer has left the
    // stage.
    ListDataHero.clear();
    ListDataSkill.clear();
    ListDataMap.clear();
    ListDataExp.clear();
    LeaveScreen(this);
    engine::Layer::onExit();
}

void ShopScene::CloseClick() {
    PlayClickSound(IsMusic);
    LeaveTo(Screen::Home);
}

void ShopScene::LeaveTo(const Route& route) {
    LeaveOnce(leaving_, route);
}
