#pragma once

// The only place where the equipment screen reads and writes the settings
// and the game database. Several rows of one change go in one transaction;
// a write counts only when it changed its row, and currency is taken only
// after the delivering write succeeded.

#include <optional>
#include <string>
#include <vector>

#include "data/DataEditHero.h"
#include "data/DataHero.h"
#include "data/DataItem.h"
#include "heroes/CharacterSceneRules.h"

struct CharacterSceneLoad {
    // Settings, as read when the screen is built.
    bool isMusic = false;
    int tutorialStep = 0;
    int gems = 0;
    int honors = 0;
    std::string heroName;
    int clickAdv = 0;
    // Tables; empty when "db.db" could not be opened or read (readable false).
    bool readable = false;
    std::vector<DataHero> heroes;
    std::vector<DataItem> items;
    std::vector<DataEditHero> editHeroes;
};
CharacterSceneLoad LoadCharacterScene();

// Writes the hero and item rows of every step, in order, in one
// transaction. False, with nothing changed and an error logged, when any
// write failed or changed no row.
bool ApplyWear(const std::vector<WearStep>& steps);

enum class UpgradeCurrency { Honors, Gems };
enum class UpgradeStatus { Paid, NotEnough, WriteFailed };
struct UpgradeResult {
    UpgradeStatus status = UpgradeStatus::NotEnough;
    int held = 0;  // the currency stored after the call
};
// Pays `price` of `currency` for the upgrade in `plan`: the amount held is
// read from the settings now; when it covers the price the item row (and
// the wearer's row) and the payment are stored together, or nothing is:
// WriteFailed, nothing taken.
UpgradeResult ApplyUpgrade(const UpgradePlan& plan, UpgradeCurrency currency, int price);

// The end of the main tutorial: kUserTutorial 0 and kUserModeGame 0, both or
// neither. Each saver returns false, with an error logged, when its value
// was not stored.
bool ApplyTutorialDone();
bool ApplyEquipTutorialStep(int step);
// kUserTutorial as stored now (the banner rule reads it again at the end of the set-up).
int StoredTutorialStep();
// The inventory opened from here returns here.
bool ApplyInventoryReturn();
