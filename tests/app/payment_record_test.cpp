#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/AdRewards.h"
#include "app/Loading.h"
#include "app/StartFailure.h"
#include "common/RecordingAdHost.h"
#include "common/SettingsKeys.h"
#include "data/PaymentRecord.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "shop/ShopStore.h"
#include "support/FailingStore.h"
#include "support/LogChecks.h"
#include "support/RowName.h"
#include "support/ScreenTestSupport.h"

namespace {

using engine::SettingsStore;
using engine::test::FailingStore;

// The played game a start finds: set up, past its lessons, with 5000 gems
// and 50000 honors.
class StartRecord : public QuietEngineTest {
  protected:
    void SetUp() override {
        QuietEngineTest::SetUp();
        ASSERT_TRUE(Loading::FirstRunSetup(0));
        for (const auto& [key, value] :
             {std::pair{kUserGems, 5000}, {kUserHonors, 50000}, {kUserTutorial, 0}, {kUserTutSkill, 0}}) {
            ASSERT_TRUE(store().setIntegerForKey(key, value));
        }
        store().close();
    }
    static SettingsStore& store() { return SettingsStore::getInstance(); }
    std::string dbPath() const { return writableDir() + "/db.db"; }

    // Runs `sql` on "db.db", or on "settings.db", as a hand or another program would.
    void onDatabase(const std::string& sql) const { onFile(dbPath(), sql); }
    void onSettings(const std::string& sql) const { onFile(writableDir() + "/settings.db", sql); }
    static void onFile(const std::string& path, const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        const std::string message = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(code, SQLITE_OK) << message << " in " << sql;
    }
    std::string first(const std::string& sql) const {
        const std::vector<std::string> rows = queryColumn(dbPath(), sql);
        return rows.empty() ? "none" : rows.front();
    }
    // Every setting, as text.
    static std::string settingsText() {
        std::string text;
        for (const SettingsStore::Entry& entry : store().entries())
            text += entry.key + " " + entry.type + " " + entry.value + "\n";
        return text;
    }
    Loading* start() {
        runScene(Loading::createScene());
        return dynamic_cast<Loading*>(runningScene()->getChildren().at(0));
    }
};

int ErrorLines(const engine::LogRecorder& log) {
    return static_cast<int>(std::count_if(log.entries().begin(), log.entries().end(), [](const engine::LogEntry& e) {
        return e.level == engine::LogLevel::Error;
    }));
}

constexpr char kRecordTable[] =
    "CREATE TABLE PendingPayment (Key TEXT PRIMARY KEY NOT NULL, Type TEXT NOT NULL, Value);";

struct DamagedRecord {
    const char* name;
    std::string sql;  // what stands under the record's name
};

void PrintTo(const DamagedRecord& row, std::ostream* out) {
    *out << row.name;
}

class DamagedRecordAtStart : public StartRecord, public testing::WithParamInterface<DamagedRecord> {};

// A record that no paid change wrote - a value out of its range or of
// another kind, a key of another type or one no paid change writes, a key
// twice, a table of another layout or a view under its name, a sound row
// beside a bad one - is set aside whole with one error line: the start goes
// on to the home menu with the settings as they were, and a purchase then
// lands.
TEST_P(DamagedRecordAtStart, IsSetAsideWholeAndTheGameGoesOn) {
    onDatabase(GetParam().sql);
    const std::string before = settingsText();
    store().close();

    engine::LogRecorder log;
    Loading* loading = start();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(StartFailure(), "");
    EXPECT_EQ(loading->LbNotOpened1, nullptr);
    EXPECT_EQ(settingsText(), before) << "nothing of the record reaches the settings";
    EXPECT_EQ(ErrorLines(log), 1);
    EXPECT_TRUE(LoggedBy(log, engine::LogLevel::Error, "GameDatabase",
                         "the payment record in db.db is not one a paid change writes"));
    EXPECT_EQ(first("SELECT count(*) FROM sqlite_master WHERE name = 'PendingPayment'"), "0");
    EXPECT_TRUE(LoggedBy(log, engine::LogLevel::Error, "GameDatabase", "set it aside as PendingPayment_unread_1"));
    EXPECT_EQ(first("SELECT type FROM sqlite_master WHERE name = 'PendingPayment_unread_1'"), "table");
    advance(2.1f);
    EXPECT_EQ(screenOf(runningScene()), "Home");
    director()->reset();

    const ShopPurchaseResult bought = ApplyExpPurchase(1350, 6, 1);
    EXPECT_EQ(bought.status, ShopPurchaseStatus::Paid);
    EXPECT_EQ(store().getIntegerForKey(kUserGems), 3650);
    EXPECT_EQ(first("SELECT Number FROM DataExp WHERE ID = 6"), "1");
    EXPECT_EQ(first("SELECT count(*) FROM PendingPayment"), "0");
}

const std::string kTable = kRecordTable;
const std::string kGemsRow = "INSERT INTO PendingPayment VALUES ('kUserGems', ";
INSTANTIATE_TEST_SUITE_P(
    EveryDamage, DamagedRecordAtStart,
    testing::Values(
        DamagedRecord{"gems below zero", kTable + kGemsRow + "'int', -500)"},
        DamagedRecord{"gems past the int range", kTable + kGemsRow + "'int', 3000000000)"},
        DamagedRecord{"gems past two to the 32", kTable + kGemsRow + "'int', 4294967303)"},
        DamagedRecord{"gems as text", kTable + kGemsRow + "'int', 'abc')"},
        DamagedRecord{"gems as a blob", kTable + kGemsRow + "'int', x'00ff')"},
        DamagedRecord{"gems as null", kTable + kGemsRow + "'int', NULL)"},
        DamagedRecord{"gems as a real", kTable + kGemsRow + "'int', 12.9)"},
        DamagedRecord{"gems of the type bool", kTable + kGemsRow + "'bool', 7)"},
        DamagedRecord{"gems of the type string", kTable + kGemsRow + "'string', '9999')"},
        DamagedRecord{"gems of the type INT", kTable + kGemsRow + "'INT', 100)"},
        DamagedRecord{"a made up key", kTable + "INSERT INTO PendingPayment VALUES ('kFoo', 'int', 5)"},
        DamagedRecord{"the empty key", kTable + "INSERT INTO PendingPayment VALUES ('', 'int', 5)"},
        DamagedRecord{"a step of the main lesson",
                      kTable + "INSERT INTO PendingPayment VALUES ('kUserTutorial', 'int', 3)"},
        DamagedRecord{"the skills lesson begun again",
                      kTable + "INSERT INTO PendingPayment VALUES ('kUserTutSkill', 'int', 1)"},
        DamagedRecord{"one key twice", "CREATE TABLE PendingPayment (Key TEXT, Type TEXT, Value);" + kGemsRow +
                                           "'int', 100);" + kGemsRow + "'int', 9999)"},
        DamagedRecord{
            "a sound row beside a bad one",
            kTable + "INSERT INTO PendingPayment VALUES ('kUserHonors', 'int', 40000);" + kGemsRow + "'int', -1)"},
        DamagedRecord{"two columns empty", "CREATE TABLE PendingPayment (Key TEXT PRIMARY KEY, Value)"},
        DamagedRecord{"two columns with a row",
                      "CREATE TABLE PendingPayment (Key TEXT PRIMARY KEY, Value);"
                      "INSERT INTO PendingPayment VALUES ('kUserGems', 999)"},
        DamagedRecord{"columns renamed",
                      "CREATE TABLE PendingPayment (Name TEXT, Kind TEXT, Amount);"
                      "INSERT INTO PendingPayment VALUES ('kUserGems', 'int', 999)"},
        DamagedRecord{"a column more",
                      "CREATE TABLE PendingPayment (Key TEXT, Type TEXT, Value, Note);"
                      "INSERT INTO PendingPayment VALUES ('kUserGems', 'int', 999, '')"},
        DamagedRecord{"an empty view",
                      "CREATE VIEW PendingPayment AS SELECT 'kUserGems' AS Key, 'int' AS Type, 1 AS Value WHERE 0"},
        DamagedRecord{"a view with a row",
                      "CREATE VIEW PendingPayment AS SELECT 'kUserGems' AS Key, 'int' AS Type, 999999 AS Value"}),
    RowName<DamagedRecord>);

// Shapes of the stored game that the start's checks must find, in any case
// of their names, and that must never lock the game: the start goes on to the
// home menu (at 2 s, or at 6.5 s over settings it had to begin anew), a
// setting written then lands, and a purchase lands once the disk has room.
struct StartShape {
    const char* name;
    std::string database;  // run on "db.db"
    std::string settings;  // run on "settings.db"
    engine::LogLevel level = engine::LogLevel::Error;
    const char* tag = "";
    const char* logged = "";  // a line the start logs ("" for none)
    int errorLines = 1;       // -1: not counted
    const char* keptAs = "";  // the table of "db.db", or the file, that holds what was set aside
    bool fullDisk = false;    // "db.db" takes no write until the first purchase has been refused
};

void PrintTo(const StartShape& row, std::ostream* out) {
    *out << row.name;
}

class StartShapes : public StartRecord, public testing::WithParamInterface<StartShape> {};

TEST_P(StartShapes, AreFoundAtTheStartAndThePlayerPlays) {
    const StartShape& shape = GetParam();
    if (!shape.database.empty()) onDatabase(shape.database);
    if (!shape.settings.empty()) onSettings(shape.settings);
    std::optional<FailingStore> full;
    if (shape.fullDisk) full.emplace(FailingStore::Files::GameDatabase);

    engine::LogRecorder log;
    Loading* loading = start();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(StartFailure(), "");
    EXPECT_EQ(loading->LbNotOpened1, nullptr);
    advance(7.0f);
    EXPECT_EQ(screenOf(runningScene()), "Home");
    if (shape.errorLines >= 0) {
        EXPECT_EQ(ErrorLines(log), shape.errorLines);
    }
    if (*shape.logged != '\0') {
        EXPECT_TRUE(LoggedBy(log, shape.level, shape.tag, shape.logged)) << shape.logged;
    }
    director()->reset();

    ASSERT_TRUE(store().setIntegerForKey(kUserGems, 5000)) << "the settings refuse writes";
    if (full) {
        EXPECT_EQ(ApplyExpPurchase(1350, 6, 1).status, ShopPurchaseStatus::WriteFailed);
        EXPECT_EQ(store().getIntegerForKey(kUserGems), 5000);
        full.reset();
    }
    EXPECT_EQ(ApplyExpPurchase(1350, 6, 1).status, ShopPurchaseStatus::Paid);
    EXPECT_EQ(first("SELECT Number FROM DataExp WHERE ID = 6"), "1");
    store().close();
    EXPECT_EQ(store().getIntegerForKey(kUserGems), 3650) << "the payment is kept for the next start";
    if (std::string(shape.keptAs).starts_with("settings.db")) {
        EXPECT_TRUE(std::filesystem::exists(writableDir() + "/" + shape.keptAs));
    } else if (*shape.keptAs != '\0') {
        EXPECT_EQ(first(std::string("SELECT type FROM sqlite_master WHERE name = '") + shape.keptAs + "'"), "table");
    }
}

const std::string kSettingsWithAColumnMore =
    "CREATE TABLE s2 AS SELECT * FROM settings; DROP TABLE settings;"
    "CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT NOT NULL, value, extra NOT NULL);"
    "INSERT INTO settings(key, type, value, extra) SELECT key, type, value, 1 FROM s2; DROP TABLE s2";
INSTANTIATE_TEST_SUITE_P(
    EveryShape, StartShapes,
    testing::Values(
        StartShape{"the record a view named in another case",
                   "CREATE VIEW pendingPAYMENT AS SELECT 'kUserGems' AS Key, 'int' AS Type, 1 AS Value WHERE 0", "",
                   engine::LogLevel::Error, "GameDatabase",
                   "(it is a view, not a table): set it aside as "
                   "PendingPayment_unread_1",
                   1, "PendingPayment_unread_1"},
        StartShape{"the record a table of two columns named in another case",
                   "CREATE TABLE pendingpayment (Key TEXT PRIMARY KEY, Value)", "", engine::LogLevel::Error,
                   "GameDatabase", "set it aside as PendingPayment_unread_1", 1, "PendingPayment_unread_1"},
        StartShape{"a view whose rows cannot be read", "CREATE VIEW PendingPayment AS SELECT * FROM nosuch", "",
                   engine::LogLevel::Error, "GameDatabase", "set it aside (its rows could not be copied)", 1},
        StartShape{"an index under the record's name", "CREATE INDEX pendingpayment ON DataExp(ExpName)", "",
                   engine::LogLevel::Error, "GameDatabase",
                   "(it is an index, not a table): set it aside (an index: dropped", 1},
        StartShape{"the aside name taken in another case",
                   "CREATE TABLE pendingpayment_unread_1 (x);" + kTable + kGemsRow + "'int', -1)", "",
                   engine::LogLevel::Error, "GameDatabase", "set it aside as PendingPayment_unread_2", 1,
                   "PendingPayment_unread_2"},
        StartShape{"a bad record on a full disk", kTable + kGemsRow + "'int', -1)", "", engine::LogLevel::Error,
                   "GameDatabase", "it could not be set aside (database or disk is full), none of it is applied", -1,
                   "PendingPayment_unread_1", true},
        StartShape{"a view under the record's name on a full disk",
                   "CREATE VIEW PendingPayment AS SELECT 'kUserGems' AS Key, 'int' AS Type, 1 AS Value", "",
                   engine::LogLevel::Error, "GameDatabase",
                   "(it is a view, not a table): it could not be set aside (database or disk is full)", -1,
                   "PendingPayment_unread_1", true},
        StartShape{"a game table named in another case",
                   "ALTER TABLE DataExp RENAME TO x; ALTER TABLE x RENAME TO dataexp", "", engine::LogLevel::Error, "",
                   "", 0},
        StartShape{"the settings with a column more that is NOT NULL", "", kSettingsWithAColumnMore,
                   engine::LogLevel::Warn, "SettingsStore",
                   "the settings table refuses writes (NOT NULL constraint failed: settings.extra)", 0,
                   "settings.db.corrupt-1"},
        StartShape{"the settings refusing the gems", "",
                   "CREATE TRIGGER refuse BEFORE UPDATE ON settings WHEN NEW.key = 'kUserGems' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                   engine::LogLevel::Warn, "SettingsStore", "the settings table refuses writes (refused)", 0,
                   "settings.db.corrupt-1"}),
    RowName<StartShape>);

// A record as a paid change writes it is applied whole, and removed.
TEST_F(StartRecord, ASoundRecordIsAppliedWholeAndRemoved) {
    onDatabase(kTable +
               "INSERT INTO PendingPayment VALUES ('kUserGems', 'int', 3650), ('kUserSalesOffer', 'bool', 0),"
               "('kUserDayOffer', 'string', '10:00:00,27:12:2026'), ('kUserTutSkill', 'int', 0),"
               "('kUserReward', 'int', 4), ('kUserHonors', 'int', 2147483647)");
    engine::LogRecorder log;
    ASSERT_EQ(ApplyPaymentRecordAtStart(), RecordAtStart::Applied);
    EXPECT_EQ(ErrorLines(log), 0);
    EXPECT_EQ(store().getIntegerForKey(kUserGems), 3650);
    EXPECT_EQ(store().getIntegerForKey(kUserHonors), 2147483647);
    EXPECT_EQ(store().getIntegerForKey(kUserReward), 4);
    EXPECT_FALSE(store().getBoolForKey(kUserSalesOffer, true));
    EXPECT_EQ(store().getStringForKey(kUserDayOffer), "10:00:00,27:12:2026");
    EXPECT_EQ(first("SELECT count(*) FROM PendingPayment"), "0");
}

// A start that repaired the game database and then could not go on says so:
// its second line says what it changed, "Nothing Was Changed." only when it
// changed nothing.
struct RepairThenStop {
    const char* name;
    const char* damage;
    const char* line2;
    const char* logged;
};

void PrintTo(const RepairThenStop& row, std::ostream* out) {
    *out << row.name;
}

class StartThatStops : public StartRecord, public testing::WithParamInterface<RepairThenStop> {};

TEST_P(StartThatStops, AfterARepairSaysWhatItChanged) {
    const RepairThenStop& c = GetParam();
    onDatabase(c.damage);
    // A payment the settings cannot take: the start stops at it.
    constexpr int kGems = 3651;
    onDatabase("DROP TABLE IF EXISTS PendingPayment;" + kTable + kGemsRow + "'int', " + std::to_string(kGems) + ")");
    store().getIntegerForKey(kUserGems);  // the settings file is open and writable
    std::optional<FailingStore> full(std::in_place, FailingStore::Files::Settings);
    engine::LogRecorder log;
    Loading* loading = start();
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(loading->LbNotOpened2, nullptr);
    EXPECT_EQ(loading->LbNotOpened1->getString(), "Could Not Open The Saved Game !!!");
    EXPECT_EQ(loading->LbNotOpened2->getString(), c.line2);
    EXPECT_EQ(StartFailure(), "the settings: a payment db.db holds could not be written to them");
    EXPECT_TRUE(LoggedBy(log, engine::LogLevel::Error, "Loading", c.logged));
    director()->reset();
    full.reset();
    store().close();
    // The next start writes the payment and goes on.
    ASSERT_EQ(ApplyPaymentRecordAtStart(), RecordAtStart::Applied);
    EXPECT_EQ(store().getIntegerForKey(kUserGems), kGems);
    store().close();
}

INSTANTIATE_TEST_SUITE_P(
    Repairs, StartThatStops,
    testing::Values(RepairThenStop{"a lost column", "ALTER TABLE DataHero DROP COLUMN HeroTotalExp",
                                   "Only The Game Database Was Repaired.",
                                   "only the game database was repaired (added the columns DataHero.HeroTotalExp)"},
                    RepairThenStop{"a lost table", "DROP TABLE DataExp", "Only The Game Database Was Repaired.",
                                   "only the game database was repaired (created the tables DataExp)"},
                    RepairThenStop{"nothing to repair", "SELECT 1", "Nothing Was Changed.", "nothing was changed"}),
    RowName<RepairThenStop>);

// A record whose removal was refused is not reported as removed, and no
// currency is written around it: an ad reward applies and removes it first
// (or is refused while it cannot), so the next start never takes back the
// reward.
TEST_F(StartRecord, ARecordLeftByARefusedRemovalNeverUndoesALaterReward) {
    namespace fs = std::filesystem;
    const fs::path baseline = fs::path(writableDir()) / "baseline";
    fs::create_directory(baseline);
    for (const char* file : {"db.db", "settings.db"}) fs::copy_file(fs::path(writableDir()) / file, baseline / file);
    const auto restore = [&] {
        store().close();
        for (const char* file : {"db.db", "settings.db"}) {
            for (const char* suffix : {"", "-journal", "-wal", "-shm"})
                fs::remove(fs::path(writableDir()) / (std::string(file) + suffix));
            fs::copy_file(baseline / file, fs::path(writableDir()) / file);
        }
    };

    for (bool refusedAtTheReward : {false, true}) {
        SCOPED_TRACE(refusedAtTheReward ? "the removal is refused at the reward too" : "the removal is refused once");
        // The writes of db.db that land before the removal: the first count
        // at which the purchase is stored with its record left.
        bool found = false;
        for (int landing = 0; landing < 80 && !found; ++landing) {
            restore();
            engine::LogRecorder log;
            std::optional<FailingStore> full(std::in_place, FailingStore::Files::GameDatabase,
                                             FailingStore::Kind::DiskFull, landing);
            const ShopPurchaseResult bought = ApplyExpPurchase(1350, 6, 1);
            if (bought.status != ShopPurchaseStatus::Paid) continue;
            found = true;
            ASSERT_EQ(first("SELECT count(*) FROM PendingPayment"), "1") << "the removal was refused";
            EXPECT_TRUE(LoggedBy(log, engine::LogLevel::Error, "ShopScene",
                                 "the applied payment record could not be removed from db.db"));
            EXPECT_EQ(store().getIntegerForKey(kUserGems), 3650);

            if (!refusedAtTheReward) full.reset();
            {
                RecordingAdHost host;
                RewardVideo(25);
            }
            EXPECT_EQ(store().getIntegerForKey(kUserGems), refusedAtTheReward ? 3650 : 3675);
            if (refusedAtTheReward) {
                EXPECT_TRUE(LoggedBy(log, engine::LogLevel::Error, "AdRewards",
                                     "the ad reward of 25 kUserGems was not stored"));
            } else {
                EXPECT_EQ(first("SELECT count(*) FROM PendingPayment"), "0");
            }
            full.reset();
            store().close();
            ASSERT_EQ(ApplyPaymentRecordAtStart(), RecordAtStart::Applied);
            EXPECT_EQ(store().getIntegerForKey(kUserGems), refusedAtTheReward ? 3650 : 3675)
                << "the next start keeps what the settings were given last";
            EXPECT_EQ(first("SELECT Number FROM DataExp WHERE ID = 6"), "1");
            EXPECT_EQ(first("SELECT count(*) FROM PendingPayment"), "0");
        }
        EXPECT_TRUE(found);
    }
}

// A start that applied a record but could not remove it goes on: the
// settings hold its values, and the first currency write once db.db takes
// writes again removes it, so the next start keeps that write.
TEST_F(StartRecord, AStartThatCannotRemoveTheRecordGoesOnWithItsValues) {
    onDatabase(kTable + kGemsRow + "'int', 3650)");
    std::optional<FailingStore> full(std::in_place, FailingStore::Files::GameDatabase);
    engine::LogRecorder log;
    Loading* loading = start();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(StartFailure(), "");
    EXPECT_EQ(loading->LbNotOpened1, nullptr);
    EXPECT_EQ(store().getIntegerForKey(kUserGems), 3650);
    EXPECT_TRUE(LoggedBy(log, engine::LogLevel::Error, "GameDatabase",
                         "the applied payment record could not be removed from db.db"));
    director()->reset();
    full.reset();
    {
        RecordingAdHost host;
        RewardVideo(25);
    }
    EXPECT_EQ(first("SELECT count(*) FROM PendingPayment"), "0");
    store().close();
    ASSERT_EQ(ApplyPaymentRecordAtStart(), RecordAtStart::Applied);
    EXPECT_EQ(store().getIntegerForKey(kUserGems), 3675);
}

// A delete that comes to nothing (a trigger keeps the rows) is no removal:
// the record is set aside, and a later change of the settings alone stays.
TEST_F(StartRecord, ADeleteThatKeepsTheRowsSetsTheRecordAside) {
    onDatabase(kTable + "CREATE TRIGGER keep BEFORE DELETE ON PendingPayment BEGIN SELECT RAISE(IGNORE); END;" +
               kGemsRow + "'int', 5000)");
    engine::LogRecorder log;
    const ShopPurchaseResult bought = ApplyHonorPurchase(2000, 40000);
    EXPECT_EQ(bought.status, ShopPurchaseStatus::Paid);
    EXPECT_TRUE(LoggedBy(log, engine::LogLevel::Warn, "ShopScene",
                         "the applied payment record in db.db kept its rows when it was removed: set it aside as "
                         "PendingPayment_unread_1"));
    store().close();
    ASSERT_EQ(ApplyPaymentRecordAtStart(), RecordAtStart::Applied);
    EXPECT_EQ(store().getIntegerForKey(kUserGems), 3000);
    EXPECT_EQ(store().getIntegerForKey(kUserHonors), 90000);
}

}  // namespace
