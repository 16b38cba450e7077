/*
 * Plays the tutorial inside a real battle scene and checks what the player would see at given
 * moments. The fixture stores a tutorial step, starts the scene, halts its frame loop and then
 * moves time on through Frames(), so each check sits at a known second of a lesson's script. One
 * test goes through all lessons by touch; the others cover skipping, the lesson timer, the overlay
 * as built and the tip panel. Stored progress matters throughout: it changes only during the
 * closing lesson.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "BattleSceneTest.h"
#include "battle/TutorialRules.h"
#include "engine/Audio.h"
#include "engine/EventDispatcher.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/TypewriterLabel.h"

using namespace battle;

namespace {

// The first battle of a new player. Its frame loop is stopped: Frames()
// plays the two parts of it the tutorial relies on, the lesson timer and the
// fighters' own step (which charges the ki).
class Tutorial : public BattleSceneTest {
  protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        if (HasFatalFailure()) return;
    }

    void Begin(int tutorialStep = BattleTutorialStep::Move) {
        // Has to be stored before Start(), since the scene takes its tutorial step from this
        // setting.
        settings().setIntegerForKey(kUserTutorial, tutorialStep);
        battle = Start(ModeStory);
        ASSERT_NE(battle, nullptr);
        battle->unscheduleUpdate();  // Frames() plays the frame loop's part
        hero = battle->Heroes.at(0);
    }

    // Advances the lesson timer first, then the hero, then the engine, for as many frames as fit
    // the time, rounded to the nearest. Rounding keeps a float quotient just under a whole number
    // from losing a frame. A pause holds back the hero's update only; the timer and the engine
    // step still run.
    void Frames(float seconds) {
        const int frames = static_cast<int>(seconds / kFrameTime + 0.5f);
        for (int i = 0; i < frames; ++i) {
            battle->TickTutorialTimer(kFrameTime);
            if (!battle->IsPauseGame()) hero->update(kFrameTime);
            step();
        }
    }

    engine::EventDispatcher& touches() const { return *director()->getEventDispatcher(); }

    // A finger on the pad, moved to the right, lifted.
    void SteerOnce() {
        // Touches are placed relative to the pad, so the gesture holds wherever the layout puts
        // it. Lifting the finger at the end frees touch id 0 for the next gesture.
        const engine::Vec2 pad = battle->GamePad->getPosition();
        touches().touchBegan(pad + engine::Vec2(40, 0), 0);
        touches().touchMoved(pad + engine::Vec2(70, 10), 0);
        touches().touchEnded(pad + engine::Vec2(70, 10), 0);
    }

    std::string Hint() const { return battle->LbTutorial()->getString(); }

    // Both stay null until Begin() fills them. A test that starts the scene by another route has
    // no hero and must not call Frames(), which uses both.
    GameScene* battle = nullptr;
    Character* hero = nullptr;
};

}  // namespace

TEST_F(Tutorial, PlayedThroughEveryLesson) {
    // The waits in this test add up, since every lesson starts from the moment the previous one
    // ended. Changing one Frames() value therefore shifts all later checks in the same lesson.
    Begin();
    // From the first frame the fight is frozen and a script is running, so the skip button exists
    // but can be neither seen nor pressed.
    EXPECT_TRUE(battle->IsTutorialFreeze());
    EXPECT_TRUE(battle->IsActionRunning());
    EXPECT_EQ(battle->TutorialStep(), 5);
    ASSERT_NE(battle->BtSkip(), nullptr);
    EXPECT_FALSE(battle->BtSkip()->isVisible());
    EXPECT_FALSE(battle->BtSkip()->isEnabled());
    EXPECT_EQ(battle->BtSkip()->getParent(), battle->MenuGame);
    EXPECT_EQ(hero->getheroActionState(), HeroStateBusy);
    ASSERT_NE(battle->TipHand1(), nullptr);
    EXPECT_EQ(battle->LbTip3()->getString(), "Tap Here To Attack! ");

    // Lesson 0: moving.
    Frames(0.5f);
    EXPECT_TRUE(battle->LbTutorial()->isVisible());
    EXPECT_EQ(Hint(), "Wellcome Game Tutorial.");
    Frames(2.1f);
    EXPECT_EQ(Hint(), "First,How To Move Hero?");
    Frames(2.2f);
    EXPECT_GT(battle->TipPad()->getOpacity(), 0) << "the pad tip shows";
    EXPECT_EQ(battle->TipHand1()->getPosition(), engine::Vec2(320, 204)) << "the hand on the knob, before its drags";
    Frames(4.6f);
    // The script of lesson 0 is over 9.4 s in (0.5 + 2.1 + 2.2 + 4.6), and only now may the player
    // act.
    EXPECT_FALSE(battle->IsActionRunning());
    EXPECT_EQ(Hint(), "Now You Try To Move Hero!");
    EXPECT_TRUE(battle->BtSkip()->isEnabled());
    EXPECT_FLOAT_EQ(battle->GamePad->getScaleX(), 0.7f);
    EXPECT_EQ(battle->TipPad()->getOpacity(), 0) << "the tips are gone";

    SteerOnce();
    // The move arms the timer at 0.1 s. After 4.8 s it stands at 4.9, just short of the limit of
    // 5; the further 0.15 s takes it past and starts the attack lesson.
    EXPECT_FLOAT_EQ(battle->TutorialTime(), 0.1f);
    Frames(4.8f);
    EXPECT_EQ(battle->TutorialStep(), 5);
    Frames(0.15f);
    EXPECT_EQ(battle->TutorialStep(), BattleTutorialStep::Attack);
    EXPECT_TRUE(battle->IsActionRunning());

    // Lesson 1: attacking. The enemy walks in, the attack button grows.
    EXPECT_FLOAT_EQ(battle->BtAttack->getScaleX(), 0.0f);
    Frames(4.1f);
    EXPECT_FLOAT_EQ(battle->BtAttack->getScaleX(), 1.0f);
    EXPECT_GT(battle->TipHand2()->getOpacity(), 0) << "the hand blinks beside the attack button";
    EXPECT_EQ(battle->TipHand2()->getPosition(), engine::Vec2(1267, 94));
    EXPECT_EQ(battle->LbTip3()->getPosition(), engine::Vec2(1167, 264));
    EXPECT_EQ(battle->Enemies[0]->getPosition(), engine::Vec2(717, 224));
    EXPECT_EQ(battle->Enemies[0]->getHuongHero(), -1);
    Frames(4.5f);
    EXPECT_FALSE(battle->IsActionRunning());
    EXPECT_EQ(Hint(), "Now You Try To Attack Enemy!");
    // Proves that the button really reaches the hero once the script has handed control back.
    ASSERT_TRUE(touchNode(battle->BtAttack));
    EXPECT_EQ(hero->getheroActionState(), HeroStateAttack1);
    battle->Lessons.SetTimer(kHitArm);  // what the melee contact does on a hit at step 6
    // The hit timer starts about half a second short of the limit, so 0.52 s is just enough to
    // fire it.
    Frames(0.52f);
    EXPECT_EQ(battle->TutorialStep(), BattleTutorialStep::Combo);

    // Lesson 2: the combo button.
    EXPECT_EQ(hero->getcomboState(), 0);
    EXPECT_FALSE(battle->ActionBar[0]->isVisible());
    Frames(6.9f);
    EXPECT_GT(battle->TutorialButton()->getOpacity(), 0);
    Frames(2.7f);
    // Lesson 2 has finished talking after 9.6 s (6.9 + 2.7).
    EXPECT_FALSE(battle->IsActionRunning());
    // The end of the first combo moves the tutorial on (the combat's part).
    battle->Gate.BeginScript(GameScene::ScriptHolder::Lesson);
    // Disarmed before the step changes, so no value left over from the combo lesson can fire
    // during the ki lesson.
    battle->Lessons.SetTimer(0.0f);
    // The step is loaded first and the script started after it, so the ki lesson runs with its own
    // step in force.
    battle->Lessons.Load(BattleTutorialStep::Ki);
    battle->StartTutorial(BattleLesson::Ki);

    // Lesson 3: charging ki.
    Frames(8.8f);
    EXPECT_TRUE(battle->BtKi->isVisible());
    EXPECT_FLOAT_EQ(battle->BtKi->getScaleX(), 1.0f);
    EXPECT_EQ(battle->TipHand1()->getPosition(), engine::Vec2(1267, 284));
    Frames(6.0f);
    ASSERT_FALSE(battle->IsActionRunning());
    // A low starting value makes sure the short press that follows cannot fill the bar.
    hero->BarKi->setPercentage(10.0f);
    const engine::Vec2 ki = battle->BtKi->getPosition();
    touches().touchBegan(ki, 1);
    Frames(0.2f);
    touches().touchEnded(ki, 1);
    // Letting go early must not count as done: only a release with a full bar ends this lesson.
    EXPECT_EQ(battle->TutorialStep(), BattleTutorialStep::Ki) << "lifted before the bar was full";
    EXPECT_FALSE(battle->BtSkill->isVisible()) << "the ki lesson keeps the skill button back";
    touches().touchBegan(ki, 1);
    // Relies on Frames() calling the hero's own update, because that is where ki is charged while
    // the button is held.
    Frames(6.0f);
    // Fatal, since the release below moves the tutorial on only when the bar is full.
    ASSERT_FLOAT_EQ(hero->BarKi->getPercentage(), 100.0f);
    touches().touchEnded(ki, 1);
    EXPECT_EQ(battle->TutorialStep(), BattleTutorialStep::Skill);
    EXPECT_FALSE(battle->BtKi->isVisible());

    // Lesson 4: the skill. The pad stays locked.
    const engine::Vec2 pad = battle->GamePad->getPosition();
    // Put to idle by hand, so that the unchanged state after the drag shows the pad is locked and
    // not merely that the hero was busy.
    hero->setheroActionState(HeroStateIdle);
    touches().touchBegan(pad + engine::Vec2(60, 0), 0);
    touches().touchMoved(pad + engine::Vec2(70, 0), 0);
    EXPECT_EQ(hero->getheroActionState(), HeroStateIdle);
    // Releases touch id 0, which the skill button uses next.
    touches().touchCancelled(0);
    Frames(5.9f);
    // One button node serves several lessons: it was made with Combo1Bt.png and now carries the S
    // picture at a new place.
    EXPECT_EQ(battle->TutorialButton()->getResourceName(), "S.png");
    EXPECT_EQ(battle->TutorialButton()->getPosition(), engine::Vec2(1077, 254));
    EXPECT_EQ(battle->TipHand2()->getPosition(), engine::Vec2(1107, 234)) << "the hand beside the S button";
    EXPECT_GT(battle->TipHand2()->getOpacity(), 0) << "and blinking";
    Frames(6.4f);
    EXPECT_FALSE(battle->IsActionRunning());
    EXPECT_TRUE(battle->BtSkill->isVisible());
    touches().touchBegan(battle->BtSkill->getPosition(), 0);
    touches().touchEnded(battle->BtSkill->getPosition(), 0);
    // The first touch only opens the choice of techniques; the fight goes on with the second
    // touch, on BtSkillA.
    ASSERT_TRUE(battle->BtSkillA->isVisible());
    advance(0.15f);
    ASSERT_TRUE(touchNode(battle->BtSkillA));
    // Every target blocks the first technique; its end, 3.6 s later, starts
    // the closing lesson.
    Frames(3.55f);
    // 3.55 s is just before the technique's end at 3.6 s and 3.65 s just after, which brackets the
    // change to the closing lesson.
    EXPECT_EQ(battle->TutorialStep(), BattleTutorialStep::Skill);
    Frames(0.1f);
    EXPECT_TRUE(battle->IsActionRunning());

    // Lesson 5: the end is stored at 6.1 s, control comes back at 8.9 s.
    Frames(6.0f);
    // About 6.05 s into the closing lesson, so the old step must still be stored. The next 0.2 s
    // passes 6.1 s, where both the running step and the setting become Over.
    EXPECT_EQ(settings().getIntegerForKey(kUserTutorial), 5);
    Frames(0.2f);
    EXPECT_EQ(battle->TutorialStep(), BattleTutorialStep::Over);
    EXPECT_EQ(settings().getIntegerForKey(kUserTutorial), BattleTutorialStep::Over);
    EXPECT_FALSE(battle->BtSkip()->isEnabled());
    Frames(0.5f);
    // Enemy 0 is left out because it walked in during the attack lesson; the others are on their
    // way in now and must stay busy until control returns.
    for (size_t i = 1; i < battle->Enemies.size(); ++i) {
        EXPECT_EQ(battle->Enemies[i]->getheroActionState(), HeroStateBusy) << "enemy " << i;
    }
    EXPECT_TRUE(battle->IsTutorialFreeze());
    Frames(2.3f);
    // Roughly 9.05 s in, past the 8.9 s at which the freeze ends and the pause and ki buttons come
    // back.
    EXPECT_FALSE(battle->IsTutorialFreeze());
    EXPECT_FALSE(battle->IsActionRunning());
    EXPECT_TRUE(battle->BtPause->isVisible());
    EXPECT_TRUE(battle->BtPause->isEnabled());
    EXPECT_TRUE(battle->BtKi->isVisible());
    for (size_t i = 1; i < battle->Enemies.size(); ++i) {
        Character* enemy = battle->Enemies[i];
        const float x = enemy->getPositionX();
        // An enemy facing left has to stand in the right-hand entry range and the other way round.
        // These are the same limits that EntryRange gives for -1 and 1.
        if (enemy->getHuongHero() < 0) {
            EXPECT_GE(x, 967.0f);
            EXPECT_LE(x, 1269.0f);
        } else {
            EXPECT_GE(x, 65.0f);
            EXPECT_LE(x, 367.0f);
        }
    }
}

// At the close of the lessons the other enemies run in one after another:
// enemy i sets off i x 0.3 s after the call and takes 0.8 s to arrive.
TEST_F(Tutorial, TheOtherEnemiesRunInAThirdOfASecondApart) {
    Begin();
    // Needs at least two runners besides enemy 0, or there would be no gap between starts to
    // measure.
    ASSERT_GE(battle->Enemies.size(), 3u);
    // Jumps straight to the closing lesson; the earlier lessons have no part in what is measured
    // here.
    battle->StartTutorial(battle::BattleLesson::Closing);
    Frames(6.5f);  // they enter 6.6 s into the closing lesson
    std::vector<float> from;
    // Positions are noted 0.1 s before the enemies are sent off, so they are the true starting
    // points.
    for (Character* enemy : battle->Enemies) from.push_back(enemy->getPositionX());
    // Covers the 0.1 s lead, one 0.3 s turn per enemy and a second for the last run. With three
    // enemies that is 0.1 + 0.9 + 1.0 = 2 s.
    const float span = 0.1f + 0.3f * static_cast<float>(battle->Enemies.size()) + 1.0f;
    std::vector<std::vector<float>> xs(battle->Enemies.size());
    for (int f = 0; f <= static_cast<int>(span / kFrameTime); ++f) {
        Frames(kFrameTime);
        for (size_t i = 0; i < battle->Enemies.size(); ++i) xs[i].push_back(battle->Enemies[i]->getPositionX());
    }
    // The sample taken `seconds` after the enemies were sent off.
    const auto at = [](const std::vector<float>& row, float seconds) {
        // The first sample is taken after one frame, so the time t belongs to index t / kFrameTime
        // - 1. The 0.1 added is the lead before the send-off, and at() throws instead of reading
        // past the recording.
        return row.at(static_cast<size_t>((0.1f + seconds) / kFrameTime + 0.5f) - 1);
    };
    for (size_t i = 1; i < battle->Enemies.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "enemy " << i);
        const float start = 0.3f * static_cast<float>(i);
        // The recording outlasts the last run, so its final sample is the place of arrival.
        const float to = xs[i].back();
        // The half-way tolerance below is a share of this distance, so a run of almost nothing
        // would make the check meaningless.
        ASSERT_GT(std::abs(to - from[i]), 20.0f) << "it has somewhere to run";
        EXPECT_FLOAT_EQ(at(xs[i], start - 0.05f), from[i]) << "still waiting just before its turn";
        // Half of the 0.8 s run should cover half the distance, within 5 percent, which only a
        // steady speed satisfies.
        EXPECT_NEAR(at(xs[i], start + 0.4f), (from[i] + to) / 2, std::abs(to - from[i]) * 0.05f) << "half way";
        EXPECT_FLOAT_EQ(at(xs[i], start + 0.85f), to) << "there after 0.8 s";
    }
}

TEST_F(Tutorial, SkippedLessonByLessonToTheEnd) {
    Begin();
    struct Row {
        float waitForSkip;  // from the lesson's start until the skip button is usable
        int stepBefore;
        int stepAfter;
    };
    // Every wait counts from the previous skip, since that skip is what started the lesson. The
    // last row goes from Ki directly to Over, passing over the skill lesson.
    const Row rows[] = {
        {2.8f, 5, BattleTutorialStep::Attack},
        {8.9f, BattleTutorialStep::Attack, BattleTutorialStep::Combo},
        {1.0f, BattleTutorialStep::Combo, BattleTutorialStep::Ki},
        {1.0f, BattleTutorialStep::Ki, BattleTutorialStep::Over},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stepBefore);
        // Stops 0.2 s short to show the button is still unusable, then plays the rest, so the wait
        // is bounded from both sides.
        Frames(row.waitForSkip - 0.2f);
        EXPECT_FALSE(battle->BtSkip()->isEnabled()) << "not usable yet";
        Frames(0.2f);
        ASSERT_EQ(battle->TutorialStep(), row.stepBefore);
        ASSERT_TRUE(touchNode(battle->BtSkip()));
        EXPECT_EQ(battle->TutorialStep(), row.stepAfter);
        // Skipping starts the next lesson's script at once, and the button hides again until that
        // script allows it.
        EXPECT_TRUE(battle->IsActionRunning());
        EXPECT_FALSE(battle->BtSkip()->isVisible());
        EXPECT_FALSE(battle->BtSkip()->isEnabled());
        EXPECT_EQ(battle->BtSkip()->getOpacity(), 0);
    }
    EXPECT_EQ(settings().getIntegerForKey(kUserTutorial), 5) << "the skip stores nothing";
    EXPECT_EQ(audio().effectsPlayed().back(), "BtClick.mp3");
    // The last skip started the closing lesson, whose end is stored at 6.1 s. Another 2.8 s makes
    // 9.0 s, past the return of control at 8.9 s.
    Frames(6.2f);
    EXPECT_EQ(settings().getIntegerForKey(kUserTutorial), BattleTutorialStep::Over);
    Frames(2.8f);
    EXPECT_FALSE(battle->IsTutorialFreeze());
    EXPECT_FALSE(battle->IsActionRunning());
}

TEST_F(Tutorial, SkipCancelsTheLessonsScriptAndItsArmedTimer) {
    Begin();
    // Long enough for the move script to finish, so the pad answers and the move arms the timer.
    Frames(9.2f);
    SteerOnce();
    ASSERT_FLOAT_EQ(battle->TutorialTime(), 0.1f);
    ASSERT_TRUE(touchNode(battle->BtSkip()));
    EXPECT_EQ(battle->TutorialStep(), BattleTutorialStep::Attack);
    EXPECT_FLOAT_EQ(battle->TutorialTime(), 0.0f);
    // Lesson 1 started once: the disarmed timer does not start lesson 2.
    Frames(6.0f);
    // The armed timer would have needed 4.9 s more, so after 6 s a timer that survived the skip
    // would already have moved the step on to the combo lesson.
    EXPECT_EQ(battle->TutorialStep(), BattleTutorialStep::Attack);
}

TEST_F(Tutorial, SkipFromTheMoveLessonStopsItsScript) {
    Begin();
    // The skip button is usable from 2.8 s, while the script of lesson 0 is still talking.
    Frames(3.0f);
    ASSERT_TRUE(touchNode(battle->BtSkip()));
    Frames(7.0f);
    EXPECT_EQ(battle->GamePad->getScaleX(), 0.7f) << "lesson 1 scales the pad in";
    // Ten seconds have passed since the start, later than the 9.4 s by which an uncancelled script
    // would have shown this hint.
    EXPECT_NE(Hint(), "Now You Try To Move Hero!") << "lesson 0's script was cancelled";
    EXPECT_TRUE(battle->IsActionRunning()) << "lesson 1 still talks";
}

TEST_F(Tutorial, InTheSkillLessonTheSkipOnlyHidesItself) {
    Begin();
    Frames(3.0f);
    // Sets up the skill lesson by hand: the step is loaded and the skip button made visible,
    // usable and opaque, so the touch reaches it without playing four lessons first.
    battle->Lessons.Load(BattleTutorialStep::Skill);
    battle->BtSkip()->setVisible(true);
    battle->Holds.Own(battle->BtSkip(), true);
    battle->BtSkip()->setOpacity(255);
    ASSERT_TRUE(touchNode(battle->BtSkip()));
    // The skip rules have no jump from this step, so the step stays as it is and the button just
    // disappears.
    EXPECT_EQ(battle->TutorialStep(), BattleTutorialStep::Skill);
    EXPECT_FALSE(battle->BtSkip()->isVisible());
}

TEST_F(Tutorial, EarlierMainTutorialStepsNeedTheSkipToLeaveTheMoveLesson) {
    Begin(3);
    Frames(9.2f);
    ASSERT_FALSE(battle->IsActionRunning());
    SteerOnce();
    EXPECT_FLOAT_EQ(battle->TutorialTime(), 0.0f) << "only step 5 arms the timer";
    // Longer than the 4.9 s an armed timer would take, so an unchanged step means the timer was
    // not running.
    Frames(6.0f);
    EXPECT_EQ(battle->TutorialStep(), 3);
    ASSERT_TRUE(touchNode(battle->BtSkip()));
    EXPECT_EQ(battle->TutorialStep(), BattleTutorialStep::Attack);
}

TEST_F(Tutorial, ATutorialNeverFinishedStoresNothing) {
    Begin();
    // Without a move the timer stays disarmed, so no amount of waiting leaves the first lesson.
    Frames(20.0f);
    EXPECT_EQ(settings().getIntegerForKey(kUserTutorial), 5);
    EXPECT_EQ(battle->TutorialStep(), 5);
}

// The overlay the first lesson builds, as it is made: picture or font,
// place, scale, depth and start state, in the order made.
TEST_F(Tutorial, TheOverlayAsItIsMade) {
    settings().setIntegerForKey(kUserTutorial, BattleTutorialStep::Move);
    settings().setIntegerForKey(kUserModeGame, ModeStory);
    // Started directly and not through Begin(), so the overlay is looked at before any frame of
    // the lesson has changed it.
    runScene(GameScene::createScene());
    battle = Battle();
    ASSERT_NE(battle, nullptr);
    // The table holds design coordinates for 1334 x 768; these factors turn them into the visible
    // size for positions and scales alike.
    const float kx = director()->getVisibleSize().width / 1334, ky = director()->getVisibleSize().height / 768;
    struct Row {
        const char* name;
        engine::Node* node;
        engine::Node* parent;
        std::string picture;
        float x, y, sx, sy;
        int z;
        bool visible;
        // A value of -1 means the opacity is not checked.
        int opacity;
    };
    // May be null here, which is why its row guards the picture name; the loop's ASSERT_NE ends
    // the test before the pointer is used unguarded further down.
    const auto* skip = battle->BtSkip();
    const Row rows[] = {
        {"TutorialBg", battle->TutorialBg(), battle, "BgBlack.png", 667, 504, 1, 0, 1, true, 255},
        {"TutorialButton", battle->TutorialButton(), battle, "Combo1Bt.png", 1037, 94, 1, 1, 101, true, 0},
        {"LbTutorial", battle->LbTutorial(), battle, "fonts/GoldFont.fnt", 667, 504, 0.85f, 0.75f, 1, false, -1},
        {"BtSkip", battle->BtSkip(), battle->MenuGame, skip != nullptr ? skip->getNormalImageName() : "", 1257, 504,
         1.2f, 1.4f, 0, false, 0},
    };
    long last = -1;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.node, nullptr);
        EXPECT_EQ(row.node->getParent(), row.parent);
        // Sprites and labels keep their source under different getters. The skip button is
        // neither, so its picture is checked after the loop.
        if (const auto* sprite = dynamic_cast<const engine::Sprite*>(row.node)) {
            EXPECT_EQ(sprite->getResourceName(), row.picture);
        } else if (const auto* label = dynamic_cast<const engine::Label*>(row.node)) {
            EXPECT_EQ(label->getBMFontFilePath(), row.picture);
        }
        EXPECT_NEAR(row.node->getPositionX(), row.x * kx, 0.01f);
        EXPECT_NEAR(row.node->getPositionY(), row.y * ky, 0.01f);
        EXPECT_NEAR(row.node->getScaleX(), row.sx * kx, 1e-4f);
        EXPECT_NEAR(row.node->getScaleY(), row.sy * ky, 1e-4f);
        EXPECT_EQ(row.node->getLocalZOrder(), row.z);
        EXPECT_EQ(row.node->isVisible(), row.visible);
        if (row.opacity >= 0) {
            EXPECT_EQ(row.node->getOpacity(), row.opacity);
        }
        // Compares the order among the scene's own children at depth 1, where the engine draws
        // equal depths in the order they were added. The label must come after its background, or
        // the background would cover it.
        if (row.parent == battle && row.z == 1) {
            const auto& children = battle->getChildren();
            const long index = std::find(children.begin(), children.end(), row.node) - children.begin();
            EXPECT_GT(index, last) << "equal depths keep the order of making";
            last = index;
        }
    }
    EXPECT_EQ(skip->getNormalImageName(), "SkipBt.png");
    EXPECT_FALSE(skip->isEnabled());
    EXPECT_EQ(battle->LbTutorial()->getString(), "Wellcome Game Tutorial.");
}

TEST_F(Tutorial, TipPanelHalvesAndItsHide) {
    Begin();
    // The first flag asks for the pad half and the second for the button half; setting both is not
    // a way to show everything.
    battle->ShowTipsControl(true, true);
    Frames(0.3f);
    EXPECT_EQ(battle->TipPad()->getOpacity(), 0) << "both halves at once hide the panel";
    battle->ShowTipsControl(false, true);
    Frames(0.3f);
    EXPECT_EQ(battle->LbTip3()->getOpacity(), 255);
    EXPECT_EQ(battle->LbTip1()->getOpacity(), 0);
    // An action must be running here for the count after the hide to mean that the blink was
    // stopped.
    EXPECT_GT(battle->TipHand2()->getNumberOfRunningActions(), 0u);
    battle->ShowTipsControl(false, false);
    EXPECT_EQ(battle->TipHand2()->getNumberOfRunningActions(), 1u) << "the blink stopped, the fade runs";
    // Gives the fade time to finish, after which both the label and the hand must be fully
    // transparent.
    Frames(0.25f);
    EXPECT_EQ(battle->LbTip3()->getOpacity(), 0);
    EXPECT_EQ(battle->TipHand2()->getOpacity(), 0);
}
