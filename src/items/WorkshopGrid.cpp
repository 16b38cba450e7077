/*
 * Pages a list of items through fourteen fixed slot buttons and keeps one selected item in the
 * detail panel. BuildMarks and BuildSlots create the nodes once; SetList then stores a list
 * without drawing it, and GetDataInRange paints the page that PageIndex points at. Paging and
 * TakeOut change that shared state first and repaint afterwards. The paint, the taps and the
 * selection find entries by the same rule, page times fourteen plus slot.
 */
#include "items/WorkshopGrid.h"

#include <algorithm>

#include "common/PlainName.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "items/AllItemRules.h"
#include "items/ItemNodes.h"
#include "items/WorkshopRules.h"

using namespace items;

namespace {
// Both the picture a slot is built with and the one GetDataInRange puts back before each fill.
constexpr char kEmptySlot[] = "Slots.png";
constexpr float kSlotScale = 0.55f;
}  // namespace

// Seven columns to a row: index 9 is column 2 of row 1, so its centre is (467 + 230, 284 - 115) =
// (697, 169).
std::array<float, 2> WorkshopGrid::SlotCentre(int index) {
    return {467.0f + 115.0f * static_cast<float>(index % 7), 284.0f - 115.0f * static_cast<float>(index / 7)};
}

void WorkshopGrid::BuildMarks(engine::Node* screen, bool wornMarkers) {
    SelectFrame = AddSprite(screen, "ItemSelected.png", 467, 284, kSlotScale, kSlotScale, 100);
    if (SelectFrame != nullptr) SelectFrame->setVisible(false);
    if (!wornMarkers) return;
    for (int i = 0; i < kWorkshopSlotsPerPage; ++i) {
        const auto at = SlotCentre(i);
        engine::Sprite* marker = AddSprite(screen, "UsedSelect.png", at[0], at[1], kSlotScale, kSlotScale, 10);
        if (marker != nullptr) marker->setVisible(false);
        // A marker that could not be made is stored as null all the same, so that entry i still
        // belongs to slot i.
        ListItemSprites.push_back(marker);
    }
}

void WorkshopGrid::BuildSlots(engine::Menu* menu, std::function<void(int)> tapped) {
    for (int i = 0; i < kWorkshopSlotsPerPage; ++i) {
        const auto at = SlotCentre(i);
        // The slot number is captured by value, so each button reports its own position on the
        // page, not an item.
        ListItemButtons.push_back(AddButton(menu, kEmptySlot, at[0], at[1], kSlotScale, [tapped, i] {
            if (tapped) tapped(i);
        }));
    }
}

void WorkshopGrid::SetList(std::vector<DataItem> items) {
    ListShowItems = std::move(items);
    holds_.Show(BtTapRight, false);
    holds_.Show(BtTapLeft, false);
    PageIndex = 0;
    // PageCount holds the index of the last page, so any value above 0 means there is a page to
    // the right.
    PageCount = WorkshopPageCount(static_cast<int>(ListShowItems.size()));
    if (PageCount > 0) holds_.Show(BtTapRight, true);
}

// Works in two passes: every slot is first emptied, unmarked and switched off, then the page's
// items are laid over that. Without the first pass a short last page would keep pictures of the
// page before it.
void WorkshopGrid::GetDataInRange() {
    for (size_t k = 0; k < ListItemButtons.size(); ++k) {
        SetButtonPicture(ListItemButtons[k], kEmptySlot);
        holds_.Own(ListItemButtons[k], false);
        // ListItemSprites is empty when the screen was built without worn markers, hence the size
        // check.
        if (k < ListItemSprites.size() && ListItemSprites[k] != nullptr) ListItemSprites[k]->setVisible(false);
    }
    const PageView view = ViewOfPage(static_cast<int>(ListShowItems.size()), PageIndex, kWorkshopSlotsPerPage);
    ItemsOnPage = view.itemsInPage;
    holds_.Show(BtTapLeft, view.leftArrow);
    holds_.Show(BtTapRight, view.rightArrow);
    for (int k = 0; k < ItemsOnPage && k < static_cast<int>(ListItemButtons.size()); ++k) {
        const DataItem* item = ItemAt(k);
        if (item == nullptr) break;
        const size_t slot = static_cast<size_t>(k);
        if (item->Used == "Yes" && slot < ListItemSprites.size() && ListItemSprites[slot] != nullptr) {
            ListItemSprites[slot]->setVisible(true);
        }
        // An item without a picture leaves its slot looking empty and switched off.
        if (!item->ItemImage.empty()) {
            SetButtonPicture(ListItemButtons[slot], StoredPicture(item->ItemImage, "Workshop"));
            holds_.Own(ListItemButtons[slot], true);
        }
    }
}

void WorkshopGrid::ShowFirstPage() {
    GetDataInRange();
    if (const DataItem* first = ItemAt(0)) SelectedItem = *first;
    ChangeItemDetail();
}

void WorkshopGrid::TapLeft() {
    TurnTo(std::max(PageIndex - 1, 0));
}

void WorkshopGrid::TapRight() {
    TurnTo(std::min(PageIndex + 1, PageCount));
}

// PageIndex must change before the refill, which reads it. SelectedItem is kept, so the panel goes
// on showing it, while the frame is hidden because it marks a slot that now holds another item.
void WorkshopGrid::TurnTo(int page) {
    PageIndex = page;
    GetDataInRange();
    ChangeItemDetail();
    if (SelectFrame != nullptr) SelectFrame->setVisible(false);
    holds_.Show(BtSelectItem, false);
}

// SelectedItem must be set before this call, since the panel is redrawn from it. An index off the
// grid moves nothing: the frame shows where it last stood.
void WorkshopGrid::SetPostionSelect(int index, bool offerSelect) {
    holds_.Show(BtDropItem, false);
    if (SelectFrame != nullptr) SelectFrame->setVisible(true);
    const bool onGrid = index >= 0 && index < kWorkshopSlotsPerPage;
    if (offerSelect) {
        holds_.Show(BtSelectItem, true);
        if (onGrid) PlaceAtPoint(BtSelectItem, SlotCentre(index)[0], SlotCentre(index)[1]);
    }
    if (onGrid) PlaceAtPoint(SelectFrame, SlotCentre(index)[0], SlotCentre(index)[1]);
    ChangeItemDetail();
}

void WorkshopGrid::OfferDrop(const DataItem& item, float x, float y) {
    holds_.Show(BtSelectItem, false);
    holds_.Show(BtDropItem, true);
    PlaceAtPoint(BtDropItem, x, y);
    SelectedItem = item;
    ChangeItemDetail();
}

void WorkshopGrid::TakeOut(int id) {
    ListShowItems.erase(std::remove_if(ListShowItems.begin(), ListShowItems.end(),
                                       [id](const DataItem& item) { return item.ID == id; }),
                        ListShowItems.end());
    if (!ListShowItems.empty()) {
        PageCount = WorkshopPageCount(static_cast<int>(ListShowItems.size()));
        // Taking the only item off the last page makes that page vanish, so the view steps back to
        // the new last one.
        if (PageIndex > PageCount) PageIndex = PageCount;
    }
    if (SelectFrame != nullptr) SelectFrame->setVisible(false);
    holds_.Show(BtSelectItem, false);
    GetDataInRange();
}

bool WorkshopGrid::SelectOnItsPage(int id, bool offerSelect) {
    for (size_t i = 0; i < ListShowItems.size(); ++i) {
        if (ListShowItems[i].ID != id) continue;
        const int index = static_cast<int>(i);
        // List position 17 gives page 1 and slot 3.
        PageIndex = index / kWorkshopSlotsPerPage;
        SetPostionSelect(index % kWorkshopSlotsPerPage, offerSelect);
        return true;
    }
    return false;
}

void WorkshopGrid::HidePopup() {
    holds_.Show(BtSelectItem, false);
    holds_.Show(BtDropItem, false);
}

ButtonHolds::Buttons WorkshopGrid::Inputs() const {
    ButtonHolds::Buttons inputs{BtTapLeft, BtTapRight};
    inputs.insert(inputs.end(), ListItemButtons.begin(), ListItemButtons.end());
    inputs.push_back(BtSelectItem);
    return inputs;
}

// The pointer leads into ListShowItems and is good only until SetList or TakeOut changes the list.
const DataItem* WorkshopGrid::ItemAt(int index) const {
    const long long i = static_cast<long long>(PageIndex) * kWorkshopSlotsPerPage + index;
    // A negative index needs its own test: -1 on page 1 would otherwise reach entry 13, on the
    // page before.
    if (index < 0 || i < 0 || i >= static_cast<long long>(ListShowItems.size())) return nullptr;
    return &ListShowItems[static_cast<size_t>(i)];
}
