/*
 * Holds the starting rows of the eleven game tables as constant arrays and writes them, tables
 * included, through the creators at the end. Each creator passes its table name, its CREATE TABLE
 * text and a row-writing callback to createAndSeed, which asks tableState what is already there
 * and then creates and fills in one transaction, so a failed creator leaves neither a new table
 * nor part of its rows. insertAll feeds the arrays row by row to the Insert methods of Database,
 * while the two tables of chosen heroes use one fixed statement each. CreateAllTables runs all
 * eleven in a fixed order inside an outer transaction. The database must be open beforehand:
 * without a handle a creator logs an error and returns false.
 */
#include <sqlite3.h>

#include <functional>
#include <optional>

#include "data/Database.h"
#include "data/Schema.h"
#include "engine/Log.h"
#include "engine/StoreRefusals.h"

// The rows a new game starts from, and the creators that write them on the
// first run. Row order is part of the data: the tables number their rows in
// insertion order and the screens reach rows by ID and by position.

namespace {

// --- DataMap: eight sagas of fifteen maps (seven stages, each followed by an
// extra map "Add", then the saga's boss). ---
struct MapSeed {
    // The rows below fill this struct by position, so the order of the fields is part of every
    // row. Two neighbours of the same type, such as MapLv and MoneyDrop, can be swapped without a
    // compile error and would then store each other's values; a reordering here has to be made in
    // all 120 rows as well.
    const char* SagaName;
    // Not a key, not even together with SagaName: "Add" stands seven times in every saga, and
    // "VorthGumo" names both row 45, the last of its own saga, and row 46, the first of "KidGumo".
    // A single map can only be told apart by its position or ID.
    const char* MapName;
    int MapStar;
    // Only the very first map has "No" here; the other 119 rows have "Yes". The seeds use "Yes"
    // for what still has to be unlocked, as with the heroes, which all start locked and are
    // written with "Yes". A new game therefore needs at least this one "No" to have a map open
    // from the start.
    const char* MapUnlock;
    int MapLv;
    int MoneyDrop;
    // An extra map "Add" repeats the item type, ItemDropLv and Quest of the stage just before it,
    // so a change to a stage normally concerns two rows. "Random" is no item type of its own in
    // these tables: it stands only in the eight boss rows, each the fifteenth of its saga.
    const char* ItemTypeDrop;
    // Rises by blocks of two sagas: 1 for rows 1 to 30, 2 for rows 31 to 60, 3 for rows 61 to 90
    // and 4 from row 91 on. The last boss, row 120, is the one exception with 5.
    int ItemDropLv;
    int MapExp;
    int Quest;
    // Holds the same value as MapUnlock in every seed row, "No" for the first map and "Yes" for
    // the rest, but it is a column of its own and is passed separately to InsertDataMap.
    const char* FreeUnlock;
};
// The number behind each row is its place in insertion order. Counting sagas s from 1 to 8 and
// stages k from 1 to 7, a stage is row (s - 1) * 15 + 2 * k - 1, its extra map is the next row and
// the boss is row s * 15. For the third stage of the second saga that gives 15 + 5 = 20, "Orlith",
// with its extra map in 21 and the boss "Vorix" in 30. A row put in or taken out in the middle
// shifts every map after it and breaks this count.
const MapSeed kMapSeeds[] = {
    {"Cryvane", "Tornel", 0, "No", 0, 50, "Glove", 1, 100, 1, "No"},                     // 1
    {"Cryvane", "Add", 0, "Yes", 1, 55, "Glove", 1, 110, 1, "Yes"},                      // 2
    {"Cryvane", "Lissar", 0, "Yes", 2, 60, "Boot", 1, 120, 1, "Yes"},                    // 3
    {"Cryvane", "Add", 0, "Yes", 3, 65, "Boot", 1, 130, 1, "Yes"},                       // 4
    {"Cryvane", "Sweltar", 0, "Yes", 4, 70, "Glimsor", 1, 140, 3, "Yes"},                // 5
    {"Cryvane", "Add", 0, "Yes", 5, 75, "Glimsor", 1, 150, 3, "Yes"},                    // 6
    {"Cryvane", "Brukko", 0, "Yes", 6, 80, "Earring", 1, 160, 1, "Yes"},                 // 7
    {"Cryvane", "Add", 0, "Yes", 7, 85, "Earring", 1, 170, 1, "Yes"},                    // 8
    {"Cryvane", "Redki", 0, "Yes", 8, 90, "KiMeter", 1, 180, 2, "Yes"},                  // 9
    {"Cryvane", "Add", 0, "Yes", 9, 95, "KiMeter", 1, 190, 2, "Yes"},                    // 10
    {"Cryvane", "Hornaks", 0, "Yes", 10, 100, "Armor", 1, 200, 3, "Yes"},                // 11
    {"Cryvane", "Add", 0, "Yes", 11, 105, "Armor", 1, 210, 3, "Yes"},                    // 12
    {"Cryvane", "Velnor", 0, "Yes", 12, 110, "Glove", 1, 220, 4, "Yes"},                 // 13
    {"Cryvane", "Add", 0, "Yes", 13, 115, "Glove", 1, 230, 4, "Yes"},                    // 14
    {"Cryvane", "Cryvane", 0, "Yes", 15, 120, "Random", 1, 250, 1, "Yes"},               // 15
    {"Vorix", "DrHalden", 0, "Yes", 17, 125, "Glimsor", 1, 260, 1, "Yes"},               // 16
    {"Vorix", "Add", 0, "Yes", 19, 130, "Glimsor", 1, 270, 1, "Yes"},                    // 17
    {"Vorix", "DraskoVyx1", 0, "Yes", 21, 135, "Boot", 1, 280, 2, "Yes"},                // 18
    {"Vorix", "Add", 0, "Yes", 23, 140, "Boot", 1, 290, 2, "Yes"},                       // 19
    {"Vorix", "Orlith", 0, "Yes", 25, 145, "Earring", 1, 300, 3, "Yes"},                 // 20
    {"Vorix", "Add", 0, "Yes", 27, 150, "Earring", 1, 310, 3, "Yes"},                    // 21
    {"Vorix", "RovakA", 0, "Yes", 29, 155, "KiMeter", 1, 320, 4, "Yes"},                 // 22
    {"Vorix", "Add", 0, "Yes", 31, 160, "KiMeter", 1, 330, 4, "Yes"},                    // 23
    {"Vorix", "RovakB", 0, "Yes", 33, 165, "Armor", 1, 340, 1, "Yes"},                   // 24
    {"Vorix", "Add", 0, "Yes", 35, 170, "Armor", 1, 350, 1, "Yes"},                      // 25
    {"Vorix", "RovakC", 0, "Yes", 37, 175, "Glove", 1, 360, 3, "Yes"},                   // 26
    {"Vorix", "Add", 0, "Yes", 39, 180, "Glove", 1, 370, 3, "Yes"},                      // 27
    {"Vorix", "Vorix2", 0, "Yes", 41, 185, "Boot", 1, 380, 1, "Yes"},                    // 28
    {"Vorix", "Add", 0, "Yes", 43, 190, "Boot", 1, 390, 1, "Yes"},                       // 29
    {"Vorix", "Vorix", 0, "Yes", 45, 200, "Random", 1, 410, 2, "Yes"},                   // 30
    {"VorthGumo", "Pimo", 0, "Yes", 47, 210, "Earring", 2, 420, 2, "Yes"},               // 31
    {"VorthGumo", "Add", 0, "Yes", 51, 215, "Earring", 2, 430, 2, "Yes"},                // 32
    {"VorthGumo", "Sevrin", 0, "Yes", 54, 220, "Glove", 2, 440, 3, "Yes"},               // 33
    {"VorthGumo", "Add", 0, "Yes", 57, 225, "Glove", 2, 450, 3, "Yes"},                  // 34
    {"VorthGumo", "Fenfen", 0, "Yes", 60, 230, "Glimsor", 2, 460, 1, "Yes"},             // 35
    {"VorthGumo", "Add", 0, "Yes", 63, 235, "Glimsor", 2, 470, 1, "Yes"},                // 36
    {"VorthGumo", "ElsarShin", 0, "Yes", 66, 240, "KiMeter", 2, 480, 4, "Yes"},          // 37
    {"VorthGumo", "Add", 0, "Yes", 69, 245, "KiMeter", 2, 490, 4, "Yes"},                // 38
    {"VorthGumo", "Mordak", 0, "Yes", 72, 250, "Armor", 2, 500, 1, "Yes"},               // 39
    {"VorthGumo", "Add", 0, "Yes", 75, 255, "Armor", 2, 510, 1, "Yes"},                  // 40
    {"VorthGumo", "RellanVyx2", 0, "Yes", 78, 260, "Boot", 2, 520, 2, "Yes"},            // 41
    {"VorthGumo", "Add", 0, "Yes", 81, 265, "Boot", 2, 530, 2, "Yes"},                   // 42
    {"VorthGumo", "VDrasko", 0, "Yes", 84, 270, "Glove", 2, 540, 1, "Yes"},              // 43
    {"VorthGumo", "Add", 0, "Yes", 87, 275, "Glove", 2, 550, 1, "Yes"},                  // 44
    {"VorthGumo", "VorthGumo", 0, "Yes", 90, 290, "Random", 2, 580, 3, "Yes"},           // 45
    {"KidGumo", "VorthGumo", 0, "Yes", 94, 300, "KiMeter", 2, 600, 4, "Yes"},            // 46
    {"KidGumo", "Add", 0, "Yes", 98, 305, "KiMeter", 2, 630, 4, "Yes"},                  // 47
    {"KidGumo", "EvilGumo", 0, "Yes", 102, 310, "Earring", 2, 660, 2, "Yes"},            // 48
    {"KidGumo", "Add", 0, "Yes", 106, 315, "Earring", 2, 690, 2, "Yes"},                 // 49
    {"KidGumo", "SuperGumo", 0, "Yes", 110, 320, "Glimsor", 2, 720, 3, "Yes"},           // 50
    {"KidGumo", "Add", 0, "Yes", 114, 325, "Glimsor", 2, 750, 3, "Yes"},                 // 51
    {"KidGumo", "PimrelVyx3", 0, "Yes", 118, 330, "Glove", 2, 780, 1, "Yes"},            // 52
    {"KidGumo", "Add", 0, "Yes", 122, 335, "Glove", 2, 810, 1, "Yes"},                   // 53
    {"KidGumo", "GumoPimrel", 0, "Yes", 126, 340, "Armor", 2, 840, 2, "Yes"},            // 54
    {"KidGumo", "Add", 0, "Yes", 130, 345, "Armor", 2, 870, 2, "Yes"},                   // 55
    {"KidGumo", "GumoRellan", 0, "Yes", 134, 350, "Boot", 2, 900, 1, "Yes"},             // 56
    {"KidGumo", "Add", 0, "Yes", 138, 355, "Boot", 2, 930, 1, "Yes"},                    // 57
    {"KidGumo", "KaltorVyx1", 0, "Yes", 142, 360, "KiMeter", 2, 960, 3, "Yes"},          // 58
    {"KidGumo", "Add", 0, "Yes", 146, 365, "KiMeter", 2, 990, 3, "Yes"},                 // 59
    {"KidGumo", "KidGumo", 0, "Yes", 150, 390, "Random", 2, 1100, 4, "Yes"},             // 60
    {"Hulgar", "Tarvold", 0, "Yes", 155, 400, "Boot", 3, 1200, 1, "Yes"},                // 61
    {"Hulgar", "Add", 0, "Yes", 160, 410, "Boot", 3, 1300, 1, "Yes"},                    // 62
    {"Hulgar", "KingDrasko", 0, "Yes", 165, 420, "Glove", 3, 1400, 1, "Yes"},            // 63
    {"Hulgar", "Add", 0, "Yes", 170, 430, "Glove", 3, 1500, 1, "Yes"},                   // 64
    {"Hulgar", "Wendrel", 0, "Yes", 175, 440, "Glimsor", 3, 1600, 2, "Yes"},             // 65
    {"Hulgar", "Add", 0, "Yes", 180, 450, "Glimsor", 3, 1700, 2, "Yes"},                 // 66
    {"Hulgar", "Kestor", 0, "Yes", 185, 460, "KiMeter", 3, 1800, 3, "Yes"},              // 67
    {"Hulgar", "Add", 0, "Yes", 190, 470, "KiMeter", 3, 1900, 3, "Yes"},                 // 68
    {"Hulgar", "TavikVyx1", 0, "Yes", 195, 480, "Armor", 3, 2000, 4, "Yes"},             // 69
    {"Hulgar", "Add", 0, "Yes", 200, 490, "Armor", 3, 2100, 4, "Yes"},                   // 70
    {"Hulgar", "Hulgar", 0, "Yes", 205, 500, "Earring", 3, 2200, 1, "Yes"},              // 71
    {"Hulgar", "Add", 0, "Yes", 210, 510, "Earring", 3, 2300, 1, "Yes"},                 // 72
    {"Hulgar", "HulgarVyx2", 0, "Yes", 215, 520, "Boot", 3, 2400, 2, "Yes"},             // 73
    {"Hulgar", "Add", 0, "Yes", 220, 530, "Boot", 3, 2500, 2, "Yes"},                    // 74
    {"Hulgar", "HulgarVyx3", 0, "Yes", 225, 550, "Random", 3, 3000, 1, "Yes"},           // 75
    {"Velaskar", "Pimrel", 0, "Yes", 231, 560, "Glove", 3, 3200, 1, "Yes"},              // 76
    {"Velaskar", "Add", 0, "Yes", 237, 570, "Glove", 3, 3400, 1, "Yes"},                 // 77
    {"Velaskar", "GumoRellan", 0, "Yes", 243, 580, "Earring", 3, 3600, 2, "Yes"},        // 78
    {"Velaskar", "Add", 0, "Yes", 249, 590, "Earring", 3, 3800, 2, "Yes"},               // 79
    {"Velaskar", "GumoPimrel", 0, "Yes", 255, 600, "Glimsor", 3, 4000, 2, "Yes"},        // 80
    {"Velaskar", "Add", 0, "Yes", 261, 610, "Glimsor", 3, 4200, 2, "Yes"},               // 81
    {"Velaskar", "Kestor", 0, "Yes", 267, 620, "KiMeter", 3, 4400, 3, "Yes"},            // 82
    {"Velaskar", "Add", 0, "Yes", 273, 630, "KiMeter", 3, 4600, 3, "Yes"},               // 83
    {"Velaskar", "TavikVyx1", 0, "Yes", 279, 640, "Armor", 3, 4800, 3, "Yes"},           // 84
    {"Velaskar", "Add", 0, "Yes", 285, 650, "Armor", 3, 5000, 3, "Yes"},                 // 85
    {"Velaskar", "Hulgar", 0, "Yes", 291, 660, "Boot", 3, 5200, 4, "Yes"},               // 86
    {"Velaskar", "Add", 0, "Yes", 297, 670, "Boot", 3, 5400, 4, "Yes"},                  // 87
    {"Velaskar", "Zorrik", 0, "Yes", 303, 680, "Glove", 3, 5600, 1, "Yes"},              // 88
    {"Velaskar", "Add", 0, "Yes", 309, 690, "Glove", 3, 5800, 1, "Yes"},                 // 89
    {"Velaskar", "Kaltor", 0, "Yes", 315, 720, "Random", 3, 6500, 2, "Yes"},             // 90
    {"LegendKethari", "NexoVyx3", 0, "Yes", 322, 730, "Glimsor", 4, 7000, 2, "Yes"},     // 91
    {"LegendKethari", "Add", 0, "Yes", 329, 740, "Glimsor", 4, 7500, 2, "Yes"},          // 92
    {"LegendKethari", "PimrelVyx3", 0, "Yes", 336, 750, "KiMeter", 4, 8000, 2, "Yes"},   // 93
    {"LegendKethari", "Add", 0, "Yes", 343, 760, "KiMeter", 4, 8500, 2, "Yes"},          // 94
    {"LegendKethari", "RellanVyx3", 0, "Yes", 350, 770, "Earring", 4, 9000, 3, "Yes"},   // 95
    {"LegendKethari", "Add", 0, "Yes", 357, 780, "Earring", 4, 9500, 3, "Yes"},          // 96
    {"LegendKethari", "DraskoVyx3", 0, "Yes", 364, 790, "Boot", 4, 10000, 1, "Yes"},     // 97
    {"LegendKethari", "Add", 0, "Yes", 371, 800, "Boot", 4, 10500, 1, "Yes"},            // 98
    {"LegendKethari", "TavikVyx3", 0, "Yes", 378, 810, "Armor", 4, 11000, 4, "Yes"},     // 99
    {"LegendKethari", "Add", 0, "Yes", 385, 820, "Armor", 4, 11500, 4, "Yes"},           // 100
    {"LegendKethari", "HulgarVyx3", 0, "Yes", 392, 830, "Glove", 4, 12000, 1, "Yes"},    // 101
    {"LegendKethari", "Add", 0, "Yes", 399, 840, "Glove", 4, 12500, 1, "Yes"},           // 102
    {"LegendKethari", "ZorrikVyx3", 0, "Yes", 406, 850, "Glimsor", 4, 13000, 2, "Yes"},  // 103
    {"LegendKethari", "Add", 0, "Yes", 413, 860, "Glimsor", 4, 13500, 2, "Yes"},         // 104
    {"LegendKethari", "KaltorVyx3", 0, "Yes", 420, 900, "Random", 4, 15000, 3, "Yes"},   // 105
    {"Orvanthe", "DraskoGod", 0, "Yes", 428, 920, "Glimsor", 4, 16000, 3, "Yes"},        // 106
    {"Orvanthe", "Add", 0, "Yes", 436, 930, "Glimsor", 4, 16500, 3, "Yes"},              // 107
    {"Orvanthe", "TavikGod", 0, "Yes", 444, 940, "KiMeter", 4, 17000, 4, "Yes"},         // 108
    {"Orvanthe", "Add", 0, "Yes", 452, 950, "KiMeter", 4, 17500, 4, "Yes"},              // 109
    {"Orvanthe", "TavikVyx4", 0, "Yes", 460, 960, "Earring", 4, 18000, 1, "Yes"},        // 110
    {"Orvanthe", "Add", 0, "Yes", 468, 970, "Earring", 4, 18500, 1, "Yes"},              // 111
    {"Orvanthe", "DraskoVyx4", 0, "Yes", 476, 980, "Boot", 4, 19000, 2, "Yes"},          // 112
    {"Orvanthe", "Add", 0, "Yes", 484, 990, "Boot", 4, 19500, 2, "Yes"},                 // 113
    {"Orvanthe", "DraskoVyx5", 0, "Yes", 490, 1000, "Armor", 4, 20000, 1, "Yes"},        // 114
    {"Orvanthe", "Add", 0, "Yes", 498, 1010, "Armor", 4, 20500, 1, "Yes"},               // 115
    {"Orvanthe", "TavikVyx5", 0, "Yes", 506, 1020, "Glove", 4, 21000, 3, "Yes"},         // 116
    {"Orvanthe", "Add", 0, "Yes", 514, 1030, "Glove", 4, 21500, 3, "Yes"},               // 117
    {"Orvanthe", "DraskoGs3", 0, "Yes", 522, 1040, "Glimsor", 4, 22000, 1, "Yes"},       // 118
    {"Orvanthe", "Add", 0, "Yes", 530, 1050, "Glimsor", 4, 22500, 1, "Yes"},             // 119
    {"Orvanthe", "TavikGs3", 0, "Yes", 550, 1100, "Random", 5, 25000, 4, "Yes"},         // 120
};

// --- DataHero: every hero the player can own; "Hero" is the custom hero. ---
struct HeroSeed {
    // The link to the skills: each of the twelve names here appears letter for letter as HeroUsed
    // in kSkillSeeds, and in the same order. A hero renamed or added here needs the same change
    // there, or it has no skill rows under its name.
    const char* HeroName;
    int HeroStar;
    // The values at the starting level. They are floats because Crit has fractions such as 1.25;
    // the level, the experience and the item slots are the same for everyone and so come from the
    // constants below instead of from each row.
    float Atk, Def, Hp, Ki, Crit;
    // One growth value for each of the five stats above, in the same order. In every row CritGrow
    // equals Crit, for example 1.5 and 1.5 for "Drasko", while the other four are far smaller than
    // their starting values, such as 70 against 210 for attack.
    float AtkGrow, DefGrow, HpGrow, KiGrow, CritGrow;
};
// Rows are grouped by rising HeroStar: two heroes with 1, four with 2, four with 3 and two with 4.
// Within a group the stats need not rise: "Pimrel" in row 5 is weaker than "Tavik" in row 4. The
// custom hero has to stay first if it is to keep the first ID.
const HeroSeed kHeroSeeds[] = {
    {"Hero", 1, 150.0f, 25.0f, 2000.0f, 1350.0f, 1.1f, 50.0f, 10.0f, 700.0f, 450.0f, 1.1f},           // 1
    {"Rellan", 1, 160.0f, 27.0f, 2200.0f, 1450.0f, 1.25f, 55.0f, 11.0f, 750.0f, 500.0f, 1.25f},       // 2
    {"Drasko", 2, 210.0f, 35.0f, 2750.0f, 1900.0f, 1.5f, 70.0f, 14.0f, 980.0f, 630.0f, 1.5f},         // 3
    {"Tavik", 2, 220.0f, 36.0f, 2900.0f, 1950.0f, 1.55f, 75.0f, 15.0f, 1050.0f, 680.0f, 1.55f},       // 4
    {"Pimrel", 2, 175.0f, 30.0f, 2400.0f, 1600.0f, 1.4f, 60.0f, 12.0f, 840.0f, 550.0f, 1.4f},         // 5
    {"Sevrin", 2, 190.0f, 32.0f, 2550.0f, 1700.0f, 1.45f, 65.0f, 13.0f, 910.0f, 580.0f, 1.45f},       // 6
    {"Hulgar", 3, 230.0f, 38.0f, 3050.0f, 2050.0f, 1.55f, 80.0f, 16.0f, 1120.0f, 720.0f, 1.55f},      // 7
    {"Nexo", 3, 240.0f, 40.0f, 3200.0f, 2160.0f, 1.6f, 85.0f, 17.0f, 1190.0f, 760.0f, 1.6f},          // 8
    {"Zorrik", 3, 250.0f, 42.0f, 3400.0f, 2250.0f, 1.7f, 90.0f, 18.0f, 1260.0f, 810.0f, 1.7f},        // 9
    {"Kaltor", 3, 260.0f, 44.0f, 3550.0f, 2400.0f, 1.8f, 95.0f, 19.0f, 1330.0f, 860.0f, 1.8f},        // 10
    {"DraskoGod", 4, 280.0f, 48.0f, 3850.0f, 2600.0f, 1.95f, 105.0f, 21.0f, 1470.0f, 950.0f, 1.95f},  // 11
    {"TavikGod", 4, 300.0f, 50.0f, 4000.0f, 2700.0f, 2.1f, 110.0f, 22.0f, 1540.0f, 1000.0f, 2.1f},    // 12
};
// Every hero starts locked at level 1 with no experience and six empty slots;
// the first level step is 100 experience.
constexpr int kStartLevel = 1;
// Experience is kept as a float, in line with the level step below, so both constants go to
// InsertDataHero without a conversion.
constexpr float kStartExp = 0.0f;
// Passed twice as the last two arguments of InsertDataHero, so both of the columns they fill start
// at 100 for every hero. Changing it changes the two together.
constexpr float kFirstLevelStep = 100.0f;
// Stands for "nothing worn" in each of the six item slots of a hero row. It works as a marker
// because the tables number their rows from 1, so no inventory item has the number 0.
constexpr int kEmptySlot = 0;

// --- DataEditHero: what each outfit form of the custom hero wears. ---
struct EditHeroSeed {
    // "No" means that nothing from the outfit catalogue is worn in this place. It is a plain text
    // marker in the same column that otherwise holds an outfit name, so no outfit may be called
    // "No".
    const char* Hair;
    const char* Shirt;
    // Holds an EditName of kEditItemSeeds, not the text shown to the player. "QuanVX" is row 22
    // there, which is shown as "Kethari Pants"; the two strings have to stay equal.
    const char* Pant;
};
// The four rows are equal on purpose of their position: the row number says which form it dresses,
// so none of them may be dropped as a duplicate. With one row less, "Class4" would have no row of
// its own.
const EditHeroSeed kEditHeroSeeds[] = {
    {"No", "No", "QuanVX"},  // 1: base form and every form not below
    {"No", "No", "QuanVX"},  // 2: "Class2"
    {"No", "No", "QuanVX"},  // 3: "Class3"
    {"No", "No", "QuanVX"},  // 4: "Class4"
};

// --- DataEditItem: the outfit catalogue, hair, then shirts, then trousers. ---
struct EditItemSeed {
    // The text for display, which may repeat: "Vyx4 Blue" is both a shirt in row 18 and a pair of
    // trousers in row 26. Code that looks for one outfit has to go by EditName, which is different
    // in all 29 rows.
    const char* EditDisplay;
    const char* EditName;
    const char* EditType;
    // One row of each type is "No", that is, available from the start: "TocGodDo" for hair, "AoVX"
    // for shirts and "QuanVX" for trousers. Each of them is the first row of its type.
    const char* EditUnlock;
    int EditPrice;
};
// The three types lie in unbroken blocks: hair in rows 1 to 11, shirts in 12 to 21 and trousers in
// 22 to 29. A new outfit placed at the end of the hair block would move all shirts and trousers
// one ID up.
const EditItemSeed kEditItemSeeds[] = {
    {"Red God", "TocGodDo", "Hair", "No", 800},            // 1
    {"Blue Gold", "TocGodBlue", "Hair", "Yes", 800},       // 2
    {"Vyx2 Hair", "TocTvS2", "Hair", "Yes", 500},          // 3
    {"Vyx3 Hair", "TocTvS3", "Hair", "Yes", 1500},         // 4
    {"Vyx4 Hair", "TocTvS4", "Hair", "Yes", 80},           // 5
    {"Vyx5 Hair", "TocTvS5", "Hair", "Yes", 100},          // 6
    {"Hulgar Hair", "TocHulgarS2", "Hair", "Yes", 500},    // 7
    {"Hulgar Vyx3", "TocHulgarS3", "Hair", "Yes", 1200},   // 8
    {"Drasko Vyx4", "TocDraskS4", "Hair", "Yes", 80},      // 9
    {"Drasko Vyx5", "TocDraskS5", "Hair", "Yes", 100},     // 10
    {"Spider Mark", "TocNhen", "Hair", "Yes", 80},         // 11
    {"Kethari Shirt", "AoVX", "Shirt", "No", 1000},        // 12
    {"Travel Shirt", "AoDulich", "Shirt", "Yes", 1000},    // 13
    {"Hulgar Shirt", "AoHulgar", "Shirt", "Yes", 800},     // 14
    {"Elsar Shirt", "AoZorrik", "Shirt", "Yes", 1500},     // 15
    {"Vyx4 Red", "AoVX4", "Shirt", "Yes", 100},            // 16
    {"Vyx4 Gold", "AoVX4V", "Shirt", "Yes", 2000},         // 17
    {"Vyx4 Blue", "AoVX4B", "Shirt", "Yes", 2000},         // 18
    {"Vyx4 Gray", "AoVX4X", "Shirt", "Yes", 2000},         // 19
    {"Super Shirt", "AoSuper", "Shirt", "Yes", 1500},      // 20
    {"Spider Shirt", "AoNhen", "Shirt", "Yes", 100},       // 21
    {"Kethari Pants", "QuanVX", "Pant", "No", 1200},       // 22
    {"Travel Pants", "QuanDulich", "Pant", "Yes", 900},    // 23
    {"Hulgar Pants", "QuanHulgar", "Pant", "Yes", 1000},   // 24
    {"Elsar   Pants", "QuanZorrik", "Pant", "Yes", 1500},  // 25
    {"Vyx4 Blue", "QuanVX4", "Pant", "Yes", 100},          // 26
    {"Vyx4 Black", "QuanVX4D", "Pant", "Yes", 100},        // 27
    {"Super Pants", "QuanSuper", "Pant", "Yes", 1500},     // 28
    {"Spider Pants", "QuanNhen", "Pant", "Yes", 150},      // 29
};

// --- DataItem: the two starter items in the inventory. ---
struct ItemSeed {
    const char* ItemName;
    int ItemStar;
    // Text here, unlike the numeric levels elsewhere: both starter items hold the colour word
    // "White", which also begins their ItemName. The number that belongs to the item's level is
    // the next field, UpLv.
    const char* ItemLv;
    int UpLv;
    // The bonus of the item to each of the five hero stats, in the order of HeroSeed. The rows
    // give whole numbers, which is allowed in braces because they are constants that a float holds
    // exactly. The glove adds only 15 attack and the armour only 5 defence.
    float AtkAdd, DefAdd, HpAdd, KiAdd, CritAdd;
    const char* Used;
    const char* ItemType;
    const char* ItemImage;
    // "Unknow" is the marker for no hero, the same spelling that the empty team slots use further
    // down. It goes together with "No" in Used: an item that nobody wears has both. The odd
    // spelling is stored data and has to stay the same in all these places.
    const char* HeroUsed;
};
// Both items are in the inventory but on no hero, which fits the empty item slots that every hero
// row starts with. Marking one as worn here would also need its number in a slot of that hero.
const ItemSeed kItemSeeds[] = {
    {"WhiteGlove1Sao", 1, "White", 1, 15, 0, 0, 0, 0, "No", "Glove", "WhiteGlove1Sao.png", "Unknow"},
    {"WhiteArmor1Sao", 1, "White", 1, 0, 5, 0, 0, 0, "No", "Armor", "WhiteArmor1Sao.png", "Unknow"},
};

// --- DataExp: the experience items; the player starts with one "Bean". ---
struct ExpSeed {
    const char* ExpName;
    const char* ExpImage;
    // What one item of this kind is worth in experience, not how many there are; the stock is the
    // last field, Number. A "Bean" thus gives 220, costs 3 and is owned once.
    int ExpNumber;
    int ExpPrice;
    int Number;
};
// Items the player does not own still get a row, with Number 0, so the table lists all six kinds
// from the start and a missing row never has to be read as "none owned". Worth and price both rise
// from row to row.
const ExpSeed kExpSeeds[] = {
    {"Bean", "BeanExp.png", 220, 3, 1},
    {"PackBean", "PackBean.png", 900, 10, 0},
    {"LargeBean", "LargeBean.png", 4000, 40, 0},
    {"Lumaflask", "Lumaflask.png", 15000, 120, 0},
    {"ScaleWalter", "ScaleWalter.png", 50000, 450, 0},
    {"EnergyExtractor", "EnergyExtractor.png", 150000, 1350, 0},
};

// --- DataSkill: seven skills per hero, nine for "Drasko" and "Tavik", in
// Mode order: three ki attacks, the ki skill, then the form skills. ---
struct SkillSeed {
    // Not unique: "Elsar Ken" belongs to eleven of the heroes' rows under changing strengths, and
    // "Zanthera" is the third attack of "Rellan" but the first of "Tavik". HeroUsed together with
    // Mode picks out exactly one row.
    const char* SkillName;
    int SkillLv;
    int AtkAdd;
    // Depends on Mode alone in these rows: 100, 600 and 1200 for the three attacks and 0 from Mode
    // 4 on. UpgradeCost follows Mode in the same way, with 100, 500, 1500, 100, 200, 600, 1400
    // and, for the two heroes that have them, 3500 and 5000.
    int KiCost;
    int UpgradeCost;
    // "No" for Mode 1 and Mode 4 of every hero and "Yes" for all others, so each hero starts with
    // one attack and the ki skill ready.
    const char* Unlock;
    const char* HeroUsed;
    // Cannot be built from the hero's name: "Sevrin" and "DraskoGod" use the attack pictures of
    // "Drasko", and "TavikGod" those of "Tavik". The form skills share one set, where Mode 5 takes
    // "TransForm1.png" and Mode 9 "TransForm5.png".
    const char* Image;
    // Starts again at 1 for each hero and runs without a gap to 7, or to 9 for the two heroes with
    // more forms.
    int Mode;
};
// Because two heroes have nine skills, a row number cannot be worked out as seven times the hero's
// place. "Hero" has rows 1 to 7, "Rellan" 8 to 14, "Drasko" 15 to 23 and "Tavik" 24 to 32; from
// "Pimrel" in row 33 on the steps are seven again, which puts "Nexo" at 33 + 3 * 7 = 54. One more
// skill for an early hero shifts all heroes behind it.
const SkillSeed kSkillSeeds[] = {
    // Hero
    {"Ki Blast", 1, 110, 100, 100, "No", "Hero", "UnknowSkill1.png", 1},         // 1
    {"Morbulon", 1, 150, 600, 500, "Yes", "Hero", "UnknowSkill2.png", 2},        // 2
    {"Energy Blast", 1, 250, 1200, 1500, "Yes", "Hero", "UnknowSkill3.png", 3},  // 3
    {"Elsar Ken", 1, 10, 0, 100, "No", "Hero", "UlvoOken.png", 4},               // 4
    {"KethariVyx1", 1, 110, 0, 200, "Yes", "Hero", "TransForm1.png", 5},         // 5
    {"KethariVyx2", 1, 130, 0, 600, "Yes", "Hero", "TransForm2.png", 6},         // 6
    {"KethariVyx3", 1, 170, 0, 1400, "Yes", "Hero", "TransForm3.png", 7},        // 7
    // Rellan
    {"Lumiret", 1, 115, 100, 100, "No", "Rellan", "RellanSkill1.png", 1},      // 8
    {"Sombrak", 1, 155, 600, 500, "Yes", "Rellan", "RellanSkill2.png", 2},     // 9
    {"Zanthera", 1, 255, 1200, 1500, "Yes", "Rellan", "RellanSkill3.png", 3},  // 10
    {"Elsar Ken", 1, 12, 0, 100, "No", "Rellan", "UlvoOken.png", 4},           // 11
    {"KethariVyx1", 1, 115, 0, 200, "Yes", "Rellan", "TransForm1.png", 5},     // 12
    {"KethariVyx2", 1, 135, 0, 600, "Yes", "Rellan", "TransForm2.png", 6},     // 13
    {"KethariVyx3", 1, 175, 0, 1400, "Yes", "Rellan", "TransForm3.png", 7},    // 14
    // Drasko
    {"Quorran ", 1, 120, 100, 100, "No", "Drasko", "DraskoSkill1.png", 1},    // 15
    {"Big Boom", 1, 160, 600, 500, "Yes", "Drasko", "DraskoSkill2.png", 2},   // 16
    {"Vostrel", 1, 260, 1200, 1500, "Yes", "Drasko", "DraskoSkill3.png", 3},  // 17
    {"Elsar Ken", 1, 14, 0, 100, "No", "Drasko", "UlvoOken.png", 4},          // 18
    {"KethariVyx1", 1, 130, 0, 200, "Yes", "Drasko", "TransForm1.png", 5},    // 19
    {"KethariVyx2", 1, 150, 0, 600, "Yes", "Drasko", "TransForm2.png", 6},    // 20
    {"KethariVyx3", 1, 190, 0, 1400, "Yes", "Drasko", "TransForm3.png", 7},   // 21
    {"KethariVyx4", 1, 260, 0, 3500, "Yes", "Drasko", "TransForm4.png", 8},   // 22
    {"KethariVyx5", 1, 350, 0, 5000, "Yes", "Drasko", "TransForm5.png", 9},   // 23
    // Tavik
    {"Zanthera", 1, 125, 100, 100, "No", "Tavik", "TavikSkill1.png", 1},         // 24
    {"Sombrix", 1, 165, 600, 500, "Yes", "Tavik", "TavikSkill2.png", 2},         // 25
    {"Super Zanthe", 1, 265, 1200, 1500, "Yes", "Tavik", "TavikSkill3.png", 3},  // 26
    {"Elsar Ken", 1, 15, 0, 100, "No", "Tavik", "UlvoOken.png", 4},              // 27
    {"KethariVyx1", 1, 135, 0, 200, "Yes", "Tavik", "TransForm1.png", 5},        // 28
    {"KethariVyx2", 1, 155, 0, 600, "Yes", "Tavik", "TransForm2.png", 6},        // 29
    {"KethariVyx3", 1, 195, 0, 1400, "Yes", "Tavik", "TransForm3.png", 7},       // 30
    {"KethariVyx4", 1, 265, 0, 3500, "Yes", "Tavik", "TransForm4.png", 8},       // 31
    {"KethariVyx5", 1, 355, 0, 5000, "Yes", "Tavik", "TransForm5.png", 9},       // 32
    // Pimrel
    {"Kiai Cannon", 1, 130, 100, 100, "No", "Pimrel", "PimrelSkill1.png", 1},     // 33
    {"Big Ball", 1, 165, 600, 500, "Yes", "Pimrel", "PimrelSkill2.png", 2},       // 34
    {"Pyrrhen Gun", 1, 270, 1200, 1500, "Yes", "Pimrel", "PimrelSkill3.png", 3},  // 35
    {"Elsar Ken", 1, 16, 0, 100, "No", "Pimrel", "UlvoOken.png", 4},              // 36
    {"KethariVyx1", 1, 125, 0, 200, "Yes", "Pimrel", "TransForm1.png", 5},        // 37
    {"KethariVyx2", 1, 145, 0, 600, "Yes", "Pimrel", "TransForm2.png", 6},        // 38
    {"KethariVyx3", 1, 190, 0, 1400, "Yes", "Pimrel", "TransForm3.png", 7},       // 39
    // Sevrin
    {"Brondix", 1, 130, 100, 100, "No", "Sevrin", "DraskoSkill1.png", 1},     // 40
    {"Calvorn", 1, 170, 600, 500, "Yes", "Sevrin", "DraskoSkill2.png", 2},    // 41
    {"Pyrvask", 1, 270, 1200, 1500, "Yes", "Sevrin", "DraskoSkill3.png", 3},  // 42
    {"Elsar Ken", 1, 17, 0, 100, "No", "Sevrin", "UlvoOken.png", 4},          // 43
    {"KethariVyx1", 1, 130, 0, 200, "Yes", "Sevrin", "TransForm1.png", 5},    // 44
    {"KethariVyx2", 1, 150, 0, 600, "Yes", "Sevrin", "TransForm2.png", 6},    // 45
    {"KethariVyx3", 1, 200, 0, 1400, "Yes", "Sevrin", "TransForm3.png", 7},   // 46
    // Hulgar
    {"Quorran", 1, 135, 100, 100, "No", "Hulgar", "HulgarSkill1.png", 1},           // 47
    {"Gigant Boom", 1, 170, 600, 500, "Yes", "Hulgar", "HulgarSkill2.png", 2},      // 48
    {"Gigant Cannon", 1, 275, 1200, 1500, "Yes", "Hulgar", "HulgarSkill3.png", 3},  // 49
    {"Boot Ki", 1, 18, 0, 100, "No", "Hulgar", "UlvoOken.png", 4},                  // 50
    {"KethariVyx1", 1, 140, 0, 200, "Yes", "Hulgar", "TransForm1.png", 5},          // 51
    {"KethariVyx2", 1, 160, 0, 600, "Yes", "Hulgar", "TransForm2.png", 6},          // 52
    {"KethariVyx3", 1, 200, 0, 1400, "Yes", "Hulgar", "TransForm3.png", 7},         // 53
    // Nexo
    {"Blast Energy", 1, 135, 100, 100, "No", "Nexo", "NexoSkill1.png", 1},   // 54
    {"Super Ball", 1, 170, 600, 500, "Yes", "Nexo", "NexoSkill2.png", 2},    // 55
    {"Demon Wave", 1, 280, 1200, 1500, "Yes", "Nexo", "NexoSkill3.png", 3},  // 56
    {"Boot Ki", 1, 17, 0, 100, "No", "Nexo", "UlvoOken.png", 4},             // 57
    {"KethariVyx1", 1, 145, 0, 200, "Yes", "Nexo", "TransForm1.png", 5},     // 58
    {"KethariVyx2", 1, 165, 0, 600, "Yes", "Nexo", "TransForm2.png", 6},     // 59
    {"KethariVyx3", 1, 205, 0, 1400, "Yes", "Nexo", "TransForm3.png", 7},    // 60
    // Zorrik
    {"Quorran Zant", 1, 140, 100, 100, "No", "Zorrik", "ZorrikSkill1.png", 1},     // 61
    {"Super Boom", 1, 175, 600, 500, "Yes", "Zorrik", "ZorrikSkill2.png", 2},      // 62
    {"Ultra Zanthe", 1, 275, 1200, 1500, "Yes", "Zorrik", "ZorrikSkill3.png", 3},  // 63
    {"Elsar Ken", 1, 18, 0, 100, "No", "Zorrik", "UlvoOken.png", 4},               // 64
    {"KethariVyx1", 1, 150, 0, 200, "Yes", "Zorrik", "TransForm1.png", 5},         // 65
    {"KethariVyx2", 1, 170, 0, 600, "Yes", "Zorrik", "TransForm2.png", 6},         // 66
    {"KethariVyx3", 1, 210, 0, 1400, "Yes", "Zorrik", "TransForm3.png", 7},        // 67
    // Kaltor
    {"Zanthera", 1, 140, 100, 100, "No", "Kaltor", "KaltorSkill1.png", 1},    // 68
    {"Sombrix", 1, 180, 600, 500, "Yes", "Kaltor", "KaltorSkill2.png", 2},    // 69
    {"Vostrel", 1, 280, 1200, 1500, "Yes", "Kaltor", "KaltorSkill3.png", 3},  // 70
    {"Elsar Ken", 1, 19, 0, 100, "No", "Kaltor", "UlvoOken.png", 4},          // 71
    {"KethariVyx1", 1, 155, 0, 200, "Yes", "Kaltor", "TransForm1.png", 5},    // 72
    {"KethariVyx2", 1, 175, 0, 600, "Yes", "Kaltor", "TransForm2.png", 6},    // 73
    {"KethariVyx3", 1, 215, 0, 1400, "Yes", "Kaltor", "TransForm3.png", 7},   // 74
    // DraskoGod
    {"Quorran", 1, 145, 100, 100, "No", "DraskoGod", "DraskoSkill1.png", 1},     // 75
    {"Big Boom", 1, 185, 600, 500, "Yes", "DraskoGod", "DraskoSkill2.png", 2},   // 76
    {"Vostrel", 1, 280, 1200, 1500, "Yes", "DraskoGod", "DraskoSkill3.png", 3},  // 77
    {"Elsar Ken", 1, 20, 0, 100, "No", "DraskoGod", "UlvoOken.png", 4},          // 78
    {"KethariVyx1", 1, 160, 0, 200, "Yes", "DraskoGod", "TransForm1.png", 5},    // 79
    {"KethariVyx2", 1, 180, 0, 600, "Yes", "DraskoGod", "TransForm2.png", 6},    // 80
    {"KethariVyx3", 1, 220, 0, 1400, "Yes", "DraskoGod", "TransForm3.png", 7},   // 81
    // TavikGod
    {"Zanthera", 1, 150, 100, 100, "No", "TavikGod", "TavikSkill1.png", 1},         // 82
    {"Sombrix", 1, 190, 600, 500, "Yes", "TavikGod", "TavikSkill2.png", 2},         // 83
    {"Super Zanthe", 1, 290, 1200, 1500, "Yes", "TavikGod", "TavikSkill3.png", 3},  // 84
    {"Elsar Ken", 1, 20, 0, 100, "No", "TavikGod", "UlvoOken.png", 4},              // 85
    {"KethariVyx1", 1, 165, 0, 200, "Yes", "TavikGod", "TransForm1.png", 5},        // 86
    {"KethariVyx2", 1, 185, 0, 600, "Yes", "TavikGod", "TransForm2.png", 6},        // 87
    {"KethariVyx3", 1, 225, 0, 1400, "Yes", "TavikGod", "TransForm3.png", 7},       // 88
};

// --- DataArena: the three difficulties. ---
struct ArenaSeed {
    // The name of the difficulty as text, although MapSeed and MapTeamSeed use the same field name
    // for a number. The numeric level of the arena is MapsLv.
    const char* MapLv;
    int MapsStar;
    int MapsLv;
    int MoneysDrop;
    int ItemsDropLv;
    int Uplv;
};
// Level, money and item level all rise with the difficulty, from 5, 50 and 1 for "Normal" to 180,
// 1000 and 4 for "Legend". MapsStar and Uplv start at 0 in all three.
const ArenaSeed kArenaSeeds[] = {
    {"Normal", 0, 5, 50, 1, 0},
    {"Extreme", 0, 60, 200, 3, 0},
    {"Legend", 0, 180, 1000, 4, 0},
};

// --- DataMapTeam: eight pages of eight team maps. ---
struct MapTeamSeed {
    // Names come back on later pages, such as "Hulgar" in rows 38 and 46, and "VorthGumo" even
    // stands in two rows running, 24 and 25. As in kMapSeeds, the row number tells the maps apart.
    const char* MapName;
    int MapLv;
    int MapStar;
    const char* MapUnlock;
    const char* ItemDrop;
    // The fields are not in the order of MapSeed: here the level comes before the star, and the
    // item level is the last field. A row cannot be copied from one table to the other. Money is
    // one and a half times ExpDrop in every row, for example 150 and 100 in the first.
    int Money;
    int ExpDrop;
    // Follows the place on the page: the fourth and seventh map have 1, the eighth has 2 and the
    // other five have 0. On the second page those are rows 12 and 15 with 1 and row 16 with 2.
    int ModeMap;
    // Goes up by one every two pages, that is (row - 1) / 16 + 1 in whole numbers. Row 32 gives 31
    // / 16 + 1 = 2, and row 33 gives 32 / 16 + 1 = 3.
    int ItemDropLv;
};
// Only the first map is "No" in MapUnlock. Pages are not stored anywhere in a row; they follow
// from the order alone, page p ending at row p * 8, so the total has to stay a multiple of eight
// for the last page to be full.
const MapTeamSeed kMapTeamSeeds[] = {
    {"Lissar", 1, 0, "No", "Glove", 150, 100, 0, 1},              // 1
    {"Tubbo", 2, 0, "Yes", "Boot", 300, 200, 0, 1},               // 2
    {"Sweltar", 3, 0, "Yes", "Armor", 450, 300, 0, 1},            // 3
    {"Brukko", 4, 0, "Yes", "Glimsor", 600, 400, 1, 1},           // 4
    {"Redki", 5, 0, "Yes", "Earring", 750, 500, 0, 1},            // 5
    {"Hornaks", 6, 0, "Yes", "KiMeter", 900, 600, 0, 1},          // 6
    {"Velnor", 7, 0, "Yes", "Glove", 1050, 700, 1, 1},            // 7
    {"Cryvane", 9, 0, "Yes", "Glimsor", 1200, 800, 2, 1},         // 8
    {"DrHalden", 10, 0, "Yes", "Boot", 1350, 900, 0, 1},          // 9
    {"DraskoVyx1", 12, 0, "Yes", "Glimsor", 1500, 1000, 0, 1},    // 10
    {"Orlith", 14, 0, "Yes", "KiMeter", 1650, 1100, 0, 1},        // 11
    {"RovakA", 16, 0, "Yes", "Glove", 1800, 1200, 1, 1},          // 12
    {"RovakB", 18, 0, "Yes", "Earring", 1950, 1300, 0, 1},        // 13
    {"RovakC", 20, 0, "Yes", "Boot", 2100, 1400, 0, 1},           // 14
    {"Vorix2", 22, 0, "Yes", "Armor", 2250, 1500, 1, 1},          // 15
    {"Vorix", 25, 0, "Yes", "KiMeter", 2400, 1600, 2, 1},         // 16
    {"Pimo", 27, 0, "Yes", "Glimsor", 2550, 1700, 0, 2},          // 17
    {"Sevrin", 30, 0, "Yes", "KiMeter", 2700, 1800, 0, 2},        // 18
    {"Fenfen", 33, 0, "Yes", "Earring", 2850, 1900, 0, 2},        // 19
    {"ElsarShin", 36, 0, "Yes", "Boot", 3000, 2000, 1, 2},        // 20
    {"Mordak", 39, 0, "Yes", "Glove", 3150, 2100, 0, 2},          // 21
    {"RellanVyx2", 42, 0, "Yes", "Glimsor", 3300, 2200, 0, 2},    // 22
    {"VDrasko", 45, 0, "Yes", "Armor", 3450, 2300, 1, 2},         // 23
    {"VorthGumo", 50, 0, "Yes", "Earring", 3600, 2400, 2, 2},     // 24
    {"VorthGumo", 54, 0, "Yes", "Boot", 3750, 2500, 0, 2},        // 25
    {"EvilGumo", 58, 0, "Yes", "KiMeter", 3900, 2600, 0, 2},      // 26
    {"SuperGumo", 62, 0, "Yes", "Glove", 4050, 2700, 0, 2},       // 27
    {"PimrelVyx3", 66, 0, "Yes", "Glimsor", 4200, 2800, 1, 2},    // 28
    {"GumoPimrel", 70, 0, "Yes", "Earring", 4350, 2900, 0, 2},    // 29
    {"GumoRellan", 74, 0, "Yes", "Armor", 4500, 3000, 0, 2},      // 30
    {"KaltorVyx1", 78, 0, "Yes", "Glove", 4650, 3100, 1, 2},      // 31
    {"KidGumo", 85, 0, "Yes", "Boot", 4800, 3200, 2, 2},          // 32
    {"Tarvold", 90, 0, "Yes", "KiMeter", 4950, 3300, 0, 3},       // 33
    {"KingDrasko", 95, 0, "Yes", "Glimsor", 5100, 3400, 0, 3},    // 34
    {"Wendrel", 100, 0, "Yes", "Earring", 5250, 3500, 0, 3},      // 35
    {"Kestor", 105, 0, "Yes", "Boot", 5400, 3600, 1, 3},          // 36
    {"TavikVyx1", 110, 0, "Yes", "Glove", 5550, 3700, 0, 3},      // 37
    {"Hulgar", 115, 0, "Yes", "KiMeter", 5700, 3800, 0, 3},       // 38
    {"HulgarVyx2", 120, 0, "Yes", "Armor", 5850, 3900, 1, 3},     // 39
    {"HulgarVyx3", 130, 0, "Yes", "Glove", 6000, 4000, 2, 3},     // 40
    {"Pimrel", 136, 0, "Yes", "Earring", 6300, 4200, 0, 3},       // 41
    {"GumoPimrel", 142, 0, "Yes", "KiMeter", 6600, 4400, 0, 3},   // 42
    {"GumoRellan", 148, 0, "Yes", "Glimsor", 6900, 4600, 0, 3},   // 43
    {"Zorrik", 154, 0, "Yes", "Glove", 7200, 4800, 1, 3},         // 44
    {"Kaltor", 160, 0, "Yes", "Armor", 7500, 5000, 0, 3},         // 45
    {"Hulgar", 166, 0, "Yes", "Earring", 7800, 5200, 0, 3},       // 46
    {"Zorrik", 172, 0, "Yes", "Boot", 8100, 5400, 1, 3},          // 47
    {"Kaltor", 180, 0, "Yes", "Armor", 8400, 5600, 2, 3},         // 48
    {"NexoVyx3", 187, 0, "Yes", "Armor", 8700, 5800, 0, 4},       // 49
    {"PimrelVyx3", 194, 0, "Yes", "Glove", 9000, 6000, 0, 4},     // 50
    {"RellanVyx3", 201, 0, "Yes", "Boot", 9300, 6200, 0, 4},      // 51
    {"DraskoVyx3", 208, 0, "Yes", "Glimsor", 9600, 6400, 1, 4},   // 52
    {"TavikVyx3", 215, 0, "Yes", "KiMeter", 9900, 6600, 0, 4},    // 53
    {"HulgarVyx3", 222, 0, "Yes", "Glimsor", 10200, 6800, 0, 4},  // 54
    {"ZorrikVyx3", 229, 0, "Yes", "Earring", 10500, 7000, 1, 4},  // 55
    {"KaltorVyx3", 240, 0, "Yes", "Armor", 10800, 7200, 2, 4},    // 56
    {"DraskoGod", 248, 0, "Yes", "Glove", 11100, 7400, 0, 4},     // 57
    {"TavikGod", 256, 0, "Yes", "Armor", 11700, 7800, 0, 4},      // 58
    {"DraskoVyx4", 264, 0, "Yes", "Boot", 12300, 8200, 0, 4},     // 59
    {"TavikVyx4", 272, 0, "Yes", "KiMeter", 12900, 8600, 1, 4},   // 60
    {"DraskoVyx5", 280, 0, "Yes", "Earring", 13500, 9000, 0, 4},  // 61
    {"TavikVyx5", 288, 0, "Yes", "Glove", 14100, 9400, 0, 4},     // 62
    {"DraskoGs3", 296, 0, "Yes", "Glimsor", 14700, 9800, 1, 4},   // 63
    {"TavikGs3", 310, 0, "Yes", "Armor", 16500, 11000, 2, 4},     // 64
};

// The one row of each table of chosen heroes: every slot empty.
constexpr const char* kTeamSeedInsert =
    "insert into DataTeam(Hero1Name , Hero2Name , Hero3Name , Hero4Name ) values "
    "('Unknow','Unknow','Unknow','Unknow')";
// Names its columns, so it does not depend on their order in the table, and leaves the row's ID to
// the table. It differs from the team row only in having two slots instead of four.
constexpr const char* kTwoPlayerSeedInsert =
    "insert into Data2Player(Hero1Name , Hero2Name) values ('Unknow','Unknow')";

// Writes every row of `seeds`, stopping at the first failure.
template <class Seed, size_t N, class Insert>
bool insertAll(const Seed (&seeds)[N], Insert insert) {
    // Rows go in strictly in array order, which is what gives them their IDs. Taking the array by
    // reference lets the compiler supply its length, so no count has to be kept beside a table.
    for (const Seed& seed : seeds) {
        // The rows before the failed one are already written at this point. Nothing is undone
        // here; that is left to the transaction in createAndSeed, so this helper should not be
        // used outside of one.
        if (!insert(seed)) return false;
    }
    return true;
}

// Unknown is kept apart from Missing so that a failed query, for example on a locked file, is
// never taken as leave to create a table.
enum class TableState { Missing, Empty, HasRows, Unknown };

// Whether `table` exists and holds rows. The name is one of our own table
// names, never outside input.
TableState tableState(sqlite3* db, const char* table) {
    // Starts as null because sqlite3_finalize below runs on every path, also when the prepare
    // failed and there is no statement; on a null pointer it does nothing.
    sqlite3_stmt* statement = nullptr;
    // Three results are needed: true, false and no answer. It stays empty when any step of the
    // chain below fails, and the && makes sure that a statement that was not prepared is neither
    // bound nor stepped.
    std::optional<bool> exists;
    // Only entries of type table count, so a view under the same name leaves the count at 0.
    // SQLite treats table names as equal in any case of their letters, and so must this
    // comparison: without nocase a table stored as "dataexp" would be reported as missing and then
    // clash with the CREATE TABLE. SQLITE_STATIC makes no copy of the name, which is fine as the
    // statement is finalized before this function returns.
    if (sqlite3_prepare_v2(db, "select count(*) from sqlite_master where type = 'table' and name = ? collate nocase",
                           -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_bind_text(statement, 1, table, -1, SQLITE_STATIC) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        // A count query gives one row even when nothing matches, so "no such table" arrives here
        // as 0, and a step without a row can only be an error.
        exists = sqlite3_column_int(statement, 0) > 0;
    }
    // Done before the early returns, so that no path leaves the statement open on the connection.
    sqlite3_finalize(statement);
    if (!exists) return TableState::Unknown;
    if (!*exists) return TableState::Missing;

    // A table name cannot be a bound parameter, since those stand only for values, so it is joined
    // into the text. The inner select ends at the first row found, which keeps the check quick
    // however large the table is.
    const std::string query = std::string("select exists (select 1 from ") + table + ")";
    std::optional<bool> hasRows;
    statement = nullptr;
    if (sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        // The query answers with a single 1 or 0. An empty table is therefore a row holding 0,
        // distinct from a failed query, which leaves hasRows without a value.
        hasRows = sqlite3_column_int(statement, 0) != 0;
    }
    sqlite3_finalize(statement);
    if (!hasRows) return TableState::Unknown;
    return *hasRows ? TableState::HasRows : TableState::Empty;
}

// Creates `table` and writes its seed rows in one transaction. A table that
// already holds rows is kept as it is; a failure leaves nothing of it.
bool createAndSeed(Database& db, const char* table, const char* createSql, const std::function<bool()>& writeRows) {
    // Without a connection there is no SQLite message to ask for, so the log line below gets a
    // fixed code and text instead.
    sqlite3* handle = db.Handle();
    if (!handle) {
        engine::platformLog(engine::LogLevel::Error, "Database", "create table failed ，error :%d ，cause: %s ",
                            SQLITE_MISUSE, "no open database");
        return false;
    }
    const TableState state = tableState(handle, table);
    // Counts as success, so a creator can be run again without doubling rows or resetting the
    // player's progress. One row is enough to get here: a table that is only partly filled is not
    // topped up.
    if (state == TableState::HasRows) {
        engine::log("table %s already holds its rows, kept as it is", table);
        return true;
    }
    // Nothing has been changed yet, so there is nothing to roll back. The message is read before
    // any other call on this connection, as the next one could replace it.
    if (state == TableState::Unknown) {
        engine::platformLog(engine::LogLevel::Error, "Database", "table %s could not be checked: %s", table,
                            sqlite3_errmsg(handle));
        return false;
    }
    // Opened only after the checks, so the early returns above never leave a transaction behind.
    Database::Transaction transaction(db);
    // Writing on without a transaction would let a failure halfway leave a table with some of its
    // rows, and the next run would see HasRows and keep it that way.
    if (!transaction.IsActive()) {
        engine::platformLog(engine::LogLevel::Error, "Database", "table %s not created: %s", table,
                            sqlite3_errmsg(handle));
        return false;
    }
    // The order carries the logic. For a missing table CreateTable runs first; for an empty one
    // the left side is already true, so creating is skipped and only the rows are written. Commit
    // is reached only when every row went in, and any false on the way ends the chain. An empty
    // table is thus filled again, so a caller that wants it left empty must not call its creator.
    const bool ok = (state == TableState::Empty || db.CreateTable(createSql)) && writeRows() && transaction.Commit();
    if (!ok) {
        // Covers a failure at any link of the chain and takes back a newly created table along
        // with its rows, which leaves the table missing for the next attempt instead of half full.
        transaction.Rollback();
        engine::platformLog(engine::LogLevel::Error, "Database", "table %s not created, nothing of it kept", table);
    }
    return ok;
}

}  // namespace

bool Database::CreateDataMap() {
    // The pattern for the array creators: the outer callback runs inside createAndSeed, at once
    // and only when the table is there and the transaction is open, and the inner one turns one
    // seed into one insert. Both return false on failure, which is what triggers the rollback. The
    // table name here has to be the one in the CREATE TABLE text, as the check for existing rows
    // goes by it.
    return createAndSeed(*this, "DataMap", schema::kCreateDataMap, [this] {
        return insertAll(kMapSeeds, [this](const MapSeed& r) {
            return InsertDataMap(r.SagaName, r.MapName, r.MapStar, r.MapUnlock, r.MapLv, r.MoneyDrop, r.ItemTypeDrop,
                                 r.ItemDropLv, r.MapExp, r.Quest, r.FreeUnlock);
        });
    });
}

bool Database::CreateDataHero() {
    return createAndSeed(*this, "DataHero", schema::kCreateDataHero, [this] {
        return insertAll(kHeroSeeds, [this](const HeroSeed& r) {
            // Mixes the hero's own values with the shared start values. After the five stats come
            // the six empty slots, then "Yes" for locked, then the growth values and the two level
            // steps. Many neighbouring arguments are plain numbers, so one too many or out of
            // place may convert silently; check the order against InsertDataHero when changing it.
            return InsertDataHero(r.HeroName, r.HeroStar, kStartLevel, kStartExp, r.Atk, r.Def, r.Hp, r.Ki, r.Crit,
                                  kEmptySlot, kEmptySlot, kEmptySlot, kEmptySlot, kEmptySlot, kEmptySlot, "Yes",
                                  r.AtkGrow, r.DefGrow, r.HpGrow, r.KiGrow, r.CritGrow, kFirstLevelStep,
                                  kFirstLevelStep);
        });
    });
}

bool Database::CreateDataEditHero() {
    return createAndSeed(*this, "DataEditHero", schema::kCreateDataEditHero, [this] {
        return insertAll(kEditHeroSeeds,
                         [this](const EditHeroSeed& r) { return InsertDataEditHero(r.Hair, r.Shirt, r.Pant); });
    });
}

bool Database::CreateDataEditItem() {
    return createAndSeed(*this, "DataEditItem", schema::kCreateDataEditItem, [this] {
        return insertAll(kEditItemSeeds, [this](const EditItemSeed& r) {
            return InsertDataEditItem(r.EditDisplay, r.EditName, r.EditType, r.EditUnlock, r.EditPrice);
        });
    });
}

bool Database::CreateDataItem() {
    return createAndSeed(*this, "DataItem", schema::kCreateDataItem, [this] {
        return insertAll(kItemSeeds, [this](const ItemSeed& r) {
            return InsertDataItem(r.ItemName, r.ItemStar, r.ItemLv, r.UpLv, r.AtkAdd, r.DefAdd, r.HpAdd, r.KiAdd,
                                  r.CritAdd, r.Used, r.ItemType, r.ItemImage, r.HeroUsed);
        });
    });
}

bool Database::CreateDataExp() {
    return createAndSeed(*this, "DataExp", schema::kCreateDataExp, [this] {
        return insertAll(kExpSeeds, [this](const ExpSeed& r) {
            return InsertDataExp(r.ExpName, r.ExpImage, r.ExpNumber, r.ExpPrice, r.Number);
        });
    });
}

bool Database::CreateDataSkill() {
    return createAndSeed(*this, "DataSkill", schema::kCreateDataSkill, [this] {
        return insertAll(kSkillSeeds, [this](const SkillSeed& r) {
            return InsertDataSkill(r.SkillName, r.SkillLv, r.AtkAdd, r.KiCost, r.UpgradeCost, r.Unlock, r.HeroUsed,
                                   r.Image, r.Mode);
        });
    });
}

bool Database::CreateDataArena() {
    return createAndSeed(*this, "DataArena", schema::kCreateDataArena, [this] {
        return insertAll(kArenaSeeds, [this](const ArenaSeed& r) {
            return InsertDataArena(r.MapLv, r.MapsStar, r.MapsLv, r.MoneysDrop, r.ItemsDropLv, r.Uplv);
        });
    });
}

bool Database::CreateDataTeam() {
    // A single row of fixed text needs neither a seed array nor insertAll; the result of Execute
    // takes the place of theirs and decides on commit or rollback.
    return createAndSeed(*this, "DataTeam", schema::kCreateDataTeam, [this] { return Execute(kTeamSeedInsert); });
}

bool Database::CreateDataMapTeam() {
    return createAndSeed(*this, "DataMapTeam", schema::kCreateDataMapTeam, [this] {
        return insertAll(kMapTeamSeeds, [this](const MapTeamSeed& r) {
            return InsertDataMapTeam(r.MapName, r.MapLv, r.MapStar, r.MapUnlock, r.ItemDrop, r.Money, r.ExpDrop,
                                     r.ModeMap, r.ItemDropLv);
        });
    });
}

bool Database::CreateData2Player() {
    return createAndSeed(*this, "Data2Player", schema::kCreateData2Player,
                         [this] { return Execute(kTwoPlayerSeedInsert); });
}

bool Database::CreateAllTables() {
    // The first run's fixed order; every table is tried even after a failure.
    using Creator = bool (Database::*)();
    // Pointers to members, so that the loop below can call each creator on this object. The order
    // is also the one in which GameDatabaseTables promises to list the tables, so the two have to
    // be changed together.
    constexpr Creator kCreators[] = {
        &Database::CreateDataMap,      &Database::CreateDataHero,    &Database::CreateDataEditHero,
        &Database::CreateDataEditItem, &Database::CreateDataItem,    &Database::CreateDataExp,
        &Database::CreateDataSkill,    &Database::CreateDataArena,   &Database::CreateDataTeam,
        &Database::CreateDataMapTeam,  &Database::CreateData2Player,
    };
    // One transaction around the eleven, each table in a level of its own:
    // a table that fails leaves nothing of itself, and the file is written
    // once instead of once per table.
    Transaction firstRun(*this);
    bool all = true;
    // The call stands to the left of && on purpose. Written the other way round, the first failure
    // would make all false and the remaining creators would be skipped. This way, if only the
    // second fails, the third still runs, and true && false keeps the result false.
    for (Creator create : kCreators) all = (this->*create)() && all;
    // Commits even when all is false, so the tables that did succeed are kept. If the outer
    // transaction did not begin there is nothing to commit here, and the creators' own results
    // decide.
    if (firstRun.IsActive() && !firstRun.Commit()) {
        // The failed commit has rolled back, after which SQLite's own message
        // of the connection says "not an error".
        engine::platformLog(engine::LogLevel::Error, "Database", "the tables were not written: %s",
                            DbHandle ? engine::LastStoreRefusal().c_str() : "no open database");
        // Overrides whatever the creators reported: each may have returned true for its own level,
        // but with the outer commit failed none of their tables is in the file.
        return false;
    }
    // True means that all eleven tables are in place, counting those that already held rows and
    // were kept.
    return all;
}
