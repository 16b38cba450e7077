/*
 * Runs the shop's load and purchase functions against a seeded database file and a settings store
 * holding the balances. A test sets a balance, calls a purchase, then compares the returned status
 * with what the settings and the tables hold afterwards. The helpers open the database for one
 * query and close it again, so the purchase functions work on the file through their own access.
 * Failures are staged by a trigger that refuses writes, or by making the file impossible to open.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "common/SettingsKeys.h"
#include "data/ItemModel.h"
#include "engine/SettingsStore.h"
#include "shop/ShopStore.h"
#include "tests/shop/ShopSeedRows.h"

namespace {

// A seeded "db.db" and a settings store in the same writable folder.
class ShopStore : public ShopSeedRows {
  protected:
    void SetUp() override {
        ShopSeedRows::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the store would be opened on a half-made fixture.
        if (HasFatalFailure()) return;
        store().open(dir().string());
        store().setIntegerForKey(kUserGems, 1000);
        store().setIntegerForKey(kUserHonors, 1200);
    }
    void TearDown() override {
        store().close();
        ShopSeedRows::TearDown();
    }
    static engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }
    int gems() const { return store().getIntegerForKey(kUserGems); }
    int honors() const { return store().getIntegerForKey(kUserHonors); }
    // Returns the query's text, or "(none)" when it yields no value, so a missing row shows up as
    // a failed comparison.
    std::string value(const std::string& sql) {
        EXPECT_TRUE(open());
        const std::string text = queryText(sql).value_or("(none)");
        db()->CloseDB();
        return text;
    }
    int items() {
        EXPECT_TRUE(open());
        const int count = countRows("DataItem");
        db()->CloseDB();
        return count;
    }
    // Every later write to `table` fails.
    void refuseWrites(const std::string& table, const std::string& event) {
        // The trigger is stored in the database file, so it outlasts this connection and meets the
        // purchase's own writes. Its name is fixed, so a second call on the same database would
        // fail. An update that matches no row does not fire it.
        ASSERT_TRUE(open());
        ASSERT_TRUE(db()->Execute("CREATE TRIGGER refuse BEFORE " + event + " ON " + table +
                                  " BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        db()->CloseDB();
    }
    // A directory under the database's name cannot be opened as a file, nor replaced by a new
    // empty database. Afterwards value() and items() fail too, so tests call this last and then
    // check only settings or results.
    void breakDatabase() {
        std::filesystem::remove(dbPath());
        std::filesystem::create_directory(dbPath());
    }
};

TEST_F(ShopStore, LoadsTheSettingsAndTheFourTablesOrNothingWithoutTheDatabase) {
    store().setBoolForKey(kUserMusic, true);
    store().setIntegerForKey(kUserClickAdv, 7);
    const ShopLoad load = LoadShop();
    EXPECT_TRUE(load.isMusic);
    EXPECT_EQ(load.gems, 1000);
    EXPECT_EQ(load.honors, 1200);
    EXPECT_EQ(load.clickAdv, 7);
    EXPECT_EQ(load.heroes, heroes);
    EXPECT_EQ(load.skills, skills);
    EXPECT_EQ(load.maps, maps);
    EXPECT_EQ(load.exps, exps);
    breakDatabase();
    // The balances still load, because they come from the settings store.
    const ShopLoad none = LoadShop();
    EXPECT_EQ(none.gems, 1000);
    EXPECT_TRUE(none.heroes.empty() && none.skills.empty() && none.maps.empty() && none.exps.empty());
}

TEST_F(ShopStore, HonorsForGemsWithEnoughAndTooFew) {
    // The balance equals the price, the lowest that still pays: 50 - 50 leaves 0 gems, and 1200 +
    // 600 gives 1800 honors.
    store().setIntegerForKey(kUserGems, 50);
    ShopPurchaseResult result = ApplyHonorPurchase(50, 600);
    EXPECT_EQ(result.status, ShopPurchaseStatus::Paid);
    EXPECT_EQ(gems(), 0);
    EXPECT_EQ(honors(), 1800);
    EXPECT_EQ(result.gems, 0);
    EXPECT_EQ(result.honors, 1800);
    result = ApplyHonorPurchase(50, 600);
    EXPECT_EQ(result.status, ShopPurchaseStatus::NotEnough);
    EXPECT_EQ(gems(), 0);
    EXPECT_EQ(honors(), 1800);
    // The credit stops at the int range's top.
    store().setIntegerForKey(kUserGems, 2000);
    store().setIntegerForKey(kUserHonors, 2147480000);
    // The plain sum would be 2147520000, which is 36353 above the int maximum.
    EXPECT_EQ(ApplyHonorPurchase(2000, 40000).honors, 2147483647);
}

TEST_F(ShopStore, ExperienceItemsWriteTheirRowBeforeThePayment) {
    const std::string count = "select Number from DataExp where ID = " + std::to_string(exps[2].ID);
    // The last argument is the row's new total, not an amount to add.
    EXPECT_EQ(ApplyExpPurchase(40, exps[2].ID, exps[2].Number + 1).status, ShopPurchaseStatus::Paid);
    EXPECT_EQ(value(count), std::to_string(exps[2].Number + 1));
    EXPECT_EQ(gems(), 960);

    store().setIntegerForKey(kUserGems, 39);
    EXPECT_EQ(ApplyExpPurchase(40, exps[2].ID, exps[2].Number + 2).status, ShopPurchaseStatus::NotEnough);
    EXPECT_EQ(value(count), std::to_string(exps[2].Number + 1));
    EXPECT_EQ(gems(), 39);

    // A row that is not there, a refused write and a database that does not
    // open take nothing.
    store().setIntegerForKey(kUserGems, 1000);
    // An update that matches no row is no SQL error, yet it must count as a failed write.
    EXPECT_EQ(ApplyExpPurchase(40, 999, 5).status, ShopPurchaseStatus::WriteFailed);
    refuseWrites("DataExp", "UPDATE");
    EXPECT_EQ(ApplyExpPurchase(40, exps[2].ID, 77).status, ShopPurchaseStatus::WriteFailed);
    EXPECT_EQ(value(count), std::to_string(exps[2].Number + 1));
    breakDatabase();
    EXPECT_EQ(ApplyExpPurchase(40, exps[2].ID, 77).status, ShopPurchaseStatus::WriteFailed);
    EXPECT_EQ(gems(), 1000);
}

TEST_F(ShopStore, APackUnlocksAllItsRowsOrNone) {
    store().setIntegerForKey(kUserGems, 2080);
    const std::vector<std::string> names = {"Tavik"};
    const std::vector<int> skillIds = {skills[30].ID, skills[31].ID};
    EXPECT_EQ(ApplyPackPurchase(900, names, skillIds).status, ShopPurchaseStatus::Paid);
    // "No" marks an unlocked row; rows not yet bought read "Yes".
    EXPECT_EQ(value("select Unlock from DataHero where HeroName = 'Tavik'"), "No");
    EXPECT_EQ(value("select count(*) from DataSkill where Unlock = 'No' and ID in (" + std::to_string(skillIds[0]) +
                    "," + std::to_string(skillIds[1]) + ")"),
              "2");
    EXPECT_EQ(gems(), 1180);

    EXPECT_EQ(ApplyPackPurchase(1500, {"TavikGod"}, {}).status, ShopPurchaseStatus::NotEnough);
    EXPECT_EQ(value("select Unlock from DataHero where HeroName = 'TavikGod'"), "Yes");

    // The second statement fails: the first is rolled back and nothing is paid.
    refuseWrites("DataSkill", "UPDATE");
    // The trigger guards only DataSkill, so the hero's update gets through first and must be
    // undone.
    EXPECT_EQ(ApplyPackPurchase(800, {"Drasko"}, {skills[21].ID}).status, ShopPurchaseStatus::WriteFailed);
    EXPECT_EQ(value("select Unlock from DataHero where HeroName = 'Drasko'"), "Yes");
    EXPECT_EQ(gems(), 1180);
    breakDatabase();
    EXPECT_EQ(ApplyPackPurchase(800, {"Drasko"}, {}).status, ShopPurchaseStatus::WriteFailed);
    EXPECT_EQ(gems(), 1180);
}

TEST_F(ShopStore, AnItemBoxStoresItsItemWithThePayment) {
    const int before = items();
    const DataItem item = MakeNewItem("Glove", 3, "White");
    EXPECT_EQ(ApplyItemBoxPurchase(ShopCurrency::Honors, 500, item).status, ShopPurchaseStatus::Paid);
    EXPECT_EQ(honors(), 700);
    EXPECT_EQ(gems(), 1000);
    EXPECT_EQ(items(), before + 1);
    // Joining the columns checks the newest row, the one with the highest ID, in a single
    // comparison.
    EXPECT_EQ(value("select ItemName || ',' || UpLv || ',' || AtkAdd || ',' || DefAdd || ',' || Used || ',' || HeroUsed"
                    " from DataItem order by ID desc limit 1"),
              "WhiteGlove3Sao,1,45.0,0.0,No,Unknow");

    EXPECT_EQ(ApplyItemBoxPurchase(ShopCurrency::Gems, 300, item).status, ShopPurchaseStatus::Paid);
    EXPECT_EQ(gems(), 700);
    // 700 honors are left after the first box, too few for 2500, so the count stays at two new
    // items.
    EXPECT_EQ(ApplyItemBoxPurchase(ShopCurrency::Honors, 2500, item).status, ShopPurchaseStatus::NotEnough);
    EXPECT_EQ(items(), before + 2);

    refuseWrites("DataItem", "INSERT");
    EXPECT_EQ(ApplyItemBoxPurchase(ShopCurrency::Gems, 300, item).status, ShopPurchaseStatus::WriteFailed);
    EXPECT_EQ(gems(), 700);
    EXPECT_EQ(items(), before + 2);
}

}  // namespace
