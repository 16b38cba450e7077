#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "data/DataItem.h"

// The item rules every item maker shares (result screen, shop, home menu,
// crafting, mixing): grades, slots, the stat bonuses of a new item and its
// name and picture.

// The grades, in rising order, as stored in DataItem::ItemLv. Grades are
// compared as exact, case-sensitive texts.
inline constexpr std::array<std::string_view, 5> ItemGrade = {"White", "Green", "Gold", "Pink", "Unique"};

// The six item types and hero slots, in the order of DataHero's slot
// columns (GloveID .. KiMeterID), as stored in DataItem::ItemType.
inline constexpr std::array<std::string_view, 6> EquipSlot = {"Glove",   "Armor",   "Boot",
                                                              "Glimsor", "Earring", "KiMeter"};

// The position of a slot name in EquipSlot, or nothing for another text.
std::optional<int> EquipSlotIndex(std::string_view type);

// The upgrade cap of a grade: 10, 15, 20, 25, 30; nothing for another text.
std::optional<int> UpLvCap(std::string_view grade);

// The five bonuses an item adds to its wearer.
struct ItemStats {
    float Atk = 0.0f;
    float Def = 0.0f;
    float Hp = 0.0f;
    float Ki = 0.0f;
    float Crit = 0.0f;
    bool operator==(const ItemStats&) const = default;
};

// Per-slot multipliers of a new item's bonuses (bonus = star x multiplier).
struct ItemStatRow {
    std::string_view Slot;
    int Atk = 0;
    int Def = 0;
    int Hp = 0;
    int Ki = 0;
    double Crit = 0.0;
};
inline constexpr std::array<ItemStatRow, 6> ItemStatTable = {{
    {"Glove", 15, 1, 60, 10, 0.3},
    {"Armor", 5, 5, 250, 30, 0.1},
    {"Boot", 20, 1, 50, 20, 0.4},
    {"Glimsor", 5, 1, 100, 30, 0.1},
    {"Earring", 2, 1, 120, 30, 0.1},
    {"KiMeter", 3, 1, 110, 100, 0.1},
}};

// Which bonuses a grade keeps, per slot: for each of "White", "Green",
// "Gold", "Pink" the kept bonuses in the order Atk, Def, Hp, Ki, Crit.
// Every other grade ("Unique" included) keeps all five.
struct GradeStatMaskRow {
    std::string_view Slot;
    std::array<std::array<bool, 5>, 4> Keeps{};
};
extern const std::array<GradeStatMaskRow, 6> GradeStatMask;

// The bonuses of a new item of this slot and star before any grade mask;
// all zero for a type outside EquipSlot.
ItemStats ItemBaseStats(std::string_view type, int star);
// The bonuses of a new item of this grade, slot and star.
ItemStats ItemBonuses(std::string_view grade, std::string_view type, int star);

// An item's name: grade + type + star + "Sao" ("WhiteGlove1Sao"), or
// "Unique" + type for the top grade ("UniqueBoot").
std::string GetItemImageName(std::string_view grade, std::string_view type, int star);
// An item's picture: its name followed by ".png".
std::string GetItemPicture(std::string_view grade, std::string_view type, int star);
// The picture of an unopened item box: "%sItem%dSao.png" with the drop type
// and star ("RandomItem3Sao.png").
std::string GetItemBoxPicture(std::string_view type, int star);

// The record of a new item: named, with masked bonuses, upgrade level 1,
// not worn. Its ID is left to the table.
DataItem MakeNewItem(std::string_view type, int star, std::string_view grade);

// Stores an item record as a new row of "db.db" (its ID is left to the
// table). Opens and closes the database, unless the caller holds it open.
// True only when the row was written.
bool StoreNewItem(const DataItem& item);

// Makes a new item (MakeNewItem) and stores it (StoreNewItem).
bool CreateItem(std::string_view type, int star, std::string_view grade);
