#pragma once

// The battle's melee and technique rules as plain functions: reach, the
// choice of the hero's contact, the basic attack chain, damage and the
// draws, the pushes and knock-backs, the combo forms and the technique
// paths. Positions are points of the battle layer; lengths are design units
// scaled by the visible size through melee::Stage. All arithmetic is single
// precision, as the fighters' positions are.

#include <vector>

#include "fighter/ComboTables.h"
#include "fighter/FighterTables.h"

namespace battle {

using melee::Point;
using melee::Stage;

using fighter::kNoOpponent;

// ---------------------------------------------------------------- reach

// True when `target` is inside the attacker's reach box: up to `range` ahead,
// W×10/1334 behind (W×5/1334 more ahead when facing left), H×25/768 up and
// down, bounds included; a busy (22) or dead (23) target never is. With
// `edgeAllowance` (a narrow mode) an attacker standing with its back within
// W×100/1334 of the edge gets W×50/1334 behind it on a second try.
bool InReach(const Stage& stage, bool edgeAllowance, Point attacker, int facing, float range, Point target,
             int targetState);

// One enemy as the hero's strike sees it.
struct ContactCandidate {
    int heroId = 0;
    int state = 0;
    Point at;
    bool inReach = false;
};

struct ContactChoice {
    int contact = -1;          // index of the contact, -1 for a miss
    std::vector<int> winners;  // the nearest-rule winners: they get slot 3 and the hero as opponent
};

// The contact of the hero at `hero` whose current opponent is `opponentId`
// (kNoOpponent for none): the current opponent in reach wins wherever it
// stands in the list; otherwise the nearest enemy in reach by the
// horizontal-then-vertical rule, from 200 units.
ContactChoice ChooseContact(Point hero, int opponentId, const std::vector<ContactCandidate>& enemies);

// States that the hero's contact choice passes over: 23, 22, 18, 27.
bool IsOutOfFight(int state);

// The nearest-first rule of every choice by distance (the contact, the AI's
// target, the slot auctions): a candidate at (dx, dy) wins when it is nearer
// across without being farther up or down than the best so far, or as near
// across and nearer up or down. A win updates the bests.
bool TakeIfNearer(float dx, float dy, float& bestX, float& bestY);

// ---------------------------------------------------------------- the chain

struct ChainStrike {
    int kind = 0;            // 0 no blow, 1 ordinary, 2 finishing
    int next = 0;            // the chain step after the strike
    bool finishing = false;  // resets Character::comboType
};

// The strike delivered at chain step `comboState` of a chain `maxCombo` long.
ChainStrike ChainStep(int comboState, int maxCombo);

struct ChainDisplay {
    bool hideFirst = false;  // the whole display is hidden before lighting
    int lit = 0;             // sprites 0 .. lit-1 are shown
    bool counted = false;    // the strike counts as a hit
};
ChainDisplay ChainDisplayFor(int comboState, int maxCombo);

// A defender never counters the first two strikes of a chain.
bool CounterAllowed(int attackerComboState);

// ---------------------------------------------------------------- damage

// (int)(atk − 2·def); a negative result becomes 1, an exact 0 stays 0.
int OrdinaryDamage(float atk, float def);
// (int)((atk + atk·crit/100) − 2·def), with the same floor.
int CriticalDamage(float atk, float crit, float def);
// The critical roll is a draw from 0 to the striker's rate + 5; 1 is critical.
inline int CriticalRollTop(int defRate) {
    return defRate + 5;
}
// A computer defender's counter inside PayBackAction: a draw from 0 to its
// rate + 3; 2 trades blows, anything else guards.
inline int TradeRollTop(int defRate) {
    return defRate + 3;
}
// The combo bar after a blow: +5, never past 100.
float ComboBarAfterBlow(float percent);

// The recoil of an ordinary blow: 0.3 s for the active hero, else by AIMode.
float RecoilTime(bool computerTarget, int aiMode);

// ---------------------------------------------------------------- pushes

// The push of a recoil or a block: (int)(W×(−6)/1334), against the facing.
float PushStep(const Stage& stage);
// Whether the push of an ordinary blow applies (no push within W×71/1334 of
// an edge unless the fighter faces that edge from within W×65/1334).
bool RecoilPushApplies(const Stage& stage, float x, int facing);
// Whether the push of a blocked blow (and of a computer guard) applies.
bool BlockPushApplies(const Stage& stage, float x, int facing);

// Room behind a fighter knocked back by a finishing blow (the wide stage
// always has room).
bool HasRoomBehind(const Stage& stage, float x, int facing);
// The x a fighter without room is put at: the margin of the edge behind it.
float EdgePlacementX(const Stage& stage, int facing);

// A knock-back's offset; `lands` clears the airborne flag.
struct KnockMove {
    float dx = 0.0f;
    float dy = 0.0f;
    bool lands = false;
    bool operator==(const KnockMove&) const = default;
};

// The fall of a fighter killed by a melee blow on a wide stage.
KnockMove WideFallMove(const Stage& stage, int facing, float y);

// Knock-backs are kept inside the play area (Stage::KeepInside).

// The knock-back of a technique's hit, against the target's facing.
KnockMove TechniqueKnockBack(const Stage& stage, float x, float y, int facing, bool flying);

enum class CounterKnock { Push, Fall450, Fall420, EdgePush, EdgeFall };
// The five knock-backs of the counter-attacks.
KnockMove CounterKnockBack(CounterKnock kind, const Stage& stage, float x, float y, int facing, bool flying);

// ---------------------------------------------------------------- combos

struct ComboFacts {
    float threshold;    // room ahead, design units
    float downTime[2];  // a bystander's time on the ground, by form
    float endTime[2];   // the end callback, by form
    bool turnsInForm1;  // the victim is turned in form 1 too
    bool tutorialHook;
};
const ComboFacts& FactsOf(melee::Combo combo);

// The form on a narrow stage by the room ahead of the attacker.
int ComboFormNarrow(melee::Combo combo, const Stage& stage, float x, int facing);
// The form on a wide stage from a draw from 1 to 2.
inline int ComboFormFromDraw(int draw) {
    return draw == 1 ? 0 : 1;
}

// ---------------------------------------------------------------- techniques

enum class Technique { Beam = 1, Ball = 2, GreatBeam = 3 };

// trunc(trunc(atk)·atkAdd/100 + kiGap), kiGap = trunc(kiA − kiT) raised to
// 1; a negative result becomes 1.
int TechniqueDamage(float atk, float atkAdd, float attackerKi, float targetKi);

// The AI's firing test for one fighter: alive, at least `forward` ahead in
// the facing direction (facing 0 sees no one), within `halfBand` vertically.
bool InFiringLine(Point attacker, int facing, Point target, float hp, float forward, float halfBand);

// The beam path of techniques 1 and 3: 0 to W×1200/1334 ahead (facing 0
// counts as left), within `halfBand`, alive.
bool InBeamPath(const Stage& stage, Point attacker, int facing, Point target, float hp, float halfBand);
// The ball's square: |x − aim x| and |y − attacker y| at most H×250/768.
bool InBallSquare(const Stage& stage, Point aim, float attackerY, Point target, float hp);

// What a technique costs and shows, by technique.
struct TechniqueFacts {
    int record;        // index of the technique's skill record
    float cost;        // ki bar spent (technique 3: all of it)
    float firstDelay;  // when the targets' guards and hits land
    float endTime;     // when control comes back
    float halfBand;    // the beam's band; 0 for the ball
    float aiForward;   // the AI's firing line
    float aiHalfBand;
};
const TechniqueFacts& FactsOf(Technique technique);

// A target of a technique guards on a draw of 1, unless a computer fighter's
// special attack is under way or the target already guards.
bool TechniqueGuards(int draw, bool isEnemyAttack, int targetState);

}  // namespace battle
