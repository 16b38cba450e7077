#include "heroes/SkillSceneStore.h"

#include <functional>

#include "common/SettingsKeys.h"
#include "data/GameTables.h"
#include "data/PaidWrite.h"
#include "data/RowUpdate.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {

constexpr char kTag[] = "SkillScene";

engine::SettingsStore& settings() {
    return engine::SettingsStore::getInstance();
}

bool OpenRow(Database& db, int id) {
    return db.ExecuteChanging("UPDATE DataSkill SET Unlock ='No' WHERE ID = ?", {id});
}

// The currency is read now; `deliver` runs in one transaction only when it
// covers the price, and the price is taken with that transaction's commit.
// The lesson's upgrade is free and ends the lesson: the two are one change,
// so a lesson whose end was not stored has not given its upgrade either.
SkillPayResult PayAfter(SkillCurrency currency, int price, const char* what,
                        const std::function<bool(Database&)>& deliver) {
    const char* key = currency == SkillCurrency::Gems ? kUserGems : kUserHonors;
    if (currency != SkillCurrency::Free) return DeliverThenPay(kTag, what, key, price, deliver);
    return DeliverThenPay(kTag, what, key, 0, deliver, {{kUserTutSkill, 0}});
}

}  // namespace

SkillSceneLoad LoadSkillScene() {
    SkillSceneLoad load;
    load.isMusic = settings().getBoolForKey(kUserMusic);
    load.tutSkill = settings().getIntegerForKey(kUserTutSkill);
    load.gems = ShownAmount(kUserGems);
    load.honors = ShownAmount(kUserHonors);
    load.heroName = settings().getStringForKey(kUserLastHero);
    load.clickAdv = settings().getIntegerForKey(kUserClickAdv);

    load.readable = ReadGameTables(kTag, [&](Database& db, ReadCheck& read) {
        read(load.heroes, db.GetDataHero());
        read(load.editHeroes, db.GetDataEditHero());
        read(load.skills, db.GetDataSkill());
    });
    return load;
}

SkillPayResult ApplySkillUpgrade(const DataSkill& upgraded, int unlockId, SkillCurrency currency, int price) {
    return PayAfter(currency, price, "the upgrade of the skill", [&](Database& db) {
        if (!ExecutePaidRowWrite(
                db, "UPDATE DataSkill SET AtkAdd = ? , SkillLv = ?, UpgradeCost = ?, KiCost = ? WHERE ID = ?",
                {static_cast<int>(upgraded.AtkAdd), upgraded.SkillLv, upgraded.UpgradeCost, upgraded.KiCost,
                 upgraded.ID},
                LeftAsIs(upgraded))) {
            return false;
        }
        return unlockId == 0 || OpenRow(db, unlockId);
    });
}

SkillPayResult ApplyBuySkillVyx(const std::vector<int>& ids, int price) {
    return PayAfter(SkillCurrency::Gems, price, "the early purchase of the form", [&](Database& db) {
        if (ids.empty()) return false;
        for (int id : ids) {
            if (!OpenRow(db, id)) return false;
        }
        return true;
    });
}

void ApplyTutSkillDone() {
    if (!settings().setIntegerForKey(kUserTutSkill, 0))
        engine::platformLog(engine::LogLevel::Error, kTag, "the end of the skills tutorial was not stored");
}
