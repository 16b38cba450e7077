#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "road_fixture.h"

// The battle roads of the mode panel other than the story and the team: a
// free map fought to its result, survival and the arena up to their battle
// and fought on to their result. The heroes they take are unlocked in the
// data folder first.
namespace {

using road_test::Changes;
using road_test::PlayedRoad;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

class MapRoad : public PlayedRoad {
  protected:
    // `training`, when given, is what training did to the heroes' stats
    // ("Atk = 3000").
    road_test::StoreSnapshot prepareWithHeroes(int heroes, const std::string& training = "") {
        prepare({{"kUserHonors", 50000}});
        if (!training.empty()) {
            EXPECT_EQ(
                road_test::RunSql(data(), "UPDATE DataHero SET " + training + " WHERE ID <= " + std::to_string(heroes)),
                "");
        }
        return unlockHeroes(heroes);
    }
};

// `taps` attacks in series of six, facing left, then right, then left
// again, each a finger on the attack button's place, as a player hammers it:
// between waves and stages the button fades away and comes back, and a tap
// there while it is away is not heard. `waiting` leaves more time between
// the taps, for fights that go on through waves.
constexpr char kAttackButton[] = "1217 124";

std::string Attacks(int taps, bool waiting) {
    const std::string attack =
        std::string(waiting ? "wait 0.3\n" : "") + "touch " + kAttackButton + "\nrelease\nwait 0.3\n";
    std::string moves;
    for (int tap = 0; tap < taps; ++tap) {
        if (tap % 6 == 0)
            moves += tap % 12 == 0 ? "drag 240 204 200 204 0.1\nrelease\n" : "drag 260 204 300 204 0.1\nrelease\n";
        moves += attack;
    }
    return moves;
}

// A bout: facing left and attacking six times, then the same facing right.
std::string Bouts(int count) {
    return Attacks(12 * count, false);
}

// Ten bouts, then the hero stands until it falls: the result screen comes
// whenever the fall does.
TEST_F(MapRoad, FreeMapBattleLostPaysPartOfTheMap) {
    const auto before = prepareWithHeroes(1);
    const std::string out = road(
        "tap MapBt.png\nwait 3\ntap FreeBt.png\nwait 5\nscene\ntap SelectDot.png\nwait 2\n"
        "tap MapFightBt.png\nwait 4\nscene\ntap SelectedHero.png\nwait 9\nscene\n" +
        Bouts(10) + "waitfor CloseBt.png 300\nscene\nwait 15\ndump\ntap CloseBt.png\nwait 3\nscene\n");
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

// A trained hero clears the first waves, then stands until it falls: the
// score is paid as experience, nothing else is written, and the result
// screen closes onto the home menu with the mode left at survival.
TEST_F(MapRoad, SurvivalFoughtToItsResult) {
    const auto before = prepareWithHeroes(1, "Atk = 3000");
    const std::string out =
        road("tap MapBt.png\nwait 3\ntap SurvivalBt.png\nwait 5\nscene\ntap SelectedHero.png\nwait 9\nscene\n" +
             Attacks(84, true) + "waitfor CloseBt.png 900\nscene\nwait 15\ndump\ntap CloseBt.png\nwait 3\nscene\n");
    EXPECT_THAT(out, HasSubstr("SelectHero\nGameScene\nVictoryMap\n"));
    EXPECT_THAT(out, HasSubstr(" You Get Reward 560 Exps!\""));
    EXPECT_THAT(out, HasSubstr("Label text=\"Lv.4\" pos=(22,394) visible=1"));
    EXPECT_THAT(out, HasSubstr("Label text=\"15%\" pos=(192,354) visible=1"));
    EXPECT_TRUE(out.ends_with("Home\n"));
    // A score of 560, paid as experience: from level 1 the levels begin at
    // 100, 250 and 500 and the next at 900, so three levels (steps of 150,
    // 250 and 400) and three times the growth of the five stats; 60 of the
    // 400 of level 4 make 15 %.
    EXPECT_THAT(Changes(before, stores()), ElementsAreArray(std::vector<std::string>{
                                               "DataHero#1.Atk: 3000.0 -> 3150.0",
                                               "DataHero#1.Crit: 1.1 -> 4.4",
                                               "DataHero#1.Def: 25.0 -> 55.0",
                                               "DataHero#1.HeroExp: 0.0 -> 560.0",
                                               "DataHero#1.HeroLv: 1 -> 4",
                                               "DataHero#1.HeroTotalExp: 100.0 -> 900.0",
                                               "DataHero#1.HeroUpExp: 100.0 -> 400.0",
                                               "DataHero#1.Hp: 2000.0 -> 4100.0",
                                               "DataHero#1.Ki: 1350.0 -> 2700.0",
                                               "setting kUserModeGame: int 0 -> int 6",
                                               "setting kUserWinStar: int 0 -> int 560",
                                           }));
}

// A hero trained far beyond the first difficulty clears all eight stages:
// the full run's honors, no experience, the difficulty raised, and back on
// the arena screen its new star lands on the card. Every chain restarts when
// the hero turns away from its target, so the eighth stage's enemy needs the
// attacks up to the last few before it falls.
TEST_F(MapRoad, ArenaClearedToItsResult) {
    // Strong enough to clear the eight stages within the scripted taps: the
    // taps that land while a stage change runs do nothing.
    const auto before = prepareWithHeroes(1, "Atk = 9000, Def = 300, Hp = 30000");
    const std::string out = road(
        "tap MapBt.png\nwait 3\ntap ArenaBt.png\nwait 5\nscene\ntap MapArena1.png\nwait 3\n"
        "tap MapFightBt.png\nwait 4\nscene\ntap SelectedHero.png\nwait 9\nscene\n" +
        Attacks(419, true) + "waitfor CloseBt.png 900\nscene\nwait 15\ndump\ntap CloseBt.png\nwait 8\nscene\n");
    EXPECT_THAT(out, HasSubstr("ArenaMap\nSelectHero\nGameScene\nVictoryMap\n"));
    EXPECT_THAT(out, HasSubstr("Label text=\"You Defeated 8 Enemies\" pos=(667,554) visible=1"));
    EXPECT_THAT(out, HasSubstr("Label text=\"540\" pos=(1147,559) visible=1"));
    EXPECT_TRUE(out.ends_with("ArenaMap\n"));
    // "Normal" raised: enemy level 5 + 10, the drop level + 1, one star (its
    // honors step counts the stars before the raise: none).
    EXPECT_THAT(Changes(before, stores()), ElementsAreArray(std::vector<std::string>{
                                               "DataArena#1.ItemsDropLv: 1 -> 2",
                                               "DataArena#1.MapsLv: 5 -> 15",
                                               "DataArena#1.MapsStar: 0 -> 1",
                                               "DataArena#1.Uplv: 0 -> 1",
                                               "setting kUserHonors: int 50000 -> int 50540",
                                               "setting kUserModeGame: int 0 -> int 7",
                                               "setting kUserWinStar: int 0 -> int 7",
                                           }));
}

}  // namespace
