#pragma once

// The demonstrations of the control tip panels, shared by the transition
// screen and the battle tutorial: a hand that drags, the pad knob that
// travels with it, and a hand blinking beside a button. Each is one engine
// action for the node it is run on; distances are design units of the frame
// current when the action is made.

namespace engine {
class FiniteTimeAction;
class Node;
}  // namespace engine

// Two blinks, then four 1 s drags of 100 units to the right from the node's
// present point, each followed by a jump back (5.8 s in all).
engine::FiniteTimeAction* HandDragDemo(const engine::Node* hand);
// The knob's drags, each starting 0.05 s before the hand's (5.7 s in all).
engine::FiniteTimeAction* KnobDragDemo(const engine::Node* knob);
// Fade in, then six holds each followed by a blink (5.6 s in all).
engine::FiniteTimeAction* ButtonBlinkDemo();
