#include <gtest/gtest.h>

#include <functional>

#include "BattleSceneTest.h"
#include "battle/DDirect.h"
#include "battle/TutorialRules.h"
#include "common/NotSaved.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "home/Home.h"
#include "support/FailingStore.h"

using namespace battle;
using engine::test::FailingStore;

namespace {

// The battle's writes to the settings store refused, as on a full disk or a
// broken drive: the battle shows nothing as stored that was not, says so
// where it can, and a later start finds the values stored before.
class BattleStore : public BattleSceneTest {
  protected:
    // Opens the battle of `mode` with the store already refusing writes.
    GameScene* StartRefused(int mode, FailingStore::Kind kind) {
        settings().setIntegerForKey(kUserModeGame, mode);
        refused.emplace(FailingStore::Files::Settings, kind);
        if (runningScene() == nullptr) {
            runScene(GameScene::createScene());
        } else {
            director()->replaceScene(GameScene::createScene());
            step();
        }
        GameScene* battle = Battle();
        if (battle != nullptr) battle->IsTutorialFreeze = true;
        return battle;
    }

    static bool NoticeShown(const GameScene* battle) {
        return battle->LbNotSaved1 != nullptr && battle->LbNotSaved1->isVisible() &&
               battle->LbNotSaved1->getString() == kNotSavedLine1 && battle->LbNotSaved2->isVisible() &&
               battle->LbNotSaved2->getString() == kNotSavedLine2;
    }

    template <typename Screen>
    bool Running() const {
        engine::Scene* scene = runningScene();
        return scene != nullptr && scene->getChildrenCount() == 1 &&
               dynamic_cast<Screen*>(scene->getChildren().at(0)) != nullptr;
    }

    bool ErrorNaming(const std::string& what) const {
        for (const engine::LogEntry& entry : log.entries()) {
            if (entry.level == engine::LogLevel::Error && entry.tag == "GameScene" &&
                entry.text.find(what) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // A later start: space again, and the settings read back from the file.
    static void Restart(std::optional<FailingStore>& store) {
        store.reset();
        settings().close();
    }

    engine::LogRecorder log;
    std::optional<FailingStore> refused;
};

}  // namespace

TEST_F(BattleStore, AResultTheStoreRefusedIsShownAsNotSavedAndNeverHandedOn) {
    struct Case {
        const char* name;
        FailingStore::Kind kind;
        int earlierResult;  // what the last battle left in kUserWinStar
        bool heroFalls;
        const char* banner;
        const char* logged;
    };
    const Case cases[] = {
        {"a lost battle over an earlier win", FailingStore::Kind::DiskFull, 3, true, "LoseText.png", "kUserWinStar 0"},
        {"a won battle over an earlier loss", FailingStore::Kind::IoError, 0, false, "Victory.png", "kUserWinStar 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings().setIntegerForKey(kUserWinStar, c.earlierResult);
        log.clear();
        GameScene* battle = StartRefused(ModeStory, c.kind);
        ASSERT_NE(battle, nullptr);
        advance(2.35f);
        battle->Round = 3;
        if (c.heroFalls) Fell(battle->ActiveHero());
        for (Character* enemy : battle->Enemies) Fell(enemy);
        step();
        ASSERT_TRUE(battle->IsActionRunning);
        EXPECT_EQ(battle->ImgBattle->getResourceName(), c.banner) << "the banner shows what happened on the field";
        EXPECT_TRUE(NoticeShown(battle));
        EXPECT_TRUE(ErrorNaming(c.logged));
        EXPECT_EQ(settings().getIntegerForKey(kUserWinStar), c.earlierResult);

        advance(3.6f);
        EXPECT_FALSE(Running<DDirect>()) << "the result screen would pay out the earlier battle's result";
        EXPECT_TRUE(Running<Home>());

        Restart(refused);
        EXPECT_EQ(settings().getIntegerForKey(kUserWinStar), c.earlierResult);
        EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), ModeStory);
    }
}

TEST_F(BattleStore, AStoredResultShowsNoNoticeAndGoesToTheTransitionScreen) {
    GameScene* battle = Start(ModeStory);
    ASSERT_NE(battle, nullptr);
    battle->IsTutorialFreeze = true;
    advance(2.35f);
    battle->Round = 3;
    for (Character* enemy : battle->Enemies) Fell(enemy);
    step();
    EXPECT_EQ(settings().getIntegerForKey(kUserWinStar), 3);
    EXPECT_FALSE(NoticeShown(battle));
    advance(3.6f);
    EXPECT_TRUE(Running<DDirect>());
}

TEST_F(BattleStore, TheTutorialsEndRefusedIsToldAndTheLessonsComeAgain) {
    settings().setIntegerForKey(kUserTutorial, kTutorialMoveStep);
    GameScene* battle = StartRefused(ModeStory, FailingStore::Kind::DiskFull);
    ASSERT_NE(battle, nullptr);
    // The last lesson, as technique 1 starts it at its end.
    battle->TutorialStep = kTutorialKiStep;
    battle->StartTutorial(5);
    advance(6.0f);
    EXPECT_FALSE(NoticeShown(battle));
    advance(0.2f);
    EXPECT_EQ(battle->TutorialStep, kTutorialDone) << "the battle plays on without its lessons";
    EXPECT_TRUE(NoticeShown(battle));
    EXPECT_TRUE(ErrorNaming("kUserTutorial 10"));
    EXPECT_EQ(settings().getIntegerForKey(kUserTutorial), kTutorialMoveStep);
    advance(3.4f);
    EXPECT_FALSE(battle->LbNotSaved1->isVisible()) << "the notice gives the field back";
    EXPECT_FALSE(battle->LbNotSaved2->isVisible());

    Restart(refused);
    EXPECT_EQ(settings().getIntegerForKey(kUserTutorial), kTutorialMoveStep);
    GameScene* next = Start(ModeStory);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->BtSkip, nullptr) << "the next battle teaches the lessons again";
}

TEST_F(BattleStore, HomeWithTheModeRefusedStillGoesHomeAndLogsIt) {
    GameScene* battle = StartRefused(ModeStoryTimed, FailingStore::Kind::DiskFull);
    ASSERT_NE(battle, nullptr);
    advance(2.35f);
    ASSERT_TRUE(touchNode(battle->BtPause));
    advance(0.3f);
    ASSERT_TRUE(touchNode(battle->BtHome));
    advance(0.2f);
    EXPECT_TRUE(Running<Home>());
    EXPECT_TRUE(ErrorNaming("kUserModeGame 0"));
    Restart(refused);
    EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), ModeStoryTimed);
}
