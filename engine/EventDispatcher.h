#pragma once

#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Node;

// One finger on the screen, in world (scene) coordinates.
class Touch : public Ref {
  public:
    Touch() = default;
    Touch(int id, const Vec2& location)
        : id_(id), location_(location), startLocation_(location), previousLocation_(location) {}

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getStartLocation() const { return startLocation_; }
    Vec2 getPreviousLocation() const { return previousLocation_; }
    Vec2 getDelta() const { return location_ - previousLocation_; }
    void moveTo(const Vec2& location) {
        previousLocation_ = location_;
        location_ = location;
    }

  private:
    int id_ = 0;
    Vec2 location_;
    Vec2 startLocation_;
    Vec2 previousLocation_;
};

class Event {
  public:
    enum class Type { TOUCH, KEYBOARD };
    explicit Event(Type type) : type_(type) {}
    Type getType() const { return type_; }
    // A listener may stop the event from reaching the listeners after it.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

  private:
    Type type_;
    bool stopped_ = false;
};

class EventListener : public Ref {
  public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD };
    Type getType() const { return type_; }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The node whose place in the scene graph orders this listener (null
    // for a listener added with a fixed priority).
    Node* getAssociatedNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    bool isRegistered() const { return registered_; }

  protected:
    explicit EventListener(Type type) : type_(type) {}

  private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    unsigned long order_ = 0;
};

// Hears one touch at a time: onTouchBegan returns true to claim the touch;
// only a claiming listener hears its moves, end and cancel. A swallowing
// listener that claims a touch keeps it from the listeners below.
class EventListenerTouchOneByOne : public EventListener {
  public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }

  private:
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    bool swallowTouches_ = false;
};

enum class KeyCode : int {
    KEY_NONE = 0,
    KEY_BACK = 6,
    KEY_ESCAPE = KEY_BACK,
    KEY_MENU = 15,
    KEY_SPACE = 59,
    KEY_ENTER = 164,
};

class EventKeyboard : public Event {
  public:
    EventKeyboard(KeyCode code, bool pressed) : Event(Type::KEYBOARD), keyCode_(code), pressed_(pressed) {}
    KeyCode getKeyCode() const { return keyCode_; }
    bool isPressed() const { return pressed_; }

  private:
    KeyCode keyCode_;
    bool pressed_;
};

class EventListenerKeyboard : public EventListener {
  public:
    static EventListenerKeyboard* create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

  private:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

// Delivers touches and keys to listeners.
//
// Order: listeners with a negative fixed priority (lowest first), then the
// listeners tied to nodes, the node drawn on top first (the reverse of
// drawing order through the running scene; listeners of one node in the
// order they were added), then listeners with a positive fixed priority.
// A listener whose node is not running (not in the running scene) hears
// nothing, and neither does one whose scene is leaving (a scene change or
// the end was asked for and is not made yet, or the scene holds its input):
// a second tap in the frame of a door finds a deaf screen. A touch listener
// whose node is hidden (itself or an ancestor) hears no new touch. Listeners added or removed while an event is
// delivered take effect for the next event.
class EventDispatcher : public Ref {
  public:
    EventDispatcher() = default;
    ~EventDispatcher() override;

    // Ties the listener to the node; it goes away when the node is destroyed.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // fixedPriority must not be 0 (0 is the scene-graph band).
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();
    size_t getListenerCount() const { return listeners_.size(); }

    // Entry points for the host and tests. Locations are in world
    // coordinates. touchBegan returns true when some listener claimed it.
    bool touchBegan(const Vec2& location, int touchId = 0);
    void touchMoved(const Vec2& location, int touchId = 0);
    void touchEnded(const Vec2& location, int touchId = 0);
    void touchCancelled(int touchId = 0);
    void keyPressed(KeyCode code);
    void keyReleased(KeyCode code);
    // True while a finger is down.
    bool isTouchActive(int touchId = 0) const;

  private:
    struct ActiveTouch {
        Touch* touch = nullptr;
        std::vector<EventListenerTouchOneByOne*> claimedBy;
    };
    // Listeners of the type in delivery order, retained for the delivery.
    std::vector<EventListener*> orderedListeners(EventListener::Type type) const;
    bool canHear(const EventListener* listener) const;
    ActiveTouch* findTouch(int touchId);
    void finishTouch(int touchId, bool cancelled, const Vec2* location);
    // Registers a listener not yet added: on a node (priority 0) or with a
    // fixed priority (no node).
    void attach(EventListener* listener, Node* node, int fixedPriority);
    void detach(EventListener* listener);
    void dispatchKey(KeyCode code, bool pressed);

    std::vector<EventListener*> listeners_;
    std::vector<ActiveTouch> touches_;
    unsigned long nextOrder_ = 0;
};

}  // namespace engine
