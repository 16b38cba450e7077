/*
 * Keeps a tree of nodes in drawing order and carries running state, transforms, opacity and
 * visibility through it. Every addChild form ends in insertChild, and the removal methods end in
 * detachChild by way of the virtual removeChild. Adding to a running parent enters the child at
 * once, and removing a running child exits it before the link is cut. Actions and updates live in
 * the director's managers, keyed by node, so entering, leaving, pausing and destruction must each
 * tell those managers. World transforms and displayed opacity are worked out from the parent chain
 * on each call, not cached.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace engine {

namespace {
// May be null while the director's services are being torn down, so callers test the result before
// using it.
ActionManager* actionManager() {
    return Director::getInstance()->getActionManager();
}
Scheduler* scheduler() {
    return Director::getInstance()->getScheduler();
}
}  // namespace

// The count goes up before it is returned, so the first node gets 1.
unsigned long Node::nextSerial() {
    static unsigned long counter = 0;
    return ++counter;
}

Node::~Node() {
    // Children first lose their parent, so they can outlive this node when
    // someone else still holds them.
    for (Node* child : children_) child->setParent(nullptr);
    // A node can outlive the managers, so each one is tested first. The managers know this node by
    // its address, and an entry left behind would point at freed memory.
    Director* director = Director::getInstance();
    if (director->getActionManager() != nullptr) director->getActionManager()->removeAllActionsFromTarget(this);
    if (director->getScheduler() != nullptr) director->getScheduler()->unscheduleAllForTarget(this);
    if (director->getEventDispatcher() != nullptr) director->getEventDispatcher()->removeEventListenersForTarget(this);
}

bool Node::init() {
    return true;
}

// running_ is set first for two reasons: resume() at the end does nothing on a node that is not
// running, and a child added while the others enter is then entered by insertChild. Children enter
// before this node's own actions and update are let go.
void Node::onEnter() {
    running_ = true;
    // The list may change while children enter; walk a copy.
    const Vector<Node*> children = children_;
    for (Node* child : children) {
        // An earlier sibling's onEnter may have removed this child or already brought it in. The
        // two tests keep it from entering under the wrong parent or entering twice.
        if (child->getParent() == this && !child->isRunning()) child->onEnter();
    }
    resume();
}

// The node stops before its children do. paused_ stays true afterwards, until onEnter calls
// resume().
void Node::onExit() {
    pause();
    running_ = false;
    const Vector<Node*> children = children_;
    for (Node* child : children) {
        if (child->getParent() == this && child->isRunning()) child->onExit();
    }
}

void Node::update(float) {}

// Works on the whole subtree whether or not it is running, and leaves parents, running_ and event
// listeners as they are. Listeners go in the destructor.
void Node::cleanup() {
    stopAllActions();
    if (Scheduler* s = scheduler()) s->unscheduleAllForTarget(this);
    const Vector<Node*> children = children_;
    for (Node* child : children) child->cleanup();
}

// --- hierarchy ---

void Node::addChild(Node* child) {
    // The 0 only avoids reading through a null child, which insertChild then ignores.
    addChild(child, child != nullptr ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child == nullptr) return;
    // Set before the insertion, because insertChild may run the child's onEnter straight away and
    // that code may look at the tag. The tag stays changed even if the insertion is refused.
    child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child == nullptr) return;
    child->setName(name);
    addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    if (child == nullptr) return;
    if (child->parent_ != nullptr) {
        log("Node::addChild: the child already has a parent; it is not added again");
        return;
    }
    // The walk starts at this node, so adding a node to itself is caught as well. A cycle would
    // keep the loops that climb parent_ from ever ending.
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        if (n == child) {
            log("Node::addChild: a node cannot be added under itself");
            return;
        }
    }
    children_.pushBack(child);
    child->setParent(this);
    child->localZOrder_ = localZOrder;
    placeNewestChild(child);
    // Comes last, so that onEnter finds the parent, depth and drawing place already settled and is
    // free to change the tree itself.
    if (running_) child->onEnter();
}

// Takes the child out to the end, then finds its place by binary search among the others, so its
// own new depth cannot upset the search. With A0 B1 C1 D3 and B set to 1 again, the list becomes
// A0 C1 D3 B1, the search stops at D, and the result is A0 C1 B1 D3.
void Node::placeNewestChild(Node* child) {
    const auto found = std::find(children_.begin(), children_.end(), child);
    if (found == children_.end()) return;
    std::rotate(found, found + 1, children_.end());
    const auto last = children_.end() - 1;
    // After every sibling of the same z or lower: none of them arrived later.
    const auto place = std::upper_bound(children_.begin(), last, child->localZOrder_,
                                        [](int z, const Node* sibling) { return z < sibling->localZOrder_; });
    std::rotate(place, last, children_.end());
}

Node* Node::getChildByTag(int tag) const {
    // This is the tag of a node that was never given one, so a search for it would return some
    // arbitrary untagged child.
    if (tag == INVALID_TAG) return nullptr;
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // If the parent held the last reference, this node is destroyed before the call returns, so
    // callers must not touch it afterwards.
    if (parent_ != nullptr) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Keep the child alive through its onExit, even if it was the last
    // reference.
    child->retain();
    // onExit and cleanup both run while the child still has its parent, so overrides can reach it.
    // Without cleanup the actions and updates stay registered but paused, and go on when the child
    // enters again.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    child->setParent(nullptr);
    children_.eraseObject(child);
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Each child goes through removeChild, so subclasses that track their
    // children (menus) hear about every one.
    const Vector<Node*> children = children_;
    // A child that an earlier removal already took out fails the parent test in removeChild and is
    // skipped. One added during the loop is not in the copy and stays.
    for (Node* child : children) removeChild(child, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (child == nullptr || child->parent_ != this) return;
    child->localZOrder_ = localZOrder;
    // Runs even when the depth is unchanged, since setting it again must put the child after its
    // equals.
    placeNewestChild(child);
}

void Node::reorderChildrenInTurn(const std::vector<std::pair<Node*, int>>& turn) {
    // One node named twice: its first depth would be overtaken in mid-turn,
    // which only the step-by-step way gets right.
    for (size_t i = 0; i < turn.size(); ++i) {
        for (size_t j = i + 1; j < turn.size(); ++j) {
            if (turn[i].first == turn[j].first) {
                for (const auto& [child, z] : turn) reorderChild(child, z);
                return;
            }
        }
    }
    // Each child of the turn becomes the newest of its depth, in the turn's
    // order: the others keep their order, and a child of the turn goes after
    // every other of the same depth. That is a merge of the two, stable by depth.
    // The scratch lists are kept from turn to turn, so a frame's turns
    // allocate nothing. They are shared by every node: the scene graph is
    // touched from the UI thread only (other threads post through
    // Director::runOnUiThread), and nothing below calls out of this function.
    static std::vector<Node*> moved;
    static std::vector<Node*> rest;
    static std::vector<Node*> merged;
    moved.clear();
    for (const auto& [child, z] : turn) {
        // The flag set below lets the scan of children_ tell the two groups apart without
        // searching the turn for each child.
        if (child == nullptr || child->parent_ != this) continue;
        child->localZOrder_ = z;
        child->inTurn_ = true;
        moved.push_back(child);
    }
    if (moved.empty()) return;
    // Stability keeps children of equal depth in the order the turn named them.
    std::stable_sort(moved.begin(), moved.end(),
                     [](const Node* a, const Node* b) { return a->localZOrder_ < b->localZOrder_; });
    rest.clear();
    for (Node* child : children_) {
        if (!child->inTurn_) rest.push_back(child);
    }
    merged.clear();
    // On equal depths std::merge takes from the first range, which puts the moved children after
    // the rest. With A0 B1 C1 D2 and the turn (B, 1), (A, 1), rest is C1 D2, moved is B1 A1, and
    // merged is C1 B1 A1 D2.
    std::merge(rest.begin(), rest.end(), moved.begin(), moved.end(), std::back_inserter(merged),
               [](const Node* a, const Node* b) { return a->localZOrder_ < b->localZOrder_; });
    // A flag left set would drop the child from rest in a later turn that does not name it.
    for (Node* child : moved) child->inTurn_ = false;
    // merged holds exactly the nodes of children_, so the lengths match and neither the comparison
    // nor the copy runs past the end.
    if (!std::equal(merged.begin(), merged.end(), children_.begin())) {
        std::copy(merged.begin(), merged.end(), children_.begin());
    }
}

void Node::setLocalZOrder(int localZOrder) {
    if (parent_ != nullptr) {
        parent_->reorderChild(this, localZOrder);
    } else {
        // Without a parent there is no order to keep. The value is used later by the addChild that
        // takes no depth.
        localZOrder_ = localZOrder;
    }
}

// --- geometry ---

void Node::getPosition(float* x, float* y) const {
    if (x != nullptr) *x = position_.x;
    if (y != nullptr) *y = position_.y;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
}

Vec2 Node::getAnchorPointInPoints() const {
    // Zero here also moves the pivot: such a node scales and turns about its bottom-left corner,
    // whatever its anchor says.
    if (ignoreAnchorPointForPosition_) return Vec2::ZERO;
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
}

void Node::fillWindow() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(Vec2::ZERO, contentSize_));
}

AffineTransform Node::getNodeToParentTransform() const {
    // parent point = position + R(rotation) * S(scale) * (p - anchorInPoints);
    // the rotation turns clockwise for positive degrees.
    const float radians = -rotation_ * std::numbers::pi_v<float> / 180.0f;
    // The angle was negated because a positive mathematical angle turns anticlockwise with y up.
    // At 90 degrees the cosine is 0 and the sine -1, so (1, 0) maps to (0, -1), a clockwise turn.
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    AffineTransform t;
    t.a = cosine * scaleX_;
    t.b = sine * scaleX_;
    t.c = -sine * scaleY_;
    t.d = cosine * scaleY_;
    const Vec2 anchor = getAnchorPointInPoints();
    // Subtracting the scaled and rotated anchor makes the anchor land on position_. Unrotated at
    // scale 2, with anchor (50, 20) and position (200, 100), the translation is (100, 60), and 2 *
    // 50 + 100 gives 200 again.
    t.tx = position_.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = position_.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so a point passes through the node's own transform
    // first and the root's last.
    for (const Node* p = parent_; p != nullptr; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

// --- look ---

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
}
uint8_t Node::getDisplayedOpacity() const {
    // The climb stops at the first parent that does not pass its opacity on, and whatever lies
    // above it has no effect.
    if (parent_ == nullptr || !parent_->cascadeOpacity_) return opacity_;
    // The product is computed as int, so 255 * 255 does not overflow, and the division rounds
    // down: 128 under a parent shown at 128 gives 64.
    return static_cast<uint8_t>(opacity_ * parent_->getDisplayedOpacity() / 255);
}

void Node::setColor(const Color3B& color) {
    color_ = color;
}
void Node::setVisible(bool visible) {
    visible_ = visible;
}

bool Node::isVisibleInHierarchy() const {
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

// --- running state ---

void Node::pause() {
    paused_ = true;
    if (ActionManager* a = actionManager()) a->pauseTarget(this);
    if (Scheduler* s = scheduler()) s->pauseTarget(this);
}

void Node::resume() {
    paused_ = false;
    // Outside the running scene the actions and updates stay held; onEnter
    // lets them go.
    if (!running_) return;
    if (ActionManager* a = actionManager()) a->resumeTarget(this);
    if (Scheduler* s = scheduler()) s->resumeTarget(this);
}

void Node::scheduleUpdate() {
    // A node that is outside the running scene or paused is registered as held, and resume() lets
    // it go once the node is running.
    if (Scheduler* s = scheduler()) s->scheduleUpdate(this, !running_ || paused_);
}

void Node::unscheduleUpdate() {
    if (Scheduler* s = scheduler()) s->unscheduleUpdate(this);
}

bool Node::isScheduledUpdate() const {
    const Scheduler* s = scheduler();
    return s != nullptr && s->isScheduledUpdate(this);
}

// --- actions ---

Action* Node::runAction(Action* action) {
    ActionManager* a = actionManager();
    if (action == nullptr || a == nullptr) return nullptr;
    // Starts held under the same condition as scheduleUpdate, so an action may be given to a node
    // before it is added to a scene.
    a->addAction(action, this, !running_ || paused_);
    return action;
}

void Node::stopAllActions() {
    if (ActionManager* a = actionManager()) a->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    ActionManager* a = actionManager();
    if (action != nullptr && a != nullptr) a->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    if (ActionManager* a = actionManager()) a->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    const ActionManager* a = actionManager();
    return a != nullptr ? a->getActionByTag(tag, this) : nullptr;
}

size_t Node::getNumberOfRunningActions() const {
    const ActionManager* a = actionManager();
    return a != nullptr ? a->getNumberOfRunningActionsInTarget(this) : 0;
}

}  // namespace engine
