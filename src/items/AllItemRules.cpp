#include "items/AllItemRules.h"

#include <cstdio>

#include "data/ItemModel.h"

const std::array<ItemClass, 21> kItemClasses = {{
    {6, "Unique"}, {5, "Pink"},  {5, "Gold"},  {5, "Green"}, {5, "White"}, {4, "Pink"},  {4, "Gold"},
    {4, "Green"},  {4, "White"}, {3, "Pink"},  {3, "Gold"},  {3, "Green"}, {3, "White"}, {2, "Pink"},
    {2, "Gold"},   {2, "Green"}, {2, "White"}, {1, "Pink"},  {1, "Gold"},  {1, "Green"}, {1, "White"},
}};

namespace {
bool Listable(const DataItem& item) {
    return item.Used == "No" && ItemClassRank(item.ItemStar, item.ItemLv).has_value();
}

// Row heights: the shown rows stack from the top (118, 93, 68, 43); the
// hidden ones keep the places the panel has always given them.
constexpr std::array<float, 5> kAtkFirst = {118, 93, 43, 68, 18};
constexpr std::array<float, 5> kDefFirst = {43, 118, 93, 68, 18};
constexpr std::array<float, 5> kHpFirst = {43, 68, 118, 93, 18};
constexpr std::array<float, 5> kKiFirst = {43, 68, 93, 118, 18};
constexpr std::array<float, 5> kInOrder = {118, 93, 68, 43, 18};

struct SlotRowPlaces {
    std::string_view slot;
    std::array<std::array<float, 5>, 3> byGrade;  // White, Green, Gold
};
constexpr std::array<SlotRowPlaces, 6> kRowPlaces = {{
    {"Glove", {kAtkFirst, kAtkFirst, kAtkFirst}},
    {"Armor", {kDefFirst, kDefFirst, kDefFirst}},
    {"Boot", {kAtkFirst, kAtkFirst, kAtkFirst}},
    {"Glimsor", {kHpFirst, kHpFirst, kDefFirst}},
    {"Earring", {kHpFirst, kHpFirst, kDefFirst}},
    {"KiMeter", {kKiFirst, kHpFirst, kDefFirst}},
}};
std::optional<int> GradeRank(std::string_view grade) {
    for (size_t i = 0; i < ItemGrade.size(); ++i) {
        if (ItemGrade[i] == grade) return static_cast<int>(i);
    }
    return std::nullopt;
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

int LastPageOf(int size) {
    int last = size / kItemsPerPage;
    if (last * kItemsPerPage == size) --last;
    return last;
}

PageView ViewOfPage(int size, int pageIndex) {
    const int lastPage = LastPageOf(size);
    PageView view;
    if (lastPage <= 0) {
        view.itemsInPage = size;
        return view;
    }
    view.itemsInPage = pageIndex == lastPage ? size - kItemsPerPage * lastPage : kItemsPerPage;
    view.leftArrow = pageIndex > 0;
    view.rightArrow = pageIndex < lastPage;
    return view;
}

std::string ItemTypeText(std::string_view type) {
    if (type == "Glove") return "Gloves";
    if (type == "Boot") return "Boots";
    return std::string(type);
}

std::optional<std::string> ItemLevelText(std::string_view grade, int upLv) {
    const std::optional<int> cap = UpLvCap(grade);
    if (!cap) return std::nullopt;
    return "Lv." + std::to_string(upLv) + "/" + std::to_string(*cap);
}

std::optional<StatRows> StatRowsOf(std::string_view type, std::string_view grade) {
    const std::optional<int> slot = EquipSlotIndex(type);
    const std::optional<int> rank = GradeRank(grade);
    if (!slot || !rank) return std::nullopt;
    StatRows rows;
    if (*rank >= 4) {
        rows.shown = {true, true, true, true, true};
    } else {
        rows.shown = GradeStatMask[static_cast<size_t>(*slot)].Keeps[static_cast<size_t>(*rank)];
    }
    rows.offsets = *rank >= 3 ? kInOrder : kRowPlaces[static_cast<size_t>(*slot)].byGrade[static_cast<size_t>(*rank)];
    return rows;
}

std::array<std::string, 5> StatValueTexts(const DataItem& item) {
    char crit[32];
    std::snprintf(crit, sizeof crit, "%0.2f", static_cast<double>(item.CritAdd));
    return {std::to_string(static_cast<int>(item.AtkAdd)), std::to_string(static_cast<int>(item.DefAdd)),
            std::to_string(static_cast<int>(item.HpAdd)), std::to_string(static_cast<int>(item.KiAdd)), crit};
}
