/*
 * Loads what the training screen needs and writes back its results. LoadExpScene gathers settings
 * and tables into one struct; ApplyMix writes items, hero and skills in a single transaction, so
 * they change together or not at all; ApplyTutExpDone stores the end of the lesson. Failed writes
 * are logged here, and ApplyMix also reports them to its caller.
 */
#include "heroes/ExpSceneStore.h"

#include "common/SettingsKeys.h"
#include "data/GameTables.h"
#include "data/PaidTransaction.h"
#include "data/RowUpdate.h"
#include "data/Transaction.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {

engine::SettingsStore& settings() {
    return engine::SettingsStore::getInstance();
}

void LogMixNotStored() {
    engine::platformLog(engine::LogLevel::Error, "ExpScene",
                        "the mix (the items used, the hero's level and stats, the skills opened) was not stored");
}

}  // namespace

ExpSceneLoad LoadExpScene() {
    ExpSceneLoad load;
    load.isMusic = settings().getBoolForKey(kUserMusic);
    load.tutExp = settings().getIntegerForKey(kUserTutExp);
    load.gems = ShownAmount(kUserGems);
    load.honors = ShownAmount(kUserHonors);
    load.lastHero = settings().getStringForKey(kUserLastHero);
    load.clickAdv = settings().getIntegerForKey(kUserClickAdv);

    // The four tables are read in one pass, and `readable` keeps whether that worked, so a caller
    // can tell a failed read from tables that are just empty.
    load.readable = ReadGameTables("ExpScene", [&](Database& db, ReadCheck& read) {
        read(load.heroes, db.GetDataHero());
        read(load.editHeroes, db.GetDataEditHero());
        read(load.exps, db.GetDataExp());
        read(load.skills, db.GetDataSkill());
    });
    return load;
}

bool ApplyMix(const std::vector<ExpCount>& counts, const DataHero& hero, const std::vector<int>& unlockedSkills) {
    const bool done = RunInGameTransaction([&](Database& db) {
        // The number is the stock that remains, not the amount used: five units with two in the
        // slots are written as 3. A false from any statement ends the function and makes the
        // transaction fail.
        for (const ExpCount& count : counts) {
            if (!db.ExecuteChanging("UPDATE DataExp SET Number = ? WHERE ID = ?", {count.number, count.id}))
                return false;
        }
        // The values are bound by position, so their order must match the question marks, with the
        // ID last for the WHERE clause.
        if (!ExecuteRowWrite(db,
                             "UPDATE DataHero SET HeroLv = ? ,Atk = ? ,Def = ? ,Hp = ? ,Ki = ? ,Crit = ? ,HeroExp = "
                             "?,HeroUpExp = ? ,HeroTotalExp = ? WHERE ID = ? ",
                             {hero.HeroLv, hero.Atk, hero.Def, hero.Hp, hero.Ki, hero.Crit, hero.HeroExp,
                              hero.HeroUpExp, hero.HeroTotalExp, hero.ID},
                             LeftAsIs(hero))) {
            return false;
        }
        for (int id : unlockedSkills) {
            if (!db.ExecuteChanging("UPDATE DataSkill SET Unlock ='No' WHERE ID= ? ", {id})) return false;
        }
        return true;
    });
    if (!done) LogMixNotStored();
    return done;
}

void ApplyTutExpDone() {
    if (!settings().setIntegerForKey(kUserTutExp, 0))
        engine::platformLog(engine::LogLevel::Error, "ExpScene", "the end of the training tutorial was not stored");
}
