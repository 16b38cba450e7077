#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Vector.h"

namespace engine {

class Action;

// The base of everything in the scene graph.
//
// Transform: a node's position is where its anchor point sits in the parent's
// space; the anchor is given in units of the content size ((0, 0) bottom
// left, (1, 1) top right). Rotation is in degrees, clockwise. A negative x
// scale mirrors the node.
//
// Children are kept in drawing order: rising local z-order, and among equal
// z-orders the order in which they arrived. Setting a child's z-order again
// makes it the newest of its z-order.
//
// Running: a node is running between onEnter and onExit, that is while it is
// part of the running scene. Actions and per-frame updates of a node that is
// not running are held paused until it enters.
class Node : public Ref {
  public:
    static constexpr int INVALID_TAG = -1;

    ENGINE_CREATE_FUNC(Node)
    ~Node() override;

    virtual bool init();
    // Enter and leave the running scene (recursively). Overrides call the base.
    virtual void onEnter();
    virtual void onExit();
    // Per-frame step, called between scheduleUpdate and unscheduleUpdate.
    virtual void update(float dt);
    // Stops the node's actions and unschedules its updates, recursively.
    virtual void cleanup();

    // --- hierarchy ---
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getParent() const { return parent_; }
    const Vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    // The first child with the tag or name, or null.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <class T>
    T getChildByTag(int tag) const {
        return dynamic_cast<T>(getChildByTag(tag));
    }
    template <class T>
    T getChildByName(const std::string& name) const {
        return dynamic_cast<T>(getChildByName(name));
    }

    // Removal. A running child gets onExit at once; with cleanup its actions
    // and updates are dropped too.
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void reorderChild(Node* child, int localZOrder);
    // reorderChild for each (child, depth) in turn, in one pass: the same
    // drawing order comes out, and children already where their depths put
    // them are not moved at all. A pair whose node is no child of this one is
    // passed over, as reorderChild does.
    void reorderChildrenInTurn(const std::vector<std::pair<Node*, int>>& turn);

    // --- identity ---
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    // A number no other node of the program's life has had: it tells a new
    // node from a freed one that stood at the same address.
    unsigned long getSerial() const { return serial_; }

    // --- geometry ---
    // The position, scale and rotation setters only store: actions call them
    // every frame, and nothing they do is left for a subclass to add.
    void setPosition(const Vec2& position) { position_ = position; }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void getPosition(float* x, float* y) const;
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    // The anchor in points of the content size ((0, 0) when the anchor is ignored).
    Vec2 getAnchorPointInPoints() const;
    // Layers and scenes place their bottom-left corner at the position.
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorPointForPosition_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float scaleX, float scaleY) {
        setScaleX(scaleX);
        setScaleY(scaleY);
    }
    void setScaleX(float scaleX) { scaleX_ = scaleX; }
    void setScaleY(float scaleY) { scaleY_ = scaleY; }
    // The x scale (the uniform scale when x and y agree).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }

    // The node's rectangle (0, 0, content size) in its parent's space.
    Rect getBoundingBox() const;

    // Transforms: node -> parent, node -> world (the scene), and back.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;

    // --- look ---
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    // The opacity the node is drawn with: its own, times its parent's
    // displayed opacity when the parent passes its opacity on (menus and
    // buttons do, so fading a button fades its pictures).
    uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    // True when this node and every ancestor are visible.
    bool isVisibleInHierarchy() const;

    virtual void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return localZOrder_; }

    // --- running state ---
    bool isRunning() const { return running_; }
    // Freezes (or thaws) this node's own actions and update, not its
    // children's. Actions started and updates scheduled while the node is
    // paused wait for resume() too. Entering the running scene resumes a
    // node, leaving it pauses the node; resume() on a node outside the
    // running scene keeps its actions and update held until it enters.
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return paused_; }

    void scheduleUpdate();
    void unscheduleUpdate();
    bool isScheduledUpdate() const;

    // --- actions (kept by the director's action manager) ---
    // Runs the action on this node and returns it; held paused until the
    // node is running. While the director has no action manager (its
    // services are being torn down) nothing runs: runAction returns null,
    // the stops do nothing and the lookups find nothing.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

  protected:
    Node() = default;

    // Makes the node a full-window container placed by its bottom-left
    // corner (layers and scenes).
    void fillWindow();
    // Inserts a child at its place in drawing order; every addChild ends here.
    virtual void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);

  private:
    void setParent(Node* parent) { parent_ = parent; }
    // Moves `child`, the newest arrival, to its place among the others, which
    // are already in drawing order (z, then arrival): the order a full sort
    // would give, without sorting every child again.
    void placeNewestChild(Node* child);
    static unsigned long nextSerial();

    // What actions write every frame first, beside the object's header.
    Vec2 position_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    uint8_t opacity_ = 255;
    bool visible_ = true;
    bool cascadeOpacity_ = false;

    Node* parent_ = nullptr;
    Vector<Node*> children_;
    int tag_ = INVALID_TAG;
    std::string name_;

    Vec2 anchorPoint_;
    bool ignoreAnchorPointForPosition_ = false;
    Size contentSize_;
    Color3B color_ = Color3B::WHITE;
    int localZOrder_ = 0;

    bool running_ = false;
    bool paused_ = false;
    bool inTurn_ = false;  // set only inside reorderChildrenInTurn
    unsigned long serial_ = nextSerial();
};

}  // namespace engine
