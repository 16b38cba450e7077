#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "road_fixture.h"

// The battle roads of the mode panel other than the story: a free map
// fought to its result, survival and the arena up to their battle, the team
// maps up to the team battle. The heroes they take are unlocked in the data
// folder first.
namespace {

using road_test::Changes;
using road_test::PlayedRoad;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

class MapRoad : public PlayedRoad {
  protected:
    road_test::StoreSnapshot prepareWithHeroes(int heroes) {
        prepare({{"kUserHonors", 50000}});
        return unlockHeroes(heroes);
    }
};

// A bout: facing left and attacking six times, then the same facing right.
std::string Bouts(int count) {
    std::string moves;
    for (int bout = 0; bout < count; ++bout) {
        for (const char* turn : {"drag 240 204 200 204 0.1\nrelease\n", "drag 260 204 300 204 0.1\nrelease\n"}) {
            moves += turn;
            for (int i = 0; i < 6; ++i) moves += "tap F.png\nwait 0.3\n";
        }
    }
    return moves;
}

TEST_F(MapRoad, FreeMapBattleLostPaysPartOfTheMap) {
    const auto before = prepareWithHeroes(1);
    const std::string out = road(
        "tap MapBt.png\nwait 3\ntap FreeBt.png\nwait 5\nscene\ntap SelectDot.png\nwait 2\n"
        "tap MapFightBt.png\nwait 4\nscene\ntap SelectedHero.png\nwait 9\nscene\n" +
        Bouts(15) + "wait 22\nscene\ndump\ntap CloseBt.png\nwait 3\nscene\n");
    EXPECT_THAT(out, HasSubstr("FreeMap\nSelectHero\nGameScene\n"));
    EXPECT_THAT(out, HasSubstr("Sprite image=LoseText.png pos=(667,364) visible=1"));
    EXPECT_TRUE(out.ends_with("FreeMap\n"));
    // Lost with the seed: a third of the map's 100 experience and half its 50
    // honors, no star; the mode stays free until the home menu.
    EXPECT_THAT(Changes(before, stores()), ElementsAreArray(std::vector<std::string>{
                                               "DataHero#1.HeroExp: 0.0 -> 33.0",
                                               "setting kUserHonors: int 50000 -> int 50025",
                                               "setting kUserModeGame: int 0 -> int 5",
                                           }));
}

TEST_F(MapRoad, SurvivalToItsBattle) {
    const auto before = prepareWithHeroes(1);
    const std::string out = road(
        "tap MapBt.png\nwait 3\ntap SurvivalBt.png\nwait 5\nscene\n"
        "tap SelectedHero.png\nwait 9\nscene\nwait 3\n");
    EXPECT_THAT(out, HasSubstr("SelectHero\nGameScene\n"));
    EXPECT_THAT(Changes(before, stores()), ElementsAreArray(std::vector<std::string>{
                                               "setting kUserModeGame: int 0 -> int 6",
                                           }));
}

TEST_F(MapRoad, ArenaToItsBattle) {
    const auto before = prepareWithHeroes(1);
    const std::string out = road(
        "tap MapBt.png\nwait 3\ntap ArenaBt.png\nwait 5\nscene\ntap MapArena1.png\nwait 3\n"
        "tap MapFightBt.png\nwait 4\nscene\ntap SelectedHero.png\nwait 9\nscene\nwait 3\n");
    EXPECT_THAT(out, HasSubstr("ArenaMap\nSelectHero\nGameScene\n"));
    EXPECT_THAT(Changes(before, stores()), ElementsAreArray(std::vector<std::string>{
                                               "setting kUserModeGame: int 0 -> int 7",
                                           }));
}

TEST_F(MapRoad, TeamMapsFromTheTeamToTheTeamBattle) {
    const auto before = prepareWithHeroes(4);
    std::string moves = "tap MapBt.png\nwait 3\ntap TeamBt.png\nwait 5\nscene\ntap SelectedHero.png\nwait 1\n";
    for (int i = 0; i < 3; ++i) moves += "tap TapRight.png\nwait 1\ntap SelectedHero.png\nwait 1\n";
    const std::string out = road(moves +
                                 "tap FightBt.png\nwait 4\nscene\ntap MapTeamFight.png\nwait 3\n"
                                 "tap OkBt.png\nwait 4\nscene\nwait 12\nscene\n");
    EXPECT_THAT(out, HasSubstr("SelectHero\nTeamMap\nDDirect\nTeamGame\n"));
    // The four heroes stored as the team; the first map's fee of 150 honors.
    EXPECT_THAT(Changes(before, stores()), ElementsAreArray(std::vector<std::string>{
                                               "DataTeam#1.Hero1Name: Unknow -> Hero",
                                               "DataTeam#1.Hero2Name: Unknow -> Rellan",
                                               "DataTeam#1.Hero3Name: Unknow -> Drasko",
                                               "DataTeam#1.Hero4Name: Unknow -> Tavik",
                                               "setting kUserHonors: int 50000 -> int 49850",
                                               "setting kUserLastTeamMap: (none) -> int 1",
                                               "setting kUserModeGame: int 0 -> int 8",
                                           }));
}

}  // namespace
