#include "heroes/CharacterSceneStore.h"

#include <array>

#include "common/SettingsKeys.h"
#include "data/Database.h"
#include "data/Transaction.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {

engine::SettingsStore& settings() {
    return engine::SettingsStore::getInstance();
}

constexpr std::array<const char*, 6> kSlotColumns = {"GloveID",   "ArmorID",   "BootID",
                                                     "GlimsorID", "EarringID", "KiMeterID"};

bool WriteStep(Database& db, const WearStep& step) {
    if (step.slot < 0 || step.slot >= static_cast<int>(kSlotColumns.size())) return false;
    const std::string column = kSlotColumns[static_cast<size_t>(step.slot)];
    const DataHero& h = step.hero;
    if (step.change == WearChange::TakeOff) {
        return db.ExecuteChanging("UPDATE DataHero SET " + column +
                                      " = 0 ,Atk = ? , Def = ? ,Hp = ? ,Ki = ? ,Crit = ? WHERE HeroName = ?",
                                  {h.Atk, h.Def, h.Hp, h.Ki, h.Crit, h.HeroName}) &&
               db.ExecuteChanging("UPDATE DataItem SET Used ='No' , HeroUsed='Unknow' WHERE ID = ?", {step.item.ID});
    }
    return db.ExecuteChanging(
               "UPDATE DataHero SET " + column + " = ? ,Atk = ? ,Def = ? ,Hp= ? ,Ki = ? ,Crit = ? WHERE ID = ? ",
               {step.item.ID, h.Atk, h.Def, h.Hp, h.Ki, h.Crit, h.ID}) &&
           db.ExecuteChanging("UPDATE DataItem SET Used ='Yes' , HeroUsed=? WHERE ID = ?",
                              {step.item.HeroUsed, step.item.ID});
}

// Runs `work` in one transaction on a connection opened for it.
bool WriteTogether(const std::function<bool(Database&)>& work) {
    Database* db = Database::sharedDB();
    if (!db->OpenDBWithFileName(kGameDatabaseFile)) return false;
    const bool done = RunInTransaction(*db, [&] { return work(*db); });
    db->CloseDB();
    return done;
}

const char* KeyOf(UpgradeCurrency currency) {
    return currency == UpgradeCurrency::Gems ? kUserGems : kUserHonors;
}

}  // namespace

CharacterSceneLoad LoadCharacterScene() {
    CharacterSceneLoad load;
    load.isMusic = settings().getBoolForKey(kUserMusic);
    load.tutorialStep = settings().getIntegerForKey(kUserTutorial);
    load.gems = settings().getIntegerForKey(kUserGems);
    load.honors = settings().getIntegerForKey(kUserHonors);
    load.heroName = settings().getStringForKey(kUserLastHero);
    load.clickAdv = settings().getIntegerForKey(kUserClickAdv);

    Database* db = Database::sharedDB();
    if (db->OpenDBWithFileName(kGameDatabaseFile)) {
        load.databaseOpened = true;
        load.heroes = db->GetDataHero();
        load.items = db->GetDataItem();
        load.editHeroes = db->GetDataEditHero();
        db->CloseDB();
    } else {
        engine::log("CharacterScene: \"%s\" could not be opened, the screen stays empty", kGameDatabaseFile);
    }
    return load;
}

bool ApplyWear(const std::vector<WearStep>& steps) {
    if (steps.empty()) return false;
    return WriteTogether([&](Database& db) {
        for (const WearStep& step : steps) {
            if (!WriteStep(db, step)) return false;
        }
        return true;
    });
}

UpgradeResult ApplyUpgrade(const UpgradePlan& plan, UpgradeCurrency currency, int price) {
    const int held = settings().getIntegerForKey(KeyOf(currency));
    if (price < 0 || held < price) return {UpgradeStatus::NotEnough, held};
    const DataItem& item = plan.item;
    const bool written = WriteTogether([&](Database& db) {
        if (!db.ExecuteChanging("UPDATE DataItem SET  AtkAdd = ?  ,  DefAdd = ?  ,  HpAdd = ?   ,  KiAdd = ?   ,  "
                                "CritAdd = ? ,  UpLv = ?       WHERE ID = ?",
                                {item.AtkAdd, item.DefAdd, item.HpAdd, item.KiAdd, item.CritAdd, item.UpLv, item.ID})) {
            return false;
        }
        if (!plan.hero) return true;
        const DataHero& h = *plan.hero;
        return db.ExecuteChanging(
            "UPDATE DataHero SET  Atk = ?  ,  Def = ?  ,  Hp = ?   ,  Ki = ?   ,  Crit = ?    "
            "WHERE ID = ?  ",
            {h.Atk, h.Def, h.Hp, h.Ki, h.Crit, h.ID});
    });
    if (!written) return {UpgradeStatus::WriteFailed, held};
    const int remaining = held - price;
    settings().setIntegerForKey(KeyOf(currency), remaining);
    return {UpgradeStatus::Paid, remaining};
}

void ApplyTutorialDone() {
    settings().setIntegerForKey(kUserTutorial, TutorialDone);
    settings().setIntegerForKey(kUserModeGame, ModeNone);
}

void ApplyEquipTutorialStep(int step) {
    settings().setIntegerForKey(kUserTutorial, step);
}

int StoredTutorialStep() {
    return settings().getIntegerForKey(kUserTutorial);
}

void ApplyInventoryReturn() {
    settings().setBoolForKey(kUserIsCharacter, true);
}
