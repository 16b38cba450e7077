#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>

#include "BattleSceneTest.h"
#include "battle/BattleModes.h"
#include "battle/BattleSetupRules.h"
#include "battle/EnemyRules.h"
#include "common/RecordingAdHost.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Random.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "fighter/FighterTables.h"
#include "home/Home.h"

using namespace battle;

namespace {

// What a fighter of a row is made with: its level, difficulty (Boss 0 ...
// VeryEasy 5), defence rate (the level gap's band plus the difficulty) and
// longest combo (3 up to level 10, 4 to 20, 6 above 40).
struct FighterRow {
    int level;
    int aiMode;
    int defRate;
    int maxCombo;
};

// The stage and the music as the player meets them: the track is drawn from
// 1 to 4 in every mode ("MorvaneIG.mp3", "MorvaneIG2.mp3", "nhacnen3.mp3",
// "nhacnen4.mp3"); survival alone draws its stage too, from 0 to 5, before
// the track ("nen1.png", "nen4.png", "nen5.png", "nen3.png", "nen6.png",
// "nen2.png"). The other modes take the stage of their map or boss.
struct Staging {
    int stageDraw;  // survival's draw from 0 to 5; -1 where nothing is drawn
    const char* stage;
    int trackDraw;  // the draw from 1 to 4
    const char* track;
};
void PrintTo(const Staging& row, std::ostream* out) {
    *out << row.stage << ", " << row.track;
}

struct ModeCase {
    int mode;
    size_t heroes;
    size_t enemies;
    int round;
    Staging staging;
    const char* clock;  // "" for no clock
    int heroAIMode;     // both heroes: star 1, attack slot 4
    std::vector<engine::Vec2> heroStarts;
    std::vector<FighterRow> enemyRows;
};

std::ostream& operator<<(std::ostream& out, const ModeCase& c) {
    return out << "mode " << c.mode;
}

class EveryMode : public BattleSceneTest, public testing::WithParamInterface<ModeCase> {};

}  // namespace

// Settings: story map 1 (row 0), free map 3 (row 2, "Lissar"), arena 2
// ("Extreme", no stars), two-player heroes "Hero" and "Rellan".
TEST_P(EveryMode, BuildsItsFightersStageAndMusic) {
    const ModeCase& c = GetParam();
    const bool wide = IsWideStageMode(c.mode);
    const Staging& staging = c.staging;
    std::vector<Draw> draws;
    if (staging.stageDraw >= 0) draws.push_back({0, 5, staging.stageDraw});
    draws.push_back({1, 4, staging.trackDraw});
    AnswerDraws(draws);

    GameScene* battle = Start(c.mode);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->ModeGame, c.mode);
    EXPECT_EQ(battle->IsWideStage, wide);
    EXPECT_EQ(battle->Round, c.round);
    EXPECT_TRUE(battle->IsActionRunning());
    EXPECT_FALSE(battle->IsTutorialFreeze());
    EXPECT_TRUE(battle->isScheduledUpdate());
    EXPECT_EQ(audio().lastMusic(), staging.track);
    ASSERT_FALSE(audio().calls().empty());
    EXPECT_TRUE(audio().calls().back().loop) << "the battle music loops";
    EXPECT_EQ(battle->BackGround1->getResourceName(), staging.stage);
    EXPECT_EQ(battle->BackGround2->getResourceName(), staging.stage);
    EXPECT_FLOAT_EQ(battle->BackGround2->getPositionX() - battle->BackGround1->getPositionX(), 2271.0f);
    EXPECT_FLOAT_EQ(battle->BackGround1->getScaleY(), 1.25f);

    // The player's side.
    ASSERT_EQ(battle->Heroes.size(), c.heroes);
    ASSERT_EQ(battle->PlayerData.size(), c.heroes);
    const float scale = wide ? 0.95f : 0.85f;
    for (size_t slot = 0; slot < c.heroes; ++slot) {
        SCOPED_TRACE(testing::Message() << "hero " << slot);
        Character* hero = battle->Heroes[slot];
        EXPECT_EQ(hero->getParent(), battle->LayerBattle);
        EXPECT_EQ(hero->SpriteAvatar->getParent(), battle);
        EXPECT_EQ(hero->getHuongHero(), 1);
        EXPECT_FLOAT_EQ(hero->getScales(), scale);
        EXPECT_EQ(hero->getDefRate(), 4);
        EXPECT_FALSE(hero->getIsMoveBar());
        EXPECT_EQ(hero->getIndexAttack(), 4);
        EXPECT_EQ(hero->GetHeroLv(), 1);
        EXPECT_EQ(hero->getMaxCombo(), 3);
        EXPECT_EQ(hero->getAIMode(), c.heroAIMode);
        const bool waitsBelow = IsBossMode(c.mode) && slot == 1;
        EXPECT_EQ(hero->getPosition(), c.heroStarts.at(slot));
        EXPECT_EQ(hero->isVisible(), !waitsBelow);
        // The portrait's entry point off the left edge.
        EXPECT_EQ(hero->SpriteAvatar->getPosition(), slot == 0 ? engine::Vec2(-363, 664) : engine::Vec2(-363, 679));
    }

    // The enemies of the first round.
    ASSERT_EQ(battle->Enemies.size(), c.enemies);
    ASSERT_EQ(battle->EnemyData.size(), c.enemies);
    for (size_t i = 0; i < c.enemies; ++i) {
        SCOPED_TRACE(testing::Message() << "enemy " << i);
        Character* enemy = battle->Enemies[i];
        EXPECT_EQ(enemy->GetHeroName(), battle->EnemyData[i].HeroName);
        EXPECT_FLOAT_EQ(enemy->getScales(), scale);
        EXPECT_EQ(enemy->getIndexAttack(), wide ? 4 : 0);
        EXPECT_EQ(enemy->getIsMoveBar(), HasOverheadEnemyBar(c.mode));
        EXPECT_EQ(enemy->BarHp->getParent(),
                  HasOverheadEnemyBar(c.mode) ? static_cast<engine::Node*>(battle->LayerBattle) : battle);
        const FighterRow& row = c.enemyRows.at(i);
        EXPECT_EQ(enemy->GetHeroLv(), row.level);
        EXPECT_EQ(enemy->getAIMode(), row.aiMode);
        EXPECT_EQ(enemy->getDefRate(), row.defRate);
        EXPECT_EQ(enemy->getMaxCombo(), row.maxCombo);
        if (wide) {
            EXPECT_EQ(enemy->getHuongHero(), -1);
            EXPECT_EQ(enemy->getPosition(), engine::Vec2(1697, 154));
        }
    }

    // Every fighter reads the battle's one copy of the skill and outfit rows.
    ASSERT_FALSE(battle->FighterData->skills.empty());
    for (const std::vector<Character*>* side : {&battle->Heroes, &battle->Enemies}) {
        for (const Character* fighter : *side) {
            EXPECT_EQ(&fighter->ListDataSkill(), &battle->FighterData->skills) << fighter->GetHeroName();
            EXPECT_EQ(&fighter->ListDataEditHero(), &battle->FighterData->outfits) << fighter->GetHeroName();
        }
    }
}

// The HUD nodes each mode builds; the others stay null.
TEST_P(EveryMode, BuildsTheHudNodesOfItsMode) {
    const ModeCase& c = GetParam();
    const bool wide = IsWideStageMode(c.mode);
    GameScene* battle = Start(c.mode);
    ASSERT_NE(battle, nullptr);
    const BattleClock clock = ClockOf(c.mode);
    ASSERT_EQ(battle->LbTime != nullptr, clock != BattleClock::None);
    if (battle->LbTime != nullptr) {
        EXPECT_EQ(battle->LbTime->getString(), c.clock);
        EXPECT_EQ(battle->LbTime->getOpacity(), 0);
    }
    EXPECT_EQ(battle->TimeCount, clock == BattleClock::CountDown ? 99 : 0);
    for (engine::Node* node :
         {static_cast<engine::Node*>(battle->BgRound), static_cast<engine::Node*>(battle->LbRound),
          static_cast<engine::Node*>(battle->LbExpScore), static_cast<engine::Node*>(battle->LbExpValue),
          static_cast<engine::Node*>(battle->LbEnemy), static_cast<engine::Node*>(battle->LbEnemyCount)}) {
        EXPECT_EQ(node != nullptr, IsSurvivalMode(c.mode));
        if (node != nullptr) {
            EXPECT_FALSE(node->isVisible());
        }
    }
    EXPECT_EQ(battle->LbScore != nullptr, IsArenaMode(c.mode));
    EXPECT_EQ(battle->ScoreBar != nullptr, IsArenaMode(c.mode));
    EXPECT_EQ(battle->BtChange != nullptr, IsTwoHeroMode(c.mode));
    EXPECT_EQ(battle->LbPlayer != nullptr, HasHeroMarker(c.mode));
    EXPECT_EQ(battle->SpecialBg2 != nullptr, wide);
    EXPECT_EQ(battle->SpecEffect3 != nullptr, wide);
    EXPECT_EQ(battle->SpecEffect4 != nullptr, wide);
    EXPECT_EQ(battle->MenuGame->getChildrenCount(), IsTwoHeroMode(c.mode) ? 16u : 15u);
    if (battle->BtChange != nullptr) {
        EXPECT_FALSE(battle->BtChange->isVisible());
        EXPECT_FALSE(battle->BtChange->isEnabled());
    }
}

// Heroes "Hero" and "Rellan" at level 1, star 1: "Normal" (3), or "Easy"
// (4) in free play, whose battle counts as round 3. Story map 1 is level 0:
// enemies of levels 2, 2, 4, 4, 6, star 1, "VeryEasy" (5), gap 0 to 10 (3).
// Free map 3 (level 2): one enemy of level 7, "Easy" (round 3, slot 4).
// Survival: rows 0, 2, ... 14 of levels 0 to 15; stars 1, then 2 ("Easy")
// from level 11. Arena "Extreme": level 1 + 10, star 2, "Hard" (2). Boss:
// level 50 (the floor), star 5, "Boss" (0), gap above 20 (1).
const std::vector<FighterRow> kStoryEnemies = {{2, 5, 8, 3}, {2, 5, 8, 3}, {4, 5, 8, 3}, {4, 5, 8, 3}, {6, 5, 8, 3}};
const std::vector<FighterRow> kBossEnemy = {{50, 0, 1, 6}};
const std::vector<FighterRow> kSurvivalEnemies = {{0, 5, 9, 3}, {2, 5, 8, 3},  {4, 5, 8, 3},  {6, 5, 8, 3},
                                                  {8, 5, 8, 3}, {10, 5, 8, 3}, {12, 4, 6, 4}, {15, 4, 6, 4}};
const std::vector<engine::Vec2> kNarrowOne = {{-363, 284}};
const std::vector<engine::Vec2> kNarrowTwo = {{-363, 284}, {-363, 184}};
const std::vector<engine::Vec2> kWideOne = {{-363, 154}};
const std::vector<engine::Vec2> kBossTwo = {{-363, 154}, {-363, -1000}};  // the partner waits below

ModeCase Boss(int mode, Staging staging) {
    return {mode, 2, 1, 1, staging, "", 3, kBossTwo, kBossEnemy};
}

// Story and free map 1 and 3 stand on "nen1.png" (maps 1 to 15); arena
// "Extreme" with no stars on "nen2.png"; the bosses on their own stages.
INSTANTIATE_TEST_SUITE_P(
    Battle, EveryMode,
    testing::Values(
        ModeCase{ModeStory, 1, 5, 1, {-1, "nen1.png", 1, "MorvaneIG.mp3"}, "", 3, kNarrowOne, kStoryEnemies},
        ModeCase{ModeStoryTwo, 2, 5, 1, {-1, "nen1.png", 2, "MorvaneIG2.mp3"}, "", 3, kNarrowTwo, kStoryEnemies},
        ModeCase{ModeStoryTimed, 1, 5, 1, {-1, "nen1.png", 3, "nhacnen3.mp3"}, "99", 3, kNarrowOne, kStoryEnemies},
        ModeCase{ModeStoryTwoTimed, 2, 5, 1, {-1, "nen1.png", 4, "nhacnen4.mp3"}, "99", 3, kNarrowTwo, kStoryEnemies},
        ModeCase{ModeFree, 1, 1, 3, {-1, "nen1.png", 1, "MorvaneIG.mp3"}, "99", 4, kWideOne, {{7, 4, 7, 3}}},
        ModeCase{ModeSurvival, 1, 8, 1, {3, "nen3.png", 2, "MorvaneIG2.mp3"}, "0", 3, kNarrowOne, kSurvivalEnemies},
        ModeCase{ModeArena, 1, 1, 1, {-1, "nen2.png", 3, "nhacnen3.mp3"}, "99", 3, kWideOne, {{11, 2, 5, 4}}},
        Boss(ModeBoss1, {-1, "nen1.png", 4, "nhacnen4.mp3"}), Boss(ModeBoss2, {-1, "nen4.png", 1, "MorvaneIG.mp3"}),
        Boss(ModeBoss3, {-1, "nen3.png", 2, "MorvaneIG2.mp3"}), Boss(ModeBoss4, {-1, "nen5.png", 3, "nhacnen3.mp3"}),
        Boss(ModeBoss5, {-1, "nen6.png", 4, "nhacnen4.mp3"}), Boss(ModeBoss6, {-1, "nen1.png", 1, "MorvaneIG.mp3"})));

// Survival's stage comes from its own draw, every one of the six, and the
// track's draw follows it.
class SurvivalDraw : public BattleSceneTest, public testing::WithParamInterface<Staging> {};

TEST_P(SurvivalDraw, StandsOnTheStageOfItsDraw) {
    const Staging& staging = GetParam();
    AnswerDraws({{0, 5, staging.stageDraw}, {1, 4, staging.trackDraw}});
    GameScene* battle = Start(ModeSurvival);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->BackGround1->getResourceName(), staging.stage);
    EXPECT_EQ(battle->BackGround2->getResourceName(), staging.stage);
    EXPECT_EQ(audio().lastMusic(), staging.track);
}

INSTANTIATE_TEST_SUITE_P(
    Battle, SurvivalDraw,
    testing::Values(Staging{0, "nen1.png", 4, "nhacnen4.mp3"}, Staging{1, "nen4.png", 3, "nhacnen3.mp3"},
                    Staging{2, "nen5.png", 2, "MorvaneIG2.mp3"}, Staging{3, "nen3.png", 1, "MorvaneIG.mp3"},
                    Staging{4, "nen6.png", 4, "nhacnen4.mp3"}, Staging{5, "nen2.png", 1, "MorvaneIG.mp3"}),
    [](const testing::TestParamInfo<Staging>& info) { return "Draw" + std::to_string(info.param.stageDraw); });

TEST_F(BattleSceneTest, StoryEnemiesEnterOffTheRightEdgeOnFiveLanesWithTheirNames) {
    GameScene* battle = Start(ModeStory);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->EnemyNames, (std::vector<std::string>{"GoCryv", "GoGumo", "GoVorix", "Tubbo", "Tornel"}));
    const std::set<float> lanes = {334, 284, 234, 184, 134};
    for (Character* enemy : battle->Enemies) {
        EXPECT_FLOAT_EQ(enemy->getPositionX(), 1667.0f);
        EXPECT_TRUE(lanes.count(enemy->getPositionY())) << enemy->getPositionY();
        EXPECT_EQ(enemy->getHuongHero(), -1);
        EXPECT_TRUE(enemy->isVisible());
        EXPECT_EQ(enemy->BarHp->getOpacity(), 0) << "over-head bars start transparent";
        EXPECT_FALSE(enemy->SpriteAvatar->isVisible());
    }
    // Round 2: new enemies stand 1000 right of the hero facing left, or 1200
    // left of it facing right, hidden until their round begins.
    battle->Score.StartAtRound(2);
    battle->EnemyData.clear();
    battle->GetDataEnemy();
    const float heroX = battle->Heroes[0]->getPositionX();
    for (int i = 0; i < 5; ++i) {
        battle->InitEnemy(i);
        Character* enemy = battle->Enemies.back();
        EXPECT_FALSE(enemy->isVisible());
        const float expectedX = enemy->getHuongHero() < 0 ? heroX + 1000.0f : heroX - 1200.0f;
        EXPECT_FLOAT_EQ(enemy->getPositionX(), expectedX);
    }
}

TEST_F(BattleSceneTest, SecondChapterStageAndEnemiesAndTheBannerHidden) {
    RecordingAdHost host;
    settings().setIntegerForKey(kUserLastStoryMap, 16);  // row 15, first map of the second chapter
    GameScene* battle = Start(ModeStory);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(host.calls, std::vector<std::string>{"hideBotAd"});
    EXPECT_EQ(battle->MapIndex, 15);
    EXPECT_EQ(battle->BackGround1->getResourceName(), "nen4.png");
    const std::vector<std::string> expected = {battle->DataMaps[8].MapName, battle->DataMaps[10].MapName,
                                               battle->DataMaps[12].MapName, battle->DataMaps[14].MapName,
                                               battle->DataMaps[15].MapName};
    EXPECT_EQ(battle->EnemyNames, expected);
}

TEST_F(BattleSceneTest, LeavingRemovesEveryNodeAndStopsTheUpdate) {
    engine::RefPtr<GameScene> battle = Start(ModeArena);
    ASSERT_TRUE(battle);
    director()->replaceScene(engine::Scene::create());
    step();
    EXPECT_EQ(battle->getChildrenCount(), 0u);
    EXPECT_FALSE(battle->isScheduledUpdate());
}

TEST_F(BattleSceneTest, SurvivalStartsOnTheFirstWaveWithEnemiesOnBothSides) {
    settings().setIntegerForKey(kUserLastStoryMap, 40);
    GameScene* battle = Start(ModeSurvival);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->MapId, 0);
    EXPECT_EQ(battle->MapIndex, 0);
    for (size_t i = 0; i < battle->Enemies.size(); ++i) {
        Character* enemy = battle->Enemies[i];
        EXPECT_EQ(battle->EnemyData[i].HeroName, battle->DataMaps[2 * i].MapName);
        EXPECT_FLOAT_EQ(enemy->getPositionX(), enemy->getHuongHero() < 0 ? 1667.0f : -333.0f);
    }
}

TEST_F(BattleSceneTest, StoryTutorialWeakensEnemiesAndFreezesThem) {
    settings().setIntegerForKey(kUserLastStoryMap, 31);
    settings().setIntegerForKey(kUserTutorial, MainTutorialStep::Battle);
    GameScene* tutorial = Start(ModeStory);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->IsTutorialFreeze());
    EXPECT_FLOAT_EQ(tutorial->TutorialTime(), 0.0f);
    const int level = tutorial->DataMaps[static_cast<size_t>(tutorial->MapIndex)].MapLv;
    ASSERT_GT(level, 0);
    EXPECT_EQ(tutorial->EnemyData[0].HeroLv, level + 2);
    EXPECT_FLOAT_EQ(tutorial->EnemyData[0].Atk, static_cast<float>((70 * level + 200) * 0.8 * 0.7));

    for (int step : {static_cast<int>(MainTutorialStep::Done), static_cast<int>(MainTutorialStep::BattleDone)}) {
        settings().setIntegerForKey(kUserTutorial, step);
        GameScene* battle = GameScene::create();
        ASSERT_NE(battle, nullptr);
        EXPECT_FALSE(battle->IsTutorialFreeze()) << "step " << step;
        EXPECT_FLOAT_EQ(battle->EnemyData[0].Atk,
                        static_cast<float>((70 * level + 200) * 0.8 * (step == MainTutorialStep::Done ? 1.0 : 0.7)))
            << "the weakening lasts while the main tutorial runs";
    }
}

// The main tutorial's step at set-up, below, at and above each edge: 1 to 5
// start the lessons instead of the intro, and every step above 0 weakens the
// story enemies. A stored number that is no step of the tutorial (6 to 9 are
// the battle's own, never stored) counts as the finished tutorial.
TEST_F(BattleSceneTest, TutorialStepEdgesAtSetUp) {
    struct Case {
        int stored;
        int step;
        bool lessons;
        double weakening;
    };
    const Case cases[] = {{0, 0, false, 1.0},   {1, 1, true, 0.7},    {4, 4, true, 0.7},
                          {5, 5, true, 0.7},    {6, 0, false, 1.0},   {9, 0, false, 1.0},
                          {10, 10, false, 0.7}, {11, 11, false, 0.7}, {13, 0, false, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        settings().setIntegerForKey(kUserTutorial, c.stored);
        GameScene* battle = StartSeeded(ModeStory, 1);
        ASSERT_NE(battle, nullptr);
        EXPECT_EQ(battle->TutorialStep(), c.step);
        EXPECT_EQ(battle->IsTutorialFreeze(), c.lessons);
        EXPECT_EQ(battle->BtSkip() != nullptr, c.lessons) << "the lessons build their overlay";
        EXPECT_EQ(battle->ImgBattle->getNumberOfRunningActions() > 0, !c.lessons) << "the intro plays its banner";
        const int level = battle->DataMaps[static_cast<size_t>(battle->MapIndex)].MapLv;
        EXPECT_FLOAT_EQ(battle->EnemyData[0].Atk, static_cast<float>((70 * level + 200) * 0.8 * c.weakening));
    }
}

// The world pieces around each fighter as it is made, before the start
// moves anything: the damage text, shadow and guard spark by the body, the
// beam sprites 650 units ahead, an enemy's over-head bar above its head.
TEST_F(BattleSceneTest, FightersWorldPiecesAtCreation) {
    struct Case {
        int mode;
        float barDy, barSx, barSy;
    };
    for (const Case& c : {Case{ModeStory, 130, 0.27f, 0.65f}, Case{ModeBoss3, 140, 0.35f, 0.75f}}) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        director()->replaceScene(engine::Scene::create());
        step();
        settings().setIntegerForKey(kUserModeGame, c.mode);
        director()->replaceScene(GameScene::createScene());
        director()->mainLoop(0.0f);  // the scene change; no action has run yet
        GameScene* battle = Battle();
        ASSERT_NE(battle, nullptr);
        const float kx = director()->getVisibleSize().width / 1334, ky = director()->getVisibleSize().height / 768;
        std::vector<Character*> fighters{battle->Heroes[0]};
        fighters.insert(fighters.end(), battle->Enemies.begin(), battle->Enemies.end());
        for (Character* f : fighters) {
            const engine::Vec2 at = f->getPosition();
            const float facing = static_cast<float>(f->getHuongHero());
            const auto near = [&](const engine::Node* node, float dx, float dy) {
                EXPECT_NEAR(node->getPositionX(), at.x + dx * kx, 0.01f);
                EXPECT_NEAR(node->getPositionY(), at.y + dy * ky, 0.01f);
            };
            near(f->LbHit, 0, 45);
            near(f->SpriteShadow, 0, -10);
            near(f->SpriteDef, 0, 12);
            near(f->SpriteAura, 0, 0);
            for (const engine::Node* ahead :
                 std::vector<const engine::Node*>{f->SpriteZant, f->SpriteZantNho, f->SpriteCauZant, f->SpriteFinish}) {
                near(ahead, 650 * facing, 0);
            }
            if (f == battle->Heroes[0]) continue;
            for (const engine::Node* bar : std::vector<const engine::Node*>{f->SpriteEmptyHp, f->BarLostHp, f->BarHp}) {
                EXPECT_EQ(bar->getParent(), battle->LayerBattle);
                near(bar, 10 * facing, c.barDy);
                EXPECT_NEAR(bar->getScaleX(), c.barSx * kx, 1e-4f);
                EXPECT_NEAR(bar->getScaleY(), c.barSy * ky, 1e-4f);
                EXPECT_EQ(bar->getOpacity(), 0);
            }
        }
    }
}

TEST_F(BattleSceneTest, MusicOffStartsNoMusic) {
    settings().setBoolForKey(kUserMusic, false);
    ASSERT_NE(Start(ModeFree), nullptr);
    EXPECT_EQ(audio().lastMusic(), "");
}

TEST_F(BattleSceneTest, FreeBattleOnAnExtraMapFightsTheMapBefore) {
    settings().setIntegerForKey(kUserLastFreeMap, 4);  // row 3 is an extra map
    GameScene* battle = Start(ModeFree);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->EnemyNames, std::vector<std::string>{"Lissar"});
    EXPECT_EQ(battle->EnemyData[0].HeroLv, 3 + 5);
}

TEST_F(BattleSceneTest, ArenaStartsOnTheChapterOfItsDifficultyAndStars) {
    Sql("UPDATE DataArena SET MapsStar = ? WHERE ID = ?", {3, 2});
    GameScene* battle = Start(ModeArena);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->Arena.MapLv, "Extreme");
    EXPECT_EQ(battle->MapIndex, 24);
    EXPECT_EQ(battle->BackGround1->getResourceName(), "nen5.png");
    EXPECT_EQ(battle->EnemyNames.size(), 64u);
    const DataHero& first = battle->EnemyData[0];
    EXPECT_EQ(first.HeroName, battle->EnemyNames[24]);
    EXPECT_EQ(first.HeroLv, battle->Heroes[0]->GetHeroLv() + 10);
    EXPECT_EQ(first.HeroStar, 2);

    // A later stage stands 1000 in front of the hero, facing it, at its height.
    Character* hero = battle->Heroes[0];
    hero->setHuongHero(-1);
    hero->setPosition(600.0f, 200.0f);
    battle->Score.CountKill();  // the second stage
    battle->GetDataArenas();
    EXPECT_EQ(battle->Arena.MapsLv, 60 + 4);
    battle->InitEnemy(0);
    Character* next = battle->Enemies.back();
    EXPECT_EQ(next->getHuongHero(), 1);
    EXPECT_FLOAT_EQ(next->getPositionX(), 600.0f - 1000.0f);
    EXPECT_FLOAT_EQ(next->getPositionY(), 200.0f);
}

TEST_F(BattleSceneTest, BossLevelFollowsTheStrongerHeroWithAFloor) {
    Sql("UPDATE DataHero SET HeroLv = ? WHERE HeroName = ?", {30, "Hero"});
    Sql("UPDATE DataHero SET HeroLv = ? WHERE HeroName = ?", {60, "Rellan"});
    GameScene* battle = Start(ModeBoss6);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->EnemyData[0].HeroName, "Kaltor");
    EXPECT_EQ(battle->EnemyData[0].HeroLv, 70);
    EXPECT_EQ(battle->EnemyData[0].HeroStar, 5);
    EXPECT_EQ(battle->Enemies[0]->getMaxCombo(), 6);
    EXPECT_EQ(battle->Heroes[1]->getMaxCombo(), 6);
    EXPECT_EQ(battle->Heroes[0]->getMaxCombo(), 5);
}

TEST_F(BattleSceneTest, TwoHeroSlotNamingNoHeroLeavesOneFighter) {
    Sql("UPDATE Data2Player SET Hero1Name = ?, Hero2Name = ?", {"Rellan", "Unknow"});
    GameScene* battle = Start(ModeStoryTwo);
    ASSERT_NE(battle, nullptr);
    ASSERT_EQ(battle->Heroes.size(), 1u);
    EXPECT_EQ(battle->PlayerData[0].HeroName, "Rellan");
}

// Inputs that name nothing fall back to what exists; when nothing can be
// fought the screen goes home and nothing is written.
TEST_F(BattleSceneTest, StaleInputsFallBack) {
    Sql("UPDATE DataHero SET Unlock = ? WHERE HeroName = ?", {"No", "Tavik"});
    settings().setStringForKey(kUserLastHero, "Vanished");
    settings().setIntegerForKey(kUserLastStoryMap, 2);  // an extra map
    GameScene* story = Start(ModeStory);
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->LastHero, "Tavik");
    EXPECT_EQ(story->PlayerData.at(0).HeroName, "Tavik");
    EXPECT_EQ(story->MapIndex, 0);
    EXPECT_EQ(story->EnemyNames.back(), "Tornel");

    settings().setIntegerForKey(kUserLastArenaMap, 9);
    settings().setIntegerForKey(kUserModeGame, ModeArena);
    GameScene* arena = GameScene::create();
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(arena->Arena.ID, 1);

    Sql("UPDATE Data2Player SET Hero1Name = ?, Hero2Name = ?", {"Unknow", "Gone"});
    settings().setIntegerForKey(kUserModeGame, ModeBoss1);
    GameScene* boss = GameScene::create();
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(boss->Heroes.size(), 1u);
    EXPECT_EQ(boss->PlayerData[0].HeroName, "Tavik");
    EXPECT_EQ(boss->EnemyData[0].HeroLv, 50);
}

namespace {
bool WentHome(engine::Scene* scene) {
    return scene != nullptr && scene->getChildrenCount() == 1 &&
           dynamic_cast<Home*>(scene->getChildren().at(0)) != nullptr;
}
}  // namespace

TEST_F(BattleSceneTest, NothingToFightGoesHomeAndChangesNothing) {
    engine::LogRecorder log;
    for (int mode : {static_cast<int>(ModeNone), static_cast<int>(ModeTeam), 15, -3}) {
        settings().setIntegerForKey(kUserModeGame, mode);
        EXPECT_EQ(GameScene::create(), nullptr) << "mode " << mode;
        EXPECT_TRUE(WentHome(GameScene::createScene())) << "mode " << mode;
    }
    EXPECT_TRUE(log.contains("no battle: mode 8 is no battle of this screen"));

    // A hero that is gone with no owned hero to stand in.
    settings().setStringForKey(kUserLastHero, "Vanished");
    settings().setIntegerForKey(kUserModeGame, ModeStory);
    EXPECT_TRUE(WentHome(GameScene::createScene()));
    EXPECT_EQ(settings().getStringForKey(kUserLastHero), "Vanished");
    EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), ModeStory);
    const std::string music = audio().lastMusic();
    EXPECT_TRUE(music.empty() || music == "BgSound.mp3") << "no battle music for a battle that never starts: " << music;
}

TEST_F(BattleSceneTest, DatabaseThatCannotBeReadGoesHome) {
    const std::string path = writableDir() + "/" + kGameDatabaseFile;
    ASSERT_EQ(std::remove(path.c_str()), 0);
    settings().setIntegerForKey(kUserModeGame, ModeStory);
    EXPECT_EQ(GameScene::create(), nullptr);
    EXPECT_FALSE(std::ifstream(path).good()) << "the battle leaves no empty database behind";
    EXPECT_TRUE(WentHome(GameScene::createScene()));

    std::ofstream(path) << "not a database at all";
    EXPECT_TRUE(WentHome(GameScene::createScene()));
    std::ifstream kept(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not a database at all");

    ASSERT_EQ(std::remove(path.c_str()), 0);
    {
        Database* db = Database::sharedDB();
        ASSERT_TRUE(db->OpenDBWithFileName(kGameDatabaseFile));
        ASSERT_TRUE(db->CreateDataMap());
        db->CloseDB();
    }
    EXPECT_TRUE(WentHome(GameScene::createScene())) << "a database without heroes";
}

// Heroes and maps read, but a table the fighters are dressed from could not
// be: that is no empty table, and no battle is fought on part of the records.
TEST_F(BattleSceneTest, ATableThatCannotBeReadGoesHome) {
    for (const char* table : {"DataEditHero", "DataSkill"}) {
        SCOPED_TRACE(table);
        Database* db = Database::sharedDB();
        ASSERT_TRUE(db->OpenDBWithFileName(kGameDatabaseFile));
        ASSERT_TRUE(db->Execute(std::string("DROP TABLE IF EXISTS ") + table));
        db->CloseDB();
        settings().setIntegerForKey(kUserModeGame, ModeStory);
        engine::LogRecorder log;
        EXPECT_TRUE(WentHome(GameScene::createScene()));
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "of the game database db.db could not be read"));
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, table));
        EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), ModeStory) << "nothing changed";
    }
}

// Stored values out of their ranges are read as the nearest value inside
// them: a hero's level 1 to 214, an enemy level 0 to 1,000,000, stars and
// money never below 0.
TEST_F(BattleSceneTest, StoredValuesOutsideTheirRangesAreReadInsideThem) {
    Sql("UPDATE DataHero SET HeroLv = ? WHERE HeroName = ?", {2147483647, "Hero"});
    Sql("UPDATE DataHero SET HeroLv = ? WHERE HeroName = ?", {-5, "Rellan"});
    GameScene* boss = Start(ModeBoss1);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->PlayerData[0].HeroLv, 214);
    EXPECT_EQ(boss->PlayerData[1].HeroLv, 1);
    EXPECT_EQ(boss->EnemyData[0].HeroLv, 224) << "ten above the top level";
    EXPECT_FLOAT_EQ(boss->EnemyData[0].Atk, 24940.0f);

    Sql("UPDATE DataArena SET MapsLv = ?, MoneysDrop = ?, MapsStar = ? WHERE ID = ?", {2147483647, -100000, 99, 2});
    GameScene* arena = StartSeeded(ModeArena, kSeed);
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(arena->Arena.MapsLv, 1000000);
    EXPECT_EQ(arena->Arena.MoneysDrop, 0);
    EXPECT_EQ(arena->Arena.MapsStar, 5);
    // Extreme, first stage: 30a + 150 with a = 1,000,000.
    EXPECT_FLOAT_EQ(arena->EnemyData[0].Atk, 30000150.0f);

    Sql("UPDATE DataMap SET MapLv = ? WHERE ID = ?", {-2147483647 - 1, 1});
    GameScene* story = StartSeeded(ModeStory, kSeed);
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->EnemyData[0].HeroLv, 2) << "map level 0 and two";
}

// The late game as the first start seeds it: every map, arena and wave fights
// at its own row's level, and no start warns about a row the game wrote.
TEST_F(BattleSceneTest, LateMapsArenaAndWavesFightAtTheirSeededLevels) {
    struct Case {
        const char* what;
        int mode;
        const char* key;
        int map;
        size_t enemy;
        int level;
        float hp, atk;
    };
    const Case cases[] = {
        // Map 118 at 522: (980 x 522 + 3000) x 0.31, 0.35 and 0.4; (70 x 522 + 200) x 0.8.
        {"story map 118, slot 0", ModeStory, kUserLastStoryMap, 118, 0, 524, 159513.6f, 29392},
        {"story map 118, slot 2", ModeStory, kUserLastStoryMap, 118, 2, 526, 180096, 29392},
        {"story map 118, slot 4", ModeStory, kUserLastStoryMap, 118, 4, 528, 205824, 36740 * 0.85f},
        // Map 120 at 550: 980 x 550 + 3000 = 542000.
        {"story map 120, slot 4", ModeStory, kUserLastStoryMap, 120, 4, 556, 542000 * 0.4f, 38700 * 0.85f},
        {"free map 120", ModeFree, kUserLastFreeMap, 120, 0, 555, 542000, 38700},
        // Legend raised five times, 180 + 5 x 50: 200A + 4000, 40A + 200.
        {"arena Legend at 430", ModeArena, kUserLastArenaMap, 3, 0, 1 + 15, 90000, 17400},
    };
    Sql("UPDATE DataArena SET MapsStar = 5, Uplv = 5, MapsLv = 430, MoneysDrop = 4000 WHERE ID = 3");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings().setIntegerForKey(c.key, c.map);
        engine::LogRecorder log;
        GameScene* battle = StartSeeded(c.mode, kSeed);
        ASSERT_NE(battle, nullptr);
        ASSERT_GT(battle->EnemyData.size(), c.enemy);
        const DataHero& enemy = battle->EnemyData[c.enemy];
        EXPECT_EQ(enemy.HeroLv, c.level);
        EXPECT_FLOAT_EQ(enemy.Hp, c.hp);
        EXPECT_FLOAT_EQ(enemy.Atk, c.atk);
        EXPECT_FLOAT_EQ(battle->Enemies[c.enemy]->GetHeroHp(), c.hp);
        EXPECT_FALSE(log.contains(engine::LogLevel::Warn, "is outside")) << "a seeded row read as damaged";
    }

    // Survival's sixth wave starts at row 75: slot k fights row 75 + 2k,
    // maps 76 (231), 78 (243) ... 90 (315), with 980L + 3000 hit points.
    engine::LogRecorder log;
    GameScene* survival = StartSeeded(ModeSurvival, kSeed);
    ASSERT_NE(survival, nullptr);
    survival->MapIndex = 75;
    survival->EnemyData.clear();
    survival->GetDataEnemy();
    ASSERT_EQ(survival->EnemyData.size(), 8u);
    const std::pair<int, float> waves[] = {{231, 229380}, {243, 241140}, {315, 311700}};
    const size_t slots[] = {0, 1, 7};
    for (size_t i = 0; i < std::size(slots); ++i) {
        const DataHero& enemy = survival->EnemyData[slots[i]];
        EXPECT_EQ(enemy.HeroLv, waves[i].first) << "slot " << slots[i];
        EXPECT_FLOAT_EQ(enemy.Hp, waves[i].second) << "slot " << slots[i];
    }
    EXPECT_FALSE(log.contains(engine::LogLevel::Warn, "is outside"));
}

// The custom hero is dressed over his body, trousers, shirt, then hair, when
// the battle sets him up and in each new form, while the depth rule moves
// him about the narrow stage.
TEST_F(BattleSceneTest, TheCustomHeroIsDressedTrousersShirtThenHairInEveryForm) {
    Sql("UPDATE DataEditHero SET Hair = 'TocVX', Shirt = 'AoVX', Pant = 'QuanVX'");
    GameScene* battle = Start(ModeStory);
    ASSERT_NE(battle, nullptr);
    battle->Gate.FreezeEnemies();
    advance(0.5f);
    const auto expectDressed = [](const Character* hero) {
        ASSERT_TRUE(hero->SpritePant != nullptr && hero->SpriteShirt != nullptr && hero->SpriteHair != nullptr);
        const engine::Node* layer = hero->getParent();
        ASSERT_NE(layer, nullptr);
        const auto& children = layer->getChildren();
        const auto drawn = [&](const engine::Node* node) {
            EXPECT_EQ(node->getParent(), layer);
            return std::find(children.begin(), children.end(), node) - children.begin();
        };
        EXPECT_LT(drawn(hero), drawn(hero->SpritePant)) << "the trousers over the body";
        EXPECT_LT(drawn(hero->SpritePant), drawn(hero->SpriteShirt)) << "the shirt over the trousers";
        EXPECT_LT(drawn(hero->SpriteShirt), drawn(hero->SpriteHair)) << "the hair over the shirt";
    };
    {
        SCOPED_TRACE("set-up");
        ASSERT_EQ(battle->Heroes.at(0)->getHero().HeroName, "Hero");
        expectDressed(battle->Heroes.at(0));
    }
    Character* next = battle->UpClassHero(battle->Heroes.at(0), false, battle->PlayerData.at(0), false);
    ASSERT_NE(next, nullptr);
    battle->Roster.ReplaceHero(0, next);
    advance(0.5f);
    SCOPED_TRACE("the second form");
    expectDressed(next);
}
