#pragma once

// The inventory's rules over plain values: which items it lists, in what
// order, and how the list is cut into pages.

#include <array>
#include <optional>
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

// The index of the last page of a list of `size` items, `perPage` to a
// page: -1 when empty.
int LastPageOf(int size, int perPage = kItemsPerPage);

// What one page of the grid shows: how many slots are filled and which page
// arrows lead somewhere.
struct PageView {
    int itemsInPage = 0;
    bool leftArrow = false;
    bool rightArrow = false;
    bool operator==(const PageView&) const = default;
};
PageView ViewOfPage(int size, int pageIndex, int perPage = kItemsPerPage);

// An item row as the item screens use it: a stored upgrade level below 0 reads
// as 0 (levels and amounts are never negative).
DataItem ItemAsRead(DataItem item);

// The honors a sale of the items `ids` (found in `items`) brings: the sum of
// their prices, counted in 64 bits and held within int range.
int SaleTotal(const std::vector<DataItem>& items, const std::vector<int>& ids);
