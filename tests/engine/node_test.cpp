/*
 * Checks the node tree: the order of children, adding and removal, entering and leaving the
 * running scene, transforms, and per-frame updates. Small nodes that write to a log or count their
 * ticks make the engine's calls and their order visible. Ordering, lookup and most transform
 * checks work on a free-standing tree, while tests that expect onEnter calls or updates go through
 * runScene() and let frames pass with step(). A new node has only a pooled reference, so one that
 * is without a parent while frames pass has to be retained by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

class NodeTest : public test::EngineTest {};

// Joins the children's names in their present order, such as "bca". The tests call it right after
// adding or reordering, with no frame in between, so getChildren() must already be sorted by then.
std::string childNames(const Node* parent) {
    std::string names;
    for (const Node* child : parent->getChildren()) names += child->getName();
    return names;
}

Node* named(const std::string& name) {
    Node* node = Node::create();
    node->setName(name);
    return node;
}

TEST_F(NodeTest, ZOrderTiesKeepArrivalAndReorderingMakesNewest) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> added;  // name, z
        std::vector<std::pair<std::string, int>> reordered;
        std::string expected;
    };
    // In the third case a is given the z it already has. That still counts as arriving last among
    // its equals, so it goes behind b and c: "bca". In the fourth, b drops from 2 to -3 and passes
    // both others.
    const std::vector<Case> cases = {
        {"equal z keeps arrival order", {{"a", 0}, {"b", 0}, {"c", 0}}, {}, "abc"},
        {"z sorts first", {{"a", 5}, {"b", -1}, {"c", 0}}, {}, "bca"},
        {"setting z again makes it newest", {{"a", 1}, {"b", 1}, {"c", 1}}, {{"a", 1}}, "bca"},
        {"moving to another z", {{"a", 0}, {"b", 2}, {"c", 0}}, {{"b", -3}}, "bac"},
    };
    for (const Case& c : cases) {
        Node* parent = Node::create();
        for (const auto& [name, z] : c.added) parent->addChild(named(name), z);
        for (const auto& [name, z] : c.reordered) parent->getChildByName(name)->setLocalZOrder(z);
        EXPECT_EQ(childNames(parent), c.expected) << c.what;
    }
}

TEST_F(NodeTest, ATurnOfDepthsOrdersAsReorderingOneAfterAnother) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> added;  // name, z
        std::vector<std::pair<std::string, int>> turn;
        std::string expected;
    };
    // Each expected order is what moving the named nodes one by one gives. For the third case: a,
    // b, x share depth 1; b goes to the back (a, x, b), then a does (x, b, a), hence "xba". In the
    // last, a goes to 5 (b, a) and then to 0, in front of b again: "ab".
    const std::vector<Case> cases = {
        {"restating every depth keeps the order",
         {{"a", 1}, {"b", 1}, {"c", 2}},
         {{"a", 1}, {"b", 1}, {"c", 2}},
         "abc"},
        {"the turn goes after the others of its depth", {{"x", 1}, {"a", 1}, {"y", 1}}, {{"a", 1}}, "xya"},
        {"the turn's own order among equals", {{"a", 1}, {"b", 1}, {"x", 1}}, {{"b", 1}, {"a", 1}}, "xba"},
        {"a part moved to another depth", {{"a", 0}, {"b", 2}, {"c", 0}}, {{"c", 3}, {"a", 0}}, "abc"},
        {"a part moved down", {{"a", 0}, {"b", 2}, {"c", 5}}, {{"c", 1}}, "acb"},
        {"a node named twice ends at its last depth", {{"a", 1}, {"b", 1}}, {{"a", 5}, {"a", 0}}, "ab"},
    };
    for (const Case& c : cases) {
        Node* parent = Node::create();
        for (const auto& [name, z] : c.added) parent->addChild(named(name), z);
        std::vector<std::pair<Node*, int>> turn;
        for (const auto& [name, z] : c.turn) turn.emplace_back(parent->getChildByName(name), z);
        turn.emplace_back(named("stranger"), 0);  // no child of the parent: passed over
        parent->reorderChildrenInTurn(turn);
        EXPECT_EQ(childNames(parent), c.expected) << c.what;
    }
}

TEST_F(NodeTest, ATurnOfDepthsMatchesOneByOneOnAnyLayer) {
    // Two twin layers: one takes every turn in one call, the other one child
    // at a time; their orders and depths must never differ.
    std::mt19937 draws(20261228);
    for (int trial = 0; trial < 300; ++trial) {
        Node* oneCall = Node::create();
        Node* oneByOne = Node::create();
        // 2 to 13 children on only four depths, so ties are frequent and the order among equals is
        // really tested.
        const int count = 2 + static_cast<int>(draws() % 12);
        for (int i = 0; i < count; ++i) {
            const int z = static_cast<int>(draws() % 4);
            oneCall->addChild(named(std::string(1, static_cast<char>('a' + i))), z);
            oneByOne->addChild(named(std::string(1, static_cast<char>('a' + i))), z);
        }
        // The rounds build on each other: a later turn starts from the order the earlier ones
        // left, not from the order of arrival.
        for (int round = 0; round < 3; ++round) {
            std::vector<std::pair<Node*, int>> turn;
            for (int i = 0; i < count; ++i) {
                // About half of the children are left out, so the turn also has to place its nodes
                // against ones it does not name.
                if (draws() % 2 == 0) continue;
                const std::string name(1, static_cast<char>('a' + i));
                const int z = static_cast<int>(draws() % 4);
                turn.emplace_back(oneCall->getChildByName(name), z);
            }
            // The turn was collected by letter; shuffled, its own order differs from that, and
            // that order decides among the nodes it puts on one depth.
            std::shuffle(turn.begin(), turn.end(), draws);
            oneCall->reorderChildrenInTurn(turn);
            // The turn holds nodes of oneCall, so the twin is looked up by name. This works
            // because each child of a layer has its own letter.
            for (const auto& [node, z] : turn) oneByOne->reorderChild(oneByOne->getChildByName(node->getName()), z);
            ASSERT_EQ(childNames(oneCall), childNames(oneByOne)) << "trial " << trial << ", round " << round;
            for (Node* child : oneCall->getChildren()) {
                // Equal name orders could still hide different depths, so each depth is compared
                // with its twin's.
                ASSERT_EQ(child->getLocalZOrder(), oneByOne->getChildByName(child->getName())->getLocalZOrder());
            }
        }
    }
}

// The bad calls are ignored without harm to the tree: afterwards it is just what the first
// addChild made, with b as the only child of a.
TEST_F(NodeTest, AddingTwiceOrUnderItselfIsRefused) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* other = Node::create();
    a->addChild(b);
    other->addChild(b);  // already has a parent
    b->addChild(a);      // would make a loop
    a->addChild(a);
    EXPECT_EQ(b->getParent(), a);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_EQ(a->getChildrenCount(), 1u);
}

TEST_F(NodeTest, LookupByTagAndName) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    parent->addChild(a, 0, 7);
    parent->addChild(b, 0, "bee");
    EXPECT_EQ(parent->getChildByTag(7), a);
    EXPECT_EQ(parent->getChildByName("bee"), b);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    // INVALID_TAG matches no child, not even b, which was added with a name and no tag.
    EXPECT_EQ(parent->getChildByTag(Node::INVALID_TAG), nullptr);
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

// Records the calls of onEnter / onExit into a shared log.
class Probe : public Node {
  public:
    // The node keeps only a pointer to the log, so the log has to outlive every enter or exit the
    // node may still go through.
    static Probe* create(std::vector<std::string>* log, std::string id) {
        auto* p = new Probe();
        p->log_ = log;
        p->setName(std::move(id));
        p->autorelease();
        return p;
    }
    // The base call enters the children first, so a child's line comes before its parent's. The
    // hook runs last, when this node has fully entered.
    void onEnter() override {
        Node::onEnter();
        log_->push_back("enter " + getName());
        if (onEntered) onEntered();
    }
    // The line is written before the base call takes the children out, so a parent's line comes
    // before its child's. The hook runs after the base call, once this node has left.
    void onExit() override {
        log_->push_back("exit " + getName());
        Node::onExit();
        if (onExited) onExited();
    }
    std::function<void()> onEntered;
    std::function<void()> onExited;

  private:
    std::vector<std::string>* log_ = nullptr;
};

TEST_F(NodeTest, RemoveFromParentExitsAtOnceWhenRunning) {
    std::vector<std::string> log;
    Scene* scene = runScene();
    Probe* parent = Probe::create(&log, "parent");
    parent->addChild(Probe::create(&log, "child"));
    scene->addChild(parent);
    EXPECT_EQ(log, (std::vector<std::string>{"enter child", "enter parent"}));
    EXPECT_TRUE(parent->isRunning());

    log.clear();
    parent->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"exit parent", "exit child"}));
    EXPECT_FALSE(parent->isRunning());
    EXPECT_EQ(parent->getParent(), nullptr);
}

// A child that a sibling's onEnter or onExit takes away is no longer the
// walking parent's to enter or leave.
TEST_F(NodeTest, AChildTakenAwayByASiblingIsNotEnteredOrLeftByItsOldParent) {
    std::vector<std::string> log;
    Scene* scene = runScene();
    Node* elsewhere = Node::create();
    scene->addChild(elsewhere);

    // Entering: the first child removes the second, which stays out of the scene.
    Node* parent = Node::create();
    Probe* first = Probe::create(&log, "first");
    Probe* second = Probe::create(&log, "second");
    parent->addChild(first);
    parent->addChild(second);
    // The test's own reference keeps second usable from its removal in the hook until it is added
    // again further down.
    second->retain();
    first->onEntered = [second] { second->removeFromParent(); };
    scene->addChild(parent);
    EXPECT_EQ(log, (std::vector<std::string>{"enter first"}));
    EXPECT_FALSE(second->isRunning());

    // Leaving: the first child moves the second under a running node, where it keeps running.
    first->onEntered = nullptr;
    // The parent is in the running scene by now, so second enters at once; the log is cleared
    // below to leave that line out.
    parent->addChild(second);
    second->release();
    // The retain and release bridge the move: between removal and addChild no parent holds second,
    // and the test has given up its own reference.
    first->onExited = [second, elsewhere] {
        second->retain();
        second->removeFromParent();
        elsewhere->addChild(second);
        second->release();
    };
    log.clear();
    parent->removeFromParent();
    // When first has left, its hook moves second: the removal logs its exit, the adding its new
    // entry. The old parent's walk must then pass it over; a further "exit second" would mean it
    // was stopped under its new parent.
    EXPECT_EQ(log, (std::vector<std::string>{"exit first", "exit second", "enter second"}));
    EXPECT_TRUE(second->isRunning());
    EXPECT_EQ(second->getParent(), elsewhere);
    elsewhere->removeFromParent();  // while the log it writes to is still here
}

TEST_F(NodeTest, RemovingANodeThatIsNotRunningCallsNoExit) {
    std::vector<std::string> log;
    Node* parent = Node::create();
    Probe* child = Probe::create(&log, "child");
    parent->addChild(child);
    parent->removeAllChildren();
    // The child was never in a running scene, so it had no onEnter and must get no onExit either.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTest, WorldTransformAndConversionsRoundTrip) {
    Scene* scene = runScene();
    Node* outer = Node::create();
    outer->setPosition(100, 50);
    outer->setScale(2.0f);
    scene->addChild(outer);
    Sprite* inner = Sprite::create("Box.png");  // anchor in the middle
    inner->setContentSize(Size(40, 20));
    inner->setPosition(10, 10);
    // The mirroring turns about the anchor. The left edge, 20 units before the anchor, lands 20
    // after it at 10 + 20 = 30 in outer, which is 100 + 2 * 30 = 160 in the world.
    inner->setScaleX(-1.0f);  // mirrored
    outer->addChild(inner);

    // The inner node's anchor (20, 10) sits at (10, 10) in outer = (120, 70) in the world.
    EXPECT_TRUE(inner->convertToWorldSpace(Vec2(20, 10)).fuzzyEquals(Vec2(120, 70), 1e-3f));
    // Mirrored: the node's left edge lies to the right in the world.
    EXPECT_TRUE(inner->convertToWorldSpace(Vec2(0, 10)).fuzzyEquals(Vec2(160, 70), 1e-3f));
    // Converts a world point inwards and out again, so the inverse has to undo the mirroring as
    // well as the outer scale and position.
    const Vec2 back = inner->convertToNodeSpace(Vec2(133, 61));
    EXPECT_TRUE(inner->convertToWorldSpace(back).fuzzyEquals(Vec2(133, 61), 1e-3f));

    // The bounding box is in the parent's space and covers the mirrored rectangle.
    const Rect box = inner->getBoundingBox();
    // 40 wide about x = 10 gives -10 to 30, and 20 high about y = 10 gives 0 to 20. The scale and
    // position of outer play no part.
    EXPECT_NEAR(box.getMinX(), -10, 1e-3f);
    EXPECT_NEAR(box.getMaxX(), 30, 1e-3f);
    EXPECT_NEAR(box.getMinY(), 0, 1e-3f);
    EXPECT_NEAR(box.getMaxY(), 20, 1e-3f);
}

TEST_F(NodeTest, RotationTurnsClockwise) {
    Node* node = Node::create();
    // With a size set, the result also depends on the anchor: a plain Node turns about its corner.
    // Turned about its middle (5, 5), the point (1, 0) would land at (-5, 4).
    node->setContentSize(Size(10, 10));
    node->setRotation(90);
    // The point one unit right of the origin turns down.
    EXPECT_TRUE(node->convertToWorldSpace(Vec2(1, 0)).fuzzyEquals(Vec2(0, -1), 1e-5f));
}

TEST_F(NodeTest, PositionIsReadIntoEitherCoordinate) {
    Node* node = Node::create();
    node->setPosition(12, -7);
    float x = 0, y = 0;
    node->getPosition(&x, &y);
    EXPECT_EQ(x, 12.0f);
    EXPECT_EQ(y, -7.0f);
    x = 0;
    // A caller may pass null for a coordinate it does not want; the other one is still written.
    node->getPosition(&x, nullptr);
    EXPECT_EQ(x, 12.0f);
}

TEST_F(NodeTest, ARotatedChildOfAStretchedParentTurnsBeforeItIsStretched) {
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2.0f, 3.0f);
    Node* child = Node::create();
    child->setRotation(90);
    parent->addChild(child);
    // (10, 0) turns down to (0, -10), is stretched to (0, -30) and moved by the parent.
    EXPECT_TRUE(child->convertToWorldSpace(Vec2(10, 0)).fuzzyEquals(Vec2(100, 70), 1e-4f));
    // (0, 10) turns right to (10, 0), is stretched by the parent's x scale to (20, 0) and moved to
    // (120, 100). Stretching first would give (130, 100).
    EXPECT_TRUE(child->convertToWorldSpace(Vec2(0, 10)).fuzzyEquals(Vec2(120, 100), 1e-4f));

    // The other way round: a stretched child of a turned parent.
    parent->setScale(1.0f);
    parent->setRotation(90);
    child->setRotation(0);
    child->setScale(2.0f, 3.0f);
    // (0, 10) is stretched to (0, 30), turns right to (30, 0) and is moved by the parent.
    EXPECT_TRUE(child->convertToWorldSpace(Vec2(0, 10)).fuzzyEquals(Vec2(130, 100), 1e-4f));
    // (10, 0) is stretched by the child to (20, 0), turns down to (0, -20) and is moved to (100,
    // 80).
    EXPECT_TRUE(child->convertToWorldSpace(Vec2(10, 0)).fuzzyEquals(Vec2(100, 80), 1e-4f));
}

TEST_F(NodeTest, LayersAndScenesFillTheWindowFromTheirCorner) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), director()->getWinSize());
    layer->setPosition(5, 5);
    // The layer's own corner lies at its position. If it were placed by its middle, the corner
    // would be off by half the window.
    EXPECT_TRUE(layer->convertToWorldSpace(Vec2::ZERO).fuzzyEquals(Vec2(5, 5), 1e-5f));
}

// Counts its per-frame steps.
class Ticker : public Node {
  public:
    ENGINE_CREATE_FUNC(Ticker)
    void update(float dt) override {
        ++ticks;
        time += dt;
    }
    int ticks = 0;
    float time = 0.0f;
};

TEST_F(NodeTest, PauseFreezesOwnUpdateButNotTheChildren) {
    Scene* scene = runScene();
    Ticker* parent = Ticker::create();
    Ticker* child = Ticker::create();
    parent->addChild(child);
    scene->addChild(parent);
    parent->scheduleUpdate();
    child->scheduleUpdate();

    step();
    parent->pause();
    step();
    step();
    // The parent ticked in the first step only, the child in all three.
    EXPECT_EQ(parent->ticks, 1);
    EXPECT_EQ(child->ticks, 3);

    parent->resume();
    step();
    // One more tick and not three: the two frames missed during the pause are not made up.
    EXPECT_EQ(parent->ticks, 2);
}

// Writes its name into a shared list on every update; can run a hook.
class Recorder : public Node {
  public:
    static Recorder* create(std::vector<std::string>* log, const std::string& id) {
        auto* r = new Recorder();
        r->log_ = log;
        r->setName(id);
        r->autorelease();
        return r;
    }
    // The name is logged before the hook runs, so a node whose hook changes the schedule still
    // appears in that frame.
    void update(float) override {
        log_->push_back(getName());
        if (hook) hook();
    }
    std::function<void()> hook;

  private:
    std::vector<std::string>* log_ = nullptr;
};

TEST_F(NodeTest, UpdatesRunInTheOrderScheduledAndUnschedulingTakesEffectAtOnce) {
    Scene* scene = runScene();
    std::vector<std::string> log;
    Recorder* c = Recorder::create(&log, "c");
    Recorder* a = Recorder::create(&log, "a");
    Recorder* b = Recorder::create(&log, "b");
    // Added as a, b, c but scheduled as c, a, b, so the expected log shows that the order of
    // scheduling counts and not the order in the tree.
    for (Recorder* r : {a, b, c}) scene->addChild(r);
    c->scheduleUpdate();
    a->scheduleUpdate();
    b->scheduleUpdate();
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"c", "a", "b"}));

    log.clear();
    // b comes after a in the same frame, so it has to be skipped although that frame's updates are
    // already under way.
    a->hook = [b] { b->unscheduleUpdate(); };
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"c", "a"}));
}

TEST_F(NodeTest, UpdateScheduledWhilePausedWaitsForResume) {
    Scene* scene = runScene();
    Ticker* ticker = Ticker::create();
    scene->addChild(ticker);
    ticker->pause();
    ticker->scheduleUpdate();
    step();
    EXPECT_EQ(ticker->ticks, 0);
    ticker->resume();
    step();
    EXPECT_EQ(ticker->ticks, 1);
}

TEST_F(NodeTest, UpdatesWaitUntilTheNodeRunsAndStopWhenItLeaves) {
    Ticker* ticker = Ticker::create();
    // The first step() drains the pool while the ticker has no parent, so without this reference
    // it would be freed. It also keeps the node readable after its removal below.
    ticker->retain();
    ticker->scheduleUpdate();
    Scene* scene = runScene();
    step();
    EXPECT_EQ(ticker->ticks, 0) << "not in the running scene yet";
    scene->addChild(ticker);
    step();
    EXPECT_EQ(ticker->ticks, 1);
    ticker->removeFromParent();  // with cleanup: unscheduled
    EXPECT_FALSE(ticker->isScheduledUpdate());
    ticker->release();
}

}  // namespace
}  // namespace engine
