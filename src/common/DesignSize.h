#pragma once

#include "common/DesignFrame.h"
#include "engine/Math.h"

namespace engine {
class Node;
class ScaleTo;
}  // namespace engine

// The 1334 x 768 design frame every screen is laid out in, mapped onto the
// engine's visible area: a design point (x, y) lands at
// origin + visible size * (x / 1334, y / 768), and a design scale s becomes
// (visible width * s / 1334, visible height * s / 768). The two axes scale
// apart, so pictures stretch with the device's aspect ratio.
//
// Take a fresh DesignSize::Current() where a node is placed or an action is
// made: the visible area is read then and never cached.
struct DesignSize {
    static constexpr float kWidth = kDesignWidth;
    static constexpr float kHeight = kDesignHeight;

    engine::Size visible;
    engine::Vec2 origin;

    // The director's visible size and origin as they are now (nothing cached).
    static DesignSize Current();

    // A point of the design frame, (0, 0) at the bottom left.
    engine::Vec2 Point(float x, float y) const;
    // A point given as an offset from the centre of the design frame.
    engine::Vec2 Offset(float dx, float dy) const { return Point(kWidth / 2 + dx, kHeight / 2 + dy); }
    // Scale factors for a design scale.
    float ScaleX(float sx) const { return visible.width * sx / kWidth; }
    float ScaleY(float sy) const { return visible.height * sy / kHeight; }

    // Gives `node` the design scale (sx, sy), or s on both axes.
    void SetScale(engine::Node* node, float sx, float sy) const;
    void SetScale(engine::Node* node, float s) const { SetScale(node, s, s); }
    // A scale-to action towards the design scale (sx, sy), or s on both axes,
    // with the factors of this frame.
    engine::ScaleTo* ScaleTo(float seconds, float sx, float sy) const;
    engine::ScaleTo* ScaleTo(float seconds, float s) const { return ScaleTo(seconds, s, s); }
};
