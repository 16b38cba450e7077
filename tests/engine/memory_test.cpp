/*
 * Follows reference-counted nodes through creation, retaining, the end-of-frame drain and release,
 * and checks at which point each one dies. The counting node adds one to an int owned by the test
 * when it is destroyed, so a test reads lifetimes from that counter. Created objects start with a
 * reference that the autorelease pool gives up during step(), so checks before and after that call
 * tell the pending reference from a real owner.
 */
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "engine/Vector.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

// Counts its own destruction.
class Tracked : public Node {
  public:
    static Tracked* create(int* destroyed) {
        auto* node = new Tracked(destroyed);
        node->autorelease();
        return node;
    }
    ~Tracked() override { ++*destroyed_; }

  private:
    explicit Tracked(int* destroyed) : destroyed_(destroyed) {}
    // Points at a local of the test, so a Tracked has to be gone before that test returns.
    int* destroyed_;
};

class MemoryTest : public test::EngineTest {};

TEST_F(MemoryTest, DrainFreesWhatNobodyHoldsAndKeepsWhatIsRetained) {
    int destroyed = 0;
    Tracked::create(&destroyed);
    Tracked* kept = Tracked::create(&destroyed);
    kept->retain();
    EXPECT_EQ(destroyed, 0) << "nothing is freed before the frame ends";

    step();
    EXPECT_EQ(destroyed, 1);
    // There were two references before the drain, the pool's and the retain's. The pool's is gone
    // now, so the release below frees the node at once.
    EXPECT_EQ(kept->getReferenceCount(), 1u);

    kept->release();
    EXPECT_EQ(destroyed, 2);
}

TEST_F(MemoryTest, ChildOutlivesItsCreatorsReleaseAndDiesWithItsParent) {
    int destroyed = 0;
    Node* parent = Node::create();
    parent->retain();
    Tracked* child = Tracked::create(&destroyed);
    parent->addChild(child);
    step();  // the creator's (autoreleased) reference is gone
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(child->getReferenceCount(), 1u) << "the parent holds the only reference";
    EXPECT_EQ(child->getParent(), parent);

    parent->release();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(MemoryTest, RemovedChildHeldElsewhereSurvivesWithoutParent) {
    int destroyed = 0;
    Node* parent = Node::create();
    Tracked* child = Tracked::create(&destroyed);
    parent->addChild(child);
    child->retain();
    step();  // parent freed: nobody held it
    EXPECT_EQ(destroyed, 0);
    // Freeing the parent clears the child's parent pointer, so a surviving child does not point at
    // a dead node.
    EXPECT_EQ(child->getParent(), nullptr);
    child->release();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(MemoryTest, VectorRetainsWhatItHoldsAndReleasesOnRemoval) {
    int destroyed = 0;
    {
        Vector<Node*> nodes;
        Tracked* a = Tracked::create(&destroyed);
        Tracked* b = Tracked::create(&destroyed);
        nodes.pushBack(a);
        nodes.pushBack(b);
        nodes.pushBack(nullptr);
        EXPECT_EQ(nodes.size(), 2u) << "null is never stored";
        Vector<Node*> copy = nodes;
        step();
        EXPECT_EQ(destroyed, 0);
        // One reference for each vector, as copying the vector retained its items again. That is
        // why a dies only after both erasures.
        EXPECT_EQ(a->getReferenceCount(), 2u);

        nodes.eraseObject(a);
        copy.eraseObject(a);
        EXPECT_EQ(destroyed, 1);
        // b moved up from index 1 when a was erased.
        EXPECT_EQ(copy.getIndex(b), 0);
    }
    EXPECT_EQ(destroyed, 2) << "destroying the vectors releases the rest";
}

// A type whose init fails: create() gives null and nothing leaks (ASan checks it).
class FailingNode : public Node {
  public:
    ENGINE_CREATE_FUNC(FailingNode)
    bool init() override { return false; }
};

TEST_F(MemoryTest, CreateReturnsNullWhenInitFails) {
    const size_t pooled = AutoreleasePool::getInstance().size();
    EXPECT_EQ(FailingNode::create(), nullptr);
    // A node whose init failed must not stay in the pool, so the size is the same as before the
    // call.
    EXPECT_EQ(AutoreleasePool::getInstance().size(), pooled);
}

TEST_F(MemoryTest, RefPtrKeepsItsObjectAcrossTheDrainAndFreesItWhenTheLastHandleGoes) {
    int destroyed = 0;
    RefPtr<Tracked> first = Tracked::create(&destroyed);
    {
        RefPtr<Tracked> copy = first;
        auto moved = std::move(copy);
        // The move hands the reference over instead of adding one, so only first and moved hold
        // the object and the count below is 2.
        EXPECT_FALSE(copy);
        step();
        EXPECT_EQ(destroyed, 0) << "the handles keep it past the autorelease drain";
        EXPECT_EQ(first->getReferenceCount(), 2u);
    }
    first = first.get();  // holding the same object again must not free it
    EXPECT_EQ(first->getReferenceCount(), 1u);
    first.reset();
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
}  // namespace engine
