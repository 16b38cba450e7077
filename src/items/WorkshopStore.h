#pragma once

// The crafting and mixing screens' only readers and writers of the settings
// store and the database.

#include <optional>
#include <string>
#include <vector>

#include "data/DataHero.h"
#include "data/DataItem.h"

// What a workshop copies when it is built.
struct WorkshopLoad {
    bool isMusic = false;
    int tutorial = 0;      // the screen's own tutorial setting
    int mainTutorial = 0;  // kUserTutorial
    int gems = 0;
    int honors = 0;
    bool isCharacter = false;
    std::string lastHero;
    int clickAdv = 0;
    bool readable = false;  // the tables below could be read (false: logged, and every list empty)
    std::vector<DataHero> heroes;
    std::vector<DataItem> items;
};
// `tutorialKey`: kUserTutCraftItem or kUserTutMixItem.
WorkshopLoad LoadWorkshop(const char* tutorialKey);

enum class WorkshopOutcome {
    Made,             // paid, the items used up, the new item stored
    Lost,             // paid, the items used up, nothing made (the roll failed)
    NotEnoughHonors,  // nothing done
    Failed,           // a store refused: nothing paid, nothing changed
};

struct WorkshopResult {
    WorkshopOutcome outcome = WorkshopOutcome::Failed;
    int honors = 0;               // the honors held afterwards
    DataItem made;                // the stored item with its ID, when Made
    std::vector<DataItem> items;  // every item and hero row read back after the work
    std::vector<DataHero> heroes;
};

// One craft or mix, as the player commits it. With honors re-read from the
// settings below `cost` nothing happens. Otherwise, in one transaction: each
// item of `usedIds` (found in `items`) is taken off its wearer (its bonuses
// off the hero's stats, the hero's slot of its type emptied) and its row
// deleted; then `made`, when given, is inserted and, when it is worn, put
// back on its wearer in the same slot; the honors are paid with it: all of it
// is stored or none of it is. A row that is already gone fails the whole work.
WorkshopResult ApplyWorkshop(const std::vector<DataItem>& items, const std::vector<DataHero>& heroes,
                             const std::vector<int>& usedIds, int cost, const std::optional<DataItem>& made);

// The screen's tutorial ran to its end; false (and logged) when that was not
// stored, so the tutorial runs again on the next visit.
bool SaveTutorialDone(const char* tutorialKey);
