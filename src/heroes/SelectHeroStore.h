#pragma once

// The only place where hero selection reads and writes the settings and the
// game database: one loader for the screen's set-up, and the savers its
// handlers call. Every value reaches SQLite as a bound parameter; a write
// counts as done only when it changed a row.

#include <string>
#include <vector>

#include "data/Database.h"
#include "data/PaidWrite.h"
#include "heroes/SelectHeroRules.h"

struct SelectHeroLoad {
    // Settings, as read when the screen is built.
    bool isMusic = false;
    int tutorialStep = 0;
    int gems = 0;
    int honors = 0;
    std::string lastHero;
    int modeGame = 0;
    int clickAdv = 0;
    // Tables; empty when "db.db" could not be opened or read (readable false).
    bool readable = false;
    std::vector<DataMap> maps;
    std::vector<DataHero> heroes;
    std::vector<DataEditHero> editHeroes;
    // The slot names of the mode's panel, always SlotCount(modeGame) long
    // (padded with "Unknow" when the table held fewer). `storedSlots` is how
    // many of them the table really holds.
    std::vector<std::string> slots;
    int storedSlots = 0;
};

// Reads the settings, then every table the mode needs.
SelectHeroLoad LoadSelectHero();

enum class Currency { Gems, Honors };

using PurchaseStatus = PaidWriteStatus;
struct PurchaseResult {
    PurchaseStatus status = PurchaseStatus::NotEnough;
    int held = 0;  // the currency stored after the call
};
// Unlocks `heroName` for `price` of `currency`. The stored amount is read
// now; when it covers the price (or the purchase is `forced`) the hero's row
// is marked owned and the new amount (never below 0) paid as one change
// (PaidWrite.h); a write that fails leaves both as they were: WriteFailed.
PurchaseResult ApplyHeroPurchase(const std::string& heroName, Currency currency, int price, bool forced);

// Writes `name` into slot `slot` (0-based) of the two-hero table
// (Data2Player) or, in team mode, the team table (DataTeam). True only when
// the table holds the row and the write changed it.
bool ApplySlot(int mode, int slot, const std::string& name);

using FeeStatus = PaidWriteStatus;
struct FeeResult {
    FeeStatus status = FeeStatus::Paid;
    int held = 0;
};
// Takes the boss fee of `mode` from the stored honors when they cover it
// (nothing in the other modes). The honors never fall below 0. WriteFailed,
// with nothing taken, when the new amount could not be stored.
FeeResult ApplyBossFee(int mode);

// The hero chosen: kUserLastHero, the tutorial step when it changed, and
// kUserIsCharacter = true when the equipment screen opens next; all of them
// or none. False when they were not stored.
bool ApplySelectedHero(const std::string& heroName, int tutorialBefore, int tutorialAfter, bool toEquipment);
// False, with an error logged, when the value was not stored.
bool ApplyTutorialStep(int step);
bool ApplyModeGame(int mode);
