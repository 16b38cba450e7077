/*
 * Runs each paid change of the game over and over on real db.db and settings.db files, cutting it
 * one point later each time, and checks what the next start finds. SetUp() builds one played game
 * and keeps a copy of its files, which restore() puts back before each run. An uncut run first
 * counts the cut points; the loop then cuts at each of them, and nextStart() reopens the stores
 * and applies the payment record before anything is compared. PaidChanges() gives for each change
 * how to run it, the queries that recognise it and the settings it leaves. Both stores are reached
 * through shared instances, so they must be closed before their files are swapped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "common/SettingsKeys.h"
#include "data/PaymentRecord.h"
#include "engine/SettingsStore.h"
#include "heroes/CharacterSceneStore.h"
#include "heroes/EditHeroStore.h"
#include "heroes/SelectHeroStore.h"
#include "heroes/SkillSceneStore.h"
#include "home/HomeStore.h"
#include "items/AllItemStore.h"
#include "items/WorkshopStore.h"
#include "maps/TeamMapStore.h"
#include "results/VictoryStore.h"
#include "shop/ShopStore.h"
#include "support/FailingStore.h"
#include "support/QueryRows.h"
#include "support/RowName.h"
#include "tests/data/DatabaseFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::test::KillPoint;

// A paid change killed at each write, sync and deletion of its run, as
// Android ends an app, or cut off there by a power cut that loses what was
// not synced: the next start finds the change and its payment both stored or
// neither, and both files sound.
struct KilledRow;

// The parameter type is only declared at this point because it refers to a PaidChange, whose run
// function in turn takes this fixture. dbPath is made public for Delivered(), a free function that
// reads the database file itself.
class PaidChangeKilled : public DatabaseTest, public testing::WithParamInterface<KilledRow> {
  public:
    using DatabaseTest::dbPath;

  protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // A power cut is played by the kill point itself; the disk's own
        // syncs only slow the many short runs down.
        engine::test::FailingStore::SetSyncs(false);
        ASSERT_TRUE(open());
        ASSERT_TRUE(db()->CreateAllTables());
        // The experience card must turn this row's 0 into 1 and the sales pack must turn it into
        // 10, so the count has to start at a known value.
        ASSERT_TRUE(db()->Execute("UPDATE DataExp SET Number = 0 WHERE ID = 6"));
        // 'Yes' is the state before a purchase: the unlocking changes turn it to 'No'. Starting
        // from 'Yes' is what lets the queries tell a delivered change from an untouched one.
        ASSERT_TRUE(db()->Execute("UPDATE DataHero SET Unlock = 'Yes' WHERE HeroName = 'Rellan'"));
        ASSERT_TRUE(db()->Execute("UPDATE DataMap SET MapStar = 0 WHERE ID = 1"));
        ASSERT_TRUE(db()->Execute("UPDATE DataSkill SET SkillLv = 1 WHERE ID = 1"));
        ASSERT_TRUE(db()->Execute("UPDATE DataSkill SET Unlock = 'Yes' WHERE ID = 2"));
        ASSERT_TRUE(db()->Execute("UPDATE DataEditItem SET EditUnlock = 'Yes' WHERE ID = 1"));
        // One item for each change that uses items up or upgrades one.
        for (const char* name :
             {"WhiteArmor1", "WhiteBoot1", "WhiteBoot1", "WhiteGlove1", "WhiteGlove1", "WhiteKiMeter1"}) {
            // Upgrade level 1 and DefAdd 3 are what the item upgrade's untouched query looks for.
            // WhiteBoot1 and WhiteGlove1 stand twice in the list because the craft and the mix
            // each use up two rows.
            ASSERT_TRUE(db()->InsertDataItem(name, 1, "White", 1, 0, 3, 0, 0, 0, "No", "Armor",
                                             std::string(name) + "Sao.png", "Unknow"));
        }
        // Closed before the copy below, so that the baseline is taken from files no connection is
        // working on.
        db()->CloseDB();
        settings().open(dir().string());
        for (const auto& [key, value] : kBefore) ASSERT_TRUE(settings().setIntegerForKey(key, value));
        // The loop has just stored this key as the integer 1; this write comes after it so that
        // the flag ends as a bool. kBefore keeps the 1 because the test reads each setting back as
        // an integer.
        ASSERT_TRUE(settings().setBoolForKey(kUserSalesOffer, true));
        settings().close();
        // A subdirectory keeps the copies out of storeFiles(), which looks only at names directly
        // in dir(), so restore() never deletes its own source.
        fs::create_directory(dir() / "baseline");
        for (const fs::path& file : storeFiles()) fs::copy_file(file, dir() / "baseline" / file.filename());
    }
    void TearDown() override {
        // The switch is static and would otherwise stay off for the tests that run after this one
        // in the same process.
        engine::test::FailingStore::SetSyncs(true);
        settings().close();
        DatabaseTest::TearDown();
    }
    static engine::SettingsStore& settings() { return engine::SettingsStore::getInstance(); }

    // Matching by prefix also catches the files SQLite puts beside a database, such as
    // "db.db-journal". The paths are gathered before they are used, so restore() does not delete
    // entries while the directory is being walked.
    std::vector<fs::path> storeFiles() const {
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("db.db", 0) == 0 || name.rfind("settings.db", 0) == 0) files.push_back(entry.path());
        }
        return files;
    }
    // The played game again, as it was before the change.
    void restore() {
        // An open connection would go on working with the old file after it was replaced, so both
        // stores are closed first.
        settings().close();
        db()->CloseDB();
        // The side files of a cut run must go too: a journal left beside a restored database could
        // be played into it when it is next opened.
        for (const fs::path& file : storeFiles()) fs::remove(file);
        for (const fs::directory_entry& entry : fs::directory_iterator(dir() / "baseline"))
            fs::copy_file(entry.path(), dir() / entry.path().filename());
        // Only the settings are opened again. db.db stays closed, since ItemsNamed() and
        // ReadRows() open and close it themselves.
        settings().open(dir().string());
    }
    // What the next start does before any screen reads the stores.
    void nextStart() {
        // Closing both stores drops what they hold in memory, so that later checks see only what
        // reached the disk.
        settings().close();
        db()->CloseDB();
        settings().open(dir().string());
        // Applied is the expected answer also when no record is waiting, as after a cut at point 0
        // or a change of the settings alone.
        ASSERT_EQ(ApplyPaymentRecordAtStart(), RecordAtStart::Applied);
    }
    std::string first(const fs::path& file, const std::string& sql) const {
        // Reads the file by its path, not through the game's own connection. An answer without
        // rows becomes "none", which cannot be mistaken for the "1", "0" or "ok" the checks look
        // for.
        const std::vector<std::string> rows = engine::test::QueryFileRows(file.string(), sql);
        return rows.empty() ? "none" : rows.front();
    }
    // SQLite answers a sound file with the single row "ok"; any other first row describes damage.
    std::string quickCheck(const char* file) const { return first(dir() / file, "PRAGMA quick_check"); }
    std::string read(const std::string& sql) const { return first(dbPath(), sql); }

    // Serves three times: SetUp() stores it, Delivered() falls back on it, and the test expects it
    // of each setting a change does not name. The amounts must cover every price in PaidChanges(),
    // and the paidAfter values are worked out from them, so changing one here means changing those
    // too.
    const std::map<std::string, int> kBefore = {
        {kUserGems, 5000}, {kUserHonors, 50000}, {kUserTutSkill, 1}, {kUserSalesOffer, 1}, {kUserReward, 5}};
};

// The two queries are not simply opposites: a state where neither gives "1" is a change stored in
// part. The name also becomes part of the test's name.
struct PaidChange {
    const char* name;
    std::function<void(PaidChangeKilled&)> run;
    // Queries of db.db giving "1" once the change is all there, and while
    // none of it is; null for a change of the settings alone.
    const char* delivered;
    const char* untouched;
    std::map<std::string, int> paidAfter;  // the settings that change with it
};

// The IDs of the played game's items of this name, and the rows read.
std::vector<int> ItemsNamed(const char* name) {
    std::vector<int> ids;
    // If the file does not open the list is empty, and the .at(0) in the sale then throws instead
    // of selling nothing unnoticed.
    if (!Database::sharedDB()->OpenDBWithFileName(kGameDatabaseFile)) return ids;
    for (const DataItem& item : Database::sharedDB()->GetDataItem().rows) {
        if (item.ItemName == name) ids.push_back(item.ID);
    }
    Database::sharedDB()->CloseDB();
    return ids;
}
struct Rows {
    std::vector<DataItem> items;
    std::vector<DataHero> heroes;
    std::vector<DataSkill> skills;
};
Rows ReadRows() {
    Rows rows;
    if (!Database::sharedDB()->OpenDBWithFileName(kGameDatabaseFile)) return rows;
    rows.items = Database::sharedDB()->GetDataItem().rows;
    rows.heroes = Database::sharedDB()->GetDataHero().rows;
    rows.skills = Database::sharedDB()->GetDataSkill().rows;
    Database::sharedDB()->CloseDB();
    return rows;
}
// Gives the first row of that name, or a default record when there is none.
DataItem Item(const char* name) {
    for (const DataItem& item : ReadRows().items) {
        if (item.ItemName == name) return item;
    }
    return {};
}
// The skill queries look at the row with ID 1, so this relies on that row being the first one
// read.
DataSkill FirstSkill() {
    const Rows rows = ReadRows();
    return rows.skills.empty() ? DataSkill{} : rows.skills.front();
}

// The list is static because each KilledRow keeps a pointer into it. It is built before SetUp()
// has made any game, which is why the lambdas look up items and skills when they run and not when
// the list is made.
const std::vector<PaidChange>& PaidChanges() {
    static const std::vector<PaidChange> changes = {
        {"the shop's experience card",
         [](PaidChangeKilled&) { ApplyExpPurchase(1350, 6, 1); },
         "SELECT Number = 1 FROM DataExp WHERE ID = 6",
         "SELECT Number = 0 FROM DataExp WHERE ID = 6",
         {{kUserGems, 3650}}},
        {"an inventory sale",
         [](PaidChangeKilled&) {
             // A sale adds to the honors instead of taking from them: 50000 + 115 = 50115.
             ApplySale({{ItemsNamed("WhiteArmor1").at(0), 115}});
         },
         "SELECT count(*) = 0 FROM DataItem WHERE ItemName = 'WhiteArmor1'",
         "SELECT count(*) = 1 FROM DataItem WHERE ItemName = 'WhiteArmor1'",
         {{kUserHonors, 50115}}},
        {"a hero's unlock",
         [](PaidChangeKilled&) { ApplyHeroPurchase("Rellan", Currency::Honors, 1000, false); },
         "SELECT Unlock = 'No' FROM DataHero WHERE HeroName = 'Rellan'",
         "SELECT Unlock = 'Yes' FROM DataHero WHERE HeroName = 'Rellan'",
         {{kUserHonors, 49000}}},
        {"the skills lesson's free upgrade",
         [](PaidChangeKilled&) {
             DataSkill upgraded = FirstSkill();
             upgraded.SkillLv = 2;
             // Nothing is charged, yet a setting must land with the skill: kUserTutSkill goes from
             // 1 to 0. The same upgrade paid in honors, next in the list, has to leave it at 1.
             ApplySkillUpgrade(upgraded, 0, SkillCurrency::Free, 0);
         },
         "SELECT SkillLv = 2 FROM DataSkill WHERE ID = 1",
         "SELECT SkillLv = 1 FROM DataSkill WHERE ID = 1",
         {{kUserTutSkill, 0}}},
        {"a skill upgrade",
         [](PaidChangeKilled&) {
             DataSkill upgraded = FirstSkill();
             upgraded.SkillLv = 2;
             ApplySkillUpgrade(upgraded, 0, SkillCurrency::Honors, 100);
         },
         "SELECT SkillLv = 2 FROM DataSkill WHERE ID = 1",
         "SELECT SkillLv = 1 FROM DataSkill WHERE ID = 1",
         {{kUserHonors, 49900}}},
        {"the early purchase of a form",
         [](PaidChangeKilled&) { ApplyBuySkillVyx({2}, 300); },
         "SELECT Unlock = 'No' FROM DataSkill WHERE ID = 2",
         "SELECT Unlock = 'Yes' FROM DataSkill WHERE ID = 2",
         {{kUserGems, 4700}}},
        {"a result's payout",
         [](PaidChangeKilled&) {
             // One row of DataMap and two currencies move together here: MapStar goes from 0 to 3,
             // honors from 50000 to 50050 and gems from 5000 to 5002.
             ResultPlan plan;
             plan.MapStar = 3;
             plan.MapStarId = 1;
             plan.Honors = 50;
             plan.Gems = 2;
             ApplyVictoryResult(plan);
         },
         "SELECT MapStar = 3 FROM DataMap WHERE ID = 1",
         "SELECT MapStar = 0 FROM DataMap WHERE ID = 1",
         {{kUserHonors, 50050}, {kUserGems, 5002}}},
        {"the sales pack",
         [](PaidChangeKilled&) {
             // The pack closes its own offer: besides the price, 5000 - 100 = 4900 gems,
             // kUserSalesOffer must go from 1 to 0, or the pack could be delivered with the offer
             // still open.
             SalesPage page;
             page.price = 100;
             page.expRows = {6};
             page.expCount = 10;
             ApplySalesPurchase(page, "2026-12-27 10:00:00");
         },
         "SELECT Number = 10 FROM DataExp WHERE ID = 6",
         "SELECT Number = 0 FROM DataExp WHERE ID = 6",
         {{kUserGems, 4900}, {kUserSalesOffer, 0}}},
        {"a craft",
         [](PaidChangeKilled&) {
             // A copy of a boot under a new name is enough, as the queries count rows by name
             // only.
             DataItem made = Item("WhiteBoot1");
             made.ItemName = "WhiteBoot2";
             const Rows rows = ReadRows();
             // Two boots go and one new item comes. A cut that removed the boots without adding
             // the item would match neither query.
             ApplyWorkshop(rows.items, rows.heroes, ItemsNamed("WhiteBoot1"), 500, made);
         },
         "SELECT (SELECT count(*) FROM DataItem WHERE ItemName = 'WhiteBoot1') = 0 AND "
         "(SELECT count(*) FROM DataItem WHERE ItemName = 'WhiteBoot2') = 1",
         "SELECT (SELECT count(*) FROM DataItem WHERE ItemName = 'WhiteBoot1') = 2 AND "
         "(SELECT count(*) FROM DataItem WHERE ItemName = 'WhiteBoot2') = 0",
         {{kUserHonors, 49500}}},
        {"a mix that makes nothing",
         [](PaidChangeKilled&) {
             const Rows rows = ReadRows();
             // No item is made, but the two gloves and the fee are still spent: 50000 - 800 =
             // 49200.
             ApplyWorkshop(rows.items, rows.heroes, ItemsNamed("WhiteGlove1"), 800, std::nullopt);
         },
         "SELECT count(*) = 0 FROM DataItem WHERE ItemName = 'WhiteGlove1'",
         "SELECT count(*) = 2 FROM DataItem WHERE ItemName = 'WhiteGlove1'",
         {{kUserHonors, 49200}}},
        {"an item upgrade",
         [](PaidChangeKilled&) {
             // Level and defence change in the same row, from 1 to 2 and from 3 to 5. The queries
             // ask for both at once, so a row with only one of them changed counts as split.
             UpgradePlan plan{Item("WhiteKiMeter1"), std::nullopt};
             plan.item.UpLv = 2;
             plan.item.DefAdd = 5;
             ApplyUpgrade(plan, UpgradeCurrency::Honors, 200);
         },
         "SELECT UpLv = 2 AND DefAdd = 5 FROM DataItem WHERE ItemName = 'WhiteKiMeter1'",
         "SELECT UpLv = 1 AND DefAdd = 3 FROM DataItem WHERE ItemName = 'WhiteKiMeter1'",
         {{kUserHonors, 49800}}},
        {"an outfit piece",
         [](PaidChangeKilled&) { ApplyPieceUnlock(1, 300); },
         "SELECT EditUnlock = 'No' FROM DataEditItem WHERE ID = 1",
         "SELECT EditUnlock = 'Yes' FROM DataEditItem WHERE ID = 1",
         {{kUserGems, 4700}}},
        {"a shop pack",
         [](PaidChangeKilled&) { ApplyPackPurchase(900, {"Rellan"}, {2}); },
         "SELECT (SELECT Unlock = 'No' FROM DataHero WHERE HeroName = 'Rellan') AND "
         "(SELECT Unlock = 'No' FROM DataSkill WHERE ID = 2)",
         "SELECT (SELECT Unlock = 'Yes' FROM DataHero WHERE HeroName = 'Rellan') AND "
         "(SELECT Unlock = 'Yes' FROM DataSkill WHERE ID = 2)",
         {{kUserGems, 4100}}},
        {"an item box",
         [](PaidChangeKilled&) {
             // Copied from an item the player has and renamed, so that its count by name goes from
             // 0 to 1.
             DataItem boxed = Item("WhiteKiMeter1");
             boxed.ItemName = "WhiteEarring1";
             ApplyItemBoxPurchase(ShopCurrency::Honors, 2500, boxed);
         },
         "SELECT count(*) = 1 FROM DataItem WHERE ItemName = 'WhiteEarring1'",
         "SELECT count(*) = 0 FROM DataItem WHERE ItemName = 'WhiteEarring1'",
         {{kUserHonors, 47500}}},
        // The changes of the settings alone: one batch, with no record.
        {"honors bought with gems",
         [](PaidChangeKilled&) { ApplyHonorPurchase(2000, 40000); },
         nullptr,
         nullptr,
         {{kUserGems, 3000}, {kUserHonors, 90000}}},
        {"the boss fee", [](PaidChangeKilled&) { ApplyBossFee(9); }, nullptr, nullptr, {{kUserHonors, 48500}}},
        {"the team fee", [](PaidChangeKilled&) { ApplyTeamFee(700); }, nullptr, nullptr, {{kUserHonors, 49300}}},
        {"the daily bonus",
         [](PaidChangeKilled&) {
             // A gain without a price: gems rise from 5000 to 5100 while kUserReward drops from 5
             // to 4, and the two must land in one batch.
             ApplyCollect({"No", "No", "No", "No", "No"}, 0, 5, "2026-12-27 10:00:00");
         },
         nullptr,
         nullptr,
         {{kUserGems, 5100}, {kUserReward, 4}}},
    };
    return changes;
}

// Whether the change is there after the next start, and that it is all
// there or not at all.
bool Delivered(const PaidChangeKilled& t, const PaidChange& change, const std::map<std::string, int>& before) {
    if (!change.delivered) {
        // Looking at one key is enough to decide, because the test compares all the settings
        // afterwards and a batch stored by halves fails there. A key that is missing reads as its
        // old amount and so counts as not delivered.
        const auto& [key, after] = *change.paidAfter.begin();
        return engine::SettingsStore::getInstance().getIntegerForKey(key, before.at(key)) == after;
    }
    const auto query = [&](const char* sql) {
        const std::vector<std::string> rows = engine::test::QueryFileRows(t.dbPath(), sql);
        return rows.empty() ? "none" : rows.front();
    };
    const bool there = query(change.delivered) == "1";
    // The untouched query is asked only when the change is not all there. With the mix, one glove
    // left of two gives a count of 1, which is neither 0 nor 2, and fails here.
    EXPECT_TRUE(there || query(change.untouched) == "1") << "a part of the change is stored without the rest";
    return there;
}

// One paid change cut one way.
struct KilledRow {
    // Points into the static list of PaidChanges(), so it stays valid for as long as the tests
    // run.
    const PaidChange* change;
    KillPoint::Cut cut;
    std::string name;
};

// GoogleTest finds this by its name and prints the row's text with a failure instead of its raw
// bytes.
void PrintTo(const KilledRow& row, std::ostream* out) {
    *out << row.name;
}

// Each change appears twice, once killed and once cut by a power loss, so that both ways of losing
// writes go through the same checks.
std::vector<KilledRow> KilledRows() {
    std::vector<KilledRow> rows;
    for (const PaidChange& change : PaidChanges()) {
        rows.push_back({&change, KillPoint::Cut::Kill, std::string(change.name) + " killed"});
        rows.push_back({&change, KillPoint::Cut::Power, std::string(change.name) + " power cut"});
    }
    return rows;
}

// Cut at every point of its run, the change is never split; a cut before
// its first write keeps nothing, and once a cut point keeps it, every later
// one does: what was stored never goes away again.
TEST_P(PaidChangeKilled, AtAnyWriteSyncOrDeletionTheNextStartFindsTheChangeAndItsPaymentTogether) {
    const PaidChange& change = *GetParam().change;
    const KillPoint::Cut cut = GetParam().cut;
    restore();
    int points = 0;
    {
        // With -1 nothing is cut and the points are only counted. The block ends before
        // nextStart(), so the writes of the start itself are not among them.
        KillPoint counting(-1);
        change.run(*this);
        points = counting.Points();
    }
    nextStart();
    ASSERT_TRUE(Delivered(*this, change, kBefore)) << "the change lands when nothing cuts it";
    // Without this, a change that met no point at all would go through the loop below only once,
    // uncut.
    ASSERT_GT(points, 0);
    RecordProperty("points", points);

    // The last cut comes after the change returned, at the stores' closing:
    // what it stored must hold then.
    int firstDelivered = -1;
    // The upper bound is included. With 7 points, runs 0 to 6 are cut inside the change and run 7
    // lets it return.
    for (int point = 0; point <= points; ++point) {
        SCOPED_TRACE(testing::Message() << "cut at point " << point << " of " << points);
        restore();
        {
            KillPoint kill(point, cut);
            change.run(*this);
            // Holds only if every run meets the same number of points as the counting run, which
            // is why each one begins with restore().
            EXPECT_EQ(kill.Killed(), point < points);
            // The stores are closed while the kill point still exists, so that what they would
            // write on closing is also subject to the cut.
            settings().close();
            db()->CloseDB();
        }
        nextStart();
        const bool there = Delivered(*this, change, kBefore);
        if (point == 0) {
            EXPECT_FALSE(there) << "a cut before the first write keeps nothing";
        }
        // Remembers the earliest cut the change survived; from there on, each later run must find
        // it too.
        if (there && firstDelivered < 0) firstDelivered = point;
        if (firstDelivered >= 0) {
            EXPECT_TRUE(there) << "the change was kept from point " << firstDelivered << " on";
        }
        for (const auto& [key, before] : kBefore) {
            const auto paid = change.paidAfter.find(key);
            // For the hero's unlock, honors must be 49000 if the hero is there and 50000 if not,
            // while gems stay at 5000 either way.
            const int expected = there && paid != change.paidAfter.end() ? paid->second : before;
            EXPECT_EQ(settings().getIntegerForKey(key), expected) << key << (there ? " (delivered)" : "");
        }
        // "none" is accepted because a run cut early enough has not created the record's table
        // yet.
        const std::string left = read(std::string("SELECT count(*) FROM ") + kPaymentRecordTable);
        EXPECT_TRUE(left == "0" || left == "none") << "the start removes the record it applied: " << left;
        EXPECT_EQ(quickCheck("db.db"), "ok");
        EXPECT_EQ(quickCheck("settings.db"), "ok");
    }
    // The last run is not cut before the change returns, so firstDelivered is set by then at the
    // latest.
    EXPECT_GE(firstDelivered, 0) << "a change that returned stays";
}

// Every change and cut becomes a test of its own, so a failure names both and one of them can be
// run alone.
INSTANTIATE_TEST_SUITE_P(EveryPaidChange, PaidChangeKilled, testing::ValuesIn(KilledRows()), RowName<KilledRow>);

}  // namespace
