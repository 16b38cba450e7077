/*
 * Runs the stored operations behind the hero selection screen (loading, buying a hero, filling a
 * slot, taking the boss fee) against a seeded "db.db" and a settings store opened in the same
 * folder. Each test first puts balances, a game mode or changed rows in place, calls the
 * operation, then compares the returned value with what the settings and the database really hold.
 * The helpers open the database for a single query and close it again, so the operations find it
 * closed. Failures are made with real damage: deleted rows, a dropped table or a file overwritten
 * with text.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <string>

#include "common/SettingsKeys.h"
#include "engine/SettingsStore.h"
#include "heroes/SelectHeroStore.h"
#include "support/GameDatabaseSql.h"
#include "tests/heroes/SeedRows.h"

namespace {

// A seeded "db.db" and a settings store in the same writable folder.
class HeroStore : public SeedRows {
  protected:
    void SetUp() override {
        SeedRows::SetUp();
        // A fatal failure in the base only returns from the base's SetUp, so it has to be asked
        // for here before the store opens in that folder.
        if (HasFatalFailure()) return;
        store().open(dir().string());
    }
    void TearDown() override {
        // The store is one shared instance, so it lets go of this test's folder before the base
        // cleans up, in the reverse order of SetUp.
        store().close();
        SeedRows::TearDown();
    }
    static engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }

    // The flag runs against its name: the purchase tests find "Yes" while a hero is still to be
    // bought and "No" once he is. A missing row gives "?", which equals neither.
    std::string heroUnlock(const std::string& name) {
        EXPECT_TRUE(open());
        const std::string flag = queryText("select Unlock from DataHero where HeroName = '" + name + "'").value_or("?");
        db()->CloseDB();
        return flag;
    }
    // The query has no WHERE, so it suits tables read by a single row, as the slot tables are
    // here. A table without rows gives "(no row)".
    std::string column(const std::string& table, const std::string& name) {
        EXPECT_TRUE(open());
        const std::string value = queryText("select " + name + " from " + table).value_or("(no row)");
        db()->CloseDB();
        return value;
    }
    static void execute(const std::string& sql) { engine::test::RunGameSql(sql); }
    // Makes "db.db" unreadable as a database.
    void breakDatabase() {
        // Mode "wb" cuts the file to nothing first, so no part of the seeded database is left
        // under the text.
        std::FILE* file = std::fopen((dir() / "db.db").c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("this is not a database file at all, not even close to one.......", file);
        std::fclose(file);
    }
};

TEST_F(HeroStore, LoaderReadsTheSettingsAndTheTablesTheModeNeeds) {
    struct Case {
        int mode;
        std::vector<std::string> slots;
    };
    // Modes 1 and 6 have no slots, 9 and 4 have two, and 8 has four. "Unknow" is the text of a
    // slot without a hero.
    const Case cases[] = {
        {1, {}},
        {6, {}},
        {9, {"Unknow", "Unknow"}},
        {4, {"Unknow", "Unknow"}},
        {8, {"Unknow", "Unknow", "Unknow", "Unknow"}},
    };
    // The numbers all differ, so a setting loaded into the wrong field would show.
    store().setIntegerForKey(kUserGems, 10);
    store().setIntegerForKey(kUserHonors, 1200);
    store().setStringForKey(kUserLastHero, "Rellan");
    store().setIntegerForKey(kUserTutorial, 3);
    store().setBoolForKey(kUserMusic, true);
    store().setIntegerForKey(kUserClickAdv, 41);
    for (const Case& c : cases) {
        store().setIntegerForKey(kUserModeGame, c.mode);
        const SelectHeroLoad load = LoadSelectHero();
        EXPECT_TRUE(load.readable);
        EXPECT_EQ(load.modeGame, c.mode);
        EXPECT_EQ(load.slots, c.slots) << c.mode;
        EXPECT_EQ(load.storedSlots, static_cast<int>(c.slots.size())) << c.mode;
        // These are the row counts of the seed and do not depend on the mode; a change to the
        // seeded tables has to be followed here.
        EXPECT_EQ(load.heroes.size(), 12u);
        EXPECT_EQ(load.maps.size(), 120u);
        EXPECT_EQ(load.editHeroes.size(), 4u);
        EXPECT_EQ(load.gems, 10);
        EXPECT_EQ(load.honors, 1200);
        EXPECT_EQ(load.lastHero, "Rellan");
        EXPECT_EQ(load.tutorialStep, 3);
        EXPECT_TRUE(load.isMusic);
        EXPECT_EQ(load.clickAdv, 41);
    }
}

TEST_F(HeroStore, LoaderPadsAMissingSlotRowWithEmptySlotsItDoesNotHold) {
    execute("DELETE FROM Data2Player");
    store().setIntegerForKey(kUserModeGame, 2);
    const SelectHeroLoad load = LoadSelectHero();
    EXPECT_EQ(load.slots, (std::vector<std::string>{"Unknow", "Unknow"}));
    // The loader test above gets the same two texts with a count of 2, so this count is what tells
    // a stored empty slot from a padded one.
    EXPECT_EQ(load.storedSlots, 0);

    breakDatabase();
    const SelectHeroLoad broken = LoadSelectHero();
    EXPECT_TRUE(broken.heroes.empty());
    EXPECT_TRUE(broken.maps.empty());
    // The mode comes from the settings, which still work, so mode 2 gives its two slots even
    // without a database.
    EXPECT_EQ(broken.slots.size(), 2u);
}

// The heroes and maps are there but the outfits cannot be read: the screen is
// told the database could not be read, and is given nothing of it.
TEST_F(HeroStore, ATableThatCannotBeReadIsNoDatabase) {
    execute("DROP TABLE DataEditHero");
    store().setIntegerForKey(kUserModeGame, 2);
    const SelectHeroLoad load = LoadSelectHero();
    EXPECT_FALSE(load.readable);
    EXPECT_TRUE(load.heroes.empty());
    EXPECT_TRUE(load.maps.empty());
    EXPECT_EQ(load.slots, (std::vector<std::string>{"Unknow", "Unknow"}));
    EXPECT_EQ(load.storedSlots, 0);
}

TEST_F(HeroStore, PurchaseWritesTheHeroFirstAndTakesOnlyWhatIsHeld) {
    struct Case {
        const char* what;
        Currency currency;
        int held;
        int price;
        bool forced;
        PurchaseStatus status;
        int after;
        const char* flag;
    };
    // A covered price is subtracted: 2000 - 1800 leaves 200, and an exact 150 - 150 leaves 0. A
    // forced purchase goes through although the balance is short and stops at 0, so 1200 against
    // 1800 stores 0 and not -600.
    const Case cases[] = {
        {"gems enough", Currency::Gems, 150, 150, false, PurchaseStatus::Paid, 0, "No"},
        {"gems short", Currency::Gems, 149, 150, false, PurchaseStatus::NotEnough, 149, "Yes"},
        {"honors enough", Currency::Honors, 2000, 1800, false, PurchaseStatus::Paid, 200, "No"},
        {"honors short", Currency::Honors, 1000, 1800, false, PurchaseStatus::NotEnough, 1000, "Yes"},
        {"the lesson's purchase with enough", Currency::Honors, 1200, 1800, true, PurchaseStatus::Paid, 0, "No"},
        {"the lesson's purchase short: never below 0", Currency::Gems, 10, 150, true, PurchaseStatus::Paid, 0, "No"},
    };
    for (const Case& c : cases) {
        // A paid case leaves Rellan at "No", so the flags are put back before the next one.
        execute("UPDATE DataHero SET Unlock = 'Yes'");
        const char* key = c.currency == Currency::Gems ? kUserGems : kUserHonors;
        const char* other = c.currency == Currency::Gems ? kUserHonors : kUserGems;
        store().setIntegerForKey(key, c.held);
        // The 77 in the other currency and the flag of "Hero" below catch a purchase that charges
        // the wrong key or updates more than one row.
        store().setIntegerForKey(other, 77);
        const PurchaseResult result = ApplyHeroPurchase("Rellan", c.currency, c.price, c.forced);
        EXPECT_EQ(result.status, c.status) << c.what;
        EXPECT_EQ(result.held, c.after) << c.what;
        EXPECT_EQ(store().getIntegerForKey(key), c.after) << c.what;
        EXPECT_EQ(store().getIntegerForKey(other), 77) << c.what;
        EXPECT_EQ(heroUnlock("Rellan"), c.flag) << c.what;
        EXPECT_EQ(heroUnlock("Hero"), "Yes") << c.what;
    }
}

TEST_F(HeroStore, TheTutorialsFirstHeroCostsThousandOfTheFirstRunsHonors) {
    // Forced but covered: 1200 - 1000 leaves 200, so being forced does not empty the balance.
    store().setIntegerForKey(kUserHonors, 1200);
    const PurchaseResult result = ApplyHeroPurchase("Hero", Currency::Honors, 1000, true);
    EXPECT_EQ(result.status, PurchaseStatus::Paid);
    EXPECT_EQ(store().getIntegerForKey(kUserHonors), 200);
    EXPECT_EQ(heroUnlock("Hero"), "No");
}

TEST_F(HeroStore, AFailedUnlockWriteTakesNothing) {
    store().setIntegerForKey(kUserGems, 500);
    // An UPDATE that matches no row is no SQL error, so a statement that merely ran is not proof
    // of a bought hero.
    EXPECT_EQ(ApplyHeroPurchase("Nobody", Currency::Gems, 100, false).status, PurchaseStatus::WriteFailed)
        << "no row of that name";
    EXPECT_EQ(store().getIntegerForKey(kUserGems), 500);

    breakDatabase();
    const PurchaseResult result = ApplyHeroPurchase("Rellan", Currency::Gems, 150, false);
    EXPECT_EQ(result.status, PurchaseStatus::WriteFailed);
    EXPECT_EQ(result.held, 500);
    EXPECT_EQ(store().getIntegerForKey(kUserGems), 500);
}

TEST_F(HeroStore, SlotWritesGoToTheModesTableAndFailWithoutItsRow) {
    struct Case {
        int mode;
        int slot;
        const char* table;
        const char* column;
    };
    // Slots count from 0 and columns from 1, so slot 3 of mode 8 is Hero4Name. Modes 2 and 9 share
    // one table.
    const Case cases[] = {
        {2, 0, "Data2Player", "Hero1Name"}, {9, 1, "Data2Player", "Hero2Name"}, {8, 0, "DataTeam", "Hero1Name"},
        {8, 1, "DataTeam", "Hero2Name"},    {8, 2, "DataTeam", "Hero3Name"},    {8, 3, "DataTeam", "Hero4Name"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(ApplySlot(c.mode, c.slot, "Tavik")) << c.table << "." << c.column;
        EXPECT_EQ(column(c.table, c.column), "Tavik") << c.table << "." << c.column;
        // Emptying a slot is the same write with "Unknow" as the name.
        EXPECT_TRUE(ApplySlot(c.mode, c.slot, "Unknow"));
        EXPECT_EQ(column(c.table, c.column), "Unknow");
    }
    EXPECT_FALSE(ApplySlot(2, 2, "Tavik")) << "the two-hero table has two slots";
    EXPECT_FALSE(ApplySlot(1, 0, "Tavik")) << "mode 1 has no slots";
    EXPECT_FALSE(ApplySlot(8, -1, "Tavik"));

    execute("DELETE FROM DataTeam");
    EXPECT_FALSE(ApplySlot(8, 0, "Tavik")) << "an UPDATE of no row is no slot written";
    breakDatabase();
    EXPECT_FALSE(ApplySlot(2, 0, "Tavik"));
}

TEST_F(HeroStore, BossFeeIsTakenFromTheStoredHonorsOnlyWhenTheyCoverIt) {
    struct Case {
        int mode;
        int held;
        FeeStatus status;
        int after;
    };
    // Mode 9 costs 1500, so 1500 pays and 1499 does not; mode 14 takes 4000 of 5000. Modes 2 and 4
    // are free and count as paid with nothing taken, even from 0 honors.
    const Case cases[] = {
        {9, 1500, FeeStatus::Paid, 0},        {9, 1499, FeeStatus::NotEnough, 1499}, {14, 5000, FeeStatus::Paid, 1000},
        {12, 100, FeeStatus::NotEnough, 100}, {2, 100, FeeStatus::Paid, 100},        {4, 0, FeeStatus::Paid, 0},
    };
    for (const Case& c : cases) {
        store().setIntegerForKey(kUserHonors, c.held);
        const FeeResult result = ApplyBossFee(c.mode);
        EXPECT_EQ(result.status, c.status) << c.mode << " with " << c.held;
        EXPECT_EQ(result.held, c.after) << c.mode << " with " << c.held;
        EXPECT_EQ(store().getIntegerForKey(kUserHonors), c.after) << c.mode << " with " << c.held;
    }
}

}  // namespace
