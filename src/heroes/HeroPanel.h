#pragma once

// The hero panel on the left of the equipment and training screens: the
// portrait on its plate (the custom hero with the outfit of his base form
// drawn over it), the star rank, "Level %d", the experience bar with its
// percentage, and the rows ATK, DEF, HP, KI, CRIT with their values and,
// hidden, a gain label and an arrow each.

#include <array>
#include <string>
#include <vector>

#include "data/DataEditHero.h"
#include "data/DataHero.h"

namespace engine {
class Label;
class Node;
class ProgressTimer;
class Sprite;
}  // namespace engine

struct HeroPanel {
    // Adds the nodes to `screen` at z 0. `heroName` picks the portrait and,
    // for the custom hero, the outfit layers of the first row of `outfits`
    // (plain names only). With `previewBar` a second bar ("HpBar.png", 0 %)
    // lies under the experience bar, for a preview of what is to come.
    void Build(engine::Node* screen, const DataHero& hero, const std::string& heroName,
               const std::vector<DataEditHero>& outfits, bool previewBar);

    // The five values from the hero: whole numbers, CRIT with two decimals.
    void ShowStats(const DataHero& hero);
    // Hides the five gain labels and arrows.
    void HideGains();

    engine::Sprite* SpriteBgHero = nullptr;
    engine::Sprite* SpriteBgInfo = nullptr;
    engine::Sprite* SpriteEmptyExp = nullptr;
    engine::ProgressTimer* BarExpAdd = nullptr;  // only with a preview bar
    engine::ProgressTimer* BarExp = nullptr;
    engine::Sprite* SpriteHero = nullptr;
    engine::Sprite* SpritePant = nullptr;
    engine::Sprite* SpriteShirt = nullptr;
    engine::Sprite* SpriteHair = nullptr;
    engine::Sprite* SpriteStar = nullptr;
    engine::Label* LbLevel = nullptr;
    engine::Label* LbExp = nullptr;
    engine::Label* LbExpPercent = nullptr;
    // Rows ATK, DEF, HP, KI, CRIT.
    std::array<engine::Label*, 5> LbCaption{};
    std::array<engine::Label*, 5> LbValue{};
    std::array<engine::Label*, 5> LbAdd{};
    std::array<engine::Sprite*, 5> SpUp{};
};

// Loads the sprite sheets "%s.plist" of the first row of `outfits` (hair,
// shirt, pants; "No" is none) that the panel's outfit layers are cut from.
// A name that is not plain is logged under `screen` and loads nothing.
void LoadOutfitSheets(const std::vector<DataEditHero>& outfits, const char* screen);

// The text of a stat row's value: "%d" cut toward zero, "%0.2f" for CRIT (row 4).
std::string StatRowText(size_t row, float value);
