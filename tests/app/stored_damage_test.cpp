#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Loading.h"
#include "common/SettingsKeys.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "support/AssetFolder.h"
#include "support/GameDatabaseSql.h"
#include "support/RowName.h"
#include "support/ScreenTestSupport.h"
#include "support/ScriptPlay.h"

namespace {

namespace fs = std::filesystem;
using engine::SettingsStore;

// Where the hostile absolute names point: a real file outside the asset folder.
constexpr char kOutsideFolder[] = "outside";

// The roads through the game, played by the vantorel program's script driver
// from the first screen of a later start (the home menu's entrance ends at
// about 4.7 s), and the screen each ends on.
struct Road {
    const char* name;
    const char* script;
    const char* reaches;
};
const Road kHome = {"home", "wait 5\nscene\ntap MapBt.png\nwait 1\ntap StoryBt.png\nwait 1\nscene\ndump\n", "StoryMap"};
// The first-run path pushes the home menu at 6.5 s, its entrance ends at 9.2 s.
const Road kHomeAfterFirstRun = {"home after the first-run path",
                                 "wait 10\nscene\ntap MapBt.png\nwait 1\ntap StoryBt.png\nwait 1\nscene\n", "StoryMap"};
const Road kInventory = {"inventory", "wait 5\ntap InventoryBt.png\nwait 1\nscene\ndump\n", "AllItemScene"};
const Road kEquip = {"equip",
                     "wait 5\ntap CharacterBt.png\nwait 1\ntap SelectedHero.png\nwait 1\nscene\ndump\n"
                     "tap EquipItem.png\nwait 0.5\ndump\n",
                     "CharacterScene"};
const Road kSkills = {"skills",
                      "wait 5\ntap CharacterBt.png\nwait 1\ntap SelectedHero.png\nwait 1\ntap SkillBt.png\nwait 1\n"
                      "scene\ndump\n",
                      "SkillScene"};
const Road kBoss = {"boss", "wait 5\ntap BossBt.png\nwait 1\ntap FightBt.png\nwait 1\nscene\ndump\n", "SelectHero"};
const Road kBossFight = {"boss fight",
                         "wait 5\ntap BossBt.png\nwait 1\ntap FightBt.png\nwait 1\n"
                         "tap FightBt.png\nwait 12\nscene\n",
                         "GameScene"};
// The boss fight with two heroes chosen on the hero selection first.
const Road kBossFightChosen = {"boss fight of two chosen heroes",
                               "wait 5\ntap BossBt.png\nwait 1\ntap FightBt.png\nwait 1\n"
                               "tap SelectedHero.png\nwait 0.5\ntap TapRight.png\nwait 0.5\ntap SelectedHero.png\n"
                               "wait 0.5\ntap FightBt.png\nwait 12\nscene\n",
                               "GameScene"};
const Road kShopExp = {"shop",
                       "wait 5\ntap ShopBt.png\nwait 0.5\ntap ExpShopClick.png\nwait 0.3\ntap BgItemShop.png\n"
                       "wait 0.3\ntap BuyItemBt.png\nwait 0.5\ntap OkBt.png\nwait 0.5\nscene\n",
                       "ShopScene"};
const Road kCustom = {"customisation", "wait 5\ntap CustomBt.png\nwait 1\nscene\ndump\n", "EditHero"};
const Road kArena = {"arena", "wait 5\ntap MapBt.png\nwait 1\ntap ArenaBt.png\nwait 1\nscene\ndump\n", "ArenaMap"};
const Road kSkillUpgrade = {"skill upgrade",
                            "wait 5\ntap CharacterBt.png\nwait 1\ntap SelectedHero.png\nwait 1\ntap SkillBt.png\n"
                            "wait 1\ntap UpgradeSkill.png\nwait 0.5\ntap CostButton.png\nwait 0.5\nscene\n",
                            "SkillScene"};
// The team battle's selection, four heroes chosen, and on to the team map.
const Road kTeamMap = {"team map",
                       "wait 5\ntap MapBt.png\nwait 1\ntap TeamBt.png\nwait 1\ntap SelectedHero.png\nwait 0.5\n"
                       "tap TapRight.png\nwait 0.5\ntap SelectedHero.png\nwait 0.5\ntap TapRight.png\nwait 0.5\n"
                       "tap SelectedHero.png\nwait 0.5\ntap TapRight.png\nwait 0.5\ntap SelectedHero.png\nwait 0.5\n"
                       "tap FightBt.png\nwait 1\n"
                       "scene\ndump\n",
                       "TeamMap"};

// One kind of damage, applied to a played game's stores before the start.
struct Damage {
    std::string name;
    std::function<void(const std::string& outside)> apply;
    Road road;
    bool moneyMayMove = false;        // the road pays a price as it should
    const char* unchanged = nullptr;  // a query on "db.db" whose answer the road must not change
    // The one tap of the road whose button the damage may take away (no hero
    // to select); the road may stop there, and nowhere else.
    const char* mayStopAt = nullptr;
    std::string afterwards = {};  // a query on "db.db" that must answer "1" once the road has played
};

void sql(const std::string& statement, const SqlValues& values = {}) {
    engine::test::RunGameSql(statement, values);
}
std::function<void(const std::string&)> Sql(std::string statement) {
    return [statement](const std::string&) { sql(statement); };
}
// The same statement with the outside folder's path in place of "@".
std::function<void(const std::string&)> SqlOutside(std::string statement) {
    return [statement](const std::string& outside) {
        std::string text = statement;
        text.replace(text.find('@'), 1, outside);
        sql(text);
    };
}
std::function<void(const std::string&)> Setting(std::function<void(SettingsStore&)> change) {
    return [change](const std::string&) { change(SettingsStore::getInstance()); };
}
// A table rebuilt without its key, every row twice.
std::function<void(const std::string&)> Doubled(std::string table) {
    return [table](const std::string&) {
        sql("CREATE TABLE Copy AS SELECT * FROM " + table);
        sql("DROP TABLE " + table);
        sql("CREATE TABLE " + table + " AS SELECT * FROM Copy UNION ALL SELECT * FROM Copy");
        sql("DROP TABLE Copy");
    };
}

// A table of another layout: `reshape` gives its columns.
std::function<void(const std::string&)> Reshaped(
    std::string table, std::function<engine::test::TableColumns(engine::test::TableColumns)> reshape) {
    return [table, reshape](const std::string&) { engine::test::ReshapeGameTable(table, reshape); };
}

// Each table with a column dropped, with a column the game does not know
// after its second one, and with its columns in the opposite order, each on
// a road that reads it. The dropped columns are those the old reader read
// last or that moved every later one.
std::vector<Damage> ReshapedTables() {
    using namespace engine::test;
    struct Table {
        const char* name;
        const char* dropped;
        const char* second;
        Road road;
    };
    const Table tables[] = {
        {"DataMap", "MapLv", "SagaName", kHome},          {"DataHero", "HeroTotalExp", "HeroName", kEquip},
        {"DataEditHero", "Pant", "Hair", kCustom},        {"DataEditItem", "EditPrice", "EditDisplay", kCustom},
        {"DataItem", "DefAdd", "ItemName", kEquip},       {"DataExp", "Number", "ExpName", kShopExp},
        {"DataSkill", "Mode", "SkillName", kSkills},      {"DataArena", "Uplv", "MapLv", kArena},
        {"DataTeam", "Hero4Name", "Hero1Name", kTeamMap}, {"DataMapTeam", "ItemDropLv", "MapName", kTeamMap},
        {"Data2Player", "Hero2Name", "Hero1Name", kBoss},
    };
    std::vector<Damage> damages;
    for (const Table& t : tables) {
        const bool pays = t.road.name == kShopExp.name;
        damages.push_back(
            {std::string(t.name) + " without " + t.dropped, Reshaped(t.name, WithoutColumn(t.dropped)), t.road, pays,
             nullptr, nullptr,
             std::string("select count(*) from pragma_table_info('") + t.name + "') where name = '" + t.dropped + "'"});
        damages.push_back({std::string(t.name) + " with a column more",
                           Reshaped(t.name, WithColumnAfter(t.second, {"Extra", "Extra nvarchar(16) default 'zz'"})),
                           t.road, pays});
        damages.push_back({std::string(t.name) + " in reverse order", Reshaped(t.name, Reversed), t.road, pays});
    }
    return damages;
}

std::vector<Damage> Damages() {
    std::vector<Damage> damages = ReshapedTables();
    std::vector<Damage> others = {
        // NULL columns
        {"NULL hero attack", Sql("UPDATE DataHero SET Atk = NULL"), kEquip},
        {"NULL item star", Sql("UPDATE DataItem SET ItemStar = NULL"), kInventory},
        {"NULL saga names", Sql("UPDATE DataMap SET SagaName = NULL"), kHome},
        {"NULL skill lock", Sql("UPDATE DataSkill SET Unlock = NULL"), kSkills},
        // empty strings
        {"empty hero names", Sql("UPDATE DataHero SET HeroName = ''"), kEquip, false, nullptr, "SelectedHero.png"},
        {"empty item pictures", Sql("UPDATE DataItem SET ItemImage = ''"), kInventory},
        // emptied tables
        {"no heroes", Sql("DELETE FROM DataHero"), kEquip, false, nullptr, "SelectedHero.png"},
        {"no items", Sql("DELETE FROM DataItem"), kInventory},
        {"no skills", Sql("DELETE FROM DataSkill"), kSkills},
        {"no two-hero row", Sql("DELETE FROM Data2Player"), kBoss},
        // huge and negative numbers
        {"hero level at the int limit", Sql("UPDATE DataHero SET HeroLv = 2147483647"), kEquip},
        {"skill level below 0", Sql("UPDATE DataSkill SET SkillLv = -5, UpgradeCost = -1000"), kSkills},
        {"item upgrade level at the int limit", Sql("UPDATE DataItem SET UpLv = 2147483647"), kInventory},
        {"negative experience price", Sql("UPDATE DataExp SET ExpPrice = -1000"), kShopExp, false,
         "SELECT group_concat(Number) FROM DataExp", "BgItemShop.png"},
        // numbers that cannot be read are not written over, and not paid for
        {"experience counts as text", Sql("UPDATE DataExp SET Number = 'abc'"), kShopExp, false,
         "SELECT group_concat(quote(Number)) FROM DataExp"},
        {"NULL experience counts", Sql("UPDATE DataExp SET Number = NULL"), kShopExp, false,
         "SELECT group_concat(quote(Number)) FROM DataExp"},
        {"skill levels as text", Sql("UPDATE DataSkill SET SkillLv = 'abc' WHERE HeroUsed = 'Hero'"), kSkillUpgrade,
         false, "SELECT group_concat(quote(SkillLv) || AtkAdd || UpgradeCost || KiCost) FROM DataSkill"},
        // Not sold, and nothing to tell: no box opens, so the road may stop at its Ok.
        {"experience count at the int limit", Sql("UPDATE DataExp SET Number = 2147483647"), kShopExp, false,
         "SELECT group_concat(Number) FROM DataExp", "OkBt.png"},
        {"hero level at the int limit in a boss fight",
         [](const std::string&) {
             sql("UPDATE DataHero SET HeroLv = 2147483647");
             sql("UPDATE Data2Player SET Hero1Name = 'Hero', Hero2Name = 'Rellan'");
         },
         kBossFight, true},
        // duplicate IDs
        {"every item twice", Doubled("DataItem"), kInventory},
        {"every hero twice", Doubled("DataHero"), kEquip},
        // rows naming absent heroes or items
        // The first worn slot is chosen, so the equip button is not shown.
        {"a hero wearing absent items", Sql("UPDATE DataHero SET GloveID = 999, ArmorID = -1, BootID = 2147483647"),
         kEquip, false, nullptr, "EquipItem.png"},
        {"two-hero slots naming nobody", Sql("UPDATE Data2Player SET Hero1Name = 'Nobody', Hero2Name = NULL"), kBoss},
        {"items worn by nobody", Sql("UPDATE DataItem SET Used = 'Yes', HeroUsed = 'Nobody'"), kInventory},
        // hostile names
        {"absolute item pictures", SqlOutside("UPDATE DataItem SET ItemImage = '@/zqabs.png'"), kInventory},
        {"item pictures with a folder", Sql("UPDATE DataItem SET ItemImage = 'zq/slash.png'"), kEquip},
        {"item pictures with a space and a control byte",
         Sql("UPDATE DataItem SET ItemImage = CASE ID % 2 WHEN 0 THEN 'zq two.png' ELSE 'zq' || char(1) || '.png' END"),
         kInventory},
        {"item pictures stepping out", Sql("UPDATE DataItem SET ItemImage = '../../zqdots.png'"), kInventory},
        {"absolute skill pictures", SqlOutside("UPDATE DataSkill SET Image = '@/zqabs.png'"), kSkills},
        {"two-hero slots naming nobody, fought",
         Sql("UPDATE Data2Player SET Hero1Name = 'Nobody', Hero2Name = 'Ghost'"), kBossFightChosen, true},
        {"absolute two-hero names", SqlOutside("UPDATE Data2Player SET Hero1Name = '@/zqabs', Hero2Name = 'zq/x'"),
         kBoss},
        // settings of the wrong type, out of range or missing
        {"tutorial step 1000", Setting([](SettingsStore& s) { s.setIntegerForKey(kUserTutorial, 1000); }), kHome},
        {"tutorial step 13", Setting([](SettingsStore& s) { s.setIntegerForKey(kUserTutorial, 13); }), kEquip},
        {"mode as text", Setting([](SettingsStore& s) { s.setStringForKey(kUserModeGame, "abc"); }), kHome},
        {"honors as text", Setting([](SettingsStore& s) { s.setStringForKey(kUserHonors, "lots"); }), kEquip},
        {"an unknown last hero", Setting([](SettingsStore& s) { s.setStringForKey(kUserLastHero, "zq/x"); }), kEquip},
        {"first-run marker missing", Setting([](SettingsStore& s) { s.deleteValueForKey(kUserUpdate); }),
         kHomeAfterFirstRun},
        {"first-run marker -1", Setting([](SettingsStore& s) { s.setIntegerForKey(kUserUpdate, -1); }),
         kHomeAfterFirstRun},
    };
    damages.insert(damages.end(), others.begin(), others.end());
    return damages;
}

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name << " on " << damage.road.name;
}

// A played game in a data folder whose asset folder is empty, with a file
// outside it that hostile stored names point at; every path the asset
// lookup looks at is kept.
class PlayedGame : public QuietEngineTest {
  protected:
    void SetUp() override {
        QuietEngineTest::SetUp();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        assets_ = writableDir() + "/assets/";
        outside_ = writableDir() + "/" + kOutsideFolder;
        fs::create_directories(assets_);
        fs::create_directories(outside_);
        std::ofstream(outside_ + "/zqabs.png") << "not for the game";
        assetFolder_.emplace(assets_);
        files.setLookupObserver([this](const std::string& path) { lookedUp_.push_back(path); });

        // A played game past every tutorial, with money, four heroes and the
        // first chapter open.
        ASSERT_TRUE(Loading::FirstRunSetup(0));
        SettingsStore& store = SettingsStore::getInstance();
        for (const char* key :
             {kUserTutorial, kUserTutExp, kUserTutSkill, kUserTutItem, kUserTutMixItem, kUserTutCraftItem, kUserVote})
            store.setIntegerForKey(key, 0);
        store.setIntegerForKey(kUserHonors, 50000);
        store.setIntegerForKey(kUserGems, 5000);
        store.setStringForKey(kUserDayOffer, "12:0:0,1:6:2024");
        sql("UPDATE DataHero SET Unlock = 'No' WHERE ID <= 4");
        sql("UPDATE DataMap SET MapUnlock = 'No' WHERE ID <= 16");
        sql("UPDATE DataExp SET Number = 5 WHERE ID = 1");
    }
    void TearDown() override {
        engine::FileUtils::getInstance().setLookupObserver(nullptr);
        assetFolder_.reset();
        QuietEngineTest::TearDown();
    }

    // Plays the road; the error of a tap that found nothing is returned, not failed.
    std::string play(const Road& road) { return engine::test::PlayScriptThatMayStop(road.script).stopped; }

    // Whether a looked-up path names a hostile stored text ("zq..."): only the
    // part below the test's own folders counts, whose random names may hold
    // any two letters.
    bool namesHostileText(const std::string& path) const {
        const std::string& root = writableDir();
        const std::string below = path.rfind(root, 0) == 0 ? path.substr(root.size()) : path;
        return below.find("zq") != std::string::npos;
    }

    std::optional<engine::test::AssetFolder> assetFolder_;
    std::string assets_;
    std::string outside_;
    std::vector<std::string> lookedUp_;
};

class StoredDamage : public PlayedGame, public ::testing::WithParamInterface<Damage> {};

// Each damage over its road: the game neither crashes nor (in the sanitizer
// pass) shows undefined behaviour, moves no currency by a damaged amount,
// and looks at no file outside the asset folder, nor at any file named by
// the hostile stored texts ("zq...").
TEST_P(StoredDamage, TheRoadPlaysOnWithoutCrashMoneyOrFilesOutside) {
    const Damage& damage = GetParam();
    damage.apply(outside_);
    SettingsStore& store = SettingsStore::getInstance();
    const int honors = store.getIntegerForKey(kUserHonors);
    const int gems = store.getIntegerForKey(kUserGems);

    const std::string database = writableDir() + "/db.db";
    const auto answer = [&] {
        return damage.unchanged ? queryColumn(database, damage.unchanged) : std::vector<std::string>{};
    };
    const std::vector<std::string> before = answer();

    runScene(Loading::createScene());
    const std::string stopped = play(damage.road);
    if (!stopped.empty()) {
        ASSERT_NE(damage.mayStopAt, nullptr) << "the road stopped: " << stopped;
        EXPECT_THAT(stopped, ::testing::HasSubstr(std::string("shows '") + damage.mayStopAt + "'"));
    } else {
        EXPECT_EQ(screenOf(runningScene()), damage.road.reaches) << "the road played to its end";
    }

    if (!damage.moneyMayMove) {
        EXPECT_EQ(store.getIntegerForKey(kUserHonors), honors);
        EXPECT_EQ(store.getIntegerForKey(kUserGems), gems);
    }
    EXPECT_EQ(answer(), before) << "nothing is delivered for a damaged amount";
    if (!damage.afterwards.empty()) {
        EXPECT_EQ(queryColumn(database, damage.afterwards), std::vector<std::string>{"1"}) << damage.afterwards;
    }
    EXPECT_GE(store.getIntegerForKey(kUserHonors), 0);
    EXPECT_GE(store.getIntegerForKey(kUserGems), 0);
    EXPECT_FALSE(lookedUp_.empty()) << "the asset lookup was heard";
    for (const std::string& path : lookedUp_) {
        EXPECT_EQ(fs::path(path).lexically_normal().string().rfind(assets_, 0), 0u) << path;
        EXPECT_FALSE(namesHostileText(path)) << path;
    }
}

// A hostile stored item picture ("@" stands for the folder outside the
// assets) on a screen that draws item pictures.
struct PictureCase {
    const char* screen;
    const char* script;  // to the screen, from a later start
    const char* name;
    const char* what;  // the kind of name, for the row's name
};
void PrintTo(const PictureCase& c, std::ostream* out) {
    *out << c.screen << " " << c.name;
}
std::vector<PictureCase> PictureCases() {
    const std::pair<const char*, const char*> names[] = {{"@/zqabs.png", "an absolute path outside"},
                                                         {"zq/b.png", "a folder"},
                                                         {"zq two.png", "a space"},
                                                         {"zq\x01.png", "a control character"},
                                                         {"../zq.png", "the parent folder"}};
    std::vector<PictureCase> cases;
    for (const auto& [name, what] : names) {
        cases.push_back({"AllItemScene", "wait 5\ntap InventoryBt.png\nwait 1\n", name, what});
        cases.push_back(
            {"CharacterScene", "wait 5\ntap CharacterBt.png\nwait 1\ntap SelectedHero.png\nwait 1\n", name, what});
    }
    return cases;
}

constexpr char kMissing[] = "MissingPicture.png";

class StoredPicture : public PlayedGame, public ::testing::WithParamInterface<PictureCase> {};

// Item pictures stored as something else than a plain picture name are
// drawn as the missing picture, each named once in the log, on the inventory
// and on the equipment screen's grid; no path made of them is looked at.
TEST_P(StoredPicture, IsDrawnAsMissingWithOneLogLineEach) {
    const PictureCase& c = GetParam();
    std::string name = c.name;
    if (name[0] == '@') name.replace(0, 1, outside_);
    sql("UPDATE DataItem SET ItemImage = ?", {name});
    engine::LogRecorder log;
    runScene(Loading::createScene());
    EXPECT_EQ(play({"road", c.script, c.screen}), "");
    EXPECT_EQ(screenOf(runningScene()), c.screen);
    // Buttons and sprites of their own (a button's picture is no node of its own).
    const auto missing = findAll([](const engine::Node* node) {
        if (const auto* button = dynamic_cast<const engine::MenuItemImage*>(node))
            return button->getNormalImageName() == kMissing;
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite != nullptr && sprite->getResourceName() == kMissing &&
               dynamic_cast<const engine::MenuItemImage*>(sprite->getParent()) == nullptr;
    });
    EXPECT_FALSE(missing.empty());
    size_t lines = 0;
    for (const engine::LogEntry& e : log.entries()) lines += e.text.find("\"" + name + "\"") != std::string::npos;
    EXPECT_EQ(lines, missing.size());
    for (const std::string& path : lookedUp_) EXPECT_FALSE(namesHostileText(path)) << path;
}

INSTANTIATE_TEST_SUITE_P(Names, StoredPicture, ::testing::ValuesIn(PictureCases()),
                         [](const ::testing::TestParamInfo<PictureCase>& info) {
                             return TestRowName(std::string(info.param.screen) + " " + info.param.what);
                         });

INSTANTIATE_TEST_SUITE_P(Kinds, StoredDamage, ::testing::ValuesIn(Damages()),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             return TestRowName(std::string(info.param.name) + " on " + info.param.road.name);
                         });

}  // namespace
