#include "items/CraftScene.h"

#include "common/AdGiftLabel.h"
#include "common/BannerAd.h"
#include "common/ItemNodes.h"
#include "common/ScreenScene.h"
#include "common/SettingsKeys.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "items/ItemDoors.h"
#include "items/WorkshopRules.h"
#include "items/WorkshopStore.h"

using namespace items;

engine::Scene* CraftScene::createScene() {
    return CreateScreenScene<CraftScene>();
}

CraftScene::~CraftScene() = default;

bool CraftScene::init() {
    if (!engine::Layer::init()) return false;
    WorkshopLoad load = LoadWorkshop(kUserTutCraftItem);
    IsMusic = load.isMusic;
    TutCraftItem = load.tutorial;
    Gems = load.gems;
    Honors = load.honors;
    IsCharacter = load.isCharacter;
    LastHero = load.lastHero;
    ListDataHero = std::move(load.heroes);
    ListDataItem = std::move(load.items);

    BgScene = AddSprite(this, "BgSceen.png", 667, 384, 1, 1);
    CreateText();
    CreateMenu();
    CreateMessage();
    GetSortData();
    Grid.GetDataInRange();
    if (const DataItem* first = Grid.ItemAt(0)) Grid.SelectedItem = *first;
    Grid.ChangeItemDetail();
    if (TutCraftItem == 1) {
        EnableClick(false);
        BuildTutorial();
        SetTutorial();
    }
    ClickAdv = load.clickAdv;
    CheckBannerAd(TutCraftItem, ClickAdv);
    LbClickAdv = AdGiftLabel(this, ClickAdv);
    return true;
}

void CraftScene::onEnter() {
    engine::Layer::onEnter();
    KeyListener = ItemBackKey(this, Leaving);
}

void CraftScene::onExit() {
    Grid.ListItemSprites.clear();
    Grid.ListItemButtons.clear();
    Grid.ListShowItems.clear();
    ListDataHero.clear();
    ListDataItem.clear();
    LeaveScreen(this);
    engine::Layer::onExit();
}

void CraftScene::EnableClick(bool enable) {
    if (BtClose != nullptr) BtClose->setEnabled(enable);
    EnableIfShown(Grid.BtTapLeft, enable);
    EnableIfShown(Grid.BtTapRight, enable);
    for (engine::MenuItem* button : {BtCraftSlot1, BtCraftSlot2, BtCraft}) {
        if (button != nullptr) button->setEnabled(enable);
    }
    Grid.EnableSlots(enable);
    EnableIfShown(Grid.BtSelectItem, enable);
    for (engine::MenuItem* button : {BtAllItem, BtMix}) {
        if (button != nullptr) button->setEnabled(enable);
    }
}

void CraftScene::CloseClick() {
    CloseItemScreen(IsCharacter, IsMusic, Leaving);
}

void CraftScene::InventoryClick() {
    OpenItemDoor(Screen::Inventory, IsMusic, Leaving);
}

void CraftScene::MixClick() {
    OpenItemDoor(Screen::Mixing, IsMusic, Leaving);
}

void CraftScene::OkClick() {
    PlayEffectAndTap(IsMusic, "Select.mp3");
    if (Shown != Notice::NotEnoughHonors) {
        // A notice only informs: Ok closes it like Cancel.
        ShowMessage(false);
        EnableClick(true);
        return;
    }
    if (!Leaving.Take()) return;
    GoTo(Route::Shop(kShopHonorTab));
}

void CraftScene::CancelClick() {
    PlayEffectAndTap(IsMusic, "Select.mp3");
    ShowMessage(false);
    EnableClick(true);
}
