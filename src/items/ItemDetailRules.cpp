/*
 * Turns an item's type, grade and bonuses into the words, row layout and value texts of the detail
 * panel, without touching any node. StatRowsOf joins the visibility from ShownStatRows with
 * heights from the tables below, chosen by slot and grade.
 */
#include "items/ItemDetailRules.h"

#include <cstdio>

#include "common/ItemDisplay.h"
#include "common/NumberText.h"
#include "data/ItemModel.h"

namespace {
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
// An entry is picked by the number from EquipSlotIndex, not by its slot word, so the order here
// must match that function's.
constexpr std::array<SlotRowPlaces, 6> kRowPlaces = {{
    {"Glove", {kAtkFirst, kAtkFirst, kAtkFirst}},
    {"Armor", {kDefFirst, kDefFirst, kDefFirst}},
    {"Boot", {kAtkFirst, kAtkFirst, kAtkFirst}},
    {"Glimsor", {kHpFirst, kHpFirst, kDefFirst}},
    {"Earring", {kHpFirst, kHpFirst, kDefFirst}},
    {"KiMeter", {kKiFirst, kHpFirst, kDefFirst}},
}};
// The rank is the grade's position in ItemGrade, found by exact match; an unknown grade gives
// nothing.
std::optional<int> GradeRank(std::string_view grade) {
    for (size_t i = 0; i < ItemGrade.size(); ++i) {
        if (ItemGrade[i] == grade) return static_cast<int>(i);
    }
    return std::nullopt;
}
}  // namespace

std::string ItemTypeText(std::string_view type) {
    if (type == "Glove") return "Gloves";
    if (type == "Boot") return "Boots";
    return std::string(type);
}

std::optional<StatRows> StatRowsOf(std::string_view type, std::string_view grade) {
    const std::optional<int> slot = EquipSlotIndex(type);
    const std::optional<int> rank = GradeRank(grade);
    const std::optional<std::array<bool, 5>> shown = ShownStatRows(type, grade);
    if (!slot || !rank || !shown) return std::nullopt;
    StatRows rows;
    rows.shown = *shown;
    // The table holds only ranks 0 to 2, so rank 3 and above must take kInOrder before the lookup.
    // KiMeter at rank 1 gets kHpFirst: HP at 118, KI at 93, DEF at 68, ATK at 43.
    rows.offsets = *rank >= 3 ? kInOrder : kRowPlaces[static_cast<size_t>(*slot)].byGrade[static_cast<size_t>(*rank)];
    return rows;
}

std::array<std::string, 5> StatValueTexts(const DataItem& item) {
    char crit[32];
    // A bonus of 0.5 is written as "0.50".
    std::snprintf(crit, sizeof crit, "%0.2f", static_cast<double>(item.CritAdd));
    return {WholeText(item.AtkAdd), WholeText(item.DefAdd), WholeText(item.HpAdd), WholeText(item.KiAdd), crit};
}
