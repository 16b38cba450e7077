/*
 * Builds the training screen's backgrounds, stock labels, slot pictures and level preview, and
 * lines up the arrow and gain text behind the level. Everything is drawn from ListExp, Hero and
 * Preview, which init must have filled beforehand. Nodes without a use at the start are still
 * created, hidden or at scale zero, and kept in members so that later steps only have to change
 * them.
 */
#include <cstdio>

#include "common/DesignNodes.h"
#include "common/DesignSize.h"
#include "common/LevelCurves.h"
#include "common/NumberText.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "heroes/CharacterSceneRules.h"
#include "heroes/ExpScene.h"

using namespace design_nodes;

namespace {
constexpr char kGold[] = "fonts/GoldFont.fnt";
constexpr char kGreen[] = "fonts/GreenFont.fnt";
constexpr int kSlotZ = 10;
constexpr int kBoxZ = 100;
constexpr int kMixZ = 110;

// The three bars share place, scale and layer, so they lie exactly over each other and read as one
// bar: the empty ground, the gain and the hero's own fill.
engine::ProgressTimer* AddPreviewBar(engine::Node* screen, const char* picture, float percent) {
    return AddFillBar(screen, picture, 667, 409, 1.6f, 2.0f, percent, kBoxZ);
}
}  // namespace

void ExpScene::CreateText() {
    BgMenu = AddSprite(this, "BgMenu.png", 812, 416);
    BgItem = AddSprite(this, "BgItem.png", 812, 399);
    BgBoxItem = AddSprite(this, "BgBoxItem.png", 812, 214, 1, 0.9f);
    BgUpExp = AddSprite(this, "BarUpExp.png", 812, 598);
    SpTitle = AddSprite(this, "Bgtitle.png", 462, 736);
    LbTitle = AddLabel(this, kGold, "Experience", 462, 736, 0.8f, 0.65f, kCentre);
    for (int slot = 0; slot < kTrainingSlots; ++slot) {
        // Scale 0 keeps the picture unseen while the slot is empty. Start and step match the slot
        // buttons of CreateMenu, so picture 4 lies at 442 + 740 = 1182, right on its button.
        SpSlot[static_cast<size_t>(slot)] = AddSprite(this, "ExpSlots.png", 442.0f + 185.0f * slot, 598, 0, 0, kSlotZ);
    }
    SpSelectExp = AddSprite(this, "ItemSelected.png", 437, 214, 0.7f, 0.7f, kBoxZ);
    SpSelectExp->setVisible(false);
    for (int kind = 0; kind < kExpKinds; ++kind) {
        const DataExp& exp = ListExp[static_cast<size_t>(kind)];
        // Right-aligned 60 past the item's centre, so a longer number grows to the left over its
        // own item: kind 5 is centred at 1187 and its count ends at 1247.
        LbNumberExp[static_cast<size_t>(kind)] =
            AddLabel(this, "fonts/ComboFont.fnt", "x" + std::to_string(exp.Number), 497.0f + 150.0f * kind, 254, 0.55f,
                     0.6f, kMiddleRight, kBoxZ);
    }
    for (int kind = 0; kind < kExpKinds; ++kind) {
        const DataExp& exp = ListExp[static_cast<size_t>(kind)];
        LbItemExp[static_cast<size_t>(kind)] =
            AddLabel(this, "fonts/PinkFont.fnt", "+" + CoverExp(static_cast<float>(exp.ExpNumber)),
                     437.0f + 150.0f * kind, 164, 0.62f, 0.62f, kCentre, kBoxZ);
    }
    // Preview still equals the hero's stored values here, so the bar and texts open on the real
    // progress.
    const float progress = PreviewProgress(Preview);
    const float percent = PreviewPercent(Preview);
    LbPreviewLv = AddLabel(this, kGold, "Lv." + std::to_string(Hero.HeroLv), 387, 474, 0.85f, 0.8f, kMiddleLeft, kBoxZ);
    // The x of 0 lasts only until ShowPreviewLevel places the arrow at the end; the gain label
    // below starts the same way.
    SpUpLv = AddSprite(this, "Up.png", 0, 474);
    SpUpLv->setVisible(false);
    BarPreviewEmpty = AddPreviewBar(this, "EmptyBar.png", 100);
    BarPreviewAdd = AddPreviewBar(this, "HpBar.png", 0);
    BarPreviewExp = AddPreviewBar(this, "ExpBar.png", percent);
    LbPreviewLvExp = AddLabel(this, kGreen, CoverExp(progress), 397, 408, 0.65f, 0.65f, kMiddleLeft, kBoxZ);
    LbPreviewLvExp->setVisible(progress > 0.0f);
    LbPreviewAddExp = AddLabel(this, kGreen, "+100", 0, 471, 0.75f, 0.8f, kMiddleLeft, kBoxZ);
    LbPreviewAddExp->setVisible(false);
    LbPreviewHeroExp = AddLabel(this, kGold, CoverExp(Hero.HeroExp), 387, 344, 0.7f, 0.7f, kMiddleLeft, kBoxZ);
    LbPreviewNeedExp =
        AddLabel(this, "fonts/GrayFont.fnt", CoverExp(Hero.HeroUpExp), 932, 409, 0.65f, 0.65f, kMiddleRight, kBoxZ);
    LbPreviewPercent = AddLabel(this, kGreen, PercentText(percent), 667, 408, 0.65f, 0.65f, kCentre, kBoxZ);
    LbPreviewPercent->setVisible(false);
    LbPreviewNextExp = AddLabel(this, kGold, CoverExp(Hero.HeroTotalExp), 942, 344, 0.7f, 0.7f, kMiddleRight, kBoxZ);
    // Lies exactly on the Mix button, one layer above the preview box, as its glow.
    SpMix = AddSprite(this, "MixBtItem.png", 1077, 408, 0.8f, 0.8f, kMixZ);
    SpMix->setVisible(false);
    const DesignSize frame = DesignSize::Current();
    // Each round snaps back to scale 0.8 and full opacity within 0.001 s, then grows to 0.95 while
    // fading for 0.7 s. The action is started once here, while the sprite is still hidden.
    SpMix->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::Spawn::create(frame.ScaleTo(0.001f, 0.8f), engine::FadeIn::create(0.001f)),
                                 engine::Spawn::create(frame.ScaleTo(0.7f, 0.95f), engine::FadeOut::create(0.7f)))));
    // Must come after the level label, the arrow and the gain label exist, since it measures and
    // moves them.
    ShowPreviewLevel();
}

void ExpScene::CreateHeroDetail() {
    Panel.Build(this, Hero, LastHero, ListEditHero, true);
}

// "Lv.%d" of the preview, with the arrow and the added experience after it.
void ExpScene::ShowPreviewLevel() {
    // The text is set first because the arrow's place depends on the new width.
    LbPreviewLv->setString("Lv." + std::to_string(Preview.Lv));
    const DesignSize frame = DesignSize::Current();
    // Turns design units into screen units. If the visible width is twice kWidth, a text 90 wide
    // puts the arrow (90 + 10) * 2 = 200 after the label's x.
    const float unit = frame.visible.width / DesignSize::kWidth;
    SpUpLv->setPosition(engine::Vec2(LbPreviewLv->getPositionX() + (LbPreviewLv->getContentSize().width + 10) * unit,
                                     frame.Point(0, 474).y));
    // Measured from the arrow, so the arrow has to be moved first.
    LbPreviewAddExp->setPosition(
        engine::Vec2(SpUpLv->getPositionX() + (SpUpLv->getContentSize().width - 10) * unit, frame.Point(0, 471).y));
}
