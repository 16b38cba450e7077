#pragma once

// The rules of the two item workshops, crafting and mixing, over plain
// values: what their grids list, the rate and cost of a craft or a mix, the
// roll that decides it and the item it makes.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataItem.h"

inline constexpr int kWorkshopSlotsPerPage = 14;
inline constexpr int kMixSlots = 5;

// A copy of the item of `items` with this ID (the last one when several
// have it), or the empty-slot placeholder.
DataItem ItemById(const std::vector<DataItem>& items, int id);

// The index of the last grid page of `size` items: 0 also for an empty list.
int WorkshopPageCount(int size);

// ---------------------------------------------------------------- the roll

// The divisor d of a rate: the roll draws a whole number from 0 to d and wins
// on 0. Rates missing from the table take the row of the nearest rate below
// them, rates under the lowest row (5 %: d 20) take that row, and 100 % and
// above is certain (d 0). Nothing for a rate of 0 or less, which never wins.
std::optional<int> RollDivisor(int rate);

// A uniform whole number from lo to hi, both included.
using WorkshopDraw = std::function<int(int lo, int hi)>;

// Draws the roll of `rate` from `draw` (no draw when the rate can never win).
bool RollSucceeds(int rate, const WorkshopDraw& draw);
// The same from the engine's generator.
bool RollSucceeds(int rate);

// ---------------------------------------------------------------- crafting

struct WorkshopQuote {
    int rate = 0;  // percent
    int cost = 0;  // honors
    bool operator==(const WorkshopQuote&) const = default;
};

// The rate and cost of crafting `primary` with `material`: by the primary's
// grade, the material's grade, whether the material has strictly more stars
// and the material's upgrade band (up to 5, 6-10, 11-20, 21 and more). A
// material of a grade the primary's table has no row for takes the table's
// top entry; a primary of any other grade gives 0 % at no cost.
WorkshopQuote getRateCraft(const DataItem& primary, const DataItem& material);

// The grade a craft raises `grade` to: White to Green, Green to Gold, Gold
// to Pink; nothing for a grade with no next one (Pink, Unique, other texts),
// which cannot be crafted.
std::optional<std::string> NextCraftGrade(std::string_view grade);

// The crafted item: the primary's star, type, upgrade level and wearer at
// `grade`, with the new base bonuses of that grade (the primary's own
// upgrade bonuses are not carried over), named grade + type + star + "Sao".
// Its ID is left to the table.
DataItem MakeCraftedItem(const DataItem& primary, std::string_view grade);

// The crafting grid: when entered from the equipment screen, first every
// item `lastHero` holds except Unique ones; then the unworn items from star
// 5 down to 1, each star Gold, Green, White. The items in the two slots
// (`slotIds`) are never listed; within a group the order of `items` holds.
std::vector<DataItem> SortCraftList(const std::vector<DataItem>& items, bool isCharacter, std::string_view lastHero,
                                    const std::vector<int>& slotIds);

// ---------------------------------------------------------------- mixing

// What one item adds to a mix rate by its grade: White 5, Green 10, Gold 15,
// Pink 20, Unique 25, any other text 0.
int getRateByItemlv(std::string_view grade);

// The rate and cost of mixing items of these grades with star option
// `option` (1 to 4 mix stars 1 to 4; 0 when none is chosen): the grade sum
// changed by +10, +5, -5, -10 for options 1 to 4 and capped at 100, at 100,
// 200, 300, 400 honors. No option: the plain sum at no cost.
WorkshopQuote getRateMix(const std::array<std::string, kMixSlots>& grades, int option);

// The star a mix with `option` makes (option + 1), or nothing when no
// option is chosen: five-star items have no higher star to mix into.
std::optional<int> MixedStar(int option);

// The mixed item of `star`: grade draw 1 makes it Green, 0 or 2 White; type
// draw 0 to 5 makes it Armor, Boot, Glimsor, Earring, KiMeter, Glove. Base
// bonuses of its grade, upgrade level 1, not worn.
DataItem MakeMixedItem(int star, int gradeDraw, int typeDraw);

// The mixing grid: the unworn items of `star`, Pink, Gold, Green then White,
// leaving out the items in the slots.
std::vector<DataItem> SortMixList(const std::vector<DataItem>& items, int star, const std::vector<int>& slotIds);
