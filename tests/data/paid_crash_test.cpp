#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/SettingsKeys.h"
#include "data/PaymentRecord.h"
#include "engine/SettingsStore.h"
#include "heroes/SelectHeroStore.h"
#include "heroes/SkillSceneStore.h"
#include "home/HomeStore.h"
#include "items/AllItemStore.h"
#include "results/VictoryStore.h"
#include "shop/ShopStore.h"
#include "support/FailingStore.h"
#include "support/QueryRows.h"
#include "tests/data/DatabaseFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::test::KillPoint;

// A paid change killed at each write, sync and deletion of its run, as
// Android ends an app: the next start finds the change and its payment both
// stored or neither, and both files sound.
class PaidChangeKilled : public DatabaseTest {
  public:
    using DatabaseTest::dbPath;

  protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        engine::test::FailingStore::SetSyncs(false);  // no power is cut here: the files read back the same
        ASSERT_TRUE(open());
        ASSERT_TRUE(db()->CreateAllTables());
        ASSERT_TRUE(db()->Execute("UPDATE DataExp SET Number = 0 WHERE ID = 6"));
        ASSERT_TRUE(db()->Execute("UPDATE DataHero SET Unlock = 'Yes' WHERE HeroName = 'Rellan'"));
        ASSERT_TRUE(db()->Execute("UPDATE DataMap SET MapStar = 0 WHERE ID = 1"));
        ASSERT_TRUE(db()->Execute("UPDATE DataSkill SET SkillLv = 1 WHERE ID = 1"));
        ASSERT_TRUE(db()->InsertDataItem("WhiteArmor1", 1, "White", 1, 0, 3, 0, 0, 0, "No", "Armor",
                                         "WhiteArmor1Sao.png", "Unknow"));
        db()->CloseDB();
        settings().open(dir().string());
        for (const auto& [key, value] : kBefore) ASSERT_TRUE(settings().setIntegerForKey(key, value));
        ASSERT_TRUE(settings().setBoolForKey(kUserSalesOffer, true));
        settings().close();
        fs::create_directory(dir() / "baseline");
        for (const fs::path& file : storeFiles()) fs::copy_file(file, dir() / "baseline" / file.filename());
    }
    void TearDown() override {
        engine::test::FailingStore::SetSyncs(true);
        settings().close();
        DatabaseTest::TearDown();
    }
    static engine::SettingsStore& settings() { return engine::SettingsStore::getInstance(); }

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
        settings().close();
        db()->CloseDB();
        for (const fs::path& file : storeFiles()) fs::remove(file);
        for (const fs::directory_entry& entry : fs::directory_iterator(dir() / "baseline"))
            fs::copy_file(entry.path(), dir() / entry.path().filename());
        settings().open(dir().string());
    }
    // What the next start does before any screen reads the stores.
    void nextStart() {
        settings().close();
        db()->CloseDB();
        settings().open(dir().string());
        ASSERT_TRUE(ApplyPaymentRecordAtStart());
    }
    std::string first(const fs::path& file, const std::string& sql) const {
        const std::vector<std::string> rows = engine::test::QueryFileRows(file.string(), sql);
        return rows.empty() ? "none" : rows.front();
    }
    std::string quickCheck(const char* file) const { return first(dir() / file, "PRAGMA quick_check"); }
    std::string read(const std::string& sql) const { return first(dbPath(), sql); }

    const std::map<std::string, int> kBefore = {
        {kUserGems, 5000}, {kUserHonors, 50000}, {kUserTutSkill, 1}, {kUserSalesOffer, 1}};
};

struct PaidChange {
    const char* name;
    std::function<void(PaidChangeKilled&)> run;
    const char* delivered;                 // a query of db.db giving "1" once the change is there
    std::map<std::string, int> paidAfter;  // the settings that change with it
};

int ItemForSale(const PaidChangeKilled& t) {
    return std::stoi(engine::test::QueryFileRows(t.dbPath(), "SELECT max(ID) FROM DataItem").at(0));
}

const std::vector<PaidChange>& PaidChanges() {
    static const std::vector<PaidChange> changes = {
        {"the shop's experience card", [](PaidChangeKilled&) { ApplyExpPurchase(1350, 6, 1); },
         "SELECT Number = 1 FROM DataExp WHERE ID = 6", {{kUserGems, 3650}}},
        {"an inventory sale", [](PaidChangeKilled& t) { ApplySale({{ItemForSale(t), 115}}); },
         "SELECT count(*) = 0 FROM DataItem WHERE ItemName = 'WhiteArmor1'", {{kUserHonors, 50115}}},
        {"a hero's unlock", [](PaidChangeKilled&) { ApplyHeroPurchase("Rellan", Currency::Honors, 1000, false); },
         "SELECT Unlock = 'No' FROM DataHero WHERE HeroName = 'Rellan'", {{kUserHonors, 49000}}},
        {"the skills lesson's free upgrade",
         [](PaidChangeKilled&) {
             DataSkill upgraded = Database::sharedDB()->OpenDBWithFileName(kGameDatabaseFile)
                                      ? Database::sharedDB()->GetDataSkill().front()
                                      : DataSkill{};
             Database::sharedDB()->CloseDB();
             upgraded.SkillLv = 2;
             ApplySkillUpgrade(upgraded, 0, SkillCurrency::Free, 0);
         },
         "SELECT SkillLv = 2 FROM DataSkill WHERE ID = 1", {{kUserTutSkill, 0}}},
        {"a result's payout",
         [](PaidChangeKilled&) {
             ResultPlan plan;
             plan.MapStar = 3;
             plan.MapStarId = 1;
             plan.Honors = 50;
             plan.Gems = 2;
             ApplyVictoryResult(plan);
         },
         "SELECT MapStar = 3 FROM DataMap WHERE ID = 1", {{kUserHonors, 50050}, {kUserGems, 5002}}},
        {"the sales pack",
         [](PaidChangeKilled&) {
             SalesPage page;
             page.price = 100;
             page.expRows = {6};
             page.expCount = 10;
             ApplySalesPurchase(page, "2026-12-27 10:00:00");
         },
         "SELECT Number = 10 FROM DataExp WHERE ID = 6", {{kUserGems, 4900}, {kUserSalesOffer, 0}}},
    };
    return changes;
}

TEST_F(PaidChangeKilled, AtAnyWriteSyncOrDeletionTheNextStartFindsTheChangeAndItsPaymentTogether) {
    for (const PaidChange& change : PaidChanges()) {
        SCOPED_TRACE(change.name);
        restore();
        int points = 0;
        {
            KillPoint counting(-1);
            change.run(*this);
            points = counting.Points();
        }
        nextStart();
        ASSERT_EQ(read(change.delivered), "1") << "the change lands when nothing kills it";
        ASSERT_GT(points, 0);
        RecordProperty(change.name, points);
        std::printf("%s: %d kill points\n", change.name, points);

        int delivered = 0;
        for (int point = 0; point < points; ++point) {
            SCOPED_TRACE(testing::Message() << "killed at point " << point << " of " << points);
            restore();
            {
                KillPoint kill(point);
                change.run(*this);
                EXPECT_TRUE(kill.Killed());
                settings().close();
                db()->CloseDB();
            }
            nextStart();
            const bool there = read(change.delivered) == "1";
            delivered += there;
            for (const auto& [key, before] : kBefore) {
                const auto paid = change.paidAfter.find(key);
                const int expected = there && paid != change.paidAfter.end() ? paid->second : before;
                EXPECT_EQ(settings().getIntegerForKey(key), expected) << key << (there ? " (delivered)" : "");
            }
            EXPECT_NE(read(std::string("SELECT count(*) FROM ") + kPaymentRecordTable), "1")
                << "the start removes the record it applied";
            EXPECT_EQ(quickCheck("db.db"), "ok");
            EXPECT_EQ(quickCheck("settings.db"), "ok");
        }
        EXPECT_GT(delivered, 0) << "a kill after the commit keeps the change";
        EXPECT_LT(delivered, points) << "a kill before the commit keeps nothing";
    }
}

}  // namespace
