#include <gtest/gtest.h>

#include <filesystem>

#include "data/PaidTransaction.h"
#include "data/Transaction.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "support/FailingStore.h"
#include "tests/data/DatabaseFixture.h"

namespace {

using engine::test::FailingStore;

// A change of "db.db" paid by a setting: whichever write a full disk stops,
// the two stores keep both halves or neither.
class PaidTransaction : public DatabaseTest {
  protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        engine::setLogToStderr(false);
        ASSERT_TRUE(open());
        ASSERT_TRUE(db()->Execute("create table Item(id int)"));
        db()->CloseDB();
        settings().open(dir().string());
        ASSERT_TRUE(settings().setIntegerForKey("kUserHonor", 500));
        ASSERT_TRUE(settings().setIntegerForKey("kUserGem", 70));
    }
    void TearDown() override {
        settings().close();
        engine::setLogToStderr(true);
        DatabaseTest::TearDown();
    }
    static engine::SettingsStore& settings() { return engine::SettingsStore::getInstance(); }

    // Buys three rows for 200 honors (or `payment`); `workDone` tells whether
    // the rows were written before the payment was tried.
    bool buy(bool& workDone,
             const std::vector<SettingPayment>& payment = {{"kUserHonor", [](int held) { return held - 200; }}}) {
        workDone = false;
        EXPECT_TRUE(open());
        const bool stored = RunPaidTransaction(
            *db(),
            [&] {
                for (int id : {1, 2, 3}) {
                    if (!db()->Execute("insert into Item values (?)", {id})) return false;
                }
                workDone = true;
                return true;
            },
            payment);
        db()->CloseDB();
        return stored;
    }
    void reset() {
        ASSERT_TRUE(open());
        ASSERT_TRUE(db()->Execute("delete from Item"));
        db()->CloseDB();
        ASSERT_TRUE(settings().setIntegerForKey("kUserHonor", 500));
    }
    // As a restart finds them.
    std::pair<int, int> stored() {
        settings().close();
        settings().open(dir().string());
        EXPECT_TRUE(open());
        const int rows = std::stoi(queryText("select count(*) from Item").value_or("-1"));
        db()->CloseDB();
        return {rows, settings().getIntegerForKey("kUserHonor")};
    }
};

TEST_F(PaidTransaction, EveryRefusedWriteLeavesBothStoresWholeOrUntouched) {
    struct Seen {
        bool delivered = false;
        bool refusedBeforePayment = false;
        bool refusedAfterWork = false;  // the payment or the commit was refused
    };
    for (FailingStore::Files files : {FailingStore::Files::GameDatabase, FailingStore::Files::Settings}) {
        Seen seen;
        for (int landing = 0; landing < 12 && !seen.delivered; ++landing) {
            SCOPED_TRACE(testing::Message() << (files == FailingStore::Files::Settings ? "settings" : "db")
                                            << " full after " << landing << " writes");
            reset();
            bool workDone = false;
            bool result = false;
            {
                FailingStore full(files, FailingStore::Kind::DiskFull, landing);
                result = buy(workDone);
            }
            const auto [rows, honors] = stored();
            if (result) {
                seen.delivered = true;
                EXPECT_EQ(rows, 3);
                EXPECT_EQ(honors, 300);
            } else {
                (workDone ? seen.refusedAfterWork : seen.refusedBeforePayment) = true;
                EXPECT_EQ(rows, 0) << "nothing delivered for free";
                EXPECT_EQ(honors, 500) << "nothing paid for nothing";
            }
            EXPECT_EQ(settings().getIntegerForKey("kUserHonor"), honors) << "memory and file agree";
        }
        EXPECT_TRUE(seen.delivered);
        EXPECT_TRUE(seen.refusedAfterWork) << "a refusal after the rows were written was tried";
        if (files == FailingStore::Files::GameDatabase) {
            EXPECT_TRUE(seen.refusedBeforePayment);
        }
    }
}

// An offer closed and the day it was taken, stored with the currency: they
// land with it in their own types, and go back with it when the rows do not.
TEST_F(PaidTransaction, FlagsAndTextsPaidWithTheCurrencyGoBackWithIt) {
    const std::vector<SettingPayment> payment = {
        {"kUserHonor", [](int held) { return held - 200; }}, {"kUserOffer", false}, {"kUserDay", "2026-12-27"}};
    auto typeOf = [](const std::string& key) {
        for (const engine::SettingsStore::Entry& entry : settings().entries()) {
            if (entry.key == key) return entry.type + " " + entry.value;
        }
        return std::string("missing");
    };
    for (FailingStore::Files files : {FailingStore::Files::GameDatabase, FailingStore::Files::Settings}) {
        bool delivered = false;
        bool refusedAfterWork = false;
        for (int landing = 0; landing < 12 && !delivered; ++landing) {
            SCOPED_TRACE(testing::Message() << (files == FailingStore::Files::Settings ? "settings" : "db")
                                            << " full after " << landing << " writes");
            reset();
            ASSERT_TRUE(settings().setBoolForKey("kUserOffer", true));
            ASSERT_TRUE(settings().setStringForKey("kUserDay", "2026-12-01"));
            bool workDone = false;
            bool result = false;
            {
                FailingStore full(files, FailingStore::Kind::DiskFull, landing);
                result = buy(workDone, payment);
            }
            const auto [rows, honors] = stored();
            delivered = result;
            refusedAfterWork = refusedAfterWork || (!result && workDone);
            EXPECT_EQ(rows, result ? 3 : 0);
            EXPECT_EQ(honors, result ? 300 : 500);
            EXPECT_EQ(typeOf("kUserOffer"), result ? "bool false" : "bool true");
            EXPECT_EQ(typeOf("kUserDay"), result ? "string 2026-12-27" : "string 2026-12-01");
        }
        EXPECT_TRUE(delivered);
        EXPECT_TRUE(refusedAfterWork) << "a refusal after the rows were written was tried";
    }
}

TEST_F(PaidTransaction, WorkThatFailsPaysNothingAndPaymentsLandTogether) {
    ASSERT_TRUE(open());
    EXPECT_FALSE(RunPaidTransaction(*db(), [] { return false; }, {{"kUserHonor", [](int) { return 0; }}}));
    db()->CloseDB();
    EXPECT_EQ(settings().getIntegerForKey("kUserHonor"), 500);

    const std::vector<SettingPayment> trade = {{"kUserGem", [](int held) { return held - 50; }},
                                               {"kUserHonor", [](int held) { return held + 600; }}};
    {
        FailingStore full(FailingStore::Files::Settings, FailingStore::Kind::DiskFull, 1);
        EXPECT_FALSE(StorePayments(trade));
    }
    EXPECT_EQ(stored().second, 500);
    EXPECT_EQ(settings().getIntegerForKey("kUserGem"), 70);
    EXPECT_TRUE(StorePayments(trade));
    EXPECT_EQ(stored().second, 1100);
    EXPECT_EQ(settings().getIntegerForKey("kUserGem"), 20);
}

// The same rows with nothing to pay, on a connection opened for them: all of
// them are committed or none is, the connection is closed again, and a file
// that does not open is no stored change.
TEST_F(PaidTransaction, AnOpenedTransactionLandsWholeOrNotAtAllAndAFileThatDoesNotOpenIsNoSuccess) {
    auto insert = [](Database& db, int id) { return db.Execute("insert into Item values (?)", {id}); };
    EXPECT_TRUE(RunInGameTransaction([&](Database& db) { return insert(db, 1) && insert(db, 2); }));
    EXPECT_FALSE(db()->IsOpen());
    EXPECT_EQ(stored().first, 2);

    EXPECT_FALSE(RunInGameTransaction([&](Database& db) { return insert(db, 3) && false; }));
    EXPECT_FALSE(db()->IsOpen());
    EXPECT_EQ(stored().first, 2) << "the row of a failed change was rolled back";

    std::filesystem::remove(dbPath());
    std::filesystem::create_directory(dbPath());  // "db.db" cannot be opened
    bool ran = false;
    EXPECT_FALSE(RunInGameTransaction([&](Database&) {
        ran = true;
        return true;
    }));
    EXPECT_FALSE(ran);
}

}  // namespace
