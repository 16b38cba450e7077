/*
 * Buys rows of a small Item table in db.db with currency kept in the settings, while FailingStore
 * lets a chosen number of writes through and refuses the rest. buy() opens the database, runs the
 * work and the payment as one transaction and closes it again; stored() then plays the next start
 * and gives the rows and honors found. If the settings refuse after the commit, the payment waits
 * in db.db until the next start or the next paid change. Changes of the settings alone and changes
 * with nothing to pay are covered as well. A FailingStore must be gone before stored() is called,
 * since the start has to write.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "data/PaidSettings.h"
#include "data/PaidTransaction.h"
#include "data/PaymentRecord.h"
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
        // Refused writes are expected throughout these tests, so their messages are kept off
        // stderr; TearDown() turns them on again for other tests.
        engine::setLogToStderr(false);
        ASSERT_TRUE(open());
        ASSERT_TRUE(db()->Execute("create table Item(id int)"));
        db()->CloseDB();
        settings().open(dir().string());
        // 500 honors cover two purchases of 200 but not the price of 600 used further down, and 70
        // gems cover a single payment of 50.
        ASSERT_TRUE(settings().setIntegerForKey(kUserHonors, 500));
        ASSERT_TRUE(settings().setIntegerForKey(kUserGems, 70));
    }
    void TearDown() override {
        settings().close();
        engine::setLogToStderr(true);
        DatabaseTest::TearDown();
    }
    static engine::SettingsStore& settings() { return engine::SettingsStore::getInstance(); }

    // Buys three rows for 200 honors (or `payment`); `workDone` tells whether
    // the rows were written before the payment was tried.
    PaidTransactionResult buy(bool& workDone, const std::vector<SettingPayment>& payment = {
                                                  {kUserHonors, [](int held) { return held - 200; }}}) {
        // Cleared first because callers reuse the variable: a change refused before its work ends
        // must not show the last one's true.
        workDone = false;
        EXPECT_TRUE(open());
        // The work only writes rows; each payment is a function from the amount held to the amount
        // left, here 500 to 300. That lets the transaction settle an older payment first and
        // charge the amount that results.
        const PaidTransactionResult result = RunPaidTransaction(
            *db(),
            [&] {
                for (int id : {1, 2, 3}) {
                    // Returning false at the first refused row makes the whole transaction fail,
                    // so the rows before it are rolled back too.
                    if (!db()->Execute("insert into Item values (?)", {id})) return false;
                }
                workDone = true;
                return true;
            },
            payment);
        db()->CloseDB();
        return result;
    }
    void reset() {
        // Must run while no FailingStore is active, or its own writes would be refused or counted.
        // Only the rows and the honors are put back; the gems are left alone.
        ASSERT_TRUE(open());
        ASSERT_TRUE(db()->Execute("delete from Item"));
        db()->CloseDB();
        ASSERT_TRUE(settings().setIntegerForKey(kUserHonors, 500));
    }
    // sqlite_master is asked first because counting rows of a table that does not exist is an
    // error. A count that cannot be read becomes -1, which matches neither the 0 nor the 1 the
    // tests expect.
    int recordRows() {
        EXPECT_TRUE(open());
        // No table yet is no record.
        const int rows =
            std::stoi(queryText("select count(*) from sqlite_master where name = 'PendingPayment'").value_or("0")) == 0
                ? 0
                : std::stoi(queryText("select count(*) from PendingPayment").value_or("-1"));
        db()->CloseDB();
        return rows;
    }
    // As the next start finds them, once it has applied what db.db recorded.
    std::pair<int, int> stored() {
        // The settings are closed and opened so that the amount comes from the file. The record
        // has to be applied before the honors are read, or a payment still waiting in db.db would
        // look unpaid.
        settings().close();
        settings().open(dir().string());
        EXPECT_EQ(ApplyPaymentRecordAtStart(), RecordAtStart::Applied);
        EXPECT_TRUE(open());
        const int rows = std::stoi(queryText("select count(*) from Item").value_or("-1"));
        db()->CloseDB();
        EXPECT_EQ(recordRows(), 0) << "the start removes the record it applied";
        return {rows, settings().getIntegerForKey(kUserHonors)};
    }
};

TEST_F(PaidTransaction, EveryRefusedWriteLeavesBothStoresWholeOrUntouchedAfterTheNextStart) {
    // Notes which outcomes the loop came across, so that the test fails if a kind of refusal it is
    // meant to cover never happened.
    struct Seen {
        bool delivered = false;
        bool refusedBeforePayment = false;
        bool refusedAfterWork = false;  // the record or the commit was refused
        bool settingsPending = false;   // the settings refused after the commit
    };
    for (FailingStore::Files files : {FailingStore::Files::GameDatabase, FailingStore::Files::Settings}) {
        Seen seen;
        // Each round lets one more write land. The loop ends once a change was stored with nothing
        // left waiting: delivered stays set, while settingsPending is that of the latest round.
        // The limit of 40 only keeps it from running on for ever.
        for (int landing = 0; landing < 40 && !(seen.delivered && !seen.settingsPending); ++landing) {
            SCOPED_TRACE(testing::Message() << (files == FailingStore::Files::Settings ? "settings" : "db")
                                            << " full after " << landing << " writes");
            reset();
            bool workDone = false;
            PaidTransactionResult result;
            {
                // The full disk lasts for the purchase only; the checks and the next start after
                // this block can write again.
                FailingStore full(files, FailingStore::Kind::DiskFull, landing);
                result = buy(workDone);
            }
            seen.settingsPending = result.settingsPending;
            if (result.settingsPending) {
                // Checked before stored(), which applies the waiting record and removes it. In
                // between, the rows are committed, the settings still say 500 and db.db holds the
                // one payment.
                EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 500) << "the settings refused the payment";
                EXPECT_EQ(recordRows(), 1) << "db.db keeps the payment for the next start";
            }
            const auto [rows, honors] = stored();
            if (result.outcome == PaidOutcome::Stored) {
                seen.delivered = true;
                // The result gives the new amount even when the settings have not taken it yet:
                // 500 - 200 = 300.
                EXPECT_EQ(result.values, (std::vector<RecordedSetting>{{kUserHonors, 300}}));
                EXPECT_EQ(rows, 3);
                EXPECT_EQ(honors, 300);
            } else {
                // A refused change is sorted by whether its three rows were already written, which
                // tells a refused insert from a refused record or commit.
                EXPECT_EQ(result.outcome, PaidOutcome::NotStored);
                (workDone ? seen.refusedAfterWork : seen.refusedBeforePayment) = true;
                EXPECT_EQ(rows, 0) << "nothing delivered for free";
                EXPECT_EQ(honors, 500) << "nothing paid for nothing";
            }
        }
        EXPECT_TRUE(seen.delivered);
        // Only asked of db.db: when the settings are full, the rows and the payment record can
        // still be committed, so the change counts as stored.
        if (files == FailingStore::Files::GameDatabase) {
            EXPECT_TRUE(seen.refusedBeforePayment);
            EXPECT_TRUE(seen.refusedAfterWork) << "a refusal after the rows were written was tried";
        }
    }
}

// An offer closed, the day it was taken and a lesson's end, stored with the
// currency: they land with it in their own types, also when only the next
// start can write them.
TEST_F(PaidTransaction, FlagsTextsAndNumbersPaidWithTheCurrencyKeepTheirTypes) {
    // A payment may be a function of the held amount or a plain value to store; the plain ones
    // carry their own type.
    const std::vector<SettingPayment> payment = {{kUserHonors, [](int held) { return held - 200; }},
                                                 {kUserSalesOffer, false},
                                                 {kUserDayOffer, "2026-12-27"},
                                                 {kUserTutSkill, 0}};
    // Compares the stored type as well as the value, since a bool false and an integer 0 would
    // read the same through getIntegerForKey.
    auto typeOf = [](const std::string& key) {
        for (const engine::SettingsStore::Entry& entry : settings().entries()) {
            if (entry.key == key) return entry.type + " " + entry.value;
        }
        return std::string("missing");
    };
    for (bool settingsRefuse : {false, true}) {
        SCOPED_TRACE(settingsRefuse ? "the settings refuse after the commit" : "every write lands");
        reset();
        // The opposite values are set again in each round, so the second cannot pass on what the
        // first one left behind.
        ASSERT_TRUE(settings().setBoolForKey(kUserSalesOffer, true));
        ASSERT_TRUE(settings().setStringForKey(kUserDayOffer, "2026-12-01"));
        ASSERT_TRUE(settings().setIntegerForKey(kUserTutSkill, 1));
        bool workDone = false;
        PaidTransactionResult result;
        {
            // One object serves both rounds: with 0 the settings refuse their first write, and
            // with 1000 db.db accepts far more writes than the purchase makes.
            FailingStore full(settingsRefuse ? FailingStore::Files::Settings : FailingStore::Files::GameDatabase,
                              FailingStore::Kind::DiskFull, settingsRefuse ? 0 : 1000);
            result = buy(workDone, payment);
        }
        EXPECT_EQ(result.outcome, PaidOutcome::Stored);
        EXPECT_EQ(result.settingsPending, settingsRefuse);
        // This call also applies a waiting record, so in the second round the types below are
        // those written by the start and not by the purchase.
        EXPECT_EQ(stored(), std::make_pair(3, 300));
        EXPECT_EQ(typeOf(kUserSalesOffer), "bool false");
        EXPECT_EQ(typeOf(kUserDayOffer), "string 2026-12-27");
        EXPECT_EQ(typeOf(kUserTutSkill), "int 0");
    }
}

TEST_F(PaidTransaction, WorkThatFailsOrAPriceNotCoveredChangesNothing) {
    ASSERT_TRUE(open());
    // The payment would take all the honors. That 500 are still there afterwards shows that failed
    // work is never charged.
    EXPECT_EQ(RunPaidTransaction(*db(), [] { return false; }, {{kUserHonors, [](int) { return 0; }}}).outcome,
              PaidOutcome::NotStored);
    db()->CloseDB();
    EXPECT_EQ(stored(), std::make_pair(0, 500));

    bool workDone = false;
    // The gems could be paid, 70 - 50 = 20, but 500 honors do not cover 600. One payment that
    // gives no amount must stop them all, the covered one included.
    const PaidTransactionResult shortOfIt = buy(
        workDone, {{kUserGems, [](int held) { return held - 50; }}, {kUserHonors, [](int held) -> std::optional<int> {
                                                                         if (held < 600) return std::nullopt;
                                                                         return held - 600;
                                                                     }}});
    EXPECT_TRUE(workDone);
    EXPECT_EQ(shortOfIt.outcome, PaidOutcome::NotEnough);
    EXPECT_EQ(stored(), std::make_pair(0, 500)) << "the rows written before the price was found short are undone";
    EXPECT_EQ(settings().getIntegerForKey(kUserGems), 70) << "no payment of the change lands alone";
}

// Settings that refused a stored payment have not taken it yet: the next paid
// change pays on the recorded amount, never on the older one, and is refused
// while the settings still cannot take it.
TEST_F(PaidTransaction, APaymentTheSettingsRefusedIsPaidBeforeTheNextChange) {
    bool workDone = false;
    {
        // No number of writes is given, and the settings refuse from the first one on, for both
        // purchases in this block.
        FailingStore full(FailingStore::Files::Settings, FailingStore::Kind::DiskFull);
        ASSERT_TRUE(buy(workDone).settingsPending);
        // The work's success does not matter here: while the settings cannot take the first
        // payment, a second change would be priced on an outdated amount.
        EXPECT_EQ(buy(workDone).outcome, PaidOutcome::NotStored) << "the earlier payment still waits";
        EXPECT_EQ(recordRows(), 1);
    }
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 500);
    const PaidTransactionResult second = buy(workDone);
    EXPECT_EQ(second.outcome, PaidOutcome::Stored);
    EXPECT_FALSE(second.settingsPending);
    // The waiting 300 is stored first and 200 taken from it, leaving 100. Charging the 500 the
    // settings still showed would have given 300 and made the first purchase free.
    EXPECT_EQ(second.values, (std::vector<RecordedSetting>{{kUserHonors, 100}}));
    EXPECT_EQ(recordRows(), 0);
    // Six rows are the first and the third purchase; the refused one between them left none.
    EXPECT_EQ(stored(), std::make_pair(6, 100));
}

// A change of the settings alone is one batch of them; it too waits for a
// payment "db.db" still holds for them.
TEST_F(PaidTransaction, ASettingsOnlyChangeLandsWholeAndAfterAWaitingPayment) {
    const std::vector<SettingPayment> trade = {{kUserGems, [](int held) { return held - 50; }},
                                               {kUserHonors, [](int held) { return held + 600; }}};
    auto trading = [&] {
        EXPECT_TRUE(open());
        // A null work means there are no rows to write. The open database is still needed, because
        // a waiting payment is looked up there.
        const PaidTransactionResult result = RunPaidTransaction(*db(), nullptr, trade);
        db()->CloseDB();
        return result;
    };
    {
        // One write is let through and the next refused, so the trade is stopped midway; both
        // amounts must still be the old ones afterwards.
        FailingStore full(FailingStore::Files::Settings, FailingStore::Kind::DiskFull, 1);
        EXPECT_EQ(trading().outcome, PaidOutcome::NotStored);
    }
    EXPECT_EQ(stored(), std::make_pair(0, 500));
    EXPECT_EQ(settings().getIntegerForKey(kUserGems), 70);

    bool workDone = false;
    {
        FailingStore full(FailingStore::Files::Settings, FailingStore::Kind::DiskFull);
        ASSERT_TRUE(buy(workDone).settingsPending);
    }
    EXPECT_EQ(trading().outcome, PaidOutcome::Stored);
    EXPECT_EQ(stored(), std::make_pair(3, 900)) << "500 - 200 recorded, then + 600";
    // The refused trade took nothing, so only one payment of 50 shows: 70 - 50 = 20.
    EXPECT_EQ(settings().getIntegerForKey(kUserGems), 20);
}

// The same rows with nothing to pay, on a connection opened for them: all of
// them are committed or none is, the connection is closed again, and a file
// that does not open is no stored change.
TEST_F(PaidTransaction, AnOpenedTransactionLandsWholeOrNotAtAllAndAFileThatDoesNotOpenIsNoSuccess) {
    auto insert = [](Database& db, int id) { return db.Execute("insert into Item values (?)", {id}); };
    // The function opens and closes db.db itself and hands the connection to the callback, so the
    // test must not hold it open.
    EXPECT_TRUE(RunInGameTransaction([&](Database& db) { return insert(db, 1) && insert(db, 2); }));
    EXPECT_FALSE(db()->IsOpen());
    EXPECT_EQ(stored().first, 2);

    // The insert succeeds and the callback then reports failure, which shows that the result alone
    // decides between commit and rollback.
    EXPECT_FALSE(RunInGameTransaction([&](Database& db) { return insert(db, 3) && false; }));
    EXPECT_FALSE(db()->IsOpen());
    EXPECT_EQ(stored().first, 2) << "the row of a failed change was rolled back";

    // The file has to go first, since a directory can only take its name once that is free.
    std::filesystem::remove(dbPath());
    std::filesystem::create_directory(dbPath());  // "db.db" cannot be opened
    bool ran = false;
    EXPECT_FALSE(RunInGameTransaction([&](Database&) {
        ran = true;
        return true;
    }));
    // Without an open database the callback must not be called at all, or it would work on a
    // closed connection.
    EXPECT_FALSE(ran);
}

}  // namespace
