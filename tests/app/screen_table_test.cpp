/*
 * Checks that a screen asked for by name or route comes out as the expected scene, and that
 * loaders and screens cope with a game database that cannot be read. The fixtures build on one
 * another: the first makes a new game, the second adds ways to empty its tables or overwrite the
 * file. The loader test compares those two states, while the screen test takes a copy of the
 * stored game and settings, runs one screen over the damage and compares again. Both judge by the
 * log too, so a recorder has to be alive before the code under test runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/Loading.h"
#include "battle/BattleLoader.h"
#include "battle/DDirect.h"
#include "battle/DDirectStore.h"
#include "common/Screens.h"
#include "common/SettingsKeys.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "fighter/FighterInputs.h"
#include "heroes/CharacterSceneStore.h"
#include "heroes/EditHeroStore.h"
#include "heroes/ExpSceneStore.h"
#include "heroes/SelectHeroStore.h"
#include "heroes/SkillSceneStore.h"
#include "home/HomeStore.h"
#include "items/AllItemStore.h"
#include "items/WorkshopStore.h"
#include "maps/ArenaMapStore.h"
#include "maps/BossMapStore.h"
#include "maps/FreeMapStore.h"
#include "maps/StoryMapStore.h"
#include "maps/TeamMapStore.h"
#include "results/VictoryStore.h"
#include "shop/ShopScene.h"
#include "shop/ShopStore.h"
#include "support/GameDatabaseSql.h"
#include "support/ScreenTestSupport.h"
#include "team/TeamStore.h"

namespace {

// A new game past its tutorial, in story mode, so every screen can be made.
class ScreenTableTest : public QuietEngineTest {
  protected:
    // First-run setup has to come before the two settings, so that the values written here are the
    // ones that stand. If it fails, the assertion ends this function and the test body is not run.
    void SetUp() override {
        QuietEngineTest::SetUp();
        ASSERT_TRUE(Loading::FirstRunSetup(0));
        engine::SettingsStore& store = engine::SettingsStore::getInstance();
        store.setIntegerForKey(kUserTutorial, MainTutorialStep::Done);
        store.setIntegerForKey(kUserModeGame, ModeStory);
    }
};

TEST_F(ScreenTableTest, EachNameMakesItsScreen) {
    // The text is the class name of the scene, which often differs from the enumerator:
    // HeroSelection makes SelectHero, and Result makes VictoryMap.
    const std::pair<Screen, const char*> cases[] = {
        {Screen::Loading, "Loading"},          {Screen::Home, "Home"},
        {Screen::StoryMap, "StoryMap"},        {Screen::BossMap, "BossMap"},
        {Screen::FreeMap, "FreeMap"},          {Screen::ArenaMap, "ArenaMap"},
        {Screen::TeamMap, "TeamMap"},          {Screen::HeroSelection, "SelectHero"},
        {Screen::Equipment, "CharacterScene"}, {Screen::Training, "ExpScene"},
        {Screen::Skills, "SkillScene"},        {Screen::Customisation, "EditHero"},
        {Screen::Inventory, "AllItemScene"},   {Screen::Crafting, "CraftScene"},
        {Screen::Mixing, "MixItemScene"},      {Screen::Shop, "ShopScene"},
        {Screen::Transition, "DDirect"},       {Screen::Battle, "GameScene"},
        {Screen::TeamBattle, "TeamGame"},      {Screen::Result, "VictoryMap"},
    };
    // A screen added to the enum without a row here fails at this line, before any scene is made.
    ASSERT_EQ(std::size(cases), static_cast<size_t>(kScreenCount));
    for (const auto& [screen, className] : cases) {
        EXPECT_EQ(screenOf(MakeScreen(screen)), className) << className;
    }
}

TEST_F(ScreenTableTest, TheShopOpensOnTheTabItIsAskedFor) {
    // The shop's start modes: 1 gems, 2 honors, 3 experience items, 4 item boxes, 5 packs.
    const std::pair<ShopTab, int> cases[] = {
        {ShopTab::Gem, 1}, {ShopTab::Honor, 2}, {ShopTab::Exp, 3}, {ShopTab::Item, 4}, {ShopTab::Pack, 5}};
    // The tab travels inside the route. Both the tab and the number derived from it are compared,
    // so ShopTab::Exp has to arrive as Exp and as start mode 3.
    for (const auto& [tab, startMode] : cases) {
        ShopScene* shop = RunningScreen<ShopScene>(MakeScreen(Route::Shop(tab)));
        ASSERT_NE(shop, nullptr) << startMode;
        EXPECT_EQ(shop->ShopShows, startMode);
        EXPECT_EQ(shop->Tab, tab) << startMode;
    }
    // A route built from the screen alone equals the gem tab's route, so a caller that names no
    // tab gets start mode 1.
    EXPECT_EQ(Route(Screen::Shop), Route::Shop(ShopTab::Gem));
}

TEST_F(ScreenTableTest, TheTransitionKnowsWhetherABattleIsBehindIt) {
    // Both values are tried, since a flag stuck at either one would pass half of this.
    for (bool afterBattle : {true, false}) {
        DDirect* transition = RunningScreen<DDirect>(MakeScreen(Route::Transition(afterBattle)));
        ASSERT_NE(transition, nullptr);
        EXPECT_EQ(transition->IsEndGame, afterBattle);
    }
}

namespace fs = std::filesystem;

// The tables that emptyEveryTable clears; one left out of this list would keep its rows there.
const char* const kTables[] = {"DataMap",      "DataHero",  "DataSkill", "DataItem",    "DataExp",    "DataEditHero",
                               "DataEditItem", "DataArena", "DataTeam",  "DataMapTeam", "Data2Player"};

// Binary mode keeps the bytes as stored, which an exact comparison needs. A file that cannot be
// opened gives an empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A database that cannot be read against one whose tables are empty: every
// loader tells the two apart, and every screen set up over a database it
// cannot read logs it, changes nothing and shows what it can or goes back.
class GameDatabaseTest : public ScreenTableTest {
  protected:
    // The other lesson keys are set to 0 here, before a test copies the settings, so these writes
    // never show up as a change made by a screen.
    void SetUp() override {
        ScreenTableTest::SetUp();
        for (const char* key : {kUserTutExp, kUserTutSkill, kUserTutItem, kUserTutMixItem, kUserTutCraftItem})
            engine::SettingsStore::getInstance().setIntegerForKey(key, 0);
    }

    fs::path dbFile() const { return fs::path(writableDir()) / kGameDatabaseFile; }
    // A file SQLite opens but cannot read a table of.
    void makeUnreadable() const {
        // SQLite reads the file header only at the first access, so opening succeeds and the first
        // query fails on these bytes. The temporary stream closes at the end of the statement, so
        // the file is complete when the next line runs.
        std::ofstream(dbFile(), std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
    }
    // Deletes rows but keeps the tables, so queries still succeed and simply find nothing.
    static void emptyEveryTable() {
        for (const char* table : kTables) engine::test::RunGameSql(std::string("DELETE FROM ") + table);
    }
    // Reads the file itself, not the store. quote() keeps the kind of a value visible: the number
    // 5 gives key=5, the text 5 gives key='5', and a null gives key=NULL where plain joining would
    // lose the whole row. The fixed order lets two lists be compared directly.
    std::vector<std::string> settingsRows() const {
        return queryColumn((fs::path(writableDir()) / "settings.db").string(),
                           "select key || '=' || quote(value) from settings order by key");
    }
};

// The function loads anew at each call, so one row serves for both states of the database.
struct Loader {
    const char* name;
    std::function<bool()> readable;
};

const Loader kLoaders[] = {
    {"home", [] { return LoadHome().readable; }},
    {"story map", [] { return LoadStoryMap().readable; }},
    {"boss map", [] { return LoadBossMap().readable; }},
    {"free map", [] { return LoadFreeMapRows().readable; }},
    {"arena map", [] { return LoadArenaMap().readable; }},
    {"team map", [] { return LoadTeamMap().readable; }},
    {"hero selection", [] { return LoadSelectHero().readable; }},
    {"equipment", [] { return LoadCharacterScene().readable; }},
    {"training", [] { return LoadExpScene().readable; }},
    {"skills", [] { return LoadSkillScene().readable; }},
    {"customisation", [] { return LoadEditHero().readable; }},
    {"inventory", [] { return LoadAllItem().readable; }},
    {"crafting and mixing", [] { return LoadWorkshop(kUserTutCraftItem).readable; }},
    {"shop", [] { return LoadShop().readable; }},
    {"transition", [] { return LoadDDirectHero(kCustomHeroName).readable; }},
    {"fighter rows", [] { return LoadFighterRows().has_value(); }},
    {"team battle", [] { return LoadTeamGame().readable; }},
    {"result", [] { return LoadDataHero(ModeStory, kCustomHeroName).readable; }},
    // The battle needs heroes and maps either way; what it tells apart is its log line.
    {"battle",
     [] {
         // This recorder lives only for the one call, so an earlier error cannot count. In the
         // unreadable half of the test a second recorder is alive around it, and that one must
         // receive the line as well.
         engine::LogRecorder log;
         ReadBattleRecords(ModeStory);
         return !log.contains(engine::LogLevel::Error, "could not be read");
     }},
};

using TableReaders = GameDatabaseTest;

// Emptying has to come first: once the file is overwritten there are no tables left to delete
// from.
TEST_F(TableReaders, EachLoaderTellsAnUnreadableDatabaseFromEmptyTables) {
    emptyEveryTable();
    for (const Loader& loader : kLoaders) EXPECT_TRUE(loader.readable()) << loader.name << ": empty tables";
    makeUnreadable();
    for (const Loader& loader : kLoaders) {
        // A fresh recorder for each loader, so that one loader's error line cannot stand in for
        // another's silence.
        engine::LogRecorder log;
        EXPECT_FALSE(loader.readable()) << loader.name << ": a file that cannot be read";
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "could not be read")) << loader.name;
    }
}

// What each screen is, set up over a database it cannot read: the one it
// stays on or the one it goes back to, and where its back key then leads
// ("" the game ends; the transition and the result take no back key).
struct ScreenCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    Screen screen;
    const char* shown;
    const char* back;
};

// Where no back key is taken, the last two columns are the same, as for DDirect. Battle and
// TeamBattle fall back to Home, so the back key pressed there ends the game and the last column is
// empty.
const ScreenCase kScreens[] = {
    {"Home", Screen::Home, "Home", ""},
    {"StoryMap", Screen::StoryMap, "StoryMap", "Home"},
    {"BossMap", Screen::BossMap, "BossMap", "Home"},
    {"FreeMap", Screen::FreeMap, "FreeMap", "Home"},
    {"ArenaMap", Screen::ArenaMap, "ArenaMap", "Home"},
    {"TeamMap", Screen::TeamMap, "TeamMap", "SelectHero"},
    {"HeroSelection", Screen::HeroSelection, "SelectHero", "Home"},
    {"Equipment", Screen::Equipment, "CharacterScene", "Home"},
    {"Training", Screen::Training, "ExpScene", "CharacterScene"},
    {"Skills", Screen::Skills, "SkillScene", "CharacterScene"},
    {"Customisation", Screen::Customisation, "EditHero", "Home"},
    {"Inventory", Screen::Inventory, "AllItemScene", "CharacterScene"},
    {"Crafting", Screen::Crafting, "CraftScene", "CharacterScene"},
    {"Mixing", Screen::Mixing, "MixItemScene", "CharacterScene"},
    {"Shop", Screen::Shop, "ShopScene", "Home"},
    {"Transition", Screen::Transition, "DDirect", "DDirect"},
    {"Battle", Screen::Battle, "Home", ""},
    {"TeamBattle", Screen::TeamBattle, "Home", ""},
    {"Result", Screen::Result, "VictoryMap", "VictoryMap"},
};

class UnreadableDatabase : public GameDatabaseTest, public ::testing::WithParamInterface<ScreenCase> {};

// The copies are taken after the damage and before the scene is made, because a screen may already
// load while it is being made. The recorder starts before that point for the same reason.
TEST_P(UnreadableDatabase, TheScreenLogsItChangesNothingAndShowsWhatItCanOrGoesBack) {
    const ScreenCase& c = GetParam();
    makeUnreadable();
    const std::string storedGame = readFile(dbFile());
    const std::vector<std::string> settings = settingsRows();
    engine::LogRecorder log;
    engine::Scene* scene = MakeScreen(c.screen);
    ASSERT_NE(scene, nullptr);
    runScene(scene);
    // Leaves time for a screen that goes back to finish changing scenes; Battle, for one, must
    // have reached Home by now.
    advance(3.0f);
    EXPECT_EQ(screenOf(runningScene()), c.shown);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "could not be read"));
    // Comparing bytes also catches a screen that repairs or recreates the database, not just one
    // that writes rows.
    EXPECT_EQ(readFile(dbFile()), storedGame);
    EXPECT_EQ(settingsRows(), settings);
    pressBack();
    advance(2.0f);
    EXPECT_EQ(screenOf(runningScene()), c.back) << "the back key";
}

INSTANTIATE_TEST_SUITE_P(EachScreen, UnreadableDatabase, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace
