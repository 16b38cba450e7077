/*
 * Builds the hero panel and keeps its changing parts up to date. Build adds pictures, bars and
 * labels from back to front and keeps pointers to them; ShowStats and HideGains work on those
 * pointers and so need Build first. LoadOutfitSheets has to run before Build for the custom hero,
 * whose outfit layers are cut from its sheets. The five rows share one order across captions,
 * positions, values and growths.
 */
#include "heroes/HeroPanel.h"

#include "common/DesignNodes.h"
#include "common/LevelCurves.h"
#include "common/NumberText.h"
#include "common/PlainName.h"
#include "common/SettingsKeys.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "heroes/CharacterSceneRules.h"

using namespace design_nodes;

namespace {
constexpr char kWhite[] = "fonts/WhiteFont.fnt";
constexpr char kGold[] = "fonts/GoldFont.fnt";
constexpr char kGreen[] = "fonts/GreenFont.fnt";
constexpr const char* kCaptions[5] = {"ATK", "DEF", "HP", "KI", "CRIT"};
constexpr float kRowY[5] = {216, 188, 160, 132, 104};

// Both experience bars use this one position, so the one added later covers the other.
engine::ProgressTimer* AddBar(engine::Node* screen, const char* picture, float percent) {
    return AddFillBar(screen, picture, 190, 246, 0.55f, 0.9f, percent);
}

// The order must match kCaptions and kRowY; CRIT has to stay at index 4, where StatRowText
// switches to decimals.
std::array<float, 5> StatsOf(const DataHero& hero) {
    return {hero.Atk, hero.Def, hero.Hp, hero.Ki, hero.Crit};
}
}  // namespace

void LoadOutfitSheets(const std::vector<DataEditHero>& outfits, const char* screen) {
    if (outfits.empty()) return;
    const DataEditHero& outfit = outfits.front();
    for (const std::string& piece : {outfit.Hair, outfit.Shirt, outfit.Pant}) {
        if (piece == "No") continue;
        // The name becomes part of a file name, so anything but a plain name is skipped; the other
        // pieces still load.
        if (!IsPlainName(piece)) {
            engine::log("%s: outfit name \"%s\" is not a plain name, no sheet loaded", screen, piece.c_str());
            continue;
        }
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(piece + ".plist");
    }
}

std::string StatRowText(size_t row, float value) {
    // For example, 12.9 shows as "12" in the first four rows, while 1.5 in the CRIT row shows as
    // "1.50".
    return row == 4 ? TwoDecimalsText(value) : WholeText(value);
}

void HeroPanel::Build(engine::Node* screen, const DataHero& hero, const std::string& heroName,
                      const std::vector<DataEditHero>& outfits, bool previewBar) {
    const float percent = LevelProgress(hero);
    SpriteBgHero = AddSprite(screen, "BgDetailHero.png", 155, 536);
    SpriteBgInfo = AddSprite(screen, "BgCharacterInfo.png", 155, 190);
    SpriteEmptyExp = AddSprite(screen, "EmptyBar.png", 185, 246, 0.52f, 0.9f);
    // The preview bar goes in before the experience bar and so lies beneath it: only the part that
    // reaches past the present fill is seen.
    if (previewBar) BarExpAdd = AddBar(screen, "HpBar.png", 0);
    BarExp = AddBar(screen, "ExpBar.png", percent);
    SpriteHero = AddSprite(screen, HeroPortrait(heroName), 155, 544);

    if (heroName == kCustomHeroName && !outfits.empty()) {
        const DataEditHero& outfit = outfits.front();
        auto layer = [screen](const std::string& piece) -> engine::Sprite* {
            if (piece == "No") return nullptr;
            // The frame name is built only from a plain name; for any other, MissingOutfitSprite
            // decides what to show. A null sprite from either leaves that layer out.
            engine::Sprite* sprite = IsPlainName(piece)
                                         ? engine::Sprite::createWithSpriteFrameName(piece + "_luyenluc_00.png")
                                         : MissingOutfitSprite(piece, "HeroPanel");
            if (sprite == nullptr) return nullptr;
            PlaceAtPoint(sprite, 166.2f, 494.5f);
            Scale(sprite, 1.5f, 1.5f);
            screen->addChild(sprite);
            return sprite;
        };
        // Pants, shirt, hair: the later piece is drawn over the earlier one.
        SpritePant = layer(outfit.Pant);
        SpriteShirt = layer(outfit.Shirt);
        SpriteHair = layer(outfit.Hair);
    }
    SpriteStar = AddSprite(screen, "Hero" + std::to_string(hero.HeroStar) + "Sao.png", 155, 741);
    LbLevel = AddLabel(screen, kGold, "Level " + std::to_string(hero.HeroLv), 27, 274, 0.65f, 0.6f, kMiddleLeft);
    LbExp = AddLabel(screen, kWhite, "EXP", 27, 244, 0.5f, 0.4f, kMiddleLeft);
    LbExpPercent = AddLabel(screen, "fonts/GrayFont.fnt", PercentText(percent), 190, 247, 0.5f, 0.4f, kCentre);

    const std::array<float, 5> stats = StatsOf(hero);
    for (size_t row = 0; row < 5; ++row) {
        LbCaption[row] = AddLabel(screen, kWhite, kCaptions[row], 27, kRowY[row], 0.5f, 0.4f, kMiddleLeft);
        LbValue[row] = AddLabel(screen, kGold, StatRowText(row, stats[row]), 92, kRowY[row], 0.5f, 0.4f, kMiddleLeft);
    }
    const std::array<float, 5> grows = {hero.AtkGrow, hero.DefGrow, hero.HpGrow, hero.KiGrow, hero.CritGrow};
    for (size_t row = 0; row < 5; ++row) {
        // The gain labels start with the growth of a single level; the training screen overwrites
        // them with the growth of all previewed levels. They are right-aligned so that they end
        // just before the arrow at 277.
        LbAdd[row] = AddLabel(screen, kGreen, StatRowText(row, grows[row]), 267, kRowY[row], 0.45f, 0.4f, kMiddleRight);
    }
    for (size_t row = 0; row < 5; ++row) SpUp[row] = AddSprite(screen, "Up.png", 277, kRowY[row] + 2, 0.4f, 0.6f);
    HideGains();
}

void HeroPanel::ShowStats(const DataHero& hero) {
    const std::array<float, 5> stats = StatsOf(hero);
    for (size_t row = 0; row < 5; ++row) LbValue[row]->setString(StatRowText(row, stats[row]));
}

void HeroPanel::HideGains() {
    for (size_t row = 0; row < 5; ++row) {
        LbAdd[row]->setVisible(false);
        SpUp[row]->setVisible(false);
    }
}
