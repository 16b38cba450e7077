/*
 * Looks up where HUD pieces and fighters stand, and turns ki and combo values into skill covers
 * and button choices. Each position query picks a table row or array, then a column computed from
 * slot and side, so layout changes stay in the tables. Everything here is a pure function of its
 * arguments, with no state and no required call order.
 */
#include "battle/HudRules.h"

#include <array>
#include <cstddef>

#include "fighter/Character.h"

namespace battle {

namespace {

// Entry and resting offsets of one piece: player slot 0, the partner, the enemy.
struct PieceRow {
    HudPiece piece;
    std::array<DesignOffset, 3> entry;
    std::array<DesignOffset, 3> resting;
};
// Rows are found by their piece field, so their order is free. A piece without a row would get the
// zero offset from HudPoint.
constexpr PieceRow kPieces[] = {
    {HudPiece::HpLabel, {{{-790, 310}, {-790, 315}, {790, 310}}}, {{{-280, 310}, {360, 315}, {280, 310}}}},
    {HudPiece::HpBar, {{{-790, 310}, {-790, 315}, {790, 310}}}, {{{-280, 310}, {360, 315}, {280, 310}}}},
    {HudPiece::Portrait, {{{-1030, 280}, {-1030, 295}, {1030, 280}}}, {{{-520, 280}, {190, 295}, {520, 280}}}},
    {HudPiece::KiBar, {{{-830, 250}, {-830, 275}, {830, 250}}}, {{{-320, 250}, {320, 275}, {320, 250}}}},
    {HudPiece::ComboBar, {{{-1096, 280}, {-1096, 295}, {1096, 280}}}, {{{-586, 280}, {148, 295}, {586, 280}}}},
};

// Narrow slot 0, narrow other slots, wide player side, wide enemy side.
constexpr std::array<DesignOffset, 4> kStartPoints = {{{-1030, -100}, {-1030, -200}, {-1030, -230}, {1030, -230}}};
constexpr std::array<DesignOffset, 4> kRunPoints = {{{-200, -150}, {-200, -200}, {-200, -230}, {200, -230}}};

size_t SideColumn(int slot, bool enemySide) {
    if (enemySide) return 2;
    return slot == 0 ? 0 : 1;
}

// On a narrow stage an enemy in slot 0 gets the same column as a player in slot 0.
size_t StageColumn(int slot, bool enemySide, bool wideStage) {
    if (wideStage) return enemySide ? 3 : 2;
    return slot == 0 ? 0 : 1;
}

constexpr float kCoverFloor = 20.0f;
constexpr float kCoverFloorFrom = 1.0f;

}  // namespace

DesignOffset HudPoint(HudPiece piece, int slot, bool enemySide, bool resting) {
    for (const PieceRow& row : kPieces) {
        if (row.piece != piece) continue;
        const auto& column = resting ? row.resting : row.entry;
        return column[SideColumn(slot, enemySide)];
    }
    return {};
}

DesignOffset StartPoint(int slot, bool enemySide, bool wideStage) {
    return kStartPoints[StageColumn(slot, enemySide, wideStage)];
}

DesignOffset RunPoint(int slot, bool enemySide, bool wideStage) {
    return kRunPoints[StageColumn(slot, enemySide, wideStage)];
}

// Only the range above 1 up to 20 is raised: 1.5 gives 20, while 1, 20.5 and negative values pass
// through unchanged.
float SkillCover(float missing) {
    return (missing > kCoverFloorFrom && missing <= kCoverFloor) ? kCoverFloor : missing;
}

// Ki counts one and a half times here: 50 leaves 100 - 75 = 25 missing. Above about 66.7 the
// result is negative, for example -50 at 100, and is not clamped.
float SecondSkillMissing(float ki) {
    return 100.0f - (ki * 300.0f) / 200.0f;
}

float ThirdSkillMissing(float ki) {
    return 100.0f - ki;
}

// The first step asks nothing of the chain length; later ones need maxCombo above 3, 4 and 5. The
// last also needs a full bar, so 99.9 percent still gives None.
ComboButton ComboButtonFor(int comboState, int maxCombo, float comboBarPercent) {
    if (comboState == HeroStateAttack2) return ComboButton::Combo1;
    if (comboState == HeroStateAttack3 && maxCombo > 3) return ComboButton::Combo2;
    if (comboState == HeroStateAttack4 && maxCombo > 4) return ComboButton::Combo3;
    if (comboState == HeroStateAttack5 && maxCombo > 5 && comboBarPercent >= 100.0f) return ComboButton::Special;
    return ComboButton::None;
}

}  // namespace battle
