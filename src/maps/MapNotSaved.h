#pragma once

// What the map screens share when a write does not land: the settings write
// that says so, and the box with a single Ok that tells the player (the
// notice itself is the shared one of common/NotSaved.h).

#include <functional>

#include "common/MessageBox.h"
#include "common/NotSaved.h"

namespace engine {
class Node;
}  // namespace engine

// Writes an integer setting. True when the store holds `value` afterwards:
// written now, or held already (nothing is lost when an equal value cannot
// be written again). Otherwise an error line, under `tag`, says that `what`
// was not stored.
bool WriteMapSetting(const char* key, int value, const char* tag, const char* what);

// Builds `box` on `screen` with its Ok button alone, in the middle.
void BuildOkBox(MessageBox& box, engine::Node* screen, const MessageBoxStyle& style, std::function<void()> ok);
