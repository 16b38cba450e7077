#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "BattleSceneTest.h"
#include "battle/BattleModes.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

using namespace battle;

namespace {

// What an enemy shows for the team map chosen last, whatever mode is fought.
struct TeamMapCase {
    int mode;
    int teamMap;
    int flags;           // 1, 2 and 4 for the three finisher flags; -1 for the drawn pair
    const char* shadow;  // first frame of the shadow loop
    const char* finish;  // the finisher sprite's frame; "" where the draw decides
};

std::ostream& operator<<(std::ostream& out, const TeamMapCase& c) {
    return out << "mode " << c.mode << ", team map " << c.teamMap;
}

int Flags(const Character* f) {
    return (f->HasFinishAction1 ? 1 : 0) | (f->HasFinishAction2 ? 2 : 0) | (f->HasFinishAction3 ? 4 : 0);
}

engine::SpriteFrame* Frame(const std::string& name) {
    return engine::SpriteFrameCache::getInstance().findSpriteFrame(name);
}

class EnemiesByTeamMap : public BattleSceneTest, public testing::WithParamInterface<TeamMapCase> {};

}  // namespace

TEST_P(EnemiesByTeamMap, TakeFinisherAndShadowFromTheSetting) {
    const TeamMapCase& c = GetParam();
    settings().setIntegerForKey(kUserLastTeamMap, c.teamMap);
    GameScene* battle = Start(c.mode);
    ASSERT_NE(battle, nullptr);
    ASSERT_FALSE(battle->Enemies.empty());
    for (const Character* enemy : battle->Enemies) {
        SCOPED_TRACE(enemy->getHero().HeroName);
        EXPECT_EQ(enemy->LastTeamMap, c.teamMap);
        EXPECT_EQ(enemy->SpriteShadow->getSpriteFrame(), Frame(c.shadow));
        if (c.flags >= 0) {
            EXPECT_EQ(Flags(enemy), c.flags);
            EXPECT_EQ(enemy->SpriteFinish->getSpriteFrame(), Frame(c.finish));
        } else {
            EXPECT_TRUE(enemy->HasFinishAction3);
            EXPECT_TRUE(enemy->HasFinishAction1 || enemy->HasFinishAction2);
        }
    }
    // The player's side is judged by its battle name alone: the custom hero.
    const Character* hero = battle->Heroes.at(0);
    EXPECT_EQ(Flags(hero), 2);
    EXPECT_EQ(hero->SpriteShadow->getSpriteFrame(), Frame("bong31.png"));
}

INSTANTIATE_TEST_SUITE_P(EveryMode, EnemiesByTeamMap,
                         testing::Values(TeamMapCase{ModeStory, 0, 0, "bong11.png", "NamDam_03.png"},
                                         TeamMapCase{ModeStory, 4, 1, "bong31.png", "NamDam_03.png"},
                                         TeamMapCase{ModeFree, 7, 2, "bong21.png", "daoGio_00.png"},
                                         TeamMapCase{ModeStory, 8, -1, "bong21.png", ""},
                                         TeamMapCase{ModeStory, 12, 1, "bong31.png", "NamDam_03.png"},
                                         TeamMapCase{ModeBoss2, 12, 1, "bong31.png", "NamDam_03.png"},
                                         TeamMapCase{ModeSurvival, 64, -1, "bong21.png", ""},
                                         TeamMapCase{ModeArena, 5, 0, "bong11.png", "NamDam_03.png"}));

// On the eighth map of a group every enemy draws its pair from 0 to 2: 1
// alone on a 1, 2 alone on a 2 or both on a 0, and the last drawn effect is
// the one the finisher sprite shows.
TEST_F(BattleSceneTest, EnemiesOfAnEighthTeamMapDrawTheirFinishers) {
    settings().setIntegerForKey(kUserLastTeamMap, 64);
    const int kFlagsOfDraw[] = {1 | 2 | 4, 1 | 4, 2 | 4};
    std::set<int> seen;
    for (int draw = 0; draw <= 2; ++draw) {
        SCOPED_TRACE(testing::Message() << "draw " << draw);
        engine::test::AnswerEveryDraw({{0, 2, draw}});
        GameScene* battle = StartSeeded(ModeStory, kSeed);
        ASSERT_NE(battle, nullptr);
        for (const Character* enemy : battle->Enemies) {
            const int flags = Flags(enemy);
            EXPECT_EQ(flags, kFlagsOfDraw[draw]);
            seen.insert(flags);
            const char* finish = enemy->HasFinishAction2 ? "daoGio_00.png" : "NamDam_03.png";
            EXPECT_EQ(enemy->SpriteFinish->getSpriteFrame(), Frame(finish)) << "flags " << flags;
        }
    }
    EXPECT_EQ(seen, (std::set<int>{1 | 4, 2 | 4, 1 | 2 | 4}));
}
