/*
 * Computes what the workshops list, charge, roll and make, from the values passed in and constant
 * tables, with no state kept between calls. A quote gives a rate in percent, RollDivisor turns the
 * rate into a draw range, and RollSucceeds wins when the draw is 0. Randomness enters through the
 * draw function alone, so a caller can supply fixed draws. The item makers return plain values
 * without storing them.
 */
#include "items/WorkshopRules.h"

#include <algorithm>

#include "data/ItemModel.h"
#include "engine/Random.h"
#include "items/AllItemRules.h"

namespace {
struct DivisorRow {
    int rate;
    int divisor;
};
// Rows must stay in rising order of rate, because RollDivisor keeps the last one that fits. A win
// is one of divisor + 1 equally likely results: {50, 3} draws from 0 to 3 and wins one time in
// four.
constexpr DivisorRow kDivisors[] = {{5, 20}, {10, 10}, {15, 8}, {20, 7}, {25, 6}, {30, 5}, {35, 4}, {40, 4}, {45, 3},
                                    {50, 3}, {55, 2},  {60, 2}, {65, 2}, {70, 1}, {80, 1}, {90, 1}, {100, 0}};

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// One row of a craft table: the entries of the four upgrade bands of the
// material, for a material with more stars and for one with as many or fewer.
struct CraftRow {
    std::string_view material;  // "" = any grade without a row of its own
    std::array<WorkshopQuote, 4> higher;
    std::array<WorkshopQuote, 4> sameOrLower;
};

// The same quote in all four bands, for rows where the material's upgrade level makes no
// difference.
constexpr std::array<WorkshopQuote, 4> Flat(int rate, int cost) {
    return {{{rate, cost}, {rate, cost}, {rate, cost}, {rate, cost}}};
}

struct CraftTable {
    std::string_view primary;
    std::array<CraftRow, 5> rows;  // unused rows have an empty material and are never reached
    // Counts the row with the empty material too; the search in getRateCraft stops here.
    int rowCount;
};

// The row with the empty material matches every grade, so it must stand last in its table or it
// would hide the rows after it.
const CraftTable kCraftTables[] = {
    {"White",
     {{{"White", Flat(100, 200), {{{50, 140}, {60, 150}, {80, 170}, {100, 200}}}},
       {"", Flat(100, 200), Flat(100, 200)}}},
     2},
    {"Green",
     {{{"White", {{{50, 310}, {60, 350}, {80, 400}, {100, 500}}}, {{{30, 250}, {40, 280}, {50, 310}, {70, 350}}}},
       {"Green", Flat(100, 500), {{{50, 310}, {60, 350}, {70, 400}, {100, 500}}}},
       {"", Flat(100, 500), Flat(100, 500)}}},
     3},
    {"Gold",
     {{{"White", {{{30, 550}, {35, 600}, {40, 650}, {45, 700}}}, {{{15, 400}, {20, 450}, {25, 500}, {30, 550}}}},
       {"Green", {{{40, 600}, {50, 700}, {60, 800}, {70, 900}}}, {{{25, 500}, {30, 550}, {40, 600}, {45, 650}}}},
       {"Gold", Flat(100, 1000), {{{50, 700}, {70, 850}, {100, 1000}, {100, 1000}}}},
       {"", Flat(100, 1000), Flat(100, 1000)}}},
     4},
    {"Pink",
     {{{"White", {{{5, 1200}, {5, 1300}, {5, 1400}, {5, 1450}}}, {{{1, 1000}, {2, 1100}, {3, 1200}, {5, 1250}}}},
       {"Green",
        {{{15, 1400}, {15, 1500}, {15, 1600}, {15, 1700}}},
        {{{10, 1300}, {10, 1400}, {10, 1500}, {10, 1550}}}},
       {"Gold", {{{25, 1400}, {25, 1500}, {25, 1600}, {25, 1700}}}, {{{20, 1300}, {20, 1400}, {20, 1500}, {20, 1600}}}},
       {"Pink", Flat(50, 2000), {{{30, 1500}, {35, 1700}, {40, 1800}, {50, 2000}}}},
       {"", Flat(50, 2000), Flat(50, 2000)}}},
     5},
};

// The result indexes the four-entry arrays of a CraftRow and so must stay within 0 to 3. Upper
// limits are included: level 10 is band 1, level 11 is band 2.
size_t UpgradeBand(int upLv) {
    if (upLv <= 5) return 0;
    if (upLv <= 10) return 1;
    if (upLv <= 20) return 2;
    return 3;
}
}  // namespace

DataItem ItemById(const std::vector<DataItem>& items, int id) {
    DataItem found;
    // The loop runs to the end, so a later item with the same ID replaces an earlier match.
    for (const DataItem& item : items) {
        if (item.ID == id) found = item;
    }
    return found;
}

int WorkshopPageCount(int size) {
    // A negative answer is raised to 0, which keeps the result usable as a page index.
    return std::max(LastPageOf(size, kWorkshopSlotsPerPage), 0);
}

std::optional<int> RollDivisor(int rate) {
    if (rate <= 0) return std::nullopt;
    // Starting from the lowest row gives rates 1 to 4 a divisor although no row fits them. Rate 37
    // passes the rows up to 35 and ends with divisor 4.
    int divisor = kDivisors[0].divisor;
    for (const DivisorRow& row : kDivisors) {
        if (row.rate <= rate) divisor = row.divisor;
    }
    return divisor;
}

bool RollSucceeds(int rate, const WorkshopDraw& draw) {
    const std::optional<int> divisor = RollDivisor(rate);
    // An empty draw function counts as a lost roll; calling it would throw.
    if (!divisor || !draw) return false;
    return draw(0, *divisor) == 0;
}

bool RollSucceeds(int rate) {
    return RollSucceeds(rate, [](int lo, int hi) { return engine::random(lo, hi); });
}

// A Green primary with a White material of more stars at upgrade level 12 uses band 2 of the
// higher entries: 80 % for 400 honors. With equal stars the same pair gives 50 % for 310.
WorkshopQuote getRateCraft(const DataItem& primary, const DataItem& material) {
    for (const CraftTable& table : kCraftTables) {
        if (table.primary != primary.ItemLv) continue;
        const bool higher = material.ItemStar - primary.ItemStar > 0;
        const size_t band = UpgradeBand(material.UpLv);
        for (int i = 0; i < table.rowCount; ++i) {
            const CraftRow& row = table.rows[static_cast<size_t>(i)];
            if (!row.material.empty() && row.material != material.ItemLv) continue;
            return higher ? row.higher[band] : row.sameOrLower[band];
        }
    }
    return {0, 0};
}

std::optional<std::string> NextCraftGrade(std::string_view grade) {
    if (grade == "White") return "Green";
    if (grade == "Green") return "Gold";
    if (grade == "Gold") return "Pink";
    return std::nullopt;
}

// Used and HeroUsed are carried over so that storing the item can put it straight back on the
// primary's wearer.
DataItem MakeCraftedItem(const DataItem& primary, std::string_view grade) {
    DataItem item = MakeNewItem(primary.ItemType, primary.ItemStar, grade);
    item.UpLv = primary.UpLv;
    item.Used = primary.Used;
    item.HeroUsed = primary.HeroUsed;
    return item;
}

std::vector<DataItem> SortCraftList(const std::vector<DataItem>& items, bool isCharacter, std::string_view lastHero,
                                    const std::vector<int>& slotIds) {
    std::vector<DataItem> listed;
    if (isCharacter) {
        for (const DataItem& item : items) {
            if (item.HeroUsed == lastHero && item.ItemLv != "Unique" && !Contains(slotIds, item.ID)) {
                listed.push_back(item);
            }
        }
    }
    // Scanning the whole list once per star and grade keeps the incoming order within each group.
    // Unworn Pink and Unique items match no grade here and are left out, as are stars outside 1 to
    // 5.
    for (int star = 5; star >= 1; --star) {
        for (const char* grade : {"Gold", "Green", "White"}) {
            for (const DataItem& item : items) {
                if (item.Used == "No" && item.ItemStar == star && item.ItemLv == grade && !Contains(slotIds, item.ID)) {
                    listed.push_back(item);
                }
            }
        }
    }
    return listed;
}

int getRateByItemlv(std::string_view grade) {
    if (grade == "White") return 5;
    if (grade == "Green") return 10;
    if (grade == "Gold") return 15;
    if (grade == "Pink") return 20;
    if (grade == "Unique") return 25;
    return 0;
}

// Five White items sum to 25, so option 1 gives 35 % for 100 honors and option 4 gives 15 % for
// 400. A sum may fall below zero: one White item with option 4 gives -5, which RollDivisor treats
// as a rate that never wins.
WorkshopQuote getRateMix(const std::array<std::string, kMixSlots>& grades, int option) {
    WorkshopQuote quote;
    for (const std::string& grade : grades) quote.rate += getRateByItemlv(grade);
    constexpr int kChange[] = {10, 5, -5, -10};
    if (option >= 1 && option <= 4) {
        quote.rate += kChange[option - 1];
        quote.cost = 100 * option;
    }
    // The cap comes after the option's change: five Unique items with option 4 make 125 - 10 =
    // 115, then 100.
    quote.rate = std::min(quote.rate, 100);
    return quote;
}

std::optional<int> MixedStar(int option) {
    if (option < 1 || option > 4) return std::nullopt;
    return option + 1;
}

DataItem MakeMixedItem(int star, int gradeDraw, int typeDraw) {
    constexpr const char* kTypes[] = {"Armor", "Boot", "Glimsor", "Earring", "KiMeter", "Glove"};
    const std::string grade = gradeDraw == 1 ? "Green" : "White";
    // The clamp keeps the index inside kTypes: a draw below 0 makes Armor, one above 5 makes
    // Glove.
    const std::string type = kTypes[std::clamp(typeDraw, 0, 5)];
    return MakeNewItem(type, star, grade);
}

std::vector<DataItem> SortMixList(const std::vector<DataItem>& items, int star, const std::vector<int>& slotIds) {
    std::vector<DataItem> listed;
    // One scan per grade, best first, with the incoming order kept inside a grade; Unique items
    // match none of the four and are not listed.
    for (const char* grade : {"Pink", "Gold", "Green", "White"}) {
        for (const DataItem& item : items) {
            if (item.Used == "No" && item.ItemStar == star && item.ItemLv == grade && !Contains(slotIds, item.ID)) {
                listed.push_back(item);
            }
        }
    }
    return listed;
}
