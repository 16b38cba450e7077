#pragma once

// Small pieces the combat and AI files of the battle screen share: a
// fighter's point for the rules, the wait step and the damage fonts.

#include <string>

#include "engine/Action.h"
#include "engine/Label.h"
#include "fighter/ActionHelpers.h"
#include "fighter/Character.h"
#include "fighter/ComboTables.h"

namespace battle {

inline constexpr const char* kHitFont = "fonts/HitText.fnt";
inline constexpr const char* kCriticalFont = "fonts/ComboFont.fnt";

inline melee::Point At(const Character* fighter) {
    return {fighter->getPositionX(), fighter->getPositionY()};
}

using fighter::Wait;

}  // namespace battle
