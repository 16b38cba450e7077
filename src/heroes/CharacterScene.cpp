/*
 * Runs the screen where a hero's worn items and the stock of items are shown, selected and
 * upgraded. The init method copies the stored data into members, builds the pictures, buttons and
 * message box, and then selects a first item, so the selection relies on nodes made just before
 * it. Button visibility goes through Holds, which the lesson also uses to hold the buttons. The
 * ways out share the leaving_ guard, and two of them must store something before the screen may
 * change.
 */
#include "heroes/CharacterScene.h"

#include "common/AdGiftLabel.h"
#include "common/BackRoutes.h"
#include "common/BannerAd.h"
#include "common/DesignNodes.h"
#include "common/PlainName.h"
#include "common/ScreenFrame.h"
#include "common/ScreenScene.h"
#include "common/SettingsKeys.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "heroes/CharacterSceneRules.h"
#include "heroes/CharacterSceneStore.h"
#include "heroes/SideMessageBox.h"

using namespace design_nodes;

namespace {
// Depths among the layer's children: the backgrounds lie at 0, the menu above them, the prices
// above the buttons they belong to, and the selection markers on top.
constexpr int kMenuZ = 1;
constexpr int kPriceZ = 5;
constexpr int kHeaderZ = 10;
constexpr int kMarkerZ = 100;
// Centres of the item grid: six columns from x 477 to 1152 (477 + 5 * 135) in two rows.
constexpr float kBoxX0 = 477, kBoxDx = 135, kBoxTopY = 309, kBoxBottomY = 174;
// The index is the slot number 0..5 that SlotClick and SlotItemId take, so the order of the points
// must not change on its own.
constexpr float kSlotPoints[6][2] = {{887, 614}, {1037, 614}, {1187, 614}, {887, 484}, {1037, 484}, {1187, 484}};
}  // namespace

engine::Scene* CharacterScene::createScene() {
    return CreateScreenScene<CharacterScene>();
}

bool CharacterScene::init() {
    if (!engine::Layer::init()) return false;

    CharacterSceneLoad load = LoadCharacterScene();
    IsMusic = load.isMusic;
    TutorialStep = load.tutorialStep;
    Gems = load.gems;
    Honors = load.honors;
    CurrentHeroName = load.heroName;
    ClickAdv = load.clickAdv;
    // The lists are moved, not copied, so load must not be read for them after this point.
    ListHero = std::move(load.heroes);
    ListItem = std::move(load.items);
    ListEditHero = std::move(load.editHeroes);
    ListItemSort.clear();
    ListItemBt.clear();
    IsItemWorn = false;

    // Sprite frames can be found by name only once their sheet is in the cache, so the outfit
    // sheets come before the hero is built.
    LoadOutfitSheets(ListEditHero, "CharacterScene");

    BgScreen = AddSprite(this, "BgSceen.png", 667, 384, 1, 1, 0);
    SpSelectItem = AddSprite(this, "ItemSelected.png", 887, 614, 0.6f, 0.6f, kMarkerZ);
    SpSelectItem->setVisible(false);
    SpSelectSlot = AddSprite(this, "ItemSelected.png", 887, 614, 0.6f, 0.6f, kMarkerZ);
    SpSelectSlot->setVisible(false);
    BgMenu = AddSprite(this, "BgMenu.png", 812, 416, 1, 1, 0);

    // The order matters: CreateMenu makes the menu that CreateText hands to the money header, and
    // also the equip and drop buttons that the selection below moves and shows.
    GetHeroByName();
    CreateHeroDetail();
    CreateItemDetail();
    CreateMenu();
    CreateText();
    CreateMessage();
    GetSortData();
    GetDataInRange();
    ChangeItemHero();

    bool selected = false;
    // Selects the first worn item; an ID of 0 marks an empty slot. If slots 0 and 1 are empty and
    // slot 2 is filled, slot 2 gets the marker and the drop button, and slots 3 to 5 are not
    // looked at.
    for (int slot = 0; slot < 6 && !selected; ++slot) {
        const int id = SlotItemId(Hero, slot);
        if (id == 0) continue;
        SetPostionSelect(slot);
        ChangeItemDetail(id);
        SetPostionDrop(slot);
        Holds.Show(BtDrop, true);
        selected = true;
    }
    // With nothing worn, the choice falls on the first sorted item, which belongs to the first
    // grid box, and the equip button is placed there. With no items either, the detail is asked
    // for ID 0 and no marker is shown.
    if (!selected) {
        if (!ListItemSort.empty()) {
            PlaceAtPoint(SpSelectItem, kBoxX0, kBoxTopY);
            SpSelectItem->setVisible(true);
            SpSelectSlot->setVisible(false);
            PlaceAtPoint(BtEquip, kBoxX0, kBoxTopY);
            Holds.Show(BtEquip, true);
            ChangeItemDetail(ListItemSort.front().ID);
        } else {
            ChangeItemDetail(0);
        }
    }

    // This must follow the selection, because each button is handed over with its visibility at
    // this moment: a drop button just shown for a worn item is registered as shown.
    for (engine::MenuItemImage* button :
         {BtClose, BtItem, BtSkill, BtExp, BtGem, BtHonor, BtUpgrade, BtDrop, BtEquip, BtTapLeft, BtTapRight})
        Holds.Own(button, button->isVisible());
    for (engine::MenuItemImage* slot : BtSlots) Holds.Own(slot, true);
    Holds.Own(Money.Plates(), true);
    // The lesson comes after the normal set-up, so it can hide the drop or equip button that the
    // selection has just shown.
    if (TutorialStep == MainTutorialStep::Equipment) {
        Holds.Show(BtDrop, false);
        Holds.Show(BtEquip, false);
        Holds.HoldAll(kLessonHold);
        BuildTutorial();
        SetTutorial();
    }
    CheckBannerAd(StoredTutorialStep(), ClickAdv);
    LbClickAd = AdGiftLabel(this, ClickAdv);
    return true;
}

void CharacterScene::onEnter() {
    engine::Layer::onEnter();
    // The back key uses the same leaving_ guard as the buttons, so the key and a tap do not start
    // two separate departures.
    KeyListener = BackKeyHandler(this, [this] { FollowBack(BackRule::ToHome, leaving_); });
}

void CharacterScene::onExit() {
    // ListItemBt holds plain pointers to buttons that belong to the menu, so it is emptied before
    // the screen is torn down. The hero and item lists are filled in init alone, so entering again
    // without init would find them empty.
    ListItemBt.clear();
    ListHero.clear();
    ListItemSort.clear();
    ListEditHero.clear();
    LeaveScreen(this);
    engine::Layer::onExit();
}

void CharacterScene::PlayClick() const {
    PlayClickSound(IsMusic);
}

// The plain way out, for handlers with nothing to store; those that must save first call LeaveOnce
// with a step of their own.
void CharacterScene::LeaveTo(const Route& route) {
    LeaveOnce(leaving_, route);
}

void CharacterScene::CreateMenu() {
    MenuCharacter = AddMenu(this, kMenuZ);
    BtClose = AddButton(MenuCharacter, "CloseBt.png", 1292, 729, 0.75f, 0.75f, [this] { CloseClick(); });
    BtItem = AddButton(MenuCharacter, "ItemBt.png", 412, 736, 0.91f, 1, [this] { AllItemClick(); });
    BtSkill = AddButton(MenuCharacter, "SkillBt.png", 598, 736, 0.91f, 1, [this] { SkillClick(); });
    BtExp = AddButton(MenuCharacter, "ExpBt.png", 784, 736, 0.91f, 1, [this] { ExpClick(); });
    // The gem and honor buttons lie 100 units to either side of the upgrade button's place and
    // stay hidden until ShowUpgradeButtons shows them.
    BtGem = AddButton(MenuCharacter, "BlankBt.png", 657, 434, 1, 1, [this] { GemClick(); });
    BtHonor = AddButton(MenuCharacter, "BlankBt.png", 457, 434, 1, 1, [this] { HonorClick(); });
    Holds.Show(BtGem, false);
    Holds.Show(BtHonor, false);
    BtUpgrade = AddButton(MenuCharacter, "UpgradeBt.png", 557, 434, 1, 1, [this] { UpgradeClick(); });
    // The slot number is captured by value, since the loop variable is gone by the time a tap
    // arrives.
    for (int slot = 0; slot < 6; ++slot) {
        BtSlots[static_cast<size_t>(slot)] =
            AddButton(MenuCharacter, EmptySlotPicture(slot), kSlotPoints[slot][0], kSlotPoints[slot][1], 0.6f, 0.6f,
                      [this, slot] { SlotClick(slot); });
    }
    BtTapLeft = AddButton(MenuCharacter, "TapLeft.png", 380, 249, 0.9f, 1, [this] { TapLeftClick(); });
    BtTapRight = AddButton(MenuCharacter, "TapRight.png", 1249, 249, 0.9f, 1, [this] { TapRightClick(); });
    std::vector<engine::MenuItemImage*> boxes;
    // Boxes count from 1, so the column is (box - 1) % 6. Box 6 lands in column 5 at x 1152 in the
    // top row; box 8 lands in column 1 at x 612 in the bottom row.
    for (int box = 1; box <= kGridBoxes; ++box) {
        const float x = kBoxX0 + kBoxDx * static_cast<float>((box - 1) % 6);
        const float y = box <= 6 ? kBoxTopY : kBoxBottomY;
        boxes.push_back(AddButton(MenuCharacter, "Slots.png", x, y, 0.6f, 0.6f, [this, box] { ItemClick(box); }));
    }
    // These two are moved onto boxes and slots later. They are added after them because siblings
    // of equal depth are drawn in the order of adding.
    BtEquip = AddButton(MenuCharacter, "EquipItem.png", 1152, 174, 0.72f, 0.75f, [this] { EquipClick(); });
    BtDrop = AddButton(MenuCharacter, "DropItem.png", 887, 614, 0.72f, 0.75f, [this] { DropClick(); });
    Holds.Show(BtEquip, false);
    Holds.Show(BtDrop, false);
    // Kept in building order, so box n is at index n - 1.
    ListItemBt = std::move(boxes);

    // The prices are children of the layer, not of the buttons, so hiding a button does not hide
    // its price; both have to be switched together.
    LbPriceGem = AddLabel(this, "fonts/GreenFont.fnt", "0", 692, 430, 0.7f, 0.6f, kMiddleRight, kPriceZ);
    SpPriceGem = AddSprite(this, "GemBar.png", 712, 432, 0.7f, 0.7f, kPriceZ);
    LbPriceHonor = AddLabel(this, "fonts/GoldFont.fnt", "0", 497, 430, 0.7f, 0.6f, kMiddleRight, kPriceZ);
    SpPriceHonor = AddSprite(this, "StarBar.png", 517, 432, 0.7f, 0.7f, kPriceZ);
    for (engine::Node* node : std::initializer_list<engine::Node*>{LbPriceGem, SpPriceGem, LbPriceHonor, SpPriceHonor})
        node->setVisible(false);
}

void CharacterScene::CreateText() {
    MoneyHeaderStyle style;
    style.iconZ = kHeaderZ;
    style.counterZ = kHeaderZ;
    Money.Build(
        this, MenuCharacter, Honors, Gems, [this] { ShopHonorClick(); }, [this] { ShopGemsClick(); }, style);
}

void CharacterScene::CreateMessage() {
    SideMessageLayout layout;
    layout.line1 = "Not Enough Honors !!!";
    layout.line2 = "Do You Want Buy More Honors!";
    layout.stopsRunningSteps = false;
    BuildSideMessageBox(
        Message, this, layout, [this] { OkClick(); }, [this] { CancelClick(); });
    if (Message.Menu != nullptr) Message.Menu->setPosition(engine::Vec2(0, 1));
}

void CharacterScene::ShowMessage(bool show) {
    // The box holds nothing: the screen stays live behind it.
    if (!show) {
        Message.Close();
        return;
    }
    // The layout is passed as a callback, so Open decides when it is applied.
    Message.Open([this] { Message.ApplyLayout(MessageLayout::Question); });
}

// Switches both prices as one group: the buttons through Holds, the labels and icons directly.
void CharacterScene::ShowUpgradeButtons(bool show) {
    Holds.Show(BtGem, show);
    Holds.Show(BtHonor, show);
    for (engine::Node* node : std::initializer_list<engine::Node*>{LbPriceHonor, SpPriceHonor, LbPriceGem, SpPriceGem})
        node->setVisible(show);
}

void CharacterScene::CloseClick() {
    PlayClick();
    // A tap after a departure has begun still clicks, but must not start the save below.
    if (leaving_.Taken()) return;
    if (TutorialStep == MainTutorialStep::ItemUpgraded) {
        // The lesson ends only once its end is stored; else the home menu
        // would open on its old step.
        LeaveOnce(leaving_, Screen::Home, [this] {
            if (!ApplyTutorialDone()) {
                ShowNotSaved();
                return false;
            }
            // The step changes only after the store succeeds; a failed save leaves it at
            // ItemUpgraded, the value that selects this branch.
            TutorialStep = MainTutorialStep::Done;
            return true;
        });
        return;
    }
    LeaveTo(Screen::HeroSelection);
}

void CharacterScene::SkillClick() {
    PlayClick();
    LeaveTo(Screen::Skills);
}

void CharacterScene::ExpClick() {
    PlayClick();
    LeaveTo(Screen::Training);
}

// Leaves by way of a save, like the end of the lesson in CloseClick: a failed store shows the
// notice and answers false.
void CharacterScene::AllItemClick() {
    PlayClick();
    if (leaving_.Taken()) return;
    // Without the flag the inventory's way back would lead elsewhere.
    LeaveOnce(leaving_, Screen::Inventory, [this] {
        if (ApplyInventoryReturn()) return true;
        ShowNotSaved();
        return false;
    });
}

void CharacterScene::OkClick() {
    // The same box also reports a failed save, where OK has no shop to open and merely closes it.
    // CancelClick plays the click itself, so this test stands before PlayClick to avoid a double
    // sound.
    if (Reason == BoxReason::NotSaved) {
        CancelClick();
        return;
    }
    PlayClick();
    LeaveTo(Route::Shop(IsGemsMessage() ? ShopTab::Gem : ShopTab::Honor));
}

void CharacterScene::CancelClick() {
    PlayClick();
    ShowMessage(false);
}

// Called from the money header, so the tab is fixed here, whereas OkClick takes it from the
// message being shown.
void CharacterScene::ShopGemsClick() {
    PlayClick();
    LeaveTo(Route::Shop(ShopTab::Gem));
}

void CharacterScene::ShopHonorClick() {
    PlayClick();
    LeaveTo(Route::Shop(ShopTab::Honor));
}
