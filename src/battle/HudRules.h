#pragma once

// Rules of the battle HUD that need no node: where a fighter's HUD pieces
// enter and rest, where fighters start and run to, how full the skill
// buttons' cool-down covers are and which combo button a chain step offers.
// Points are design offsets from the centre of the 1334 x 768 frame.

namespace battle {

struct DesignOffset {
    float dx = 0.0f;
    float dy = 0.0f;
    bool operator==(const DesignOffset&) const = default;
};

// The five HUD pieces of a fighter.
enum class HudPiece {
    HpLabel,  // the HP number
    HpBar,    // frame, lost-HP trail and HP bar
    Portrait,
    KiBar,     // frame, ki trail and ki bar
    ComboBar,  // frame and combo bar
};

// The entry point off the screen edge (resting false) or the resting point on
// the screen (resting true). On the enemy side the slot is ignored; on the
// player side slot 0 has its own row and every other slot the partner's.
DesignOffset HudPoint(HudPiece piece, int slot, bool enemySide, bool resting);
// Where a fighter is created and where it runs to when the battle starts. A
// narrow stage looks at the slot only, a wide stage at the side only.
DesignOffset StartPoint(int slot, bool enemySide, bool wideStage);
DesignOffset RunPoint(int slot, bool enemySide, bool wideStage);

// The cover of a skill button's cool-down overlay in percent for the ki still
// missing: at least 20 while more than 1 is missing.
float SkillCover(float missing);
// The ki still missing (in percent of the cover) for the second and the
// third technique at a ki bar of `ki` percent.
float SecondSkillMissing(float ki);
float ThirdSkillMissing(float ki);

enum class ComboButton { None, Combo1, Combo2, Combo3, Special };
// The one combo button a chain step offers, by the step (Character::comboState),
// the chain length (Character::MaxCombo) and the combo bar's percentage.
ComboButton ComboButtonFor(int comboState, int maxCombo, float comboBarPercent);

// A shown combo button: fade in, hold, fade out (1.75 s in all).
inline constexpr float kComboButtonFadeIn = 0.05f;
inline constexpr float kComboButtonHold = 1.2f;
inline constexpr float kComboButtonFadeOut = 0.5f;

}  // namespace battle
