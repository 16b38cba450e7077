#pragma once

// The ways out of the three item screens (inventory, crafting, mixing).
// Each takes the screen's leaving latch first, so no second door acts before
// the scene is left.

#include <functional>

#include "common/ActOnce.h"
#include "common/Screens.h"
#include "engine/EventDispatcher.h"
#include "engine/RefPtr.h"

namespace engine {
class Node;
}  // namespace engine

// The back key: the equipment screen while kUserIsCharacter holds (cleared
// first), else the home menu. A clearing refused keeps the screen, and
// `tellNotSaved` opens its notice. While `tellingNotSaved` answers true (the
// screen's not-saved notice is up, holding Close) the key waits as Close does.
engine::RefPtr<engine::EventListenerKeyboard> ItemBackKey(engine::Node* screen, ActOnce& leaving,
                                                          std::function<void()> tellNotSaved,
                                                          std::function<bool()> tellingNotSaved);

// The close button, by the screen's copy of kUserIsCharacter: the equipment
// screen (the copy and the setting cleared first), else the home menu; a
// clearing refused keeps the screen, as the back key.
void CloseItemScreen(bool& isCharacter, bool isMusic, ActOnce& leaving, const std::function<void()>& tellNotSaved);

// A door to another screen: the click, then the screen `route` names.
void OpenItemDoor(const Route& route, bool isMusic, ActOnce& leaving);
