#pragma once

// The home menu's animation steps, over the shared design-frame builders of
// DesignNodes.h. Each step is a new action and cannot fail; the nodes it runs
// on come from those builders, which cannot fail either.

#include <string>

#include "common/DesignNodes.h"
#include "common/DesignSize.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

namespace home {

using namespace design_nodes;

inline engine::FiniteTimeAction* Fade(float seconds, int opacity) {
    return engine::FadeTo::create(seconds, static_cast<uint8_t>(opacity));
}
inline engine::FiniteTimeAction* MoveOffset(float seconds, float dx, float dy) {
    return engine::MoveTo::create(seconds, DesignSize::Current().Offset(dx, dy));
}
inline engine::FiniteTimeAction* After(float delay, engine::FiniteTimeAction* step) {
    return engine::Sequence::create(engine::DelayTime::create(delay), step);
}

}  // namespace home
