/*
 * Writes unusual values straight into the settings file through SQLite and checks how the game
 * code reads them: when honors are paid or credited, when screens show the currencies, and when a
 * player buys honors in the shop. One table of stored values is crossed with a table of honors
 * changes to make the parameterised cases, and serves again for the screens. The settings store is
 * closed before its file is edited or read directly, and is then used again without an explicit
 * open, so the calls that follow work from the edited row.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/AdRewards.h"
#include "app/Loading.h"
#include "common/NotSaved.h"
#include "common/RecordingAdHost.h"
#include "common/SettingsKeys.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "heroes/CharacterSceneStore.h"
#include "heroes/EditHeroStore.h"
#include "heroes/ExpSceneStore.h"
#include "heroes/SelectHeroStore.h"
#include "heroes/SkillSceneStore.h"
#include "home/HomeStore.h"
#include "items/AllItemStore.h"
#include "items/WorkshopStore.h"
#include "maps/BossMapStore.h"
#include "maps/TeamMapStore.h"
#include "results/VictoryStore.h"
#include "shop/ShopScene.h"
#include "shop/ShopStore.h"
#include "support/AssetFolder.h"
#include "support/LogChecks.h"
#include "support/RowName.h"
#include "support/ScreenTestSupport.h"
#include "support/ScriptPlay.h"

namespace {

using engine::SettingsStore;

// How the honors stand in "settings.db".
struct StoredHonors {
    const char* name;
    // Goes into the type column on its own, independent of the value, so a row can pair a type
    // with a value that does not fit it.
    const char* type;
    // Pasted into the UPDATE unquoted, so a text has to bring its own quotes, while NULL and blob
    // literals work as they are.
    const char* value;         // as SQL
    std::optional<int> reads;  // what a paid change pays from; nothing when it holds no number
};

// Type and value decide together: '9999' under "string" still reads as 9999, while 1 under "bool"
// counts as no number. 3000000000 is past INT_MAX (2147483647) and reads as INT_MAX; -5 reads as
// 0.
const StoredHonors kStored[] = {
    {"past the int range", "int", "3000000000", INT_MAX},
    {"below zero", "int", "-5", 0},
    {"a whole number as text", "string", "'9999'", 9999},
    {"a number written with an exponent", "int", "'5e4'", std::nullopt},
    {"NULL", "int", "NULL", std::nullopt},
    {"a blob", "int", "x'00ff'", std::nullopt},
    {"a real", "int", "12.5", std::nullopt},
    {"a bool", "bool", "1", std::nullopt},
    {"a text of no number", "string", "'many'", std::nullopt},
};

// A change that pays from or into the honors.
struct Road {
    const char* name;
    std::function<bool(int item)> pay;  // true when it reports the change stored; `item` is for sale
    // Added to the value read to get the expected balance, so it must match the amounts written
    // inside `pay`.
    int change;                         // what it adds to the honors (a price is negative)
    const char* untouched;              // "1" from db.db while its rows are as they were; null for none
    bool tells = true;                  // false: it reports nothing to its caller
};

// The hero unlock and the boss fee are the two that take honors, so they alone can end in "not
// enough": from a stored -5, read as 0, they would reach -1000 and -1500.
const Road kRoads[] = {
    {"a sale",
     [](int item) {
         // The price has to equal the change of 115 given below. The row's check counts the item,
         // so a delivered sale must make that count differ from 1.
         return ApplySale({{item, 115}}).outcome == SaleOutcome::Sold;
     },
     115, "SELECT count(*) = 1 FROM DataItem WHERE ItemName = 'WhiteArmor9'"},
    {"honors bought with gems", [](int) { return ApplyHonorPurchase(2000, 40000).status == ShopPurchaseStatus::Paid; },
     40000, nullptr},
    {"a hero unlocked with honors",
     [](int) { return ApplyHeroPurchase("Rellan", Currency::Honors, 1000, false).status == PurchaseStatus::Paid; },
     -1000, "SELECT Unlock = 'Yes' FROM DataHero WHERE HeroName = 'Rellan'"},
    {"the boss fee", [](int) { return ApplyBossFee(9).status == FeeStatus::Paid; }, -1500, nullptr},
    {"a result's honors",
     [](int) {
         // Map 1 starts with MapStar 0 from the fixture, so storing 3 stars makes the check stop
         // answering "1" and shows that the result was delivered along with its honors.
         ResultPlan plan;
         plan.MapStar = 3;
         plan.MapStarId = 1;
         plan.Honors = 50;
         return ApplyVictoryResult(plan);
     },
     50, "SELECT MapStar = 0 FROM DataMap WHERE ID = 1"},
    {"an ad click for honors",
     [](int) {
         RecordingAdHost host;
         RewardClickBanner(30);
         // This true says nothing about the outcome. The row therefore sets `tells` to false,
         // which keeps the refused case from expecting a false here.
         return true;
     },
     30, nullptr, false},
};

// The pointers lead into kStored and kRoads, which live as long as the program, so copies of a row
// stay valid.
struct HonorsRow {
    const StoredHonors* stored;
    const Road* road;
    std::string name;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const HonorsRow& row, std::ostream* out) {
    *out << row.name;
}

std::vector<HonorsRow> HonorsRows() {
    std::vector<HonorsRow> rows;
    // Both loops go by reference because the rows keep addresses: a copy made by the loop would be
    // gone when the test runs. Nine values times six changes give 54 rows.
    for (const StoredHonors& stored : kStored) {
        for (const Road& road : kRoads)
            rows.push_back({&stored, &road, std::string(road.name) + " on honors " + stored.name});
    }
    return rows;
}

class UnreadableHonors : public QuietEngineTest, public testing::WithParamInterface<HonorsRow> {
  protected:
    void SetUp() override {
        QuietEngineTest::SetUp();
        // Has to come before the SQL below, since an UPDATE that finds no row still succeeds and
        // would leave the case untested without an error.
        ASSERT_TRUE(Loading::FirstRunSetup(0));
        // Covers the 2000 gems of the honors purchase, so that purchase cannot fail for lack of
        // gems.
        ASSERT_TRUE(store().setIntegerForKey(kUserGems, 5000));
        store().close();
        // 'Yes' in Unlock is the state before the purchase: the hero's check answers "1" while it
        // stands and must stop doing so once the hero is bought.
        onFile(dbPath(),
               "UPDATE DataHero SET Unlock = 'Yes' WHERE HeroName = 'Rellan';"
               "UPDATE DataMap SET MapStar = 0 WHERE ID = 1;"
               "INSERT INTO DataItem (ItemName, ItemStar, ItemLv, UpLv, AtkAdd, DefAdd, HpAdd, KiAdd, CritAdd, Used,"
               " ItemType, ItemImage, HeroUsed) VALUES ('WhiteArmor9', 1, 'White', 1, 0, 3, 0, 0, 0, 'No', 'Armor',"
               " 'WhiteArmor1Sao.png', 'Unknow')");
        // The INSERT names no ID, so the one the database gave is read back for the sale. If the
        // item is missing, at(0) throws and the case fails here.
        item = std::stoi(queryColumn(dbPath(), "SELECT ID FROM DataItem WHERE ItemName = 'WhiteArmor9'").at(0));
        const StoredHonors& stored = *GetParam().stored;
        onFile(settingsPath(), std::string("UPDATE settings SET type = '") + stored.type +
                                   "', value = " + stored.value + " WHERE key = 'kUserHonors'");
    }
    static SettingsStore& store() { return SettingsStore::getInstance(); }
    std::string dbPath() const { return writableDir() + "/db.db"; }
    std::string settingsPath() const { return writableDir() + "/settings.db"; }
    // A failed ASSERT in here leaves this function only; the caller carries on with its next
    // statement.
    static void onFile(const std::string& file, const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        // Copied before the close because the text belongs to the connection. The handle is closed
        // before the last check, so a failing statement does not leave it open.
        const std::string message = sqlite3_errmsg(db);
        sqlite3_close(db);
        ASSERT_EQ(code, SQLITE_OK) << message;
    }
    // Joins type and value into one text to compare, such as "int -5". quote() is needed because
    // joining a bare NULL would make the whole result NULL; with it the row reads "int NULL". A
    // missing row gives "none".
    std::string honorsAsStored() const {
        store().close();
        const std::vector<std::string> rows =
            queryColumn(settingsPath(), "SELECT type || ' ' || quote(value) FROM settings WHERE key = 'kUserHonors'");
        return rows.empty() ? "none" : rows.front();
    }
    int item = 0;
};

// A currency past its range is paid from as its nearest end; one that holds
// no number refuses the paid change that would write over it, with one error
// line naming it: the stored value, the other currency and the rows stay.
TEST_P(UnreadableHonors, IsHeldToItsRangeOrRefusesTheChange) {
    const StoredHonors& stored = *GetParam().stored;
    const Road& road = *GetParam().road;
    // Taken before the change runs, as it is what a refusal is measured against.
    const std::string before = honorsAsStored();
    engine::LogRecorder log;
    const bool paid = road.pay(item);
    // Queries the database anew at each call, so it tells the state after the payment. A change
    // with no check counts as kept, which is why the delivered case below tests for null first.
    const auto rowsKept = [&] {
        return road.untouched == nullptr || queryColumn(dbPath(), road.untouched) == std::vector<std::string>{"1"};
    };
    if (!stored.reads) {
        EXPECT_EQ(honorsAsStored(), before) << "a value that holds no number is not written over";
        // Matters most for honors bought with gems: the 2000 gems must not be taken when the
        // honors cannot be credited.
        EXPECT_EQ(store().getIntegerForKey(kUserGems), 5000);
        EXPECT_TRUE(rowsKept()) << "nothing delivered";
        if (road.tells) {
            EXPECT_FALSE(paid) << "the change is refused";
        }
        // Exactly one error is wanted, so a second error line about the same refusal would fail
        // the case as surely as none.
        const int errors =
            static_cast<int>(std::count_if(log.entries().begin(), log.entries().end(),
                                           [](const auto& e) { return e.level == engine::LogLevel::Error; }));
        EXPECT_EQ(errors, 1);
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "kUserHonors in the settings holds no whole number"));
        return;
    }
    // Summed in long long because INT_MAX plus 40000 is 2147523647, which an int cannot hold. The
    // expected stored value is then capped at INT_MAX.
    const long long after = static_cast<long long>(*stored.reads) + road.change;
    if (after < 0) {
        EXPECT_FALSE(paid) << "not enough honors";
        // A refusal does not tidy the value either: a stored -5 stays "int -5" and is not
        // rewritten as the 0 it was read as.
        EXPECT_EQ(honorsAsStored(), before);
        EXPECT_TRUE(rowsKept());
        return;
    }
    EXPECT_TRUE(paid);
    // A paid change also settles the type: the text '9999' after the sale's 115 is stored as "int
    // 10114".
    EXPECT_EQ(honorsAsStored(), "int " + std::to_string(std::min<long long>(after, INT_MAX)));
    if (road.untouched != nullptr) {
        EXPECT_FALSE(rowsKept()) << "the change is delivered";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRoad, UnreadableHonors, testing::ValuesIn(HonorsRows()), RowName<HonorsRow>);

// Every screen that shows the currencies shows them as a paid change reads
// them: held to 0 .. the int range, 0 where they hold no number, never "-5".
using ShownCurrency = QuietEngineTest;

// The gems and honors a screen's loader gives it to show; none for a
// currency the screen does not show.
using ShownPair = std::pair<std::optional<int>, std::optional<int>>;
// Serves the loaders whose result has both `gems` and `honors`; screens with one currency build
// the pair by hand and leave the other side empty.
template <class Load>
ShownPair Both(const Load& load) {
    return {load.gems, load.honors};
}

TEST_F(ShownCurrency, OnEveryScreenIsWhatAPaymentWouldReadOfIt) {
    // The entries only hold functions, so nothing is loaded until the loop below calls them, after
    // the first-run setup and the edit of the settings.
    const std::pair<const char*, std::function<ShownPair()>> screens[] = {
        {"home",
         [] {
             return ShownPair{LoadHome().gems, std::nullopt};
         }},
        {"hero selection", [] { return Both(LoadSelectHero()); }},
        {"equipment", [] { return Both(LoadCharacterScene()); }},
        {"training", [] { return Both(LoadExpScene()); }},
        {"skills", [] { return Both(LoadSkillScene()); }},
        {"customisation", [] { return Both(LoadEditHero()); }},
        {"inventory", [] { return Both(LoadAllItem()); }},
        {"crafting", [] { return Both(LoadWorkshop(kUserTutCraftItem)); }},
        {"shop", [] { return Both(LoadShop()); }},
        {"boss map",
         [] {
             return ShownPair{std::nullopt, LoadBossMap().honors};
         }},
        {"team map",
         [] {
             return ShownPair{std::nullopt, LoadTeamMap().honors};
         }},
    };
    ASSERT_TRUE(Loading::FirstRunSetup(0));
    SettingsStore& store = SettingsStore::getInstance();
    const std::string settings = writableDir() + "/settings.db";
    // One setup serves all the values, since each pass overwrites both type and value of both
    // currencies and leaves nothing of the pass before.
    for (const StoredHonors& stored : kStored) {
        SCOPED_TRACE(stored.name);
        // The loaders of the pass before have used the store, so it is closed again ahead of the
        // direct edit.
        store.close();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(settings.c_str(), &db), SQLITE_OK);
        const std::string sql = std::string("UPDATE settings SET type = '") + stored.type +
                                "', value = " + stored.value + " WHERE key IN ('kUserGems', 'kUserHonors')";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        const int shown = stored.reads.value_or(0);
        for (const auto& [screen, load] : screens) {
            SCOPED_TRACE(screen);
            const auto [gems, honors] = load();
            // An empty side falls back to the expected number and passes by comparing it with
            // itself, so a currency the screen does not show is skipped without a branch.
            EXPECT_EQ(gems.value_or(shown), shown) << "the gems";
            EXPECT_EQ(honors.value_or(shown), shown) << "the honors";
        }
    }
}

// The player buying honors for gems while the honors hold no number is told
// the purchase failed (the shop's own failure line), and keeps the gems and
// the honors as stored.
using UnreadableHonorsOnScreen = QuietEngineTest;

TEST_F(UnreadableHonorsOnScreen, TurnTheShopsHonorPurchaseDownAndStayAsStored) {
    const std::string assets = writableDir() + "/assets/";
    std::filesystem::create_directories(assets);
    engine::test::AssetFolder folder(assets);
    ASSERT_TRUE(Loading::FirstRunSetup(0));
    SettingsStore& store = SettingsStore::getInstance();
    for (const char* key :
         {kUserTutorial, kUserTutExp, kUserTutSkill, kUserTutItem, kUserTutMixItem, kUserTutCraftItem, kUserVote})
        ASSERT_TRUE(store.setIntegerForKey(key, 0));
    ASSERT_TRUE(store.setIntegerForKey(kUserGems, 5000));
    ASSERT_TRUE(store.setStringForKey(kUserDayOffer, "12:0:0,1:6:2024"));
    store.close();
    const std::string settings = writableDir() + "/settings.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(settings.c_str(), &db), SQLITE_OK);
    // Changes the value alone; the type stays as the setup stored it.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE settings SET value = NULL WHERE key = 'kUserHonors'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    engine::LogRecorder log;
    runScene(Loading::createScene());
    // Each tap needs the screen or panel that the one before it opened, so the order and the waits
    // belong together.
    engine::test::PlayScript(
        "wait 5\ntap ShopBt.png\nwait 0.5\ntap HonorShopClick.png\nwait 0.3\ntap BgItemShop.png\nwait 0.3\n"
        "tap BuyItemBt.png\nwait 0.5\ntap OkBt.png\nwait 0.5\n");
    EXPECT_EQ(screenOf(runningScene()), "ShopScene");
    const ShopScene* shop = RunningScreen<ShopScene>(runningScene());
    // Stops the test before the labels are read through a null pointer, should another screen be
    // running.
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->LbMessage1->getString(), kNotSavedLine1) << "the player is told";
    EXPECT_EQ(shop->LbMessage2->getString(), kNotSavedLine2);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "kUserHonors in the settings holds no whole number"));
    store.close();
    // quote() turns an SQL NULL into the text NULL, which sets it apart from an empty text.
    EXPECT_EQ(queryColumn(settings, "SELECT quote(value) FROM settings WHERE key = 'kUserHonors'"),
              std::vector<std::string>{"NULL"});
    EXPECT_EQ(store.getIntegerForKey(kUserGems), 5000);
}

}  // namespace
