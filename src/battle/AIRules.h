#pragma once

// The computer fighters' rules as plain functions: the sight box and the
// choice of a target, the action timer, the chase, the combo and technique
// chances, the attack-slot rings and auctions, and the wander points.
// Draws are parameters, so the tables of the tests script them.

#include <optional>
#include <vector>

#include "battle/CombatRules.h"

namespace battle {

// ---------------------------------------------------------------- targets

// W×300/1334 across and H×100/768 up or down, bounds included.
bool InSightBox(const Stage& stage, Point fighter, Point other);
// States no computer fighter takes as a new target (and, on the wide stage,
// that make it stand still): 23, 22, 27, 20, 18, 26.
bool IsUntargetable(int state);

struct TargetCandidate {
    int heroId = 0;
    int state = 0;
    float hp = 0.0f;
    Point at;
};

struct TargetChoice {
    int target = -1;               // index in the list, -1 for none
    int opponentId = kNoOpponent;  // the fighter's Character::IdEnemy afterwards
};

// The narrow stage's target: the current one while it is in sight and alive,
// else the nearest candidate in sight from 1000 units.
TargetChoice ChooseTarget(const Stage& stage, Point fighter, int opponentId,
                          const std::vector<TargetCandidate>& opponents);

// ---------------------------------------------------------------- timing

// How long a timed action lasts (Character::TimeFinish at its end); none for
// the chase, the dash and no action.
std::optional<float> ActionLength(int aiControl);

// The chase's speed factor from 2.5 s on: 1.2 × the timer, at most 6.0.
float ChaseFactor(float timeFinish);
inline constexpr float kMaxChaseFactor = 6.0f;

// ---------------------------------------------------------------- attacks

enum class ComboChoice { None, One, Two, Three, Special };

// The top of the draw that decides a combo exchange at chain step
// `comboState` (the draw runs from 0); nullopt where no draw is made.
std::optional<int> ComboDrawTop(int comboState, int aiMode);
// The exchange a draw starts, or None for a plain strike. No exchange starts
// against a guarding target.
ComboChoice ComboFor(int comboState, int aiMode, int draw, float comboBarPercent, bool targetGuards);

// The range of the draw of the technique kind by difficulty.
struct DrawRange {
    int lo = 0;
    int hi = 0;
};
DrawRange TechniqueKindRange(int aiMode);
// The techniques a kind tries, in order.
std::vector<Technique> TechniqueTries(int kind);
// Whether the ki bar allows a technique (technique 3 only when exactly full).
bool KiAllows(Technique technique, float kiPercent);

// Low HP makes a front fighter (slot 3 or 4) think of retreating.
bool LowHpTest(float hpPercent, int slot);

// ---------------------------------------------------------------- slots

struct Box {
    float halfWidth = 0.0f;  // design units
    float halfHeight = 0.0f;
};
inline constexpr Box kOuterBox{900.0f, 250.0f};
inline constexpr Box kMiddleBox{600.0f, 200.0f};
inline constexpr Box kSlot3Box{450.0f, 180.0f};
inline constexpr Box kInnerBox{300.0f, 150.0f};

// The box test with half sizes in points, edges inside.
bool InBoxAround(Point p, Point centre, float halfWidth, float halfHeight);
// The ring step for an enemy targeting the hero: 0, 1 or 2 by the box it
// stands in, the slot it held when inside the inner box.
int RingSlot(const Stage& stage, Point enemy, Point hero, int slot);

struct SlotCandidate {
    int opponentId = kNoOpponent;
    int slot = 0;
    Point at;
};
// The winner of one auction (nearest from 1500 units among the enemies that
// target the hero, stand in the box and hold at most the slot), or -1.
int AuctionWinner(Point hero, int heroId, int heroState, int slot, float halfWidth, float halfHeight,
                  const std::vector<SlotCandidate>& enemies);
// The enemy farthest from the hero (the later one at equal distances), or -1.
int FarthestFrom(Point hero, const std::vector<Point>& enemies);

// ---------------------------------------------------------------- wandering

// Where a destination is drawn from: x and y each between two values.
struct DrawArea {
    float xFrom = 0.0f;
    float xTo = 0.0f;
    float yFrom = 0.0f;
    float yTo = 0.0f;
};
// The area of a wander point or a run-out destination for a fighter at `at`
// with reach `range`; `centre` is the middle of the visible area.
DrawArea WanderArea(const Stage& stage, Point centre, Point at, float range);
// A run-out destination must lie W×25/1334 from the point left and
// W×60/1334 from the fighter.
bool RunOutQualifies(const Stage& stage, Point destination, Point away, Point fighter);
// How many draws a run-out makes before it keeps its last one.
inline constexpr int kRunOutDraws = 64;

// The steering angle from `from` to `to` in degrees, counter-clockwise from +x.
float SteerAngle(Point from, Point to);

}  // namespace battle
