#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "BattleSceneTest.h"
#include "battle/DDirect.h"
#include "common/RecordingAdHost.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "support/ScreenTestSupport.h"

namespace {

// The battle's timelines, read at the instants their timetables name: the
// start (banner and hand-over of control), the result sequence and the
// round changes. Instants sit between the timetable's steps, so a frame more
// or less does not matter.
class BattleTimeline : public BattleSceneTest {
  protected:
    struct Instant {
        float at;  // seconds from the start of the timeline
        std::function<void(GameScene*)> check;
    };

    void Play(GameScene* battle, const std::vector<Instant>& instants, float started = 0.0f) {
        float now = started;
        for (const Instant& instant : instants) {
            SCOPED_TRACE("at " + std::to_string(instant.at) + " s");
            advance(instant.at - now);
            now = instant.at;
            instant.check(battle);
            if (HasFatalFailure()) return;
        }
    }

    // A design point, from the visible centre.
    static engine::Vec2 At(float dx, float dy) {
        const engine::Size size = engine::Director::getInstance()->getVisibleSize();
        const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
        return {origin.x + size.width / 2 + size.width * dx / 1334.0f,
                origin.y + size.height / 2 + size.height * dy / 768.0f};
    }
    static float Scale(float s) { return s * engine::Director::getInstance()->getVisibleSize().width / 1334.0f; }
};

}  // namespace

// The start of a timed battle: the banner slams in, holds and rises away by
// 2.05 s, the clock fades in after it, and control starts at 2.3 s with the
// pad and the buttons growing in over 0.2 s.
TEST_F(BattleTimeline, StartBannerAndTheHandOverOfControl) {
    GameScene* battle = Start(ModeStoryTimed);
    ASSERT_NE(battle, nullptr);
    battle->Gate.FreezeEnemies();
    const std::vector<Instant> instants = {
        {0.0f,
         [](GameScene* b) {
             EXPECT_TRUE(b->ImgBattle->isVisible());
             EXPECT_EQ(b->ImgBattle->getOpacity(), 0);
             EXPECT_FLOAT_EQ(b->ImgBattle->getScaleX(), Scale(20));
             EXPECT_TRUE(b->IsActionRunning());
             EXPECT_EQ(b->Heroes[0]->getheroActionState(), HeroStateBusy);
         }},
        {0.3f,
         [](GameScene* b) {
             EXPECT_NEAR(b->ImgBattle->getScaleX(), Scale(1.3f), 1e-3f) << "the slam takes 0.2 s";
             EXPECT_NEAR(b->ImgBattle->getOpacity(), 120, 6) << "the fade to 200 takes 0.5 s";
         }},
        {0.575f, [](GameScene* b) { EXPECT_GT(b->ImgBattle->getScaleX(), Scale(1.35f)) << "the bounce to 1.5"; }},
        {1.0f,
         [](GameScene* b) {
             EXPECT_NEAR(b->ImgBattle->getScaleX(), Scale(1.3f), 1e-3f);
             EXPECT_EQ(b->ImgBattle->getOpacity(), 200);
             EXPECT_EQ(b->ImgBattle->getPosition(), At(0, -80));
             EXPECT_EQ(b->LbTime->getOpacity(), 0);
         }},
        {1.7f,
         [](GameScene* b) {
             EXPECT_NEAR(b->ImgBattle->getOpacity(), 100, 10) << "halfway through the 0.7 s rise";
             EXPECT_NEAR(b->ImgBattle->getPositionY(), At(0, 40).y, 8.0f);
             EXPECT_NEAR(b->ImgBattle->getScaleX(), Scale(1.1f), 0.02f);
         }},
        {2.25f,
         [](GameScene* b) {
             EXPECT_FALSE(b->ImgBattle->isVisible()) << "the banner end step at 2.05 s";
             EXPECT_FLOAT_EQ(b->ImgBattle->getScaleX(), Scale(20));
             EXPECT_EQ(b->ImgBattle->getPosition(), At(0, 0));
             EXPECT_EQ(b->ImgBattle->getOpacity(), 0);
             EXPECT_EQ(b->LbTime->getOpacity(), 255) << "the clock fades in over 0.15 s";
             EXPECT_TRUE(b->IsActionRunning());
             EXPECT_FALSE(b->BtPause->isVisible());
             EXPECT_FALSE(b->BtKi->isVisible());
             EXPECT_FLOAT_EQ(b->GamePad->getScaleX(), 0.0f);
         }},
        {2.4f,
         [](GameScene* b) {
             EXPECT_FALSE(b->IsActionRunning());
             EXPECT_TRUE(b->BtPause->isVisible());
             EXPECT_TRUE(b->BtPause->isEnabled());
             EXPECT_NEAR(b->LbTime->getScaleX(), Scale(1.15f), 1e-3f);
             EXPECT_NEAR(b->LbTime->getScaleY(), 1.0f * engine::Director::getInstance()->getVisibleSize().height / 768,
                         1e-3f);
             EXPECT_GT(b->GamePad->getScaleX(), 0.0f);
             EXPECT_LT(b->GamePad->getScaleX(), Scale(0.7f));
             EXPECT_FALSE(b->BtKi->isVisible()) << "the ki button shows once it has grown";
         }},
        {2.6f,
         [](GameScene* b) {
             EXPECT_FLOAT_EQ(b->GamePad->getScaleX(), Scale(0.7f));
             EXPECT_FLOAT_EQ(b->PadButton->getScaleX(), Scale(1));
             EXPECT_FLOAT_EQ(b->BtAttack->getScaleX(), Scale(1));
             EXPECT_FLOAT_EQ(b->BtKi->getScaleX(), Scale(1));
             EXPECT_TRUE(b->BtKi->isVisible());
             EXPECT_EQ(b->Heroes[0]->getheroActionState(), HeroStateIdle) << "arrived after 0.8 s";
         }},
    };
    Play(battle, instants);
}

// The two-hero story battle brings the "1P" marker and the change button in
// with control; the boss battles the change button alone.
TEST_F(BattleTimeline, ControlStartByModeShowsTheMarkerAndTheChangeButton) {
    struct Case {
        int mode;
        bool change;
        bool marker;
        bool clock;
    };
    for (const Case& c : {Case{ModeStory, false, false, false}, Case{ModeStoryTwo, true, true, false},
                          Case{ModeFree, false, false, true}, Case{ModeBoss2, true, false, false}}) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        director()->replaceScene(engine::Scene::create());
        step();
        settings().setIntegerForKey(kUserModeGame, c.mode);
        director()->replaceScene(GameScene::createScene());
        step();
        GameScene* battle = Battle();
        ASSERT_NE(battle, nullptr);
        battle->Gate.FreezeEnemies();
        advance(2.25f);
        EXPECT_FALSE(battle->BtChange != nullptr && battle->BtChange->isVisible()) << "not before control";
        EXPECT_EQ(battle->LbTime != nullptr && battle->LbTime->getOpacity() == 255, c.clock);
        EXPECT_EQ(battle->LbTime != nullptr, c.clock);
        advance(0.1f);
        EXPECT_EQ(Live(battle->BtChange), c.change);
        EXPECT_EQ(battle->LbPlayer != nullptr && battle->LbPlayer->isVisible(), c.marker);
        if (c.marker) {
            const Character* hero = battle->ActiveHero();
            EXPECT_NEAR(battle->LbPlayer->getPositionY(),
                        hero->getPositionY() + 120.0f * director()->getVisibleSize().height / 768, 1.0f);
        }
    }
}

// The result sequence: the banner slams in at (0, -150), holds, rises to
// (0, 110), the full-screen ad is asked for, and 3.45 s after the end the
// transition screen takes over in its after-battle form.
TEST_F(BattleTimeline, ResultBannerAndTheHandOverToTheTransitionScreen) {
    RecordingAdHost host;
    settings().setBoolForKey(kUserShowAd, true);
    GameScene* battle = Start(ModeStory);
    ASSERT_NE(battle, nullptr);
    battle->Gate.FreezeEnemies();
    advance(2.4f);
    battle->Score.StartAtRound(3);
    for (Character* enemy : battle->Enemies) Fell(enemy);
    step();
    const auto adCalls = [&host] { return std::count(host.calls.begin(), host.calls.end(), "ShowFullscreenAd"); };
    const std::vector<Instant> instants = {
        {0.0f,
         [](GameScene* b) {
             EXPECT_EQ(b->ImgBattle->getResourceName(), "Victory.png");
             EXPECT_TRUE(b->ImgBattle->isVisible());
             EXPECT_EQ(b->ImgBattle->getPosition(), At(0, -150));
             EXPECT_TRUE(b->IsActionRunning());
         }},
        {0.3f,
         [](GameScene* b) {
             EXPECT_NEAR(b->ImgBattle->getScaleX(), Scale(1.3f), 1e-3f);
             EXPECT_NEAR(b->ImgBattle->getOpacity(), 191, 8) << "the fade to 255 takes 0.4 s";
             EXPECT_EQ(b->GamePad->getOpacity(), 0) << "the pad fades out over 0.2 s";
             EXPECT_EQ(b->PadButton->getOpacity(), 0);
             EXPECT_FALSE(b->BtAttack->isVisible()) << "the action buttons go over 0.1 s";
             EXPECT_FALSE(b->BtAttack->isEnabled());
         }},
        {0.9f,
         [&adCalls](GameScene* b) {
             EXPECT_EQ(b->ImgBattle->getOpacity(), 255);
             EXPECT_NEAR(b->ImgBattle->getScaleX(), Scale(1.3f), 1e-3f);
             EXPECT_EQ(b->ImgBattle->getPosition(), At(0, -150));
             EXPECT_EQ(adCalls(), 0);
         }},
        {1.6f, [](GameScene* b) { EXPECT_NEAR(b->ImgBattle->getPositionY(), At(0, -20).y, 8.0f) << "halfway up"; }},
        {2.0f,
         [&adCalls](GameScene* b) {
             EXPECT_EQ(b->ImgBattle->getPosition(), At(0, 110));
             EXPECT_NEAR(b->ImgBattle->getScaleX(), Scale(0.9f), 1e-3f);
             EXPECT_EQ(adCalls(), 1);
         }},
    };
    Play(battle, instants);
    advance(1.35f);
    EXPECT_EQ(Battle(), battle) << "3.35 s after the end";
    advance(0.15f);
    ASSERT_NE(runningScene(), nullptr);
    ASSERT_EQ(runningScene()->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<DDirect*>(runningScene()->getChildren().at(0)), nullptr);
    EXPECT_EQ(adCalls(), 1);
}

// A survival round change: the next wave's first five enemies come 0.2 s
// apart from 0.7 s, the last three with the round banner at 3.0 s.
TEST_F(BattleTimeline, SurvivalWaveArrivesOnItsTimetable) {
    GameScene* battle = Start(ModeSurvival);
    ASSERT_NE(battle, nullptr);
    battle->Gate.FreezeEnemies();
    advance(2.9f);
    for (Character* enemy : battle->Enemies) Fell(enemy);
    step();
    ASSERT_EQ(battle->Round, 2);
    const auto enemies = [](size_t n) { return [n](GameScene* b) { EXPECT_EQ(b->Enemies.size(), n); }; };
    const std::vector<Instant> instants = {
        {0.45f, enemies(0)},
        {0.65f, enemies(0)},
        {0.75f, enemies(1)},
        {0.95f, enemies(2)},
        {1.15f, enemies(3)},
        {1.35f, enemies(4)},
        {1.55f, enemies(5)},
        {2.95f,
         [](GameScene* b) {
             EXPECT_EQ(b->Enemies.size(), 5u);
             EXPECT_FALSE(b->LbRound->isVisible());
         }},
        {3.05f,
         [](GameScene* b) {
             EXPECT_EQ(b->Enemies.size(), 8u);
             EXPECT_TRUE(b->LbRound->isVisible());
             EXPECT_TRUE(b->BgRound->isVisible());
             EXPECT_EQ(b->LbRound->getString(), "Round 2");
             EXPECT_TRUE(b->IsNextRound());
         }},
        {3.6f,
         [](GameScene* b) {
             EXPECT_EQ(b->BgRound->getOpacity(), 150);
             EXPECT_GT(b->LbRound->getScaleX(), Scale(1.45f)) << "zoomed to 1.5, bounced to 2.2 and back";
             EXPECT_LT(b->LbRound->getScaleX(), Scale(1.55f));
         }},
    };
    Play(battle, instants);
}

// A story round change: the five enemies of the round are made together at
// 0.5 s, hidden, and the go-on arrow starts blinking at 2.0 s.
TEST_F(BattleTimeline, StoryRoundChangeMakesTheEnemiesThenTheArrow) {
    GameScene* battle = Start(ModeStory);
    ASSERT_NE(battle, nullptr);
    battle->Gate.FreezeEnemies();
    advance(2.4f);
    for (Character* enemy : battle->Enemies) Fell(enemy);
    step();
    ASSERT_EQ(battle->Round, 2);
    const std::vector<Instant> instants = {
        {0.05f,
         [](GameScene* b) {
             EXPECT_TRUE(b->IsNextRound());
             EXPECT_TRUE(b->Enemies.empty());
             EXPECT_TRUE(b->EnemyData.empty());
         }},
        {0.45f, [](GameScene* b) { EXPECT_TRUE(b->Enemies.empty()); }},
        {0.55f,
         [](GameScene* b) {
             ASSERT_EQ(b->Enemies.size(), 5u);
             for (const Character* enemy : b->Enemies) EXPECT_FALSE(enemy->isVisible());
             EXPECT_FALSE(b->ImgGoes->isVisible());
         }},
        {1.95f, [](GameScene* b) { EXPECT_FALSE(b->ImgGoes->isVisible()); }},
        {2.05f, [](GameScene* b) { EXPECT_TRUE(b->ImgGoes->isVisible()); }},
        {2.18f, [](GameScene* b) { EXPECT_GT(b->ImgGoes->getOpacity(), 200) << "fades in over 0.2 s"; }},
        {2.35f, [](GameScene* b) { EXPECT_LT(b->ImgGoes->getOpacity(), 100) << "and out over the next 0.2 s"; }},
    };
    Play(battle, instants);
}

// Once the battle is over nothing pauses it: the pause button goes, and a
// panel still opening is called off, so no replay or home can throw the
// stored result away before the result screen.
TEST_F(BattleTimeline, TheEndTakesThePauseAwayEvenWhileItsPanelOpens) {
    GameScene* battle = Start(ModeStory);
    ASSERT_NE(battle, nullptr);
    battle->Gate.FreezeEnemies();
    advance(2.4f);
    ASSERT_TRUE(touchNode(battle->BtPause));
    advance(0.1f);
    battle->Score.StartAtRound(3);
    for (Character* enemy : battle->Enemies) Fell(enemy);
    step();
    ASSERT_EQ(settings().getIntegerForKey(kUserWinStar), 3);
    EXPECT_FALSE(battle->BtPause->isVisible());
    EXPECT_FALSE(battle->BtPause->isEnabled());
    advance(0.3f);
    EXPECT_FALSE(battle->IsPauseGame()) << "the opening panel was called off";
    EXPECT_FALSE(battle->BgPause->isVisible());
    EXPECT_FALSE(battle->BtHome->isVisible());
    touchNode(battle->BtPause);
    advance(0.3f);
    EXPECT_FALSE(battle->IsPauseGame());
    advance(2.9f);
    ASSERT_NE(runningScene(), nullptr);
    ASSERT_EQ(runningScene()->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<DDirect*>(runningScene()->getChildren().at(0)), nullptr);
}

// When a round or a survival wave hands the field back, enemy k of the list
// sets off 0.3 x k s after the release, in every round and wave, not only in
// the first change. A survival wave is released in the frame its round
// change ends; a story round 1.2 s after its walk ends (the arrow's fade and
// wait), the walk being brought to its end by the hero and the backgrounds
// standing where the hero's walk would have taken them. An enemy sets off in
// the first frame it has moved since its release.
TEST_F(BattleTimeline, EachRoundsEnemiesSetOffThreeTenthsApartAfterTheRelease) {
    struct Row {
        const char* RowName;
        int mode;
        int round;              // the round whose release is timed
        float releaseAfterEnd;  // from the end of the round change
    };
    const Row rows[] = {
        {"story round 2", ModeStory, 2, 1.2f},
        {"story round 3", ModeStory, 3, 1.2f},
        {"survival wave 2", ModeSurvival, 2, 0.0f},
        {"survival wave 3", ModeSurvival, 3, 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.RowName);
        GameScene* battle = StartSeeded(row.mode, 7);
        ASSERT_NE(battle, nullptr);
        battle->Gate.FreezeEnemies();
        const float W = director()->getVisibleSize().width;
        advance(3.0f);
        while (battle->Round < row.round) {
            for (Character* enemy : battle->Enemies) Fell(enemy);
            step();
            ASSERT_TRUE(battle->IsNextRound());
            for (int frame = 0; frame < 900 && battle->IsNextRound(); ++frame) {
                if (row.mode == ModeStory && battle->ImgGoes->isVisible()) {
                    const bool even = battle->Round % 2 == 0;
                    battle->ActiveHero()->setPositionX(W - 100.0f * W / 1334.0f);  // in the right-edge band
                    battle->BackGround1->setPositionX(0.0f);
                    battle->BackGround2->setPositionX(even ? 0.0f : -1137.0f * W / 1334.0f);
                }
                step();
            }
            ASSERT_FALSE(battle->IsNextRound()) << "round " << battle->Round << " never handed back";
            if (battle->Round < row.round) advance(row.releaseAfterEnd + 1.0f);
        }
        ASSERT_EQ(battle->Round, row.round);
        ASSERT_GE(battle->Enemies.size(), 3u);
        std::vector<float> from;
        for (const Character* enemy : battle->Enemies) from.push_back(enemy->getPositionX());
        std::vector<float> setOff(battle->Enemies.size(), -1.0f);
        for (int frame = 1; frame <= 240; ++frame) {
            step();
            for (size_t k = 0; k < setOff.size(); ++k) {
                if (setOff[k] < 0 && battle->Enemies[k]->getPositionX() != from[k]) {
                    setOff[k] = static_cast<float>(frame) * kFrameTime;
                }
            }
        }
        for (size_t k = 0; k < setOff.size(); ++k) {
            EXPECT_NEAR(setOff[k], row.releaseAfterEnd + 0.3f * static_cast<float>(k) + kFrameTime, 1.01f * kFrameTime)
                << "enemy " << k;
        }
    }
}

// In the two-hero modes the blinking "1P" marker leaves the field with the
// result banner, won or lost, and stays away while the banner plays.
TEST_F(BattleTimeline, TheTwoHeroMarkerGoesWithTheResultBannerInBothTwoHeroModes) {
    struct Row {
        const char* RowName;
        int mode;
        bool won;
    };
    const Row rows[] = {
        {"two heroes, won", ModeStoryTwo, true},
        {"two heroes, lost", ModeStoryTwo, false},
        {"two heroes on the clock, won", ModeStoryTwoTimed, true},
        {"two heroes on the clock, lost", ModeStoryTwoTimed, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.RowName);
        GameScene* battle = StartSeeded(row.mode, 7);
        ASSERT_NE(battle, nullptr);
        battle->Gate.FreezeEnemies();
        advance(2.5f);
        ASSERT_NE(battle->LbPlayer, nullptr);
        ASSERT_TRUE(battle->LbPlayer->isVisible()) << "the marker over the hero in play";
        if (row.won) {
            battle->Score.StartAtRound(3);
            for (Character* enemy : battle->Enemies) Fell(enemy);
        } else {
            for (Character* hero : battle->Heroes) Fell(hero);
        }
        step();
        ASSERT_TRUE(battle->ImgBattle->isVisible()) << "the result banner";
        float now = 0.0f;
        for (float at : {0.0f, 0.5f, 2.0f}) {
            SCOPED_TRACE(testing::Message() << at << " s into the banner");
            advance(at - now);
            now = at;
            EXPECT_FALSE(battle->LbPlayer->isVisible());
        }
    }
}
