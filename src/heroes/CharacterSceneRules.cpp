/*
 * Works out the records and numbers behind the equipment screen without touching storage: the
 * planners copy a hero and an item and return them as they stand after the change. Item type text
 * becomes a slot index through EquipSlotIndex, and that index picks the ID field, the increment
 * row and the grade mask, so these must share one slot order. Stats travel as five values in the
 * order Atk, Def, Hp, Ki, Crit. PlanEquip builds on PlanRemove, and its steps must be applied in
 * sequence.
 */
#include "heroes/CharacterSceneRules.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "common/ItemPrice.h"

namespace {

constexpr std::array<std::string_view, 4> kPassGrades = {"Pink", "Gold", "Green", "White"};
constexpr float kRowHeights[] = {248, 221, 194, 167, 140};

constexpr std::array<ItemStats, 6> kIncrements = {{
    {15, 2, 30, 10, 0.1f},
    {5, 4, 100, 50, 0.05f},
    {20, 1, 20, 20, 0.1f},
    {5, 1, 60, 30, 0.05f},
    {5, 1, 40, 40, 0.05f},
    {5, 1, 50, 100, 0.05f},
}};

constexpr std::array<std::string_view, 11> kPlayableHeroes = {
    "Tavik", "Rellan", "Drasko", "Zorrik", "Kaltor", "Hulgar", "Nexo", "Pimrel", "TavikGod", "DraskoGod", "Sevrin",
};

// Returns a pointer into the hero record itself, so reading and writing share one slot mapping; an
// index outside 0 to 5 gives null, which both callers test.
int* SlotColumn(DataHero& hero, int slot) {
    switch (slot) {
        case 0:
            return &hero.GloveID;
        case 1:
            return &hero.ArmorID;
        case 2:
            return &hero.BootID;
        case 3:
            return &hero.GlimsorID;
        case 4:
            return &hero.EarringID;
        case 5:
            return &hero.KiMeterID;
        default:
            return nullptr;
    }
}

// Scans to the end without a break so that the last row with the ID wins. The pointer refers into
// the vector and holds while that vector is unchanged.
const DataItem* FindItemRow(const std::vector<DataItem>& items, int id) {
    const DataItem* found = nullptr;
    for (const DataItem& item : items) {
        if (item.ID == id) found = &item;
    }
    return found;
}

std::array<float, 5> Values(const ItemStats& s) {
    return {s.Atk, s.Def, s.Hp, s.Ki, s.Crit};
}
ItemStats FromValues(const std::array<float, 5>& v) {
    return {v[0], v[1], v[2], v[3], v[4]};
}

}  // namespace

std::vector<DataItem> SortUnwornItems(const std::vector<DataItem>& items) {
    std::vector<DataItem> sorted;
    // Each call appends one group in list order, so the order of the calls alone sets the sorting:
    // one pass for Unique, then 5 stars times 4 grades.
    auto pass = [&](auto matches) {
        for (const DataItem& item : items) {
            if (item.Used == "No" && matches(item)) sorted.push_back(item);
        }
    };
    pass([](const DataItem& item) { return item.ItemLv == "Unique"; });
    for (int star = 5; star >= 1; --star) {
        for (std::string_view grade : kPassGrades) {
            pass([&](const DataItem& item) { return item.ItemStar == star && item.ItemLv == grade; });
        }
    }
    return sorted;
}

int LastPageFor(int count) {
    int last = count / kGridBoxes;
    // A full last page must not be followed by an empty one: 24 items give 24 / 12 = 2, lowered to
    // 1, while 25 stay at 2. Zero items end at -1.
    if (last * kGridBoxes == count) --last;
    return last;
}

int ItemsOnPageFor(int count, int pageIndex, int lastPage) {
    if (lastPage < 1) return count < 0 ? 0 : count;
    // With 30 items the last page is 2 and holds 30 - 24 = 6.
    if (pageIndex == lastPage) return count - lastPage * kGridBoxes;
    return kGridBoxes;
}

int SlotItemId(const DataHero& hero, int slot) {
    const int* column = SlotColumn(const_cast<DataHero&>(hero), slot);
    return column != nullptr ? *column : 0;
}

void SetSlotItemId(DataHero& hero, int slot, int itemId) {
    if (int* column = SlotColumn(hero, slot)) *column = itemId;
}

std::string EmptySlotPicture(int slot) {
    if (slot < 0 || slot >= static_cast<int>(EquipSlot.size())) return std::string(EquipSlot[0]) + "Slot.png";
    return std::string(EquipSlot[static_cast<size_t>(slot)]) + "Slot.png";
}

std::string HeroPortrait(std::string_view heroName) {
    for (std::string_view hero : kPlayableHeroes) {
        if (hero == heroName) return std::string(heroName) + "Select.png";
    }
    return "HeroSelect.png";
}

DataItem FindItem(const std::vector<DataItem>& items, int id) {
    const DataItem* found = FindItemRow(items, id);
    return found != nullptr ? *found : DataItem{};
}

ItemStats BonusesOf(const DataItem& item) {
    return {item.AtkAdd, item.DefAdd, item.HpAdd, item.KiAdd, item.CritAdd};
}

void AddStats(DataHero& hero, const ItemStats& stats, float sign) {
    hero.Atk += sign * stats.Atk;
    hero.Def += sign * stats.Def;
    hero.Hp += sign * stats.Hp;
    hero.Ki += sign * stats.Ki;
    hero.Crit += sign * stats.Crit;
}

ItemStats StatGains(const DataItem& item, const DataItem& worn) {
    const auto mine = Values(BonusesOf(item));
    const auto theirs = Values(BonusesOf(worn));
    std::array<float, 5> gains{};
    for (size_t i = 0; i < 5; ++i) {
        if (worn.ID == item.ID) {
            // When the item is the one worn, both values match and the result is the loss from
            // taking it off: 15 - 2 * 15 = -15.
            gains[i] = mine[i] - 2 * theirs[i];
        } else if (worn.ID == 0) {
            gains[i] = mine[i];
        } else {
            gains[i] = mine[i] - theirs[i];
        }
    }
    return FromValues(gains);
}

std::array<bool, 5> ShownRows(std::string_view type, std::string_view grade) {
    const std::optional<int> slot = EquipSlotIndex(type);
    if (!slot) return {};
    for (size_t rank = 0; rank < GradeStatMask[0].Keeps.size(); ++rank) {
        if (ItemGrade[rank] == grade) return GradeStatMask[static_cast<size_t>(*slot)].Keeps[rank];
    }
    return {true, true, true, true, true};
}

// Two passes hand out the five heights once each, shown rows first. With rows 0 and 2 shown they
// get 248 and 221, and rows 1, 3 and 4 get 194, 167 and 140.
std::array<float, 5> RowHeights(const std::array<bool, 5>& shown) {
    std::array<float, 5> heights{};
    size_t next = 0;
    for (bool wanted : {true, false}) {
        for (size_t row = 0; row < 5; ++row) {
            if (shown[row] == wanted) heights[row] = kRowHeights[next++];
        }
    }
    return heights;
}

ItemStats UpgradeIncrements(std::string_view type, std::string_view grade) {
    const std::optional<int> slot = EquipSlotIndex(type);
    if (!slot) return {};
    auto values = Values(kIncrements[static_cast<size_t>(*slot)]);
    const std::array<bool, 5> carried = ShownRows(type, grade);
    for (size_t i = 0; i < 5; ++i) {
        if (!carried[i]) values[i] = 0.0f;
    }
    return FromValues(values);
}

int UpgradeCap(std::string_view grade) {
    return UpLvCap(grade).value_or(kUnknownGradeCap);
}

bool CanUpgrade(const DataItem& item) {
    return item.UpLv < UpgradeCap(item.ItemLv);
}

int UpgradePriceOf(const DataItem& item) {
    return ItemUpgradePrice(item.ItemStar, item.ItemType, item.ItemLv, item.UpLv);
}

// Adds the same step to the item's bonuses and to the hero's totals, so that PlanRemove, which
// subtracts the full bonuses, later takes the upgrades off too. The cap is not tested here;
// CanUpgrade answers that.
UpgradePlan PlanUpgrade(const DataItem& item, const std::optional<DataHero>& wearer) {
    const ItemStats step = UpgradeIncrements(item.ItemType, item.ItemLv);
    UpgradePlan plan{item, wearer};
    plan.item.AtkAdd += step.Atk;
    plan.item.DefAdd += step.Def;
    plan.item.HpAdd += step.Hp;
    plan.item.KiAdd += step.Ki;
    plan.item.CritAdd += step.Crit;
    plan.item.UpLv += 1;
    if (plan.hero) AddStats(*plan.hero, step, 1.0f);
    return plan;
}

std::vector<WearStep> PlanRemove(const DataHero& hero, int itemId, const std::vector<DataItem>& items) {
    const DataItem* item = FindItemRow(items, itemId);
    // An empty slot also stores 0, so ID 0 is refused before it could match one below.
    if (item == nullptr || itemId == 0) return {};
    const std::optional<int> slot = EquipSlotIndex(item->ItemType);
    if (!slot || SlotItemId(hero, *slot) != itemId) return {};
    WearStep step{WearChange::TakeOff, *slot, hero, *item};
    AddStats(step.hero, BonusesOf(*item), -1.0f);
    SetSlotItemId(step.hero, *slot, 0);
    step.item.Used = "No";
    step.item.HeroUsed = "Unknow";
    return {step};
}

std::vector<WearStep> PlanEquip(const DataHero& hero, int itemId, const std::vector<DataItem>& items) {
    const DataItem* item = FindItemRow(items, itemId);
    if (item == nullptr || itemId == 0 || item->Used != "No") return {};
    const std::optional<int> slot = EquipSlotIndex(item->ItemType);
    if (!slot) return {};
    std::vector<WearStep> steps = PlanRemove(hero, SlotItemId(hero, *slot), items);
    // The put-on starts from the hero left by the take-off, since a step carries full totals: Atk
    // 100 with a worn +15 and a new +20 goes to 85, then 105.
    WearStep step{WearChange::PutOn, *slot, steps.empty() ? hero : steps.back().hero, *item};
    AddStats(step.hero, BonusesOf(*item), 1.0f);
    SetSlotItemId(step.hero, *slot, itemId);
    step.item.Used = "Yes";
    step.item.HeroUsed = hero.HeroName;
    steps.push_back(step);
    return steps;
}

std::string TwoDecimalsText(float value) {
    // The longest finite float, sign included, needs 43 characters in this format, so it fits with
    // its terminator.
    char text[64];
    std::snprintf(text, sizeof text, "%0.2f", static_cast<double>(value));
    return text;
}
