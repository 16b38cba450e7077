/*
 * Implements buttons and the menu that turns one finger's touch into a press. The menu's listener
 * feeds the four touch handlers: a touch on an item selects it, sliding moves the selection, and
 * lifting the finger over the selected item activates it and so runs its callback. The fields
 * tracking_ and selectedItem_ carry the press between handlers; selectedItem_ may be null while
 * tracking_ is true, when the finger has slid off. Picture items show one of up to three child
 * nodes according to their enabled and selected state.
 */
#include "engine/Menu.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace engine {

// --- MenuItem ---

bool MenuItem::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeOpacityEnabled(true);
    return true;
}

void MenuItem::activate() {
    // A disabled item or one without a callback ignores the call, so callers need not test for
    // either.
    if (!enabled_ || !callback_) return;
    // The callback may drop the last reference to this item (or replace
    // itself); both stay alive until it returns.
    const Callback callback = callback_;
    retain();
    callback(this);
    release();
}

void MenuItem::selected() {
    selected_ = true;
}
void MenuItem::unselected() {
    selected_ = false;
}
void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
}

Rect MenuItem::rect() const {
    return getBoundingBox();
}

// --- MenuItemSprite ---

MenuItemSprite::~MenuItemSprite() {
    // Gives back the reference that replaceImage took for each slot, separate from the picture's
    // place among the children.
    for (Node* image : {normalImage_, selectedImage_, disabledImage_}) {
        if (image != nullptr) image->release();
    }
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    auto* item = new (std::nothrow) MenuItemSprite();
    return detail::finishCreate(
        item, item != nullptr && item->initWithNormalSprite(normal, selected, disabled, std::move(callback)));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

// Fails only without a normal picture or when the base init fails. The other two pictures may be
// null; updateImagesVisibility then falls back to the normal one.
bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback callback) {
    if (normal == nullptr) {
        log("MenuItemSprite: a button needs its normal picture");
        return false;
    }
    if (!MenuItem::init()) return false;
    setCallback(std::move(callback));
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image, int zOrder) {
    // Setting the same picture again must stop here, since it already has this item as its parent
    // and would be refused below.
    if (image == slot) return;
    if (image != nullptr) {
        // Checked before anything changes, so a refused picture leaves the old one in place. A
        // node already used in another slot of this item is refused as well.
        if (image->getParent() != nullptr) {
            log("MenuItemSprite: the picture belongs to another node; it is not used");
            return;
        }
        // The slot's own reference keeps the pointer valid even if the picture is later removed
        // from the children.
        image->retain();
        image->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        image->setPosition(Vec2::ZERO);
        addChild(image, zOrder);
    }
    if (slot != nullptr) {
        removeChild(slot, true);
        // Comes after removeChild, because this may be the last reference to the old picture.
        slot->release();
    }
    slot = image;
    // The new picture may not be the one for the current state, so visibility is worked out again.
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    if (image == nullptr) return;  // a button always has its normal picture
    replaceImage(normalImage_, image, 0);
    // Only the normal picture sets the size, and with it the touch area; a larger selected picture
    // does not widen it.
    setContentSize(normalImage_->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selectedImage_, image, 1);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabledImage_, image, 2);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

// Disabled wins over selected. A missing disabled or selected picture falls back to the normal
// one, so an item with just one picture looks the same in every state.
void MenuItemSprite::updateImagesVisibility() {
    Node* shown = normalImage_;
    if (!isEnabled()) {
        if (disabledImage_ != nullptr) shown = disabledImage_;
    } else if (isSelected() && selectedImage_ != nullptr) {
        shown = selectedImage_;
    }
    for (Node* image : {normalImage_, selectedImage_, disabledImage_}) {
        if (image != nullptr) image->setVisible(image == shown);
    }
}

// --- MenuItemImage ---

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage, Callback callback) {
    auto* item = new (std::nothrow) MenuItemImage();
    return detail::finishCreate(item, item != nullptr && item->initWithNormalImage(normalImage, selectedImage,
                                                                                   disabledImage, std::move(callback)));
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     Callback callback) {
    return create(normalImage, selectedImage, "", std::move(callback));
}

namespace {
// An empty name means no picture. Passed on by the setters below, it clears the selected or
// disabled picture but leaves the normal one, because setNormalImage ignores null.
Sprite* spriteOrNull(const std::string& file) {
    return file.empty() ? nullptr : Sprite::create(file);
}
}  // namespace

bool MenuItemImage::initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
                                        const std::string& disabledImage, Callback callback) {
    return initWithNormalSprite(spriteOrNull(normalImage), spriteOrNull(selectedImage), spriteOrNull(disabledImage),
                                std::move(callback));
}

void MenuItemImage::setNormalImageFile(const std::string& file) {
    setNormalImage(spriteOrNull(file));
}
void MenuItemImage::setSelectedImageFile(const std::string& file) {
    setSelectedImage(spriteOrNull(file));
}
void MenuItemImage::setDisabledImageFile(const std::string& file) {
    setDisabledImage(spriteOrNull(file));
}

std::string MenuItemImage::getNormalImageName() const {
    // The normal picture can be any Node, so the cast may give null; the name is then empty.
    auto* sprite = dynamic_cast<Sprite*>(getNormalImage());
    return sprite != nullptr ? sprite->getResourceName() : std::string();
}

// --- Menu ---

Menu::~Menu() = default;

Menu* Menu::createWithArray(const Vector<MenuItem*>& items) {
    auto* menu = new (std::nothrow) Menu();
    return detail::finishCreate(menu, menu != nullptr && menu->initWithArray(items));
}

bool Menu::init() {
    return initWithArray(Vector<MenuItem*>());
}

bool Menu::initWithArray(const Vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    setCascadeOpacityEnabled(true);
    const Size win = Director::getInstance()->getWinSize();
    // Puts the menu's origin at the middle of the window, so an item at (0, 0) appears in the
    // centre.
    setPosition(win.width / 2.0f, win.height / 2.0f);
    for (MenuItem* item : items) addChild(item);

    touchListener_ = EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    // The result tells the dispatcher whether this menu takes the touch, which it does only when
    // an enabled item was hit.
    touchListener_->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    touchListener_->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    touchListener_->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    touchListener_->onTouchCancelled = [this](Touch* t, Event*) { onTouchCancelled(t); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);
    return true;
}

// Keeps other nodes out of the menu: they are logged and dropped, and the caller gets no result to
// test.
void Menu::insertChild(Node* child, int localZOrder) {
    if (dynamic_cast<MenuItem*>(child) == nullptr) {
        log("Menu: only menu items can be added to a menu");
        return;
    }
    Layer::insertChild(child, localZOrder);
}

void Menu::removeChild(Node* child, bool cleanup) {
    // Clears the pointer before the item may be destroyed. tracking_ stays set, so the same finger
    // can still slide onto another item.
    if (child != nullptr && child == selectedItem_) {
        selectedItem_->unselected();
        selectedItem_ = nullptr;
    }
    Layer::removeChild(child, cleanup);
}

void Menu::onExit() {
    // Ends a press in progress, so the item is not left highlighted while the menu is off the
    // stage. The handler does not use its argument, so null will do.
    if (tracking_) onTouchCancelled(nullptr);
    Layer::onExit();
}

// Tells whether the state of the item and its ancestors lets a finger press it. It walks up to the
// root, refusing at a disabled menu on the way, and then asks the root scene. It does not test
// whether another item lies on top.
bool IsReachable(const MenuItem& item) {
    if (!item.isEnabled() || !item.isVisibleInHierarchy() || item.getDisplayedOpacity() == 0) return false;
    const Rect box = item.getNodeToWorldTransform().apply(Rect(Vec2::ZERO, item.getContentSize()));
    if (box.size.width <= 0.0f || box.size.height <= 0.0f) return false;
    const Node* root = &item;
    for (const Node* at = item.getParent(); at != nullptr; at = at->getParent()) {
        if (const auto* menu = dynamic_cast<const Menu*>(at); menu != nullptr && !menu->isEnabled()) return false;
        root = at;
    }
    // A scene that holds its input hears no finger.
    const auto* scene = dynamic_cast<const Scene*>(root);
    // A tree whose root is not a Scene has no input hold to check and counts as reachable.
    return scene == nullptr || !scene->isInputHeld();
}

MenuItem* Menu::getItemForTouch(const Vec2& worldPoint) const {
    const auto& children = getChildren();
    // Runs from the last child to the first, so where items overlap the later one gets the touch.
    for (auto it = children.end(); it != children.begin();) {
        auto* item = dynamic_cast<MenuItem*>(*--it);
        if (item == nullptr || !item->isVisible() || !item->isEnabled()) continue;
        // The test uses the upright box around the item, edges included: a 100 by 100 button
        // turned by 45 degrees responds in a square about 141 wide.
        const Rect box = item->getNodeToWorldTransform().apply(Rect(Vec2::ZERO, item->getContentSize()));
        // A button squeezed to nothing (scale 0) cannot be hit.
        if (box.size.width > 0.0f && box.size.height > 0.0f && box.containsPoint(worldPoint)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // Refusing while tracking_ is set keeps a second finger from taking over the press.
    if (!enabled_ || tracking_ || !isVisibleInHierarchy()) return false;
    MenuItem* item = getItemForTouch(touch->getLocation());
    if (item == nullptr) return false;
    selectedItem_ = item;
    selectedItem_->selected();
    tracking_ = true;
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!tracking_) return;
    MenuItem* item = getItemForTouch(touch->getLocation());
    // Also covers a finger that stays off the items, where both are null. Sliding back onto an
    // item selects it again.
    if (item == selectedItem_) return;
    if (selectedItem_ != nullptr) selectedItem_->unselected();
    selectedItem_ = item;
    if (selectedItem_ != nullptr) selectedItem_->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (!tracking_) return;
    // The press is cleared before the callback runs, so a callback that removes the menu or the
    // item finds nothing left to cancel.
    tracking_ = false;
    MenuItem* item = selectedItem_;
    selectedItem_ = nullptr;
    if (item == nullptr) return;
    // The callback may remove this menu or the item; keep both until it returns.
    retain();
    item->retain();
    // The highlight goes first, whether or not the press counts.
    item->unselected();
    // Hidden (itself or with its menu or a layer above it), disabled or its
    // menu disabled while the finger was down, or no longer the item under
    // the finger (it moved away, another item came over it): the press does
    // nothing.
    if (enabled_ && item->isVisibleInHierarchy() && item->isEnabled() && getItemForTouch(touch->getLocation()) == item)
        item->activate();
    // The item goes before the menu; after the last release neither may be touched, as the
    // callback may have dropped the other references.
    item->release();
    release();
}

// Drops the press without activating anything, and does no harm when nothing is selected.
void Menu::onTouchCancelled(Touch*) {
    tracking_ = false;
    if (selectedItem_ != nullptr) selectedItem_->unselected();
    selectedItem_ = nullptr;
}

}  // namespace engine
