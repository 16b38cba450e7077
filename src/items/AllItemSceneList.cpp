// The inventory's controls, its type tabs, its pages and the grid fill.
#include <algorithm>

#include "common/PlainName.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "items/AllItemRules.h"
#include "items/AllItemScene.h"
#include "items/ItemNodes.h"

using namespace items;

namespace {
constexpr char kEmptySlot[] = "Slots.png";
// Slot k sits in column k % 5 and row k / 5, so slot 7 is at 807, 414. Five columns by three rows
// allow 15 slots at most; a larger kItemsPerPage would read past these arrays.
constexpr float kGridX[] = {507, 657, 807, 957, 1117};
constexpr float kGridY[] = {564, 414, 264};
constexpr float kSlotScale = 0.7f;
}  // namespace

void AllItemScene::CreateMenu() {
    MenuMain = engine::Menu::create();
    // Without the menu nothing below is built, the marks and the money header included. ListBtItem
    // and ListSelected then stay empty, which is why GetDataInRange also bounds its loops by their
    // sizes.
    if (MenuMain == nullptr) return;
    MenuMain->setPosition(engine::Vec2::ZERO);
    addChild(MenuMain);
    BtClose = AddButton(MenuMain, "CloseBt.png", 1292, 729, 0.75f, [this] { CloseClick(); });
    BtTapLeft = AddButton(MenuMain, "TapLeft.png", 382, 414, 1, [this] { TapLeftClick(); });
    BtTapRight = AddButton(MenuMain, "TapRight.png", 1237, 414, 1, [this] { TapRightClick(); });
    BtCraft = AddButton(MenuMain, "CraftBt.png", 155.5f, 192, 1, [this] { CraftClick(); });
    BtMix = AddButton(MenuMain, "MixBt.png", 155.5f, 117.5f, 1, [this] { MixClick(); });
    BtAllItem = AddButton(MenuMain, "AllItemBtClick.png", 404, 667.7f, 1, [this] { AllItemClick(); });
    // The tab of the list in view is hidden, as TabClick does for the later ones.
    Holds.Show(BtAllItem, false);
    BtGlove = AddButton(MenuMain, "GloveBt.png", 540, 667.7f, 1, [this] { GloveClick(); });
    BtArmor = AddButton(MenuMain, "ArmorBt.png", 676, 667.7f, 1, [this] { ArmorClick(); });
    BtBoot = AddButton(MenuMain, "BootBt.png", 811.5f, 667.7f, 1, [this] { BootClick(); });
    BtGlimsor = AddButton(MenuMain, "GlimsorBt.png", 948, 667.7f, 1, [this] { GlimsorClick(); });
    BtEarring = AddButton(MenuMain, "EarringBt.png", 1084, 667.7f, 1, [this] { EarringClick(); });
    BtKiMeter = AddButton(MenuMain, "KiMeterBt.png", 1219.5f, 667.7f, 1, [this] { KiMeterClick(); });
    BtSell = AddButton(MenuMain, "SellBt.png", 1187, 144, 1, [this] { SellClick(); });
    BtClear = AddButton(MenuMain, "ClearItemBt.png", 867, 144, 1, [this] { ClearClick(); });
    for (int k = 0; k < kItemsPerPage; ++k) {
        // k is captured by value, so each button keeps its own slot number; ItemClick turns it
        // into a list entry for whichever page is shown.
        ListBtItem.push_back(
            AddButton(MenuMain, kEmptySlot, kGridX[k % 5], kGridY[k / 5], kSlotScale, [this, k] { ItemClick(k); }));
    }
    for (int k = 0; k < kItemsPerPage; ++k) {
        engine::Sprite* mark =
            AddSprite(this, "ItemSelected.png", kGridX[k % 5], kGridY[k / 5], kSlotScale, kSlotScale);
        if (mark != nullptr) mark->setVisible(false);
        // A null mark is stored as well, so that index k remains the mark of slot k; users of the
        // list test for null.
        ListSelected.push_back(mark);
    }
    Money.Build(
        this, MenuMain, Honors, Gems, [this] { ShopHonorClick(); }, [this] { ShopGemsClick(); }, ItemScreenHeader());
    Holds.Own(Money.Plates(), true);
}

// Rebuilds the filtered list and returns to page 0. It drops the sale selection but not the shown
// total, so callers reset HonorSell themselves, and they call GetDataInRange afterwards to redraw
// the slots.
void AllItemScene::GetSortDataByType(const std::string& type) {
    ListSellId.clear();
    ListItemByType = SortItemsByType(ListItem, type);
    Holds.Show(BtTapRight, false);
    Holds.Show(BtTapLeft, false);
    // An empty type gets a default item, since front() on an empty vector is undefined.
    ItemSelect = ListItemByType.empty() ? DataItem{} : ListItemByType.front();
    PageIndex = 0;
    LastPage = LastPageOf(static_cast<int>(ListItemByType.size()));
    if (LastPage > 0) Holds.Show(BtTapRight, true);
}

// Redraws the page at PageIndex in two passes: every slot is first emptied and disabled, then the
// filled ones get their picture and mark. Without the first pass, a short last page would keep
// pictures and live buttons from the page before it.
void AllItemScene::GetDataInRange() {
    auto mark = [this](int k) { return k < static_cast<int>(ListSelected.size()) ? ListSelected[k] : nullptr; };
    for (int k = 0; k < kItemsPerPage && k < static_cast<int>(ListBtItem.size()); ++k) {
        SetButtonPicture(ListBtItem[k], kEmptySlot);
        Holds.Own(ListBtItem[k], false);
        if (mark(k) != nullptr) mark(k)->setVisible(false);
    }
    const int size = static_cast<int>(ListItemByType.size());
    const PageView view = ViewOfPage(size, PageIndex);
    ItemInPage = view.itemsInPage;
    Holds.Show(BtTapLeft, view.leftArrow);
    Holds.Show(BtTapRight, view.rightArrow);
    for (int k = 0; k < ItemInPage && k < static_cast<int>(ListBtItem.size()); ++k) {
        const int i = kItemsPerPage * PageIndex + k;
        if (i < 0 || i >= size) break;
        const DataItem& item = ListItemByType[static_cast<size_t>(i)];
        // The selection is held by item ID, not by slot, so it survives a page turn and the marks
        // are worked out afresh here.
        if (CheckItemIdInList(item.ID) && mark(k) != nullptr) mark(k)->setVisible(true);
        // An item without a picture leaves its slot looking empty and not answering taps.
        if (!item.ItemImage.empty()) {
            SetButtonPicture(ListBtItem[k], StoredPicture(item.ItemImage, "AllItemScene"));
            Holds.Own(ListBtItem[k], true);
        }
    }
}

void AllItemScene::ResetMenuItem() {
    for (engine::MenuItem* tab : {BtAllItem, BtGlove, BtArmor, BtBoot, BtGlimsor, BtEarring, BtKiMeter}) {
        Holds.Show(tab, true);
    }
}

// Shared by all seven tab handlers. The list must be rebuilt before the grid is filled from it,
// and the detail panel comes last because the rebuild picks a new ItemSelect.
void AllItemScene::TabClick(const std::string& type, engine::MenuItemImage* tab) {
    PlayClickSound(IsMusic);
    // The total goes back to zero because GetSortDataByType below clears the selection it was the
    // sum of.
    HonorSell = 0;
    SetText(LbHonorSell, "0");
    TypeItem = type;
    // All tabs come back first, so that just the chosen one ends up hidden.
    ResetMenuItem();
    Holds.Show(tab, false);
    GetSortDataByType(TypeItem);
    GetDataInRange();
    ChangeItemDetail();
}

void AllItemScene::AllItemClick() {
    TabClick("All", BtAllItem);
}
void AllItemScene::GloveClick() {
    TabClick("Glove", BtGlove);
}
void AllItemScene::ArmorClick() {
    TabClick("Armor", BtArmor);
}
void AllItemScene::BootClick() {
    TabClick("Boot", BtBoot);
}
void AllItemScene::GlimsorClick() {
    TabClick("Glimsor", BtGlimsor);
}
void AllItemScene::EarringClick() {
    TabClick("Earring", BtEarring);
}
void AllItemScene::KiMeterClick() {
    TabClick("KiMeter", BtKiMeter);
}

void AllItemScene::TapRightClick() {
    PlayClickSound(IsMusic);
    // The page stops at the last one: with LastPage 2, a tap on page 2 stays there. The inner max
    // keeps the bound at 0 or above.
    PageIndex = std::min(PageIndex + 1, std::max(LastPage, 0));
    GetDataInRange();
    ChangeItemDetail();
}

void AllItemScene::TapLeftClick() {
    PlayClickSound(IsMusic);
    PageIndex = std::max(PageIndex - 1, 0);
    // A page turn leaves ItemSelect and the sale selection as they were, so the detail panel may
    // show an item from another page.
    GetDataInRange();
    ChangeItemDetail();
}
