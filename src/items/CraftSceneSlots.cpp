// The crafting screen's grid and its two workshop slots.
#include <string>

#include "common/DesignSize.h"
#include "common/PlainName.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "items/CraftScene.h"
#include "items/ItemNodes.h"
#include "items/WorkshopFrame.h"
#include "items/WorkshopRules.h"

using namespace items;

namespace {
constexpr char kSelectSound[] = "Select.mp3";

// A rate of 65 becomes "65%".
std::string RateText(int rate) {
    return std::to_string(rate) + "%";
}
}  // namespace

// The sort is given both workshop slots, so this has to run after a change to CraftItemId1 or
// CraftItemId2, never before it.
void CraftScene::GetSortData() {
    Grid.SetList(SortCraftList(ListDataItem, IsCharacter, LastHero, {CraftItemId1, CraftItemId2}));
}

void CraftScene::TapLeftClick() {
    PlayClickSound(IsMusic);
    Grid.TapLeft();
}

void CraftScene::TapRightClick() {
    PlayClickSound(IsMusic);
    Grid.TapRight();
}

void CraftScene::ItemClick(int slot) {
    // SlotFree() is asked again at each tap, since placing or dropping an item changes the answer.
    PickGridSlot(Grid, slot, IsMusic, SlotFree());
}

DataItem CraftScene::GetItemById(int id) const {
    return ItemById(ListDataItem, id);
}

// Returns the rate and, as a side effect, stores the price of the same pair in CraftCost. Read
// CraftCost only after this call. The primary item goes first, then the material.
int CraftScene::getRateCraft(int primaryId, int materialId) {
    // The leading :: is needed: without it the name would find this two-id method instead of the
    // free function that takes items.
    const WorkshopQuote quote = ::getRateCraft(GetItemById(primaryId), GetItemById(materialId));
    CraftCost = quote.cost;
    return quote.rate;
}

void CraftScene::ItemCraft1Click() {
    TapCraftSlot(true);
}

void CraftScene::ItemCraft2Click() {
    TapCraftSlot(false);
}

void CraftScene::TapCraftSlot(bool primary) {
    // The tapped slot is the one a drop empties, even when it holds nothing.
    IsCraftSlot1 = primary;
    const int id = primary ? CraftItemId1 : CraftItemId2;
    // An id below 1 marks an empty slot.
    if (id < 1) return;
    PlayEffectAndTap(IsMusic, kSelectSound);
    // The drop offer is placed over the tapped slot, so 512, 1112 and 519 must follow the places
    // of the two slot buttons in CreateMenu.
    Grid.OfferDrop(GetItemById(id), primary ? 512 : 1112, 519);
}

// Puts the selected item into the first empty slot, primary before material. If the primary was
// dropped while the material stayed, the next pick becomes the primary again. With both slots full
// only the sound plays.
void CraftScene::SelectItemClick() {
    PlayEffectAndTap(IsMusic, kSelectSound);
    const DataItem& item = Grid.SelectedItem;
    if (CraftItemId1 == 0) {
        // A new primary item starts a new craft, so the picture of the last result fades and
        // shrinks away together over 0.2 s.
        if (CraftResultImage != nullptr) {
            CraftResultImage->runAction(
                engine::Spawn::create(engine::FadeOut::create(0.2f), engine::ScaleTo::create(0.2f, 0.0f, 0.0f)));
        }
        CraftItemId1 = item.ID;
        if (CraftSlotImage1 != nullptr) {
            CraftSlotImage1->setVisible(true);
            CraftSlotImage1->setTexture(StoredPicture(item.ItemImage, "CraftItem"));
        }
        Holds.Own(BtCraftSlot1, true);
    } else if (CraftItemId2 == 0) {
        CraftItemId2 = item.ID;
        if (CraftSlotImage2 != nullptr) {
            CraftSlotImage2->setVisible(true);
            CraftSlotImage2->setTexture(StoredPicture(item.ItemImage, "CraftItem"));
        }
        Holds.Own(BtCraftSlot2, true);
    } else {
        return;
    }
    // The id is copied because item refers to Grid.SelectedItem, which belongs to the grid that
    // TakeOut is about to change.
    const int placed = item.ID;
    // Rate and cost exist only for a pair. The rate must be fetched before the cost is written,
    // because getRateCraft is what fills CraftCost.
    if (CraftItemId1 >= 1 && CraftItemId2 >= 1) {
        if (CraftButtonImage != nullptr) CraftButtonImage->setVisible(true);
        CraftRate = getRateCraft(CraftItemId1, CraftItemId2);
        SetText(LbRateValue, RateText(CraftRate));
        SetText(LbCost, std::to_string(CraftCost));
        if (LbCost != nullptr) LbCost->setVisible(true);
        if (CostStarBar != nullptr) CostStarBar->setVisible(true);
    }
    Grid.TakeOut(placed);
}

// Empties the slot that TapCraftSlot noted in IsCraftSlot1. With ids 5 and 9 and the material
// tapped last, CraftItemId2 becomes 0 and CraftItemId1 stays 5.
void CraftScene::DropItemClick() {
    PlayEffectAndTap(IsMusic, kSelectSound);
    Holds.Show(Grid.BtDropItem, false);
    if (IsCraftSlot1 && CraftItemId1 >= 1) {
        CraftItemId1 = 0;
        Holds.Own(BtCraftSlot1, false);
        if (CraftSlotImage1 != nullptr) CraftSlotImage1->setVisible(false);
    } else if (!IsCraftSlot1 && CraftItemId2 >= 1) {
        CraftItemId2 = 0;
        Holds.Own(BtCraftSlot2, false);
        if (CraftSlotImage2 != nullptr) CraftSlotImage2->setVisible(false);
    }
    // The pair is broken, so the rate returns to its starting 100%. Its label stays in view, while
    // the cost and the glowing button picture are hidden.
    CraftRate = 100;
    SetText(LbRateValue, RateText(CraftRate));
    // The casts give the list a single element type, which it could not deduce from a label and
    // two sprites.
    for (engine::Node* node : {static_cast<engine::Node*>(LbCost), static_cast<engine::Node*>(CostStarBar),
                               static_cast<engine::Node*>(CraftButtonImage)}) {
        if (node != nullptr) node->setVisible(false);
    }
    // The slot's id is already 0 here, so the sort sees the slot as empty. The selection is then
    // looked up in the new list, before the grid reads its range.
    GetSortData();
    Grid.SelectOnItsPage(Grid.SelectedItem.ID, SlotFree());
    Grid.GetDataInRange();
}
