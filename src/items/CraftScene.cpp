/*
 * Builds the crafting screen, fills its grid and handles the ways out of it. init copies the
 * settings and rows first, then creates the nodes, and then sorts the items and shows the first
 * page. A tutorial flag of 1 also locks the inputs and starts the lesson. Close, the inventory,
 * mixing and the honor shop all go through the one Leaving guard, while the notices of the message
 * box share Ok and Cancel.
 */
#include "items/CraftScene.h"

#include "common/AdGiftLabel.h"
#include "common/BannerAd.h"
#include "common/ScreenScene.h"
#include "common/SettingsKeys.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "items/ItemDoors.h"
#include "items/ItemNodes.h"
#include "items/WorkshopFrame.h"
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
    TakeWorkshopLoad(*this, load);
    TutCraftItem = load.tutorial;
    LastHero = load.lastHero;

    BgScene = AddSprite(this, "BgSceen.png", 667, 384, 1, 1);
    CreateText();
    CreateMenu();
    CreateMessage();
    GetSortData();
    Grid.ShowFirstPage();
    if (TutCraftItem == 1) {
        // The hold has to follow CreateMenu and CreateMessage, because Inputs() lists buttons by
        // pointer and those are null until they are built.
        Holds.Hold(kLessonHold, Inputs());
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
    KeyListener = ItemBackKey(
        this, Leaving, [this] { OpenNotice(Notice::NotSaved); },
        [this] { return Message.IsOpen() && (Shown == Notice::NotSaved || Shown == Notice::WorkFailed); });
}

void CraftScene::onExit() {
    ForgetWorkshopRows(*this);
    LeaveScreen(this);
    engine::Layer::onExit();
}

ButtonHolds::Buttons CraftScene::Inputs() const {
    return WorkshopInputs(Grid, BtClose, {BtCraftSlot1, BtCraftSlot2, BtCraft}, {BtAllItem, BtMix});
}

void CraftScene::CloseClick() {
    // The callback opens the NotSaved notice on this screen, whose Ok then just closes the box.
    CloseItemScreen(IsCharacter, IsMusic, Leaving, [this] { OpenNotice(Notice::NotSaved); });
}

void CraftScene::InventoryClick() {
    OpenItemDoor(Screen::Inventory, IsMusic, Leaving);
}

void CraftScene::MixClick() {
    OpenItemDoor(Screen::Mixing, IsMusic, Leaving);
}

void CraftScene::OkClick() {
    PlayEffectAndTap(IsMusic, "Select.mp3");
    // A notice only informs: Ok closes it like Cancel.
    if (Shown != Notice::NotEnoughHonors) return CloseNotice();
    // Reached for a shortage of honors alone: Ok leads to the shop's honor tab, and Cancel is the
    // way to stay.
    LeaveOnce(Leaving, Route::Shop(ShopTab::Honor));
}

void CraftScene::CancelClick() {
    PlayEffectAndTap(IsMusic, "Select.mp3");
    CloseNotice();
}

void CraftScene::CloseNotice() {
    // The buttons act again at once, while the panel still shrinks; what the
    // lesson holds stays held.
    ShowMessage(false);
}
