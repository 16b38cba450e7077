#pragma once

// The message box of the hero screens: the common box with its panel right
// of the middle (over the screen's right-hand panel). Built here it is dimmed
// to 60, grows to (1.1, 1) and stands at z 100 but for its own menu; the
// outfit screen builds its own style and only places it so.

#include <functional>
#include <string>

#include "common/MessageBox.h"

namespace engine {
class Node;
}

struct SideMessageLayout {
    int menuZ = 110;
    float lineX = 807;   // both lines
    float line2Y = 384;  // the second line (the first stands at 444)
    std::string line1;
    std::string line2;
    // As MessageBoxStyle's fields of the same names.
    bool stopsRunningSteps = true;
    bool showsEveryPart = true;
};

// Puts a box's places right of the middle, in `style` before it is built:
// the panel at (797, 404) and its sign, both lines at `lineX` (the first at
// 444, the second at `line2Y`), Ok at (707, 294) and Cancel at (912, 294).
void PlaceSideMessageBox(MessageBoxStyle& style, float lineX, float line2Y);

// Cannot fail, as MessageBox::Build cannot.
void BuildSideMessageBox(MessageBox& box, engine::Node* screen, const SideMessageLayout& layout,
                         std::function<void()> ok, std::function<void()> cancel);
