#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ChildProgram.h"
#include "road_fixture.h"
#include "road_scripts.h"
#include "road_store.h"

// A new player's road through the built program, headless, with a fresh data
// folder and a fixed seed; after each leg the two stores are read with SQLite
// and compared with what they held before it: the leg must have changed what
// it earns and nothing else.
namespace {

namespace fs = std::filesystem;
using desktop_test::ChildRun;
using road_test::Changes;
using road_test::StoreSnapshot;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using namespace road_test::scripts;

// The road's own starting points on top of the shared road fixture.
class Road : public road_test::PlayedRoad {
  protected:
    // A data folder of a player past the tutorial: the first start, then the
    // tutorial's end and the custom hero it unlocks written in the stores.
    void prepareTutorialDone() const {
        ASSERT_EQ(play("wait 20\n").status, 0);
        ASSERT_EQ(road_test::SetInteger(data(), "kUserTutorial", 0), "");
        ASSERT_EQ(road_test::RunSql(data(), "UPDATE DataHero SET Unlock = 'No' WHERE ID = 1"), "");
    }

    // Past the tutorial with chapter I cleared (the story rows up to the
    // first boss page's gate open), a second hero owned and `honors` held.
    void prepareChapterOneCleared(int honors) const {
        prepareTutorialDone();
        ASSERT_EQ(road_test::RunSql(data(),
                                    "UPDATE DataMap SET MapUnlock = 'No' WHERE ID <= 16;"
                                    "UPDATE DataHero SET Unlock = 'No' WHERE ID = 2"),
                  "");
        ASSERT_EQ(road_test::SetInteger(data(), "kUserHonors", honors), "");
    }
};

// What a win of the first story map writes for the custom hero at level 1,
// besides its honors and stars: the map's 100 experience raise the hero to
// level 2 (its growth added once to each stat), the next main map and the
// extra map beside it open, and the map's glove drops. `more` are the road's
// other changes; the whole list sorted as Changes gives it.
std::vector<std::string> FirstMapWon(std::vector<std::string> more) {
    more.insert(more.end(), {"+DataItem#3",
                             "DataHero#1.Atk: 150.0 -> 200.0",
                             "DataHero#1.Crit: 1.1 -> 2.2",
                             "DataHero#1.Def: 25.0 -> 35.0",
                             "DataHero#1.HeroExp: 0.0 -> 100.0",
                             "DataHero#1.HeroLv: 1 -> 2",
                             "DataHero#1.HeroTotalExp: 100.0 -> 250.0",
                             "DataHero#1.HeroUpExp: 100.0 -> 150.0",
                             "DataHero#1.Hp: 2000.0 -> 2700.0",
                             "DataHero#1.Ki: 1350.0 -> 1800.0",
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
                             "DataMap#3.MapUnlock: Yes -> No"});
    std::sort(more.begin(), more.end());
    return more;
}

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
        {"kUserUpdate", "int 1"},         {"kUserTutorial", "int 1"},  {"kUserModeGame", "int 0"},
        {"kUserWinStar", "int 0"},        {"kUserHonors", "int 1200"}, {"kUserGems", "int 10"},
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

    const ChildRun run = play(StoryRoad());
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
    const std::vector<std::string> expected = FirstMapWon({
        "DataHero#1.Unlock: Yes -> No",
        "setting kUserHonors: int 1200 -> int 250",
        "setting kUserTutorial: int 1 -> int 10",
        "setting kUserWinStar: int 0 -> int 3",
    });
    EXPECT_THAT(Changes(before, stores()), ElementsAreArray(expected));
}

TEST_F(Road, ASecondBattleLostByAHeroThatDoesNothing) {
    prepareTutorialDone();
    const StoreSnapshot before = stores();

    const ChildRun run = play(LostSecondBattle());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("GameScene\nVictoryMap\n"));
    EXPECT_THAT(run.out, HasSubstr("Sprite image=LoseText.png pos=(667,364) visible=1 opacity=255"));
    EXPECT_THAT(run.out, HasSubstr("Label text=\"+33Exp\""));
    EXPECT_TRUE(run.out.ends_with("StoryMap\n")) << "the result screen's close leads back to the story map";

    // A lost story battle pays a third of the map's experience and half its
    // honors: no level, no star, no unlock, no drop. The declined rating
    // request is stored too.
    const std::vector<std::string> expected = {
        "DataHero#1.HeroExp: 0.0 -> 33.0",
        "setting kUserHonors: int 1200 -> int 1225",
        "setting kUserModeGame: int 0 -> int 1",
        "setting kUserVote: int 1 -> int 0",
    };
    EXPECT_THAT(Changes(before, stores()), ElementsAreArray(expected));
}

TEST_F(Road, ASecondBattleWonAndItsResultScreenLeadsOn) {
    prepareTutorialDone();
    const StoreSnapshot before = stores();

    const ChildRun run = play(WonSecondBattle());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("Sprite image=Victory.png pos=(667,364) visible=1 opacity=255"));
    EXPECT_THAT(run.out, HasSubstr("Label text=\"+100Exp\" pos=(367,394) visible=1 opacity=255"));
    EXPECT_THAT(run.out, HasSubstr("Label text=\"Lv.2\""));
    EXPECT_THAT(run.out, HasSubstr("Sprite image=WhiteGlove1Sao.png pos=(1147,199) visible=1 opacity=255"))
        << "the dropped glove is shown";
    EXPECT_THAT(run.out, HasSubstr("Sprite image=GoldStar.png pos=(547,514) visible=1 opacity=255\n"
                                   "    Sprite image=GoldStar.png pos=(667,539) visible=1 opacity=255\n"
                                   "    Sprite image=GoldStar.png pos=(787,514) visible=1 opacity=255\n"))
        << "the three stars of the win";
    EXPECT_TRUE(run.out.ends_with("kUserWinStar (int) = 3\nStoryMap\n"))
        << "the result screen's close leads back to the story map";

    // A won story battle pays the map's 100 experience (level 2, the growth
    // added once to each stat) and its 50 honors, opens the next main map and
    // the extra map beside it, stores three stars for the map screen (story
    // maps keep no stars in their rows) and drops the map's glove. The
    // declined rating request is stored too.
    const std::vector<std::string> expected = FirstMapWon({
        "setting kUserHonors: int 1200 -> int 1250",
        "setting kUserModeGame: int 0 -> int 1",
        "setting kUserVote: int 1 -> int 0",
        "setting kUserWinStar: int 0 -> int 3",
    });
    EXPECT_THAT(Changes(before, stores()), ElementsAreArray(expected));
}

// The first boss page costs 1500 honors: with 2000 the fee is taken when hero
// selection starts the fight; with 1200 the boss map refuses, nothing is
// taken and the boss map stays (its stored mode with it). The paid fight is
// lost by two heroes of level 1 that do nothing: the result screen pays
// nothing, shows no stars and its close leads to the home menu, which puts
// the mode back to none.
TEST_F(Road, ABossFightPaidWithHonorsAndOneRefused) {
    struct Case {
        int honors;
        std::string script;
        std::vector<std::string> shown;
        std::vector<std::string> changes;
    };
    const Case cases[] = {
        {2000,
         std::string(kToTheFirstBoss) + kTwoHeroesToTheBossFight + kResultAndOut,
         {"BossMap\nGameScene\n", "Sprite image=Defeat.png pos=(667,364) visible=1 opacity=255",
          "Label text=\"+0Exp\" pos=(267,456) visible=1 opacity=255",
          "Label text=\"+0Exp\" pos=(267,216) visible=1 opacity=255",
          "Sprite image=HonorShop1.png pos=(1147,519) visible=0", "kUserModeGame (int) = 9\n",
          "kUserWinStar (int) = 0\nHome\n"},
         {"Data2Player#1.Hero1Name: Unknow -> Hero", "Data2Player#1.Hero2Name: Unknow -> Rellan",
          "setting kUserHonors: int 2000 -> int 500", "setting kUserVote: int 1 -> int 0"}},
        {1200,
         std::string(kToTheFirstBoss) + "scene\ndump\n",
         {"BossMap\nScene", "Label text=\"Not Enough Honors !!!\" pos=(667,444) visible=1"},
         {"setting kUserModeGame: int 0 -> int 9", "setting kUserVote: int 1 -> int 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.honors);
        prepareChapterOneCleared(c.honors);
        const StoreSnapshot before = stores();
        const ChildRun run = play(c.script);
        ASSERT_EQ(run.status, 0) << run.err;
        for (const std::string& shown : c.shown) EXPECT_THAT(run.out, HasSubstr(shown));
        EXPECT_THAT(Changes(before, stores()), ElementsAreArray(c.changes));
        fs::remove_all(data());
    }
}
