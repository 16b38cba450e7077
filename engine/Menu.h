#pragma once

#include <functional>
#include <string>

#include "engine/Layer.h"
#include "engine/Node.h"

namespace engine {

class EventListenerTouchOneByOne;
class Sprite;
class Touch;

// Something a menu can press. The callback gets the item itself.
class MenuItem : public Node {
  public:
    using Callback = std::function<void(Ref*)>;

    ENGINE_CREATE_FUNC(MenuItem)
    bool init() override;

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // Runs the callback when the item is enabled.
    virtual void activate();
    // Pressed and released looks.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // The item's rectangle in its parent's space (the touch area).
    Rect rect() const;

  protected:
    MenuItem() = default;

  private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// What a finger can reach: an enabled item that is drawn (it and every node
// above it visible, its displayed opacity above 0, an area larger than
// nothing) in menus that are all enabled, in a scene that does not hold its
// input (engine::Scene::holdInput). The script driver's `tap` and the
// tests' liveness checks ask this, so neither presses what a player cannot.
bool IsReachable(const MenuItem& item);

// A button of three pictures: normal, selected (pressed) and disabled. Only
// one shows at a time; without a selected or disabled picture the normal one
// stands in. The content size is the normal picture's. Each picture can be
// replaced while the button lives.
class MenuItemSprite : public MenuItem {
  public:
    ~MenuItemSprite() override;
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback);
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normalImage_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabledImage_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  protected:
    MenuItemSprite() = default;
    // Shows the one picture that fits the current state.
    void updateImagesVisibility();

  private:
    void replaceImage(Node*& slot, Node* image, int zOrder);

    Node* normalImage_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabledImage_ = nullptr;
};

// A MenuItemSprite made from image files. The normal picture is required.
class MenuItemImage : public MenuItemSprite {
  public:
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage, Callback callback);
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage, Callback callback);
    bool initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
                             const std::string& disabledImage, Callback callback);

    // Replace a picture with a new sprite of the file (the normal one sets the size).
    void setNormalImageFile(const std::string& file);
    void setSelectedImageFile(const std::string& file);
    void setDisabledImageFile(const std::string& file);
    // The file name of the normal picture ("" when it is not a sprite).
    std::string getNormalImageName() const;

  protected:
    MenuItemImage() = default;
};

// A touch listener over its items. A touch that begins on a visible, enabled
// item (hit-tested by bounding box, whatever its opacity; the item drawn on
// top first) is swallowed and selects the item; moving off the item
// unselects it, moving back selects it again; ending on it activates it,
// when it is still enabled and shown, in an enabled menu, and still the item
// under the finger.
// The menu starts at the centre of the window with its bottom-left corner
// there, so items are placed relative to the menu's position; most screens
// place it at (0, 0).
class Menu : public Layer {
  public:
    ENGINE_CREATE_FUNC(Menu)
    template <class... Items>
    static Menu* create(MenuItem* first, Items*... rest) {
        Vector<MenuItem*> items;
        items.pushBack(first);
        (items.pushBack(rest), ...);
        return createWithArray(items);
    }
    static Menu* createWithArray(const Vector<MenuItem*>& items);
    ~Menu() override;

    bool init() override;
    bool initWithArray(const Vector<MenuItem*>& items);

    void removeChild(Node* child, bool cleanup = true) override;
    void onExit() override;

    // A disabled menu hears no touches.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The topmost visible, enabled item under a world point, or null.
    MenuItem* getItemForTouch(const Vec2& worldPoint) const;
    MenuItem* getSelectedItem() const { return selectedItem_; }

  protected:
    Menu() = default;
    // Only menu items can join a menu.
    void insertChild(Node* child, int localZOrder) override;

  private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);

    EventListenerTouchOneByOne* touchListener_ = nullptr;
    MenuItem* selectedItem_ = nullptr;
    bool tracking_ = false;
    bool enabled_ = true;
};

}  // namespace engine
