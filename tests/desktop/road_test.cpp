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

// The battle tutorial's first two lessons played by touches: the pad (a
// steering move arms the lesson timer), then a walk up to the enemy and an
// attack that lands, which opens the combo lesson.
constexpr char kMoveAndAttackLessons[] =
    "wait 10\n"
    "drag 260 204 330 214 0.5\n"
    "release\n"
    "wait 6.2\n"
    "wait 8.7\n"
    "drag 260 204 340 204 0.3\n"
    "wait 0.15\n"
    "release\n"
    "wait 0.2\n"
    "tap F.png\n"
    "wait 8.6\n"
    "dump\n";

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

TEST_F(Road, StoryRoadOfTheTutorialToItsComboLesson) {
    ASSERT_EQ(play("wait 20\n").status, 0);
    const StoreSnapshot before = stores();

    const ChildRun run = play(std::string("wait 20\n") + kToTheFirstBattle + kMoveAndAttackLessons + "settings\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("StoryMap\nSelectHero\nGameScene\n"));
    EXPECT_THAT(run.out, HasSubstr("TypewriterLabel text=\"Now, You Try To Use Combo \""))
        << "the landed attack opened the combo lesson";

    const std::vector<std::string> expected = {
        "DataHero#1.Unlock: Yes -> No",  // the custom hero, unlocked by the tutorial
        "setting kUserHonors: int 1200 -> int 200",
        "setting kUserModeGame: int 0 -> int 1",
        "setting kUserTutorial: int 1 -> int 5",
    };
    EXPECT_THAT(Changes(before, stores()), ElementsAreArray(expected));
}
