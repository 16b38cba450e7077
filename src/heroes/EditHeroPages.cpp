// The outfit catalogue: the pieces of the chosen type, six to a page.

#include "common/AdmobHelper.h"
#include "common/DesignNodes.h"
#include "common/DesignSize.h"
#include "common/ScreenFrame.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "heroes/EditHero.h"

using namespace design_nodes;

// IsHair is not read: hair is the answer whenever neither other flag is set, including the moment
// after ResetMenuItem.
OutfitType EditHero::ActiveType() const {
    if (IsShirt) return OutfitType::Shirt;
    if (IsPant) return OutfitType::Pant;
    return OutfitType::Hair;
}

void EditHero::GetSortDataByType(std::string type) {
    // The result is a separate list of copies, so a change to a piece must also be made in
    // ListDataEditItem to survive the next call.
    ListSortEditItem = SortByType(ListDataEditItem, type);
    // The old page number may not exist in the new list, so each type starts at its first page.
    PageIndex = 0;
    // The leading :: reaches the free function, which the member of the same name would otherwise
    // hide.
    PageCount = ::PageCount(static_cast<int>(ListSortEditItem.size()));
}

// Repaints the current page from ListSortEditItem. Everything is hidden first and only the filled
// boxes are shown again, so a short last page keeps nothing from the page before. An empty list
// ends with blank boxes and no arrows.
void EditHero::GetDataInRange() {
    ShowEditHero(false);
    Holds.Show(BtTapLeft, false);
    Holds.Show(BtTapRight, false);
    const CataloguePage page = PageFor(static_cast<int>(ListSortEditItem.size()), PageIndex);
    CountInPage = page.count;
    if (CountInPage == 0) return;
    Holds.Show(BtTapRight, page.right);
    Holds.Show(BtTapLeft, page.left);
    const DesignSize frame = DesignSize::Current();
    for (size_t box = 0; box < static_cast<size_t>(CountInPage); ++box) {
        // Page 1, box 2 reads piece 1 * 6 + 2 = 8. The loop bound comes from PageFor, called with
        // the same PageIndex.
        const DataEditItem& piece = ListSortEditItem[static_cast<size_t>(PageIndex * kPiecesPerPage) + box];
        // An owned piece skips this block, and its lock, price and icon stay hidden from the call
        // above.
        if (IsLockedPiece(piece)) {
            const bool gems = CurrencyForPrice(piece.EditPrice) == OutfitCurrency::Gems;
            engine::Label* price = ListPriceLabel[box];
            engine::Sprite* icon = ListCurrencyIcon[box];
            ListLockBox[box]->setVisible(true);
            price->setVisible(true);
            icon->setVisible(true);
            price->setBMFontFilePath(gems ? "fonts/GreenFont.fnt" : "fonts/GoldFont.fnt");
            icon->setTexture(gems ? "GemBar.png" : "StarBar.png");
            price->setString(std::to_string(piece.EditPrice));
            // Beside the price, however many digits it has.
            icon->setPositionX(price->getPositionX() + frame.ScaleX(price->getContentSize().width / 2 + 30));
        }
        Holds.Show(ListItemBox[box], true);
        ListNameLabel[box]->setVisible(true);
        ListItemImage[box]->setVisible(true);
        ListBoxFrame[box]->setVisible(true);
        ListNameLabel[box]->setString(piece.EditDisplay);
        ShowPieceFrame(ListItemImage[box], piece.EditName);
    }
    // The picture's place depends on the type as well as the box, so all pictures are moved,
    // hidden ones included.
    for (size_t box = 0; box < ListItemImage.size(); ++box) {
        const DesignPoint at = PiecePicturePoint(ActiveType(), static_cast<int>(box));
        PlaceAtPoint(ListItemImage[box], at.x, at.y);
    }
}

void EditHero::ShowPieceFrame(engine::Sprite* sprite, const std::string& name) {
    if (const auto frame = PreviewFrameName(name)) {
        sprite->setSpriteFrame(*frame);
        return;
    }
    engine::log("EditHero: outfit name \"%s\" is not a plain name; drawn as a missing picture", name.c_str());
    sprite->setTexture(kMissingOutfit);
}

// Switches every part of all boxes at once, locks and prices too. GetDataInRange uses it to blank
// the page and then shows parts box by box.
void EditHero::ShowEditHero(bool visible) {
    for (engine::MenuItemImage* box : ListItemBox) Holds.Show(box, visible);
    for (engine::Sprite* picture : ListItemImage) picture->setVisible(visible);
    for (engine::Label* name : ListNameLabel) name->setVisible(visible);
    for (engine::Sprite* frame : ListBoxFrame) frame->setVisible(visible);
    for (engine::Sprite* lock : ListLockBox) lock->setVisible(visible);
    for (engine::Label* price : ListPriceLabel) price->setVisible(visible);
    for (engine::Sprite* icon : ListCurrencyIcon) icon->setVisible(visible);
}

// Brings back all three tabs and clears their flags; TabClick then marks the new one.
void EditHero::ResetMenuItem() {
    for (engine::MenuItemImage* tab : {BtHair, BtShirt, BtPant}) Holds.Show(tab, true);
    IsShirt = IsHair = IsPant = false;
}

// The flag is set after ResetMenuItem, which would clear it, and before GetDataInRange, which
// places the pictures by ActiveType. ChangeItemHero takes off a piece that was only being tried
// on.
void EditHero::TabClick(OutfitType type, engine::MenuItemImage* button) {
    PlayClickSound(IsMusic);
    ResetMenuItem();
    ResetLockEquip();
    ChangeItemHero();
    (type == OutfitType::Hair ? IsHair : type == OutfitType::Shirt ? IsShirt : IsPant) = true;
    GetSortDataByType(OutfitTypeName(type));
    GetDataInRange();
    // Hidden after the reset has shown every tab, so the active one cannot be tapped again.
    Holds.Show(button, false);
    SelectBox->setVisible(false);
}

void EditHero::HairBtClick() {
    TabClick(OutfitType::Hair, BtHair);
}
void EditHero::ShirtBtClick() {
    TabClick(OutfitType::Shirt, BtShirt);
}
void EditHero::PantBtClick() {
    TabClick(OutfitType::Pant, BtPant);
}

void EditHero::TapLeftClick() {
    if (IsMusic) engine::Audio::getInstance().playEffect("BtClick.mp3");
    // Stops at page 0, so the position computed from PageIndex cannot go negative.
    if (PageIndex > 0) --PageIndex;
    AdmobHelper::TapTic();
    ResetLockEquip();
    GetDataInRange();
    // IndexBox keeps its value and would now point at a piece of another page, so the frame and
    // the action buttons disappear until a box is tapped.
    SelectBox->setVisible(false);
}

void EditHero::TapRightClick() {
    if (IsMusic) engine::Audio::getInstance().playEffect("BtClick.mp3");
    if (PageIndex < PageCount) ++PageIndex;
    AdmobHelper::TapTic();
    // The buttons belong to the piece chosen on the old page. The preview is left alone, so a
    // piece being tried on stays on the figure while paging.
    ResetLockEquip();
    GetDataInRange();
    SelectBox->setVisible(false);
}
