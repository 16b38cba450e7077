#pragma once

// The item grid of the crafting and mixing screens: fourteen slots a page
// (two rows of seven from (467, 284), 115 apart, design scale 0.55), the
// paging arrows, the frame over the selected slot, the select button offered
// there while the workshop has room, and the detail panel of the selected
// item. The screen owns one, builds its nodes in its own order and calls it
// from its handlers; the list itself is the screen's rule (SortCraftList,
// SortMixList). Its buttons are the screen's: their holds are the screen's
// ButtonHolds, which the grid sets their own states in.

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "common/ButtonHolds.h"
#include "data/DataItem.h"
#include "items/ItemDetailPanel.h"

namespace engine {
class Menu;
class MenuItemImage;
class Node;
class Sprite;
}  // namespace engine

class WorkshopGrid {
  public:
    explicit WorkshopGrid(ButtonHolds& holds) : holds_(holds) {}

    // The design centre of grid slot `index` (0 to 13).
    static std::array<float, 2> SlotCentre(int index);

    // The frame (z 100) and, for the crafting screen, the fourteen worn
    // markers "UsedSelect.png" (z 10), on `screen`.
    void BuildMarks(engine::Node* screen, bool wornMarkers);
    // The fourteen slot buttons "Slots.png" in `menu`; `tapped(index)` runs
    // on a tap of slot index.
    void BuildSlots(engine::Menu* menu, std::function<void(int)> tapped);

    // A new list: back to page 0, the arrows for it.
    void SetList(std::vector<DataItem> items);
    // Fills the fourteen slots from the current page and sets the arrows.
    void GetDataInRange();
    // The first fill at the build: the page, and the detail of its first
    // item (of the default item when the list is empty).
    void ShowFirstPage();
    void TapLeft();
    void TapRight();
    // Selects `index` of the shown page: the drop button goes, the frame
    // stands on the slot and, when `offerSelect`, so does the select button;
    // the detail shows SelectedItem.
    void SetPostionSelect(int index, bool offerSelect);
    void ChangeItemDetail() { Detail.Show(SelectedItem); }
    // Takes the item `id` out of the list (it went into a workshop slot),
    // keeps the page within the shortened list and fills it again.
    void TakeOut(int id);
    // Shows the page holding item `id` with the frame on it; false when the
    // list does not hold it.
    bool SelectOnItsPage(int id, bool offerSelect);
    // Offers the drop button at (x, y), over the workshop slot holding
    // `item`, in place of the select button, and shows the item's detail.
    void OfferDrop(const DataItem& item, float x, float y);
    // Hides the select and the drop button.
    void HidePopup();
    // The grid's inputs a hold on the workshop covers: the arrows, the
    // fourteen slots and the select button (an empty slot stays off anyway).
    // The drop button is not among them.
    ButtonHolds::Buttons Inputs() const;
    // The entry shown in slot `index` of the current page, if any.
    const DataItem* ItemAt(int index) const;

    std::vector<DataItem> ListShowItems;
    int PageIndex = 0;
    int PageCount = 0;
    int ItemsOnPage = 0;
    DataItem SelectedItem;

    // The nodes, owned by the screen's node tree. The arrows and the two
    // pop-up buttons are built by the screen and handed over.
    std::vector<engine::MenuItemImage*> ListItemButtons;
    std::vector<engine::Sprite*> ListItemSprites;
    engine::Sprite* SelectFrame = nullptr;
    engine::MenuItemImage* BtTapLeft = nullptr;
    engine::MenuItemImage* BtTapRight = nullptr;
    engine::MenuItemImage* BtSelectItem = nullptr;
    engine::MenuItemImage* BtDropItem = nullptr;
    ItemDetailPanel Detail;

  private:
    ButtonHolds& holds_;
    // Shows page `page` with nothing selected on it.
    void TurnTo(int page);
};
