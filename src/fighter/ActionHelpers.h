#pragma once

// Small builders for the fighter's action sequences. Missing steps (null)
// are left out, so a fighter without some animation still runs the rest.

#include <functional>
#include <initializer_list>

#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Node.h"

namespace fighter {

// The steps one after another; null when no step is left.
engine::FiniteTimeAction* Seq(std::initializer_list<engine::FiniteTimeAction*> steps);
// The steps together; null when no step is left.
engine::FiniteTimeAction* Both(std::initializer_list<engine::FiniteTimeAction*> steps);
// A pause of `seconds`.
engine::FiniteTimeAction* Wait(float seconds);
// An instant step that calls `function`.
engine::FiniteTimeAction* Call(std::function<void()> function);
// `action` repeated for ever; null for null.
engine::Action* Forever(engine::FiniteTimeAction* action);
// Runs the action on the node when both exist.
void RunOn(engine::Node* node, engine::Action* action);

}  // namespace fighter
