/*
 * Sets up the inventory from a single load of settings and items, and opens the doors that lead
 * out of it. init copies the load into the members first, then builds the nodes, and only then
 * sorts, pages and shows the items, since those steps fill what the builders made.
 */
#include "items/AllItemScene.h"

#include "common/AdGiftLabel.h"
#include "common/BannerAd.h"
#include "common/ScreenScene.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TypewriterLabel.h"
#include "items/AllItemStore.h"
#include "items/ItemDoors.h"
#include "items/ItemNodes.h"

using namespace items;

engine::Scene* AllItemScene::createScene() {
    return CreateScreenScene<AllItemScene>();
}

AllItemScene::~AllItemScene() = default;

bool AllItemScene::init() {
    if (!engine::Layer::init()) return false;
    AllItemLoad load = LoadAllItem();
    IsMusic = load.isMusic;
    IsCharacter = load.isCharacter;
    TutItem = load.tutItem;
    Gems = load.gems;
    Honors = load.honors;
    ListItem = std::move(load.items);
    SelectIndex = 0;
    HonorSell = 0;
    TypeItem = "All";

    BgScene = AddSprite(this, "BgSceen.png", 667, 384, 1, 1);
    CreateText();
    CreateMenu();
    CreateMessage();
    // Passes a copy, so the parameter does not refer to the TypeItem member itself.
    GetSortDataByType(std::string(TypeItem));
    GetDataInRange();
    ChangeItemDetail();
    if (TutItem == 1) {
        // Inputs copies the button pointers as they are at this moment, so the hold has to come
        // after the builders.
        Holds.Hold(kLessonHold, Inputs());
        BuildTutorial();
        SetTutorial();
    }
    ClickAdv = load.clickAdv;
    CheckBannerAd(TutItem, ClickAdv);
    LbClickAdv = AdGiftLabel(this, ClickAdv);
    return true;
}

void AllItemScene::onEnter() {
    engine::Layer::onEnter();
    // The last callback is true only while the box tells of a way out that was not stored, not
    // while it asks about a sale.
    KeyListener = ItemBackKey(
        this, Leaving, [this] { ShowNotSaved(); },
        [this] { return Message.IsOpen() && Reason == BoxReason::NotSaved; });
}

void AllItemScene::onExit() {
    // The button and sprite lists hold plain pointers, so clearing them destroys no node.
    ListBtItem.clear();
    ListSelected.clear();
    ListItemByType.clear();
    ListItem.clear();
    ListSellId.clear();
    LeaveScreen(this);
    engine::Layer::onExit();
}

ButtonHolds::Buttons AllItemScene::Inputs() const {
    return {BtClose,   BtCraft, BtMix,   BtSell, BtClear,   BtTapLeft, BtTapRight,
            BtAllItem, BtGlove, BtArmor, BtBoot, BtGlimsor, BtEarring, BtKiMeter};
}

void AllItemScene::CloseClick() {
    // Like the other doors and the back key it passes the one Leaving guard, so they share a
    // single way out.
    CloseItemScreen(IsCharacter, IsMusic, Leaving, [this] { ShowNotSaved(); });
}

void AllItemScene::CraftClick() {
    OpenItemDoor(Screen::Crafting, IsMusic, Leaving);
}

void AllItemScene::MixClick() {
    OpenItemDoor(Screen::Mixing, IsMusic, Leaving);
}

void AllItemScene::ShopGemsClick() {
    OpenItemDoor(Route::Shop(ShopTab::Gem), IsMusic, Leaving);
}

void AllItemScene::ShopHonorClick() {
    OpenItemDoor(Route::Shop(ShopTab::Honor), IsMusic, Leaving);
}
