#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ProgressTimer.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

// What happened, and in which frame (1 = the first frame after the start).
struct Event {
    std::string name;
    int frame = 0;
    bool operator==(const Event&) const = default;
};

class ActionsTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        runScene();
        node_ = addNode();
    }

    Node* addNode() {
        Node* node = Node::create();
        runningScene()->addChild(node);
        return node;
    }

    // A step that records its name with the current frame.
    CallFunc* mark(const std::string& name) {
        return CallFunc::create([this, name] { events_.push_back({name, frame_}); });
    }

    void frame(float dt) {
        ++frame_;
        step(dt);
    }
    void frames(int count, float dt) {
        for (int i = 0; i < count; ++i) frame(dt);
    }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Event& e : events_) out.push_back(e.name);
        return out;
    }
    int frameOf(const std::string& name) const {
        for (const Event& e : events_) {
            if (e.name == name) return e.frame;
        }
        return -1;
    }

    Node* node_ = nullptr;
    std::vector<Event> events_;
    int frame_ = 0;
};

// Frame times as exact fractions (num / den seconds), so the test knows the
// first frame at or after each planned moment without floating point.
struct FrameTime {
    int num;
    int den;
    float seconds() const { return static_cast<float>(num) / static_cast<float>(den); }
};

class TimetableTest : public ActionsTest, public ::testing::WithParamInterface<FrameTime> {};

TEST_P(TimetableTest, SeparateSequencesMeetAtThePlannedInstants) {
    // Attacker and defender reach 300, 500 and 830 ms through different
    // sums of steps, as the two halves of a combo do.
    Node* defender = addNode();
    node_->runAction(Sequence::create(DelayTime::create(0.3f), mark("A300"), DelayTime::create(0.1f),
                                      DelayTime::create(0.05f), DelayTime::create(0.05f), mark("A500"),
                                      DelayTime::create(0.33f), mark("A830")));
    defender->runAction(Sequence::create(DelayTime::create(0.15f), DelayTime::create(0.15f), mark("D300"),
                                         DelayTime::create(0.2f), mark("D500"), DelayTime::create(0.13f),
                                         DelayTime::create(0.2f), mark("D830")));
    const FrameTime dt = GetParam();
    frames(2 + 830 * dt.den / (dt.num * 1000), dt.seconds());

    for (int planned : {300, 500, 830}) {
        SCOPED_TRACE(planned);
        const int expected = (planned * dt.den + dt.num * 1000 - 1) / (dt.num * 1000);  // ceil
        EXPECT_EQ(frameOf("A" + std::to_string(planned)), expected);
        EXPECT_EQ(frameOf("D" + std::to_string(planned)), expected);
    }
    // Within one frame each sequence keeps its own order.
    std::vector<std::string> attacker;
    for (const std::string& n : names()) {
        if (n[0] == 'A') attacker.push_back(n);
    }
    EXPECT_EQ(attacker, (std::vector<std::string>{"A300", "A500", "A830"}));
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, TimetableTest,
                         ::testing::Values(FrameTime{1, 60}, FrameTime{1, 30}, FrameTime{1, 10},
                                           FrameTime{9, 20}),  // 0.45 s covers several steps
                         [](const auto& info) {
                             return std::to_string(info.param.num) + "_" + std::to_string(info.param.den);
                         });

TEST_F(ActionsTest, InstantStepsDueInAFrameAllRunInOrderAndAZeroDelayEndsAtOnce) {
    DelayTime* zero = DelayTime::create(0.0f);
    zero->startWithTarget(node_);
    zero->step(0.0f);
    EXPECT_TRUE(zero->isDone());

    node_->runAction(
        Sequence::create(mark("a"), mark("b"), DelayTime::create(0.0f), mark("c"), DelayTime::create(0.1f), mark("d")));
    frame(1.0f / 60);
    EXPECT_EQ(events_, (std::vector<Event>{{"a", 1}, {"b", 1}, {"c", 1}}));
    frames(5, 1.0f / 60);
    EXPECT_EQ(frameOf("d"), 6);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ActionsStartedInAFrameRunInTheOrderOfTheirNodes) {
    // Nodes a, b, c, d each run something long, so the frame steps them in
    // that order. d's callback starts an action on b, which the frame has
    // passed already; b's then starts actions on a and c. c comes after b in
    // the frame's order and runs at once, a only after them.
    Node* a = addNode();
    Node* b = addNode();
    Node* c = addNode();
    Node* d = addNode();
    for (Node* node : {a, b, c, d}) node->runAction(DelayTime::create(10.0f));
    d->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&, this] {
                                      b->runAction(Sequence::create(mark("b"), CallFunc::create([&, this] {
                                                                        a->runAction(mark("a"));
                                                                        c->runAction(mark("c"));
                                                                    })));
                                  })));
    frames(6, 1.0f / 60);
    EXPECT_EQ(names(), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(frameOf("a"), 6);

    // A node resumed by a callback after the frame passed it still takes its
    // step in that frame.
    a->pause();
    a->runAction(Sequence::create(DelayTime::create(1.0f / 60), mark("resumed")));
    d->runAction(CallFunc::create([a] { a->resume(); }));
    frame(1.0f / 60);
    EXPECT_EQ(frameOf("resumed"), 7);
}

TEST_F(ActionsTest, StopAllFromACallbackRunsOnlyWhatIsDueAtThatInstant) {
    node_->runAction(MoveBy::create(10.0f, Vec2(1000, 0)));
    node_->runAction(Sequence::create(
        DelayTime::create(0.1f), mark("before"), CallFunc::create([this] {
            node_->stopAllActions();
            events_.push_back({"stop", frame_});
            // A new sequence started here runs at once and survives.
            node_->runAction(Sequence::create(mark("new-now"), DelayTime::create(0.05f), mark("new-later")));
        }),
        mark("same-instant"), DelayTime::create(0.0f), mark("zero-delay-after"), DelayTime::create(0.01f),
        mark("never")));
    // Started after the sequence: its step due in the same frame never runs.
    node_->runAction(Sequence::create(DelayTime::create(0.05f), mark("other-never")));

    frame(0.5f);  // one long frame covers every step of both sequences
    // The stopped sequence finishes its instant first; the new one then takes
    // its first step in the same frame.
    EXPECT_EQ(names(), (std::vector<std::string>{"before", "stop", "same-instant", "zero-delay-after", "new-now"}));
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    const float x = node_->getPositionX();

    frames(3, 1.0f / 60);
    EXPECT_EQ(frameOf("new-later"), 4);
    EXPECT_EQ(frameOf("never"), -1);
    EXPECT_EQ(frameOf("other-never"), -1);
    EXPECT_FLOAT_EQ(node_->getPositionX(), x);  // the move was cancelled too
}

// A sequence that stops its node's actions, wrapped in each composite: the
// steps of the wrapper due at that instant still run, nothing of it runs
// later, and what the callback starts goes on.
TEST_F(ActionsTest, StopAllFromACallbackInsideACompositeEndsTheWholeComposite) {
    struct Case {
        const char* what;
        std::function<Action*(FiniteTimeAction* stopping)> wrap;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> plain{"before", "stop", "same-instant", "new-now", "new-later"};
    const Case cases[] = {
        {"inside a sequence",
         [this](FiniteTimeAction* s) {
             return Sequence::create(s, mark("outer-same-instant"), DelayTime::create(0.05f), mark("never"));
         },
         {"before", "stop", "same-instant", "outer-same-instant", "new-now", "new-later"}},
        {"inside a spawn",
         [this](FiniteTimeAction* s) {
             return Spawn::create(s, MoveBy::create(1.0f, Vec2(600, 0)),
                                  Sequence::create(DelayTime::create(0.3f), mark("never")));
         },
         plain},
        {"inside a repeat", [](FiniteTimeAction* s) { return Repeat::create(s, 3); }, plain},
        {"inside a repeat for ever", [](FiniteTimeAction* s) { return RepeatForever::create(s); }, plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events_.clear();
        Node* node = addNode();
        FiniteTimeAction* stopping = Sequence::create(
            DelayTime::create(0.1f), mark("before"), CallFunc::create([this, node] {
                node->stopAllActions();
                events_.push_back({"stop", frame_});
                node->runAction(Sequence::create(mark("new-now"), DelayTime::create(0.05f), mark("new-later")));
            }),
            mark("same-instant"));
        node->runAction(c.wrap(stopping));
        frames(6, 1.0f / 60);
        const float x = node->getPositionX();
        frames(60, 1.0f / 60);
        EXPECT_EQ(names(), c.expected);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        EXPECT_FLOAT_EQ(node->getPositionX(), x);
    }
}

// A spawn member that stops its node's actions: the members and the steps
// after the spawn that are due at that instant still run, nothing that takes
// time goes on.
TEST_F(ActionsTest, StopAllFromASpawnMemberFinishesTheInstant) {
    struct Case {
        const char* what;
        std::function<FiniteTimeAction*(FiniteTimeAction* stop)> spawn;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"instant members", [this](FiniteTimeAction* stop) { return Spawn::create(stop, mark("b")); }, {"a", "b", "c"}},
        {"a member sequence that takes no time",
         [this](FiniteTimeAction* stop) {
             return Spawn::create(stop, Sequence::create(mark("b1"), DelayTime::create(0.0f), mark("b2")));
         },
         {"a", "b1", "b2", "c"}},
        {"a member before the stopping one",
         [this](FiniteTimeAction* stop) { return Spawn::create(mark("b"), stop); },
         {"b", "a", "c"}},
        // The spawn still lasts: what follows it is not due.
        {"a member that takes time",
         [this](FiniteTimeAction* stop) {
             return Spawn::create(stop, MoveBy::create(0.1f, Vec2(100, 0)), mark("b"),
                                  Sequence::create(DelayTime::create(0.05f), mark("never-in-spawn")));
         },
         {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events_.clear();
        Node* node = addNode();
        CallFunc* stop = CallFunc::create([this, node] {
            events_.push_back({"a", frame_});
            node->stopAllActions();
        });
        node->runAction(
            Sequence::create(DelayTime::create(0.05f), c.spawn(stop), mark("c"), DelayTime::create(0.1f), mark("d")));
        frames(30, 1.0f / 60);
        EXPECT_EQ(names(), c.expected);
        for (const Event& e : events_) EXPECT_EQ(e.frame, frame_ - 27) << e.name;  // all at 0.05 s
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        EXPECT_FLOAT_EQ(node->getPositionX(), 0.0f);
    }
}

TEST_F(ActionsTest, StopActionOfItselfAndOfAnotherNodeFromACallback) {
    Node* other = addNode();
    other->runAction(Sequence::create(DelayTime::create(0.2f), mark("other")));
    Sequence* self = nullptr;
    self = Sequence::create(CallFunc::create([&] {
                                node_->stopAction(self);
                                other->stopAllActions();
                            }),
                            mark("due"), DelayTime::create(0.1f), mark("late"));
    node_->runAction(self);
    frames(30, 1.0f / 60);
    EXPECT_EQ(names(), std::vector<std::string>{"due"});
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
}

// The fighter's technique: a charge sequence whose last step is the fire
// sequence, which ends by stopping everything (its own runner included),
// starting the idle loop and then, in the same instant, the end call.
TEST_F(ActionsTest, TechniqueSequencesRunAgainAndAgainFromTheirFirstStep) {
    int idleLoops = 0;
    Sequence* idle = Sequence::create(DelayTime::create(0.6f), CallFunc::create([&] { ++idleLoops; }));
    idle->retain();
    Sequence* fire = Sequence::create(mark("fire"), DelayTime::create(1.0f), CallFunc::create([&] {
                                          node_->stopAllActions();
                                          node_->runAction(RepeatForever::create(idle));
                                      }),
                                      mark("end"));
    Sequence* charge = Sequence::create(mark("charge"), DelayTime::create(1.5f), fire);
    charge->retain();

    for (int use = 1; use <= 3; ++use) {
        SCOPED_TRACE(use);
        events_.clear();
        const int start = frame_;
        node_->runAction(charge);
        frames(150, 1.0f / 60);  // 2.5 s
        EXPECT_EQ(names(), (std::vector<std::string>{"charge", "fire", "end"}));
        EXPECT_EQ(frameOf("fire") - start, 90);
        EXPECT_EQ(frameOf("end") - start, 150);
        EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);  // the idle loop
        node_->stopAllActions();
    }
    charge->release();
    idle->release();
}

TEST_F(ActionsTest, ActionStartedFromACallbackOnAnEarlierNodeTakesItsFirstStepAtOnce) {
    Node* later = addNode();
    node_->runAction(DelayTime::create(5.0f));  // node_ is stepped before `later`
    later->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([this] {
                                          node_->runAction(Sequence::create(mark("now"), DelayTime::create(0.1f),
                                                                            mark("after 0.1")));
                                      })));
    frames(6, 1.0f / 60);
    EXPECT_EQ(frameOf("now"), 6);
    frames(6, 1.0f / 60);
    EXPECT_EQ(frameOf("after 0.1"), 12);
}

TEST_F(ActionsTest, OneActionSharedByRunsThatOverlap) {
    Node* second = addNode();
    MoveBy* glide = MoveBy::create(0.2f, Vec2(100, 0));
    Sequence* early = Sequence::create(glide);
    Sequence* late = Sequence::create(DelayTime::create(0.1f), glide);
    node_->runAction(early);
    second->runAction(late);
    frames(6, 1.0f / 60);  // 0.1 s: the second run of `glide` starts while the first goes on
    frames(12, 1.0f / 60);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 100.0f);
    EXPECT_FLOAT_EQ(second->getPositionX(), 100.0f);

    // One sequence object on two nodes at once, each with its own progress.
    Sequence* both = Sequence::create(DelayTime::create(0.1f), MoveBy::create(0.1f, Vec2(0, 50)));
    node_->runAction(both);
    frames(3, 1.0f / 60);
    second->runAction(both);
    frames(9, 1.0f / 60);
    EXPECT_FLOAT_EQ(node_->getPositionY(), 50.0f);
    EXPECT_FLOAT_EQ(second->getPositionY(), 25.0f);
    frames(3, 1.0f / 60);
    EXPECT_FLOAT_EQ(second->getPositionY(), 50.0f);
}

TEST_F(ActionsTest, ActionsOfANodeStepInStartOrderAndTheLaterOneWins) {
    node_->runAction(Sequence::create(DelayTime::create(0.1f), mark("first")));
    node_->runAction(Sequence::create(DelayTime::create(0.05f), DelayTime::create(0.05f), mark("second")));
    node_->runAction(MoveTo::create(1.0f, Vec2(100, 0)));
    node_->runAction(MoveTo::create(1.0f, Vec2(0, 100)));
    frames(6, 1.0f / 60);
    EXPECT_EQ(names(), (std::vector<std::string>{"first", "second"}));
    frames(54, 1.0f / 60);
    EXPECT_EQ(node_->getPosition(), Vec2(0, 100));
}

TEST_F(ActionsTest, RepeatRunsExactlyNTimesAndRepeatForeverNeverEnds) {
    node_->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1f), mark("r")), 3));
    frame(0.25f);
    EXPECT_EQ(events_.size(), 2u);  // 0.1 and 0.2 in one frame, the leftover carried
    frame(0.25f);
    EXPECT_EQ(events_.size(), 3u);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);

    events_.clear();
    node_->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), mark("f"))));
    Node* perFrame = addNode();
    int calls = 0;
    perFrame->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    frames(60, 1.0f / 60);
    EXPECT_EQ(events_.size(), 10u);
    EXPECT_EQ(calls, 60);  // a loop that takes no time runs once a frame
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, SpawnLastsAsLongAsItsLongestAction) {
    Spawn* spawn = Spawn::create(DelayTime::create(0.2f), MoveBy::create(0.5f, Vec2(10, 0)), mark("inside"));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.5f);
    node_->runAction(Sequence::create(spawn, mark("after")));
    frames(30, 1.0f / 60);
    EXPECT_EQ(frameOf("inside"), 1);
    EXPECT_EQ(frameOf("after"), 30);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 10.0f);
}

// The length in ticks is what sequences add up and what a run's elapsed
// time ends on; a composite must count it exactly, not only in seconds.
TEST_F(ActionsTest, CompositesLastTheirExactTicks) {
    constexpr Action::Ticks kFrame = Action::kTicksPerSecond / 60;
    struct Case {
        const char* what;
        RefPtr<FiniteTimeAction> action;  // read again once its run is over
        Action::Ticks ticks;
    };
    const Case cases[] = {
        {"spawn: its longest member",
         Spawn::create(DelayTime::create(0.05f), MoveBy::create(0.2f, Vec2(1, 0)), mark("s")), 12 * kFrame},
        {"spawn of instants", Spawn::create(mark("s1"), mark("s2")), 0},
        {"repeat: times the inner action", Repeat::create(DelayTime::create(1.0f / 60), 7), 7 * kFrame},
        {"repeat of a spawn", Repeat::create(Spawn::create(DelayTime::create(0.1f), DelayTime::create(0.05f)), 3),
         18 * kFrame},
        {"repeat none", Repeat::create(DelayTime::create(0.1f), 0), 0},
        {"sequence of both",
         Sequence::create(Spawn::create(DelayTime::create(0.1f), DelayTime::create(0.05f)),
                          Repeat::create(DelayTime::create(0.05f), 2)),
         12 * kFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.action->getDurationTicks(), c.ticks);
        auto* interval = dynamic_cast<ActionInterval*>(c.action.get());
        ASSERT_NE(interval, nullptr);
        Node* node = addNode();
        node->runAction(interval);
        int framesRun = 0;
        while (node->getNumberOfRunningActions() > 0 && framesRun < 100) {
            frame(1.0f / 60);
            ++framesRun;
        }
        EXPECT_EQ(framesRun, std::max<Action::Ticks>(c.ticks / kFrame, 1));
        EXPECT_EQ(interval->getElapsedTicks(), c.ticks);
    }
}

// Frame by frame, inside its steps as much as where one ends, every chain
// counts each frame's whole time, and the node shows its running step at the
// time it has reached: a move of 12 over 0.2 s is at k after k frames of
// 1/60 s.
TEST_F(ActionsTest, ChainsCountEveryFrameInsideTheirSteps) {
    constexpr Action::Ticks kFrame = Action::kTicksPerSecond / 60;
    struct Expected {
        Action::Ticks clock;  // the elapsed ticks of the chain that is read
        float x;
        float y;
    };
    struct Case {
        const char* what;
        RefPtr<Action> run;
        RefPtr<ActionInterval> clock;  // the chain whose elapsed time is read
        int frames;
        std::function<Expected(int)> after;  // after k frames
    };
    auto* inner = Sequence::create(MoveBy::create(0.2f, Vec2(12, 0)));
    auto* nested = Sequence::create(inner, MoveBy::create(0.1f, Vec2(0, 6)));
    auto* looped = Sequence::create(MoveBy::create(0.1f, Vec2(6, 0)), DelayTime::create(0.1f));
    auto* repeated = Sequence::create(MoveBy::create(0.1f, Vec2(6, 0)), MoveBy::create(0.1f, Vec2(0, 6)));
    auto* twice = Repeat::create(repeated, 2);
    const auto moved = [](int k) { return static_cast<float>(k); };
    const Case cases[] = {
        {"a sequence", Sequence::create(MoveBy::create(0.2f, Vec2(12, 0)), MoveBy::create(0.1f, Vec2(0, 6))), nullptr,
         18,
         [&](int k) {
             return Expected{k * kFrame, moved(std::min(k, 12)), moved(std::max(k - 12, 0))};
         }},
        {"a sequence inside a sequence: the inner clock", nested, inner, 18,
         [&](int k) {
             return Expected{std::min(k, 12) * kFrame, moved(std::min(k, 12)), moved(std::max(k - 12, 0))};
         }},
        {"a loop of a sequence: its clock starts again each round", RepeatForever::create(looped), looped, 30,
         [&](int k) {
             return Expected{(k % 12) * kFrame, moved(6 * (k / 12) + std::min(k % 12, 6)), 0.0f};
         }},
        {"a repeat of a sequence", twice, twice, 24,
         [&](int k) {
             const int round = k / 12;
             const int within = k % 12;
             return Expected{k * kFrame, moved(6 * round + std::min(within, 6)),
                             moved(6 * round + std::max(within - 6, 0))};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = addNode();
        node->runAction(c.run.get());
        ActionInterval* clock = c.clock != nullptr ? c.clock.get() : dynamic_cast<ActionInterval*>(c.run.get());
        ASSERT_NE(clock, nullptr);
        for (int k = 1; k <= c.frames; ++k) {
            SCOPED_TRACE(k);
            frame(1.0f / 60);
            const Expected expected = c.after(k);
            EXPECT_EQ(clock->getElapsedTicks(), expected.clock);
            EXPECT_FLOAT_EQ(node->getPositionX(), expected.x);
            EXPECT_FLOAT_EQ(node->getPositionY(), expected.y);
        }
    }
}

TEST_F(ActionsTest, PausedNodeKeepsItsActionsFrozen) {
    node_->runAction(Sequence::create(DelayTime::create(0.1f), mark("done")));
    frames(3, 1.0f / 60);
    node_->pause();
    frames(60, 1.0f / 60);
    EXPECT_TRUE(events_.empty());
    node_->resume();
    frames(3, 1.0f / 60);
    EXPECT_EQ(frameOf("done"), 66);
}

TEST_F(ActionsTest, PropertyActionsEndExactlyOnTheirTargets) {
    Sprite* bar = Sprite::create("Bar.png");
    ProgressTimer* progress = ProgressTimer::create(bar);
    runningScene()->addChild(progress);
    progress->setPercentage(80.0f);
    node_->setPosition(0.1f, 0.7f);
    node_->setRotation(350.0f);
    node_->setOpacity(200);

    node_->runAction(MoveTo::create(0.3f, Vec2(0.3f, 0.1f)));
    node_->runAction(ScaleTo::create(0.3f, 2.0f, 0.5f));
    node_->runAction(RotateTo::create(0.3f, 10.0f));  // the short way: through 360
    node_->runAction(FadeTo::create(0.3f, 17));
    progress->runAction(ProgressTo::create(0.3f, 25.0f));
    frames(9, 1.0f / 60);
    EXPECT_NEAR(node_->getRotation(), 360.0f, 0.01f);
    EXPECT_NEAR(progress->getPercentage(), 52.5f, 0.01f);
    frames(9, 1.0f / 60);
    EXPECT_EQ(node_->getPosition(), Vec2(0.3f, 0.1f));
    EXPECT_EQ(node_->getScaleX(), 2.0f);
    EXPECT_EQ(node_->getScaleY(), 0.5f);
    EXPECT_FLOAT_EQ(node_->getRotation(), 370.0f);
    EXPECT_EQ(node_->getOpacity(), 17);
    EXPECT_EQ(progress->getPercentage(), 25.0f);

    node_->runAction(Sequence::create(FadeOut::create(0.1f), Hide::create(), Place::create(Vec2(5, 6)),
                                      RotateBy::create(0.1f, -20.0f), Show::create(), FadeIn::create(0.1f)));
    frames(18, 1.0f / 60);
    EXPECT_TRUE(node_->isVisible());
    EXPECT_EQ(node_->getOpacity(), 255);
    EXPECT_EQ(node_->getPosition(), Vec2(5, 6));
    EXPECT_FLOAT_EQ(node_->getRotation(), 350.0f);
}

TEST_F(ActionsTest, AFadeRoundsHalfwayOpacitiesAwayFromZero) {
    struct Case {
        int from;
        int to;
        int halfway;  // at exactly half of the fade
    };
    const Case cases[] = {
        {0, 1, 1},        // 0.5
        {0, 5, 3},        // 2.5, not the even 2
        {0, 255, 128},    // 127.5
        {255, 0, 128},    // 127.5 on the way down
        {10, 20, 15},     // no half to round
        {255, 254, 255},  // 254.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        node_->stopAllActions();
        node_->setOpacity(static_cast<uint8_t>(c.from));
        node_->runAction(FadeTo::create(0.2f, static_cast<uint8_t>(c.to)));
        frames(6, 1.0f / 60);  // 0.1 s of 0.2 s
        EXPECT_EQ(static_cast<int>(node_->getOpacity()), c.halfway);
        frames(6, 1.0f / 60);
        EXPECT_EQ(static_cast<int>(node_->getOpacity()), c.to);
    }
}

TEST_F(ActionsTest, BlinkTogglesAndGivesBackTheVisibility) {
    node_->runAction(Blink::create(1.0f, 2));
    std::vector<bool> seen;
    for (int i = 0; i < 4; ++i) {
        frames(15, 1.0f / 60);
        seen.push_back(node_->isVisible());
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, true}));
    // Each of the two blinks is hidden for its first half: just before 0.25 s it still is.
    node_->setVisible(true);
    node_->runAction(Blink::create(1.0f, 2));
    frames(14, 1.0f / 60);
    EXPECT_FALSE(node_->isVisible());
    node_->stopAllActions();
    // One blink: hidden for the first half second, shown for the second.
    node_->runAction(Blink::create(1.0f, 1));
    frames(15, 1.0f / 60);
    EXPECT_FALSE(node_->isVisible());
    frames(20, 1.0f / 60);
    EXPECT_TRUE(node_->isVisible());
    node_->stopAllActions();

    node_->setVisible(false);
    node_->runAction(Blink::create(1.0f, 5));
    frames(12, 1.0f / 60);
    node_->stopAllActions();
    EXPECT_FALSE(node_->isVisible());
}

TEST_F(ActionsTest, ATagFindsAndStopsItsActionAlone) {
    Action* tagged = DelayTime::create(1.0f);
    tagged->setTag(7);
    node_->runAction(tagged);
    node_->runAction(DelayTime::create(1.0f));
    EXPECT_EQ(node_->getActionByTag(7), tagged);
    EXPECT_EQ(node_->getActionByTag(8), nullptr);
    node_->stopActionByTag(7);
    EXPECT_EQ(node_->getActionByTag(7), nullptr);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, NullStepsAreLeftOutAndSaidInTheLog) {
    LogRecorder recorder;
    Sequence* withHole = Sequence::create(mark("a"), static_cast<CallFunc*>(nullptr), mark("b"));
    ASSERT_NE(withHole, nullptr);
    EXPECT_TRUE(recorder.contains("Sequence: 1 of its 3 steps are null and are left out"));
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    director()->getActionManager()->addAction(nullptr, node_, false);
    EXPECT_TRUE(recorder.contains("ActionManager::addAction: no action given; nothing runs"));
    node_->runAction(withHole);
    frame(1.0f / 60);
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(ActionsTest, NodeRemovedByItsOwnCallbackStaysAliveUntilTheStepEnds) {
    Node* doomed = addNode();
    doomed->runAction(Sequence::create(CallFunc::create([doomed] { doomed->removeFromParent(); }), mark("after")));
    frame(1.0f / 60);
    // removeFromParent cleans up (stops the actions); the sequence still
    // finished its due step on a live node.
    EXPECT_EQ(names(), std::vector<std::string>{"after"});
}

}  // namespace
}  // namespace engine
