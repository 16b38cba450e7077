#include <gtest/gtest.h>

#include <functional>

#include "BattleSceneTest.h"
#include "battle/DDirect.h"
#include "battle/TutorialRules.h"
#include "common/NotSaved.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "home/Home.h"
#include "support/FailingStore.h"
#include "support/LogChecks.h"
#include "support/ScreenTestSupport.h"

using namespace battle;
using engine::test::FailingStore;

namespace {

// The battle's writes to the settings store refused, as on a full disk or a
// broken drive: the battle shows nothing as stored that was not, says so
// where it can, and a later start finds the values stored before.
class BattleStore : public BattleSceneTest {
  protected:
    // Opens the battle of `mode`; the store refuses writes from its first
    // frame on (`fromTheStart`) or from the frame after it.
    GameScene* StartRefused(int mode, FailingStore::Kind kind, bool fromTheStart = false) {
        settings().setIntegerForKey(kUserModeGame, mode);
        if (fromTheStart) refused.emplace(FailingStore::Files::Settings, kind);
        if (runningScene() == nullptr) {
            runScene(GameScene::createScene());
        } else {
            director()->replaceScene(GameScene::createScene());
            step();
        }
        step();  // the battle's first frame
        if (!fromTheStart) refused.emplace(FailingStore::Files::Settings, kind);
        GameScene* battle = Battle();
        if (battle != nullptr) battle->Gate.FreezeEnemies();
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
        return LoggedBy(log, engine::LogLevel::Error, "GameScene", what);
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

// The battle's first frame has cleared the last result (0); the outcome is
// the write refused.
TEST_F(BattleStore, AResultTheStoreRefusedIsShownAsNotSavedAndNeverHandedOn) {
    struct Case {
        const char* name;
        FailingStore::Kind kind;
        int mode;
        bool heroFalls, enemiesFall;
        const char* banner;
        const char* logged;
    };
    const Case cases[] = {
        {"a lost arena run", FailingStore::Kind::DiskFull, ModeArena, true, false, "Defeat.png", "kUserWinStar -1"},
        {"a won story battle", FailingStore::Kind::IoError, ModeStory, false, true, "Victory.png", "kUserWinStar 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings().setIntegerForKey(kUserWinStar, 2);  // the last battle's
        log.clear();
        GameScene* battle = StartRefused(c.mode, c.kind);
        ASSERT_NE(battle, nullptr);
        EXPECT_EQ(settings().getIntegerForKey(kUserWinStar), 0) << "cleared by the first frame";
        advance(2.35f);
        battle->Score.StartAtRound(3);
        if (c.heroFalls) Fell(battle->ActiveHero());
        if (c.enemiesFall) {
            for (Character* enemy : battle->Enemies) Fell(enemy);
        }
        step();
        ASSERT_TRUE(battle->IsActionRunning());
        EXPECT_EQ(battle->ImgBattle->getResourceName(), c.banner) << "the banner shows what happened on the field";
        EXPECT_TRUE(NoticeShown(battle));
        EXPECT_TRUE(ErrorNaming(c.logged));
        EXPECT_EQ(settings().getIntegerForKey(kUserWinStar), 0);

        advance(3.6f);
        EXPECT_FALSE(Running<DDirect>()) << "the result screen would pay out what the store holds";
        EXPECT_TRUE(Running<Home>());

        Restart(refused);
        EXPECT_EQ(settings().getIntegerForKey(kUserWinStar), 0);
        EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), c.mode);
    }
}

TEST_F(BattleStore, AStoredResultShowsNoNoticeAndGoesToTheTransitionScreen) {
    GameScene* battle = Start(ModeStory);
    ASSERT_NE(battle, nullptr);
    battle->Gate.FreezeEnemies();
    advance(2.35f);
    battle->Score.StartAtRound(3);
    for (Character* enemy : battle->Enemies) Fell(enemy);
    step();
    EXPECT_EQ(settings().getIntegerForKey(kUserWinStar), 3);
    EXPECT_FALSE(NoticeShown(battle));
    advance(3.6f);
    EXPECT_TRUE(Running<DDirect>());
}

TEST_F(BattleStore, TheTutorialsEndRefusedIsToldAndTheLessonsComeAgain) {
    settings().setIntegerForKey(kUserTutorial, BattleTutorialStep::Move);
    GameScene* battle = StartRefused(ModeStory, FailingStore::Kind::DiskFull);
    ASSERT_NE(battle, nullptr);
    // The last lesson, as technique 1 starts it at its end.
    battle->Lessons.Load(BattleTutorialStep::Ki);
    battle->StartTutorial(BattleLesson::Closing);
    advance(6.0f);
    EXPECT_FALSE(NoticeShown(battle));
    advance(0.2f);
    EXPECT_EQ(battle->TutorialStep(), BattleTutorialStep::Over) << "the battle plays on without its lessons";
    EXPECT_TRUE(NoticeShown(battle));
    EXPECT_TRUE(ErrorNaming("kUserTutorial 10"));
    EXPECT_EQ(settings().getIntegerForKey(kUserTutorial), BattleTutorialStep::Move);
    advance(3.4f);
    EXPECT_FALSE(battle->LbNotSaved1->isVisible()) << "the notice gives the field back";
    EXPECT_FALSE(battle->LbNotSaved2->isVisible());

    Restart(refused);
    EXPECT_EQ(settings().getIntegerForKey(kUserTutorial), BattleTutorialStep::Move);
    GameScene* next = Start(ModeStory);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->BtSkip(), nullptr) << "the next battle teaches the lessons again";
}

// Home on the pause panel abandons the battle. With the mode's reset to 0
// refused the battle says so, under its panel, before it goes; the home menu
// then opens on its main face, as after a stored reset, not on the panel of
// the mode the store still holds.
TEST_F(BattleStore, HomeWithTheModeRefusedTellsItThenOpensTheMainFace) {
    GameScene* battle = StartRefused(ModeStoryTimed, FailingStore::Kind::DiskFull);
    ASSERT_NE(battle, nullptr);
    advance(2.35f);
    ASSERT_TRUE(touchNode(battle->BtPause));
    advance(0.3f);
    ASSERT_TRUE(touchNode(battle->BtHome));
    advance(0.2f);
    ASSERT_TRUE(Running<GameScene>()) << "the refusal is told before the battle goes";
    EXPECT_TRUE(NoticeShown(battle));
    EXPECT_TRUE(ErrorNaming("kUserModeGame 0"));
    EXPECT_FALSE(Live(battle->BtReplay)) << "the battle is leaving: its panel answers no more";
    EXPECT_FALSE(Live(battle->BtResume));
    advance(3.0f);
    ASSERT_TRUE(Running<Home>());
    Home* menu = dynamic_cast<Home*>(runningScene()->getChildren().at(0));
    EXPECT_EQ(menu->ModeGame, ModeNone);
    advance(3.0f);
    EXPECT_EQ(menu->BtMap->getOpacity(), 255) << "the entrance has played to the main face";
    EXPECT_EQ(menu->BtStory->getOpacity(), 0) << "not the panel of the mode left";
    Restart(refused);
    EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), ModeStoryTimed);
}

// The first frame clears the last battle's result; when the store refuses
// that, the battle does not start: the notice shows, no control is handed
// over, and the home menu follows, the earlier result kept for no one.
TEST_F(BattleStore, AStartWhoseResetIsRefusedGoesHomeWithTheNotice) {
    for (FailingStore::Kind kind : {FailingStore::Kind::DiskFull, FailingStore::Kind::IoError}) {
        SCOPED_TRACE(kind == FailingStore::Kind::DiskFull ? "disk full" : "I/O error");
        settings().setIntegerForKey(kUserWinStar, 3);
        log.clear();
        GameScene* battle = StartRefused(ModeStoryTimed, kind, true);
        ASSERT_NE(battle, nullptr);
        EXPECT_TRUE(NoticeShown(battle));
        EXPECT_TRUE(ErrorNaming("kUserWinStar 0"));
        advance(2.5f);  // past the intro's control start
        EXPECT_TRUE(Running<GameScene>());
        EXPECT_TRUE(battle->IsActionRunning()) << "the player never gets control";
        EXPECT_FALSE(battle->BtPause->isVisible());
        EXPECT_TRUE(NoticeShown(battle));
        advance(0.6f);
        ASSERT_TRUE(Running<Home>());
        EXPECT_FALSE(Running<DDirect>());
        EXPECT_EQ(audio().lastMusic(), "BgSound.mp3");
        EXPECT_EQ(dynamic_cast<Home*>(runningScene()->getChildren().at(0))->ModeGame, ModeNone)
            << "the main face, though the mode's reset was refused too";

        Restart(refused);
        EXPECT_EQ(settings().getIntegerForKey(kUserWinStar), 3);
    }
}
