#include "heroes/SkillSceneStore.h"

#include <sqlite3.h>

#include <functional>

#include "common/SettingsKeys.h"
#include "data/Database.h"
#include "data/Transaction.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {

engine::SettingsStore& settings() {
    return engine::SettingsStore::getInstance();
}

bool ChangeRow(Database& db, const std::string& sql, const SqlValues& values) {
    if (!db.Execute(sql, values)) return false;
    if (sqlite3_changes(db.Handle()) > 0) return true;
    engine::log("SkillScene: no row changed by \"%s\"", sql.c_str());
    return false;
}

bool OpenRow(Database& db, int id) {
    return ChangeRow(db, "UPDATE DataSkill SET Unlock ='No' WHERE ID = ?", {id});
}

// The currency is read now; `deliver` runs in one transaction only when it
// covers the price, and the price is taken only once that was committed.
SkillPayResult PayAfter(SkillCurrency currency, int price, const std::function<bool(Database&)>& deliver) {
    const char* key = currency == SkillCurrency::Gems ? kUserGems : kUserHonors;
    const int held = settings().getIntegerForKey(key);
    const int due = currency == SkillCurrency::Free ? 0 : price;
    if (due < 0 || held < due) return {SkillPayStatus::NotEnough, held};

    Database* db = Database::sharedDB();
    bool delivered = false;
    if (db->OpenDBWithFileName(kGameDatabaseFile)) {
        delivered = RunInTransaction(*db, [&] { return deliver(*db); });
        db->CloseDB();
    }
    if (!delivered) {
        engine::log("SkillScene: the skill could not be stored, nothing was paid");
        return {SkillPayStatus::WriteFailed, held};
    }
    if (due > 0) settings().setIntegerForKey(key, held - due);
    return {SkillPayStatus::Paid, held - due};
}

}  // namespace

SkillSceneLoad LoadSkillScene() {
    SkillSceneLoad load;
    load.isMusic = settings().getBoolForKey(kUserMusic);
    load.tutSkill = settings().getIntegerForKey(kUserTutSkill);
    load.gems = settings().getIntegerForKey(kUserGems);
    load.honors = settings().getIntegerForKey(kUserHonors);
    load.heroName = settings().getStringForKey(kUserLastHero);
    load.clickAdv = settings().getIntegerForKey(kUserClickAdv);

    Database* db = Database::sharedDB();
    if (db->OpenDBWithFileName(kGameDatabaseFile)) {
        load.heroes = db->GetDataHero();
        load.editHeroes = db->GetDataEditHero();
        load.skills = db->GetDataSkill();
        db->CloseDB();
    } else {
        engine::log("SkillScene: \"%s\" could not be opened, the screen has no skills", kGameDatabaseFile);
    }
    return load;
}

SkillPayResult ApplySkillUpgrade(const DataSkill& upgraded, int unlockId, SkillCurrency currency, int price) {
    return PayAfter(currency, price, [&](Database& db) {
        if (!ChangeRow(db,
                       "UPDATE DataSkill SET AtkAdd = ? , SkillLv = ?, UpgradeCost = ?, KiCost = ? WHERE ID = ?",
                       {static_cast<int>(upgraded.AtkAdd), upgraded.SkillLv, upgraded.UpgradeCost, upgraded.KiCost,
                        upgraded.ID})) {
            return false;
        }
        return unlockId == 0 || OpenRow(db, unlockId);
    });
}

SkillPayResult ApplyBuySkillVyx(const std::vector<int>& ids, int price) {
    return PayAfter(SkillCurrency::Gems, price, [&](Database& db) {
        if (ids.empty()) return false;
        for (int id : ids) {
            if (!OpenRow(db, id)) return false;
        }
        return true;
    });
}

void ApplyTutSkillDone() {
    settings().setIntegerForKey(kUserTutSkill, 0);
}
