#pragma once

#include "common/PlainName.h"

// The rules of the hero equipment screen as plain functions: which items the
// grid lists and in which order, its pages, the stat gains the hero panel
// shows, the upgrade step by type and grade, the cap, and what putting an
// item on or taking it off does to the hero and item records.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/SettingsKeys.h"
#include "data/DataHero.h"
#include "data/DataItem.h"
#include "data/ItemModel.h"

inline constexpr int kGridBoxes = 12;

// The main-tutorial steps this screen teaches: select and equip an item
// (stored by hero selection), upgrade it (kept in the screen only), close.
inline constexpr int kTutorialSelectItem = MainTutorialStep::Equipment;
inline constexpr int kTutorialUpgradeItem = 13;
inline constexpr int kTutorialClose = MainTutorialStep::ItemUpgraded;
// The cap the level text shows for a grade outside ItemGrade; upgrades stop there too.
inline constexpr int kUnknownGradeCap = 10;

// ---------------------------------------------------------------- the grid

// The unworn items (Used "No") in grid order: every "Unique" item first,
// then stars 5 down to 1, each star by grade "Pink", "Gold", "Green",
// "White"; rows keep their list order within a group. An item of another
// grade, or a non-Unique one of a star outside 1..5, is not listed.
std::vector<DataItem> SortUnwornItems(const std::vector<DataItem>& items);

// The index of the last page of `count` items, twelve to a page; -1 for none.
int LastPageFor(int count);
// How many boxes page `pageIndex` fills.
int ItemsOnPageFor(int count, int pageIndex, int lastPage);

// ---------------------------------------------------------------- slots

// The item ID the hero wears in slot 0..5 (EquipSlot order); 0 for an empty
// slot or another index.
int SlotItemId(const DataHero& hero, int slot);
void SetSlotItemId(DataHero& hero, int slot, int itemId);
// The picture of an empty slot: "GloveSlot.png" .. "KiMeterSlot.png".
std::string EmptySlotPicture(int slot);
// The portrait of a hero: "%sSelect.png" for the eleven playable heroes,
// "HeroSelect.png" for any other name.
std::string HeroPortrait(std::string_view heroName);

// The item with this ID (the last of several), or the empty placeholder.
DataItem FindItem(const std::vector<DataItem>& items, int id);

// ---------------------------------------------------------------- stats

ItemStats BonusesOf(const DataItem& item);
// The hero's stats changed by `stats` times `sign` (+1 on, -1 off).
void AddStats(DataHero& hero, const ItemStats& stats, float sign);

// What selecting `item` would change on the hero, against `worn`, the item
// in the same slot (the placeholder for an empty slot): the item itself
// worn gives minus its bonuses, an empty slot plus its bonuses, another item
// the difference.
ItemStats StatGains(const DataItem& item, const DataItem& worn);

// The rows a panel shows for an item of this type and grade, in the order
// ATK, DEF, HP, KI, CRIT: the stats its grade carries (all five for
// "Unique" and for a grade outside ItemGrade); none for another type.
std::array<bool, 5> ShownRows(std::string_view type, std::string_view grade);
// The heights of the five rows (design units above the middle): the shown
// rows take 248, 221, 194, 167, 140 from the top in row order, the hidden
// rows the heights left over.
std::array<float, 5> RowHeights(const std::array<bool, 5>& shown);

// ---------------------------------------------------------------- upgrades

// What one upgrade level adds to an item of this type, only on the stats its
// grade carries; all zero for another type.
ItemStats UpgradeIncrements(std::string_view type, std::string_view grade);
// The highest upgrade level of a grade (kUnknownGradeCap for another text).
int UpgradeCap(std::string_view grade);
// True while the item is below its grade's cap.
bool CanUpgrade(const DataItem& item);
// The honors price of the item's next level (the shared item price).
int UpgradePriceOf(const DataItem& item);

// The item one level up, and the hero wearing it when `hero` is given.
struct UpgradePlan {
    DataItem item;
    std::optional<DataHero> hero;
};
UpgradePlan PlanUpgrade(const DataItem& item, const std::optional<DataHero>& wearer);

// ---------------------------------------------------------------- wearing

enum class WearChange { TakeOff, PutOn };
// One record change: the hero and the item as they are after it.
struct WearStep {
    WearChange change = WearChange::PutOn;
    int slot = 0;
    DataHero hero;
    DataItem item;
};

// Putting the item with `itemId` on the hero: when its slot holds another
// item, that one comes off first. Empty (refused) when the ID is not in
// `items`, the item is worn already or its type matches no slot.
std::vector<WearStep> PlanEquip(const DataHero& hero, int itemId, const std::vector<DataItem>& items);
// Taking the item with `itemId` off the hero, by the item's own type. Empty
// when the hero does not wear it in that slot or its type matches no slot.
std::vector<WearStep> PlanRemove(const DataHero& hero, int itemId, const std::vector<DataItem>& items);

// ---------------------------------------------------------------- texts

// "%0.2f".
std::string TwoDecimalsText(float value);
