#pragma once

// The size of the design frame every screen is laid out in, 1334 x 768
// points. Plain numbers with no engine type, so rules outside the scene graph
// (the melee geometry) use the same constant as DesignSize.
inline constexpr float kDesignWidth = 1334.0f;
inline constexpr float kDesignHeight = 768.0f;
