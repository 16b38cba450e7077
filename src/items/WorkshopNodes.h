#pragma once

// Pieces the crafting and mixing screens build alike.

#include <functional>

#include "common/MessageBox.h"

namespace engine {
class Action;
class Menu;
}  // namespace engine
class WorkshopGrid;

// The workshops' message box: the honors shortage, drawn over the right of
// the screen (panel at (797, 404)), dimming to 60, growing to (1.1, 1) in
// 0.2 s, its menu at z 210 above everything but the result text.
MessageBoxStyle WorkshopMessageStyle();

// The grid's select button "SelectItemBt.png" (design scale 0.68 x 0.7, over
// grid slot 1) and drop button "DropItem.png" (`dropScale`, at (512, 519)),
// hidden and disabled, in the message box's menu.
void BuildPopupButtons(WorkshopGrid& grid, engine::Menu* menu, float dropScale, std::function<void()> select,
                       std::function<void()> drop);

// The endless pulse of a glowing copy over a button of design scale
// `scale`: back to that size and full opacity at once, then swelling to the
// design scale `swollen` while fading out over 0.7 s.
engine::Action* GlowPulse(float scale, float swollen);
