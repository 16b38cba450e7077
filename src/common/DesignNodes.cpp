/*
 * Builds sprites, labels, buttons, bars and menus from design coordinates and attaches them to a
 * parent. Each builder makes its node through Built, converts position and scale through the
 * current DesignSize, adds the node and returns it for the screen to keep. An empty picture or
 * font name is logged and replaced rather than failing. The small setters before the builders
 * serve nodes that already exist.
 */
#include "common/DesignNodes.h"

#include <cassert>

#include "common/DesignSize.h"
#include "common/PlainName.h"
#include "common/ScreenFrame.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"

namespace design_nodes {

// A null node is skipped, as in most of the setters here, so a screen can call this for a node it
// has not made.
void PlaceAtPoint(engine::Node* node, float x, float y) {
    if (node != nullptr) node->setPosition(DesignSize::Current().Point(x, y));
}

void PlaceAtOffset(engine::Node* node, float dx, float dy) {
    if (node != nullptr) node->setPosition(DesignSize::Current().Offset(dx, dy));
}

// Takes a position already in screen points, so no design conversion is applied.
void PlaceOnScreen(engine::Node* node, const engine::Vec2& at) {
    if (node != nullptr) node->setPosition(at);
}

void Scale(engine::Node* node, float sx, float sy) {
    DesignSize::Current().SetScale(node, sx, sy);
}

void SetVisible(engine::Node* node, bool visible) {
    if (node != nullptr) node->setVisible(visible);
}

void SetText(engine::Label* label, const std::string& text) {
    if (label != nullptr) label->setString(text);
}

void Run(engine::Node* node, engine::Action* action) {
    // Both are checked, so an action that could not be made is dropped without effect.
    if (node != nullptr && action != nullptr) node->runAction(action);
}

namespace {

// Every builder's node is made from a named picture or font: the engine draws
// a missing file as a placeholder, so only a name left empty by the calling
// code makes no node. That is a fault in the screen's code: it is logged with
// the builder named, and the node is drawn as the missing picture (or in the
// placeholder font) so the screen still stands and nothing is lost.
const std::string kMissingPictureName = kMissingPicture;
// Meant to match no font file, which makes the engine fall back to its placeholder font.
const std::string kMissingFontName = "MissingFont.fnt";

const std::string& Named(const std::string& name, const std::string& stand_in, const char* builder) {
    if (!name.empty()) return name;
    engine::platformLog(engine::LogLevel::Error, "design_nodes", "%s was given no picture or font name", builder);
    return stand_in;
}

template <typename T>
T* Built(T* node) {
    // The check disappears in builds with NDEBUG; the node is then passed on as it is.
    assert(node != nullptr);  // only an empty name makes none, and Named fills it
    return node;
}

// Adds `node`, placed at `at` on the screen and scaled, to `parent` at z.
template <typename T>
T* AddPlaced(engine::Node* parent, T* node, const engine::Vec2& at, float sx, float sy, int z) {
    node->setPosition(at);
    Scale(node, sx, sy);
    // Unlike the setters above, the builders need a real parent: it is used without a null check.
    parent->addChild(node, z);
    return node;
}

engine::Sprite* Picture(const std::string& file, const char* builder) {
    return Built(engine::Sprite::create(Named(file, kMissingPictureName, builder)));
}

engine::Label* MakeLabel(const std::string& font, const std::string& text, const engine::Vec2& anchor,
                         const char* builder) {
    engine::Label* label = Built(
        engine::Label::createWithBMFont(Named(font, kMissingFontName, builder), text, engine::TextHAlignment::LEFT, 0));
    // The anchor decides which point of the text lies on the given position: (0, 0.5) puts its
    // left edge there, (0.5, 0.5) its centre.
    label->setAnchorPoint(anchor);
    return label;
}

}  // namespace

engine::Sprite* AddSprite(engine::Node* parent, const std::string& file, float x, float y, float sx, float sy, int z) {
    // The builder's own name goes along so that the log entry for an empty file name tells which
    // call was at fault.
    return AddPlaced(parent, Picture(file, "AddSprite"), DesignSize::Current().Point(x, y), sx, sy, z);
}

engine::Sprite* AddSpriteAtOffset(engine::Node* parent, const std::string& file, float dx, float dy, float sx, float sy,
                                  int z) {
    // Same path as AddSprite; only the conversion differs, Offset in place of Point.
    return AddPlaced(parent, Picture(file, "AddSpriteAtOffset"), DesignSize::Current().Offset(dx, dy), sx, sy, z);
}

engine::Label* AddLabel(engine::Node* parent, const std::string& font, const std::string& text, float x, float y,
                        float sx, float sy, const engine::Vec2& anchor, int z) {
    return AddPlaced(parent, MakeLabel(font, text, anchor, "AddLabel"), DesignSize::Current().Point(x, y), sx, sy, z);
}

engine::Label* AddLabelAtOffset(engine::Node* parent, const std::string& font, const std::string& text, float dx,
                                float dy, float sx, float sy, const engine::Vec2& anchor, int z) {
    return AddPlaced(parent, MakeLabel(font, text, anchor, "AddLabelAtOffset"), DesignSize::Current().Offset(dx, dy),
                     sx, sy, z);
}

engine::MenuItemImage* AddButton(engine::Menu* menu, const std::string& file, float x, float y, float sx, float sy,
                                 std::function<void()> handler) {
    // The handler is moved on because it is taken by value and not needed here again.
    engine::MenuItemImage* button =
        Built(ImageButton(Named(file, kMissingPictureName, "AddButton"), std::move(handler)));
    PlaceAtPoint(button, x, y);
    Scale(button, sx, sy);
    // Added without a z, unlike the other builders, so the order among a menu's buttons follows
    // the order of the calls.
    menu->addChild(button);
    return button;
}

engine::MenuItemImage* AddButton(engine::Menu* menu, const std::string& file, float x, float y, float scale,
                                 std::function<void()> handler) {
    // One factor serves both axes: a scale of 0.5 is passed on as 0.5 and 0.5. Scale still
    // converts each for the screen.
    return AddButton(menu, file, x, y, scale, scale, std::move(handler));
}

engine::ProgressTimer* AddShadowBar(engine::Node* parent, const std::string& picture, float x, float y, float sx,
                                    float sy, int z) {
    engine::ProgressTimer* shadow = Built(engine::ProgressTimer::create(Picture(picture, "AddShadowBar")));
    shadow->setType(engine::ProgressTimer::Type::BAR);
    // Midpoint y 1 with a change rate on y alone makes the bar grow from the top edge downwards,
    // always at full width.
    shadow->setMidpoint(engine::Vec2(0, 1));
    shadow->setBarChangeRate(engine::Vec2(0, 1));
    // Starts with nothing drawn; the shadow appears as the caller raises the percentage.
    shadow->setPercentage(0);
    PlaceAtPoint(shadow, x, y);
    Scale(shadow, sx, sy);
    parent->addChild(shadow, z);
    return shadow;
}

engine::ProgressTimer* AddFillBar(engine::Node* parent, const std::string& picture, float x, float y, float sx,
                                  float sy, float percent, int z) {
    engine::ProgressTimer* bar = Built(engine::ProgressTimer::create(Picture(picture, "AddFillBar")));
    bar->setType(engine::ProgressTimer::Type::BAR);
    // Midpoint x 0 with a change rate on x alone fills from the left edge: at 25 percent the left
    // quarter of the picture shows.
    bar->setMidpoint(engine::Vec2(0, 0));
    bar->setBarChangeRate(engine::Vec2(1, 0));
    Scale(bar, sx, sy);
    bar->setPercentage(percent);
    PlaceAtPoint(bar, x, y);
    parent->addChild(bar, z);
    return bar;
}

engine::Menu* AddMenu(engine::Node* parent, int z) {
    engine::Menu* menu = Built(engine::Menu::create());
    // With the menu at the origin, the positions AddButton gives its items are screen positions
    // with no shift added.
    menu->setPosition(engine::Vec2::ZERO);
    parent->addChild(menu, z);
    return menu;
}

engine::ScaleTo* ScaleToDesign(float seconds, float sx, float sy) {
    // Goes through DesignSize as Scale does, so an animation ending on the factors a node was
    // built with brings it back to its built size.
    return DesignSize::Current().ScaleTo(seconds, sx, sy);
}

engine::ScaleTo* ScaleToDesign(float seconds, float s) {
    return ScaleToDesign(seconds, s, s);
}

void SetButtonPicture(engine::MenuItemImage* button, const std::string& file) {
    if (button == nullptr) return;
    // All three states get the same file, so pressing or disabling the button does not swap its
    // picture. Setting only the normal one would leave the old picture in the other two states.
    button->setNormalImageFile(file);
    button->setSelectedImageFile(file);
    button->setDisabledImageFile(file);
}

}  // namespace design_nodes
