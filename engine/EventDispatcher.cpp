/*
 * Delivers touches and key events to registered listeners. Each touch start or key event gets a
 * retained, sorted snapshot from orderedListeners() and walks it, testing canHear() just before
 * each call because an earlier callback may have removed or disabled a later listener. A listener
 * whose onTouchBegan returns true claims the touch; moves, ends and cancels then go to the
 * claimers alone, without sorting again. References are counted by hand: one for registration, one
 * for each claimed touch, and temporary ones around callbacks. Nodes are held as plain pointers,
 * so their listeners must be removed before a node dies.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
    // Touches still down hold their own references to the touch and its claimers, beyond the
    // registration dropped above.
    for (ActiveTouch& active : touches_) {
        for (EventListenerTouchOneByOne* l : active.claimedBy) l->release();
        active.touch->release();
    }
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (listener == nullptr || node == nullptr) return;
    attach(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (listener == nullptr) return;
    if (fixedPriority == 0) {
        log("EventDispatcher: fixed priority 0 is kept for scene-graph listeners");
        return;
    }
    attach(listener, nullptr, fixedPriority);
}

void EventDispatcher::attach(EventListener* listener, Node* node, int fixedPriority) {
    if (listener->registered_) {
        log("EventDispatcher: a listener can be added only once");
        return;
    }
    listener->retain();
    listener->registered_ = true;
    listener->node_ = node;
    listener->fixedPriority_ = fixedPriority;
    // Counts registrations, so listeners of equal rank are called in the order they were added.
    listener->order_ = ++nextOrder_;
    listeners_.push_back(listener);
}

void EventDispatcher::detach(EventListener* listener) {
    listener->registered_ = false;
    listener->node_ = nullptr;
    // Released last because this may destroy the listener; while a snapshot or a touch still holds
    // it, the cleared registered_ keeps it silent.
    listener->release();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    detach(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    if (node == nullptr) return;
    // Matches are collected first and detached once the list is settled: a release may run a
    // destructor that calls back into the dispatcher.
    std::vector<EventListener*> removed;
    std::erase_if(listeners_, [&](EventListener* l) {
        if (l->node_ != node) return false;
        removed.push_back(l);
        return true;
    });
    for (EventListener* l : removed) detach(l);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> removed;
    removed.swap(listeners_);
    for (EventListener* l : removed) detach(l);
}

namespace {

// Each node of the tree with its place in drawing order: children of
// negative z before their parent, the rest after it.
void numberInDrawingOrder(const Node* node, std::unordered_map<const Node*, size_t>& order) {
    // Relies on the children being sorted by z, as the first loop stops at the first one not below
    // 0. With childless children at z -1, 0 and 2, the numbers are 0 for the first, 1 for the node
    // itself, then 2 and 3.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i)
        numberInDrawingOrder(children.at(i), order);
    order.emplace(node, order.size());
    for (; i < children.size(); ++i) numberInDrawingOrder(children.at(i), order);
}

}  // namespace

std::vector<EventListener*> EventDispatcher::orderedListeners(EventListener::Type type) const {
    std::unordered_map<const Node*, size_t> drawOrder;
    if (Scene* scene = Director::getInstance()->getRunningScene()) numberInDrawingOrder(scene, drawOrder);

    std::vector<EventListener*> result;
    for (EventListener* l : listeners_) {
        if (l->type_ != type) continue;
        // A node outside the running scene's tree has no number and is left out; with no running
        // scene that is every scene-graph listener. The at() calls below rely on this to find
        // their nodes.
        if (l->node_ != nullptr && drawOrder.find(l->node_) == drawOrder.end()) continue;
        result.push_back(l);
    }
    // Three bands: negative fixed priorities, then scene-graph listeners, then positive ones. For
    // fixed 5, fixed -1 and nodes numbered 3 and 7, the order is -1, node 7, node 3, 5.
    auto band = [](const EventListener* l) { return l->node_ != nullptr ? 0 : (l->fixedPriority_ < 0 ? -1 : 1); };
    std::stable_sort(result.begin(), result.end(), [&](const EventListener* a, const EventListener* b) {
        if (band(a) != band(b)) return band(a) < band(b);
        if (a->node_ != nullptr) {
            const size_t oa = drawOrder.at(a->node_), ob = drawOrder.at(b->node_);
            if (oa != ob) return oa > ob;  // drawn later = on top = hears first
            return a->order_ < b->order_;
        }
        if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
        return a->order_ < b->order_;
    });
    // The caller must release each entry; without this hold, a callback that removes a listener
    // could destroy it in mid-walk.
    for (EventListener* l : result) l->retain();
    return result;
}

bool EventDispatcher::canHear(const EventListener* listener) const {
    if (!listener->registered_ || !listener->enabled_) return false;
    const Node* node = listener->node_;
    // Fixed-priority listeners skip the scene checks below and go on hearing while a scene change
    // is pending.
    if (node == nullptr) return true;
    if (!node->isRunning()) return false;
    // A running node is in the running scene.
    const Director* director = Director::getInstance();
    if (director->isSceneChangePending()) return false;
    const Scene* scene = director->getRunningScene();
    return scene == nullptr || !scene->isInputHeld();
}

EventDispatcher::ActiveTouch* EventDispatcher::findTouch(int touchId) {
    for (ActiveTouch& active : touches_) {
        if (active.touch->getId() == touchId) return &active;
    }
    return nullptr;
}

bool EventDispatcher::isTouchActive(int touchId) const {
    return std::any_of(touches_.begin(), touches_.end(),
                       [touchId](const ActiveTouch& a) { return a.touch->getId() == touchId; });
}

bool EventDispatcher::touchBegan(const Vec2& location, int touchId) {
    // A new touch with the id of one still down: the old one is cancelled.
    if (findTouch(touchId) != nullptr) finishTouch(touchId, true, nullptr);

    // Kept local until the walk is over, so inside onTouchBegan isTouchActive() does not count
    // this touch yet.
    ActiveTouch active;
    active.touch = new Touch(touchId, location);
    Event event(Event::Type::TOUCH);
    std::vector<EventListener*> listeners = orderedListeners(EventListener::Type::TOUCH_ONE_BY_ONE);
    for (EventListener* l : listeners) {
        if (event.isStopped()) break;
        if (!canHear(l)) continue;
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(l);
        // Visibility is tested only at the start: a claimed touch goes on reporting to a node
        // hidden later.
        if (touchListener->node_ != nullptr && !touchListener->node_->isVisibleInHierarchy()) continue;
        if (!touchListener->onTouchBegan) continue;
        if (!touchListener->onTouchBegan(active.touch, &event)) continue;
        touchListener->retain();
        active.claimedBy.push_back(touchListener);
        if (touchListener->isSwallowTouches()) break;
    }
    for (EventListener* l : listeners) l->release();

    const bool claimed = !active.claimedBy.empty();
    // Stored even when nobody claimed it, so the id counts as down until touchEnded or
    // touchCancelled. The entry takes over the Touch and the claimers' references, which
    // finishTouch() releases.
    touches_.push_back(active);
    return claimed;
}

void EventDispatcher::touchMoved(const Vec2& location, int touchId) {
    ActiveTouch* active = findTouch(touchId);
    if (active == nullptr) return;
    active->touch->moveTo(location);
    // Copies: a callback may start or end touches.
    Touch* touch = active->touch;
    touch->retain();
    std::vector<EventListenerTouchOneByOne*> claimed = active->claimedBy;
    for (EventListenerTouchOneByOne* l : claimed) l->retain();
    Event event(Event::Type::TOUCH);
    for (EventListenerTouchOneByOne* l : claimed) {
        if (event.isStopped()) break;
        if (canHear(l) && l->onTouchMoved) l->onTouchMoved(touch, &event);
    }
    for (EventListenerTouchOneByOne* l : claimed) l->release();
    touch->release();
}

void EventDispatcher::touchEnded(const Vec2& location, int touchId) {
    finishTouch(touchId, false, &location);
}

void EventDispatcher::touchCancelled(int touchId) {
    finishTouch(touchId, true, nullptr);
}

void EventDispatcher::finishTouch(int touchId, bool cancelled, const Vec2* location) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [touchId](const ActiveTouch& a) { return a.touch->getId() == touchId; });
    if (it == touches_.end()) return;
    // The copy takes over the entry's references, and the entry is erased before any handler runs,
    // so a handler may begin a new touch with the same id.
    ActiveTouch active = *it;
    touches_.erase(it);
    if (location != nullptr) active.touch->moveTo(*location);
    Event event(Event::Type::TOUCH);
    for (EventListenerTouchOneByOne* l : active.claimedBy) {
        // Stopping skips the remaining claimers' handlers, but the loop below still releases every
        // one.
        if (event.isStopped()) break;
        if (!canHear(l)) continue;
        const auto& handler = cancelled ? l->onTouchCancelled : l->onTouchEnded;
        if (handler) {
            const auto call = handler;  // the handler may remove its own listener
            call(active.touch, &event);
        }
    }
    for (EventListenerTouchOneByOne* l : active.claimedBy) l->release();
    active.touch->release();
}

void EventDispatcher::keyPressed(KeyCode code) {
    dispatchKey(code, true);
}

void EventDispatcher::keyReleased(KeyCode code) {
    dispatchKey(code, false);
}

void EventDispatcher::dispatchKey(KeyCode code, bool pressed) {
    EventKeyboard event(code, pressed);
    std::vector<EventListener*> listeners = orderedListeners(EventListener::Type::KEYBOARD);
    for (EventListener* l : listeners) {
        if (event.isStopped()) break;
        // Keys have no claims and no visibility test: a press and its release each walk a fresh
        // list, and only stopping the event ends the walk early.
        if (!canHear(l)) continue;
        auto* keyListener = static_cast<EventListenerKeyboard*>(l);
        // A copy: the handler may remove its own listener.
        const auto handler = pressed ? keyListener->onKeyPressed : keyListener->onKeyReleased;
        if (handler) handler(code, &event);
    }
    for (EventListener* l : listeners) l->release();
}

}  // namespace engine
