// The random item box, its draw animation and the drawn-item view.

#include <cstdio>

#include "common/AdmobHelper.h"
#include "common/DesignNodes.h"
#include "common/DesignSize.h"
#include "common/ItemDisplay.h"
#include "common/NumberText.h"
#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "shop/ShopScene.h"

using namespace design_nodes;

namespace {
// The pictures the box flickers through before it shows the drawn item.
constexpr const char* kFlickerPictures[] = {
    "GreenArmor2Sao.png",  "GoldBoot1Sao.png",   "WhiteEarring2Sao.png", "PinkGlimsor3Sao.png", "GoldKiMeter2Sao.png",
    "WhiteGlove4Sao.png",  "GreenArmor5Sao.png", "PinkBoot2Sao.png",     "PinkArmor2Sao.png",   "GoldKiMeter1Sao.png",
    "GreenGlove3Sao.png",  "PinkBoot5Sao.png",   "GoldEarring5Sao.png",  "WhiteArmor1Sao.png",  "WhiteGlimsor1Sao.png",
    "GoldKiMeter3Sao.png", "GreenArmor3Sao.png", "GreenGlove2Sao.png",
};

// Only the crit row uses this; the other stats go through WholeText. A crit of 0.5 becomes "0.5".
// The buffer holds the widest finite float: 39 digits, a sign, the point and one decimal take 42
// characters.
std::string OneDecimal(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%0.1f", static_cast<double>(value));
    return text;
}
}  // namespace

// Opens or closes the box by stretching its height. The contents and the button appear only after
// the box has grown, and they go before it shrinks, so they are never drawn over a half-open box.
// BtClose is held from the opening call until the closing call.
void ShopScene::ShowRandomItem(bool show) {
    // A grow or shrink may still be running. Left alone, the end callback of an earlier close
    // would hide a box that has just been opened again.
    BgItemSuccess->stopAllActions();
    if (show) {
        Holds.Hold(kItemBoxHold, {BtClose});
    } else {
        Holds.Release(kItemBoxHold);
    }
    if (show) {
        BgItemSuccess->setVisible(true);
        BgItemSuccess->runAction(
            engine::Sequence::create(ScaleToDesign(0.15f, 1.0f, 1.0f), engine::CallFunc::create([this] {
                                         BgBlackRandom->setVisible(true);
                                         RandomItemImage->setVisible(true);
                                         LbItemRandom->setVisible(true);
                                         LbTapToRandom->setVisible(true);
                                         Holds.Show(BtRandomItem, true);
                                     })));
        return;
    }
    // The same steps in reverse: contents off first, then 0.15 s of shrinking, then the flattened
    // sprite itself is hidden.
    BgItemSuccess->runAction(engine::Sequence::create(
        engine::CallFunc::create([this] {
            BgBlackRandom->setVisible(false);
            RandomItemImage->setVisible(false);
            LbItemRandom->setVisible(false);
            LbTapToRandom->setVisible(false);
            Holds.Show(BtRandomItem, false);
        }),
        ScaleToDesign(0.15f, 1.0f, 0.0f), engine::CallFunc::create([this] { BgItemSuccess->setVisible(false); })));
}

// Plays the reveal as one sequence on RandomItemImage: flicker, the drawn item's picture, a few
// pulses, box closed, item view opened. Every later step hangs on this sequence, so stopping the
// sprite's actions midway would leave the box open and the item unshown.
void ShopScene::RandomItemClick() {
    if (IsMusic) engine::Audio::getInstance().playEffect("MixItem.mp3");
    AdmobHelper::TapTic();
    IsBuyRandomItem = false;
    // Done before the animation starts, since a second tap would run a second sequence on the same
    // sprite and close the box and open the item view twice.
    Holds.Own(BtRandomItem, false);

    engine::Animation* flicker = engine::Animation::create();
    // With 18 pictures at 0.05 s each, played twice, the flicker lasts 1.8 s. The pulses and the
    // final still second add 2.8 s before the box closes.
    for (const char* picture : kFlickerPictures) flicker->addSpriteFrameWithFile(picture);
    flicker->setDelayPerUnit(0.05f);
    flicker->setLoops(2);
    const DesignSize frame = DesignSize::Current();
    // The item was drawn and stored when the box was bought; this only shows it.
    RandomItemImage->runAction(engine::Sequence::create(
        engine::Animate::create(flicker),
        engine::CallFunc::create([this] { RandomItemImage->setTexture(LastDrawnItem.ItemImage); }),
        frame.ScaleTo(0.5f, 1.2f), frame.ScaleTo(0.4f, 0.8f), frame.ScaleTo(0.5f, 1.1f), frame.ScaleTo(0.4f, 1.0f),
        frame.ScaleTo(1.0f, 1.0f), engine::CallFunc::create([this] { ShowRandomItem(false); }),
        engine::DelayTime::create(0.5f), engine::CallFunc::create([this] {
            // The 0.5 s delay before this outlasts the box's 0.15 s shrink, so the item view opens
            // once the box is gone. The flag then points the shared Close button at this view.
            ShowItem(true);
            IsShowItem = true;
        })));
}

// The arguments follow the row order of LbStatNames and LbStatValues: ATK, DEF, HP, KI, CRIT.
void ShopScene::SetShowItemText(bool atk, bool def, bool hp, bool ki, bool crit) {
    const bool shown[5] = {atk, def, hp, ki, crit};
    for (size_t row = 0; row < 5; ++row) {
        LbStatNames[row]->setVisible(shown[row]);
        LbStatValues[row]->setVisible(shown[row]);
    }
}

// Moves rows only up or down; their x stays as CreateItemDetail placed it. Offsets count from the
// centre, so -85 is design height 299 on a centre of 384.
void ShopScene::SetPostionText(float atk, float def, float hp, float ki, float crit) {
    const float offsets[5] = {atk, def, hp, ki, crit};
    const DesignSize frame = DesignSize::Current();
    for (size_t row = 0; row < 5; ++row) {
        const float y = frame.Offset(0, offsets[row]).y;
        LbStatNames[row]->setPositionY(y);
        LbStatValues[row]->setPositionY(y);
    }
}

// Fills the labels from LastDrawnItem, then opens or closes the panel. The panel, picture and
// Close button are the ones the card detail view uses too, so closing has to hide everything
// opened here.
void ShopScene::ShowItem(bool show) {
    const DataItem& item = LastDrawnItem;
    DetailImage->setTexture(item.ItemImage);
    LbItemType->setString(item.ItemType);
    if (const auto level = ItemLevelText(item.ItemLv, item.UpLv)) LbItemLevel->setString(*level);
    const float bonuses[5] = {item.AtkAdd, item.DefAdd, item.HpAdd, item.KiAdd, item.CritAdd};
    // The loop stops before row 4 because crit needs its decimal, which WholeText is not used for.
    for (size_t row = 0; row < 4; ++row) LbStatValues[row]->setString(WholeText(bonuses[row]));
    LbStatValues[4]->setString(OneDecimal(bonuses[4]));

    BgDetail->stopAllActions();
    if (show) {
        BgDetail->setVisible(true);
        BgDetail->runAction(engine::Sequence::create(ScaleToDesign(0.15f, 1.1f, 1.0f), engine::CallFunc::create([this] {
                                                         LbItemType->setVisible(true);
                                                         LbItemLevel->setVisible(true);
                                                         DetailImage->setVisible(true);
                                                         // Type and level decide which stats appear, and
                                                         // StatRowOffsets then places the rows from that same
                                                         // choice. With no result the rows keep their hidden
                                                         // state.
                                                         if (const auto rows = ShownStatRows(LastDrawnItem.ItemType,
                                                                                             LastDrawnItem.ItemLv)) {
                                                             const auto& s = *rows;
                                                             SetShowItemText(s[0], s[1], s[2], s[3], s[4]);
                                                             const std::array<float, 5> at = StatRowOffsets(s);
                                                             SetPostionText(at[0], at[1], at[2], at[3], at[4]);
                                                         }
                                                         Holds.Show(BtCloseDetail, true);
                                                     })));
        return;
    }
    // The view's contents and its Close go in the call itself, and the tabs
    // and cards come back in it, before it has shrunk.
    LbItemType->setVisible(false);
    LbItemLevel->setVisible(false);
    DetailImage->setVisible(false);
    SetShowItemText(false, false, false, false, false);
    Holds.Show(BtCloseDetail, false);
    Holds.Release(kDrawHold);
    BgDetail->runAction(engine::Sequence::create(ScaleToDesign(0.15f, 0.0f, 1.0f),
                                                 engine::CallFunc::create([this] { BgDetail->setVisible(false); })));
}

// One Close button serves two views. IsShowItem tells them apart, and the early return keeps the
// card detail view's own closing from running on top of the drawn item's.
void ShopScene::CloseDetailClick() {
    if (IsMusic) engine::Audio::getInstance().playEffect("Back.mp3");
    AdmobHelper::TapTic();
    if (IsShowItem) {
        ShowItem(false);
        IsShowItem = false;
        return;
    }
    ShowItemDetail(false);
}
