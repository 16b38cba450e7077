/*
 * Tests the settings store through its public calls, against real SQLite files in a scratch
 * folder. The fixture points the one shared store at that folder and closes it again at the end; a
 * test that closes the store in between relies on the next read or write to open it again. Damage,
 * locks and old file shapes are made from outside, by raw bytes or a second connection, and a
 * later call of the store has to cope with them. Results are read back through the store and also
 * from the files in the folder. Crashes are played in a forked child.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "support/FailingStore.h"
#include "support/ScratchDir.h"

namespace {
namespace fs = std::filesystem;
using engine::SettingsStore;

using engine::test::readFileBytes;
using engine::test::writeFileBytes;

// True when some logged line holds the fragment.
bool logged(const engine::LogRecorder& log, const std::string& fragment) {
    for (const std::string& text : log.texts())
        if (text.find(fragment) != std::string::npos) return true;
    return false;
}

// Runs SQL on the file through a connection of its own, as another program would.
void runSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The message is copied, its buffer freed and the connection closed before the assertion,
    // because a fatal assertion returns at once and would leave the file open. It returns from
    // this helper only: the caller goes on, though the test counts as failed.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// GoogleTest makes a new fixture object for each test, so each has its own ScratchDir, while the
// store is one object for the whole process. Pointing that store at the new folder is what keeps
// the values of one test out of the next.
class SettingsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = scratch.path();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // folder that could not be made.
        ASSERT_FALSE(dir.empty()) << "cannot make a temporary directory";
        file = dir / "settings.db";
        store.open(dir.string());
    }
    // TearDown runs before the members are destroyed, so the store has let go of its file by the
    // time scratch goes.
    void TearDown() override { store.close(); }
    // What a new start of the game finds.
    void restart() { store.close(); }

    SettingsStore& store = SettingsStore::getInstance();
    engine::test::ScratchDir scratch;
    fs::path dir;
    fs::path file;
};

// The same reads run twice. The first pass sees the values just after they were written; the
// restart at its end closes the store, so the second pass has to open the file and read them from
// there. The int limits and the odd strings are there to show that nothing is cut, rounded or
// escaped on the way.
TEST_F(SettingsStoreTest, ValuesOfEachTypeSurviveARestart) {
    // Holds both kinds of quotes and a piece of SQL. If a value were pasted into a statement
    // instead of bound to it, the single quote would end the literal early.
    const std::string quoted = "O'Brien said \"hi\"; DROP TABLE settings; --";
    const std::string unicode = "Vũ khí \xE2\x98\x85";
    // The length is given because a C string ends at its first zero byte: without the 3 only "a"
    // would be kept, and the test would not show whether the store keeps all three bytes.
    const std::string withNul("a\0b", 3);
    ASSERT_TRUE(store.setBoolForKey("kUserMusic", true));
    ASSERT_TRUE(store.setBoolForKey("kUserSalesOffer", false));
    ASSERT_TRUE(store.setIntegerForKey("kUserGems", -7));
    ASSERT_TRUE(store.setIntegerForKey("kUserHonors", INT_MAX));
    ASSERT_TRUE(store.setIntegerForKey("kUserMin", INT_MIN));
    ASSERT_TRUE(store.setStringForKey("kUserLastHero", quoted));
    ASSERT_TRUE(store.setStringForKey("key with 'quote'", unicode));
    ASSERT_TRUE(store.setStringForKey("kUserEmpty", ""));
    ASSERT_TRUE(store.setStringForKey("kUserNul", withNul));

    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "before restart" : "after restart");
        EXPECT_TRUE(store.getBoolForKey("kUserMusic"));
        EXPECT_FALSE(store.getBoolForKey("kUserSalesOffer", true));
        EXPECT_EQ(store.getIntegerForKey("kUserGems"), -7);
        EXPECT_EQ(store.getIntegerForKey("kUserHonors"), INT_MAX);
        EXPECT_EQ(store.getIntegerForKey("kUserMin"), INT_MIN);
        EXPECT_EQ(store.getStringForKey("kUserLastHero"), quoted);
        EXPECT_EQ(store.getStringForKey("key with 'quote'"), unicode);
        // The default differs from the stored value, so an empty text that was stored is told
        // apart from a key that is missing.
        EXPECT_EQ(store.getStringForKey("kUserEmpty", "default"), "");
        EXPECT_TRUE(store.hasKey("kUserEmpty"));
        EXPECT_EQ(store.getStringForKey("kUserNul"), withNul);
        restart();
    }
    // The file holds the values as they are, with their types.
    runSql(file, "SELECT 1");  // still a good database
    // The restart at the end of the second pass has closed the store, so this connection reads
    // what is in the file itself and not what the store makes of it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT type, value FROM settings WHERE key = 'kUserLastHero'", -1, &stmt, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // The text pointers belong to the statement and end with sqlite3_finalize, so they are
    // compared before it. In the second comparison quoted is a std::string, which makes it compare
    // the characters and not the addresses.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "string");
    EXPECT_EQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)), quoted);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// One missing key is read as all three types, first with the defaults the store has built in
// (false, 0 and an empty text) and then with defaults from the caller, which must come back
// unchanged.
TEST_F(SettingsStoreTest, MissingKeysReadTheirDefaults) {
    EXPECT_FALSE(store.hasKey("kUserLastTeamMap"));
    EXPECT_FALSE(store.getBoolForKey("kUserLastTeamMap"));
    EXPECT_EQ(store.getIntegerForKey("kUserLastTeamMap"), 0);
    EXPECT_EQ(store.getStringForKey("kUserLastTeamMap"), "");
    EXPECT_TRUE(store.getBoolForKey("kUserLastTeamMap", true));
    EXPECT_EQ(store.getIntegerForKey("kUserLastTeamMap", 42), 42);
    EXPECT_EQ(store.getStringForKey("kUserLastTeamMap", "none"), "none");
    EXPECT_FALSE(store.hasKey("kUserLastTeamMap"));  // reading writes nothing
    EXPECT_TRUE(store.entries().empty());
    EXPECT_FALSE(fs::exists(dir / "settings.db.corrupt-1"));  // a new file is no damaged one
}

TEST_F(SettingsStoreTest, ReadingAnotherTypeConverts) {
    // A bool read that gives the caller's default, whichever it is.
    constexpr int kDefault = -1;
    struct Case {
        const char* what;
        std::function<void()> write;
        // An int and not a bool, because it has three states: the true and false in the table
        // below become 1 and 0, and kDefault is -1.
        int asBool;  // 1, 0 or kDefault
        int asInt;
        std::string asString;
    };
    // An int reads as true unless it is 0. Of the texts below, "true", "1" and "0" read as bools,
    // while "2" and "01" give the default. A text reads as an int only when all of it is a number
    // that fits: "01" gives 1, but "12abc" and "99999999999" give the default 99. As strings,
    // bools read as "true" or "false", not as digits.
    const Case cases[] = {
        {"int 5", [&] { store.setIntegerForKey("k", 5); }, true, 5, "5"},
        {"int 0", [&] { store.setIntegerForKey("k", 0); }, false, 0, "0"},
        {"int -3", [&] { store.setIntegerForKey("k", -3); }, true, -3, "-3"},
        {"bool true", [&] { store.setBoolForKey("k", true); }, true, 1, "true"},
        {"bool false", [&] { store.setBoolForKey("k", false); }, false, 0, "false"},
        {"string 12", [&] { store.setStringForKey("k", "12"); }, kDefault, 12, "12"},
        {"string -40", [&] { store.setStringForKey("k", "-40"); }, kDefault, -40, "-40"},
        {"string true", [&] { store.setStringForKey("k", "true"); }, true, 99 /*default*/, "true"},
        {"string 0", [&] { store.setStringForKey("k", "0"); }, false, 0, "0"},
        {"string 1", [&] { store.setStringForKey("k", "1"); }, true, 1, "1"},
        {"string 2", [&] { store.setStringForKey("k", "2"); }, kDefault, 2, "2"},
        {"string 01", [&] { store.setStringForKey("k", "01"); }, kDefault, 1, "01"},
        {"string 12abc", [&] { store.setStringForKey("k", "12abc"); }, kDefault, 99 /*default*/, "12abc"},
        {"string too big", [&] { store.setStringForKey("k", "99999999999"); }, kDefault, 99 /*default*/, "99999999999"},
        {"string empty", [&] { store.setStringForKey("k", ""); }, kDefault, 99 /*default*/, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case writes the same key, so its value and type replace those of the case before.
        c.write();
        for (const char* when : {"as written", "read from the file"}) {
            SCOPED_TRACE(when);
            for (const bool defaultValue : {true, false}) {
                // Trying both defaults tells a value that was read from a default handed back. The
                // text "2" must give true with default true and false with default false, while
                // int 5 must give true both times.
                EXPECT_EQ(store.getBoolForKey("k", defaultValue), c.asBool == kDefault ? defaultValue : c.asBool == 1)
                    << "default " << defaultValue;
            }
            // No case stores 99, so a 99 here can only be the default of a failed conversion.
            EXPECT_EQ(store.getIntegerForKey("k", 99), c.asInt);
            EXPECT_EQ(store.getStringForKey("k", "default"), c.asString);
            // Closes the store after the first round, so that the second round reads the value
            // from the file.
            restart();
        }
    }
}

// A value that is counted and written back is read as the whole number it
// holds, past the int range too; a value that holds none (whatever the other
// reads make of it) reads as nothing, and a missing one as the default.
TEST_F(SettingsStoreTest, AWholeNumberReadsAsStoredOrAsNothing) {
    struct Case {
        const char* what;
        const char* type;
        const char* value;  // as SQL
        // nullopt means that the key is there but holds no whole number. That differs from a
        // missing key, for which the caller's default comes back.
        std::optional<long long> reads;
    };
    // Type and value are set apart, so that pairs can be tried that do not fit together, such as
    // type int with the text '5e4'. A bool gives nothing although its value is 1, since the type
    // counts too, and 3000000000 must come back whole although it is past INT_MAX.
    const Case cases[] = {
        {"an int", "int", "5", 5},
        {"an int past the int range", "int", "3000000000", 3000000000LL},
        {"an int below zero", "int", "-7", -7},
        {"a whole number as text", "string", "'12'", 12},
        {"text in an int", "int", "'5e4'", std::nullopt},
        {"NULL in an int", "int", "NULL", std::nullopt},
        {"a blob in an int", "int", "x'00ff'", std::nullopt},
        {"a real in an int", "int", "12.5", std::nullopt},
        {"a bool", "bool", "1", std::nullopt},
        {"a text of no number", "string", "'abc'", std::nullopt},
    };
    // Makes the row that the UPDATE of each case changes. Without it the UPDATE would match no row
    // and the reads would give the default 99.
    ASSERT_TRUE(store.setIntegerForKey("k", 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The store is closed before the file is changed from outside; the read below opens it
        // again and so sees the new row.
        restart();
        runSql(file,
               std::string("UPDATE settings SET type = '") + c.type + "', value = " + c.value + " WHERE key = 'k'");
        EXPECT_EQ(store.getWholeNumberForKey("k", 99), c.reads);
    }
    // Here 99 does come back, which shows that the nothing in the cases above was not a missing
    // key.
    EXPECT_EQ(store.getWholeNumberForKey("missing", 99), 99);
    ASSERT_TRUE(store.setIntegerForKey("k", 8));
    EXPECT_EQ(store.getWholeNumberForKey("k"), 8) << "a value written over reads as written";
}

TEST_F(SettingsStoreTest, EntriesListEveryValueSortedByKeyAndDeleteRemovesOne) {
    store.setStringForKey("kUserLastHero", "Hero");
    store.setIntegerForKey("kUserGems", 10);
    store.setBoolForKey("kUserMusic", true);
    store.setIntegerForKey("kUserMusic", 3);  // a new write replaces the type too
    store.setBoolForKey("kUserShowAd", false);

    // Five writes but four entries, as the second write of kUserMusic replaced the first one, its
    // type included. The entries come sorted by key, not in the order of writing, and carry their
    // values as text.
    const auto entries = store.entries();
    ASSERT_EQ(entries.size(), 4u);
    const std::vector<std::vector<std::string>> expected = {
        {"kUserGems", "int", "10"},
        {"kUserLastHero", "string", "Hero"},
        {"kUserMusic", "int", "3"},
        {"kUserShowAd", "bool", "false"},
    };
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].key, expected[i][0]);
        EXPECT_EQ(entries[i].type, expected[i][1]);
        EXPECT_EQ(entries[i].value, expected[i][2]);
    }

    EXPECT_TRUE(store.deleteValueForKey("kUserGems"));
    // Deleting a key that was never written also returns true: false means that the delete could
    // not be stored, not that there was nothing to delete.
    EXPECT_TRUE(store.deleteValueForKey("kUserNeverWritten"));
    restart();
    EXPECT_FALSE(store.hasKey("kUserGems"));
    EXPECT_EQ(store.getIntegerForKey("kUserGems", 5), 5);
    // Four entries less the deleted one. The delete of the unknown key took nothing else with it.
    EXPECT_EQ(store.entries().size(), 3u);
}

TEST_F(SettingsStoreTest, OpensLazilyInTheWritableDirectory) {
    // The path is not read before it is set: reading it creates the
    // user's own data folder when none was set yet.
    auto& files = engine::FileUtils::getInstance();
    const fs::path writable = dir / "writable";
    files.setWritablePath(writable.string());
    // Called without a folder, open takes the one FileUtils has, so the writable path has to be
    // set before this line. The store is still open on the fixture's folder here and has to move
    // to the new one.
    store.open();
    EXPECT_EQ(store.path(), (writable / "settings.db").string());
    store.setIntegerForKey("kUserUpdate", 1);
    store.close();
    // The path is empty while the store is closed. The read after it opens the store again in the
    // folder used last, without another open.
    EXPECT_EQ(store.path(), "");
    EXPECT_EQ(store.getIntegerForKey("kUserUpdate"), 1);  // opens again on use
    EXPECT_TRUE(fs::exists(writable / "settings.db"));
    // FileUtils is shared by the process just as the store is, so both are left on the fixture's
    // folder and not on the one below it.
    files.setWritablePath(dir.string());
    store.open(dir.string());
}

// Files that are not a settings database, each made from a good one.
struct DamagedFile {
    const char* what;
    std::function<void(const fs::path&)> damage;
};
// GoogleTest finds this function by the type of its argument and prints a failing case by its
// words. Without it the parameter would be shown as raw bytes.
void PrintTo(const DamagedFile& file, std::ostream* out) {
    *out << file.what;
}

// Joins the fixture, with its folder and store, to a parameter, so each DamagedFile in the list
// below runs as a test of its own.
class SettingsStoreDamagedFile : public SettingsStoreTest, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(SettingsStoreDamagedFile, IsKeptAsideAndTheGameStartsAsANewInstall) {
    store.setIntegerForKey("kUserGems", 500);
    // The store is closed before the damage is done, so the first read further down has to open
    // the file and meet the damage there.
    store.close();
    GetParam().damage(file);
    // Read before the store is used again, because the next use moves the file away from this
    // name.
    const std::string damaged = readFileBytes(file);

    engine::LogRecorder log;
    // This read opens the store. The damaged file goes to settings.db.corrupt-1, a new file takes
    // its place, and the 500 written above is gone, so the read gives the default 0.
    EXPECT_EQ(store.getIntegerForKey("kUserGems"), 0);  // a new install
    EXPECT_EQ(store.getIntegerForKey("kUserUpdate"), 0);
    EXPECT_TRUE(store.setIntegerForKey("kUserUpdate", 1));
    EXPECT_TRUE(logged(log, "settings.db.corrupt-1"));
    EXPECT_EQ(readFileBytes(dir / "settings.db.corrupt-1"), damaged);

    store.close();
    EXPECT_EQ(store.getIntegerForKey("kUserUpdate"), 1);  // the new file is kept
    EXPECT_FALSE(fs::exists(dir / "settings.db.corrupt-2"));

    // A second damage doesn't overwrite the first one kept aside.
    store.close();
    // The same damage now hits the new file, which holds kUserUpdate = 1. The number 1 is taken,
    // so this file becomes corrupt-2 and the read gives 0, while corrupt-1 must still hold the
    // bytes of the first damage.
    GetParam().damage(file);
    EXPECT_EQ(store.getIntegerForKey("kUserUpdate"), 0);
    EXPECT_TRUE(fs::exists(dir / "settings.db.corrupt-2"));
    EXPECT_EQ(readFileBytes(dir / "settings.db.corrupt-1"), damaged);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SettingsStoreDamagedFile,
    ::testing::Values(DamagedFile{"garbage",
                                  [](const fs::path& f) {
                                      writeFileBytes(f, std::string(3000, '\x5a') + "not a database");
                                  }},
                      DamagedFile{"text", [](const fs::path& f) { writeFileBytes(f, "kUserGems=500\n"); }},
                      DamagedFile{"empty file", [](const fs::path& f) { writeFileBytes(f, ""); }},
                      DamagedFile{"no settings table",
                                  [](const fs::path& f) {
                                      // The good file goes first, so the SQL makes a new database:
                                      // one that SQLite opens without complaint but that has no
                                      // settings table.
                                      fs::remove(f);
                                      runSql(f, "CREATE TABLE scores(name TEXT, points INTEGER)");
                                  }},
                      DamagedFile{"other schema",
                                  [](const fs::path& f) {
                                      fs::remove(f);
                                      // The table has the right name but none of the columns key,
                                      // type and value, so a check for the name alone would let it
                                      // pass.
                                      runSql(f, "CREATE TABLE settings(name TEXT, number INTEGER)");
                                  }},
                      DamagedFile{"key not primary",
                                  [](const fs::path& f) {
                                      fs::remove(f);
                                      // All three columns are there, but without a primary key
                                      // nothing stops two rows from having the same key.
                                      runSql(f, "CREATE TABLE settings(key TEXT, type TEXT, value)");
                                  }},
                      // Tables under which a write of the game cannot land.
                      DamagedFile{"a column more that is NOT NULL",
                                  [](const fs::path& f) {
                                      // The rows wait in s2 while the table is made again, and
                                      // each gets 1 in the extra column as it is copied back. The
                                      // old values can therefore still be read, but a new row that
                                      // names only key, type and value breaks the NOT NULL of
                                      // extra.
                                      runSql(f,
                                             "CREATE TABLE s2 AS SELECT * FROM settings; DROP TABLE settings;"
                                             "CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT NOT NULL, "
                                             "value, extra NOT NULL);"
                                             "INSERT INTO settings SELECT key, type, value, 1 FROM s2; DROP TABLE s2");
                                  }},
                      DamagedFile{"a check that takes numbers only",
                                  [](const fs::path& f) {
                                      // The stored 500 is an integer, so it passes the check as
                                      // the rows are copied back, and a later int would pass too.
                                      // Only a value of another storage class, such as a text, is
                                      // refused, so a trial with an int alone would not show this
                                      // damage.
                                      runSql(f,
                                             "CREATE TABLE s2 AS SELECT * FROM settings; DROP TABLE settings;"
                                             "CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT NOT NULL, "
                                             "value CHECK (typeof(value) = 'integer'));"
                                             "INSERT INTO settings SELECT * FROM s2; DROP TABLE s2");
                                  }},
                      DamagedFile{"a trigger refusing a change of its rows",
                                  [](const fs::path& f) {
                                      // Stops an UPDATE of a row that is there and leaves a plain
                                      // INSERT of a new key alone, so trying a new key is not
                                      // enough to find it.
                                      runSql(f,
                                             "CREATE TRIGGER refuse BEFORE UPDATE ON settings "
                                             "BEGIN SELECT RAISE(ABORT, 'refused'); END");
                                  }},
                      DamagedFile{"a trigger refusing new keys",
                                  [](const fs::path& f) {
                                      // The opposite of the case before: the WHEN clause lets an
                                      // insert through if its key is already in the table, so only
                                      // a key that is new is refused.
                                      runSql(f,
                                             "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NOT EXISTS "
                                             "(SELECT 1 FROM settings WHERE key = NEW.key) "
                                             "BEGIN SELECT RAISE(ABORT, 'refused'); END");
                                  }},
                      DamagedFile{"damaged table page",
                                  [](const fs::path& f) {
                                      // The settings table lives on page 2; scribble over its header.
                                      std::string bytes = readFileBytes(f);
                                      // The offsets count on pages of 4096 bytes: page 2 is bytes
                                      // 4096 to 8191, and 16 bytes at its start are overwritten.
                                      // Page 1, with the file header and the schema, stays whole,
                                      // so the damage shows only when the table itself is read.
                                      ASSERT_GE(bytes.size(), 8192u);
                                      for (size_t i = 4096; i < 4096 + 16; ++i) bytes[i] = '\xff';
                                      writeFileBytes(f, bytes);
                                  }},
                      DamagedFile{"schema page scribbled over",
                                  [](const fs::path& f) {
                                      // Every byte of the first page after the 100-byte file header: the
                                      // header still says "SQLite format 3", so the library reports the
                                      // file as corrupt rather than as no database.
                                      std::string bytes = readFileBytes(f);
                                      // The loop below writes up to byte 4095, so a shorter file
                                      // would be written past its end.
                                      ASSERT_GE(bytes.size(), 4096u);
                                      for (size_t i = 100; i < 4096; ++i) bytes[i] = '\xa5';
                                      writeFileBytes(f, bytes);
                                  }}),
    [](const ::testing::TestParamInfo<DamagedFile>& info) {
        // GoogleTest allows no spaces in the name of a test, so "empty file" becomes empty_file.
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

// Other shapes of the table that still take every write of the game keep
// their file and their values.
TEST_F(SettingsStoreTest, ATableOfAnotherShapeThatTakesWritesIsKept) {
    // Each shape is laid over a file that holds kUserGems = 500. They cover an extra column with a
    // default, another order of the columns, a table without rowid, a unique index on the values
    // and a trigger that writes to a second table. The order matters to an INSERT that does not
    // name its columns, and the unique index would refuse one that repeats a stored value.
    const char* const shapes[] = {
        "ALTER TABLE settings ADD COLUMN note TEXT NOT NULL DEFAULT ''",
        "CREATE TABLE s2 AS SELECT * FROM settings; DROP TABLE settings;"
        "CREATE TABLE settings(value, type TEXT NOT NULL, key TEXT PRIMARY KEY);"
        "INSERT INTO settings(key, type, value) SELECT key, type, value FROM s2; DROP TABLE s2",
        "CREATE TABLE s2 AS SELECT * FROM settings; DROP TABLE settings;"
        "CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT NOT NULL, value) WITHOUT ROWID;"
        "INSERT INTO settings SELECT * FROM s2; DROP TABLE s2",
        "CREATE TABLE other(x); CREATE UNIQUE INDEX one_value ON settings(value)",
        "CREATE TABLE seen(key); CREATE TRIGGER note AFTER INSERT ON settings BEGIN "
        "INSERT INTO seen VALUES (NEW.key); END",
    };
    for (const char* shape : shapes) {
        SCOPED_TRACE(shape);
        store.close();
        // Clears the folder while the store is closed, so each shape starts from a new file and a
        // corrupt-1 left by one shape could not be taken for that of the next.
        for (const fs::directory_entry& entry : fs::directory_iterator(dir)) fs::remove(entry.path());
        store.open(dir.string());
        ASSERT_TRUE(store.setIntegerForKey("kUserGems", 500));
        store.close();
        runSql(file, shape);
        engine::LogRecorder log;
        EXPECT_EQ(store.getIntegerForKey("kUserGems"), 500);
        // One write adds a key and the next changes one that is there, since a table can take the
        // one and refuse the other.
        EXPECT_TRUE(store.setStringForKey("kUserLastHero", "Tavik"));
        EXPECT_TRUE(store.setIntegerForKey("kUserGems", 499));
        restart();
        EXPECT_EQ(store.getIntegerForKey("kUserGems"), 499);
        EXPECT_EQ(store.getStringForKey("kUserLastHero"), "Tavik");
        EXPECT_FALSE(fs::exists(dir / "settings.db.corrupt-1"));
        // Not even a warning may be logged. The message after << is evaluated only when the check
        // fails, and then there is a first text to show.
        EXPECT_TRUE(log.entries().empty()) << log.texts().front();
    }
}

TEST_F(SettingsStoreTest, AFileFromAnEarlierVersionOpensAsBefore) {
    // Written as the earlier store did: a rollback journal, one statement a value.
    store.close();
    // The file made in SetUp is removed, so that the table below comes from this SQL alone and not
    // from the store that is being tested.
    fs::remove(file);
    runSql(file,
           "CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
           "INSERT INTO settings VALUES ('kUserGems', 'int', 250), ('kUserMusic', 'bool', 0),"
           "('kUserLastHero', 'string', 'Tavik'), ('kUserVote', 'string', '1');");
    EXPECT_EQ(store.getIntegerForKey("kUserGems"), 250);
    // The stored 0 must win over the default true. Two lines down, kUserVote shows that a string
    // '1' still reads as a bool.
    EXPECT_FALSE(store.getBoolForKey("kUserMusic", true));
    EXPECT_EQ(store.getStringForKey("kUserLastHero"), "Tavik");
    EXPECT_TRUE(store.getBoolForKey("kUserVote"));
    EXPECT_TRUE(store.setIntegerForKey("kUserGems", 300));
    restart();
    EXPECT_EQ(store.getIntegerForKey("kUserGems"), 300);
    EXPECT_EQ(store.entries().size(), 4u);
    EXPECT_FALSE(fs::exists(dir / "settings.db.corrupt-1"));
}

TEST_F(SettingsStoreTest, TheJournalBesideADamagedFileGoesAsideWithIt) {
    ASSERT_TRUE(store.setIntegerForKey("kUserGems", 500));
    store.close();
    // A journal left by a program that kept its journal file between writes
    // (the library then ignores it until a write reuses it).
    runSql(file, "PRAGMA journal_mode=PERSIST; UPDATE settings SET value = 900 WHERE key = 'kUserGems'");
    const fs::path journal = dir / "settings.db-journal";
    ASSERT_TRUE(fs::exists(journal));
    const std::string journalBytes = readFileBytes(journal);
    // Only the main file is overwritten. The journal beside it keeps its bytes, which are compared
    // further down.
    writeFileBytes(file, std::string(8192, '\x5a'));

    EXPECT_EQ(store.getIntegerForKey("kUserGems", -1), -1);
    EXPECT_TRUE(store.setIntegerForKey("kUserGems", 7));
    // SQLite finds a journal by the name of its database. Left in place, the old one would now
    // belong to the new settings.db.
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_TRUE(fs::exists(dir / "settings.db.corrupt-1"));
    // Compared with == inside EXPECT_TRUE, so that a failure prints the sentence below and not the
    // raw bytes of both files.
    EXPECT_TRUE(readFileBytes(dir / "settings.db.corrupt-1-journal") == journalBytes)
        << "the journal is not kept beside it";
    restart();
    EXPECT_EQ(store.getIntegerForKey("kUserGems"), 7);
    EXPECT_EQ(store.entries().size(), 1u);
}

TEST_F(SettingsStoreTest, AWriteThatFailsReturnsFalseAndKeepsTheOldValue) {
    ASSERT_TRUE(store.setIntegerForKey("kUserGems", 10));
    ASSERT_TRUE(store.setStringForKey("kUserLastHero", "Hero"));

    // Another program holds the file locked, so nothing can be written.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // An exclusive transaction takes its lock at once, without any write, and holds it until the
    // ROLLBACK further down.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        engine::LogRecorder log;
        EXPECT_FALSE(store.setIntegerForKey("kUserGems", 110));
        EXPECT_FALSE(store.setStringForKey("kUserLastHero", "Tavik"));
        EXPECT_FALSE(store.setBoolForKey("kUserMusic", false));
        EXPECT_FALSE(store.deleteValueForKey("kUserGems"));
        EXPECT_TRUE(logged(log, "\"kUserGems\" not saved"));
        EXPECT_EQ(store.getIntegerForKey("kUserGems", -1), 10);  // the old value stays readable meanwhile
        EXPECT_EQ(store.getStringForKey("kUserLastHero"), "Hero");
        // A refused write of a new key must leave no trace in memory either, or the store would
        // show a value that the file does not have.
        EXPECT_FALSE(store.hasKey("kUserMusic"));
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_EQ(store.getIntegerForKey("kUserGems"), 10);
    EXPECT_EQ(store.getStringForKey("kUserLastHero"), "Hero");
    EXPECT_FALSE(store.hasKey("kUserMusic"));
    EXPECT_TRUE(store.setIntegerForKey("kUserGems", 110));  // works again once the file is free
    restart();
    EXPECT_EQ(store.getIntegerForKey("kUserGems"), 110);
}

// Every kind of write on a disk that is full or failing: it reports false,
// logs an error naming the key, and leaves the value (and, once the disk
// works again, the file) as it was.
TEST_F(SettingsStoreTest, EveryWriteOnAFailingDiskReportsFalseAndKeepsWhatWasStored) {
    using engine::test::FailingStore;
    struct Write {
        const char* what;
        // For the batch this is one of its two keys.
        const char* key;  // named in the error
        std::function<bool()> write;
    };
    const Write writes[] = {
        {"bool", "kUserMusic", [&] { return store.setBoolForKey("kUserMusic", false); }},
        {"int", "kUserGems", [&] { return store.setIntegerForKey("kUserGems", 110); }},
        {"string", "kUserLastHero", [&] { return store.setStringForKey("kUserLastHero", "Tavik"); }},
        {"new key", "kUserReward", [&] { return store.setIntegerForKey("kUserReward", 3); }},
        {"delete", "kUserVote", [&] { return store.deleteValueForKey("kUserVote"); }},
        {"batch", "kUserGems",
         [&] {
             // The results of the two calls inside are dropped: only commit tells whether the
             // batch has landed as a whole.
             SettingsStore::Batch batch(store);
             store.setIntegerForKey("kUserHonors", 5);
             store.setIntegerForKey("kUserGems", 7);
             return batch.commit();
         }},
    };
    // Two kinds of failure with six writes each make twelve runs, each on a folder of its own
    // making, so what one run leaves behind cannot help or spoil the next.
    for (const FailingStore::Kind kind : {FailingStore::Kind::DiskFull, FailingStore::Kind::IoError}) {
        for (const Write& w : writes) {
            SCOPED_TRACE(w.what);
            // The store lets go of its files before the folder is wiped. It opens again at the
            // first write below, after Install has been called.
            store.close();
            fs::remove_all(dir);
            fs::create_directories(dir);
            FailingStore::Install();
            ASSERT_TRUE(store.setBoolForKey("kUserMusic", true));
            ASSERT_TRUE(store.setIntegerForKey("kUserGems", 10));
            ASSERT_TRUE(store.setIntegerForKey("kUserHonors", 1200));
            ASSERT_TRUE(store.setStringForKey("kUserLastHero", "Hero"));
            ASSERT_TRUE(store.setIntegerForKey("kUserVote", 1));
            const std::vector<SettingsStore::Entry> before = store.entries();
            {
                FailingStore failing(FailingStore::Files::Settings, kind);
                engine::LogRecorder log;
                EXPECT_FALSE(w.write());
                // Shows that the failing disk was really reached. Otherwise a write that returned
                // false for some other reason would pass too.
                EXPECT_GT(failing.RefusedWrites(), 0);
                EXPECT_TRUE(log.contains(engine::LogLevel::Error, w.key)) << "no error names " << w.key;
                const std::vector<SettingsStore::Entry> now = store.entries();
                // A fatal check, because the loop below uses one index for both lists. The entries
                // are sorted by key, so equal positions mean equal keys as long as no key was
                // added or lost.
                ASSERT_EQ(now.size(), before.size());
                for (size_t k = 0; k < now.size(); ++k) EXPECT_EQ(now[k].value, before[k].value) << now[k].key;
            }
            // By now failing has gone out of scope, so the file is read again with the disk
            // working. This catches a store that kept the old value in memory but had already
            // changed the file.
            restart();
            const std::vector<SettingsStore::Entry> later = store.entries();
            ASSERT_EQ(later.size(), before.size());
            for (size_t k = 0; k < later.size(); ++k) EXPECT_EQ(later[k].value, before[k].value) << later[k].key;
            EXPECT_TRUE(w.write());  // with the disk working again the same write lands
        }
    }
}

TEST_F(SettingsStoreTest, AReadOnlyFileKeepsItsValuesAndRefusesWrites) {
    ASSERT_TRUE(store.setIntegerForKey("kUserGems", 10));
    store.close();
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Only the file is made read-only. The folder stays writable for its owner, so a store that
    // took the file for damaged could still move it aside, and the check below looks for that.
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec);

    // Permissions don't bind the superuser: then the check runs in a child
    // process of an ordinary user.
    auto check = [&] {
        // Each check that fails sets a bit of its own, so the whole result fits into the exit
        // status of a child. A write that wrongly succeeds and changes the value gives 2 + 4 = 6.
        // All five bits together make 31, which leaves 100 free to mean that the child could not
        // change its user.
        int faults = 0;
        if (store.getIntegerForKey("kUserGems") != 10) faults |= 1;
        if (store.setIntegerForKey("kUserGems", 20)) faults |= 2;
        if (store.getIntegerForKey("kUserGems") != 10) faults |= 4;
        if (!fs::exists(file) || fs::exists(dir / "settings.db.corrupt-1")) faults |= 8;  // not taken for damage
        if (store.whyWritesFail().find("can only be read") == std::string::npos) faults |= 16;
        return faults;
    };
    int faults = 0;
    if (geteuid() != 0) {
        faults = check();
    } else {
        // The store was closed above, so no SQLite connection is carried over the fork, which
        // SQLite does not allow. The child opens the file itself, after it has become another
        // user.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::setLogToStderr(false);
            // The group is changed first, because a process that has given up the superuser may no
            // longer change it. _exit ends the child here, without running the rest of the test or
            // the exit handlers a second time.
            _exit(setgid(65534) == 0 && setuid(65534) == 0 ? check() : 100);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The exit status has a meaning only if the child ended by itself and not by a signal.
        ASSERT_TRUE(WIFEXITED(status));
        faults = WEXITSTATUS(status);
        ASSERT_NE(faults, 100) << "cannot become an ordinary user";
    }
    EXPECT_EQ(faults & 1, 0) << "the value can't be read";
    EXPECT_EQ(faults & 2, 0) << "a refused write reported success";
    EXPECT_EQ(faults & 4, 0) << "the old value is lost";
    EXPECT_EQ(faults & 8, 0) << "the file was moved aside";
    EXPECT_EQ(faults & 16, 0) << "the store does not say that it can't save";
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(SettingsStoreTest, WithoutAUsableDirectoryReadsGiveDefaultsAndWritesFail) {
    const fs::path notADirectory = dir / "plain-file";
    // A plain file stands where the folder should be, so settings.db can be neither opened nor
    // made below it.
    writeFileBytes(notADirectory, "x");
    engine::LogRecorder log;
    store.open(notADirectory.string());
    EXPECT_EQ(store.path(), "");
    // rfind with position 0 can match only at the start of the text, so this asks whether the
    // message begins with these words.
    EXPECT_EQ(store.whyWritesFail().rfind("cannot open " + (notADirectory / "settings.db").string(), 0), 0u);
    EXPECT_EQ(store.getIntegerForKey("kUserUpdate"), 0);
    EXPECT_FALSE(store.setIntegerForKey("kUserUpdate", 1));
    EXPECT_TRUE(store.entries().empty());
    EXPECT_EQ(readFileBytes(notADirectory), "x");  // nothing was moved or overwritten
    EXPECT_FALSE(store.setIntegerForKey("kUserUpdate", 1));
    int openFailures = 0;
    // The comparison counts as 0 or 1, so this adds up the logged texts that tell of a failed
    // open.
    for (const std::string& text : log.texts()) openFailures += text.find("cannot open") != std::string::npos;
    EXPECT_EQ(openFailures, 1);  // tried on each use, told once

    // Once the directory can be made, the store works without a restart.
    fs::remove(notADirectory);
    // The test removes the plain file but makes no folder: the store makes it as this write opens
    // it, from the path given to open above.
    EXPECT_TRUE(store.setIntegerForKey("kUserUpdate", 1));
    EXPECT_EQ(store.path(), (notADirectory / "settings.db").string());
    EXPECT_EQ(store.whyWritesFail(), "");
    EXPECT_EQ(store.getIntegerForKey("kUserUpdate"), 1);
}

// Every file of the folder with its bytes.
std::map<std::string, std::string> folderFiles(const fs::path& folder) {
    // A map sorts by file name, so two pictures of a folder compare with == whatever order the
    // directory is listed in.
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = readFileBytes(entry.path());
    return files;
}

// What a start finds in the data folder when the disk is full or failing.
struct FullDiskStart {
    const char* what;
    engine::test::FailingStore::Kind kind;
    std::function<void(SettingsStore&, const fs::path&)> before;  // the folder the start finds
    bool game;  // a game whose file opens: its values stay, SQLite may add its -wal and -shm
};
// Prints a failing case by its words instead of its raw bytes.
void PrintTo(const FullDiskStart& start, std::ostream* out) {
    *out << start.what;
}

class SettingsStoreFullDiskStart : public SettingsStoreTest, public ::testing::WithParamInterface<FullDiskStart> {};

// Three starts on a full disk change nothing in the folder: no file is made
// or left behind, none is moved aside, and each start says the settings
// cannot be kept. With room again the folder is what it was before.
TEST_P(SettingsStoreFullDiskStart, LeavesTheFolderAsItFoundIt) {
    using engine::test::FailingStore;
    store.close();
    fs::remove_all(dir);
    fs::create_directories(dir);
    GetParam().before(store, file);
    // Closed before the picture is taken, so found shows the folder at rest, as a new start would
    // meet it.
    store.close();
    const std::map<std::string, std::string> found = folderFiles(dir);
    {
        FailingStore full(FailingStore::Files::Settings, GetParam().kind);
        // Three starts and not one, because something left behind or moved aside by the first
        // would change what the second finds.
        for (int start = 1; start <= 3; ++start) {
            SCOPED_TRACE("start " + std::to_string(start));
            engine::LogRecorder log;
            store.open(dir.string());
            // The file of a game opens even on a full disk, so only the other folders must report
            // a failed open. The write below must fail for both.
            if (!GetParam().game) {
                EXPECT_NE(store.whyWritesFail(), "");
                EXPECT_EQ(store.getIntegerForKey("kUserUpdate", -1), -1);
                EXPECT_TRUE(log.contains(engine::LogLevel::Error, "cannot open " + file.string()));
            }
            EXPECT_FALSE(store.setIntegerForKey("kUserUpdate", 1));
            EXPECT_FALSE(log.contains(engine::LogLevel::Warn, "kept it as")) << "no file is said to be kept aside";
            store.close();
            std::map<std::string, std::string> now = folderFiles(dir);
            if (GetParam().game) {
                now.erase("settings.db-wal");
                now.erase("settings.db-shm");
            }
            EXPECT_EQ(now, found);
        }
    }
    // The disk works again from here on. A game has its value, an empty folder becomes a new
    // install, and a file that is no database is moved aside now, once, since the three starts
    // before left it alone.
    if (GetParam().game) {
        EXPECT_EQ(store.getIntegerForKey("kUserGems"), 500);
    } else if (found.empty()) {
        EXPECT_TRUE(store.setIntegerForKey("kUserUpdate", 1));  // a new install, now that there is room
        EXPECT_FALSE(fs::exists(dir / "settings.db.corrupt-1"));
    } else {
        EXPECT_TRUE(store.setIntegerForKey("kUserUpdate", 1));
        EXPECT_TRUE(readFileBytes(dir / "settings.db.corrupt-1") == found.at("settings.db"))
            << "the damaged file is kept aside as it was found";
        EXPECT_FALSE(fs::exists(dir / "settings.db.corrupt-2"));
    }
}

// The words of a case are used as the test name without a change, hence the underscores. The empty
// folder is tried with both kinds of failure, the other folders with one.
INSTANTIATE_TEST_SUITE_P(
    Folders, SettingsStoreFullDiskStart,
    ::testing::Values(
        FullDiskStart{"no_game_yet_disk_full", engine::test::FailingStore::Kind::DiskFull,
                      [](SettingsStore&, const fs::path&) {}, false},
        FullDiskStart{"no_game_yet_drive_error", engine::test::FailingStore::Kind::IoError,
                      [](SettingsStore&, const fs::path&) {}, false},
        FullDiskStart{"an_empty_file", engine::test::FailingStore::Kind::DiskFull,
                      [](SettingsStore&, const fs::path& f) { writeFileBytes(f, ""); }, false},
        FullDiskStart{"a_damaged_file", engine::test::FailingStore::Kind::IoError,
                      [](SettingsStore&, const fs::path& f) { writeFileBytes(f, std::string(3000, '\x5a')); }, false},
        FullDiskStart{
            "a_game", engine::test::FailingStore::Kind::DiskFull,
            [](SettingsStore& store, const fs::path&) { ASSERT_TRUE(store.setIntegerForKey("kUserGems", 500)); },
            true}),
    [](const ::testing::TestParamInfo<FullDiskStart>& info) { return std::string(info.param.what); });

TEST_F(SettingsStoreTest, WritesFromTwoThreadsAllLand) {
    // The host's reward callbacks may come from a thread of its own.
    auto writer = [&](const std::string& prefix) {
        // The prefixes keep the keys of the two threads apart, so 2 times 50 writes must make 100
        // entries, and a single lost write shows in the count.
        for (int i = 0; i < 50; ++i) store.setIntegerForKey(prefix + std::to_string(i), i);
    };
    std::thread first(writer, "a");
    std::thread second(writer, "b");
    first.join();
    second.join();
    // Both threads have ended before the store closes, and the entries are then counted from the
    // file.
    restart();
    EXPECT_EQ(store.entries().size(), 100u);
    EXPECT_EQ(store.getIntegerForKey("a49"), 49);
    EXPECT_EQ(store.getIntegerForKey("b49"), 49);
}

// A power cut right after a commit: an ordinary batch may be lost with it
// (its log was written, not synced), a synced one never is, nor an ordinary
// batch that a synced one joined.
TEST_F(SettingsStoreTest, ASyncedBatchOutlivesAPowerCutRightAfterItsCommit) {
    using Durability = SettingsStore::Batch::Durability;
    using engine::test::KillPoint;
    struct Case {
        const char* what;
        Durability outer;
        std::optional<Durability> inner;
        // What kUserGems holds after the cut: 10 is the value from before the batch, so the batch
        // was lost, and 5 is the value it wrote.
        int afterCut;
    };
    const Case cases[] = {
        {"ordinary", Durability::Ordinary, std::nullopt, 10},
        {"synced", Durability::Synced, std::nullopt, 5},
        {"ordinary, joined by a synced one", Durability::Ordinary, Durability::Synced, 5},
    };
    engine::test::FailingStore::Install();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The payment that is run twice, once to count and once to be cut. The inner batch, where
        // a case has one, ends before the outer one commits, so its stronger durability has to
        // carry over to the outer commit.
        const auto pay = [&] {
            SettingsStore::Batch batch(store, c.outer);
            store.setIntegerForKey("kUserGems", 5);
            if (c.inner) {
                SettingsStore::Batch inner(store, *c.inner);
                store.setIntegerForKey("kUserHonors", 7);
                ASSERT_TRUE(inner.commit());
            }
            ASSERT_TRUE(batch.commit());
        };
        // The same files before each run, so both runs pass the same points.
        const auto baseline = [&] {
            restart();
            for (const char* name : {"settings.db", "settings.db-wal", "settings.db-shm"}) fs::remove(dir / name);
            ASSERT_TRUE(store.setIntegerForKey("kUserGems", 10));
            restart();  // the log is copied back and synced as the store closes
        };
        baseline();
        int points = 0;
        {
            // This run passes through uncut and only counts the points within pay.
            KillPoint counting(-1);
            pay();
            points = counting.Points();
        }
        baseline();
        {
            // The count covers pay alone, so in this run the cut falls on the first point after
            // the commit, which is when the store closes. The commit has therefore returned true
            // in each case, and only what it had synced by then is left.
            KillPoint cut(points, KillPoint::Cut::Power);  // at the closing's first write, if it has one
            pay();
            store.close();
        }
        EXPECT_EQ(store.getIntegerForKey("kUserGems"), c.afterCut);
    }
}

TEST_F(SettingsStoreTest, ABatchLandsWholeOrNotAtAll) {
    ASSERT_TRUE(store.setIntegerForKey("kUserGems", 10));
    {
        SettingsStore::Batch batch;
        EXPECT_TRUE(store.setIntegerForKey("kUserGems", 5));
        EXPECT_TRUE(store.setStringForKey("kUserLastHero", "Tavik"));
        // A set, a delete and another set of one key in one batch: the last one counts, so 7 is
        // read back and not 5 or a missing key.
        EXPECT_TRUE(store.deleteValueForKey("kUserGems"));
        EXPECT_TRUE(store.setIntegerForKey("kUserGems", 7));
        EXPECT_EQ(store.getIntegerForKey("kUserGems"), 7);  // reads see the pending values
        EXPECT_EQ(store.getStringForKey("kUserLastHero"), "Tavik");
        EXPECT_TRUE(batch.commit());
        // A batch commits once; asking again reports false and does not undo what has landed.
        EXPECT_FALSE(batch.commit());
    }
    {
        SettingsStore::Batch batch;
        EXPECT_TRUE(store.setIntegerForKey("kUserGems", 1));
        EXPECT_TRUE(store.setBoolForKey("kUserMusic", true));
        {
            SettingsStore::Batch inner;  // joins the outer one
            EXPECT_TRUE(store.setIntegerForKey("kUserHonors", 1200));
            // The commit of an inner batch only says that its part went well. Whether its values
            // are kept is decided by the outer one, which ends here without a commit.
            EXPECT_TRUE(inner.commit());
        }
        EXPECT_EQ(store.getIntegerForKey("kUserHonors"), 1200);
    }  // left without a commit: all of it goes, the inner part too
    {
        SettingsStore::Batch batch;
        EXPECT_TRUE(store.setIntegerForKey("kUserGems", 2));
        { SettingsStore::Batch abandoned; }
        EXPECT_FALSE(batch.commit());  // an inner batch that gave up fails the whole one
    }
    // Only the first of the three batches has landed, so kUserGems is 7 and not the 1 or 2 of the
    // later ones. The second pass checks the same in the file, since the restart closes the store
    // in between.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "in memory" : "after restart");
        EXPECT_EQ(store.getIntegerForKey("kUserGems"), 7);
        EXPECT_EQ(store.getStringForKey("kUserLastHero"), "Tavik");
        EXPECT_FALSE(store.hasKey("kUserMusic"));
        EXPECT_FALSE(store.hasKey("kUserHonors"));
        restart();
    }
}

TEST_F(SettingsStoreTest, ABatchThatCannotWriteRefusesAllOfItsWrites) {
    ASSERT_TRUE(store.setIntegerForKey("kUserGems", 10));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        engine::LogRecorder log;
        SettingsStore::Batch batch;
        EXPECT_FALSE(store.setIntegerForKey("kUserGems", 20));
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);  // free again, but the batch has failed
        // The file could take this write now, but the write before it was refused. Letting this
        // one land would store half of the operation, so the batch stays failed to its end.
        EXPECT_FALSE(store.setIntegerForKey("kUserHonors", 5));
        {
            SettingsStore::Batch inner;  // a part of the operation, say a helper's own batch
            EXPECT_FALSE(store.setIntegerForKey("kUserReward", 1));
            EXPECT_FALSE(inner.commit()) << "an inner batch of a failed one says it landed";
        }
        EXPECT_FALSE(batch.commit());
        EXPECT_TRUE(logged(log, "cannot begin a batch of settings"));
    }
    sqlite3_close(other);
    EXPECT_EQ(store.getIntegerForKey("kUserGems"), 10);
    EXPECT_FALSE(store.hasKey("kUserHonors"));
    EXPECT_FALSE(store.hasKey("kUserReward"));
    // The failure ends with the batch: the same write that was refused inside it now lands.
    EXPECT_TRUE(store.setIntegerForKey("kUserHonors", 5));  // the next write is on its own again
    restart();
    EXPECT_EQ(store.getIntegerForKey("kUserGems"), 10);
    EXPECT_EQ(store.getIntegerForKey("kUserHonors"), 5);
}

TEST_F(SettingsStoreTest, AnotherThreadsWriteWaitsForTheBatchInsteadOfJoiningIt) {
    // Declared outside the block, because the thread may be joined only after the batch has ended.
    // Its write waits for the batch, so a join inside the block would wait forever.
    std::thread writer;
    std::atomic<bool> started{false};
    std::atomic<bool> landed{false};
    {
        SettingsStore::Batch batch;
        ASSERT_TRUE(store.setIntegerForKey("kUserGems", 99));
        writer = std::thread([&] {
            started = true;
            store.setIntegerForKey("kUserHonors", 1300);
            landed = true;
        });
        while (!started) std::this_thread::yield();
        // However long the writer is given, its write waits for the batch.
        for (int turn = 0; turn < 1000; ++turn) std::this_thread::yield();
        // The thread is known to be running by now, as started was awaited first, so landed is
        // false because the write waits and not because the thread has yet to start.
        EXPECT_FALSE(landed) << "the write went through while the batch was open";
        EXPECT_FALSE(store.hasKey("kUserHonors"));
    }  // rolled back
    writer.join();
    EXPECT_TRUE(landed);
    restart();
    // The rolled back batch took its own value with it but not that of the other thread. Had that
    // write joined the batch, kUserHonors would be gone as well.
    EXPECT_FALSE(store.hasKey("kUserGems"));
    EXPECT_EQ(store.getIntegerForKey("kUserHonors"), 1300);
}

// A child process writes, tells its parent each write that returned true,
// and is killed at once: what it was told must be in the file.
class SettingsStoreCrash : public SettingsStoreTest {
  protected:
    // Runs `writes` in a child that is killed with SIGKILL right after.
    // Returns the acknowledged "key=value" lines.
    std::vector<std::string> crashAfter(const std::function<void(int reportFd)>& writes) {
        // Closed before the fork, so that the child opens a connection of its own and the parent
        // holds none while the child is killed.
        store.close();
        int pipeFds[2];
        EXPECT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(pipeFds[0]);
            engine::setLogToStderr(false);
            store.open(dir.string());
            writes(pipeFds[1]);
            // SIGKILL cannot be caught, so no destructor runs and the store is not closed: the
            // files stay as the last call left them.
            raise(SIGKILL);
            _exit(1);  // not reached
        }
        // The parent gives up its copy of the writing end. The read below reports the end only
        // when no process holds that end any more, so with this copy open the loop would never
        // finish.
        close(pipeFds[1]);
        std::string acknowledged;
        char buffer[4096];
        // Runs until the child is dead and its end of the pipe is closed. Reading comes before
        // waitpid, because a child that fills the pipe would block in write and never get to its
        // end.
        for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) acknowledged.append(buffer, n);
        close(pipeFds[0]);
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child was not killed";
        std::vector<std::string> lines;
        std::istringstream in(acknowledged);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    static void report(int fd, const std::string& key, int value) {
        const std::string line = key + "=" + std::to_string(value) + "\n";
        // A line that is not written in full ends the child with a plain exit, which crashAfter
        // notices because it expects a death by SIGKILL.
        if (write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(2);
    }
};

TEST_F(SettingsStoreCrash, EveryAcknowledgedWriteSurvivesAKill) {
    for (const bool newInstall : {true, false}) {
        SCOPED_TRACE(newInstall ? "new install" : "file in use before");
        if (newInstall) {
            store.close();
            fs::remove(file);
        } else {
            // The second round keeps the file of the first and gives kUserGems a known value, so
            // that the 500 of the uncommitted batch can be told from it afterwards.
            ASSERT_TRUE(store.setIntegerForKey("kUserGems", -1));
        }
        const auto acknowledged = crashAfter([](int fd) {
            auto& s = SettingsStore::getInstance();
            for (int i = 0; i < 300; ++i) {
                // 300 writes go round 40 keys, so each key is written over several times.
                // kUserKey0 gets 0, 40 and so on up to 280, and kUserKey39 ends with 279.
                const std::string key = "kUserKey" + std::to_string(i % 40);
                if (s.setIntegerForKey(key, i)) report(fd, key, i);
            }
            SettingsStore::Batch committed;
            for (int i = 0; i < 5; ++i) s.setIntegerForKey("kUserBatch" + std::to_string(i), i);
            // The keys of the batch are reported only after the commit, since a write inside an
            // open batch is not yet a promise that it is kept.
            if (committed.commit())
                for (int i = 0; i < 5; ++i) report(fd, "kUserBatch" + std::to_string(i), i);
            SettingsStore::Batch pending;  // killed before it commits
            s.setIntegerForKey("kUserKey0", -5);
            s.setIntegerForKey("kUserPending", 1);
            // The kill comes from here because pending is still open at this point. A return to
            // crashAfter would first run its destructor, and the batch would be rolled back in
            // good order instead of being cut off.
            if (s.setIntegerForKey("kUserGems", 500) && s.getIntegerForKey("kUserGems") == 500)
                raise(SIGKILL);  // the pending values are in memory and in the file's open transaction
        });
        // 300 single writes and the 5 of the committed batch; nothing of the pending one was
        // reported.
        ASSERT_EQ(acknowledged.size(), 305u);

        std::map<std::string, int> expected;
        for (const std::string& line : acknowledged) {
            const size_t equals = line.find('=');
            // A later line for the same key replaces the earlier one, so expected ends with the
            // last acknowledged value: 280 for kUserKey0, and not the -5 that was pending.
            expected[line.substr(0, equals)] = std::stoi(line.substr(equals + 1));
        }
        engine::LogRecorder log;
        for (const auto& [key, value] : expected) EXPECT_EQ(store.getIntegerForKey(key, -100), value) << key;
        EXPECT_FALSE(store.hasKey("kUserPending"));
        EXPECT_EQ(store.getIntegerForKey("kUserGems", 0), newInstall ? 0 : -1);
        EXPECT_FALSE(logged(log, "could not be read"));
        EXPECT_FALSE(fs::exists(dir / "settings.db.corrupt-1"));
        store.close();
        runSql(file, "PRAGMA integrity_check");
    }
}

TEST_F(SettingsStoreCrash, TheLogOfADamagedFileIsKeptAsideAndNeverPlayedIntoTheNewOne) {
    const auto acknowledged = crashAfter([](int fd) {
        for (int i = 0; i < 50; ++i)
            if (SettingsStore::getInstance().setIntegerForKey("kUserGems", i)) report(fd, "kUserGems", i);
    });
    ASSERT_EQ(acknowledged.size(), 50u);
    ASSERT_TRUE(fs::exists(dir / "settings.db-wal"));  // the writes are still in the log
    const std::string log = readFileBytes(dir / "settings.db-wal");
    const std::string damaged(8192, '\x5a');
    // Only the main file is replaced; the log of the killed child stays beside it under its old
    // name.
    writeFileBytes(file, damaged);

    EXPECT_EQ(store.getIntegerForKey("kUserGems", -1), -1);  // a new install
    // This write makes the new file use a log of its own, so the old one must have left its name
    // by now.
    EXPECT_TRUE(store.setIntegerForKey("kUserUpdate", 0));
    // Both kept as they were: the log was neither played into the new file nor copied into the damaged one.
    EXPECT_TRUE(readFileBytes(dir / "settings.db.corrupt-1") == damaged);
    EXPECT_TRUE(readFileBytes(dir / "settings.db.corrupt-1-wal") == log);
    restart();
    // Had the old log been played into the new file, kUserGems would be back with one of its 50
    // values.
    EXPECT_FALSE(store.hasKey("kUserGems"));
    EXPECT_TRUE(store.hasKey("kUserUpdate"));
}

}  // namespace
