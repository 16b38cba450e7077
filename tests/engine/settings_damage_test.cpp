#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "support/ScratchDir.h"

// What a start of the game finds when settings.db was damaged between two
// runs, seen through the store's public calls only.
namespace {
namespace fs = std::filesystem;
using engine::SettingsStore;
using engine::test::readFileBytes;
using engine::test::writeFileBytes;

class SettingsDamageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = scratch.path();
        ASSERT_FALSE(dir.empty()) << "cannot make a temporary directory";
        file = dir / "settings.db";
        engine::setLogToStderr(false);
        store.open(dir.string());
    }
    void TearDown() override {
        store.close();
        engine::setLogToStderr(true);
    }
    // The next start of the game on the same folder.
    void restart() {
        store.close();
        store.open(dir.string());
    }
    // A settings file from an earlier run, closed.
    void earlierRun() {
        ASSERT_TRUE(store.setIntegerForKey("kUserGems", 500));
        ASSERT_TRUE(store.setStringForKey("kUserLastHero", "Hero"));
        store.close();
    }
    // Every byte of the first page after the 100-byte file header: the
    // page that holds the schema. The header still says "SQLite format 3",
    // so the library reports the file as corrupt rather than as no database.
    void scribbleOverTheSchemaPage() {
        std::string bytes = readFileBytes(file);
        ASSERT_GE(bytes.size(), 4096u);
        for (size_t i = 100; i < 4096; ++i) bytes[i] = '\xa5';
        writeFileBytes(file, bytes);
    }

    SettingsStore& store = SettingsStore::getInstance();
    engine::test::ScratchDir scratch;
    fs::path dir;
    fs::path file;
};

TEST_F(SettingsDamageTest, ASchemaPageScribbledOverIsMovedAsideAndANewInstallStarts) {
    earlierRun();
    scribbleOverTheSchemaPage();
    const std::string damaged = readFileBytes(file);

    restart();
    EXPECT_EQ(store.getIntegerForKey("kUserGems", -1), -1);
    EXPECT_TRUE(store.setIntegerForKey("kUserUpdate", 1));
    EXPECT_TRUE(readFileBytes(dir / "settings.db.corrupt-1") == damaged) << "the damaged file is not kept as it was";
    restart();
    EXPECT_EQ(store.getIntegerForKey("kUserUpdate"), 1);
    EXPECT_EQ(store.entries().size(), 1u);
}

TEST_F(SettingsDamageTest, TheJournalBesideADamagedFileGoesAsideWithIt) {
    earlierRun();
    // A journal left by a program that kept its journal file between writes
    // (the library then ignores it until a write reuses it).
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA journal_mode=PERSIST;"
                           "UPDATE settings SET value = 900 WHERE key = 'kUserGems'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    const fs::path journal = dir / "settings.db-journal";
    ASSERT_TRUE(fs::exists(journal));
    const std::string journalBytes = readFileBytes(journal);
    scribbleOverTheSchemaPage();

    restart();
    EXPECT_EQ(store.getIntegerForKey("kUserGems", -1), -1);
    EXPECT_TRUE(store.setIntegerForKey("kUserGems", 7));
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_TRUE(fs::exists(dir / "settings.db.corrupt-1"));
    EXPECT_TRUE(readFileBytes(dir / "settings.db.corrupt-1-journal") == journalBytes) << "the journal is not kept beside it";
    restart();
    EXPECT_EQ(store.getIntegerForKey("kUserGems"), 7);
    EXPECT_EQ(store.entries().size(), 1u);
}

TEST_F(SettingsDamageTest, DigitTextsReadAsBools) {
    struct Case {
        const char* text;
        bool defaultValue;
        bool expected;
    };
    // Each default is the opposite of the expected value, so a text that is
    // not understood shows.
    const Case cases[] = {{"1", false, true}, {"0", true, false}, {"2", false, false}, {"01", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(store.setStringForKey("kUserMusic", c.text));
        restart();
        EXPECT_EQ(store.getBoolForKey("kUserMusic", c.defaultValue), c.expected);
    }
}

}  // namespace
