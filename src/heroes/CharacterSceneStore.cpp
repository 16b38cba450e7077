/*
 * Loads what the equipment screen starts with and stores what it changes. Wear plans pass through
 * WriteStep inside one transaction, while an upgrade hands its row writes to DeliverThenPay as a
 * callback, together with the price and the settings key of the currency. The rows carry finished
 * totals taken from the plans, not differences, so a plan must be built from current records.
 * Failed savers log and return false; an upgrade reports a status instead.
 */
#include "heroes/CharacterSceneStore.h"

#include <array>

#include "common/SettingsKeys.h"
#include "common/StoredTutorial.h"
#include "data/GameTables.h"
#include "data/PaidWrite.h"
#include "data/RowUpdate.h"
#include "data/Transaction.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {

constexpr char kTag[] = "CharacterScene";

engine::SettingsStore& settings() {
    return engine::SettingsStore::getInstance();
}

// Must keep the slot order of SlotColumn. The name is joined into the SQL text because a
// placeholder can bind a value but not a column.
constexpr std::array<const char*, 6> kSlotColumns = {"GloveID",   "ArmorID",   "BootID",
                                                     "GlimsorID", "EarringID", "KiMeterID"};

// Values bind in the order of the question marks. The hero row goes first, and && skips the item
// row when that write fails, so the caller sees a single false for the pair.
bool WriteStep(Database& db, const WearStep& step) {
    if (step.slot < 0 || step.slot >= static_cast<int>(kSlotColumns.size())) return false;
    const std::string column = kSlotColumns[static_cast<size_t>(step.slot)];
    const DataHero& h = step.hero;
    if (step.change == WearChange::TakeOff) {
        return ExecuteRowWrite(db,
                               "UPDATE DataHero SET " + column +
                                   " = 0 ,Atk = ? , Def = ? ,Hp = ? ,Ki = ? ,Crit = ? WHERE HeroName = ?",
                               {h.Atk, h.Def, h.Hp, h.Ki, h.Crit, h.HeroName}, LeftAsIs(h)) &&
               db.ExecuteChanging("UPDATE DataItem SET Used ='No' , HeroUsed='Unknow' WHERE ID = ?", {step.item.ID});
    }
    return ExecuteRowWrite(
               db, "UPDATE DataHero SET " + column + " = ? ,Atk = ? ,Def = ? ,Hp= ? ,Ki = ? ,Crit = ? WHERE ID = ? ",
               {step.item.ID, h.Atk, h.Def, h.Hp, h.Ki, h.Crit, h.ID}, LeftAsIs(h)) &&
           db.ExecuteChanging("UPDATE DataItem SET Used ='Yes' , HeroUsed=? WHERE ID = ?",
                              {step.item.HeroUsed, step.item.ID});
}

// The item row of an upgrade, and its wearer's row when it is worn. An item
// none of whose upgraded columns could be read takes no upgrade, and is not
// paid for.
bool WriteUpgradeRows(Database& db, const UpgradePlan& plan) {
    const DataItem& item = plan.item;
    if (!ExecutePaidRowWrite(db,
                             "UPDATE DataItem SET  AtkAdd = ?  ,  DefAdd = ?  ,  HpAdd = ?   ,  KiAdd = ?   ,  "
                             "CritAdd = ? ,  UpLv = ?       WHERE ID = ?",
                             {item.AtkAdd, item.DefAdd, item.HpAdd, item.KiAdd, item.CritAdd, item.UpLv, item.ID},
                             LeftAsIs(item))) {
        return false;
    }
    // An unworn item is finished here; for a worn one the hero's totals must follow, or they would
    // lack the bonus just written to the item.
    if (!plan.hero) return true;
    const DataHero& h = *plan.hero;
    return ExecuteRowWrite(db,
                           "UPDATE DataHero SET  Atk = ?  ,  Def = ?  ,  Hp = ?   ,  Ki = ?   ,  Crit = ?    "
                           "WHERE ID = ?  ",
                           {h.Atk, h.Def, h.Hp, h.Ki, h.Crit, h.ID}, LeftAsIs(h));
}

const char* KeyOf(UpgradeCurrency currency) {
    return currency == UpgradeCurrency::Gems ? kUserGems : kUserHonors;
}

}  // namespace

CharacterSceneLoad LoadCharacterScene() {
    CharacterSceneLoad load;
    load.isMusic = settings().getBoolForKey(kUserMusic);
    load.tutorialStep = ReadMainTutorial(settings());
    load.gems = ShownAmount(kUserGems);
    load.honors = ShownAmount(kUserHonors);
    load.heroName = settings().getStringForKey(kUserLastHero);
    load.clickAdv = settings().getIntegerForKey(kUserClickAdv);

    load.readable = ReadGameTables(kTag, [&](Database& db, ReadCheck& read) {
        read(load.heroes, db.GetDataHero());
        read(load.items, db.GetDataItem());
        read(load.editHeroes, db.GetDataEditHero());
    });
    return load;
}

bool ApplyWear(const std::vector<WearStep>& steps) {
    // PlanEquip and PlanRemove refuse with an empty list, and steps.back() below needs at least
    // one step.
    if (steps.empty()) return false;
    const bool written = RunInGameTransaction([&](Database& db) {
        // Order matters in a swap: both steps write the same slot column, so the put-on must come
        // last or the take-off would leave 0 there.
        for (const WearStep& step : steps) {
            if (!WriteStep(db, step)) return false;
        }
        return true;
    });
    if (!written) {
        // In a swap this names the item being put on, even if the take-off was the write that
        // failed.
        const WearStep& last = steps.back();
        engine::platformLog(engine::LogLevel::Error, kTag, "%s item %d on %s was not stored",
                            last.change == WearChange::PutOn ? "putting" : "taking off", last.item.ID,
                            last.hero.HeroName.c_str());
    }
    return written;
}

UpgradeResult ApplyUpgrade(const UpgradePlan& plan, UpgradeCurrency currency, int price) {
    // Kept in a named string so that the pointer from c_str() stays valid through the call.
    const std::string what = "the upgrade of item " + std::to_string(plan.item.ID);
    const PaidWriteResult paid = DeliverThenPay(kTag, what.c_str(), KeyOf(currency), price,
                                                [&](Database& db) { return WriteUpgradeRows(db, plan); });
    // The amount held is passed on with each status, so the caller can refresh its display even
    // when nothing was paid.
    switch (paid.status) {
        case PaidWriteStatus::Paid:
            return {UpgradeStatus::Paid, paid.held};
        case PaidWriteStatus::NotEnough:
            return {UpgradeStatus::NotEnough, paid.held};
        case PaidWriteStatus::WriteFailed:
            break;
    }
    return {UpgradeStatus::WriteFailed, paid.held};
}

bool ApplyTutorialDone() {
    // Both values go in under the batch, and commit() alone decides the result, so the two setter
    // results are not looked at.
    engine::SettingsStore::Batch batch(settings());
    settings().setIntegerForKey(kUserTutorial, MainTutorialStep::Done);
    settings().setIntegerForKey(kUserModeGame, ModeNone);
    if (batch.commit()) return true;
    engine::platformLog(engine::LogLevel::Error, kTag, "the end of the tutorial was not stored");
    return false;
}

bool ApplyEquipTutorialStep(int step) {
    if (settings().setIntegerForKey(kUserTutorial, step)) return true;
    engine::platformLog(engine::LogLevel::Error, kTag, "tutorial step %d was not stored", step);
    return false;
}

// Reads the store afresh; the step in CharacterSceneLoad keeps the value from load time.
int StoredTutorialStep() {
    return ReadMainTutorial(settings());
}

bool ApplyInventoryReturn() {
    if (settings().setBoolForKey(kUserIsCharacter, true)) return true;
    engine::platformLog(engine::LogLevel::Error, kTag, "the way back from the inventory was not stored");
    return false;
}
