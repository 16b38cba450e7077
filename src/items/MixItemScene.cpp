#include "items/MixItemScene.h"

#include "common/AdGiftLabel.h"
#include "common/BannerAd.h"
#include "common/ItemNodes.h"
#include "common/ScreenScene.h"
#include "common/SettingsKeys.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "items/ItemDoors.h"
#include "items/WorkshopStore.h"

using namespace items;

engine::Scene* MixItemScene::createScene() {
    return CreateScreenScene<MixItemScene>();
}

MixItemScene::~MixItemScene() = default;

bool MixItemScene::init() {
    if (!engine::Layer::init()) return false;
    WorkshopLoad load = LoadWorkshop(kUserTutMixItem);
    IsMusic = load.isMusic;
    TutMixItem = load.tutorial;
    Gems = load.gems;
    Honors = load.honors;
    IsCharacter = load.isCharacter;
    ListDataHero = std::move(load.heroes);
    ListDataItem = std::move(load.items);

    BgScene = AddSprite(this, "BgSceen.png", 667, 384, 1, 1);
    CreateText();
    CreateMenu();
    CreateMessage();
    GetSortData(1);
    Grid.GetDataInRange();
    if (const DataItem* first = Grid.ItemAt(0)) Grid.SelectedItem = *first;
    Grid.ChangeItemDetail();
    if (TutMixItem == 1) {
        EnableClick(false);
        BuildTutorial();
        SetTutorial();
    }
    ClickAdv = load.clickAdv;
    // The main tutorial, not this screen's own, holds the banner back here.
    CheckBannerAd(load.mainTutorial, ClickAdv);
    LbClickAdv = AdGiftLabel(this, ClickAdv);
    return true;
}

void MixItemScene::onEnter() {
    engine::Layer::onEnter();
    KeyListener = ItemBackKey(this, Leaving);
}

void MixItemScene::onExit() {
    Grid.ListItemButtons.clear();
    Grid.ListShowItems.clear();
    ListDataHero.clear();
    ListDataItem.clear();
    LeaveScreen(this);
    engine::Layer::onExit();
}

void MixItemScene::EnableClick(bool enable) {
    if (BtClose != nullptr) BtClose->setEnabled(enable);
    EnableIfShown(Grid.BtTapLeft, enable);
    EnableIfShown(Grid.BtTapRight, enable);
    for (engine::MenuItemImage* slot : BtMixSlots) {
        if (slot != nullptr) slot->setEnabled(enable);
    }
    if (BtCraft != nullptr) BtCraft->setEnabled(enable);
    Grid.EnableSlots(enable);
    EnableIfShown(Grid.BtSelectItem, enable);
    for (engine::MenuItem* button : {BtAllItem, BtMix}) {
        if (button != nullptr) button->setEnabled(enable);
    }
}

void MixItemScene::CloseClick() {
    CloseItemScreen(IsCharacter, IsMusic, Leaving);
}

void MixItemScene::CraftClick() {
    OpenItemDoor(Screen::Crafting, IsMusic, Leaving);
}

void MixItemScene::InventoryClick() {
    OpenItemDoor(Screen::Inventory, IsMusic, Leaving);
}

void MixItemScene::OkClick() {
    PlayEffectAndTap(IsMusic, "Select.mp3");
    if (Shown != Notice::NotEnoughHonors) {
        ShowMessage(false);
        EnableClick(true);
        EnableOptions(true);
        return;
    }
    if (!Leaving.Take()) return;
    GoTo(Route::Shop(kShopHonorTab));
}

void MixItemScene::CancelClick() {
    PlayEffectAndTap(IsMusic, "Select.mp3");
    ShowMessage(false);
    EnableClick(true);
    EnableOptions(true);
}
