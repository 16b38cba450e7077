#pragma once

#include <string>

namespace engine {

class Node;

// The scene graph as text, one node a line, children indented by two spaces
// under their parent, in drawing order:
//
//   <Class> [name=<name>] [image=<file>|frame=<frame>] [text="<text>"]
//           pos=(<x>,<y>) visible=<0|1> opacity=<0..255>
//
// image/frame appear for sprites (and for a menu item, its normal picture),
// text for labels (what shows now). Numbers are written with up to two
// decimals, trailing zeros dropped. A null root gives "".
std::string dumpSceneGraph(const Node* root);

}  // namespace engine
