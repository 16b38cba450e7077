#pragma once

// The ways out of the three item screens (inventory, crafting, mixing).
// Each takes the screen's leaving latch first, so no second door acts before
// the scene is left.

#include "common/ActOnce.h"
#include "common/Screens.h"
#include "engine/EventDispatcher.h"
#include "engine/RefPtr.h"

namespace engine {
class Node;
}  // namespace engine

// The back key: the equipment screen while kUserIsCharacter holds (cleared
// first), else the home menu.
engine::RefPtr<engine::EventListenerKeyboard> ItemBackKey(engine::Node* screen, ActOnce& leaving);

// The close button, by the screen's copy of kUserIsCharacter: the equipment
// screen (the copy and the setting cleared first), else the home menu.
void CloseItemScreen(bool& isCharacter, bool isMusic, ActOnce& leaving);

// A door to another screen: the click, then the screen `route` names.
void OpenItemDoor(const Route& route, bool isMusic, ActOnce& leaving);
