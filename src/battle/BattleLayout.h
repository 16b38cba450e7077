#pragma once

#include "battle/HudRules.h"
#include "common/DesignSize.h"
#include "engine/Node.h"

// The battle screen's layout notation: "at (dx, dy)" is the visible centre
// plus a design offset, "scale (sx, sy)" a design scale, both read from the
// visible area at each use.

namespace battle {

inline engine::Vec2 At(float dx, float dy) {
    return DesignSize::Current().Offset(dx, dy);
}

inline engine::Vec2 At(const DesignOffset& offset) {
    return At(offset.dx, offset.dy);
}

// A design length along x or y (no origin).
inline float DesignX(float units) {
    return DesignSize::Current().ScaleX(units);
}

inline float DesignY(float units) {
    return DesignSize::Current().ScaleY(units);
}

inline void SetDesignScale(engine::Node* node, float sx, float sy) {
    const DesignSize frame = DesignSize::Current();
    node->setScale(frame.ScaleX(sx), frame.ScaleY(sy));
}

inline void SetDesignScale(engine::Node* node, float s) {
    SetDesignScale(node, s, s);
}

}  // namespace battle
