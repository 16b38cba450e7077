/*
 * Reads all that hero selection needs in one call and turns each choice of the player into one
 * reported write. The loader reads the settings first because the game mode decides which slot
 * table is opened, then pads the slot names and checks them against the heroes. Hero purchases and
 * boss fees share one path, DeliverThenPay with a PriceRule; a slot is a single SQL update, and
 * the chosen hero is a batch of settings. Failed slot and settings writes are logged here and
 * returned as false.
 */
#include "heroes/SelectHeroStore.h"

#include <algorithm>

#include "common/BossFights.h"
#include "common/LevelCurves.h"
#include "common/SettingsKeys.h"
#include "common/StoredTutorial.h"
#include "data/GameTables.h"
#include "data/PaidWrite.h"
#include "data/RowUpdate.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {

engine::SettingsStore& settings() {
    return engine::SettingsStore::getInstance();
}

constexpr char kTag[] = "SelectHero";

bool UpdateOneRow(const std::string& sql, const SqlValues& values) {
    return UpdateGameRow(kTag, sql, values);
}

// One statement per slot, indexed from 0, because SQL can bind values but not column names. There
// is no WHERE, so a statement writes every row its table has.
const char* const kTwoHeroSlotUpdates[] = {
    "UPDATE Data2Player SET Hero1Name = ? ",
    "UPDATE Data2Player SET Hero2Name = ? ",
};
const char* const kTeamSlotUpdates[] = {
    "UPDATE DataTeam SET Hero1Name = ? ",
    "UPDATE DataTeam SET Hero2Name = ? ",
    "UPDATE DataTeam SET Hero3Name = ? ",
    "UPDATE DataTeam SET Hero4Name = ? ",
};

// Wraps PayPrice as a function from the held amount to what is left, where nullopt refuses the
// payment. With a price of 500, 700 held gives 200; 300 held gives nullopt, or 0 when forced.
// Price and flag are captured by value, so the rule does not depend on this call's arguments.
SettingPayment::Amount PriceRule(int price, bool forced) {
    return [price, forced](int held) -> std::optional<int> {
        const Payment payment = PayPrice(held, price, forced);
        if (!payment.paid) return std::nullopt;
        return payment.remaining;
    };
}

const char* CurrencyKey(Currency currency) {
    return currency == Currency::Gems ? kUserGems : kUserHonors;
}

}  // namespace

SelectHeroLoad LoadSelectHero() {
    SelectHeroLoad load;
    load.isMusic = settings().getBoolForKey(kUserMusic);
    load.tutorialStep = ReadMainTutorial(settings());
    load.gems = ShownAmount(kUserGems);
    load.honors = ShownAmount(kUserHonors);
    load.lastHero = settings().getStringForKey(kUserLastHero);
    load.modeGame = settings().getIntegerForKey(kUserModeGame);
    load.clickAdv = settings().getIntegerForKey(kUserClickAdv);

    // modeGame must be set by now. The two-hero modes and the team mode exclude each other, so at
    // most one call fills `slots`.
    load.readable = ReadGameTables(kTag, [&](Database& db, ReadCheck& read) {
        read(load.maps, db.GetDataMap());
        read(load.heroes, db.GetDataHero());
        read(load.editHeroes, db.GetDataEditHero());
        if (IsTwoHeroMode(load.modeGame)) read(load.slots, db.GetData2Player());
        if (IsTeamMode(load.modeGame)) read(load.slots, db.GetDataTeam());
    });
    // Shown, never written back: a damaged level reads within the curve.
    for (DataHero& hero : load.heroes) hero.HeroLv = ClampHeroLevel(hero.HeroLv);
    const size_t count = static_cast<size_t>(SlotCount(load.modeGame));
    // Counted before the resize, which would hide how many names were stored. One stored name in a
    // two-hero mode gives storedSlots 1 and the slots name, "Unknow". Surplus names are cut off.
    load.storedSlots = static_cast<int>(std::min(load.slots.size(), count));
    load.slots.resize(count, kEmptySlot);
    // Kept apart from load.slots so the warning can still print the stored name. Only the loaded
    // copy changes, the table keeps its name. If the heroes could not be read, every slot appears
    // empty.
    const std::vector<std::string> owned = OwnedSlots(load.slots, load.heroes);
    for (size_t slot = 0; slot < owned.size(); ++slot) {
        if (owned[slot] != load.slots[slot]) {
            engine::platformLog(engine::LogLevel::Warn, kTag, "slot %d names no hero the player owns (%s): shown empty",
                                static_cast<int>(slot) + 1, load.slots[slot].c_str());
        }
    }
    load.slots = owned;
    return load;
}

PurchaseResult ApplyHeroPurchase(const std::string& heroName, Currency currency, int price, bool forced) {
    // The row update is what gets delivered and the rule is the price, handed over together so
    // that one status covers both.
    const PaidWriteResult paid = DeliverThenPay(
        {kTag, "the unlock of " + heroName, CurrencyKey(currency), PriceRule(price, forced), {}, [&](Database& db) {
             return db.ExecuteChanging("UPDATE DataHero SET Unlock ='No' WHERE HeroName = ?", {heroName});
         }});
    return {paid.status, paid.held};
}

bool ApplySlot(int mode, int slot, const std::string& name) {
    // Guards the index into the statement tables. A mode without a panel has 0 slots, so every
    // slot is refused there.
    if (slot < 0 || slot >= SlotCount(mode)) return false;
    const char* sql = IsTeamMode(mode) ? kTeamSlotUpdates[slot] : kTwoHeroSlotUpdates[slot];
    if (UpdateOneRow(sql, {name})) return true;
    engine::platformLog(engine::LogLevel::Error, kTag, "slot %d of the %s was not stored as %s", slot + 1,
                        IsTeamMode(mode) ? "team" : "two-hero panel", name.c_str());
    return false;
}

FeeResult ApplyBossFee(int mode) {
    const int fee = BossFeeForMode(mode);
    // A mode without a fee reports Paid without writing, so the caller needs no special case.
    if (fee == 0) return {FeeStatus::Paid, ShownAmount(kUserHonors)};
    // The null delivery means there is only a payment here; no row changes along with it.
    const PaidWriteResult paid = DeliverThenPay(
        {kTag, "the boss fee of mode " + std::to_string(mode), kUserHonors, PriceRule(fee, false), {}, nullptr});
    return {paid.status, paid.held};
}

bool ApplySelectedHero(const std::string& heroName, int tutorialBefore, int tutorialAfter, bool toEquipment) {
    engine::SettingsStore::Batch batch(settings());
    if (tutorialAfter != tutorialBefore) settings().setIntegerForKey(kUserTutorial, tutorialAfter);
    settings().setStringForKey(kUserLastHero, heroName);
    // Only true is ever written here; on the way to a battle the stored flag stays as it was.
    if (toEquipment) settings().setBoolForKey(kUserIsCharacter, true);
    if (batch.commit()) return true;
    engine::platformLog(engine::LogLevel::Error, kTag, "the choice of %s was not stored", heroName.c_str());
    return false;
}

bool ApplyTutorialStep(int step) {
    // A single key needs no batch, the setter itself tells whether the value was stored.
    if (settings().setIntegerForKey(kUserTutorial, step)) return true;
    engine::platformLog(engine::LogLevel::Error, kTag, "tutorial step %d was not stored", step);
    return false;
}

bool ApplyModeGame(int mode) {
    if (settings().setIntegerForKey(kUserModeGame, mode)) return true;
    engine::platformLog(engine::LogLevel::Error, kTag, "game mode %d was not stored", mode);
    return false;
}
