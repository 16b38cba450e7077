/*
 * Filters, orders, pages and prices item lists without changing the lists passed in. The class
 * table does two jobs: its row order is the order of the "All" list, and an item whose star and
 * grade match no row is left out of every list.
 */
#include "items/AllItemRules.h"

#include <algorithm>
#include <climits>

#include "common/ItemPrice.h"

const std::array<ItemClass, 21> kItemClasses = {{
    {6, "Unique"}, {5, "Pink"},  {5, "Gold"},  {5, "Green"}, {5, "White"}, {4, "Pink"},  {4, "Gold"},
    {4, "Green"},  {4, "White"}, {3, "Pink"},  {3, "Gold"},  {3, "Green"}, {3, "White"}, {2, "Pink"},
    {2, "Gold"},   {2, "Green"}, {2, "White"}, {1, "Pink"},  {1, "Gold"},  {1, "Green"}, {1, "White"},
}};

namespace {
bool Listable(const DataItem& item) {
    return item.Used == "No" && ItemClassRank(item.ItemStar, item.ItemLv).has_value();
}

}  // namespace

std::optional<int> ItemClassRank(int star, std::string_view grade) {
    for (size_t i = 0; i < kItemClasses.size(); ++i) {
        if (kItemClasses[i].star == star && kItemClasses[i].grade == grade) return static_cast<int>(i);
    }
    return std::nullopt;
}

std::vector<DataItem> SortItemsByType(const std::vector<DataItem>& items, std::string_view type) {
    std::vector<DataItem> listed;
    if (type == "All") {
        // One pass over the items per class keeps their order within it. The rows are all
        // different, so no item is listed twice.
        for (const ItemClass& itemClass : kItemClasses) {
            for (const DataItem& item : items) {
                if (item.Used == "No" && item.ItemStar == itemClass.star && item.ItemLv == itemClass.grade) {
                    listed.push_back(item);
                }
            }
        }
        return listed;
    }
    for (const DataItem& item : items) {
        if (item.ItemType == type && Listable(item)) listed.push_back(item);
    }
    return listed;
}

int LastPageOf(int size, int perPage) {
    int last = size / perPage;
    // A full last page would otherwise be followed by an empty one: 30 items at 15 give 2, lowered
    // to 1, while 31 stay at 2. perPage must not be 0.
    if (last * perPage == size) --last;
    return last;
}

PageView ViewOfPage(int size, int pageIndex, int perPage) {
    const int lastPage = LastPageOf(size, perPage);
    PageView view;
    // An empty list or a single page ignores pageIndex and shows no arrows.
    if (lastPage <= 0) {
        view.itemsInPage = size;
        return view;
    }
    // With 31 items at 15 to a page, page 2 holds 31 - 30 = 1.
    view.itemsInPage = pageIndex == lastPage ? size - perPage * lastPage : perPage;
    view.leftArrow = pageIndex > 0;
    view.rightArrow = pageIndex < lastPage;
    return view;
}

DataItem ItemAsRead(DataItem item) {
    item.UpLv = std::max(item.UpLv, 0);
    return item;
}

int SaleTotal(const std::vector<DataItem>& items, const std::vector<int>& ids) {
    long long total = 0;
    for (int id : ids) {
        const auto item = std::find_if(items.begin(), items.end(), [id](const DataItem& i) { return i.ID == id; });
        // An id without an item adds nothing; an id given twice is counted twice.
        if (item == items.end()) continue;
        total += ItemUpgradePrice(item->ItemStar, item->ItemType, item->ItemLv, item->UpLv);
    }
    return static_cast<int>(std::min<long long>(total, INT_MAX));
}
