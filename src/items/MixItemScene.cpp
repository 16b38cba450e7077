/*
 * Builds the mixing screen, keeps its back key and rows in step with the stage, and routes its
 * doors and notices. init copies the loaded settings and rows before any node is made, since the
 * header shows the honors and the grid lists the items. The doors and the back key share Leaving,
 * and Shown tells Ok which notice it answers.
 */
#include "items/MixItemScene.h"

#include "common/AdGiftLabel.h"
#include "common/BannerAd.h"
#include "common/ScreenScene.h"
#include "common/SettingsKeys.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "items/ItemDoors.h"
#include "items/ItemNodes.h"
#include "items/WorkshopFrame.h"
#include "items/WorkshopStore.h"

using namespace items;

engine::Scene* MixItemScene::createScene() {
    return CreateScreenScene<MixItemScene>();
}

MixItemScene::~MixItemScene() = default;

bool MixItemScene::init() {
    if (!engine::Layer::init()) return false;
    WorkshopLoad load = LoadWorkshop(kUserTutMixItem);
    TakeWorkshopLoad(*this, load);
    TutMixItem = load.tutorial;

    BgScene = AddSprite(this, "BgSceen.png", 667, 384, 1, 1);
    CreateText();
    CreateMenu();
    CreateMessage();
    // Star 1 matches the option button that CreateMenu hides, so the list and ChosenOption agree
    // from the start.
    GetSortData(1);
    Grid.ShowFirstPage();
    if (TutMixItem == 1) {
        // Inputs reads the button pointers, so the hold can only be taken once CreateMenu has
        // filled them.
        Holds.Hold(kLessonHold, Inputs());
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
    // The last test is true only while one of the two informing notices is open, not for the
    // honors question.
    KeyListener = ItemBackKey(
        this, Leaving, [this] { OpenNotice(Notice::NotSaved); },
        [this] { return Message.IsOpen() && (Shown == Notice::NotSaved || Shown == Notice::WorkFailed); });
}

void MixItemScene::onExit() {
    ForgetWorkshopRows(*this);
    LeaveScreen(this);
    engine::Layer::onExit();
}

ButtonHolds::Buttons MixItemScene::Inputs() const {
    return WorkshopInputs(Grid, BtClose,
                          {BtMixSlots[0], BtMixSlots[1], BtMixSlots[2], BtMixSlots[3], BtMixSlots[4], BtCraft},
                          {BtAllItem, BtMix});
}

void MixItemScene::CloseClick() {
    CloseItemScreen(IsCharacter, IsMusic, Leaving, [this] { OpenNotice(Notice::NotSaved); });
}

void MixItemScene::CraftClick() {
    OpenItemDoor(Screen::Crafting, IsMusic, Leaving);
}

void MixItemScene::InventoryClick() {
    OpenItemDoor(Screen::Inventory, IsMusic, Leaving);
}

void MixItemScene::OkClick() {
    PlayEffectAndTap(IsMusic, "Select.mp3");
    // A notice only informs: Ok closes it like Cancel.
    if (Shown != Notice::NotEnoughHonors) return CloseNotice();
    LeaveOnce(Leaving, Route::Shop(ShopTab::Honor));
}

void MixItemScene::CancelClick() {
    PlayEffectAndTap(IsMusic, "Select.mp3");
    CloseNotice();
}

void MixItemScene::CloseNotice() {
    // The buttons act again at once, while the panel still shrinks; what the
    // lesson holds stays held.
    ShowMessage(false);
}
