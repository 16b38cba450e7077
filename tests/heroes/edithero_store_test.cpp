/*
 * Exercises the reading and writing of the custom hero's outfits and the purchase of outfit pieces
 * against a real seeded database file and a settings store kept in the same folder. Each test
 * starts from 100 gems and 1200 honors, calls the functions that load or apply a change, and then
 * reads the rows back through a short connection of its own. The fixture's connection is closed
 * before each such call, so a test that prepares rows has to open the database, change it and
 * close it again first.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "common/SettingsKeys.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "heroes/EditHeroStore.h"
#include "tests/data/DatabaseFixture.h"

namespace {

// A seeded "db.db" and a settings store in the same writable folder.
class EditHeroStoreTest : public DatabaseTest {
  protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (HasFatalFailure()) return;
        openSeeded();
        if (HasFatalFailure()) return;
        // Closed once seeded, because the functions under test are called with no connection of
        // the fixture open; value() and the tests open it again for their own statements.
        db()->CloseDB();
        store().open(dir().string());
        store().setIntegerForKey(kUserGems, 100);
        store().setIntegerForKey(kUserHonors, 1200);
    }
    void TearDown() override {
        store().close();
        DatabaseTest::TearDown();
    }
    static engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }
    // Runs one query on its own connection and gives "(none)" when there is no value, so a missing
    // row shows up as a readable mismatch.
    std::string value(const std::string& sql) {
        EXPECT_TRUE(open());
        const std::string text = queryText(sql).value_or("(none)");
        db()->CloseDB();
        return text;
    }
};

TEST_F(EditHeroStoreTest, LoadsTheOutfitRowsAndPiecesOrNothingWithoutTheDatabase) {
    const EditHeroLoad load = LoadEditHero();
    EXPECT_EQ(load.gems, 100);
    EXPECT_EQ(load.honors, 1200);
    ASSERT_EQ(load.forms.size(), 4u);
    EXPECT_EQ(load.forms[0].Pant, "QuanVX");
    EXPECT_EQ(load.pieces.size(), 29u);
    // A directory standing in the file's place can neither be opened as a database nor be replaced
    // by a newly created one, so the load has to come back with empty lists.
    std::filesystem::remove(dbPath());
    std::filesystem::create_directory(dbPath());
    const EditHeroLoad none = LoadEditHero();
    EXPECT_TRUE(none.forms.empty());
    EXPECT_TRUE(none.pieces.empty());
}

TEST_F(EditHeroStoreTest, APieceIsPaidInItsPricesCurrencyOnlyOnceItsRowIsWritten) {
    // Exactly the price: 80 gems for piece 5 leaves none.
    store().setIntegerForKey(kUserGems, 80);
    PieceUnlockResult result = ApplyPieceUnlock(5, 80);
    EXPECT_EQ(result.status, PieceUnlockStatus::Paid);
    EXPECT_EQ(result.held, 0);
    EXPECT_EQ(store().getIntegerForKey(kUserGems), 0);
    EXPECT_EQ(store().getIntegerForKey(kUserHonors), 1200);
    // The column marks what can still be bought: 'Yes' is a piece for sale, 'No' one that is
    // owned.
    EXPECT_EQ(value("select EditUnlock from DataEditItem where ID = 5"), "No");

    // 500 is paid in honors.
    result = ApplyPieceUnlock(3, 500);
    EXPECT_EQ(result.status, PieceUnlockStatus::Paid);
    EXPECT_EQ(store().getIntegerForKey(kUserHonors), 700);

    // Too few: nothing written.
    result = ApplyPieceUnlock(4, 1500);
    EXPECT_EQ(result.status, PieceUnlockStatus::NotEnough);
    // On a refusal the balance in the price's currency is reported, here the honors left over:
    // 1200 - 500 = 700.
    EXPECT_EQ(result.held, 700);
    EXPECT_EQ(value("select EditUnlock from DataEditItem where ID = 4"), "Yes");

    // A refused write, or a row that is not there, takes nothing.
    ASSERT_TRUE(open());
    ASSERT_TRUE(
        db()->Execute("CREATE TRIGGER refuse BEFORE UPDATE ON DataEditItem BEGIN SELECT RAISE(ABORT, 'no'); END"));
    db()->CloseDB();
    EXPECT_EQ(ApplyPieceUnlock(2, 500).status, PieceUnlockStatus::WriteFailed);
    // An UPDATE that matches no row is no error in SQL, and the row trigger does not fire for it,
    // so the missing row has to be told apart from a stored one.
    EXPECT_EQ(ApplyPieceUnlock(99, 500).status, PieceUnlockStatus::WriteFailed);
    EXPECT_EQ(store().getIntegerForKey(kUserHonors), 700);
    EXPECT_EQ(value("select EditUnlock from DataEditItem where ID = 2"), "Yes");
}

TEST_F(EditHeroStoreTest, OutfitRowsAreWrittenWholeWithTheirValuesBound) {
    // The apostrophe would end a string literal if the value were pasted into the SQL text; bound,
    // it comes back unchanged.
    EXPECT_TRUE(ApplyOutfitRow(2, {2, "TocTvS2", "No", "Quan'VX"}));
    EXPECT_EQ(value("select Hair || '|' || Shirt || '|' || Pant from DataEditHero where ID = 2"), "TocTvS2|No|Quan'VX");
    EXPECT_EQ(value("select Hair || '|' || Pant from DataEditHero where ID = 1"), "No|QuanVX");
    EXPECT_FALSE(ApplyOutfitRow(9, {9, "No", "No", "No"}));
}

TEST_F(EditHeroStoreTest, APieceForSaleStoredWithAPriceBelowZeroIsNotOffered) {
    // Piece 5 for sale at -1, piece 6 for sale at 0, piece 1 owned at -1000.
    ASSERT_TRUE(open());
    ASSERT_TRUE(db()->Execute("UPDATE DataEditItem SET EditPrice = -1, EditUnlock = 'Yes' WHERE ID = 5"));
    ASSERT_TRUE(db()->Execute("UPDATE DataEditItem SET EditPrice = 0, EditUnlock = 'Yes' WHERE ID = 6"));
    ASSERT_TRUE(db()->Execute("UPDATE DataEditItem SET EditPrice = -1000, EditUnlock = 'No' WHERE ID = 1"));
    db()->CloseDB();
    // Has to exist before the load, as the line about piece 5 is written while the rows are read.
    engine::LogRecorder log;
    const EditHeroLoad load = LoadEditHero();
    // 29 seeded pieces less piece 5; neither a price of 0 nor a negative price on an owned piece
    // drops a row.
    EXPECT_EQ(load.pieces.size(), 28u);
    auto has = [&load](int id) {
        for (const DataEditItem& piece : load.pieces) {
            if (piece.ID == id) return true;
        }
        return false;
    };
    EXPECT_FALSE(has(5));
    EXPECT_TRUE(has(6)) << "0 is a price";
    EXPECT_TRUE(has(1)) << "an owned piece is worn, not sold";
    int lines = 0;
    for (const engine::LogEntry& entry : log.entries()) {
        if (entry.text.find("outfit piece 5 has the price -1") != std::string::npos) ++lines;
    }
    EXPECT_EQ(lines, 1);
}

}  // namespace
