#include <gtest/gtest.h>

#include <string>

#include "battle/DDirect.h"
#include "engine/Label.h"
#include "maps/TeamMap.h"
#include "tests/maps/MapSceneTest.h"

// The fee of every team map, charged through its own card: the card and the
// confirm box show the row's Money, and Ok with exactly that many honors
// pays it to 0 and stores the map fought. One row per team map.
namespace {

// The seeded fees in team map order (1..64).
constexpr int kSeededFees[64] = {150,  300,   450,   600,   750,   900,   1050,  1200,  1350,  1500,  1650,  1800, 1950,
                                 2100, 2250,  2400,  2550,  2700,  2850,  3000,  3150,  3300,  3450,  3600,  3750, 3900,
                                 4050, 4200,  4350,  4500,  4650,  4800,  4950,  5100,  5250,  5400,  5550,  5700, 5850,
                                 6000, 6300,  6600,  6900,  7200,  7500,  7800,  8100,  8400,  8700,  9000,  9300, 9600,
                                 9900, 10200, 10500, 10800, 11100, 11700, 12300, 12900, 13500, 14100, 14700, 16500};

class TeamMapFee : public MapSceneTest, public testing::WithParamInterface<int> {};

TEST_P(TeamMapFee, TheCardAndTheBoxShowTheRowsFeeAndOkPaysExactlyIt) {
    const int id = GetParam();
    const int fee = kSeededFees[id - 1];
    execute("UPDATE DataMapTeam SET MapUnlock = 'No'");
    settings().setIntegerForKey(kUserModeGame, ModeTeam);
    settings().setIntegerForKey(kUserHonors, fee);
    settings().setIntegerForKey(kUserLastTeamMap, id);
    TeamMap* team = open<TeamMap>();
    ASSERT_NE(team, nullptr);
    ASSERT_EQ(team->PageMap, (id - 1) / 8);
    const size_t card = static_cast<size_t>((id - 1) % 8);
    EXPECT_EQ(team->ListLbMoney[card]->getString(), std::to_string(fee));
    ASSERT_TRUE(tap(team->ListFightBt[card]));
    advance(0.3f);
    ASSERT_TRUE(shown(team->BtOkMessage));
    EXPECT_EQ(team->LbCost->getString(), std::to_string(fee));
    EXPECT_EQ(team->LbMessage1->getString(), "Cost");
    ASSERT_TRUE(tap(team->BtOkMessage));
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 0);
    EXPECT_EQ(settings().getIntegerForKey(kUserLastTeamMap), id);
    advance(0.6f);
    EXPECT_NE(screen<DDirect>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(EveryTeamMap, TeamMapFee, testing::Range(1, 65), [](const testing::TestParamInfo<int>& info) {
    return "TeamMap" + std::to_string(info.param);
});

}  // namespace
