#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ChildProgram.h"
#include "road_store.h"
#include "support/ScratchDir.h"

// A new player's road through the built program, headless, with a fresh data
// folder and a fixed seed; after each leg the two stores are read with SQLite
// and compared with what they held before it: the leg must have changed what
// it earns and nothing else.
namespace {

namespace fs = std::filesystem;
using desktop_test::ChildRun;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using road_test::Changes;
using road_test::ReadStores;
using road_test::StoreSnapshot;

// The loading screen, the first-run set-up and the home menu's entrance with
// the tutorial's first hint.
constexpr char kFirstStart[] =
    "scene\n"
    "wait 20\n"
    "scene\n"
    "dump\n";

// From the home menu's hint to the first battle: mode panel, story map,
// fight, the tutorial's unlock and select, the transition.
constexpr char kToTheFirstBattle[] =
    "tap MapBt.png\n"
    "wait 3\n"
    "tap StoryBt.png\n"
    "wait 5\n"
    "scene\n"
    "tap FightBt.png\n"
    "wait 5\n"
    "scene\n"
    "tap UnlockHero.png\n"
    "wait 3\n"
    "tap CostButton.png\n"
    "wait 3\n"
    "tap SelectedHero.png\n"
    "wait 9\n"
    "scene\n";

// The battle tutorial played by touches, lesson by lesson: the pad (a
// steering move arms the lesson timer); a walk up to the enemy and an attack
// that lands; two landed attacks and the combo button they bring up; the ki
// button held until the bar is full; the skill button and its first
// technique, whose end opens the closing lesson.
constexpr char kBattleTutorial[] =
    "wait 10\n"
    "drag 260 204 330 214 0.5\n"
    "release\n"
    "wait 14.9\n"
    "drag 260 204 340 204 0.3\n"
    "wait 0.15\n"
    "release\n"
    "wait 0.2\n"
    "tap F.png\n"
    "wait 10.3\n"
    "tap F.png\n"
    "wait 0.3\n"
    "tap F.png\n"
    "wait 0.3\n"
    "tap Combo1Bt.png\n"
    "wait 20\n"
    "touch 1237 304\n"
    "wait 7\n"
    "release\n"
    "wait 13.8\n"
    "dump\n"
    "touch 1077 254\n"
    "release\n"
    "wait 0.15\n"
    "tap Spec1.png\n"
    "wait 13\n"
    "settings\n";

// A bout of the fight after the tutorial: facing left and attacking, then
// facing right and attacking; `lastTaps` cuts the second series short.
std::string Bout(int lastTaps = 6) {
    std::string moves = "drag 240 204 200 204 0.1\nrelease\n";
    for (int i = 0; i < 6; ++i) moves += "tap F.png\nwait 0.3\n";
    moves += "drag 260 204 300 204 0.1\nrelease\n";
    for (int i = 0; i < lastTaps; ++i) moves += "tap F.png\nwait 0.3\n";
    return moves;
}

// The first story battle fought to its win with the seed of the road: the
// waves fought bout by bout, a walk to the right into each next wave, the
// last enemy down in the tenth wave's eighth bout.
std::string FightToTheWin() {
    std::string moves;
    for (int wave = 0; wave < 10; ++wave) {
        const int bouts = wave < 9 ? 12 : 7;
        for (int i = 0; i < bouts; ++i) moves += Bout();
        if (wave < 9) moves += "drag 260 204 340 204 0.2\nwait 6\nrelease\n";
    }
    return moves + Bout(5);
}

class Road : public ::testing::Test {
  protected:
    fs::path data() const { return scratch_.path() / "data"; }

    // One run of the program on the road's data folder.
    ChildRun play(const std::string& script) const {
        const fs::path file = scratch_.path() / "road.txt";
        std::ofstream(file) << script;
        return desktop_test::runVantorel(
            {"--headless", "--seed", "7", "--data-dir", data().string(), "--script", file.string()});
    }

    StoreSnapshot stores() const {
        StoreSnapshot snapshot = ReadStores(data());
        EXPECT_EQ(snapshot.error, "");
        return snapshot;
    }

  private:
    engine::test::ScratchDir scratch_;
};

}  // namespace

TEST_F(Road, FirstStartSetsUpAndShowsTheHomeMenusHint) {
    const ChildRun run = play(kFirstStart);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("Loading\nHome\n")) << "the loading screen leads to the home menu";
    EXPECT_THAT(run.out, HasSubstr("TypewriterLabel text=\"WellCome! Tap Here To Begin Battle.\""));
    EXPECT_THAT(run.out, HasSubstr("Sprite image=HandTut.png pos=(687,404) visible=1"))
        << "the tutorial hand points at the mode button";

    const StoreSnapshot first = stores();
    const std::pair<const char*, const char*> settings[] = {
        {"kUserUpdate", "int 1"},   {"kUserTutorial", "int 1"}, {"kUserModeGame", "int 0"},
        {"kUserWinStar", "int 0"},  {"kUserHonors", "int 1200"}, {"kUserGems", "int 10"},
        {"kUserLastHero", "string Hero"},
    };
    for (const auto& [key, value] : settings) {
        ASSERT_TRUE(first.settings.contains(key)) << key;
        EXPECT_EQ(first.settings.at(key), value) << key;
    }
    EXPECT_FALSE(first.rows.empty());

    // A second start changes nothing: the first-run set-up is not run again.
    ASSERT_EQ(play("wait 20\nscene\n").status, 0);
    EXPECT_THAT(Changes(first, stores()), ElementsAreArray(std::vector<std::string>{}));
}

TEST_F(Road, StoryRoadOfTheTutorialToTheHomeMenu) {
    ASSERT_EQ(play("wait 20\n").status, 0);
    const StoreSnapshot before = stores();

    const ChildRun run = play(std::string("wait 20\n") + kToTheFirstBattle + kBattleTutorial + FightToTheWin() +
                              "wait 6\nscene\nwait 10\ndump\nsettings\ntap CloseBt.png\nwait 3\nscene\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("StoryMap\nSelectHero\nGameScene\n"));
    EXPECT_THAT(run.out, HasSubstr("Sprite image=S.png pos=(1077,254) visible=1 opacity=255"))
        << "the ki held to the full bar opened the skill lesson";
    EXPECT_THAT(run.out, HasSubstr("kUserTutorial (int) = 10\n")) << "the closing lesson stored the tutorial's end";
    EXPECT_THAT(run.out, HasSubstr("\nDDirect\nScene pos=(0,0) visible=1 opacity=255\n  VictoryMap "))
        << "the win led through the transition to the result screen";
    EXPECT_THAT(run.out, HasSubstr("TypewriterLabel text=\"Tap Here To Back H"));
    EXPECT_TRUE(run.out.ends_with("kUserWinStar (int) = 3\nHome\n")) << "the tutorial's end leads to the home menu";

    // The custom hero unlocked for 1000 honors and raised to level 2 by the
    // map's 100 experience (its growth added once to each stat); the map's 50
    // honors; the next two story rows opened; three stars; the glove the win
    // dropped. The home menu puts the mode back to none.
    const std::vector<std::string> expected = {
        "+DataItem#3",
        "DataHero#1.Atk: 150.0 -> 200.0",
        "DataHero#1.Crit: 1.1 -> 2.2",
        "DataHero#1.Def: 25.0 -> 35.0",
        "DataHero#1.HeroExp: 0.0 -> 100.0",
        "DataHero#1.HeroLv: 1 -> 2",
        "DataHero#1.HeroTotalExp: 100.0 -> 250.0",
        "DataHero#1.HeroUpExp: 100.0 -> 150.0",
        "DataHero#1.Hp: 2000.0 -> 2700.0",
        "DataHero#1.Ki: 1350.0 -> 1800.0",
        "DataHero#1.Unlock: Yes -> No",
        "DataItem#3.AtkAdd:  -> 15.0",
        "DataItem#3.CritAdd:  -> 0.0",
        "DataItem#3.DefAdd:  -> 0.0",
        "DataItem#3.HeroUsed:  -> Unknow",
        "DataItem#3.HpAdd:  -> 0.0",
        "DataItem#3.ID:  -> 3",
        "DataItem#3.ItemImage:  -> WhiteGlove1Sao.png",
        "DataItem#3.ItemLv:  -> White",
        "DataItem#3.ItemName:  -> WhiteGlove1Sao",
        "DataItem#3.ItemStar:  -> 1",
        "DataItem#3.ItemType:  -> Glove",
        "DataItem#3.KiAdd:  -> 0.0",
        "DataItem#3.UpLv:  -> 1",
        "DataItem#3.Used:  -> No",
        "DataMap#2.MapUnlock: Yes -> No",
        "DataMap#3.MapUnlock: Yes -> No",
        "setting kUserHonors: int 1200 -> int 250",
        "setting kUserTutorial: int 1 -> int 10",
        "setting kUserWinStar: int 0 -> int 3",
    };
    EXPECT_THAT(Changes(before, stores()), ElementsAreArray(expected));
}
