// The inventory's panels, the detail of the shown item and the grid slot taps.
#include "common/AdmobHelper.h"
#include "common/DesignSize.h"
#include "engine/Audio.h"
#include "engine/Sprite.h"
#include "items/AllItemRules.h"
#include "items/AllItemScene.h"
#include "items/ItemNodes.h"

using namespace items;

namespace {
constexpr char kGold[] = "fonts/GoldFont.fnt";
constexpr char kWhite[] = "fonts/WhiteFont.fnt";
const engine::Vec2 kCentre{0.5f, 0.5f};
const engine::Vec2 kMiddleLeft{0.0f, 0.5f};
const engine::Vec2 kMiddleRight{1.0f, 0.5f};
constexpr float kCaptionX = 57;
constexpr float kValueX = 137;
}  // namespace

void AllItemScene::CreateText() {
    AddSprite(this, "BgMenu.png", 812, 416, 1, 1);
    AddSprite(this, "BgItem.png", 812, 399, 1, 1);
    AddSprite(this, "BgSellItem.png", 812, 149, 1, 1);
    AddLabel(this, kGold, "Received", 357, 144, kMiddleLeft, 0.9f, 0.75f);
    AddSprite(this, "BarSell.png", 677, 146, 1, 1);
    LbHonorSell = AddLabel(this, kGold, std::to_string(HonorSell), 737, 144, kMiddleRight, 0.72f, 0.6f);
    AddSprite(this, "StarBar.png", 757, 146, 0.65f, 0.65f);
    AddSprite(this, "MenuAllItem.png", 812, 667.7f, 1, 1);
    AddSprite(this, "Bgtitle.png", 462, 736, 1, 1);
    AddLabel(this, kGold, "Inventory", 462, 736, kCentre, 0.85f, 0.65f);
    AddSprite(this, "BgInfoItem.png", 155, 536, 1, 1);
    AddSprite(this, "BgMenuItem.png", 155, 190, 1, 1);
    ImgItem = AddSprite(this, "GloveSlot.png", 155, 644, 0.85f, 0.85f);
    LbItemType = AddLabel(this, kGold, "Glove", 155, 359, kCentre, 1, 0.9f);
    LbItemLv = AddLabel(this, kGold, "Lv:0/10", 155, 537, kCentre, 0.65f, 0.55f);
    const char* const captions[] = {"ATK", "DEF", "HP", "KI", "CRIT"};
    const char* const values[] = {"100", "10", "1500", "1000", "0.5"};
    engine::Label** captionLabels[] = {&LbAtk, &LbDef, &LbHp, &LbKi, &LbCrit};
    engine::Label** valueLabels[] = {&LbAtkValue, &LbDefValue, &LbHpValue, &LbKiValue, &LbCritValue};
    for (int row = 0; row < 5; ++row) {
        const float y = 502.0f - 25.0f * static_cast<float>(row);
        *captionLabels[row] = AddLabel(this, kWhite, captions[row], kCaptionX, y, kMiddleLeft, 0.5f, 0.45f);
        *valueLabels[row] = AddLabel(this, kGold, values[row], kValueX, y, kMiddleLeft, 0.5f, 0.45f);
    }
}

void AllItemScene::ChangeItemDetail() {
    if (ImgItem != nullptr) ImgItem->setTexture(ItemSelect.ItemImage);
    SetText(LbItemType, ItemTypeText(ItemSelect.ItemType));
    if (const auto level = ItemLevelText(ItemSelect.ItemLv, ItemSelect.UpLv)) SetText(LbItemLv, *level);
    const auto texts = StatValueTexts(ItemSelect);
    engine::Label* valueLabels[] = {LbAtkValue, LbDefValue, LbHpValue, LbKiValue, LbCritValue};
    for (size_t row = 0; row < 5; ++row) SetText(valueLabels[row], texts[row]);
    const auto rows = StatRowsOf(ItemSelect.ItemType, ItemSelect.ItemLv);
    if (!rows) return;
    SetShowItemText(rows->shown[0], rows->shown[1], rows->shown[2], rows->shown[3], rows->shown[4]);
    SetPostionText(rows->offsets[0], rows->offsets[1], rows->offsets[2], rows->offsets[3], rows->offsets[4]);
}

void AllItemScene::SetShowItemText(bool atk, bool def, bool hp, bool ki, bool crit) {
    const bool shown[] = {atk, def, hp, ki, crit};
    engine::Label* pairs[][2] = {{LbAtk, LbAtkValue}, {LbDef, LbDefValue}, {LbHp, LbHpValue}, {LbKi, LbKiValue},
                                 {LbCrit, LbCritValue}};
    for (auto& pair : pairs) {
        for (engine::Label* label : pair) {
            if (label != nullptr) label->setVisible(false);
        }
    }
    for (int row = 0; row < 5; ++row) {
        for (engine::Label* label : pairs[row]) {
            if (label != nullptr && shown[row]) label->setVisible(true);
        }
    }
}

void AllItemScene::SetPostionText(float atk, float def, float hp, float ki, float crit) {
    const float offsets[] = {atk, def, hp, ki, crit};
    engine::Label* pairs[][2] = {{LbAtk, LbAtkValue}, {LbDef, LbDefValue}, {LbHp, LbHpValue}, {LbKi, LbKiValue},
                                 {LbCrit, LbCritValue}};
    const DesignSize frame = DesignSize::Current();
    for (int row = 0; row < 5; ++row) {
        const float y = frame.origin.y + frame.visible.height / 2 + frame.visible.height * offsets[row] / 768.0f;
        for (engine::Label* label : pairs[row]) {
            if (label != nullptr) label->setPositionY(y);
        }
    }
}

void AllItemScene::ItemClick(int slot) {
    const int i = PageIndex * kItemsPerPage + slot;
    // Only filled slots are enabled; the bound is checked all the same.
    if (slot < 0 || slot >= kItemsPerPage || i < 0 || i >= static_cast<int>(ListItemByType.size())) return;
    if (IsMusic) engine::Audio::getInstance().playEffect("Select.mp3", false, 1.0f, 0.0f, 1.0f);
    AdmobHelper::TapTic();
    SelectIndex = slot;
    ItemSelect = ListItemByType[static_cast<size_t>(i)];
    ChangeItemDetail();
    SellItemSelect();
}
