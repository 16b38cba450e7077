#pragma once

// The inventory's rules over plain values: which items it lists and in what
// order, how the list is cut into pages, and what the detail panel writes.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataItem.h"

inline constexpr int kItemsPerPage = 15;

// The grade-and-star classes an item can be listed in, in the order of the
// "All" tab: star 6 "Unique", then stars 5 down to 1, each Pink, Gold,
// Green, White. Any other pair is never listed.
struct ItemClass {
    int star = 0;
    std::string_view grade;
};
extern const std::array<ItemClass, 21> kItemClasses;

// The place of (star, grade) in kItemClasses, or nothing.
std::optional<int> ItemClassRank(int star, std::string_view grade);

// The unworn items of `type` in display order: for "All" grouped by class in
// the order above, otherwise in the order of `items`; in both, items of one
// class keep the order of `items`.
std::vector<DataItem> SortItemsByType(const std::vector<DataItem>& items, std::string_view type);

// The index of the last page of a list of `size` items: -1 when empty.
int LastPageOf(int size);

// What one page of the grid shows: how many slots are filled and which page
// arrows lead somewhere.
struct PageView {
    int itemsInPage = 0;
    bool leftArrow = false;
    bool rightArrow = false;
    bool operator==(const PageView&) const = default;
};
PageView ViewOfPage(int size, int pageIndex);

// The detail panel's type word: "Gloves" and "Boots" for the two paired
// types, every other word as stored.
std::string ItemTypeText(std::string_view type);

// "Lv.<level>/<cap of the grade>", or nothing for a grade without a cap.
std::optional<std::string> ItemLevelText(std::string_view grade, int upLv);

// The stat rows of the detail panel for an item of this type and grade, in
// the order ATK, DEF, HP, KI, CRIT: which show (the bonuses the grade keeps)
// and each row's height as an offset above the frame's centre line; nothing
// for a type or grade the panel does not know (the rows then stay as they are).
struct StatRows {
    std::array<bool, 5> shown{};
    std::array<float, 5> offsets{};
    bool operator==(const StatRows&) const = default;
};
std::optional<StatRows> StatRowsOf(std::string_view type, std::string_view grade);

// The five value texts: the whole part of each bonus, the critical one with
// two decimals.
std::array<std::string, 5> StatValueTexts(const DataItem& item);
