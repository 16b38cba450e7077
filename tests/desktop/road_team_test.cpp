#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "road_fixture.h"

// The team road of the mode panel: four heroes picked as the team, the first
// team map paid for, the turn-based battle fought to its result and the
// result screen left for the team maps.
namespace {

using road_test::Changes;
using road_test::PlayedRoad;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// From the home menu: the mode panel, the four first heroes chosen one after
// the other, the team maps, the first map's fight and its fee confirmed.
std::string ToTheTeamBattle() {
    std::string moves = "tap MapBt.png\nwait 3\ntap TeamBt.png\nwait 5\nscene\ntap SelectedHero.png\nwait 1\n";
    for (int i = 0; i < 3; ++i) moves += "tap TapRight.png\nwait 1\ntap SelectedHero.png\nwait 1\n";
    return moves + "tap FightBt.png\nwait 4\nscene\ntap MapTeamFight.png\nwait 3\ntap OkBt.png\nwait 4\nscene\n";
}

// `turns` player turns, each an attack as soon as the turn's buttons come
// up; a turn that never comes is an error of the run.
std::string Attacks(int turns) {
    std::string moves;
    for (int i = 0; i < turns; ++i) moves += "waitfor F.png 30\ntap F.png\nwait 1\n";
    return moves;
}

// What the road to the battle stores: the four heroes as the team, the map
// fought and the first map's fee of 150 honors.
const std::vector<std::string> kTeamPaidFor = {
    "DataTeam#1.Hero1Name: Unknow -> Hero",        "DataTeam#1.Hero2Name: Unknow -> Rellan",
    "DataTeam#1.Hero3Name: Unknow -> Drasko",      "DataTeam#1.Hero4Name: Unknow -> Tavik",
    "setting kUserHonors: int 50000 -> int 49850", "setting kUserLastTeamMap: (none) -> int 1",
    "setting kUserModeGame: int 0 -> int 8",
};

// `more` added to the changes of the road to the battle, in the order
// Changes lists them.
std::vector<std::string> AfterTheFee(std::vector<std::string> more) {
    more.insert(more.end(), kTeamPaidFor.begin(), kTeamPaidFor.end());
    std::sort(more.begin(), more.end());
    return more;
}

class TeamRoad : public PlayedRoad {
  protected:
    // The four first heroes unlocked; `trained` gives them the attack,
    // defence and hit points training would have given, at level 1.
    road_test::StoreSnapshot prepareTeam(bool trained) {
        prepare({{"kUserHonors", 50000}});
        if (trained) {
            EXPECT_EQ(road_test::RunSql(data(), "UPDATE DataHero SET Atk = 400, Def = 60, Hp = 12000 WHERE ID <= 4"),
                      "");
        }
        return unlockHeroes(4);
    }
};

TEST_F(TeamRoad, TeamMapsFromTheTeamToTheTeamBattle) {
    const auto before = prepareTeam(false);
    const std::string out = road(ToTheTeamBattle() + "wait 12\nscene\n");
    EXPECT_THAT(out, HasSubstr("SelectHero\nTeamMap\nDDirect\nTeamGame\n"));
    EXPECT_THAT(Changes(before, stores()), ElementsAreArray(kTeamPaidFor));
}

TEST_F(TeamRoad, TeamBattleWonToItsResult) {
    const auto before = prepareTeam(true);
    const std::string out = road(ToTheTeamBattle() + "wait 12\nscene\n" + Attacks(18) +
                                 "waitfor CloseBt.png 300\nscene\nwait 15\ndump\ntap CloseBt.png\nwait 3\nscene\n");
    EXPECT_THAT(out, HasSubstr("DDirect\nTeamGame\nVictoryMap\n"));
    EXPECT_THAT(out, HasSubstr("Sprite image=Victory.png pos=(667,364) visible=1"));
    EXPECT_THAT(out, HasSubstr("Label text=\"+50Exp\" pos=(247,108) visible=1"));
    EXPECT_TRUE(out.ends_with("TeamMap\n"));
    // Won in the second round: two stars on the map, half its 100 experience
    // for each of the four, the next map opened; a team battle pays no
    // honors, so only the fee has left them. The first map's odds are 3, two
    // stars add 2: with the seed the first drop's roll of 0..5 gives 1, a
    // green glove of the map's star 1; the second's gives 1 too and its
    // grade roll of 0..6 gives 1, so a second green glove; the gem roll of
    // 0..7 gives 6, no gems. A green glove keeps the glove's attack 15 and
    // defence 1.
    EXPECT_THAT(out, HasSubstr("Sprite image=GreenGlove1Sao.png"));
    std::vector<std::string> changes = {
        "DataHero#1.HeroExp: 0.0 -> 50.0",      "DataHero#2.HeroExp: 0.0 -> 50.0", "DataHero#3.HeroExp: 0.0 -> 50.0",
        "DataHero#4.HeroExp: 0.0 -> 50.0",      "DataMapTeam#1.MapStar: 0 -> 2",   "DataMapTeam#2.MapUnlock: Yes -> No",
        "setting kUserWinStar: int 0 -> int 2",
    };
    for (const std::string id : {"3", "4"}) {
        const std::string row = "DataItem#" + id;
        for (const std::string& field :
             {"+" + row, row + ".AtkAdd:  -> 15.0", row + ".CritAdd:  -> 0.0", row + ".DefAdd:  -> 1.0",
              row + ".HeroUsed:  -> Unknow", row + ".HpAdd:  -> 0.0", row + ".ID:  -> " + id,
              row + ".ItemImage:  -> GreenGlove1Sao.png", row + ".ItemLv:  -> Green",
              row + ".ItemName:  -> GreenGlove1Sao", row + ".ItemStar:  -> 1", row + ".ItemType:  -> Glove",
              row + ".KiAdd:  -> 0.0", row + ".UpLv:  -> 1", row + ".Used:  -> No"})
            changes.push_back(field);
    }
    EXPECT_THAT(Changes(before, stores()), ElementsAreArray(AfterTheFee(changes)));
}

// Untrained, the four lose in the first round: the fee stays paid and the
// result screen pays nothing.
TEST_F(TeamRoad, TeamBattleLostToItsResult) {
    const auto before = prepareTeam(false);
    const std::string out = road(ToTheTeamBattle() + "wait 12\nscene\n" + Attacks(16) +
                                 "waitfor CloseBt.png 300\nscene\nwait 15\ndump\ntap CloseBt.png\nwait 3\nscene\n");
    EXPECT_THAT(out, HasSubstr("DDirect\nTeamGame\nVictoryMap\n"));
    EXPECT_THAT(out, HasSubstr("Sprite image=LoseText.png pos=(667,364) visible=1"));
    EXPECT_THAT(out, HasSubstr("Label text=\"+0Exp\" pos=(247,108) visible=1"));
    EXPECT_TRUE(out.ends_with("TeamMap\n"));
    // The outcome handed over is 0 as the battle's start left it.
    EXPECT_THAT(Changes(before, stores()), ElementsAreArray(kTeamPaidFor));
}

}  // namespace
