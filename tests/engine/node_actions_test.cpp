/*
 * Runs actions and per-frame updates on nodes and checks which of them move on as time is
 * advanced. Both progress only while their node is inside the running scene and not paused; if
 * started at another time, they are held and begin from zero once both conditions are met. The
 * tests move time with advance(), then compare positions, tick counts or shown letters with the
 * share of the duration that has passed. A frame lasts 1/60 s here, as half a second gives 30
 * ticks.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TypewriterLabel.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

class NodeActionsTest : public test::EngineTest {};

TEST_F(NodeActionsTest, PauseFreezesOwnActionsButNotTheChildren) {
    Scene* scene = runScene();
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    parent->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    child->runAction(MoveBy::create(1.0f, Vec2(100, 0)));

    advance(0.5f);
    parent->pause();
    advance(0.5f);
    // The parent moved during the first half second only: 100 * 0.5 = 50. The child went on
    // through both halves and reached 100, because a pause does not pass down the tree.
    EXPECT_NEAR(parent->getPositionX(), 50.0f, 0.01f);
    EXPECT_NEAR(child->getPositionX(), 100.0f, 0.01f);

    parent->resume();
    advance(0.5f);
    EXPECT_NEAR(parent->getPositionX(), 100.0f, 0.01f);
}

// Counts its per-frame steps.
class Ticker : public Node {
  public:
    ENGINE_CREATE_FUNC(Ticker)
    void update(float) override { ++ticks; }
    int ticks = 0;
};

TEST_F(NodeActionsTest, PausedNodeHoldsNewActionsAndItsUpdateUntilResumed) {
    struct Case {
        const char* what;
        // Has to leave the node paused with one MoveBy of 100 units over one second, since the
        // checks in the loop are shared by all cases.
        std::function<void(Node*)> pauseThenStart;
    };
    const Case cases[] = {
        {"started while paused",
         [](Node* node) {
             node->pause();
             node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
         }},
        {"paused after all its actions ended",
         [this](Node* node) {
             node->runAction(DelayTime::create(0.05f));
             advance(0.1f);
             // ASSERT_EQ returns from the lambda alone, so a failure here does not end the loop
             // over the cases.
             ASSERT_EQ(node->getNumberOfRunningActions(), 0u);
             node->pause();
             node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
         }},
        {"paused, its actions stopped",
         [](Node* node) {
             node->runAction(DelayTime::create(5.0f));
             node->pause();
             // Stopping the actions does not lift the pause, so the move added next still has to
             // wait.
             node->stopAllActions();
             node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
         }},
    };
    Scene* scene = runScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ticker* node = Ticker::create();
        scene->addChild(node);
        node->scheduleUpdate();
        c.pauseThenStart(node);
        // Read after the setup, because the second case already lets 0.1 s pass and so ticks the
        // node.
        const int ticks = node->ticks;
        advance(0.5f);
        EXPECT_EQ(node->getPositionX(), 0.0f);
        EXPECT_EQ(node->ticks, ticks);
        node->resume();
        advance(0.5f);
        // Half of the one-second move, counted from resume(): the half second spent paused is not
        // made up.
        EXPECT_NEAR(node->getPositionX(), 50.0f, 0.01f);
        EXPECT_EQ(node->ticks, ticks + 30);
    }
}

TEST_F(NodeActionsTest, ActionsOfANodeOutsideTheSceneWaitUntilItEnters) {
    Scene* scene = runScene();
    Ticker* node = Ticker::create();
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    node->scheduleUpdate();
    // No parent holds the node yet and the frames below drain the pool, so this reference keeps it
    // alive until the scene takes it over.
    node->retain();
    node->resume();  // still outside the scene: nothing is let go
    advance(0.5f);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_EQ(node->ticks, 0);
    scene->addChild(node);
    node->release();
    advance(0.5f);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 0.01f);
    EXPECT_EQ(node->ticks, 30);
}

TEST_F(NodeActionsTest, RemovalWithCleanupStopsActionsAndLookupsFollowTags) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    Action* move = node->runAction(MoveBy::create(1.0f, Vec2(10, 0)));
    move->setTag(3);
    node->runAction(DelayTime::create(1.0f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(node->getActionByTag(3), move);
    node->stopActionByTag(3);
    EXPECT_EQ(node->getActionByTag(3), nullptr);

    node->retain();
    node->removeFromParent();
    // The move was already stopped by its tag; the DelayTime still running is what the removal has
    // to stop.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    node->release();
}

TEST_F(NodeActionsTest, TypewriterRevealsLettersOverItsDurationAndStopsWithTheActions) {
    Scene* scene = runScene();
    TypewriterLabel* label =
        TypewriterLabel::createWithBMFont("fonts/GoldFont.fnt", "Tap Here", TextHAlignment::CENTER);
    scene->addChild(label);
    EXPECT_EQ(label->getDisplayedString(), "Tap Here");

    label->typewriter(0.8f);  // 8 letters, one every 0.1 s
    EXPECT_EQ(label->getDisplayedString(), "");
    advance(0.4f);
    // 0.4 s at 0.1 s a letter shows four of them, and the space counts as one.
    EXPECT_EQ(label->getDisplayedString(), "Tap ");
    label->stopAllActions();
    advance(1.0f);
    EXPECT_EQ(label->getDisplayedString(), "Tap ") << "stopping the actions stops the typing";

    label->typewriter(0.8f);
    advance(0.8f);
    EXPECT_EQ(label->getDisplayedString(), "Tap Here");

    label->removeAllChildren();
    EXPECT_EQ(label->getDisplayedString(), "") << "the letters are its children";
    label->setString("Next");
    EXPECT_EQ(label->getDisplayedString(), "Next");

    label->setInstant(true);
    label->typewriter(2.0f);
    EXPECT_EQ(label->getDisplayedString(), "Next") << "instant mode shows it all at once";
    label->clear();
    EXPECT_EQ(label->getDisplayedString(), "");
    EXPECT_EQ(label->getString(), "");
}

}  // namespace
}  // namespace engine
