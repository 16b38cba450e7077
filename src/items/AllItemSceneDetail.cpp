// The inventory's panels, the detail of the shown item and the grid slot taps.
#include "engine/Sprite.h"
#include "items/AllItemRules.h"
#include "items/AllItemScene.h"
#include "items/ItemNodes.h"

using namespace items;

namespace {
constexpr char kGold[] = "fonts/GoldFont.fnt";
}  // namespace

// Lays out the fixed panels and captions; the one label kept in a member here is the sale total,
// because tab changes, slot taps, Clear and a finished sale all rewrite it.
void AllItemScene::CreateText() {
    AddSprite(this, "BgMenu.png", 812, 416, 1, 1);
    AddSprite(this, "BgItem.png", 812, 399, 1, 1);
    AddSprite(this, "BgSellItem.png", 812, 149, 1, 1);
    AddLabel(this, kGold, "Received", 357, 144, 0.9f, 0.75f, kMiddleLeft);
    AddSprite(this, "BarSell.png", 677, 146, 1, 1);
    LbHonorSell = AddLabel(this, kGold, std::to_string(HonorSell), 737, 144, 0.72f, 0.6f, kMiddleRight);
    AddSprite(this, "StarBar.png", 757, 146, 0.65f, 0.65f);
    AddSprite(this, "MenuAllItem.png", 812, 667.7f, 1, 1);
    AddSprite(this, "Bgtitle.png", 462, 736, 1, 1);
    AddLabel(this, kGold, "Inventory", 462, 736, 0.85f, 0.65f, kCentre);
    AddSprite(this, "BgInfoItem.png", 155, 536, 1, 1);
    AddSprite(this, "BgMenuItem.png", 155, 190, 1, 1);
    Detail.Build(this, {"GloveSlot.png", "Lv:0/10"});
}

void AllItemScene::ChangeItemDetail() {
    Detail.Show(ItemSelect);
}

void AllItemScene::SetShowItemText(bool atk, bool def, bool hp, bool ki, bool crit) {
    Detail.SetShowItemText(atk, def, hp, ki, crit);
}

void AllItemScene::SetPostionText(float atk, float def, float hp, float ki, float crit) {
    Detail.SetPostionText(atk, def, hp, ki, crit);
}

void AllItemScene::ItemClick(int slot) {
    // The slot number counts within the shown page, so the page's offset is added: slot 3 on page
    // 2 is entry 2 * kItemsPerPage + 3 of ListItemByType.
    const int i = PageIndex * kItemsPerPage + slot;
    // Only filled slots are enabled; the bound is checked all the same.
    if (slot < 0 || slot >= kItemsPerPage || i < 0 || i >= static_cast<int>(ListItemByType.size())) return;
    PlayEffectAndTap(IsMusic, "Select.mp3");
    // Both members must be set before the two calls below: the detail panel shows ItemSelect, and
    // the sale toggles ItemSelect.ID and the mark at SelectIndex.
    SelectIndex = slot;
    ItemSelect = ListItemByType[static_cast<size_t>(i)];
    ChangeItemDetail();
    // The tap toggles: a second one on the same item takes it out of the sale again.
    SellItemSelect();
}
