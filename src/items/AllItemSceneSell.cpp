// The inventory's sale: the selection, its price and the confirmation box.
#include <algorithm>

#include "common/ItemPrice.h"
#include "common/NotSaved.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "items/AllItemRules.h"
#include "items/AllItemScene.h"
#include "items/AllItemStore.h"
#include "items/ItemNodes.h"

using namespace items;

namespace {
constexpr char kAskLine1[] = "Do You Want Sell This Items?";
constexpr char kAskLine2[] = "Are You Sure ?";

int PriceOf(const DataItem& item) {
    return ItemUpgradePrice(item.ItemStar, item.ItemType, item.ItemLv, item.UpLv);
}
}  // namespace

void AllItemScene::CreateMessage() {
    MessageBoxStyle style;
    style.menuZ = 110;
    style.dimZ = 200;
    style.panelZ = 100;
    style.buttonZ = 0;
    style.dimOpacity = 60;
    style.grownScaleX = 1.2f;
    style.grownScaleY = 1.0f;
    style.growSeconds = 0.2f;
    style.shrinkSeconds = 0.1f;
    style.line1 = kAskLine1;
    style.line2 = kAskLine2;
    style.panelAt = {130, 20};
    style.signAt = {130, 155};
    style.line1At = {140, 60};
    style.line2At = {140, 0};
    style.okAt = {40, -90};
    style.cancelAt = {245, -90};
    style.lineScaleX = 0.9f;
    style.lineScaleY = 0.75f;
    // Cancel closes the box for every later tap of its frame: Ok sells nothing after it.
    style.clearInCall = true;
    Message.Build(
        this, style, [this] { OkClick(); }, [this] { CancelClick(); });
}

void AllItemScene::ShowMessage(bool show) {
    Message.Show(show);
}

int AllItemScene::SetHonorSell(int /*id*/) const {
    return PriceOf(ItemSelect);
}

bool AllItemScene::CheckItemIdInList(int id) const {
    return std::find(ListSellId.begin(), ListSellId.end(), id) != ListSellId.end();
}

void AllItemScene::RemoveItemInList(int id) {
    ListSellId.erase(std::remove(ListSellId.begin(), ListSellId.end(), id), ListSellId.end());
}

void AllItemScene::ResetSelectItem() {
    for (engine::Sprite* mark : ListSelected) {
        if (mark != nullptr) mark->setVisible(false);
    }
    ListSellId.clear();
}

void AllItemScene::SellItemSelect() {
    engine::Sprite* mark =
        SelectIndex >= 0 && SelectIndex < static_cast<int>(ListSelected.size()) ? ListSelected[SelectIndex] : nullptr;
    const bool chosen = !CheckItemIdInList(ItemSelect.ID);
    if (chosen) {
        ListSellId.push_back(ItemSelect.ID);
    } else {
        RemoveItemInList(ItemSelect.ID);
    }
    if (mark != nullptr) mark->setVisible(chosen);
    // The sum of the chosen prices, never past the int range however many are chosen.
    HonorSell = SaleTotal(ListItem, ListSellId);
    SetText(LbHonorSell, std::to_string(HonorSell));
}

void AllItemScene::ClearClick() {
    PlayClickSound(IsMusic);
    HonorSell = 0;
    SetText(LbHonorSell, "0");
    ResetSelectItem();
}

void AllItemScene::SellClick() {
    if (ListSellId.empty()) return;
    PlayEffectAndTap(IsMusic, "Warning.mp3");
    // The box holds the inputs from Sell to the tap that closes it.
    Message.HoldWhileOpen(BoxHold{&Holds, kBoxHold, false, Inputs(), BoxHoldSpan::OpenToClose});
    Reason = BoxReason::Sale;
    SetText(Message.Line1, kAskLine1);
    SetText(Message.Line2, kAskLine2);
    ShowMessage(true);
}

void AllItemScene::CancelClick() {
    PlayClickSound(IsMusic);
    ShowMessage(false);
}

void AllItemScene::ShowNotSaved() {
    Message.HoldWhileOpen(BoxHold{&Holds, kBoxHold, false, Inputs(), BoxHoldSpan::OpenToClose});
    Reason = BoxReason::NotSaved;
    ::ShowNotSaved(Message, NotSavedLook{IsMusic});
}

void AllItemScene::OkClick() {
    if (Reason == BoxReason::NotSaved) {
        Reason = BoxReason::Sale;
        return CancelClick();
    }
    if (!Selling.Take()) return;
    std::vector<SaleLine> lines;
    for (int id : ListSellId) {
        const auto item =
            std::find_if(ListItem.begin(), ListItem.end(), [id](const DataItem& i) { return i.ID == id; });
        lines.push_back({id, item == ListItem.end() ? 0 : PriceOf(*item)});
    }
    const SaleResult sale = ApplySale(lines);
    if (sale.outcome != SaleOutcome::Sold) {
        // The box stays open and says so; its Ok then only closes it, with the
        // selection kept for another Sell.
        Reason = BoxReason::NotSaved;
        TurnIntoNotSaved(Message, NotSavedLook{IsMusic});
        Selling.Release();
        return;
    }
    // The box closes from the next frame on; until then its buttons must not sell again.
    Message.ShowOk(false);
    Message.ShowCancel(false);
    PlayEffectAndTap(IsMusic, "Collect.mp3");
    Honors = sale.honors;
    for (int id : ListSellId) {
        ListItem.erase(std::remove_if(ListItem.begin(), ListItem.end(), [id](const DataItem& i) { return i.ID == id; }),
                       ListItem.end());
    }
    HonorSell = 0;
    SetText(LbHonorSell, "0");
    Money.SetHonors(Honors);
    ResetSelectItem();
    ShowMessage(false);
    GetSortDataByType(TypeItem);
    GetDataInRange();
    ChangeItemDetail();
    Selling.Release();
}
