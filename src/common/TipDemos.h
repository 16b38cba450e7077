#pragma once

namespace engine {
class FiniteTimeAction;
class Node;
}  // namespace engine

// The silent demonstrations of the battle controls that the control tip
// panels play (the transition screen's and the battle tutorial's). Each is a
// new action to run on `node` at once: the drag target is the node's position
// now plus 100 design units in x, fixed when the action is made.

// Hand drag: two blinks, then four drags of 1 s to the target, each fading
// out and jumping back; 5.8 s, ends visible at its start point.
engine::FiniteTimeAction* HandDragDemo(const engine::Node* node);
// Knob drag: the same four drags, each 0.05 s ahead of the hand's; 5.7 s.
engine::FiniteTimeAction* KnobDragDemo(const engine::Node* node);
// Button blink: fade in, then six times hold 0.5 s, fade out and in; 5.6 s,
// ends visible.
engine::FiniteTimeAction* ButtonBlinkDemo();

// The distance of a drag, in design units across.
inline constexpr float kTipDragDistance = 100.0f;
