#include "items/WorkshopGrid.h"

#include <algorithm>

#include "items/ItemNodes.h"
#include "common/PlainName.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "items/AllItemRules.h"
#include "items/WorkshopRules.h"

using namespace items;

namespace {
constexpr char kEmptySlot[] = "Slots.png";
constexpr float kSlotScale = 0.55f;
}  // namespace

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
        ListItemSprites.push_back(marker);
    }
}

void WorkshopGrid::BuildSlots(engine::Menu* menu, std::function<void(int)> tapped) {
    for (int i = 0; i < kWorkshopSlotsPerPage; ++i) {
        const auto at = SlotCentre(i);
        ListItemButtons.push_back(AddButton(menu, kEmptySlot, at[0], at[1], kSlotScale, [tapped, i] {
            if (tapped) tapped(i);
        }));
    }
}

void WorkshopGrid::SetList(std::vector<DataItem> items) {
    ListShowItems = std::move(items);
    SetLive(BtTapRight, false);
    SetLive(BtTapLeft, false);
    PageIndex = 0;
    PageCount = WorkshopPageCount(static_cast<int>(ListShowItems.size()));
    if (PageCount > 0) SetLive(BtTapRight, true);
}

void WorkshopGrid::GetDataInRange() {
    for (size_t k = 0; k < ListItemButtons.size(); ++k) {
        SetButtonPicture(ListItemButtons[k], kEmptySlot);
        if (ListItemButtons[k] != nullptr) ListItemButtons[k]->setEnabled(false);
        if (k < ListItemSprites.size() && ListItemSprites[k] != nullptr) ListItemSprites[k]->setVisible(false);
    }
    const PageView view = ViewOfPage(static_cast<int>(ListShowItems.size()), PageIndex, kWorkshopSlotsPerPage);
    ItemsOnPage = view.itemsInPage;
    SetLive(BtTapLeft, view.leftArrow);
    SetLive(BtTapRight, view.rightArrow);
    for (int k = 0; k < ItemsOnPage && k < static_cast<int>(ListItemButtons.size()); ++k) {
        const DataItem* item = ItemAt(k);
        if (item == nullptr) break;
        const size_t slot = static_cast<size_t>(k);
        if (item->Used == "Yes" && slot < ListItemSprites.size() && ListItemSprites[slot] != nullptr) {
            ListItemSprites[slot]->setVisible(true);
        }
        if (!item->ItemImage.empty()) {
            SetButtonPicture(ListItemButtons[slot], StoredPicture(item->ItemImage, "Workshop"));
            if (ListItemButtons[slot] != nullptr) ListItemButtons[slot]->setEnabled(true);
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

void WorkshopGrid::TurnTo(int page) {
    PageIndex = page;
    GetDataInRange();
    ChangeItemDetail();
    if (SelectFrame != nullptr) SelectFrame->setVisible(false);
    SetLive(BtSelectItem, false);
}

void WorkshopGrid::SetPostionSelect(int index, bool offerSelect) {
    SetLive(BtDropItem, false);
    if (SelectFrame != nullptr) SelectFrame->setVisible(true);
    const bool onGrid = index >= 0 && index < kWorkshopSlotsPerPage;
    if (offerSelect) {
        SetLive(BtSelectItem, true);
        if (onGrid) PlaceAt(BtSelectItem, SlotCentre(index)[0], SlotCentre(index)[1]);
    }
    if (onGrid) PlaceAt(SelectFrame, SlotCentre(index)[0], SlotCentre(index)[1]);
    ChangeItemDetail();
}

void WorkshopGrid::OfferDrop(const DataItem& item, float x, float y) {
    SetLive(BtSelectItem, false);
    SetLive(BtDropItem, true);
    PlaceAt(BtDropItem, x, y);
    SelectedItem = item;
    ChangeItemDetail();
}

void WorkshopGrid::TakeOut(int id) {
    ListShowItems.erase(std::remove_if(ListShowItems.begin(), ListShowItems.end(),
                                       [id](const DataItem& item) { return item.ID == id; }),
                        ListShowItems.end());
    if (!ListShowItems.empty()) {
        PageCount = WorkshopPageCount(static_cast<int>(ListShowItems.size()));
        if (PageIndex > PageCount) PageIndex = PageCount;
    }
    if (SelectFrame != nullptr) SelectFrame->setVisible(false);
    SetLive(BtSelectItem, false);
    GetDataInRange();
}

bool WorkshopGrid::SelectOnItsPage(int id, bool offerSelect) {
    for (size_t i = 0; i < ListShowItems.size(); ++i) {
        if (ListShowItems[i].ID != id) continue;
        const int index = static_cast<int>(i);
        PageIndex = index / kWorkshopSlotsPerPage;
        SetPostionSelect(index % kWorkshopSlotsPerPage, offerSelect);
        return true;
    }
    return false;
}

void WorkshopGrid::EnableSlots(bool enabled) {
    for (int i = 0; i < ItemsOnPage && i < static_cast<int>(ListItemButtons.size()); ++i) {
        if (ListItemButtons[static_cast<size_t>(i)] != nullptr)
            ListItemButtons[static_cast<size_t>(i)]->setEnabled(enabled);
    }
}

const DataItem* WorkshopGrid::ItemAt(int index) const {
    const long long i = static_cast<long long>(PageIndex) * kWorkshopSlotsPerPage + index;
    if (index < 0 || i < 0 || i >= static_cast<long long>(ListShowItems.size())) return nullptr;
    return &ListShowItems[static_cast<size_t>(i)];
}
