#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/Loading.h"
#include "app/StartFailure.h"
#include "common/SettingsKeys.h"
#include "data/Database.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/SettingsStore.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "support/FailingStore.h"
#include "support/LogChecks.h"
#include "support/ScreenTestSupport.h"

namespace {

using engine::SettingsStore;

// The eleven tables, in the order the first run creates them.
const std::vector<std::string> kElevenTables = {"DataMap",  "DataHero",    "DataEditHero", "DataEditItem",
                                                "DataItem", "DataExp",     "DataSkill",    "DataArena",
                                                "DataTeam", "DataMapTeam", "Data2Player"};

// The settings of a new game, written in this order.
struct Expected {
    const char* key;
    std::variant<bool, int, std::string> value;
};
const std::vector<Expected> kNewGameSettings = {
    {"kUserDayOffer", std::string("00:00:00,00:00:0000")},
    {"kUserDataReward", std::string("00:00:00,00:00:0000;No,No,No,No,No")},
    {"kUserLastHero", std::string("Hero")},
    {"kUserMusic", true},
    {"kUserIsCharacter", true},
    {"kUserShowAd", true},
    {"kUserLbClickAd", false},
    {"kUserSalesOffer", false},
    {"kUserDayClickAdv", 1},
    {"kUserClickAdv", 0},
    {"kUserHonors", 1200},
    {"kUserGems", 10},
    {"kUserVote", 1},
    {"kUserTutorial", 1},
    {"kUserTutExp", 1},
    {"kUserTutSkill", 1},
    {"kUserTutItem", 1},
    {"kUserTutMixItem", 1},
    {"kUserTutCraftItem", 1},
    {"kUserLastStoryMap", 1},
    {"kUserLastFreeMap", 1},
    {"kUserLastArenaMap", 1},
    {"kUserModeGame", 0},
    {"kUserWinStar", 0},
    {"kUserReward", 0},
    {"kUserUpdate", 1},
};

std::string fileBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void expectStored(const Expected& e) {
    SettingsStore& store = SettingsStore::getInstance();
    ASSERT_TRUE(store.hasKey(e.key)) << e.key;
    if (const bool* b = std::get_if<bool>(&e.value)) {
        EXPECT_EQ(store.getBoolForKey(e.key), *b) << e.key;
    } else if (const int* i = std::get_if<int>(&e.value)) {
        EXPECT_EQ(store.getIntegerForKey(e.key), *i) << e.key;
    } else {
        EXPECT_EQ(store.getStringForKey(e.key), std::get<std::string>(e.value)) << e.key;
    }
}

class LoadingTest : public QuietEngineTest {
  protected:
    Loading* start() {
        runScene(Loading::createScene());
        Loading* loading = dynamic_cast<Loading*>(runningScene()->getChildren().at(0));
        EXPECT_NE(loading, nullptr);
        return loading;
    }
    // The data folder as a new install finds it, the settings file closed.
    void emptyDataFolder() const {
        SettingsStore::getInstance().close();
        std::filesystem::remove_all(writableDir());
        std::filesystem::create_directories(writableDir());
    }
    std::string dbPath() const { return writableDir() + "/db.db"; }
    std::string settingsPath() const { return writableDir() + "/settings.db"; }
    std::vector<std::string> tables() const {
        return queryColumn(dbPath(),
                           "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'Data%' ORDER BY rowid");
    }
};

TEST_F(LoadingTest, FirstRunShowsTheBarSetsUpANewGameAndPushesTheHomeMenu) {
    Loading* loading = start();
    ASSERT_NE(loading->BarLoading, nullptr);
    ASSERT_NE(loading->LbLoading, nullptr);
    engine::ProgressTimer* bar = loading->BarLoading;
    engine::Label* label = loading->LbLoading;
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(label->isVisible());

    advance(0.45f);
    EXPECT_FALSE(bar->isVisible());
    advance(0.1f);  // 0.55 s
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(label->isVisible());
    EXPECT_LT(bar->getPercentage(), 5.0f);

    // The label fades out in 0.3 s and back in over 0.2 s.
    advance(0.25f);  // 0.8 s
    EXPECT_NEAR(label->getOpacity(), 0, 30);
    advance(0.2f);  // 1.0 s
    EXPECT_NEAR(label->getOpacity(), 255, 30);

    advance(0.45f);  // 1.45 s: the setup has not run yet
    EXPECT_FALSE(std::filesystem::exists(dbPath()));
    EXPECT_FALSE(SettingsStore::getInstance().hasKey(kUserUpdate));
    advance(0.1f);  // 1.55 s
    EXPECT_EQ(tables(), kElevenTables);
    EXPECT_EQ(SettingsStore::getInstance().getIntegerForKey(kUserUpdate), 1);

    advance(1.45f);  // 3.0 s: half way through the five seconds of filling
    EXPECT_NEAR(bar->getPercentage(), 50.0f, 1.0f);
    advance(2.55f);  // 5.55 s: the bar is full, the label still pulses
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100.0f);
    EXPECT_GT(label->getNumberOfRunningActions(), 0u);

    advance(0.9f);  // 6.45 s
    EXPECT_EQ(screenOf(runningScene()), "Loading");
    advance(0.1f);  // 6.55 s
    EXPECT_EQ(screenOf(runningScene()), "Home");
    // Pushed: the first screen stays below the home menu.
    EXPECT_EQ(director()->getSceneStackSize(), 2u);
}

TEST_F(LoadingTest, FirstRunWritesEveryDefaultWithTheMarkerLast) {
    start();
    advance(1.6f);
    for (const Expected& e : kNewGameSettings) expectStored(e);
    EXPECT_EQ(SettingsStore::getInstance().entries().size(), kNewGameSettings.size());
    // No default for the team map.
    EXPECT_FALSE(SettingsStore::getInstance().hasKey(kUserLastTeamMap));
    EXPECT_EQ(SettingsStore::getInstance().getIntegerForKey(kUserLastTeamMap), 0);

    // Each key was written once into a new file, so the rows keep the order of the writes.
    std::vector<std::string> order;
    for (const Expected& e : kNewGameSettings) order.emplace_back(e.key);
    EXPECT_EQ(queryColumn(settingsPath(), "SELECT key FROM settings ORDER BY rowid"), order);
}

TEST_F(LoadingTest, LaterStartWaitsTwoSecondsAndReplacesItselfWithTheHomeMenu) {
    SettingsStore& store = SettingsStore::getInstance();
    ASSERT_TRUE(store.setIntegerForKey(kUserUpdate, 1));
    ASSERT_TRUE(store.setIntegerForKey(kUserModeGame, ModeArena));
    ASSERT_TRUE(store.setIntegerForKey(kUserGems, 77));
    ASSERT_TRUE(store.setStringForKey(kUserLastHero, "Tavik"));
    std::vector<SettingsStore::Entry> before = store.entries();
    // The game database an earlier first run made.
    Database* db = Database::sharedDB();
    ASSERT_TRUE(db->OpenDBWithFileName("db.db"));
    ASSERT_TRUE(db->CreateAllTables());
    db->CloseDB();
    const std::string gameDatabase = fileBytes(dbPath());

    Loading* loading = start();
    engine::ProgressTimer* bar = loading->BarLoading;
    engine::Label* label = loading->LbLoading;
    advance(1.95f);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(store.getIntegerForKey(kUserModeGame), ModeArena);
    EXPECT_EQ(screenOf(runningScene()), "Loading");

    advance(0.1f);
    EXPECT_EQ(screenOf(runningScene()), "Home");
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
    EXPECT_EQ(store.getIntegerForKey(kUserModeGame), ModeNone);

    // Nothing else changed and no table was made: the home menu only reads
    // the database and starts its ad-click day.
    const std::vector<SettingsStore::Entry> after = store.entries();
    for (const SettingsStore::Entry& entry : before) {
        if (entry.key == kUserModeGame) continue;
        const auto now =
            std::find_if(after.begin(), after.end(), [&](const SettingsStore::Entry& e) { return e.key == entry.key; });
        ASSERT_NE(now, after.end()) << entry.key;
        EXPECT_EQ(now->value, entry.value) << entry.key;
    }
    for (const SettingsStore::Entry& entry : after) {
        const bool known = std::any_of(before.begin(), before.end(),
                                       [&](const SettingsStore::Entry& e) { return e.key == entry.key; });
        EXPECT_TRUE(known || entry.key == kUserDayClickAdv || entry.key == kUserClickAdv) << entry.key;
    }
    EXPECT_EQ(fileBytes(dbPath()), gameDatabase);
}

TEST_F(LoadingTest, LogoSoundPlaysOnEveryStartEvenWithMusicOff) {
    struct Case {
        int update;
        bool music;
    };
    for (const Case c : {Case{0, true}, Case{0, false}, Case{1, true}, Case{1, false}}) {
        SettingsStore& store = SettingsStore::getInstance();
        ASSERT_TRUE(store.setIntegerForKey(kUserUpdate, c.update));
        ASSERT_TRUE(store.setBoolForKey(kUserMusic, c.music));
        audio().clear();
        start();
        const auto effects = audio().effectCalls();
        ASSERT_EQ(effects.size(), 1u) << c.update << c.music;
        EXPECT_EQ(effects[0].file, "logo.wav");
        EXPECT_FALSE(effects[0].loop);
        EXPECT_FLOAT_EQ(effects[0].pitch, 1.0f);
        EXPECT_FLOAT_EQ(effects[0].pan, 0.0f);
        EXPECT_FLOAT_EQ(effects[0].gain, 1.0f);
        EXPECT_TRUE(audio().lastMusic().empty());
        director()->reset();
    }
}

TEST_F(LoadingTest, LayoutFollowsTheDesignFrame) {
    struct Case {
        engine::Size frame;
        engine::Vec2 barPosition, barScale;
        engine::Vec2 labelPosition, labelScale;
    };
    const Case cases[] = {
        // The design frame itself: design point (667, 234) for the bar, (447, 294) for the label.
        {{1334, 768}, {667, 234}, {2, 1.5f}, {447, 294}, {1, 1}},
        // A 1920 x 1080 surface stretches each axis by its own ratio.
        {{1920, 1080}, {960, 329.0625f}, {2.878561f, 2.109375f}, {643.3583f, 413.4375f}, {1.439280f, 1.40625f}},
    };
    for (const Case& c : cases) {
        engine::GLView* view = engine::HeadlessGLView::create("Vantorel", c.frame.width, c.frame.height);
        view->setDesignResolutionSize(c.frame.width, c.frame.height, engine::ResolutionPolicy::NO_BORDER);
        director()->setOpenGLView(view);
        Loading* loading = start();
        const engine::ProgressTimer* bar = loading->BarLoading;
        const engine::Label* label = loading->LbLoading;
        const std::string at = std::to_string(c.frame.width);
        EXPECT_EQ(bar->getType(), engine::ProgressTimer::Type::BAR);
        EXPECT_EQ(bar->getMidpoint(), engine::Vec2(0, 0));
        EXPECT_EQ(bar->getBarChangeRate(), engine::Vec2(1, 0));
        EXPECT_FLOAT_EQ(bar->getPercentage(), 0.0f);
        EXPECT_NEAR(bar->getScaleX(), c.barScale.x, 1e-4) << at;
        EXPECT_NEAR(bar->getScaleY(), c.barScale.y, 1e-4) << at;
        EXPECT_NEAR(bar->getPositionX(), c.barPosition.x, 1e-3) << at;
        EXPECT_NEAR(bar->getPositionY(), c.barPosition.y, 1e-3) << at;
        EXPECT_EQ(bar->getLocalZOrder(), 10);
        EXPECT_EQ(label->getString(), "Loading...");
        EXPECT_EQ(label->getBMFontFilePath(), "fonts/GreenFont.fnt");
        EXPECT_EQ(label->getTextAlignment(), engine::TextHAlignment::LEFT);
        EXPECT_FLOAT_EQ(label->getMaxLineWidth(), 0.0f);
        EXPECT_NEAR(label->getScaleX(), c.labelScale.x, 1e-4) << at;
        EXPECT_NEAR(label->getScaleY(), c.labelScale.y, 1e-4) << at;
        EXPECT_NEAR(label->getPositionX(), c.labelPosition.x, 1e-3) << at;
        EXPECT_NEAR(label->getPositionY(), c.labelPosition.y, 1e-3) << at;
        EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        EXPECT_EQ(label->getLocalZOrder(), 10);
        director()->reset();
    }
}

TEST_F(LoadingTest, BackKeyDoesNothing) {
    start();
    pressBack();
    advance(0.5f);
    EXPECT_EQ(screenOf(runningScene()), "Loading");
    EXPECT_FALSE(director()->isEnded());
}

// On both ways out (replaced on a later start, covered on the first run) the
// screen empties itself and the engine drops the sprite frames nobody uses.
TEST_F(LoadingTest, LeavingRemovesItsChildrenAndPurgesTheCaches) {
    struct Case {
        int update;
        float leavesAt;
    };
    for (const Case c : {Case{1, 2.1f}, Case{0, 6.6f}}) {
        ASSERT_TRUE(SettingsStore::getInstance().setIntegerForKey(kUserUpdate, c.update));
        Loading* loading = start();
        loading->retain();
        EXPECT_EQ(loading->getChildrenCount(), 2u);
        engine::SpriteFrameCache::getInstance().addSpriteFrame(engine::SpriteFrame::createPlaceholder("Unused.png"),
                                                               "Unused.png");
        advance(c.leavesAt);
        EXPECT_EQ(screenOf(runningScene()), "Home") << c.update;
        EXPECT_EQ(loading->getChildrenCount(), 0u) << c.update;
        EXPECT_EQ(loading->BarLoading, nullptr) << c.update;
        EXPECT_EQ(loading->LbLoading, nullptr) << c.update;
        EXPECT_EQ(engine::SpriteFrameCache::getInstance().findSpriteFrame("Unused.png"), nullptr) << c.update;
        loading->release();
        director()->reset();
    }
}

// A "db.db" that cannot be opened: the settings are written but the game is
// not marked set up, so the next start tries again.
TEST_F(LoadingTest, FailedOpenLeavesTheSetupForTheNextStart) {
    std::filesystem::create_directory(dbPath());
    EXPECT_FALSE(Loading::FirstRunSetup(0));
    SettingsStore& store = SettingsStore::getInstance();
    EXPECT_FALSE(store.hasKey(kUserUpdate));
    for (const Expected& e : kNewGameSettings) {
        if (std::string(e.key) != kUserUpdate) expectStored(e);
    }

    // Next start, with the file free again.
    std::filesystem::remove(dbPath());
    start();
    advance(1.6f);
    EXPECT_EQ(tables(), kElevenTables);
    EXPECT_EQ(store.getIntegerForKey(kUserUpdate), 1);
    advance(5.0f);
    EXPECT_EQ(screenOf(runningScene()), "Home");
}

// The settings were lost but "db.db" was kept: the setup runs again and the
// tables keep their rows, without a second set of seeds.
TEST_F(LoadingTest, SetupOverAnExistingDatabaseKeepsItsRows) {
    ASSERT_TRUE(Loading::FirstRunSetup(0));
    const auto heroes = queryColumn(dbPath(), "SELECT count(*) FROM DataHero");
    const auto maps = queryColumn(dbPath(), "SELECT count(*) FROM DataMap");
    ASSERT_EQ(heroes.size(), 1u);
    ASSERT_NE(heroes[0], "0");

    SettingsStore::getInstance().close();
    std::filesystem::remove(settingsPath());
    SettingsStore::getInstance().open(writableDir());
    EXPECT_TRUE(Loading::FirstRunSetup(0));
    EXPECT_EQ(queryColumn(dbPath(), "SELECT count(*) FROM DataHero"), heroes);
    EXPECT_EQ(queryColumn(dbPath(), "SELECT count(*) FROM DataMap"), maps);
    EXPECT_EQ(SettingsStore::getInstance().getIntegerForKey(kUserUpdate), 1);
}

TEST_F(LoadingTest, SetupRunsOnlyForAMarkerOfZero) {
    for (int update : {-1, 1, 2}) {
        EXPECT_FALSE(Loading::FirstRunSetup(update)) << update;
        EXPECT_FALSE(std::filesystem::exists(dbPath())) << update;
        EXPECT_TRUE(SettingsStore::getInstance().entries().empty()) << update;
    }
}

// The first-run marker as the first screen finds it, over a new install and
// over a game already played. A marker below 1 takes the first-run path (the
// home menu is pushed 5 s after the setup step, at 6.5 s), but the setup
// itself runs only for 0 or a missing marker; over a played game it writes
// only the settings that game lacks, and says which. A marker of 1 or more
// waits 2 s and replaces itself with the home menu. No marker stops the start.
TEST_F(LoadingTest, EachFirstRunMarkerOverANewInstallAndOverAPlayedGame) {
    struct Case {
        const char* what;
        bool played;
        std::optional<int> marker;  // nothing: the key is missing
        bool firstRunPath;
        bool setUp;  // the setup writes settings and the marker 1
    };
    const Case cases[] = {
        {"new, missing", false, std::nullopt, true, true},
        {"new, 0", false, 0, true, true},
        {"new, 1", false, 1, false, false},
        {"new, -1", false, -1, true, false},
        {"new, 2", false, 2, false, false},
        {"played, missing", true, std::nullopt, true, true},
        {"played, 0", true, 0, true, true},
        {"played, 1", true, 1, false, false},
        {"played, -1", true, -1, true, false},
        {"played, 2", true, 2, false, false},
    };
    SettingsStore& store = SettingsStore::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emptyDataFolder();
        if (c.played) {
            ASSERT_TRUE(Loading::FirstRunSetup(0));
            ASSERT_TRUE(store.setIntegerForKey(kUserHonors, 50000));
            ASSERT_TRUE(store.setIntegerForKey(kUserGems, 5000));
            for (const char* key : {kUserTutorial, kUserTutExp, kUserTutSkill, kUserVote})
                ASSERT_TRUE(store.setIntegerForKey(key, 0));
            ASSERT_TRUE(store.deleteValueForKey(kUserReward));              // a key this game lacks
            ASSERT_TRUE(store.setIntegerForKey(kUserModeGame, ModeStory));  // left by its last battle
            ASSERT_TRUE(Database::sharedDB()->OpenDBWithFileName("db.db"));
            ASSERT_TRUE(Database::sharedDB()->Execute("UPDATE DataHero SET Unlock = 'No' WHERE ID <= 4"));
            Database::sharedDB()->CloseDB();
        }
        if (c.marker) {
            ASSERT_TRUE(store.setIntegerForKey(kUserUpdate, *c.marker));
        } else {
            store.deleteValueForKey(kUserUpdate);
        }

        engine::LogRecorder log;
        start();
        const float home = c.firstRunPath ? 6.5f : 2.0f;
        advance(home - 0.05f);
        EXPECT_EQ(screenOf(runningScene()), "Loading");
        advance(0.1f);
        EXPECT_EQ(screenOf(runningScene()), "Home");
        EXPECT_EQ(director()->getSceneStackSize(), c.firstRunPath ? 2u : 1u) << "pushed on the first-run path";
        EXPECT_EQ(StartFailure(), "");
        EXPECT_EQ(tables(), kElevenTables);

        EXPECT_EQ(store.getIntegerForKey(kUserUpdate), c.setUp ? 1 : c.marker.value_or(0));
        const int honors = c.played ? 50000 : c.setUp ? 1200 : 0;
        EXPECT_EQ(store.getIntegerForKey(kUserHonors), honors);
        EXPECT_EQ(store.getIntegerForKey(kUserGems), c.played ? 5000 : c.setUp ? 10 : 0);
        EXPECT_EQ(store.getIntegerForKey(kUserTutorial), c.played ? 0 : c.setUp ? 1 : 0);
        EXPECT_EQ(store.getIntegerForKey(kUserTutExp), c.played ? 0 : c.setUp ? 1 : 0);
        EXPECT_EQ(store.hasKey(kUserReward), c.setUp) << "the missing key gets its default";
        if (c.setUp || !c.firstRunPath) {
            EXPECT_EQ(store.getIntegerForKey(kUserModeGame), ModeNone) << "the home menu opens on its entrance";
        }
        EXPECT_EQ(queryColumn(dbPath(), "SELECT count(*) FROM DataHero WHERE Unlock = 'No'"),
                  std::vector<std::string>{c.played ? "4" : "0"});  // every hero of a new game is locked

        std::vector<std::string> told;
        for (const engine::LogEntry& e : log.entries()) {
            if (e.tag == "Loading" && e.text.find("kUserUpdate") != std::string::npos) told.push_back(e.text);
        }
        if (c.played && c.setUp) {
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(told[0].rfind(std::string("kUserUpdate was ") + (c.marker ? "below 1" : "missing") +
                                        " over a game set up before: kept the settings it had, wrote the defaults of ",
                                    0),
                      0u)
                << told[0];
            EXPECT_NE(told[0].find("kUserReward"), std::string::npos) << told[0];
            EXPECT_EQ(told[0].find("kUserHonors"), std::string::npos) << told[0];
        } else {
            EXPECT_TRUE(told.empty()) << told.front();
        }
        director()->reset();
    }
}

// A settings file set aside as unreadable leaves a played game with no
// setting at all: the setup writes every default, and says so, not that it
// kept the game's settings.
TEST_F(LoadingTest, ASetupOverSettingsSetAsideSaysEverySettingIsNew) {
    ASSERT_TRUE(Loading::FirstRunSetup(0));
    SettingsStore& store = SettingsStore::getInstance();
    store.close();
    std::ofstream(settingsPath(), std::ios::trunc).close();  // an empty file

    engine::LogRecorder log;
    start();
    advance(1.6f);
    std::string defaults;
    for (const Expected& e : kNewGameSettings)
        if (std::string(e.key) != kUserUpdate) defaults += (defaults.empty() ? "" : ", ") + std::string(e.key);
    EXPECT_TRUE(LoggedBy(log, engine::LogLevel::Warn, "Loading",
                         "kUserUpdate was missing over a game set up before: it had no settings to keep, wrote the "
                         "defaults of " +
                             defaults));
    EXPECT_EQ(store.getIntegerForKey(kUserUpdate), 1);
}

// A first run whose new game cannot be stored (the disk fills up under it,
// or the drive fails) does not go on to a menu over a game that is not
// there: it stops on the first screen and says so, naming a full disk only
// when that is what the stores met. The settings it wrote stay, so its
// second line says the game was not set up, never that nothing changed;
// the next start with room sets the game up.
TEST_F(LoadingTest, AFirstRunThatCannotStoreTheNewGameStopsAndSaysSo) {
    using engine::test::FailingStore;
    struct Case {
        const char* what;
        bool played;  // a game set up before, whose settings were lost
        FailingStore::Kind kind;
        StartCause cause;
        const char* line1;
        const char* line2;
    };
    const Case cases[] = {
        {"a new game on a disk that fills", false, FailingStore::Kind::DiskFull, StartCause::FullDisk,
         "Could Not Start A New Game !!!", "The New Game Was Not Set Up."},
        {"a new game on a failing drive", false, FailingStore::Kind::IoError, StartCause::Other,
         "Could Not Start A New Game !!!", "The New Game Was Not Set Up."},
        {"a played game that lost its settings and a table", true, FailingStore::Kind::DiskFull, StartCause::FullDisk,
         "Could Not Open The Saved Game !!!", "The Game Was Not Set Up In Full."},
    };
    SettingsStore& store = SettingsStore::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emptyDataFolder();
        if (c.played) {
            ASSERT_TRUE(Loading::FirstRunSetup(0));
            ASSERT_TRUE(Database::sharedDB()->OpenDBWithFileName("db.db"));
            ASSERT_TRUE(Database::sharedDB()->Execute("DROP TABLE DataExp"));
            Database::sharedDB()->CloseDB();
            store.close();
            std::filesystem::remove(settingsPath());
        }
        std::optional<FailingStore> full;
        full.emplace(FailingStore::Files::GameDatabase, c.kind);
        engine::LogRecorder log;
        Loading* loading = start();
        advance(1.6f);
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "the new game could not be set up in "));
        EXPECT_FALSE(log.contains(engine::LogLevel::Error, "saved game")) << "the setup, not the open, failed";
        EXPECT_FALSE(log.contains(engine::LogLevel::Error, "not an error")) << "SQLite's word after a rollback";
        EXPECT_FALSE(loading->BarLoading->isVisible());
        ASSERT_NE(loading->LbNotOpened1, nullptr);
        EXPECT_EQ(loading->LbNotOpened1->getString(), c.line1);
        EXPECT_EQ(loading->LbNotOpened2->getString(), c.line2);
        EXPECT_EQ(StartFailure().rfind("the new game could not be set up", 0), 0u) << StartFailure();
        EXPECT_EQ(StartFailureCause(), c.cause);
        advance(6.0f);
        EXPECT_EQ(screenOf(runningScene()), "Loading");
        EXPECT_EQ(director()->getSceneStackSize(), 1u);
        EXPECT_FALSE(store.hasKey(kUserUpdate));
        director()->reset();

        full.reset();
        start();
        advance(7.0f);
        EXPECT_EQ(StartFailure(), "");
        EXPECT_EQ(screenOf(runningScene()), "Home");
        std::vector<std::string> made = tables();  // a table made again comes last
        std::vector<std::string> eleven = kElevenTables;
        std::sort(made.begin(), made.end());
        std::sort(eleven.begin(), eleven.end());
        EXPECT_EQ(made, eleven);
        EXPECT_EQ(store.getIntegerForKey(kUserUpdate), 1);
        director()->reset();
    }
}

// A start that cannot open the stores of the player's game stays on the first
// screen and says so, in the log too; it neither sets up a new game over the
// old one nor writes anything, and a later start with the stores usable again
// finds the game as it was.
TEST_F(LoadingTest, AStartThatCannotOpenItsStoresChangesNothingAndSaysSo) {
    using engine::test::FailingStore;
    struct Case {
        const char* what;
        bool existingGame;
        std::function<void()> breakStores;
        std::function<void()> mendStores;
        const char* reason;  // the start of the reason given
        StartCause cause;
    };
    std::optional<FailingStore> full;
    SettingsStore& store = SettingsStore::getInstance();
    const Case cases[] = {
        // Opening the game's settings file needs its write-ahead log, which a
        // full disk has no room for.
        {"no room for the settings file's log", true,
         [&] {
             store.close();
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(settingsPath().c_str(), &db), SQLITE_OK);
             ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr), SQLITE_OK);
             sqlite3_close(db);
             full.emplace(FailingStore::Files::Settings);
         },
         [&] { full.reset(); }, "the settings: cannot open ", StartCause::FullDisk},
        {"a new game on a full disk", false, [&] { full.emplace(FailingStore::Files::Settings); },
         [&] { full.reset(); }, "the settings: cannot open ", StartCause::FullDisk},
        {"a folder where the game database should be", true,
         [&] {
             std::filesystem::rename(dbPath(), dbPath() + ".kept");
             std::filesystem::create_directory(dbPath());
         },
         [&] {
             std::filesystem::remove(dbPath());
             std::filesystem::rename(dbPath() + ".kept", dbPath());
         },
         "the game database: ", StartCause::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emptyDataFolder();
        if (c.existingGame) {
            ASSERT_TRUE(Loading::FirstRunSetup(0));
            ASSERT_TRUE(store.setIntegerForKey(kUserGems, 77));
            ASSERT_TRUE(store.setIntegerForKey(kUserTutorial, 0));
            store.close();
        }
        const std::string databaseBefore = fileBytes(dbPath());
        c.breakStores();
        const std::string settingsBefore = fileBytes(settingsPath());

        engine::LogRecorder log;
        Loading* loading = start();
        ASSERT_NE(loading->LbNotOpened1, nullptr);
        EXPECT_EQ(loading->LbNotOpened1->getString(),
                  c.existingGame ? "Could Not Open The Saved Game !!!" : "Could Not Start A New Game !!!");
        EXPECT_EQ(loading->LbNotOpened2->getString(), "Nothing Was Changed.");
        EXPECT_EQ(StartFailure().rfind(c.reason, 0), 0u) << StartFailure();
        EXPECT_EQ(StartFailureCause(), c.cause);
        advance(8.0f);
        EXPECT_EQ(screenOf(runningScene()), "Loading");  // never the home menu of a new game
        EXPECT_FALSE(loading->BarLoading->isVisible());
        EXPECT_TRUE(LoggedBy(log, engine::LogLevel::Error, "Loading", StartFailure()));
        EXPECT_EQ(log.contains(engine::LogLevel::Error, "the saved game could not be opened"), c.existingGame)
            << "a new install has no saved game";
        EXPECT_EQ(log.contains(engine::LogLevel::Error, "the new game could not be set up"), !c.existingGame);
        director()->reset();
        c.mendStores();
        store.close();
        EXPECT_TRUE(fileBytes(settingsPath()) == settingsBefore) << "the settings file was written";
        EXPECT_TRUE(fileBytes(dbPath()) == databaseBefore) << "the game database was written";

        // With the stores usable again the game is found as it was.
        Loading* again = start();
        EXPECT_EQ(again->LbNotOpened1, nullptr);
        EXPECT_EQ(StartFailure(), "");
        advance(c.existingGame ? 2.1f : 6.6f);
        EXPECT_EQ(screenOf(runningScene()), "Home");
        EXPECT_EQ(store.getIntegerForKey(kUserGems), c.existingGame ? 77 : 10);
        EXPECT_EQ(store.getIntegerForKey(kUserUpdate), 1);
        director()->reset();
    }
}

}  // namespace
