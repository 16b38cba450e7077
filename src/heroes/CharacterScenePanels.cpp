/*
 * Builds the hero and item panels and refreshes them whenever the selection, the worn items or an
 * upgrade preview changes. ChangeItemDetail is the centre: it looks up the item, redraws its rows,
 * compares it with the worn item of the same slot and sets the price that a payment will charge.
 * The comparison is kept in the Gain fields, ChangeItemAdd adds one upgrade level to it, and
 * ChangeDataHeroAdd draws the result beside the hero's stats. Rows are indexed ATK, DEF, HP, KI,
 * CRIT throughout, so the arrays must keep that order.
 */
#include <cstdio>

#include "common/DesignNodes.h"
#include "common/DesignSize.h"
#include "common/ItemPrice.h"
#include "common/NumberText.h"
#include "common/PlainName.h"
#include "common/SettingsKeys.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "heroes/CharacterScene.h"
#include "heroes/CharacterSceneRules.h"

using namespace design_nodes;

namespace {
constexpr char kWhite[] = "fonts/WhiteFont.fnt";
constexpr char kGold[] = "fonts/GoldFont.fnt";
constexpr char kGreen[] = "fonts/GreenFont.fnt";
constexpr char kRed[] = "fonts/RedFont.fnt";
constexpr const char* kCaptions[5] = {"ATK", "DEF", "HP", "KI", "CRIT"};
constexpr float kItemRowY[5] = {632, 605, 578, 551, 524};
constexpr float kPanelMiddleY = 384;

std::array<float, 5> ValuesOf(const ItemStats& s) {
    return {s.Atk, s.Def, s.Hp, s.Ki, s.Crit};
}
// The text of a row's value: whole numbers, two decimals for CRIT.
std::string OneDecimalText(float value) {
    // One decimal is kept, so 1.26 becomes "1.3". Only the first drawing of the CRIT row uses
    // this; later refreshes go through RowText.
    char text[64];
    std::snprintf(text, sizeof text, "%0.1f", static_cast<double>(value));
    return text;
}
std::string RowText(size_t row, float value) {
    return StatRowText(row, value);
}
}  // namespace

std::string CharacterScene::ImageHero(std::string name) const {
    return HeroPortrait(name);
}

void CharacterScene::GetHeroByName() {
    // The search does not stop at a match, so with duplicate names the last row wins. heroFound_
    // stays false when none matches, which keeps the grid empty and blocks equipping.
    for (const DataHero& hero : ListHero) {
        if (hero.HeroName != CurrentHeroName) continue;
        Hero = hero;
        heroFound_ = true;
    }
    if (!heroFound_)
        engine::log("CharacterScene: no hero row named \"%s\", nothing can be worn", CurrentHeroName.c_str());
}

void CharacterScene::CreateHeroDetail() {
    Panel.Build(this, Hero, CurrentHeroName, ListEditHero, false);
}

void CharacterScene::CreateItemDetail() {
    BgItemDetail = AddSprite(this, "BgItemDetail.png", 557, 548);
    BgSelectItem = AddSprite(this, "BgSelectItem.png", 1037, 548);
    BgChosenItem = AddSprite(this, "BgChosenItem.png", 812, 244);
    SpriteItem = AddSprite(this, StoredPicture(Item.ItemImage, "CharacterScene"), 442, 594, 0.8f, 0.8f);
    LbItemType = AddLabel(this, kGold, Item.ItemType, 442, 489, 0.75f, 0.6f, kCentre);
    LbItemLevel = AddLabel(this, kGold, "Lv" + std::to_string(Item.UpLv) + "/10", 532, 664, 0.65f, 0.55f, kMiddleLeft);
    const std::array<float, 5> bonuses = ValuesOf(BonusesOf(Item));
    for (size_t row = 0; row < 5; ++row) {
        LbItemCaption[row] = AddLabel(this, kWhite, kCaptions[row], 532, kItemRowY[row], 0.45f, 0.4f, kMiddleLeft);
        const std::string value = row == 4 ? "+" + OneDecimalText(bonuses[row]) : "+" + WholeText(bonuses[row]);
        LbItemValue[row] = AddLabel(this, kGold, value, 597, kItemRowY[row], 0.5f, 0.4f, kMiddleLeft);
        LbItemCaption[row]->setVisible(false);
        LbItemValue[row]->setVisible(false);
    }
    constexpr const char* kUpPlaceholders[5] = {"20", "5", "100", "60", "0.1"};
    for (size_t row = 0; row < 5; ++row) {
        LbItemUp[row] = AddLabel(this, kGreen, kUpPlaceholders[row], 762, kItemRowY[row], 0.5f, 0.4f, kMiddleRight);
        LbItemUp[row]->setVisible(false);
    }
    LbUpgrade = AddLabel(this, kWhite, "Upgrade", 532, 489, 0.55f, 0.5f, kMiddleLeft);
    LbUpgradePrice = AddLabel(this, kGold, std::to_string(100 * Item.UpLv), 657, 489, 0.55f, 0.5f, kMiddleLeft);
    // The x of 0 is temporary: PlacePriceIcon sets it at the end of this method, once the price
    // label exists and its width can be read.
    StarBarPrice = AddSprite(this, "StarBar.png", 0, 490, 0.55f, 0.55f);
    LbFullUpgrade = AddLabel(this, kWhite, "Full Upgrade", 557, 434, 0.7f, 0.65f, kCentre);
    for (engine::Node* node :
         std::initializer_list<engine::Node*>{LbUpgrade, LbUpgradePrice, StarBarPrice, LbFullUpgrade})
        node->setVisible(false);
    PlacePriceIcon();
}

void CharacterScene::PlacePriceIcon() {
    const DesignSize frame = DesignSize::Current();
    // The star follows the price text, so this must run again after each change of that text. The
    // offset is in design units scaled to the visible width: a label 80 wide gives 80 / 2 + 25 =
    // 65 units to the right of the label's position.
    const float x = LbUpgradePrice->getPositionX() +
                    (LbUpgradePrice->getContentSize().width / 2 + 25) * frame.visible.width / DesignSize::kWidth;
    StarBarPrice->setPosition(engine::Vec2(x, frame.Point(0, 490).y));
}

void CharacterScene::RefreshHeroStats() {
    Panel.ShowStats(Hero);
}

void CharacterScene::ChangeItemDetail(int id) {
    // The old gains, price, payment pair and arrows are cleared before the new item is shown.
    // Hiding the arrows matters because ChangeDataHeroAdd skips rows with no gain and would leave
    // the previous item's arrows there.
    SetGains({});
    UpgradePrice = 0;
    Item = GetItemByIds(id);
    ShowUpgradeButtons(false);
    ResetUpStatHero();

    // An item named "Slots" gets neither the Upgrade button nor the "Full Upgrade" text, even
    // though CanUpgrade accepts it. The test has to come before the plain CanUpgrade branch, which
    // would offer the upgrade.
    if (CanUpgrade(Item) && Item.ItemName == "Slots") {
        Holds.Show(BtUpgrade, false);
        LbFullUpgrade->setVisible(false);
        ResetUpgrade(false);
    } else if (CanUpgrade(Item)) {
        Holds.Show(BtUpgrade, true);
        LbFullUpgrade->setVisible(false);
        ResetUpgrade(true);
    } else {
        Holds.Show(BtUpgrade, false);
        ResetUpgrade(false);
        LbFullUpgrade->setVisible(true);
    }

    SpriteItem->setTexture(StoredPicture(Item.ItemImage, "CharacterScene"));
    LbItemType->setString(Item.ItemType);
    // The cap comes from ItemLv while the level reached is UpLv, so items of different ItemLv can
    // show different limits.
    LbItemLevel->setString("Lv." + std::to_string(Item.UpLv) + "/" + std::to_string(UpgradeCap(Item.ItemLv)));
    const std::array<float, 5> bonuses = ValuesOf(BonusesOf(Item));
    for (size_t row = 0; row < 5; ++row) LbItemValue[row]->setString("+" + RowText(row, bonuses[row]));

    const std::array<bool, 5> shown = ShownRows(Item.ItemType, Item.ItemLv);
    SetShowItemText(shown[0], shown[1], shown[2], shown[3], shown[4]);
    const std::array<float, 5> heights = RowHeights(shown);
    SetPostionText(heights[0], heights[1], heights[2], heights[3], heights[4]);
    // With an empty slot, or a type that has no slot, worn stays a default record and the item is
    // compared with that.
    DataItem worn;
    const std::optional<int> slot = EquipSlotIndex(Item.ItemType);
    if (slot && SlotItemId(Hero, *slot) > 0) worn = GetItemByIds(SlotItemId(Hero, *slot));
    if (slot) SetPostionSelect(*slot);

    SetHeroAddText(worn);
    ChangeDataHeroAdd();

    // BuyUpgrade and UpgradeItem charge from this field, so it is set together with the labels to
    // keep the price shown and the price paid equal. The icon is placed last because the new text
    // may have another width.
    UpgradePrice = GetMoneyUpItem();
    LbPriceGem->setString(std::to_string(ItemGemPrice(UpgradePrice)));
    LbPriceHonor->setString(std::to_string(UpgradePrice));
    LbUpgradePrice->setString(std::to_string(UpgradePrice));
    PlacePriceIcon();
}

void CharacterScene::SetShowItemText(bool atk, bool def, bool hp, bool ki, bool crit) {
    const bool flags[5] = {atk, def, hp, ki, crit};
    for (size_t row = 0; row < 5; ++row) {
        LbItemCaption[row]->setVisible(false);
        LbItemValue[row]->setVisible(false);
    }
    for (size_t row = 0; row < 5; ++row) {
        LbItemCaption[row]->setVisible(flags[row]);
        LbItemValue[row]->setVisible(flags[row]);
    }
}

void CharacterScene::SetShowItemUpText(bool atk, bool def, bool hp, bool ki, bool crit) {
    const bool flags[5] = {atk, def, hp, ki, crit};
    for (size_t row = 0; row < 5; ++row) LbItemUp[row]->setVisible(flags[row]);
}

void CharacterScene::SetPostionText(float atk, float def, float hp, float ki, float crit) {
    const float heights[5] = {atk, def, hp, ki, crit};
    const DesignSize frame = DesignSize::Current();
    for (size_t row = 0; row < 5; ++row) {
        // The heights are offsets from the panel's middle: 248 gives 384 + 248 = 632, the first of
        // kItemRowY. Caption, value and increment of a row move together, hidden ones included.
        const float y = frame.Point(0, kPanelMiddleY + heights[row]).y;
        for (engine::Node* node :
             std::initializer_list<engine::Node*>{LbItemCaption[row], LbItemValue[row], LbItemUp[row]})
            node->setPositionY(y);
    }
}

// Previews one upgrade level without changing Item or Hero. It relies on the gains left by
// ChangeItemDetail and stores the sum back into them, so it should run once per selection.
void CharacterScene::ChangeItemAdd() {
    const ItemStats step = UpgradeIncrements(Item.ItemType, Item.ItemLv);
    UpAtk = step.Atk;
    UpDef = step.Def;
    UpHp = step.Hp;
    UpKi = step.Ki;
    UpCrit = step.Crit;
    const std::optional<int> slot = EquipSlotIndex(Item.ItemType);
    // The ID check keeps a missing item from matching an empty slot, since both have ID 0.
    IsItemWorn = slot && Item.ID != 0 && SlotItemId(Hero, *slot) == Item.ID;

    const std::array<bool, 5> shown = ShownRows(Item.ItemType, Item.ItemLv);
    SetShowItemUpText(shown[0], shown[1], shown[2], shown[3], shown[4]);
    const std::array<float, 5> ups = {UpAtk, UpDef, UpHp, UpKi, UpCrit};
    for (size_t row = 0; row < 5; ++row) LbItemUp[row]->setString("+" + RowText(row, ups[row]));

    // A worn item previews exactly what one level gives the hero; an unworn
    // one its difference to the worn item of the slot after one level.
    ItemStats gains = IsItemWorn ? ItemStats{} : ItemStats{GainAtk, GainDef, GainHp, GainKi, GainCrit};
    // Take an increment of 5 ATK. A worn item previews 0 + 5 = 5; an unworn one that is 8 below
    // the worn item previews -8 + 5 = -3, still a loss.
    gains.Atk += UpAtk;
    gains.Def += UpDef;
    gains.Hp += UpHp;
    gains.Ki += UpKi;
    gains.Crit += UpCrit;
    SetGains(gains);
    ChangeDataHeroAdd();
}

void CharacterScene::ResetUpgrade(bool show) {
    // The increments are cleared and their column hidden even when show is true, since they belong
    // to the preview that ChangeItemAdd opens; show governs only the price line.
    UpAtk = UpDef = UpHp = UpKi = UpCrit = 0;
    LbUpgrade->setVisible(show);
    LbUpgradePrice->setVisible(show);
    StarBarPrice->setVisible(show);
    SetShowItemUpText(false, false, false, false, false);
}

void CharacterScene::SetGains(const ItemStats& gains) {
    GainAtk = gains.Atk;
    GainDef = gains.Def;
    GainHp = gains.Hp;
    GainKi = gains.Ki;
    GainCrit = gains.Crit;
}

void CharacterScene::SetHeroAddText(DataItem worn) {
    // This only stores the difference; nothing appears on the hero panel until ChangeDataHeroAdd
    // runs.
    SetGains(StatGains(Item, worn));
}

void CharacterScene::SetLabelFont(engine::Label* label, const char* font) {
    // The text is read before the font changes and set again afterwards, so the label shows the
    // same string in the new font.
    const std::string text = label->getString();
    label->setBMFontFilePath(font, engine::Vec2::ZERO);
    label->setString(text);
}

void CharacterScene::ChangeDataHeroAdd() {
    const float gains[5] = {GainAtk, GainDef, GainHp, GainKi, GainCrit};
    for (size_t row = 0; row < 5; ++row) {
        const float gain = gains[row];
        // A row without a gain is left untouched, not hidden, so clearing old arrows is up to
        // ResetUpStatHero.
        if (gain == 0.0f) continue;
        const bool rise = gain > 0.0f;
        Panel.LbAdd[row]->setVisible(true);
        // The sign is carried by colour and arrow, not by the text: a gain of -3 is written as 3
        // in the red font with "Down.png".
        Panel.LbAdd[row]->setString(RowText(row, rise ? gain : -gain));
        SetLabelFont(Panel.LbAdd[row], rise ? kGreen : kRed);
        Panel.SpUp[row]->setVisible(true);
        Panel.SpUp[row]->setTexture(rise ? "Up.png" : "Down.png");
    }
}

void CharacterScene::ResetUpStatHero() {
    // The Gain fields are not reset here; callers that need them at zero use SetGains.
    Panel.HideGains();
}
