#pragma once

#include "engine/Math.h"

// The 1334 x 768 design frame every screen is laid out in, mapped onto the
// engine's visible area: a design point (x, y) lands at
// origin + visible size * (x / 1334, y / 768), and a design scale s becomes
// (visible width * s / 1334, visible height * s / 768). The two axes scale
// apart, so pictures stretch with the device's aspect ratio.
struct DesignSize {
    static constexpr float kWidth = 1334.0f;
    static constexpr float kHeight = 768.0f;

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
};
