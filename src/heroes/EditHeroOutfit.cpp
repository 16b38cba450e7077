// Choosing a piece and a form, the preview, and buying, wearing and
// removing pieces.

#include "common/AdmobHelper.h"
#include "common/DesignNodes.h"
#include "common/NotSaved.h"
#include "common/ScreenFrame.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "heroes/EditHero.h"
#include "heroes/EditHeroStore.h"

using namespace design_nodes;

namespace {
// The preview loops walk this list, so a type left out of it would be neither hidden nor drawn.
constexpr OutfitType kTypes[kOutfitTypes] = {OutfitType::Hair, OutfitType::Shirt, OutfitType::Pant};
}  // namespace

// Turns page and box into a position in the sorted list: page 2, box 1 is 2 * 6 + 1 = 13. With
// eight pieces, page 1, box 3 gives 9, which is past the end and yields null. The pointer looks
// into ListSortEditItem and must not be kept across GetSortDataByType, which replaces that list.
DataEditItem* EditHero::ChosenPiece() {
    const long position = static_cast<long>(PageIndex) * kPiecesPerPage + IndexBox;
    if (position < 0 || position >= static_cast<long>(ListSortEditItem.size())) return nullptr;
    return &ListSortEditItem[static_cast<size_t>(position)];
}

DataEditHero* EditHero::FormRow() {
    // IsForm is not passed, so the base form is the case where the three other flags are all
    // false. A negative index would become a huge size_t here and fail the bound check below,
    // giving null.
    const auto form = static_cast<size_t>(FormIndex(IsVyx1, IsVyx2, IsVyx3));
    return form < ListDataEditHero.size() ? &ListDataEditHero[form] : nullptr;
}

engine::Sprite* EditHero::PreviewLayer(OutfitType type) const {
    switch (type) {
        case OutfitType::Shirt:
            return PreviewShirt;
        case OutfitType::Pant:
            return PreviewPant;
        case OutfitType::Hair:
            break;
    }
    // Hair leaves the switch by break, so it shares this return with any value the switch does not
    // name.
    return PreviewHair;
}

// ---------------------------------------------------------------- boxes and forms

void EditHero::BoxClick(int box) {
    PlayClickSound(IsMusic);
    // Box 5 gives x = 637 + 240 * 2 = 1117 and y = 244, and the action buttons then sit at y =
    // 264.
    const float x = 637.0f + 240.0f * static_cast<float>(box % 3);
    const float y = box < 3 ? 484.0f : 244.0f;
    SelectBox->setVisible(true);
    PlaceAtPoint(SelectBox, x, y);
    for (engine::MenuItemImage* button : {BtUnlock, BtEquip, BtDrop}) PlaceAtPoint(button, x, y + 20);
    // ChangeItem finds the piece through IndexBox, so the index is stored before the call.
    IndexBox = box;
    ChangeItem();
}

void EditHero::ItemBox1Click() {
    BoxClick(0);
}
void EditHero::ItemBox2Click() {
    BoxClick(1);
}
void EditHero::ItemBox3Click() {
    BoxClick(2);
}
void EditHero::ItemBox4Click() {
    BoxClick(3);
}
void EditHero::ItemBox5Click() {
    BoxClick(4);
}
void EditHero::ItemBox6Click() {
    BoxClick(5);
}

// Leaves no form flag set, a state that FormRow reads as the base form. The caller has to set one
// flag afterwards.
void EditHero::ResetFormClick() {
    for (engine::MenuItemImage* form : {BtForm, BtVyx1, BtVyx2, BtVyx3}) Holds.Show(form, true);
    IsForm = IsVyx1 = IsVyx2 = IsVyx3 = false;
}

// flag refers to one of the members that ResetFormClick clears, so it is set after the reset.
// ChangeItemHero comes last because it picks the row by these flags. The action buttons go away,
// as the chosen piece may be worn on one form and not on another; a tap on a box brings the right
// one back.
void EditHero::FormClick(engine::MenuItemImage* button, bool& flag) {
    PlayClickSound(IsMusic);
    ResetFormClick();
    ResetLockEquip();
    Holds.Show(button, false);
    flag = true;
    ChangeItemHero();
}

void EditHero::FormBtClick() {
    FormClick(BtForm, IsForm);
}
void EditHero::Vyx1BtClick() {
    FormClick(BtVyx1, IsVyx1);
}
void EditHero::Vyx2BtClick() {
    FormClick(BtVyx2, IsVyx2);
}
void EditHero::Vyx3BtClick() {
    FormClick(BtVyx3, IsVyx3);
}

void EditHero::ResetLockEquip() {
    for (engine::MenuItemImage* button : {BtUnlock, BtEquip, BtDrop}) Holds.Show(button, false);
}

// Decides what the chosen piece offers on the current form. A locked piece shows Unlock and
// records its price, a worn one shows Drop, and any other owned piece shows Equip and is tried on.
// Nothing is stored here.
void EditHero::ChangeItem() {
    ResetLockEquip();
    const DataEditItem* piece = ChosenPiece();
    if (piece == nullptr) return;
    const OutfitType type = ActiveType();
    const OutfitAction action = ActionFor(*piece, FormRow(), type);
    if (action == OutfitAction::Unlock) {
        // A locked piece is never tried on.
        Holds.Show(BtUnlock, true);
        // UnlockBtClick and showMessenge both work from this price, so it has to belong to the
        // piece whose Unlock button is showing.
        SelectedPrice = piece->EditPrice;
        return;
    }
    // Redrawing the worn outfit first clears an earlier try-on, so at most the active layer
    // differs from what the form wears.
    ChangeItemHero();
    engine::Sprite* layer = PreviewLayer(type);
    // The layer may be hidden at this point, because the form may wear nothing of this type.
    layer->setVisible(true);
    if (action == OutfitAction::Drop) {
        Holds.Show(BtDrop, true);
        return;
    }
    Holds.Show(BtEquip, true);
    ShowPieceFrame(layer, piece->EditName);
}

void EditHero::ChangeItemHero() {
    // All layers are hidden first, so a missing row or a column holding "No" leaves nothing of the
    // previous form on the figure.
    for (OutfitType type : kTypes) PreviewLayer(type)->setVisible(false);
    const DataEditHero* row = FormRow();
    if (row == nullptr) return;
    for (OutfitType type : kTypes) {
        const std::string& worn = OutfitColumn(*row, type);
        // "No" in a column means nothing of that type is worn; any other value is the name of the
        // piece.
        if (worn == "No") continue;
        engine::Sprite* layer = PreviewLayer(type);
        layer->setVisible(true);
        ShowPieceFrame(layer, worn);
    }
}

// ---------------------------------------------------------------- buying, wearing, removing

void EditHero::UnlockBtClick() {
    PlayEffect(IsMusic, "BtClick.mp3");
    Holds.Own(BtUnlock, false);
    AdmobHelper::TapTic();
    const DataEditItem* piece = ChosenPiece();
    if (piece == nullptr) return;
    const bool gems = CurrencyForPrice(SelectedPrice) == OutfitCurrency::Gems;
    // result.held replaces the gem or honor count whatever the status, while the counter in the
    // header is redrawn only after a paid purchase.
    const PieceUnlockResult result = ApplyPieceUnlock(piece->ID, SelectedPrice);
    (gems ? Gems : Honors) = result.held;
    switch (result.status) {
        case PieceUnlockStatus::Paid:
            PlayEffect(IsMusic, "Collect.mp3");
            // Repaints the page without the lock. Equip does not appear yet: the next tap on the
            // box runs ChangeItem, which offers it.
            UnlockItem();
            BtUnlock->setVisible(false);
            (gems ? Money.SetGems(Gems) : Money.SetHonors(Honors));
            CloseNotSaved();
            return;
        case PieceUnlockStatus::NotEnough:
            PlayEffect(IsMusic, "Warning.mp3");
            // Kept for OkClick, which opens the shop tab of the currency that ran short.
            IsNotEnoughGems = gems;
            reason_ = BoxReason::Shortage;
            showMessenge(true);
            return;
        case PieceUnlockStatus::WriteFailed:
            // Nothing was taken; the piece stays for sale.
            ShowNotSaved("the purchase of the outfit piece");
            return;
    }
}

// Marks the piece as owned in memory; despite how it reads, "No" in EditUnlock is the value given
// to a bought piece. Both lists are updated because ListSortEditItem holds copies: without the
// change in ListDataEditItem the lock would return at the next tab change.
bool EditHero::UnlockItem() {
    DataEditItem* piece = ChosenPiece();
    if (piece == nullptr) return false;
    piece->EditUnlock = "No";
    for (DataEditItem& item : ListDataEditItem) {
        if (item.ID == piece->ID) item.EditUnlock = "No";
    }
    GetDataInRange();
    return true;
}

void EditHero::EquipBtClick() {
    PlayEffect(IsMusic, "Select.mp3");
    AdmobHelper::TapTic();
    // A refused write has already opened its notice inside EquipItem, so the buttons stay as they
    // are and the player can try again.
    if (!EquipItem()) return;
    Holds.Show(BtEquip, false);
    Holds.Show(BtDrop, true);
    CloseNotSaved();
}

bool EditHero::EquipItem() {
    DataEditHero* row = FormRow();
    const DataEditItem* piece = ChosenPiece();
    if (row == nullptr || piece == nullptr) return false;
    // The change is made on a copy and reaches the row in memory only after the write succeeds, so
    // a refusal leaves row, preview and table in agreement.
    DataEditHero dressed = *row;
    OutfitColumn(dressed, ActiveType()) = piece->EditName;
    // Rows are numbered from 1 and forms from 0, so form 2 is stored under ID 3.
    const int id = FormIndex(IsVyx1, IsVyx2, IsVyx3) + 1;
    // Only a trace of the new row; the write itself is done by ApplyOutfitRow.
    engine::log("Statement EQUIP = UPDATE DataEditHero SET Hair = '%s' , Shirt = '%s' , Pant = '%s' WHERE ID = %d ",
                dressed.Hair.c_str(), dressed.Shirt.c_str(), dressed.Pant.c_str(), id);
    if (!ApplyOutfitRow(id, dressed)) {
        ShowNotSaved("the outfit piece put on");
        return false;
    }
    *row = dressed;
    // Reads the row again for the preview and the buttons, so it must follow the assignment.
    ChangeItem();
    return true;
}

void EditHero::DropBtClick() {
    PlayEffect(IsMusic, "Select.mp3");
    AdmobHelper::TapTic();
    if (!DropItem()) return;
    Holds.Show(BtEquip, true);
    Holds.Show(BtDrop, false);
    CloseNotSaved();
}

// Clears the active type's column on the current form without looking at the chosen piece. As in
// EquipItem, the row in memory changes only after the write.
bool EditHero::DropItem() {
    DataEditHero* row = FormRow();
    if (row == nullptr) return false;
    DataEditHero undressed = *row;
    OutfitColumn(undressed, ActiveType()) = "No";
    const int id = FormIndex(IsVyx1, IsVyx2, IsVyx3) + 1;
    if (!ApplyOutfitRow(id, undressed)) {
        ShowNotSaved("the outfit piece taken off");
        return false;
    }
    *row = undressed;
    // With "No" in the column this hides the layer. It does not touch the action buttons, so
    // DropBtClick swaps them itself.
    ChangeItemHero();
    return true;
}

// ---------------------------------------------------------------- message box

void EditHero::showMessenge(bool show) {
    // Opening depends on reason_, which the caller sets first; closing ignores it.
    if (!show) {
        Message.Close();
        return;
    }
    if (reason_ == BoxReason::NotSaved) {
        // Close waits from the opening call: the refused write is told
        // before the screen can be left.
        Message.HoldWhileOpen(BoxHold{&Holds, kBoxHold, false, {BtClose}, BoxHoldSpan::OpenToClose});
        ::ShowNotSaved(Message, NotSavedLook{IsMusic});
        return;
    }
    // A shortage owes nothing: Close still works through the pop-in and
    // waits from its end to the closing's first step.
    Message.HoldWhileOpen(BoxHold{&Holds, kBoxHold, false, {}, BoxHoldSpan::OpenToClose});
    // Uses the price of the failed purchase, so the text names the same currency that
    // IsNotEnoughGems records.
    const bool honors = CurrencyForPrice(SelectedPrice) == OutfitCurrency::Honors;
    LbMessage1->setString(honors ? "Not Enough Honors !!!" : "Not Enough Gems !!!");
    LbMessage2->setString(honors ? "Buy More Honors?" : "Buy More Gems?");
    Message.Open([this] {
        // Replaces the empty hold set before opening with one that names BtClose.
        Message.HoldWhileOpen(BoxHold{&Holds, kBoxHold, false, {BtClose}, BoxHoldSpan::OpenToClose});
        Message.ApplyLayout(MessageLayout::Question);
    });
}

// A change that landed after a refused one: the notice that nothing was
// changed is no longer true.
void EditHero::CloseNotSaved() {
    if (!TellsNotSaved()) return;
    // From here TellsNotSaved is false, so the back key works again without waiting for the box to
    // finish closing.
    reason_ = BoxReason::Shortage;
    showMessenge(false);
}

// A write that did not land: the box tells it, with Ok alone to close it.
void EditHero::ShowNotSaved(const char* what) {
    engine::platformLog(engine::LogLevel::Error, "EditHero", "%s was not stored", what);
    // Set before the box opens, since showMessenge picks its look and its hold by the reason.
    reason_ = BoxReason::NotSaved;
    showMessenge(true);
}

void EditHero::OkClick() {
    // A second Ok in the frame of the first finds the box closing.
    if (!Message.IsOpen()) return;
    PlayClickSound(IsMusic);
    if (reason_ == BoxReason::NotSaved) {
        reason_ = BoxReason::Shortage;
        showMessenge(false);
        return;
    }
    // The box is not closed here, because the whole screen is being left.
    LeaveTo(Route::Shop(IsNotEnoughGems ? ShopTab::Gem : ShopTab::Honor));
}

void EditHero::cancelClick() {
    if (!Message.IsOpen()) return;
    PlayClickSound(IsMusic);
    showMessenge(false);
}
