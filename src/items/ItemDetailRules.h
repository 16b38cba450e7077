#pragma once

// What the item detail panel of the inventory, crafting and mixing screens
// writes for an item.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "data/DataItem.h"

// The detail panel's type word: "Gloves" and "Boots" for the two paired
// types, every other word as stored.
std::string ItemTypeText(std::string_view type);

// The level text and which stat rows show: common/ItemDisplay.h.

// The stat rows of the detail panel for an item of this type and grade, in
// the order ATK, DEF, HP, KI, CRIT: which show (ShownStatRows) and each row's
// height as an offset above the frame's centre line; nothing for a type or
// grade the panel does not know (the rows then stay as they are).
struct StatRows {
    std::array<bool, 5> shown{};
    std::array<float, 5> offsets{};
    bool operator==(const StatRows&) const = default;
};
std::optional<StatRows> StatRowsOf(std::string_view type, std::string_view grade);

// The five value texts: the whole part of each bonus, the critical one with
// two decimals.
std::array<std::string, 5> StatValueTexts(const DataItem& item);
