#pragma once

// The message box of the equipment and training screens: the common box
// with its panel right of the middle (over the screen's right-hand panel),
// dimmed to 60, growing to (1.1, 1), everything at z 100 but its own menu.

#include <functional>
#include <string>

#include "common/MessageBox.h"

namespace engine {
class Node;
}

struct SideMessageLayout {
    int menuZ = 110;
    float lineX = 807;    // both lines
    float line2Y = 384;   // the second line (the first stands at 444)
    std::string line1;
    std::string line2;
};

bool BuildSideMessageBox(MessageBox& box, engine::Node* screen, const SideMessageLayout& layout,
                         std::function<void()> ok, std::function<void()> cancel);
