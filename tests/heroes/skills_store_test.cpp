/*
 * Runs the skills screen's payment and loading functions against a stored database and settings,
 * without opening the screen. Each test sets up rows and currency, calls a store function and
 * reads both back, because a payment must change the database and the currency together or
 * neither. The Unlock column reads backwards: "Yes" marks a skill still locked, "No" one that is
 * open. The trigger that makes unlocks fail stays in the database, so steps that need a working
 * unlock run before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "heroes/SkillRules.h"
#include "heroes/SkillSceneStore.h"
#include "tests/heroes/HeroScreenTest.h"

namespace {

// Tavik's first attack (row 24) and the next attack (row 25, locked).
class SkillStoreTest : public HeroScreenTest {
  protected:
    // Reads the stored row afresh on each call. ID 0 means the database did not open or no row has
    // that id.
    DataSkill storedSkill(int id) {
        DataSkill found;
        found.ID = 0;
        if (!db()->OpenDBWithFileName(kGameDatabaseFile)) return found;
        for (const DataSkill& skill : db()->GetDataSkill().rows) {
            if (skill.ID == id) found = skill;
        }
        db()->CloseDB();
        return found;
    }
    // Level 9 is set in this copy alone. The stored row keeps its own level, so reading back 1
    // means nothing was written and 10 means the upgrade was.
    DataSkill firstAttack() {
        DataSkill skill = storedSkill(24);
        skill.SkillLv = 9;  // the next upgrade brings it to 10
        return UpgradedSkill(skill, skill.UpgradeCost);
    }
    // A database that stores no unlock.
    void refuseUnlocks() {
        // The trigger fires only for updates that set Unlock, so the level write before it goes
        // through. RAISE(ABORT) undoes just its own statement, so the level returns to 1 only if
        // the whole transaction is rolled back.
        execute("CREATE TRIGGER NoUnlock BEFORE UPDATE OF Unlock ON DataSkill BEGIN SELECT RAISE(ABORT, 'no'); END");
    }
};

TEST_F(SkillStoreTest, UpgradeIsPaidOnlyWithEnoughAndOnlyAfterItIsStored) {
    struct Case {
        const char* what;
        SkillCurrency currency;
        int held;
        int price;
        SkillPayStatus status;
        int heldAfter;
    };
    const Case cases[] = {
        {"honors exactly the price", SkillCurrency::Honors, 100, 100, SkillPayStatus::Paid, 0},
        {"honors above", SkillCurrency::Honors, 150, 100, SkillPayStatus::Paid, 50},
        {"honors below", SkillCurrency::Honors, 99, 100, SkillPayStatus::NotEnough, 99},
        {"gems exactly the price", SkillCurrency::Gems, 10, 10, SkillPayStatus::Paid, 0},
        {"gems above", SkillCurrency::Gems, 11, 10, SkillPayStatus::Paid, 1},
        {"gems below", SkillCurrency::Gems, 9, 10, SkillPayStatus::NotEnough, 9},
        {"the tutorial's free upgrade", SkillCurrency::Free, 0, 100, SkillPayStatus::Paid, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A paid round leaves row 24 at level 10 and row 25 open, so both are put back first.
        execute(
            "UPDATE DataSkill SET SkillLv = 1, Unlock = 'Yes', AtkAdd = 125, UpgradeCost = 100 "
            "WHERE ID IN (24, 25)");
        execute("UPDATE DataSkill SET Unlock = 'No' WHERE ID = 24");
        // The other currency gets 777, enough for every price here: 99 honors against 100 must
        // still be refused despite the gems.
        settings().setIntegerForKey(kUserHonors, c.currency == SkillCurrency::Gems ? 777 : c.held);
        settings().setIntegerForKey(kUserGems, c.currency == SkillCurrency::Gems ? c.held : 777);
        const DataSkill upgraded = firstAttack();

        EXPECT_EQ(ApplySkillUpgrade(upgraded, 25, c.currency, c.price), (SkillPayResult{c.status, c.heldAfter}));
        const bool paid = c.status == SkillPayStatus::Paid;
        EXPECT_EQ(storedSkill(24).SkillLv, paid ? 10 : 1);
        EXPECT_EQ(storedSkill(25).Unlock, paid ? "No" : "Yes");
        const char* key = c.currency == SkillCurrency::Gems ? kUserGems : kUserHonors;
        EXPECT_EQ(settings().getIntegerForKey(key), c.heldAfter);
    }
    // The last case is the free upgrade, and it moves the row as a paid one does: AtkAdd from 125
    // to 135, the next cost from 100 to 200.
    const DataSkill stored = storedSkill(24);
    EXPECT_EQ(stored.AtkAdd, 135.0f);
    EXPECT_EQ(stored.KiCost, 100);
    EXPECT_EQ(stored.UpgradeCost, 200);
}

TEST_F(SkillStoreTest, AFailingDatabaseKeepsLevelUnlockAndCurrency) {
    settings().setIntegerForKey(kUserHonors, 5000);
    refuseUnlocks();
    // The level row was written before the unlock failed: both roll back.
    EXPECT_EQ(ApplySkillUpgrade(firstAttack(), 25, SkillCurrency::Honors, 100),
              (SkillPayResult{SkillPayStatus::WriteFailed, 5000}));
    EXPECT_EQ(storedSkill(24).SkillLv, 1);
    EXPECT_EQ(storedSkill(25).Unlock, "Yes");
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 5000);

    // The trigger still stands, so 0 is passed as the row to unlock: with 25 the unlock alone
    // would fail the write and hide what the missing row does.
    DataSkill missing = firstAttack();
    missing.ID = 999;  // a row that is not there changes nothing: no payment
    EXPECT_EQ(ApplySkillUpgrade(missing, 0, SkillCurrency::Honors, 100).status, SkillPayStatus::WriteFailed);
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 5000);

    breakDatabase();
    // A price of 0 is covered by 0 gems, so only the database can fail this one. The purchase
    // below is short of gems and answers NotEnough, so the balance is checked before any write.
    EXPECT_EQ(ApplySkillUpgrade(firstAttack(), 0, SkillCurrency::Gems, 0).status, SkillPayStatus::WriteFailed);
    EXPECT_EQ(ApplyBuySkillVyx({31}, kVyxGemPrice).status, SkillPayStatus::NotEnough);  // 0 gems
    settings().setIntegerForKey(kUserGems, 400);
    EXPECT_EQ(ApplyBuySkillVyx({31}, kVyxGemPrice), (SkillPayResult{SkillPayStatus::WriteFailed, 400}));
    EXPECT_EQ(settings().getIntegerForKey(kUserGems), 400);
}

TEST_F(SkillStoreTest, EarlyPurchaseForFourHundredGems) {
    settings().setIntegerForKey(kUserGems, 399);
    EXPECT_EQ(ApplyBuySkillVyx({31}, kVyxGemPrice), (SkillPayResult{SkillPayStatus::NotEnough, 399}));
    EXPECT_EQ(storedSkill(31).Unlock, "Yes");

    settings().setIntegerForKey(kUserGems, 400);
    EXPECT_EQ(ApplyBuySkillVyx({31}, kVyxGemPrice), (SkillPayResult{SkillPayStatus::Paid, 0}));
    EXPECT_EQ(storedSkill(31).Unlock, "No");
    EXPECT_EQ(settings().getIntegerForKey(kUserGems), 0);

    settings().setIntegerForKey(kUserGems, 500);
    EXPECT_EQ(ApplyBuySkillVyx({}, kVyxGemPrice).status, SkillPayStatus::WriteFailed);  // nothing to deliver
    refuseUnlocks();
    EXPECT_EQ(ApplyBuySkillVyx({32}, kVyxGemPrice).status, SkillPayStatus::WriteFailed);
    EXPECT_EQ(settings().getIntegerForKey(kUserGems), 500);
}

TEST_F(SkillStoreTest, LoadReadsSettingsAndTablesOrNothing) {
    settings().setIntegerForKey(kUserTutSkill, 1);
    settings().setIntegerForKey(kUserHonors, 1200);
    settings().setIntegerForKey(kUserClickAdv, 41);
    SkillSceneLoad load = LoadSkillScene();
    EXPECT_TRUE(load.isMusic);
    EXPECT_EQ(load.tutSkill, 1);
    EXPECT_EQ(load.honors, 1200);
    EXPECT_EQ(load.clickAdv, 41);
    EXPECT_EQ(load.heroName, "Drasko");
    EXPECT_EQ(load.heroes.size(), 12u);
    EXPECT_FALSE(load.editHeroes.empty());
    EXPECT_EQ(SkillsOfHero(load.skills, "Drasko").size(), 9u);

    ApplyTutSkillDone();
    EXPECT_EQ(settings().getIntegerForKey(kUserTutSkill), 0);

    breakDatabase();
    load = LoadSkillScene();
    EXPECT_TRUE(load.heroes.empty());
    EXPECT_TRUE(load.skills.empty());
}

}  // namespace
