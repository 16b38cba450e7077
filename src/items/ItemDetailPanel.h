#pragma once

// The item detail panel of the left column, the same on the inventory,
// crafting and mixing screens: the item's picture at (155, 644), its type
// word, its level against its grade's cap, and the five stat rows (caption
// at x 57, value at x 137) of which only those the grade keeps show, stacked
// from design y 502 down. Places are design points (DesignSize).

#include <array>
#include <string>

#include "data/DataItem.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

class ItemDetailPanel {
  public:
    // What the panel shows before its first item.
    struct Sample {
        std::string picture;
        std::string levelText;
    };

    // Adds the nodes to `screen` at z 0 (picture, type, level, then each
    // row's caption and value).
    void Build(engine::Node* screen, const Sample& sample);

    // Writes `item` into the panel. A grade without a cap leaves the level
    // text, and a type or grade the rows do not know leaves the rows, as they were.
    void Show(const DataItem& item);

    // Shows exactly the rows whose flag is set (ATK, DEF, HP, KI, CRIT).
    void SetShowItemText(bool atk, bool def, bool hp, bool ki, bool crit);
    // Places each row at the given offset above the frame's centre line.
    void SetPostionText(float atk, float def, float hp, float ki, float crit);

    // The nodes, owned by the screen's node tree.
    engine::Sprite* Picture = nullptr;
    engine::Label* Type = nullptr;
    engine::Label* Level = nullptr;
    std::array<engine::Label*, 5> StatNames{};
    std::array<engine::Label*, 5> StatValues{};
};
