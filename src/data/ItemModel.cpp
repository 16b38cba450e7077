/*
 * Turns a type, a star and a grade into a finished item record and writes it as a database row.
 * The type's position in EquipSlot picks the multiplier row and the mask row, and the grade's
 * position in ItemGrade picks the mask within that row, so these tables must keep the same order.
 * Star times multiplier gives the base bonuses, and the mask then zeroes those the grade drops. An
 * unknown type stops nothing: its record is still named and stored, with zero bonuses.
 */
#include "data/ItemModel.h"

#include <algorithm>

#include "data/Database.h"

namespace {

// The bonuses in their fixed order: Atk, Def, Hp, Ki, Crit.
constexpr bool o = true;
// One-character names keep the mask table below readable as a grid: o is a kept bonus, _ a dropped
// one.
constexpr bool _ = false;

template <class Array>
std::optional<int> indexOf(const Array& names, std::string_view name) {
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) return std::nullopt;
    return static_cast<int>(found - names.begin());
}

}  // namespace

//                                              White            Green            Gold             Pink
const std::array<GradeStatMaskRow, 6> GradeStatMask = {{
    {"Glove", {{{o, _, _, _, _}, {o, o, _, _, _}, {o, o, _, o, _}, {o, o, o, o, _}}}},
    {"Armor", {{{_, o, _, _, _}, {_, o, o, _, _}, {_, o, o, o, _}, {o, o, o, o, _}}}},
    {"Boot", {{{o, _, _, _, _}, {o, o, _, _, _}, {o, o, _, o, _}, {o, o, o, o, _}}}},
    {"Glimsor", {{{_, _, o, _, _}, {_, _, o, o, _}, {_, o, o, o, _}, {o, o, o, o, _}}}},
    {"Earring", {{{_, _, o, _, _}, {_, _, o, o, _}, {_, o, o, o, _}, {o, o, o, o, _}}}},
    {"KiMeter", {{{_, _, _, o, _}, {_, _, o, o, _}, {_, o, o, o, _}, {o, o, o, o, _}}}},
}};

std::optional<int> EquipSlotIndex(std::string_view type) {
    return indexOf(EquipSlot, type);
}

std::optional<int> UpLvCap(std::string_view grade) {
    // Runs parallel to ItemGrade: a grade added there needs a cap here, or the lookup reads past
    // the end.
    constexpr int kCaps[] = {10, 15, 20, 25, 30};
    const auto rank = indexOf(ItemGrade, grade);
    if (!rank) return std::nullopt;
    return kCaps[*rank];
}

ItemStats ItemBaseStats(std::string_view type, int star) {
    const auto slot = EquipSlotIndex(type);
    if (!slot) return {};
    // The row is taken by position alone; its Slot text is not compared.
    const ItemStatRow& row = ItemStatTable[static_cast<size_t>(*slot)];
    // A three-star Glove gets Atk 45, Def 3, Hp 180, Ki 30 and Crit 0.9.
    return {static_cast<float>(star * row.Atk), static_cast<float>(star * row.Def), static_cast<float>(star * row.Hp),
            static_cast<float>(star * row.Ki), static_cast<float>(star * row.Crit)};
}

ItemStats ItemBonuses(std::string_view grade, std::string_view type, int star) {
    ItemStats stats = ItemBaseStats(type, star);
    const auto slot = EquipSlotIndex(type);
    const auto rank = indexOf(ItemGrade, grade);
    // Only the four lower grades drop bonuses; "Unique" and unknown grades keep all.
    if (!slot || !rank || *rank >= 4) return stats;
    // For a green three-star Glove this is slot 0, rank 1: Atk 45 and Def 3 stay, the other three
    // become zero.
    const auto& keeps = GradeStatMask[static_cast<size_t>(*slot)].Keeps[static_cast<size_t>(*rank)];
    // The pointers must follow the mask's column order, since one index walks both.
    float* values[] = {&stats.Atk, &stats.Def, &stats.Hp, &stats.Ki, &stats.Crit};
    for (size_t i = 0; i < 5; ++i) {
        if (!keeps[i]) *values[i] = 0.0f;
    }
    return stats;
}

std::string GetItemImageName(std::string_view grade, std::string_view type, int star) {
    // The star is left out here, so Unique items of one type share a name and picture whatever
    // their star.
    if (grade == "Unique") return "Unique" + std::string(type);
    return std::string(grade) + std::string(type) + std::to_string(star) + "Sao";
}

std::string GetItemPicture(std::string_view grade, std::string_view type, int star) {
    return GetItemImageName(grade, type, star) + ".png";
}

// The grade is not part of the name, so boxes of the same type and star look alike.
std::string GetItemBoxPicture(std::string_view type, int star) {
    return std::string(type) + "Item" + std::to_string(star) + "Sao.png";
}

DataItem MakeNewItem(std::string_view type, int star, std::string_view grade) {
    const ItemStats stats = ItemBonuses(grade, type, star);
    DataItem item;
    item.ItemName = GetItemImageName(grade, type, star);
    item.ItemStar = star;
    item.ItemLv = std::string(grade);
    item.UpLv = 1;
    item.AtkAdd = stats.Atk;
    item.DefAdd = stats.Def;
    item.HpAdd = stats.Hp;
    item.KiAdd = stats.Ki;
    item.CritAdd = stats.Crit;
    item.Used = "No";
    item.ItemType = std::string(type);
    // Built from the name just set, which gives the same text as GetItemPicture.
    item.ItemImage = item.ItemName + ".png";
    item.HeroUsed = "Unknow";
    return item;
}

bool StoreNewItem(const DataItem& item) {
    Database* db = Database::sharedDB();
    // Inside a caller's own open connection the item joins its work and the
    // connection stays the caller's to close.
    const bool ownConnection = !db->IsOpen();
    if (ownConnection && !db->OpenDBWithFileName(kGameDatabaseFile)) return false;
    const bool stored =
        db->InsertDataItem(item.ItemName, item.ItemStar, item.ItemLv, item.UpLv, item.AtkAdd, item.DefAdd, item.HpAdd,
                           item.KiAdd, item.CritAdd, item.Used, item.ItemType, item.ItemImage, item.HeroUsed);
    // Runs after a failed insert too, so a connection opened here does not stay open.
    if (ownConnection) db->CloseDB();
    return stored;
}

bool CreateItem(std::string_view type, int star, std::string_view grade) {
    return StoreNewItem(MakeNewItem(type, star, grade));
}
