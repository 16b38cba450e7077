/*
 * Draws the unworn items page by page and the six slots, and turns presses on them into the
 * selection shown in the item panel. GetSortData rebuilds ListItemSort and returns to page 0, then
 * GetDataInRange draws the current page's share of it, so they run in that order after the worn
 * items change. A press on a box becomes an index into ListItemSort, and that item's ID goes to
 * ChangeItemDetail. Equip and Drop are single buttons, moved onto the chosen box or slot.
 */
#include "common/DesignNodes.h"
#include "common/PlainName.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "heroes/CharacterScene.h"
#include "heroes/CharacterSceneRules.h"

using namespace design_nodes;

namespace {
constexpr char kEmptyBox[] = "Slots.png";
constexpr float kSlotPoints[6][2] = {{887, 614}, {1037, 614}, {1187, 614}, {887, 484}, {1037, 484}, {1187, 484}};

// Boxes count from 1, six to a row, 135 apart. Box 8 gives column (8 - 1) % 6 = 1 and the lower
// row, so (612, 174).
engine::Vec2 BoxPoint(int box) {
    return {477.0f + 135.0f * static_cast<float>((box - 1) % 6), box <= 6 ? 309.0f : 174.0f};
}
const float* SlotPoint(int slot) {
    // A slot outside 0 to 5 falls back to the first point instead of reading past the table.
    return kSlotPoints[(slot >= 0 && slot < 6) ? slot : 0];
}
}  // namespace

void CharacterScene::GetSortData() {
    Holds.Show(BtTapLeft, false);
    Holds.Show(BtTapRight, false);
    ListItemSort = heroFound_ ? SortUnwornItems(ListItem) : std::vector<DataItem>{};
    PageIndex = 0;
    LastPage = LastPageFor(static_cast<int>(ListItemSort.size()));
    if (LastPage > 0) Holds.Show(BtTapRight, true);
}

void CharacterScene::GetDataInRange() {
    // The whole grid is emptied and made unpressable first, so boxes beyond a short last page keep
    // nothing from the page before.
    for (engine::MenuItemImage* box : ListItemBt) {
        SetButtonPicture(box, kEmptyBox);
        Holds.Own(box, false);
    }
    const int count = static_cast<int>(ListItemSort.size());
    ItemsOnPage = ItemsOnPageFor(count, PageIndex, LastPage);
    // Page 0 of several does not hide BtTapLeft here; GetSortData and TapLeftClick do that before
    // they get to this point.
    if (LastPage < 1) {
        Holds.Show(BtTapLeft, false);
        Holds.Show(BtTapRight, false);
    } else if (PageIndex == LastPage) {
        Holds.Show(BtTapRight, false);
        if (PageIndex > 0) Holds.Show(BtTapLeft, true);
    } else {
        Holds.Show(BtTapRight, true);
        if (PageIndex > 0) Holds.Show(BtTapLeft, true);
    }
    for (int i = 0; i < ItemsOnPage && i < static_cast<int>(ListItemBt.size()); ++i) {
        const int j = PageIndex * kGridBoxes + i;
        if (j < 0 || j >= count) continue;
        const std::string& picture = ListItemSort[static_cast<size_t>(j)].ItemImage;
        // An item without a picture leaves its box drawn as empty and not pressable.
        if (picture.empty()) continue;
        SetButtonPicture(ListItemBt[static_cast<size_t>(i)], StoredPicture(picture, "CharacterScene"));
        Holds.Own(ListItemBt[static_cast<size_t>(i)], true);
    }
}

void CharacterScene::ChangeItemHero() {
    SpSelectItem->setVisible(false);
    for (int slot = 0; slot < 6; ++slot) {
        const int id = SlotItemId(Hero, slot);
        // Both an empty slot and a worn item whose picture is not found end up with the slot's own
        // empty picture.
        std::string picture = id == 0 ? std::string() : GetImageById(id);
        if (picture.empty()) picture = EmptySlotPicture(slot);
        SetButtonPicture(BtSlots[static_cast<size_t>(slot)], StoredPicture(picture, "CharacterScene"));
    }
}

DataItem CharacterScene::GetItemByIds(int id) const {
    return FindItem(ListItem, id);
}

std::string CharacterScene::GetImageById(int id) const {
    std::string picture;
    for (const DataItem& item : ListItem) {
        if (item.ID == id) picture = item.ItemImage;
    }
    return picture;
}

int CharacterScene::GetItemHeroIdByType() const {
    const std::optional<int> slot = EquipSlotIndex(Item.ItemType);
    // The result is 0 both when the item's type has no slot and when that slot is empty.
    return slot ? SlotItemId(Hero, *slot) : 0;
}

void CharacterScene::SetPostionSelect(int slot) {
    SpSelectSlot->setVisible(true);
    PlaceAtPoint(SpSelectSlot, SlotPoint(slot)[0], SlotPoint(slot)[1]);
}

void CharacterScene::SetPostionDrop(int slot) {
    // This only moves the button, unlike SetPostionSelect, which also shows its frame; the callers
    // decide whether Drop is visible.
    PlaceAtPoint(BtDrop, SlotPoint(slot)[0], SlotPoint(slot)[1]);
}

void CharacterScene::ResetSelectItemBox() {
    for (int i = 0; i < ItemsOnPage && i < static_cast<int>(ListItemBt.size()); ++i)
        Holds.Own(ListItemBt[static_cast<size_t>(i)], true);
}

void CharacterScene::ResetSelectBt() {
    Holds.Show(BtDrop, false);
    Holds.Show(BtEquip, false);
    SpSelectItem->setVisible(false);
    SpSelectSlot->setVisible(false);
}

void CharacterScene::TapLeftClick() {
    PlayClick();
    if (PageIndex <= 0) return;
    --PageIndex;
    if (PageIndex == 0) Holds.Show(BtTapLeft, false);
    GetDataInRange();
    Holds.Show(BtTapRight, true);
    // The frames and Equip belong to a box on the page just left, so they are hidden; the item
    // panel keeps showing the last chosen item.
    SpSelectItem->setVisible(false);
    SpSelectSlot->setVisible(false);
    Holds.Show(BtEquip, false);
}

void CharacterScene::TapRightClick() {
    PlayClick();
    if (PageIndex >= LastPage) return;
    ++PageIndex;
    if (PageIndex >= LastPage) Holds.Show(BtTapRight, false);
    GetDataInRange();
    Holds.Show(BtTapLeft, true);
    SpSelectItem->setVisible(false);
    SpSelectSlot->setVisible(false);
    Holds.Show(BtEquip, false);
}

void CharacterScene::ItemClick(int box) {
    const bool tutorialBox = box == 1 && TutorialStep == kTutorialSelectItem;
    if (ListItemSort.empty()) return;
    // With twelve boxes to a page, box 3 on page 1 gives 12 + 3 - 1 = 14. A box past the end of
    // the list has no item, and the press ends without a sound.
    const int index = PageIndex * kGridBoxes + box - 1;
    if (index < 0 || index >= static_cast<int>(ListItemSort.size())) return;
    PlayClick();
    ResetSelectItemBox();
    const engine::Vec2 point = BoxPoint(box);
    PlaceAtPoint(SpSelectItem, point.x, point.y);
    SpSelectItem->setVisible(true);
    LbItemLevel->setVisible(true);
    PlaceAtPoint(BtEquip, point.x, point.y);
    Holds.Show(BtEquip, true);
    Holds.Show(BtDrop, false);
    // The chosen box stops taking presses. This has to follow ResetSelectItemBox, which makes the
    // page's boxes pressable again and would undo it.
    Holds.Own(ListItemBt[static_cast<size_t>(box - 1)], false);
    ChangeItemDetail(ListItemSort[static_cast<size_t>(index)].ID);
    if (tutorialBox) TutorialEquipHint();
}

void CharacterScene::SlotClick(int slot) {
    PlayClick();
    ResetSelectBt();
    // The loop variable hides the parameter of the same name on this line only; below it, slot is
    // the pressed index again.
    for (engine::MenuItemImage* slot : BtSlots) Holds.Own(slot, true);
    const int id = SlotItemId(Hero, slot);
    if (id > 0) {
        LbItemLevel->setVisible(true);
        ChangeItemDetail(id);
        Holds.Show(BtDrop, true);
        SetPostionDrop(slot);
        Holds.Own(BtSlots[static_cast<size_t>(slot)], false);
    } else {
        // An empty slot only gets the frame: Item and the panel stay on the previous selection.
        SetPostionSelect(slot);
    }
}
