#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>

#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ChildProgram.h"
#include "common/SettingsKeys.h"
#include "engine/FileUtils.h"
#include "engine/SettingsStore.h"
#include "support/ScratchDir.h"

// The built vantorel program with the game itself, run as a child process
// the way a user starts it.
namespace {

namespace fs = std::filesystem;
using desktop_test::ChildEnvironment;
using desktop_test::ChildRun;
using desktop_test::runVantorel;
using ::testing::HasSubstr;
using ::testing::Not;

using engine::test::readFileBytes;

// The names of the files in a folder, but SQLite's own -wal and -shm files
// (which it may leave beside a game it opened), sorted.
std::set<std::string> gameFiles(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with("-wal") && !name.ends_with("-shm")) names.insert(name);
    }
    return names;
}

class ProgramRun : public ::testing::Test {
  protected:
    fs::path data() const { return scratch_.path() / "data"; }
    fs::path file(const std::string& name) const { return scratch_.path() / name; }

    fs::path writeScript(const std::string& text) const {
        const fs::path script = file("run.txt");
        std::ofstream(script) << text;
        return script;
    }
    ChildRun play(const std::string& script, const ChildEnvironment& environment = {}) const {
        return runVantorel({"--headless", "--script", writeScript(script).string(), "--data-dir", data().string()},
                           environment);
    }

    // Settings as an earlier run left them.
    void storeSettings(const std::vector<std::pair<const char*, int>>& values) const {
        engine::FileUtils::getInstance().setWritablePath(data().string());
        engine::SettingsStore& store = engine::SettingsStore::getInstance();
        store.open();
        for (const auto& [key, value] : values) ASSERT_TRUE(store.setIntegerForKey(key, value));
        store.close();
    }

    void writeRandomDatabase() const {
        fs::create_directories(data());
        std::mt19937 generator(11);
        std::string bytes(16384, '\0');
        for (char& byte : bytes) byte = static_cast<char>(generator());
        std::ofstream(data() / "db.db", std::ios::binary) << bytes;
    }

  private:
    engine::test::ScratchDir scratch_;
};

// No DISPLAY nor WAYLAND_DISPLAY: SDL would fall back to its offscreen
// driver and the game would run unseen, for ever and with screenshots.
TEST_F(ProgramRun, WithoutADisplayTheWindowProgramFailsWithTheReason) {
    const ChildEnvironment noDisplay{{"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, {{"SDL_AUDIODRIVER", "dummy"}}};
    const fs::path shot = file("shot.png");
    const std::vector<std::string> runs[] = {
        {"--seconds", "0.1", "--data-dir", data().string()},
        {"--script", writeScript("wait 0.1\nscreenshot " + shot.string() + "\n").string(), "--data-dir",
         data().string()},
    };
    for (const std::vector<std::string>& args : runs) {
        const ChildRun run = runVantorel(args, noDisplay);
        EXPECT_EQ(run.status, 1) << ::testing::PrintToString(args);
        EXPECT_THAT(run.err, HasSubstr("vantorel: cannot open a window (no display: SDL found only its offscreen video "
                                       "driver, which shows no window); use --headless to run without one\n"));
        EXPECT_FALSE(fs::exists(shot));
    }

    // Asked for by name, the offscreen driver is a window the tests may use.
    ChildEnvironment offscreen = noDisplay;
    offscreen.set.insert(
        offscreen.set.end(),
        {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_RENDER_DRIVER", "software"}, {"SDL_FRAMEBUFFER_ACCELERATION", "0"}});
    const ChildRun run = runVantorel({"--seconds", "0.1", "--data-dir", data().string()}, offscreen);
    EXPECT_EQ(run.status, 0) << run.err;
}

// On a machine with no sound card the window plays silently, and nothing is
// printed before the game's own lines: the card's sound library, which SDL
// would ask first, prints lines of its own when it finds no card.
TEST_F(ProgramRun, AWindowWithoutASoundCardPrintsNothingOfTheSoundLibraries) {
    std::error_code error;
    if (fs::exists("/dev/snd", error)) GTEST_SKIP() << "this machine has a sound card";
    const ChildEnvironment noDriverNamed{
        {"SDL_AUDIODRIVER", "DISPLAY", "WAYLAND_DISPLAY"},
        {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_RENDER_DRIVER", "software"}, {"SDL_FRAMEBUFFER_ACCELERATION", "0"}}};
    const ChildRun run = runVantorel({"--seconds", "0.1", "--data-dir", data().string()}, noDriverNamed);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "vantorel: 0.1 s of game time have run; the game ends\n");
}

TEST_F(ProgramRun, DebugLinesOfTheLogShowOnlyWithVerbose) {
    // A first run: its set-up logs a debug line for every seed row.
    const ChildRun quiet = runVantorel({"--headless", "--seconds", "2", "--data-dir", data().string()});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.err, "");

    fs::remove_all(data());
    const ChildRun verbose = runVantorel({"--headless", "--seconds", "2", "--data-dir", data().string(), "--verbose"});
    EXPECT_EQ(verbose.status, 0);
    EXPECT_THAT(verbose.err, HasSubstr("D/engine: create table success \nD/engine: Execute success  \n"));
}

// A first start sets the new game up on its first screen's timeline, 1.5 s
// into game time: a run that ends before has stored no game yet, only the
// settings file, still empty, and the next start sets the game up in full.
TEST_F(ProgramRun, AFirstStartStoresTheNewGameAtOneAndAHalfSeconds) {
    struct Case {
        std::string seconds;
        bool stored;
    };
    const Case cases[] = {{"0", false}, {"1.4", false}, {"1.5", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds + " s");
        fs::remove_all(data());
        const ChildRun run = runVantorel({"--headless", "--seconds", c.seconds, "--data-dir", data().string()});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "vantorel: " + c.seconds + " s of game time have run; the game ends\n");
        EXPECT_TRUE(fs::exists(data() / "settings.db"));
        EXPECT_EQ(fs::exists(data() / "db.db"), c.stored);
        // A script's first line runs before the first frame: the settings as the run left them.
        const ChildRun left = play("settings\n");
        EXPECT_EQ(left.status, 0) << left.err;
        if (c.stored) {
            EXPECT_THAT(left.out, HasSubstr("kUserUpdate (int) = 1\n"));
        } else {
            EXPECT_EQ(left.out, "");
        }
    }

    fs::remove_all(data());
    ASSERT_EQ(runVantorel({"--headless", "--seconds", "0", "--data-dir", data().string()}).status, 0);
    const ChildRun next = play("wait 7\nscene\nsettings\n");
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_THAT(next.out, ::testing::StartsWith("Home\n"));
    EXPECT_THAT(next.out, HasSubstr("kUserUpdate (int) = 1\n"));
    EXPECT_THAT(next.out, HasSubstr("kUserTutorial (int) = 1\n"));
    EXPECT_TRUE(fs::exists(data() / "db.db"));
}

// A later start over a game database it cannot read: the file is kept aside,
// a new one is set up, the settings stay and the game goes on to the menu.
TEST_F(ProgramRun, ALaterStartKeepsADamagedDatabaseAsideAndGoesOn) {
    storeSettings({{kUserUpdate, 1}, {kUserGems, 77}});
    writeRandomDatabase();
    const std::string damaged = readFileBytes(data() / "db.db");

    const ChildRun run = play("wait 2.5\nscene\nsettings\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string db = (data() / "db.db").string();
    EXPECT_EQ(run.err, "W/GameDatabase: " + db + " could not be read (file is not a database): kept it as " + db +
                           ".corrupt-1 and set up a new game database\n");
    EXPECT_THAT(run.out, HasSubstr("Home\n"));
    EXPECT_THAT(run.out, HasSubstr("kUserGems (int) = 77\n"));
    EXPECT_EQ(readFileBytes(db + ".corrupt-1"), damaged);
    EXPECT_THAT(readFileBytes(db), Not(HasSubstr(damaged.substr(0, 64))));

    // The next start finds nothing to mend.
    const ChildRun again = play("wait 2.5\nscene\n");
    EXPECT_EQ(again.err, "");
    EXPECT_FALSE(fs::exists(db + ".corrupt-2"));
}

// The settings are gone too: the first run used to fail on the damaged file
// at every start. Now it sets up a new game once.
TEST_F(ProgramRun, AFirstRunOverADamagedDatabaseSetsUpANewGame) {
    writeRandomDatabase();
    const ChildRun first = play("wait 7\nscene\nsettings\n");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_THAT(first.err, HasSubstr("kept it as"));
    EXPECT_THAT(first.err, Not(HasSubstr("runs again next start")));
    EXPECT_THAT(first.out, HasSubstr("kUserUpdate (int) = 1\n"));
    EXPECT_TRUE(fs::exists(data() / "db.db.corrupt-1"));

    const ChildRun later = play("wait 2.5\nscene\n");
    EXPECT_EQ(later.err, "");
    EXPECT_THAT(later.out, HasSubstr("Home\n"));
}

// The script's settings command prints what is stored; a bool or int that
// holds no whole number (a hand-edited file) is told as unreadable, as the
// game takes it (a currency so held refuses a purchase), not as the 0 a read
// gives for it.
TEST_F(ProgramRun, TheSettingsCommandTellsAValueThatIsNoWholeNumber) {
    storeSettings({{kUserUpdate, 1}, {kUserGems, 7}, {kUserHonors, 8}, {kUserVote, 9}, {kUserWinStar, 1}});
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data() / "settings.db").c_str(), &db), SQLITE_OK);
    for (const char* edit : {"UPDATE settings SET value = 'abc' WHERE key = 'kUserGems'",
                             "UPDATE settings SET value = 1.5 WHERE key = "
                             "'kUserHonors'",
                             "UPDATE settings SET value = NULL WHERE key = 'kUserVote'",
                             "UPDATE settings SET value = X'00ff' WHERE key = 'kUserWinStar'",
                             "INSERT INTO settings VALUES ('kUserMusic', 'bool', 'yes\x01')"})
        EXPECT_EQ(sqlite3_exec(db, edit, nullptr, nullptr, nullptr), SQLITE_OK) << edit;
    sqlite3_close(db);

    const ChildRun run = play("settings\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "kUserGems (int) = unreadable (holds the text 'abc', no whole number)\n"
              "kUserHonors (int) = unreadable (holds the real 1.5, no whole number)\n"
              "kUserMusic (bool) = unreadable (holds the text 'yes\\x01', no whole number)\n"
              "kUserUpdate (int) = 1\n"
              "kUserVote (int) = unreadable (holds NULL, no whole number)\n"
              "kUserWinStar (int) = unreadable (holds a blob, no whole number)\n");
}

// One copy of the game per data folder: while one runs, a second copy on the
// same folder - named as it is or by another path - is refused at its start
// with the reason, before it opens a file or shows anything; the first plays
// on, and once it has ended the folder serves the next start.
TEST_F(ProgramRun, ASecondCopyOnTheSameDataFolderIsRefusedWhileTheFirstRuns) {
    ASSERT_EQ(play("wait 7\n").status, 0);  // a game set up before
    // Its dumps of the home menu fill the pipe: it waits there, running, until
    // the test reads them.
    std::string script = "wait 2.5\nscene\n";
    for (int i = 0; i < 300; ++i) script += "dump\n";
    desktop_test::RunningVantorel first(
        {"--headless", "--script", writeScript(script).string(), "--data-dir", data().string()});
    ASSERT_TRUE(first.readUntil("Home\n"));

    const fs::path link = file("link");
    fs::create_directory_symlink(data(), link);
    for (const fs::path& folder : {data(), link}) {
        SCOPED_TRACE(folder.string());
        const ChildRun second =
            runVantorel({"--headless", "--script", writeScript("scene\n").string(), "--data-dir", folder.string()});
        EXPECT_EQ(second.status, 1);
        EXPECT_EQ(second.out, "");
        EXPECT_EQ(second.err, "vantorel: another copy of the game is running on the data folder '" + folder.string() +
                                  "': only one copy can use a folder at a time; close it, or give this one another "
                                  "--data-dir\n");
    }

    const ChildRun ended = first.finish();
    EXPECT_EQ(ended.status, 0) << ended.err;
    EXPECT_THAT(ended.out, HasSubstr("MenuItemImage image=ShopBt.png"));
    const ChildRun next = play("wait 2.5\nscene\n");
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(next.out, "Home\n");
}

// A small file system of its own, mounted over a folder for one test and
// filled up on demand; unmounted when the test ends.
class SmallDisk {
  public:
    explicit SmallDisk(const fs::path& folder, const std::string& size = "1m")
        : folder_(folder), options_("size=" + size) {
        fs::create_directories(folder_);
        mounted_ = mount("tmpfs", folder_.c_str(), "tmpfs", 0, options_.c_str()) == 0;
    }
    ~SmallDisk() {
        if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    // Writes a file until the disk refuses more.
    void fill() const {
        std::ofstream filler(folder_ / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
    }
    void free() const { fs::remove(folder_ / "filler"); }
    // Nothing can be written on it any more, by anyone.
    bool makeReadOnly() const {
        return mount("tmpfs", folder_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, options_.c_str()) == 0;
    }
    // Room for a whole game, keeping what is on it.
    bool grow() const { return mount("tmpfs", folder_.c_str(), "tmpfs", MS_REMOUNT, "size=1m") == 0; }

  private:
    fs::path folder_;
    std::string options_;
    bool mounted_ = false;
};

// A later start on a disk with no room left, or one that became read-only:
// the settings file can't be opened for writing, so the game neither starts
// as a new one nor writes anything; its first screen says so, the program
// ends with status 1 and the reason, and with room again the next start
// finds the game as it was.
TEST_F(ProgramRun, AStartOnAFullOrReadOnlyDiskSaysSoChangesNothingAndFails) {
    const SmallDisk disk(file("disk"));
    if (!disk.mounted()) GTEST_SKIP() << "no small file system can be mounted here (needs the right to mount)";
    // The default data folder of a user whose XDG_DATA_HOME is the disk.
    const fs::path folder = file("disk") / "vantorel";
    auto start = [&](const std::string& script) {
        return runVantorel({"--headless", "--script", writeScript(script).string(), "--data-dir", folder.string()});
    };
    const ChildRun first = start("wait 7\nscene\n");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(first.out, "Home\n");
    const std::string settings = readFileBytes(folder / "settings.db");
    const std::string database = readFileBytes(folder / "db.db");
    const std::set<std::string> files = gameFiles(folder);

    disk.fill();
    const ChildRun full = start("scene\nwait 2.5\nscene\nwait 5\nsettings\n");
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.out, "Loading\nLoading\n");  // no home menu of a new game
    EXPECT_THAT(full.err, HasSubstr("E/Loading: the saved game could not be opened (the settings: cannot open " +
                                    (folder / "settings.db").string()));
    // SQLite calls it a disk I/O error when its shared memory cannot grow: the
    // message says what the player can mend.
    EXPECT_THAT(full.err,
                HasSubstr("vantorel: the game cannot start: the disk is full (no room is left for '" + folder.string() +
                          "'); the settings: cannot open " + (folder / "settings.db").string()));
    EXPECT_TRUE(readFileBytes(folder / "settings.db") == settings) << "the settings file was written";
    EXPECT_TRUE(readFileBytes(folder / "db.db") == database) << "the game database was written";
    EXPECT_EQ(gameFiles(folder), files) << "a file was made or moved aside";

    disk.free();
    const ChildRun again = start("wait 2.5\nscene\nsettings\n");
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_THAT(again.out, HasSubstr("Home\n"));
    EXPECT_THAT(again.out, HasSubstr("kUserUpdate (int) = 1\n"));
    EXPECT_THAT(again.out, HasSubstr("kUserTutorial (int) = 1\n"));
    EXPECT_THAT(again.out, HasSubstr("kUserGems (int) = 10\n"));

    // The data folder can no longer be written in: its values can be read,
    // but a game that cannot keep what it does does not start. (Named with
    // --data-dir or VANTOREL_DATA_DIR, such a folder is the user's mistake,
    // told before the start.)
    const std::string stored = readFileBytes(folder / "settings.db");
    if (!disk.makeReadOnly()) GTEST_SKIP() << "the small file system cannot be made read-only here";
    const ChildRun readOnly = runVantorel({"--headless", "--script", writeScript("scene\nwait 5\nscene\n").string()},
                                          {{"VANTOREL_DATA_DIR"}, {{"XDG_DATA_HOME", file("disk").string()}}});
    EXPECT_EQ(readOnly.status, 1);
    EXPECT_EQ(readOnly.out, "Loading\n");
    // The folder the game could not write in is named, before what SQLite said of the file in it.
    EXPECT_THAT(readOnly.err, HasSubstr("vantorel: the game cannot start: the data folder '" + folder.string() +
                                        "' cannot be made or written in (Read-only file system); the settings: " +
                                        (folder / "settings.db").string() + " can only be read"));
    EXPECT_TRUE(readFileBytes(folder / "settings.db") == stored) << "the settings file was written";
}

// The first start of a new game on a disk with no room left: nothing can be
// kept, so the folder is left as it was found, empty, start after start; no
// file is made, and none is moved aside as a damaged game.
TEST_F(ProgramRun, AFirstStartOnAFullDiskLeavesTheFolderEmpty) {
    const SmallDisk disk(file("disk"));
    if (!disk.mounted()) GTEST_SKIP() << "no small file system can be mounted here (needs the right to mount)";
    const fs::path folder = file("disk") / "data";
    fs::create_directories(folder);
    disk.fill();
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        const ChildRun full = runVantorel(
            {"--headless", "--script", writeScript("wait 5\nscene\n").string(), "--data-dir", folder.string()});
        EXPECT_EQ(full.status, 1);
        EXPECT_THAT(full.err,
                    HasSubstr("vantorel: the game cannot start: the disk is full (no room is left for '" +
                              folder.string() + "'); the settings: cannot open " + (folder / "settings.db").string()));
        EXPECT_THAT(full.err, Not(HasSubstr("kept it as")));
        EXPECT_EQ(gameFiles(folder), std::set<std::string>{});
        EXPECT_TRUE(fs::is_empty(folder)) << "the start left files behind";
    }
    disk.free();
    const ChildRun room =
        runVantorel({"--headless", "--script", writeScript("wait 7\nscene\n").string(), "--data-dir", folder.string()});
    EXPECT_EQ(room.status, 0) << room.err;
    EXPECT_EQ(room.out, "Home\n");
    EXPECT_FALSE(fs::exists(folder / "settings.db.corrupt-1"));
}

// The first start of a new game on a disk with room for the settings but
// not for the game database: the disk fills during the set-up. What stopped
// it is told (the disk is full, though the rolled-back tables freed their
// room again), and its screen says the new game was not set up, since the
// settings it wrote stay; with room, the next start sets the game up.
TEST_F(ProgramRun, AFirstStartOnADiskThatFillsDuringTheSetUpSaysTheDiskIsFull) {
    const SmallDisk disk(file("disk"), "96k");
    if (!disk.mounted()) GTEST_SKIP() << "no small file system can be mounted here (needs the right to mount)";
    const fs::path folder = file("disk") / "data";
    fs::create_directories(folder);
    const ChildRun full = runVantorel(
        {"--headless", "--script", writeScript("wait 3\nscene\ndump\n").string(), "--data-dir", folder.string()});
    EXPECT_EQ(full.status, 1);
    EXPECT_THAT(full.out, HasSubstr("text=\"Could Not Start A New Game !!!\""));
    EXPECT_THAT(full.out, HasSubstr("text=\"The New Game Was Not Set Up.\""));
    EXPECT_THAT(full.out, Not(HasSubstr("Nothing Was Changed."))) << "the settings of the new game were written";
    EXPECT_THAT(full.err, HasSubstr("E/Database: the tables were not written: database or disk is full\n"));
    EXPECT_THAT(full.err, Not(HasSubstr("not an error")));
    EXPECT_THAT(full.err,
                HasSubstr("vantorel: the game cannot start: the disk is full (no room is left for '" + folder.string() +
                          "'); the new game could not be set up in " + folder.string() + "/ (see the log)\n"));
    EXPECT_TRUE(gameFiles(folder).contains("settings.db"));

    if (!disk.grow()) GTEST_SKIP() << "the small file system cannot be given more room here";
    const ChildRun room = runVantorel(
        {"--headless", "--script", writeScript("wait 7\nscene\nsettings\n").string(), "--data-dir", folder.string()});
    EXPECT_EQ(room.status, 0) << room.err;
    EXPECT_THAT(room.out, ::testing::StartsWith("Home\n"));
    EXPECT_THAT(room.out, HasSubstr("kUserUpdate (int) = 1\n"));
}

// The folders named in the environment are checked as their options are:
// one that cannot serve is the user's mistake (status 2, a plain message,
// nothing started); the option, when given too, is the one used.
TEST_F(ProgramRun, TheEnvironmentNamesTheFoldersAsTheOptionsDo) {
    const fs::path plainFile = file("a-file");
    std::ofstream(plainFile) << "kept";
    const fs::path noFolder = file("no-assets");
    const std::string quotedFile = "'" + plainFile.string() + "'";
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> environment;
        bool dataDirOption;  // --data-dir names a good folder too
        int status;
        std::string err;
    };
    const Case cases[] = {
        {"a data folder that is a file",
         {{"VANTOREL_DATA_DIR", plainFile.string()}},
         false,
         2,
         "vantorel: VANTOREL_DATA_DIR: the game cannot keep its files in " + quotedFile + " (Not a directory)\n"},
        {"a data folder inside a file",
         {{"VANTOREL_DATA_DIR", (plainFile / "data").string()}},
         false,
         2,
         "vantorel: VANTOREL_DATA_DIR: the game cannot keep its files in '" + (plainFile / "data").string() +
             "' (Not a directory)\n"},
        {"an asset folder that is not there",
         {{"VANTOREL_ASSETS", noFolder.string()}},
         true,
         2,
         "vantorel: VANTOREL_ASSETS: '" + noFolder.string() + "' is not a folder\n"},
        {"an asset folder that is a file",
         {{"VANTOREL_ASSETS", plainFile.string()}},
         true,
         2,
         "vantorel: VANTOREL_ASSETS: " + quotedFile + " is not a folder\n"},
        // An empty variable is a mistake too, not a quiet fall back to the
        // default folder (which the XDG_DATA_HOME given keeps in the test's own).
        {"an empty asset variable",
         {{"VANTOREL_ASSETS", ""}},
         true,
         2,
         "vantorel: VANTOREL_ASSETS is set but empty: it needs a folder (unset it for the default)\n"},
        {"an empty data variable",
         {{"VANTOREL_DATA_DIR", ""}, {"XDG_DATA_HOME", file("xdg").string()}},
         false,
         2,
         "vantorel: VANTOREL_DATA_DIR is set but empty: it needs a folder (unset it for the default)\n"},
        {"the option before the environment", {{"VANTOREL_DATA_DIR", plainFile.string()}}, true, 0, ""},
        {"a good data folder", {{"VANTOREL_DATA_DIR", data().string()}}, false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data());
        std::vector<std::string> args{"--headless", "--script", writeScript("scene\n").string()};
        if (c.dataDirOption) args.insert(args.end(), {"--data-dir", data().string()});
        const ChildRun run = runVantorel(args, {{}, c.environment});
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, c.status == 0 ? "Loading\n" : "") << "a refused start runs nothing";
        EXPECT_EQ(fs::exists(data() / "settings.db"), c.status == 0) << "the game keeps its files in the folder named";
    }
    EXPECT_EQ(readFileBytes(plainFile), "kept");
    EXPECT_FALSE(fs::exists(file("xdg"))) << "the default data folder was made";
}

// A data folder counts as one the game can keep its files in only when a
// file can be made in it: asking access() would say yes to the superuser on
// a read-only file system or in the proc file system, and the start would
// then fail on the settings instead (status 1); a folder under one that
// makes no folders names that one, not a missing file. And a path whose first
// folder is not there is a typing mistake, never made at the top of the
// file system out of nothing.
TEST_F(ProgramRun, ADataFolderNoFileCanBeMadeInIsRefusedForEveryUser) {
    const fs::path missingTop = fs::path("/") / ("vantorel-no-such-folder-" + std::to_string(getpid()));
    ASSERT_FALSE(fs::exists(missingTop));
    struct Case {
        fs::path folder;
        std::string reason;
    };
    std::vector<Case> cases = {
        {"/proc", "no file can be made in it"},
        {"/proc/vantorel/data", "no folder can be made in '/proc'"},
        {missingTop / "vantorel",
         "there is no folder '" + missingTop.string() + "', and the game makes none at the top of the file system"},
    };
    const SmallDisk disk(file("disk"));
    if (disk.mounted()) {
        fs::create_directory(file("disk") / "data");
        if (disk.makeReadOnly()) cases.push_back({file("disk") / "data", "Read-only file system"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.string());
        const ChildRun run =
            runVantorel({"--headless", "--script", writeScript("scene\n").string(), "--data-dir", c.folder.string()});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "vantorel: --data-dir: the game cannot keep its files in '" + c.folder.string() + "' (" +
                               c.reason + ")\n");
        EXPECT_EQ(run.out, "") << "a refused start runs nothing";
    }
    EXPECT_FALSE(fs::exists(missingTop)) << "a folder was made at the top of the file system";
    fs::remove_all(missingTop);  // what a run that made it left; named for this test alone
}

// A run that stops making progress (here a script that is a pipe nobody
// writes to, so the program waits for ever to read it) is killed at its
// limit and reported, instead of holding the suite up.
TEST_F(ProgramRun, ARunThatNeverEndsIsKilledAtItsLimit) {
    const fs::path pipe = file("script-pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const ChildRun run = runVantorel({"--headless", "--script", pipe.string(), "--data-dir", data().string()}, {}, 1);
    EXPECT_TRUE(run.stopped);
    EXPECT_EQ(run.status, -1);
    EXPECT_THAT(run.err, HasSubstr("(the program had not ended after 1 s and was killed)\n"));
}

}  // namespace
