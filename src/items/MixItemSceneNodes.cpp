// The mixing screen's panels, buttons and message box.
#include "common/NotSaved.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "items/ItemNodes.h"
#include "items/MixItemScene.h"
#include "items/WorkshopNodes.h"

using namespace items;

namespace {
constexpr char kGold[] = "fonts/GoldFont.fnt";
constexpr char kGreen[] = "fonts/GreenFont.fnt";

// Slots are 185 apart from 442, which puts slot 2 at 812, the centre of the panel. The same
// formula stands in the mix sequence and in ItemMixClick, so a change here has to be made there
// too.
float MixSlotX(int slot) {
    return 442.0f + 185.0f * static_cast<float>(slot);
}
}  // namespace

void MixItemScene::CreateText() {
    AddSprite(this, "BgMenu.png", 812, 416, 1, 1);
    AddSprite(this, "BgItem.png", 812, 399, 1, 1);
    AddSprite(this, "MenuItemSao.png", 657, 664, 1, 1);
    AddSprite(this, "BgBoxItem.png", 812, 228, 1, 1);
    AddSprite(this, "BgInfoItem.png", 155, 536, 1, 1);
    AddSprite(this, "BgMenuItem.png", 155, 190, 1, 1);
    AddSprite(this, "Bgtitle.png", 462, 736, 1, 1);
    AddLabel(this, kGold, "Mix Items", 462, 736, 0.85f, 0.65f, kCentre);
    Money.Build(this, nullptr, Honors, Gems, {}, {}, ItemScreenHeader());
    Grid.Detail.Build(this, {"WhiteArmor1Sao.png", "Lv:1/10"});
    // The pictures wait hidden over their slots; SelectItemClick gives one its item's texture and
    // shows it.
    for (int slot = 0; slot < kMixSlots; ++slot) {
        MixSlotImages[slot] = AddSprite(this, "Slots.png", MixSlotX(slot), 537.5f, 0.55f, 0.55f, 10);
        if (MixSlotImages[slot] != nullptr) MixSlotImages[slot]->setVisible(false);
    }
    Grid.BuildMarks(this, false);
    LbRate = AddLabel(this, kGreen, "Rate", 667, 414, 2, 1.95f, kCentre, 120);
    LbRateValue = AddLabel(this, kGreen, "100%", 667, 371, 2.2f, 2.1f, kCentre, 120);
    LbPrice = AddLabel(this, kGold, "Price", 997, 414, 2, 1.95f, kMiddleRight, 120);
    LbCost = AddLabel(this, kGold, "200", 980, 371, 2.2f, 2.1f, kMiddleRight, 120);
    CostStarBar = AddSprite(this, "StarBar.png", 997, 372, 2.1f, 2.1f, 120);
    for (engine::Node* node : {static_cast<engine::Node*>(LbRate), static_cast<engine::Node*>(LbRateValue),
                               static_cast<engine::Node*>(LbPrice), static_cast<engine::Node*>(LbCost),
                               static_cast<engine::Node*>(CostStarBar)}) {
        // The price display starts large and fully transparent, the state PriceReset returns it
        // to. The cost text built above stays unseen, because SelectItemClick writes the real
        // quote before PricePopIn fades it in.
        if (node != nullptr) node->setOpacity(0);
    }
    // Built at 10 by 9 so that ShowMixOutcome can shrink it into place; ResultCleanUp grows it
    // back to this size for the next mix.
    LbSuccess = AddLabel(this, "fonts/ComboFont.fnt", "Success", 812, 394, 10, 9, kCentre, 220);
    if (LbSuccess != nullptr) {
        LbSuccess->setOpacity(0);
        LbSuccess->setVisible(false);
    }
    // Has the same picture, place and size as BtMix. The pulse runs on this copy and not on the
    // button, so the two have to be shown and hidden together.
    MixButtonImage = AddSprite(this, "MixBtItem.png", 812, 394, 0.8f, 0.8f, 120);
    if (MixButtonImage != nullptr) {
        MixButtonImage->runAction(GlowPulse(0.8f, 0.95f));
        MixButtonImage->setVisible(false);
    }
}

void MixItemScene::CreateMenu() {
    MenuMix = engine::Menu::create();
    // Without a menu the option buttons stay null; ChosenOption then answers 0 and OffersSelect
    // refuses every pick.
    if (MenuMix == nullptr) return;
    MenuMix->setPosition(engine::Vec2::ZERO);
    addChild(MenuMix);
    BtClose = AddButton(MenuMix, "CloseBt.png", 1292, 729, 0.75f, [this] { CloseClick(); });
    BtAllItem = AddButton(MenuMix, "AllItemBt.png", 155.5f, 269.5f, 1, [this] { InventoryClick(); });
    BtCraft = AddButton(MenuMix, "CraftBt.png", 155.5f, 192, 1, [this] { CraftClick(); });
    const float optionX[] = {418, 578, 736, 896};
    for (int option = 1; option <= 4; ++option) {
        BtItemMenus[option - 1] = AddButton(MenuMix, "ItemMenu" + std::to_string(option) + "Click.png",
                                            optionX[option - 1], 667.3f, 1, [this, option] { ItemMenuClick(option); });
    }
    // A hidden option button is the chosen one, so this makes star 1 the choice that init then
    // lists.
    Holds.Show(BtItemMenus[0], false);
    Grid.BtTapLeft = AddButton(MenuMix, "TapLeft.png", 367, 224, 1, [this] { TapLeftClick(); });
    Grid.BtTapRight = AddButton(MenuMix, "TapRight.png", 1252, 224, 1, [this] { TapRightClick(); });
    Grid.BuildSlots(MenuMix, [this](int slot) { ItemClick(slot); });
    // Slot 2 is added after the other four, so that at equal order it draws over them when the
    // sequence gathers them on it.
    for (int slot : {0, 1, 3, 4, 2}) {
        BtMixSlots[slot] =
            AddButton(MenuMix, "ItemMixBt.png", MixSlotX(slot), 534, 1, [this, slot] { ItemMixClick(slot); });
    }
    // The button stays hidden until SelectItemClick fills the fifth slot.
    BtMix = AddButton(MenuMix, "MixBtItem.png", 812, 394, 0.8f, [this] { MixBtClick(); });
    Holds.Show(BtMix, false);
}

void MixItemScene::CreateMessage() {
    Message.Build(
        this, WorkshopMessageStyle(), [this] { OkClick(); }, [this] { CancelClick(); });
    // Needs Message built first, because the select and drop buttons are put into its menu.
    BuildPopupButtons(
        Grid, Message.Menu, 0.68f, [this] { SelectItemClick(); }, [this] { DropItemClick(); });
}

void MixItemScene::ShowMessage(bool show) {
    Message.Show(show);
}

void MixItemScene::OpenNotice(Notice notice) {
    // Set before the box opens, since OkClick and the back key's test read it to tell the notices
    // apart.
    Shown = notice;
    // The box holds the inputs from its opening to the tap that closes it.
    Message.HoldWhileOpen(BoxHold{&Holds, kBoxHold, false, Inputs(), BoxHoldSpan::OpenToClose});
    // WorkFailed and NotSaved share one look; only the honors question goes on to the texts below.
    if (notice != Notice::NotEnoughHonors) {
        ::ShowNotSaved(Message, NotSavedLook{IsMusic});
        return;
    }
    SetText(Message.Line1, "Not Enough Honors !!!");
    SetText(Message.Line2, "Do You Want Buy More Honors?");
    Message.Open([this] { Message.ApplyLayout(MessageLayout::Question); });
}
