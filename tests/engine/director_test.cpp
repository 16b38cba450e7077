/*
 * Checks the director's frame: which work runs in it, in what order, and when scenes enter, exit
 * and are freed. Small scene and node types write their life events into a log that the tests
 * compare as a whole, so order counts as much as content. Scene changes and posted work are
 * requests that take effect in a later step(), while runWithScene() enters the first scene at
 * once. The logs are locals of the tests, so a scene or node that writes to one on its way out has
 * to be freed before the test returns, by a scene change or by reset().
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/GLView.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

class DirectorTest : public test::EngineTest {};

class ProbeScene : public Scene {
  public:
    static ProbeScene* create(std::vector<std::string>* log, std::string id) {
        auto* s = new ProbeScene();
        s->log_ = log;
        s->id_ = std::move(id);
        s->init();
        // Leaves no reference with the caller: the scene lives on only if the director takes it,
        // and a skipped scene is freed without further help.
        s->autorelease();
        return s;
    }
    ~ProbeScene() override { log_->push_back("free " + id_); }
    // Logged after the base has entered, while onExit() logs before the base exits, so both
    // entries are written while the scene is running.
    void onEnter() override {
        Scene::onEnter();
        log_->push_back("enter " + id_);
    }
    void onExit() override {
        log_->push_back("exit " + id_);
        Scene::onExit();
    }

  private:
    std::vector<std::string>* log_ = nullptr;
    std::string id_;
};

using Log = std::vector<std::string>;

TEST_F(DirectorTest, SceneStackEntersAndExitsInOrder) {
    Log log;
    director()->runWithScene(ProbeScene::create(&log, "A"));
    EXPECT_EQ(log, (Log{"enter A"})) << "the first scene enters at once";

    log.clear();
    director()->pushScene(ProbeScene::create(&log, "B"));
    EXPECT_EQ(log, Log{}) << "the change waits for the frame";
    step();
    EXPECT_EQ(log, (Log{"exit A", "enter B"})) << "the covered scene exits too";

    log.clear();
    director()->popScene();
    step();
    // The scene that leaves is freed only after the one below has entered again.
    EXPECT_EQ(log, (Log{"exit B", "enter A", "free B"}));

    log.clear();
    director()->replaceScene(ProbeScene::create(&log, "C"));
    step();
    // A had entered again after the pop, so it exits here a second time. Nothing holds it once it
    // is replaced, and it is freed, unlike under a push.
    EXPECT_EQ(log, (Log{"exit A", "enter C", "free A"}));
    EXPECT_EQ(director()->getSceneStackSize(), 1u);

    log.clear();
    director()->popScene();  // the last scene: the game ends
    step();
    EXPECT_TRUE(director()->isEnded());
    // No scene is left to enter, and with C freed nothing can write to the log any more, so this
    // test needs no reset().
    EXPECT_EQ(log, (Log{"exit C", "free C"}));
    EXPECT_EQ(director()->getRunningScene(), nullptr);
}

// Logs its own end.
class ProbeNode : public Node {
  public:
    static ProbeNode* create(std::vector<std::string>* log, std::string id) {
        auto* n = new ProbeNode();
        n->log_ = log;
        n->id_ = std::move(id);
        n->autorelease();
        return n;
    }
    ~ProbeNode() override { log_->push_back("free " + id_); }

  private:
    std::vector<std::string>* log_ = nullptr;
    std::string id_;
};

TEST_F(DirectorTest, OnlyTheLastSceneChangeOfAFrameHappensAndTheSkippedSceneNeverEnters) {
    Log log;
    director()->runWithScene(ProbeScene::create(&log, "A"));
    log.clear();
    director()->replaceScene(ProbeScene::create(&log, "B"));
    director()->replaceScene(ProbeScene::create(&log, "C"));
    step();
    // B was created and then displaced within one frame: it has a "free" entry but no "enter" or
    // "exit".
    EXPECT_EQ(log, (Log{"exit A", "enter C", "free A", "free B"}));
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
    director()->reset();  // C logs into `log`: it goes first
}

TEST_F(DirectorTest, CallbackThatReplacesTheSceneAndRemovesItsOwnNodeIsSafe) {
    Log log;
    ProbeScene* scene = ProbeScene::create(&log, "A");
    director()->runWithScene(scene);
    ProbeNode* node = ProbeNode::create(&log, "node");
    scene->addChild(node);
    // Lets go of the reference left by autorelease(). Without this step the node would outlive its
    // removal for that reason alone, and the test would prove little.
    step();  // only the scene holds the node now
    node->runAction(Sequence::create(CallFunc::create([&log, node] {
                                         log.push_back("call");
                                         Director::getInstance()->replaceScene(ProbeScene::create(&log, "B"));
                                         // Drops the scene's reference while the node's own action
                                         // is still on the call stack.
                                         node->removeFromParent();
                                     }),
                                     CallFunc::create([&log] { log.push_back("same instant"); }),
                                     DelayTime::create(0.1f), CallFunc::create([&log] { log.push_back("later"); })));
    log.clear();
    advance(0.5f);  // ASan catches a use after free
    // The callback of the same instant still runs, and the node is freed only after it. The one
    // behind the 0.1 s delay never runs, since the removal ended the sequence. The scene change
    // comes last.
    EXPECT_EQ(log, (Log{"call", "same instant", "free node", "exit A", "enter B", "free A"}));
    director()->reset();  // B logs into `log`: it goes first
}

TEST_F(DirectorTest, ResetLeavesAFreshDirector) {
    Log log;
    director()->runWithScene(ProbeScene::create(&log, "A"));
    director()->pushScene(ProbeScene::create(&log, "B"));
    step();
    // Three states now exist at once: A covered, B running and C waiting for a frame that never
    // comes. The reset has to free them all.
    director()->replaceScene(ProbeScene::create(&log, "C"));  // pending
    Node* kept = Node::create();
    // Keeps the node alive past its scene, so that its actions, update and running state can be
    // read after the reset.
    kept->retain();
    director()->getRunningScene()->addChild(kept);
    kept->runAction(DelayTime::create(5.0f));
    kept->scheduleUpdate();
    auto* keys = EventListenerKeyboard::create();
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, kept);
    bool posted = false;
    director()->runOnUiThread([&] { posted = true; });
    director()->stopAnimation();
    log.clear();

    director()->reset();
    // A has no "exit" here because it exited when B covered it, and C has none because it never
    // entered.
    EXPECT_EQ(log, (Log{"exit B", "free B", "free A", "free C"}));
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getSceneStackSize(), 0u);
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_FALSE(director()->isEnded());
    EXPECT_EQ(director()->getTotalFrames(), 0u);
    EXPECT_EQ(director()->getOpenGLView(), nullptr);
    EXPECT_EQ(director()->getEventDispatcher()->getListenerCount(), 0u);
    EXPECT_EQ(kept->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(kept->isScheduledUpdate());
    EXPECT_FALSE(kept->isRunning());

    // The reset dropped the view as well, so a new one is set before a scene runs again.
    director()->setOpenGLView(HeadlessGLView::create("Vantorel", 1334, 768));
    runScene();
    step();
    EXPECT_FALSE(posted) << "work posted before the reset is dropped";
    EXPECT_EQ(director()->getTotalFrames(), 1u);
    kept->release();
}

// Stops its own tagged action and reads its actions as it ends, as a fighter
// stops its animation: it may end while the director tears its services down.
class TidyNode : public Node {
  public:
    static TidyNode* create(std::vector<std::string>* log) {
        auto* n = new TidyNode();
        n->log_ = log;
        n->autorelease();
        return n;
    }
    // Each call here has to work without a usable action manager: the stops find nothing, the
    // reads give null and 0, and runAction() returns null instead of starting the delay.
    ~TidyNode() override {
        stopActionByTag(7);
        stopAction(nullptr);
        log_->push_back(getActionByTag(7) == nullptr ? "no tag 7" : "tag 7");
        log_->push_back("running " + std::to_string(getNumberOfRunningActions()));
        log_->push_back(runAction(DelayTime::create(1.0f)) == nullptr ? "nothing runs" : "runs");
    }

  private:
    std::vector<std::string>* log_ = nullptr;
};

TEST_F(DirectorTest, ANodeEndingWhileTheServicesAreTornDownFindsNoActionsAndRunsNone) {
    Log log;
    runScene();
    // Outside the scene, so only the action manager keeps it: it ends when
    // the reset frees the old manager.
    TidyNode* node = TidyNode::create(&log);
    Action* tagged = DelayTime::create(5.0f);
    tagged->setTag(7);
    node->runAction(tagged);
    // Ends the references left by autorelease(). The empty log after it proves that the running
    // action keeps the node alive.
    step();
    ASSERT_TRUE(log.empty());

    director()->reset();
    EXPECT_EQ(log, (Log{"no tag 7", "running 0", "nothing runs"}));
}

// Counts its per-frame steps.
class TickingScene : public Scene {
  public:
    ENGINE_CREATE_FUNC(TickingScene)
    void update(float) override { ++ticks; }
    int ticks = 0;
};

TEST_F(DirectorTest, SceneUnderAPushKeepsItsUpdatesEvenWhenTheTopIsReplaced) {
    TickingScene* base = TickingScene::create();
    runScene(base);
    base->scheduleUpdate();
    director()->pushScene(Scene::create());
    // The pushed scene has not entered yet, but it is already the top of the stack, so it is the
    // one replaced.
    director()->replaceScene(Scene::create());  // replaces the pushed scene, not the base
    step();
    director()->popScene();
    step();
    step();
    EXPECT_EQ(director()->getRunningScene(), base);
    EXPECT_TRUE(base->isScheduledUpdate()) << "the covered scene was not cleaned up";
    // The first step ticks the base before the change covers it. The second runs its updates while
    // the base is still covered and uncovers it afterwards. The third ticks it again, which makes
    // 2.
    EXPECT_EQ(base->ticks, 2);
}

TEST_F(DirectorTest, RunOnUiThreadRunsPostedWorkOnTheUiThreadNextFrame) {
    runScene();
    const std::thread::id uiThread = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) director()->runOnUiThread([&] { ranOn.push_back(std::this_thread::get_id()); });
    });
    // The join makes sure that all three posts are in before the frame, and leaves ranOn to this
    // thread alone.
    worker.join();
    EXPECT_TRUE(ranOn.empty()) << "nothing runs before the next frame";
    step();
    ASSERT_EQ(ranOn.size(), 3u);
    for (const auto& id : ranOn) EXPECT_EQ(id, uiThread);
}

TEST_F(DirectorTest, WorkPostedWhileRunningWaitsForTheNextFrame) {
    int ran = 0;
    director()->runOnUiThread([&] {
        ++ran;
        // Work posted from posted work goes to the next frame, so a callback that keeps posting
        // itself cannot hold up the current one.
        director()->runOnUiThread([&] { ++ran; });
    });
    step();
    EXPECT_EQ(ran, 1);
    step();
    EXPECT_EQ(ran, 2);
}

// Writes down the steps of a frame in the order they happen.
class OrderScene : public Scene {
  public:
    ENGINE_CREATE_FUNC(OrderScene)
    void update(float) override { log.push_back("update"); }
    Log log;
};

TEST_F(DirectorTest, FrameRunsPostedThenUpdatesThenSceneChangeThenDrain) {
    OrderScene* scene = OrderScene::create();
    runScene(scene);
    scene->scheduleUpdate();
    Log& log = scene->log;
    director()->runOnUiThread([&] {
        log.push_back("posted");
        director()->replaceScene(Scene::create());
    });
    // The log is a member of the scene, so the scene must outlive the frame that replaces it.
    scene->retain();
    step();
    // The replacement was asked for before the updates, yet the old scene still gets its update in
    // this frame.
    EXPECT_EQ(log, (Log{"posted", "update"}));
    EXPECT_NE(director()->getRunningScene(), scene) << "the change came after the updates";
    EXPECT_FALSE(scene->isRunning());
    scene->release();
}

// The timetables of a battle rely on it: in a frame, the actions step
// first, and the per-frame updates see where they left the nodes.
TEST_F(DirectorTest, UpdatesSeeWhatTheFramesActionsDid) {
    OrderScene* scene = OrderScene::create();
    runScene(scene);
    Node* mover = Node::create();
    scene->addChild(mover);
    // 60 units in 0.1 s are 10 for each step of 1/60 s, so the watcher should see 10, 20 and 30. A
    // first value of 0 would mean that updates ran before actions.
    mover->runAction(MoveBy::create(0.1f, Vec2(60, 0)));
    mover->runAction(
        Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] { scene->log.push_back("action"); })));
    std::vector<float> seen;
    director()->getScheduler()->schedule([&](float) { seen.push_back(mover->getPositionX()); }, scene, 0.0f,
                                         Scheduler::kRepeatForever, 0.0f, false, "watch");
    scene->scheduleUpdate();
    director()->runOnUiThread([&] { scene->log.push_back("posted"); });
    for (int i = 0; i < 3; ++i) step(1.0f / 60);
    // The delay of 0.05 s is three steps long, so "action" falls in the third frame, ahead of that
    // frame's update.
    EXPECT_EQ(scene->log, (Log{"posted", "update", "update", "action", "update"}));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_FLOAT_EQ(seen[0], 10.0f);
    EXPECT_FLOAT_EQ(seen[2], 30.0f);
}

TEST_F(DirectorTest, PostedWorkRunsWhileTheAnimationIsStopped) {
    OrderScene* scene = OrderScene::create();
    runScene(scene);
    scene->scheduleUpdate();
    director()->stopAnimation();
    int ran = 0;
    director()->runOnUiThread([&] { ++ran; });
    step();
    EXPECT_EQ(ran, 1) << "posted work does not wait for the animation";
    EXPECT_TRUE(scene->log.empty());
    // A second step shows that the work was taken off the queue when it ran.
    step();
    EXPECT_EQ(ran, 1);
}

TEST_F(DirectorTest, StoppedAnimationFreezesTimeUntilStarted) {
    OrderScene* scene = OrderScene::create();
    runScene(scene);
    scene->scheduleUpdate();
    director()->stopAnimation();
    EXPECT_FALSE(director()->isAnimating());
    step();
    EXPECT_TRUE(scene->log.empty());
    EXPECT_EQ(director()->getTotalFrames(), 0u);
    director()->startAnimation();
    step();
    // One update, not two: the step made while stopped is not caught up later. It did not count as
    // a frame either.
    EXPECT_EQ(scene->log.size(), 1u);
}

TEST_F(DirectorTest, TimedCallbacksFollowTheirInterval) {
    Scene* scene = runScene();
    int calls = 0;
    // Interval 0.5 s with 2 repeats calls at 0.5, 1.0 and 1.5 s. The advance goes on to 2.0 s,
    // where a fourth call would show, and the key must be gone by then.
    director()->getScheduler()->schedule([&](float) { ++calls; }, scene, 0.5f, 2, 0.0f, false, "tick");
    advance(2.0f);
    EXPECT_EQ(calls, 3) << "the first call and two repeats";
    EXPECT_FALSE(director()->getScheduler()->isScheduled("tick", scene));
}

TEST_F(DirectorTest, ADelayedCallbackWaitsItsDelayAndOneIntervalFirst) {
    Scene* scene = runScene();
    std::vector<int> frames;
    int frame = 0;
    // Delay 0.5 s, interval 0.25 s, frames of 0.25 s: calls at 0.75 s, then every 0.25 s.
    director()->getScheduler()->schedule([&](float) { frames.push_back(frame); }, scene, 0.25f, 2, 0.5f, false, "late");
    // The loop counts in the variable the callback captured, so each call notes its own frame.
    // Frame 3 is at 0.75 s, and the steps after frame 5 show that the repeats have ended.
    for (frame = 1; frame <= 8; ++frame) step(0.25f);
    EXPECT_EQ(frames, (std::vector<int>{3, 4, 5}));
}

TEST_F(DirectorTest, VisibleAreaComesFromTheView) {
    // The view alone gives these sizes: no scene has been run and no frame stepped here.
    EXPECT_EQ(director()->getWinSize(), Size(1334, 768));
    EXPECT_EQ(director()->getVisibleSize(), Size(1334, 768));
    EXPECT_EQ(director()->getVisibleOrigin(), Vec2::ZERO);
}

}  // namespace
}  // namespace engine
