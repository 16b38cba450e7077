/*
 * Turns an item's grade, and for the stat rows its type, into what a panel shows, answering
 * nullopt when a table lookup fails.
 */
#include "common/ItemDisplay.h"

#include <algorithm>

#include "data/ItemModel.h"

std::optional<std::string> ItemLevelText(std::string_view grade, int upLv) {
    const std::optional<int> cap = UpLvCap(grade);
    if (!cap) return std::nullopt;
    return "Lv." + std::to_string(upLv) + "/" + std::to_string(*cap);
}

std::optional<std::array<bool, 5>> ShownStatRows(std::string_view type, std::string_view grade) {
    const std::optional<int> slot = EquipSlotIndex(type);
    const auto rank = std::find(ItemGrade.begin(), ItemGrade.end(), grade);
    if (!slot || rank == ItemGrade.end()) return std::nullopt;
    // "Unique" skips the mask but not the test above, so an unknown type still gives nullopt.
    if (grade == "Unique") return std::array<bool, 5>{true, true, true, true, true};
    return GradeStatMask[static_cast<size_t>(*slot)].Keeps[static_cast<size_t>(rank - ItemGrade.begin())];
}
