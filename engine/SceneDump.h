#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class MenuItem;
class Node;

// The scene graph as text, one node a line, each node followed by its
// children indented two more spaces, siblings in drawing order (rising
// z-order, then order of arrival):
//
//   <Class> [name=<name>] [image=<file>|frame=<frame>] [text="<text>"]
//           pos=(<x>,<y>) visible=<0|1> opacity=<0..255>
//
// <Class> is classNameOf(node). pos is the position in the parent's space,
// visible and opacity the node's own values. image/frame appear for sprites, progress bars (their sprite) and image
// buttons (their normal picture; the button's own pictures and a typewriter
// label's letters are not listed as children); text for labels (what shows
// now). Numbers have up to two decimals, trailing zeros dropped. A null root
// gives "".
std::string dumpSceneGraph(const Node* root);

// The node's dynamic class, without namespaces: "Sprite", "Menu",
// "GameScene" ...
std::string classNameOf(const Node* node);

// The picture a node shows: a sprite's frame or image name, a progress
// bar's sprite's, an image button's normal picture's; "" for other nodes.
std::string pictureOf(const Node* node);

// Every node under root (root included) that the predicate accepts, in
// drawing order (children of negative z-order come before their parent).
std::vector<Node*> findNodes(Node* root, const std::function<bool(const Node*)>& predicate);
// The first such node by name / by picture, or null.
Node* findNodeByName(Node* root, const std::string& name);
Node* findNodeByPicture(Node* root, const std::string& picture);
// The menu item a tap on its picture would press: the topmost visible (in
// the whole hierarchy), enabled item whose normal picture is `picture`.
MenuItem* findTappableMenuItem(Node* root, const std::string& picture);
// The centre of a node's box, in world coordinates.
Vec2 worldCentreOf(const Node* node);

}  // namespace engine
