#pragma once

// Engine-side helpers of the melee sequences: a timetable of rows turned into
// one sequence, animations held to their planned length, the stage of the
// running screen and the fighter's animation for each melee pose.

#include <span>
#include <vector>

#include "engine/Math.h"
#include "fighter/ActionHelpers.h"
#include "fighter/ComboTables.h"

namespace engine {
class Animate;
class FiniteTimeAction;
class Sprite;
}  // namespace engine

class Character;

// The steps of the melee sequences, each acting on one fighter. The attacker
// steps live in CharacterCombat.cpp, the defender steps in
// CharacterDefence.cpp, the team-battle steps in CharacterTeam.cpp.
struct MeleeSteps {
    // Attacker
    static void PlayAttack(Character& self, melee::Combo combo, int variant, float targetX);
    static engine::FiniteTimeAction* AttackStep(Character& self, const melee::AttackStep& step, float targetX);
    // The overlays fade out and the flash shows where the fighter vanishes.
    static void Vanish(Character& self, float overlayFade);
    // After a jump: the overlays fade in, the flash fades away, the fighter
    // turns about when asked.
    static void Reappear(Character& self, float overlayFade, float flashHold, bool turn);
    static void PlaceBall(Character& self);
    static void FinishingBlast(Character& self);

    // Defender
    static void PlayDefence(Character& self, std::span<const melee::DefendStep> timetable, float damage);
    static void Blow(Character& self, const melee::DefendStep& step, float damage);
    static void End(Character& self);

    // Team battle
    static void Finisher(Character& self, melee::Finisher finisher, const engine::Vec2& strikePoint,
                         const engine::Vec2& target);
    static void KiBall(Character& self, const engine::Vec2& strikePoint);
    static void Explosion(Character& self);
    static void ThrowParts(Character& self, const engine::Vec2& landing, const engine::Vec2& home, float shadowWait);
};

namespace melee {

// One row of a timetable: its action starts `at` seconds after the sequence
// and keeps it busy for `length` seconds.
struct TimedStep {
    float at = 0.0f;
    float length = 0.0f;
    engine::FiniteTimeAction* action = nullptr;
};

// The rows as one sequence, with waits filling the gaps between them, so
// every row starts exactly at its instant.
engine::FiniteTimeAction* Timetabled(const std::vector<TimedStep>& steps);

// The fighter's animation of a melee pose (null when it has none).
engine::Animate* AnimationOf(const Character& fighter, Anim anim);
// The pose played once and held for its planned length, with or without the
// animation.
engine::FiniteTimeAction* Timed(const Character& fighter, Anim anim);

using fighter::Wait;

// Fades each sprite in (to full) or out over the time.
void FadeEach(std::span<engine::Sprite* const> sprites, bool in, float seconds);

// The visible size and origin of the running screen.
Stage CurrentStage(bool wide);

}  // namespace melee
