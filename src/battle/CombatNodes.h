#pragma once

// Small pieces the combat and AI files of the battle screen share: a
// fighter's point for the rules, a wait step and the damage text.

#include <string>

#include "engine/Action.h"
#include "engine/Label.h"
#include "fighter/Character.h"
#include "fighter/ComboTables.h"

namespace battle {

inline constexpr const char* kHitFont = "fonts/HitText.fnt";
inline constexpr const char* kCriticalFont = "fonts/ComboFont.fnt";

inline melee::Point At(const Character* fighter) {
    return {fighter->getPositionX(), fighter->getPositionY()};
}

inline engine::FiniteTimeAction* Wait(float seconds) {
    return engine::DelayTime::create(seconds);
}

// The fighter's damage text, in `font` unless it is null (the font stays).
inline void SetHitText(Character* fighter, const std::string& text, const char* font) {
    if (fighter->LbHit == nullptr) return;
    if (font != nullptr) fighter->LbHit->setBMFontFilePath(font);
    fighter->LbHit->setString(text);
}

}  // namespace battle
