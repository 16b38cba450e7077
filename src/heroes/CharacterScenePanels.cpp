#include <cstdio>

#include "common/DesignSize.h"
#include "common/ItemPrice.h"
#include "common/SettingsKeys.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "heroes/CharacterScene.h"
#include "heroes/CharacterSceneRules.h"
#include "heroes/SelectHeroNodes.h"
#include "results/VictoryRules.h"

using namespace design_nodes;

namespace {
constexpr char kWhite[] = "fonts/WhiteFont.fnt";
constexpr char kGold[] = "fonts/GoldFont.fnt";
constexpr char kGreen[] = "fonts/GreenFont.fnt";
constexpr char kRed[] = "fonts/RedFont.fnt";
constexpr const char* kCaptions[5] = {"ATK", "DEF", "HP", "KI", "CRIT"};
constexpr float kHeroRowY[5] = {216, 188, 160, 132, 104};
constexpr float kItemRowY[5] = {632, 605, 578, 551, 524};
constexpr float kPanelMiddleY = 384;

std::array<float, 5> StatsOf(const DataHero& hero) {
    return {hero.Atk, hero.Def, hero.Hp, hero.Ki, hero.Crit};
}
std::array<float, 5> ValuesOf(const ItemStats& s) {
    return {s.Atk, s.Def, s.Hp, s.Ki, s.Crit};
}
// The text of a row's value: whole numbers, two decimals for CRIT.
std::string OneDecimalText(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%0.1f", static_cast<double>(value));
    return text;
}
std::string RowText(size_t row, float value) {
    return row == 4 ? TwoDecimalsText(value) : WholeText(value);
}
}  // namespace

std::string CharacterScene::ImageHero(std::string name) const {
    return HeroPortrait(name);
}

void CharacterScene::GetHeroByName() {
    for (const DataHero& hero : ListHero) {
        if (hero.HeroName != CurrentHeroName) continue;
        Hero = hero;
        heroFound_ = true;
    }
    if (!heroFound_) engine::log("CharacterScene: no hero row named \"%s\", nothing can be worn", CurrentHeroName.c_str());
}

void CharacterScene::CreateHeroDetail() {
    const float percent = LevelProgress(Hero);
    SpriteBgHero = AddSprite(this, "BgDetailHero.png", 155, 536);
    SpriteBgInfo = AddSprite(this, "BgCharacterInfo.png", 155, 190);
    SpriteEmptyExp = AddSprite(this, "EmptyBar.png", 185, 246, 0.52f, 0.9f);
    BarExp = engine::ProgressTimer::create(engine::Sprite::create("ExpBar.png"));
    if (BarExp != nullptr) {
        BarExp->setType(engine::ProgressTimer::Type::BAR);
        BarExp->setMidpoint(engine::Vec2(0, 0));
        BarExp->setBarChangeRate(engine::Vec2(1, 0));
        Scale(BarExp, 0.55f, 0.9f);
        BarExp->setPercentage(percent);
        Place(BarExp, 190, 246);
        addChild(BarExp);
    }
    SpriteHero = AddSprite(this, ImageHero(CurrentHeroName), 155, 544);

    if (CurrentHeroName == kCustomHeroName && !ListEditHero.empty()) {
        const DataEditHero& outfit = ListEditHero.front();
        auto layer = [this](const std::string& piece) -> engine::Sprite* {
            if (piece == "No") return nullptr;
            if (!IsPlainName(piece)) {
                engine::log("CharacterScene: outfit name \"%s\" is not a plain name, drawn as missing", piece.c_str());
                return nullptr;
            }
            engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(piece + "_luyenluc_00.png");
            if (sprite == nullptr) return nullptr;
            Place(sprite, 166.2f, 494.5f);
            Scale(sprite, 1.5f, 1.5f);
            addChild(sprite);
            return sprite;
        };
        SpritePant = layer(outfit.Pant);
        SpriteShirt = layer(outfit.Shirt);
        SpriteHair = layer(outfit.Hair);
    }
    SpriteStar = AddSprite(this, "Hero" + std::to_string(Hero.HeroStar) + "Sao.png", 155, 741);
    LbLevel = AddLabel(this, kGold, "Level " + std::to_string(Hero.HeroLv), 27, 274, 0.65f, 0.6f, kMiddleLeft);
    LbExp = AddLabel(this, kWhite, "EXP", 27, 244, 0.5f, 0.4f, kMiddleLeft);
    LbExpPercent = AddLabel(this, "fonts/GrayFont.fnt", PercentText(percent), 190, 247, 0.5f, 0.4f, kCentre);

    const std::array<float, 5> stats = StatsOf(Hero);
    for (size_t row = 0; row < 5; ++row) {
        LbHeroCaption[row] = AddLabel(this, kWhite, kCaptions[row], 27, kHeroRowY[row], 0.5f, 0.4f, kMiddleLeft);
        LbHeroValue[row] = AddLabel(this, kGold, RowText(row, stats[row]), 92, kHeroRowY[row], 0.5f, 0.4f, kMiddleLeft);
    }
    const std::array<float, 5> grows = {Hero.AtkGrow, Hero.DefGrow, Hero.HpGrow, Hero.KiGrow, Hero.CritGrow};
    for (size_t row = 0; row < 5; ++row) {
        LbHeroAdd[row] = AddLabel(this, kGreen, RowText(row, grows[row]), 267, kHeroRowY[row], 0.45f, 0.4f, kMiddleRight);
        LbHeroAdd[row]->setVisible(false);
    }
    for (size_t row = 0; row < 5; ++row) {
        SpHeroUp[row] = AddSprite(this, "Up.png", 277, kHeroRowY[row] + 2, 0.4f, 0.6f);
        SpHeroUp[row]->setVisible(false);
    }
}

void CharacterScene::CreateItemDetail() {
    BgItemDetail = AddSprite(this, "BgItemDetail.png", 557, 548);
    BgSelectItem = AddSprite(this, "BgSelectItem.png", 1037, 548);
    BgChosenItem = AddSprite(this, "BgChosenItem.png", 812, 244);
    SpriteItem = AddSprite(this, Item.ItemImage, 442, 594, 0.8f, 0.8f);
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
    StarBarPrice = AddSprite(this, "StarBar.png", 0, 490, 0.55f, 0.55f);
    LbFullUpgrade = AddLabel(this, kWhite, "Full Upgrade", 557, 434, 0.7f, 0.65f, kCentre);
    for (engine::Node* node : std::initializer_list<engine::Node*>{LbUpgrade, LbUpgradePrice, StarBarPrice, LbFullUpgrade})
        node->setVisible(false);
    PlacePriceIcon();
}

void CharacterScene::PlacePriceIcon() {
    const DesignSize frame = DesignSize::Current();
    const float x = LbUpgradePrice->getPositionX() +
                    (LbUpgradePrice->getContentSize().width / 2 + 25) * frame.visible.width / DesignSize::kWidth;
    StarBarPrice->setPosition(engine::Vec2(x, frame.Point(0, 490).y));
}

void CharacterScene::RefreshHeroStats() {
    const std::array<float, 5> stats = StatsOf(Hero);
    for (size_t row = 0; row < 5; ++row) LbHeroValue[row]->setString(RowText(row, stats[row]));
}

void CharacterScene::ChangeItemDetail(int id) {
    SetGains({});
    UpgradePrice = 0;
    Item = GetItemByIds(id);
    EnableShowUpgrade(false);
    ResetUpStatHero();

    if (CanUpgrade(Item) && Item.ItemName == "Slots") {
        SetShown(BtUpgrade, false);
        LbFullUpgrade->setVisible(false);
        ResetUpgrade(false);
    } else if (CanUpgrade(Item)) {
        SetShown(BtUpgrade, true);
        LbFullUpgrade->setVisible(false);
        ResetUpgrade(true);
    } else {
        SetShown(BtUpgrade, false);
        ResetUpgrade(false);
        LbFullUpgrade->setVisible(true);
    }

    SpriteItem->setTexture(Item.ItemImage);
    LbItemType->setString(Item.ItemType);
    LbItemLevel->setString("Lv." + std::to_string(Item.UpLv) + "/" + std::to_string(UpgradeCap(Item.ItemLv)));
    const std::array<float, 5> bonuses = ValuesOf(BonusesOf(Item));
    for (size_t row = 0; row < 5; ++row) LbItemValue[row]->setString("+" + RowText(row, bonuses[row]));

    const std::array<bool, 5> shown = ShownRows(Item.ItemType, Item.ItemLv);
    SetShowItemText(shown[0], shown[1], shown[2], shown[3], shown[4]);
    const std::array<float, 5> heights = RowHeights(shown);
    SetPostionText(heights[0], heights[1], heights[2], heights[3], heights[4]);
    DataItem worn;
    const std::optional<int> slot = EquipSlotIndex(Item.ItemType);
    if (slot && SlotItemId(Hero, *slot) > 0) worn = GetItemByIds(SlotItemId(Hero, *slot));
    if (slot) SetPostionSelect(*slot);

    SetHeroAddText(worn);
    ChangeDataHeroAdd();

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
        const float y = frame.Point(0, kPanelMiddleY + heights[row]).y;
        for (engine::Node* node :
             std::initializer_list<engine::Node*>{LbItemCaption[row], LbItemValue[row], LbItemUp[row]})
            node->setPositionY(y);
    }
}

void CharacterScene::ChangeItemAdd() {
    const ItemStats step = UpgradeIncrements(Item.ItemType, Item.ItemLv);
    UpAtk = step.Atk;
    UpDef = step.Def;
    UpHp = step.Hp;
    UpKi = step.Ki;
    UpCrit = step.Crit;
    const std::optional<int> slot = EquipSlotIndex(Item.ItemType);
    IsItemWorn = slot && Item.ID != 0 && SlotItemId(Hero, *slot) == Item.ID;

    const std::array<bool, 5> shown = ShownRows(Item.ItemType, Item.ItemLv);
    SetShowItemUpText(shown[0], shown[1], shown[2], shown[3], shown[4]);
    const std::array<float, 5> ups = {UpAtk, UpDef, UpHp, UpKi, UpCrit};
    for (size_t row = 0; row < 5; ++row) LbItemUp[row]->setString("+" + RowText(row, ups[row]));

    // A worn item previews exactly what one level gives the hero; an unworn
    // one its difference to the worn item of the slot after one level.
    ItemStats gains = IsItemWorn ? ItemStats{} : ItemStats{GainAtk, GainDef, GainHp, GainKi, GainCrit};
    gains.Atk += UpAtk;
    gains.Def += UpDef;
    gains.Hp += UpHp;
    gains.Ki += UpKi;
    gains.Crit += UpCrit;
    SetGains(gains);
    ChangeDataHeroAdd();
}

void CharacterScene::ResetUpgrade(bool show) {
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
    SetGains(StatGains(Item, worn));
}

void CharacterScene::SetLabelFont(engine::Label* label, const char* font) {
    const std::string text = label->getString();
    label->setBMFontFilePath(font, engine::Vec2::ZERO);
    label->setString(text);
}

void CharacterScene::ChangeDataHeroAdd() {
    const float gains[5] = {GainAtk, GainDef, GainHp, GainKi, GainCrit};
    for (size_t row = 0; row < 5; ++row) {
        const float gain = gains[row];
        if (gain == 0.0f) continue;
        const bool rise = gain > 0.0f;
        LbHeroAdd[row]->setVisible(true);
        LbHeroAdd[row]->setString(RowText(row, rise ? gain : -gain));
        SetLabelFont(LbHeroAdd[row], rise ? kGreen : kRed);
        SpHeroUp[row]->setVisible(true);
        SpHeroUp[row]->setTexture(rise ? "Up.png" : "Down.png");
    }
}

void CharacterScene::ResetUpStatHero() {
    for (size_t row = 0; row < 5; ++row) {
        LbHeroAdd[row]->setVisible(false);
        SpHeroUp[row]->setVisible(false);
    }
}
