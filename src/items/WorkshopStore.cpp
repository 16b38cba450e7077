/*
 * Loads what a workshop screen needs from settings and database, and commits one finished craft or
 * mix. ApplyWorkshop hands DeliverThenPay a price rule and a delivery step; the delivery removes
 * the used items, then stores the made one. Both halves adjust one working copy of the heroes, so
 * each stat change builds on the last. Only after payment are the tables read again for the
 * result.
 */
#include "items/WorkshopStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>

#include "common/SettingsKeys.h"
#include "common/StoredTutorial.h"
#include "data/GameTables.h"
#include "data/ItemModel.h"
#include "data/PaidWrite.h"
#include "data/RowUpdate.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "items/AllItemRules.h"

namespace {
constexpr char kLogTag[] = "Workshop";
// Indexed by the same slot number as the array in SlotOf, so the two must keep one order, the one
// EquipSlotIndex counts in.
constexpr const char* kSlotColumns[] = {"GloveID", "ArmorID", "BootID", "GlimsorID", "EarringID", "KiMeterID"};

engine::SettingsStore& store() {
    return engine::SettingsStore::getInstance();
}

// The slot must be 0 to 5, as nothing checks it here. The pointer leads into the hero passed in.
int* SlotOf(DataHero& hero, int slot) {
    int* const slots[] = {&hero.GloveID,   &hero.ArmorID,   &hero.BootID,
                          &hero.GlimsorID, &hero.EarringID, &hero.KiMeterID};
    return slots[slot];
}

// Adds `sign` times the item's bonuses to every hero named as its wearer,
// sets their slot of its type to `slotValue` and writes each of them.
bool ChangeWearer(Database& db, std::vector<DataHero>& heroes, const DataItem& item, float sign, int slotValue) {
    const std::optional<int> slot = EquipSlotIndex(item.ItemType);
    for (DataHero& hero : heroes) {
        // When no hero bears the name, nothing is written and the call still succeeds.
        if (hero.HeroName != item.HeroUsed) continue;
        // The totals are changed in memory and then written whole, so calls in one piece of work
        // must share the same heroes. Atk 100 with a worn +10 item drops to 90 on removal and
        // reaches 105 when a +15 item replaces it.
        hero.Atk += sign * item.AtkAdd;
        hero.Def += sign * item.DefAdd;
        hero.Hp += sign * item.HpAdd;
        hero.Ki += sign * item.KiAdd;
        hero.Crit += sign * item.CritAdd;
        std::string sql = "UPDATE DataHero SET ";
        SqlValues values;
        // An item type without a slot still changes the stats. When there is a slot, its value has
        // to come first, because the values fill the question marks in order.
        if (slot) {
            *SlotOf(hero, *slot) = slotValue;
            sql += std::string(kSlotColumns[*slot]) + " = ? ,";
            values.emplace_back(slotValue);
        }
        sql += "Atk = ? , Def = ? ,Hp= ? ,Ki = ? ,Crit = ? WHERE HeroName = ?";
        for (float stat : {hero.Atk, hero.Def, hero.Hp, hero.Ki, hero.Crit}) values.emplace_back(stat);
        values.emplace_back(hero.HeroName);
        if (!ExecuteRowWrite(db, sql, values, LeftAsIs(hero), false)) return false;
    }
    return true;
}

bool RemoveItem(Database& db, std::vector<DataHero>& heroes, const std::vector<DataItem>& items, int id) {
    const auto item = std::find_if(items.begin(), items.end(), [id](const DataItem& i) { return i.ID == id; });
    if (item == items.end()) {
        engine::platformLog(engine::LogLevel::Error, kLogTag, "item %d is not in the list", id);
        return false;
    }
    if (item->Used == "Yes" && !ChangeWearer(db, heroes, *item, -1.0f, 0)) return false;
    // The row must still be worn (or not) by whom the screen read: an item another
    // screen put on or took off since then is not used up under the wrong wearer.
    if (!db.Execute("DELETE FROM DataItem WHERE ID = ? AND Used = ? AND HeroUsed = ?",
                    {id, item->Used, item->HeroUsed})) {
        return false;
    }
    // A DELETE that matches no row is still a successful statement, so only the count shows that
    // the item was there. An ID given twice fails here the second time.
    if (db.ChangedRows() != 1) {
        engine::platformLog(engine::LogLevel::Error, kLogTag, "item %d was already gone or changed its wearer", id);
        return false;
    }
    return true;
}

bool StoreMade(Database& db, std::vector<DataHero>& heroes, DataItem& made) {
    if (!db.InsertDataItem(made.ItemName, made.ItemStar, made.ItemLv, made.UpLv, made.AtkAdd, made.DefAdd, made.HpAdd,
                           made.KiAdd, made.CritAdd, made.Used, made.ItemType, made.ItemImage, made.HeroUsed)) {
        return false;
    }
    // Must be read on the same connection before any other insert. The wearer's slot stores this
    // ID, so it has to be known before ChangeWearer runs.
    made.ID = static_cast<int>(sqlite3_last_insert_rowid(db.Handle()));
    return made.Used != "Yes" || ChangeWearer(db, heroes, made, 1.0f, made.ID);
}
}  // namespace

WorkshopLoad LoadWorkshop(const char* tutorialKey) {
    WorkshopLoad load;
    load.isMusic = store().getBoolForKey(kUserMusic);
    load.tutorial = store().getIntegerForKey(tutorialKey);
    load.mainTutorial = ReadMainTutorial(store());
    load.gems = ShownAmount(kUserGems);
    load.honors = ShownAmount(kUserHonors);
    load.isCharacter = store().getBoolForKey(kUserIsCharacter);
    load.lastHero = store().getStringForKey(kUserLastHero);
    load.clickAdv = store().getIntegerForKey(kUserClickAdv);
    load.readable = ReadGameTables(kLogTag, [&](Database& db, ReadCheck& read) {
        read(load.heroes, db.GetDataHero());
        read(load.items, db.GetDataItem());
    });
    // ApplyWorkshop does the same to the rows it reads back, so the screen gets its items in one
    // form both times.
    for (DataItem& item : load.items) item = ItemAsRead(item);
    return load;
}

WorkshopResult ApplyWorkshop(const std::vector<DataItem>& items, const std::vector<DataHero>& heroes,
                             const std::vector<int>& usedIds, int cost, const std::optional<DataItem>& made) {
    // Work is done on a copy, so the caller's heroes stay as they were if a write fails halfway.
    std::vector<DataHero> changed = heroes;
    DataItem stored = made.value_or(DataItem{});
    const PaidWriteResult paid = DeliverThenPay(
        {kLogTag,
         "the workshop's work on " + std::to_string(usedIds.size()) + " items",
         kUserHonors,
         [cost](int held) -> std::optional<int> {
             // Too few honors give no new balance, which ends as NotEnough; 500 held at a cost of
             // 400 leaves 100. The wider type keeps the subtraction from overflowing.
             if (static_cast<long long>(held) < cost) return std::nullopt;
             return static_cast<int>(std::clamp<long long>(static_cast<long long>(held) - cost, 0, INT_MAX));
         },
         {},
         [&](Database& db) {
             // Used items go first: removing a worn one sets its hero's slot to 0, and the made
             // item then puts its own ID there. In the other order the 0 would overwrite the new
             // ID.
             for (int id : usedIds) {
                 if (!RemoveItem(db, changed, items, id)) return false;
             }
             // Without a made item the delivery still succeeds, so a failed roll uses up the items
             // and costs the honors.
             return !made || StoreMade(db, changed, stored);
         }});
    WorkshopResult result;
    result.honors = paid.held;
    if (paid.status == PaidWriteStatus::NotEnough) result.outcome = WorkshopOutcome::NotEnoughHonors;
    // Any other status keeps the outcome at its default, Failed, and the lists empty; the honors
    // are already filled in.
    if (paid.status != PaidWriteStatus::Paid) return result;
    // The work is paid for by now, so a failed read here does not alter the outcome.
    ReadGameTables(kLogTag, [&](Database& db, ReadCheck& read) {
        read(result.items, db.GetDataItem());
        read(result.heroes, db.GetDataHero());
    });
    for (DataItem& item : result.items) item = ItemAsRead(item);
    result.outcome = made ? WorkshopOutcome::Made : WorkshopOutcome::Lost;
    result.made = stored;
    return result;
}

// Stores 0 under the key that LoadWorkshop reads into its tutorial field.
bool SaveTutorialDone(const char* tutorialKey) {
    if (store().setIntegerForKey(tutorialKey, 0)) return true;
    engine::platformLog(engine::LogLevel::Error, kLogTag, "the end of the tutorial (%s) was not stored", tutorialKey);
    return false;
}
