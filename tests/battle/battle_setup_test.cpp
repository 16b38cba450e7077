#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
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

struct ModeCase {
    int mode;
    size_t heroes;
    size_t enemies;
    int round;
    const char* stage;  // "" for the drawn survival stage
    const char* clock;  // "" for no clock
};

std::ostream& operator<<(std::ostream& out, const ModeCase& c) {
    return out << "mode " << c.mode;
}

int AIModeOf(const std::string& difficulty, bool wide, int mode) {
    return fighter::LookUpDifficulty(difficulty, wide, mode).value().aiMode;
}

class EveryMode : public BattleSceneTest, public testing::WithParamInterface<ModeCase> {};

}  // namespace

// Settings: story map 1 (row 0), free map 3 (row 2, "Lissar"), arena 2
// ("Extreme", no stars), two-player heroes "Hero" and "Rellan".
TEST_P(EveryMode, BuildsItsFightersStageMusicAndHud) {
    const ModeCase& c = GetParam();
    const bool wide = IsWideStageMode(c.mode);
    engine::seedRandom(kSeed);
    const int stageDraw = IsSurvivalMode(c.mode) ? engine::random(0, kSurvivalPictureDraws - 1) : -1;
    const std::string track = BattleTrack(engine::random(1, kBattleTrackDraws));
    engine::seedRandom(kSeed);

    GameScene* battle = Start(c.mode);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->ModeGame, c.mode);
    EXPECT_EQ(battle->IsWideStage, wide);
    EXPECT_EQ(battle->Round, c.round);
    EXPECT_TRUE(battle->IsActionRunning);
    EXPECT_FALSE(battle->IsTutorialFreeze);
    EXPECT_TRUE(battle->isScheduledUpdate());
    EXPECT_EQ(audio().lastMusic(), track);
    const std::string stage = stageDraw >= 0 ? SurvivalPicture(stageDraw) : c.stage;
    EXPECT_EQ(battle->BackGround1->getResourceName(), stage);
    EXPECT_EQ(battle->BackGround2->getResourceName(), stage);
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
        EXPECT_EQ(hero->getMaxCombo(), MaxComboByLevel(hero->GetHeroLv()));
        EXPECT_EQ(hero->getAIMode(),
                  AIModeOf(AIDifficulty(battle->PlayerData[slot].HeroStar, 4, true, c.round, wide), wide, c.mode));
        const engine::Vec2 start = battle->GetStartPointHero(static_cast<int>(slot), false);
        const bool waitsBelow = IsBossMode(c.mode) && slot == 1;
        EXPECT_FLOAT_EQ(hero->getPositionX(), start.x);
        EXPECT_FLOAT_EQ(hero->getPositionY(), waitsBelow ? -1000.0f : start.y);
        EXPECT_EQ(hero->isVisible(), !waitsBelow);
        EXPECT_EQ(hero->SpriteAvatar->getPosition(), battle->GetLocalIcon(static_cast<int>(slot), false));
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
        EXPECT_EQ(enemy->getMaxCombo(), MaxComboByLevel(enemy->GetHeroLv()));
        EXPECT_EQ(enemy->getDefRate(), battle->SetDefRate(battle->Heroes[0], enemy));
        EXPECT_EQ(
            enemy->getAIMode(),
            AIModeOf(AIDifficulty(battle->EnemyData[i].HeroStar, wide ? 4 : 0, false, c.round, wide), wide, c.mode));
        if (wide) {
            EXPECT_EQ(enemy->getHuongHero(), -1);
            EXPECT_EQ(enemy->getPosition(), battle->GetStartPointHero(0, true));
        }
    }

    // The HUD nodes this mode builds; the others stay null.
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

INSTANTIATE_TEST_SUITE_P(
    Battle, EveryMode,
    testing::Values(ModeCase{ModeStory, 1, 5, 1, "nen1.png", ""}, ModeCase{ModeStoryTwo, 2, 5, 1, "nen1.png", ""},
                    ModeCase{ModeStoryTimed, 1, 5, 1, "nen1.png", "99"},
                    ModeCase{ModeStoryTwoTimed, 2, 5, 1, "nen1.png", "99"},
                    ModeCase{ModeFree, 1, 1, 3, "nen1.png", "99"}, ModeCase{ModeSurvival, 1, 8, 1, "", "0"},
                    ModeCase{ModeArena, 1, 1, 1, "nen2.png", "99"}, ModeCase{ModeBoss1, 2, 1, 1, "nen1.png", ""},
                    ModeCase{ModeBoss2, 2, 1, 1, "nen4.png", ""}, ModeCase{ModeBoss3, 2, 1, 1, "nen3.png", ""},
                    ModeCase{ModeBoss4, 2, 1, 1, "nen5.png", ""}, ModeCase{ModeBoss5, 2, 1, 1, "nen6.png", ""},
                    ModeCase{ModeBoss6, 2, 1, 1, "nen1.png", ""}));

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
    battle->Round = 2;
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
    settings().setIntegerForKey(kUserTutorial, TutorialBattle);
    GameScene* tutorial = Start(ModeStory);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->IsTutorialFreeze);
    EXPECT_FLOAT_EQ(tutorial->TutorialTime, 0.0f);
    const int level = tutorial->DataMaps[static_cast<size_t>(tutorial->MapIndex)].MapLv;
    ASSERT_GT(level, 0);
    EXPECT_EQ(tutorial->EnemyData[0].HeroLv, level + 2);
    EXPECT_FLOAT_EQ(tutorial->EnemyData[0].Atk, static_cast<float>((70 * level + 200) * 0.8 * 0.7));

    for (int step : {static_cast<int>(TutorialDone), static_cast<int>(TutorialBattleDone)}) {
        settings().setIntegerForKey(kUserTutorial, step);
        GameScene* battle = GameScene::create();
        ASSERT_NE(battle, nullptr);
        EXPECT_FALSE(battle->IsTutorialFreeze) << "step " << step;
        EXPECT_FLOAT_EQ(battle->EnemyData[0].Atk,
                        static_cast<float>((70 * level + 200) * 0.8 * (step == TutorialDone ? 1.0 : 0.7)))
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
    const Case cases[] = {{0, 0, false, 1.0},  {1, 1, true, 0.7},    {4, 4, true, 0.7},
                          {5, 5, true, 0.7},   {6, 0, false, 1.0},   {9, 0, false, 1.0},
                          {10, 10, false, 0.7}, {11, 11, false, 0.7}, {13, 0, false, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        settings().setIntegerForKey(kUserTutorial, c.stored);
        GameScene* battle = StartSeeded(ModeStory, 1);
        ASSERT_NE(battle, nullptr);
        EXPECT_EQ(battle->TutorialStep, c.step);
        EXPECT_EQ(battle->IsTutorialFreeze, c.lessons);
        EXPECT_EQ(battle->BtSkip != nullptr, c.lessons) << "the lessons build their overlay";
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
    battle->KillCount = 1;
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
