#include <map>

#include "TeamFixture.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "fighter/Character.h"

namespace {

// Every call of the turn engine closes one step of a round: the round's
// start (count 0) or turn `count`. A step closed twice means an action
// handed the turn on twice.
void ExpectEachStepClosedOnce(const TeamGame& g) {
    std::map<std::pair<int, int>, int> calls;
    for (const auto& key : g.RoundLog) ++calls[key];
    for (const auto& [key, n] : calls) {
        EXPECT_EQ(n, 1) << "round " << key.first << " count " << key.second;
    }
}

}  // namespace

TEST_F(TeamTest, SetUpBuildsBothSidesFromTheMapAndTheTeam) {
    setTeam({"Rellan", "Unknow", "Hero", "NoSuchHero"});
    TeamGame* g = open();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->Enemies.size(), 4u);
    ASSERT_EQ(g->Heroes.size(), 2u);  // slots naming no hero stay empty
    EXPECT_EQ(g->Heroes[0]->getHero().HeroName, "Rellan");
    EXPECT_EQ(g->Heroes[1]->getHero().HeroName, "Hero");
    EXPECT_EQ(g->EnemyData[1].HeroName, "GoCryv");
    EXPECT_EQ(g->EnemySkillLevel, 0);
    EXPECT_EQ(g->TurnCount, 0);
    EXPECT_EQ(g->PlayerTurnIndex, -2);
    EXPECT_EQ(g->EnemyTurnIndex, -1);
    EXPECT_EQ(store().getIntegerForKey(kUserWinStar), 7);
    for (engine::MenuItem* b : {g->BtAttack, g->BtTrans, g->BtHighTrans, g->BtSkillA, g->BtSkillB, g->BtSkillC}) {
        EXPECT_FALSE(usable(b));
    }
    // The opening: the first turn (player slot 0) opens the buttons at 3.7 s.
    advance(3.6f);
    EXPECT_EQ(g->TurnCount, 0);
    advance(0.7f);
    EXPECT_EQ(g->TurnCount, 1);
    EXPECT_TRUE(usable(g->BtAttack));
    EXPECT_TRUE(usable(g->BtPause));
}

TEST_F(TeamTest, AMapOutOfRangeFallsBackToTheFirstMap) {
    store().setIntegerForKey(kUserLastTeamMap, 500);
    TeamGame* g = open();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->MapId, 1);
    EXPECT_EQ(g->Enemies.size(), 4u);
}

TEST_F(TeamTest, NoHeroToFightGoesHome) {
    setTeam({"Unknow", "Unknow", "Unknow", "Unknow"});
    open();
    step();
    EXPECT_EQ(screen(), "Home");
}

TEST_F(TeamTest, StrongTeamWinsInRoundOneAndHandsOverThreeStars) {
    sql("UPDATE DataHero SET Atk = 1000000, Hp = 1000000");
    TeamGame* g = open();
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(playUntil([&] { return game() == nullptr; }, 200));
    EXPECT_EQ(screen(), "DDirect");
    EXPECT_EQ(store().getIntegerForKey(kUserWinStar), 3);
    ASSERT_TRUE(playUntil([&] { return screen() == "VictoryMap"; }, 12));
}

TEST_F(TeamTest, ThreeRoundsWithoutDeathsEndInOneDefeatWhenTheLastTurnIsSkipped) {
    // Nobody can fall: the heroes hit for nothing (0 stays 0; a critical
    // does 1) and cannot be worn down. Slot 3 is empty, so count 24 of
    // round 3 (player slot 3) passes at once and ends the battle from inside
    // the skipped turn.
    setTeam({"Hero", "Rellan", "Drasko", "Unknow"});
    sql("UPDATE DataHero SET Atk = 0, Hp = 100000000");
    TeamGame* g = open();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->Heroes.size(), 3u);
    int turns = 0;
    ASSERT_TRUE(playUntil([&] { return g->Decided; }, 1200, [&](TeamGame& t) {
        ++turns;
        touchNode(t.BtAttack);
    }));
    EXPECT_EQ(g->WinStar, 0);
    EXPECT_EQ(turns, 3 * 9);  // three player turns per fighter and round
    ExpectEachStepClosedOnce(*g);
    ASSERT_EQ(g->RoundLog.size(), 3u * 25u);
    EXPECT_EQ(g->RoundLog.back(), std::make_pair(3, 24));  // the skipped turn decides
    ASSERT_TRUE(playUntil([&] { return game() == nullptr; }, 5));
    EXPECT_EQ(screen(), "DDirect");
    EXPECT_EQ(store().getIntegerForKey(kUserWinStar), 0);
}
