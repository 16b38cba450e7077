// The crafting screen's panels, buttons and message box.
#include "common/DesignSize.h"
#include "common/NotSaved.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "items/CraftScene.h"
#include "items/ItemNodes.h"
#include "items/WorkshopNodes.h"

using namespace items;

namespace {
constexpr char kGold[] = "fonts/GoldFont.fnt";
constexpr char kGreen[] = "fonts/GreenFont.fnt";

// Accepts null, so the result of an Add call can be passed straight in without a check at each
// call.
void Hide(engine::Node* node) {
    if (node != nullptr) node->setVisible(false);
}
}  // namespace

// Builds the pictures and texts of the screen. The last number of an Add call is the drawing order
// among the screen's children. The slot pictures sit at 100, the craft button's picture at 119,
// the rate and cost at 120, the result at 130 and "Success" at 220. Keep those gaps: at the shared
// centre point the rate must stay readable over the button's picture, and the result must cover
// both.
void CraftScene::CreateText() {
    AddSprite(this, "BgMenu.png", 812, 416, 1, 1);
    AddSprite(this, "BgItem.png", 812, 399, 1, 1);
    AddSprite(this, "BgBoxItem.png", 812, 228, 1, 1);
    AddSprite(this, "Bgtitle.png", 462, 736, 1, 1);
    AddLabel(this, kGold, "Craft Items", 462, 736, 0.85f, 0.65f, kCentre);
    AddSprite(this, "BgInfoItem.png", 155, 536, 1, 1);
    AddSprite(this, "BgMenuItem.png", 155, 190, 1, 1);
    Money.Build(this, nullptr, Honors, Gems, {}, {}, ItemScreenHeader());
    BarCraftItem = AddSprite(this, "BarCraftItem.png", 812, 519, 1, 1);
    EffectCraftItem = AddSprite(this, "EffectCraftItem.png", 812, 519, 1, 1);
    CraftResultImage = AddSprite(this, "Slots.png", 812, 522, 0, 0, 130);
    // The result starts at scale 0 and opacity 0, which is also where the fade and shrink in
    // SelectItemClick leave it when a new primary item is placed.
    if (CraftResultImage != nullptr) CraftResultImage->setOpacity(0);
    LbPrimary = AddLabel(this, kGold, "Primary", 512, 634, 0.75f, 0.65f, kCentre);
    LbMaterial = AddLabel(this, kGold, "Material", 1112, 634, 0.75f, 0.65f, kCentre);
    LbRate = AddLabel(this, kGreen, "Rate", 812, 576, 0.65f, 0.6f, kCentre, 120);
    LbRateValue = AddLabel(this, kGreen, "100%", 817, 522, 0.85f, 0.75f, kCentre, 120);
    LbCost = AddLabel(this, kGold, "200", 837, 464, 0.65f, 0.6f, kMiddleRight, 120);
    Hide(LbCost);
    CostStarBar = AddSprite(this, "StarBar.png", 857, 465, 0.6f, 0.6f, 120);
    Hide(CostStarBar);
    LbSuccess = AddLabel(this, "fonts/ComboFont.fnt", "Success", 812, 522, 10, 9, kCentre, 220);
    if (LbSuccess != nullptr) LbSuccess->setOpacity(0);
    CraftSlotImage1 = AddSprite(this, "Slots.png", 512, 522, 0.78f, 0.78f, 100);
    Hide(CraftSlotImage1);
    CraftSlotImage2 = AddSprite(this, "Slots.png", 1112, 522, 0.78f, 0.78f, 100);
    Hide(CraftSlotImage2);
    CraftButtonImage = AddSprite(this, "BtCraftItem.png", 812, 522, 1, 1, 119);
    if (CraftButtonImage != nullptr) {
        // The pulse is started once, here. SelectItemClick and DropItemClick only switch the
        // picture's visibility, so a pulse dropped from this spot would not come back later.
        CraftButtonImage->runAction(GlowPulse(1.0f, 1.15f));
        CraftButtonImage->setVisible(false);
    }
    // The picture and level given here are only a sample, which stands until the panel's Show
    // writes a real item over it.
    Grid.Detail.Build(this, {"WhiteArmor1Sao.png", "Lv:1/10"});
    Grid.BuildMarks(this, true);
}

// Creates the one menu that holds the screen's own buttons and the grid's. The handlers capture
// this scene, and the menu is its child. When no menu can be made, the function returns before any
// button pointer is set.
void CraftScene::CreateMenu() {
    MenuCraft = engine::Menu::create();
    if (MenuCraft == nullptr) return;
    // With the menu at the origin, button places are read in the same coordinates as the sprites
    // of CreateText. BtCraft at (812, 522) therefore lies exactly under CraftButtonImage.
    MenuCraft->setPosition(engine::Vec2::ZERO);
    addChild(MenuCraft);
    BtClose = AddButton(MenuCraft, "CloseBt.png", 1292, 729, 0.75f, [this] { CloseClick(); });
    BtAllItem = AddButton(MenuCraft, "AllItemBt.png", 155.5f, 269.5f, 1, [this] { InventoryClick(); });
    BtMix = AddButton(MenuCraft, "MixBt.png", 155.5f, 117.5f, 1, [this] { MixClick(); });
    Grid.BtTapLeft = AddButton(MenuCraft, "TapLeft.png", 367, 224, 1, [this] { TapLeftClick(); });
    Grid.BtTapRight = AddButton(MenuCraft, "TapRight.png", 1252, 224, 1, [this] { TapRightClick(); });
    BtCraftSlot1 = AddButton(MenuCraft, "SelectCraftItem.png", 512, 519, 1, [this] { ItemCraft1Click(); });
    BtCraftSlot2 = AddButton(MenuCraft, "SelectCraftItem.png", 1112, 519, 1, [this] { ItemCraft2Click(); });
    BtCraft = AddButton(MenuCraft, "BtCraftItem.png", 812, 522, 1, [this] { CraftItemClick(); });
    // One handler serves the whole grid: the slot's number arrives as an argument and goes on to
    // ItemClick.
    Grid.BuildSlots(MenuCraft, [this](int slot) { ItemClick(slot); });
}

// The message box must be built first, because the grid's select and drop buttons are placed in
// Message.Menu, which is handed to BuildPopupButtons.
void CraftScene::CreateMessage() {
    Message.Build(
        this, WorkshopMessageStyle(), [this] { OkClick(); }, [this] { CancelClick(); });
    BuildPopupButtons(
        Grid, Message.Menu, 1.0f, [this] { SelectItemClick(); }, [this] { DropItemClick(); });
}

void CraftScene::ShowMessage(bool show) {
    Message.Show(show);
}

// Records the notice in Shown, writes its lines, then opens the box in one of two ways. The first
// two notices are written here and open in the Question layout, while the other two are left to
// ::ShowNotSaved.
void CraftScene::OpenNotice(Notice notice) {
    Shown = notice;
    switch (notice) {
        case Notice::NotEnoughHonors:
            SetText(Message.Line1, "Not Enough Honors !!!");
            SetText(Message.Line2, "Do You Want Buy More Honors?");
            break;
        case Notice::CannotCraft:
            SetText(Message.Line1, "This Item Can Not Be Crafted.");
            SetText(Message.Line2, "It Has No Higher Grade.");
            break;
        case Notice::WorkFailed:
        case Notice::NotSaved:
            break;
    }
    // The box holds the inputs from its opening to the tap that closes it.
    Message.HoldWhileOpen(BoxHold{&Holds, kBoxHold, false, Inputs(), BoxHoldSpan::OpenToClose});
    // The hold is set up above this branch because both ways of opening the box need it.
    if (notice == Notice::WorkFailed || notice == Notice::NotSaved) {
        ::ShowNotSaved(Message, NotSavedLook{IsMusic});
        // Returning here keeps the Question layout from being applied to a notice that
        // ::ShowNotSaved has set up.
        return;
    }
    Message.Open([this] { Message.ApplyLayout(MessageLayout::Question); });
}
