#pragma once

// Rules of the battle controls that need no node: the game pad's geometry
// and steering, the gates of the attack, guard, ki, skill, transformation,
// combo and hero-change buttons, and the combo buttons' timetables.
// Lengths called "units" are design units of the 1334 x 768 frame; a point is
// turned into units with the frame's factors (points per unit along x and y).

#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace battle {

// ---------------------------------------------------------------------------
// Game pad

inline constexpr float kPadDeadZone = 22.0f;       // units on each axis around the ring centre
inline constexpr float kPadRunOnTouch = 120.0f;    // a touch-down this far starts a run
inline constexpr float kPadRunOnMove = 150.0f;     // a move this far starts a run
inline constexpr float kComboReach = 180.0f;       // a target farther ahead breaks the chain
inline constexpr float kButtonTouchMargin = 5.0f;  // added to half a button's picture width

// The screen's halves: the pad reads the left part, the skill button the
// right; a charge ends right of kChargeReleaseX, the pad lets go left of
// kPadReleaseX (design x).
inline constexpr float kLeftPartEnd = 677.0f;
inline constexpr float kChargeReleaseX = 767.0f;
inline constexpr float kPadReleaseX = 867.0f;

// The ring on the screen: its centre, its radius in points (half the ring
// picture's unscaled width) and the frame's points per unit.
struct PadFrame {
    engine::Vec2 centre;
    float radius = 0.0f;
    float unitX = 1.0f;
    float unitY = 1.0f;
};

// Where a finger stands on the pad.
struct PadReading {
    float angle = 0.0f;          // degrees, -180..180, 0 right, 90 up
    bool insideRing = false;     // nearer the centre than the radius
    bool deadZone = false;       // within kPadDeadZone units on both axes
    float distanceUnits = 0.0f;  // from the centre, in units along x
    engine::Vec2 knob;           // the finger, or the ring's edge toward it
};
PadReading ReadPad(const engine::Vec2& finger, const PadFrame& pad);

// The pace a run starts with: on a touch-down (4.0 wide, 2.0 narrow) or on a
// move (2.2 wide, 2.0 narrow); and the walking pace a stop or an attack
// leaves (1.9 wide, 1.4 narrow). A hero already at kRunPace or more keeps
// its pace.
inline constexpr float kRunPace = 2.0f;
float RunPaceOnTouch(bool wideStage);
float RunPaceOnMove(bool wideStage);
float WalkPace(bool wideStage);

// What a pad angle makes of a fighter: facing, move state and per-frame
// steps. Straight sectors keep the step's fraction; diagonal steps are
// whole numbers. No state when the angle fits no sector (a NaN): both steps
// are then 0.
struct Steering {
    int facing = 1;
    std::optional<int> state;
    float moveX = 0.0f;
    float moveY = 0.0f;
};
Steering SteerByAngle(float angle, float speed, float unitX, float unitY);

// True when a finger on the move breaks the running chain: the target is
// behind the hero or more than kComboReach units ahead (reach in points).
bool BreaksChain(int facing, float heroX, float targetX, float reach);

// ---------------------------------------------------------------------------
// Touch gates

// True when a touch lies in a button's circle (radius in points).
bool InButtonArea(const engine::Vec2& touch, const engine::Vec2& button, float radius);
// The hero's states a touch acts on: standing or moving.
bool TouchesSteer(int heroState);

enum class KiTap { Charge, Transform };
// A tap on the ki button: below a full bar it charges; a full bar opens the
// transformation offer when a higher form is unlocked and nothing holds it
// back, and charges otherwise.
struct KiTapInputs {
    float ki = 0.0f;
    bool nextRound = false;
    bool higherFormUnlocked = false;
    bool alive = true;
    bool actionRunning = false;
    bool enemyAttack = false;
};
KiTap KiTapFor(const KiTapInputs& in);

// What the lifting of a charging finger right of kChargeReleaseX brings.
struct ChargeRelease {
    bool showsSkill = false;        // ki 33 or more, not in the ki lesson, no round change
    bool signalsTransform = false;  // ki full, a higher form unlocked, no round change
    bool nextLesson = false;        // the ki lesson passed with a full bar
};
ChargeRelease ReleaseCharge(float ki, bool higherFormUnlocked, bool nextRound, int tutorialStep);

// ---------------------------------------------------------------------------
// Attack, guard and skill buttons

inline constexpr float kAttackLockout = 0.22f;  // seconds the attack button stays disabled per press
inline constexpr float kGuardKiCost = 50.0f;

enum class AttackPath { Nothing, CloseChoice, Attack, Escape };
struct AttackInputs {
    bool actionRunning = false;
    bool enemyAttack = false;
    bool paused = false;
    int tutorialStep = 0;
    int heroState = 1;
    bool alive = true;
};
AttackPath AttackPathFor(const AttackInputs& in);

enum class EscapeOutcome { Nothing, Guard, Counter };
// The escape roll r, drawn from 0 to DefRate + 2.
EscapeOutcome EscapeFor(int roll);

// The ki bar after a guard: 50 less, never below 0.
float KiAfterGuard(float ki);

// The ki each technique asks (percent of the bar), for techniques 1 to 3.
float SkillKiNeeded(int technique);
bool SkillReady(int technique, float ki);

// ---------------------------------------------------------------------------
// Transformation buttons

// The offer for a hero in `form` whose highest unlocked form is `highest`,
// given the next form after `form`: the next-form button always, the
// highest-form button when the highest is more than one step away.
bool OffersHighestForm(const std::string& nextForm, const std::string& highest);

// ---------------------------------------------------------------------------
// Combo buttons

enum class ComboKind { Combo1, Combo2, Combo3, Special };
struct ComboPlan {
    const char* name = "";
    int finisher = 0;           // action-bar sprites 0..finisher are shown, the last as the finisher
    std::vector<float> delays;  // seconds before each counted hit
};
// Combo 3 and the special combo time their hits by the room ahead of the hero.
ComboPlan ComboPlanFor(ComboKind kind, bool roomAhead);
// The edge distance D (units) of the room-ahead test; 0 for the combos that
// do not test it.
float ComboRoomNeeded(ComboKind kind);
// Room ahead: facing right with x <= width - D, or facing left with x >= D
// (x, width and D in points).
bool RoomAhead(int facing, float x, float width, float needed);

// ---------------------------------------------------------------------------
// Hero change

inline constexpr float kChangeCooldown = 7.0f;  // seconds before the button shows again
inline constexpr float kChangeClockStart = 0.01f;

// The modes the change button works in: story, survival, and the bosses while
// the first enemy lives.
bool ChangeModeAllows(int mode, bool firstEnemyAlive);
// The change a press makes: the incoming index and the leaving one; none
// while the partner is down.
struct HeroSwap {
    int incoming = 0;
    int leaving = 0;
};
std::optional<HeroSwap> SwapFor(int indexHero, bool hero0Alive, bool hero1Alive);

}  // namespace battle
