/*
 * Turns a node tree into text and searches it, both by recursion from a given root. The searches
 * share collect(), which gathers matches in drawing order, so the first match is drawn earliest
 * and the last lies on top. The picture search and the dump both rely on pictureSprite(), so a
 * node is found by the same name that its line shows. Nothing here retains a node: returned
 * pointers are borrowed from the tree.
 */
#include "engine/SceneDump.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/TypewriterLabel.h"

namespace engine {

namespace {

// The point stops the stripping of zeros, so 100.00 gives 100 and 1.50 gives 1.5. A value such as
// -0.001 prints as -0.00, shrinks to -0 and comes out as 0.
std::string number(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    std::string text = buffer;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text == "-0" ? "0" : text;
}

// The sprite whose picture stands for the node.
const Sprite* pictureSprite(const Node* node) {
    if (auto* sprite = dynamic_cast<const Sprite*>(node)) return sprite;
    if (auto* bar = dynamic_cast<const ProgressTimer*>(node)) return bar->getSprite();
    // A button's normal image may be a node of another class; the cast then gives null and the
    // button counts as having no picture.
    if (auto* item = dynamic_cast<const MenuItemSprite*>(node))
        return dynamic_cast<const Sprite*>(item->getNormalImage());
    return nullptr;
}

std::string pictureField(const Node* node) {
    const Sprite* sprite = pictureSprite(node);
    const std::string name = sprite != nullptr ? sprite->getResourceName() : std::string();
    // Catches a node without a sprite as well as a sprite without a name, so sprite is not null
    // below.
    if (name.empty()) return {};
    return (sprite->getSpriteFrame() != nullptr ? " frame=" : " image=") + name;
}

// Drawing order: children of negative z-order before their parent.
void collect(Node* node, const std::function<bool(const Node*)>& predicate, std::vector<Node*>& out) {
    const auto& children = node->getChildren();
    // The index carries over to the second loop: with z-orders -2, -1, 0, 3 the first two children
    // go before the node and the others after it. This needs the children sorted by z-order, as
    // the first loop stops at the first one that is not negative.
    size_t i = 0;
    for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i) collect(children.at(i), predicate, out);
    if (predicate(node)) out.push_back(node);
    for (; i < children.size(); ++i) collect(children.at(i), predicate, out);
}

void dumpNode(const Node* node, int depth, std::string& out) {
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += classNameOf(node);
    if (!node->getName().empty()) out += " name=" + node->getName();
    out += pictureField(node);
    if (auto* label = dynamic_cast<const Label*>(node)) out += " text=\"" + label->getDisplayedString() + "\"";
    out += " pos=(" + number(node->getPositionX()) + "," + number(node->getPositionY()) + ")";
    out += " visible=" + std::string(node->isVisible() ? "1" : "0");
    out += " opacity=" + std::to_string(node->getOpacity());
    out += '\n';
    // A button's pictures and a typewriter label's letters are part of it.
    const bool compound = dynamic_cast<const MenuItemSprite*>(node) != nullptr;
    // Unlike in collect(), children of negative z-order come after their parent here, so that the
    // indentation shows whose they are.
    for (const Node* child : node->getChildren()) {
        if (dynamic_cast<const TypewriterLabel::Letter*>(child) != nullptr) continue;
        if (compound) {
            auto* item = static_cast<const MenuItemSprite*>(node);
            // Compared by identity, so another child attached to the button still gets its line.
            if (child == item->getNormalImage() || child == item->getSelectedImage() ||
                child == item->getDisabledImage())
                continue;
        }
        dumpNode(child, depth + 1, out);
    }
}

}  // namespace

std::string classNameOf(const Node* node) {
    if (node == nullptr) return {};
    const char* mangled = typeid(*node).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it has to be given back with free.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // The class's own name, without namespaces or enclosing classes.
    if (name.find('<') == std::string::npos) {
        // In a template's name the last :: may belong to an argument, and cutting there would
        // leave a fragment; such names stay whole.
        const size_t colon = name.rfind("::");
        if (colon != std::string::npos) name.erase(0, colon + 2);
    }
    return name;
}

std::string pictureOf(const Node* node) {
    const Sprite* sprite = pictureSprite(node);
    return sprite != nullptr ? sprite->getResourceName() : std::string();
}

std::vector<Node*> findNodes(Node* root, const std::function<bool(const Node*)>& predicate) {
    std::vector<Node*> out;
    // Calling an empty std::function would throw, so it gives no matches, as a null root does.
    if (root != nullptr && predicate) collect(root, predicate, out);
    return out;
}

Node* findNodeByName(Node* root, const std::string& name) {
    auto found = findNodes(root, [&](const Node* n) { return n->getName() == name; });
    return found.empty() ? nullptr : found.front();
}

Node* findNodeByPicture(Node* root, const std::string& picture) {
    // An empty name matches the first node that has no picture.
    auto found = findNodes(root, [&](const Node* n) { return pictureOf(n) == picture; });
    return found.empty() ? nullptr : found.front();
}

MenuItem* findTappableMenuItem(Node* root, const std::string& picture) {
    auto found = findNodes(root, [&](const Node* n) {
        auto* item = dynamic_cast<const MenuItemSprite*>(n);
        return item != nullptr && item->isEnabled() && item->isVisibleInHierarchy() && pictureOf(item) == picture;
    });
    // Drawing order: the last one is on top.
    return found.empty() ? nullptr : static_cast<MenuItem*>(found.back());
}

Vec2 worldCentreOf(const Node* node) {
    if (node == nullptr) return Vec2::ZERO;
    // The box is taken in the node's own space, starting at zero: under an identity transform an
    // 80 by 40 node gives (40, 20).
    const Rect box = node->getNodeToWorldTransform().apply(Rect(Vec2::ZERO, node->getContentSize()));
    return Vec2(box.getMidX(), box.getMidY());
}

std::string dumpSceneGraph(const Node* root) {
    std::string out;
    if (root != nullptr) dumpNode(root, 0, out);
    return out;
}

}  // namespace engine
