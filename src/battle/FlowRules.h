#pragma once

// Rules of the battle's time line that need no node: the clock, the depth
// order of the one-screen stage, the camera of the scrolling stage, the
// forms of a transformation, the defence rate of an enemy and the scores of
// arena stages and survival kills. Lengths are in points of the visible area
// unless a name says design units.

#include <string>

#include "engine/Math.h"

namespace battle {

// ---------------------------------------------------------------------------
// Clock

// The clock's text: one digit gets a leading zero ("09"), anything else as it
// is ("10", "-1").
std::string ClockText(int seconds);

struct ClockTick {
    float tick = 0.0f;  // seconds gathered toward the next step
    int count = 0;      // the clock
    bool stepped = false;
};
// One frame of the clock: at most one step per frame however long the frame,
// by `direction` (-1 down, +1 up).
ClockTick StepClock(float tick, int count, float dt, int direction);
// A counting-down clock ticks audibly in its last ten seconds (0 included).
bool ClockTicks(int count);

// ---------------------------------------------------------------------------
// Stage

// The drawing order base of a fighter standing at height y on the one-screen
// stage of visible height H: lower fighters are drawn in front.
int FighterDepth(float visibleHeight, float y);

// ---------------------------------------------------------------------------
// Camera of the scrolling stage

struct CameraInput {
    engine::Vec2 hero;  // the active hero's position
    int heroFacing = 1;
    bool heroDead = false;
    bool hasEnemy = false;
    engine::Vec2 enemy;  // the first enemy's position
    int enemyFacing = 1;
    bool enemyDead = false;
    bool scripted = false;  // a scripted sequence runs
};
struct CameraAim {
    engine::Vec2 viewPoint;  // the layer position the camera heads for
    float stepUnits = 0.0f;  // design units the layer may move this frame
};
// Where the world layer is heading, for a visible area of `size` whose
// centre is `centre`.
CameraAim AimCamera(const CameraInput& input, const engine::Size& size, const engine::Vec2& centre);
// The layer's next position: one step of `step` points along x toward the
// view point, or the view point itself (x and y) once within a step.
engine::Vec2 StepCamera(const engine::Vec2& layer, const engine::Vec2& viewPoint, float step);

// The two copies of the stage picture leap-frog so that the floor never runs
// out: returns which copy moves (1 or 2, 0 none) and its new x.
struct LeapFrog {
    int copy = 0;
    float x = 0.0f;
};
LeapFrog LeapFrogBackgrounds(float b1, float b2, float heroX, float enemyX, float distance, float width);

// ---------------------------------------------------------------------------
// Forms

// "Class1" -> "Class2" ... "Class5" -> "Class6"; any other text stays.
std::string GetNextClass(const std::string& form);
// The transformation button's picture: target 0 shows the step after the
// current `form`, any other target the destination `form` itself.
std::string GetImageTrans(const std::string& form, int target);
// The skill entry holding the form's title and multiplier (4 for "Class2" to
// 8 for "Class6"), -1 for a form that has none.
int FormSkillEntry(const std::string& form);

// ---------------------------------------------------------------------------
// Enemies and scores

// An enemy's defence rate from the level gap to the hero and its difficulty
// (0 Boss ... 5 VeryEasy): a stronger, higher-levelled enemy has the lower rate.
int DefenceRate(int enemyLevel, int heroLevel, int aiMode);
// The points of the arena stage with index `stage` (0 for the first).
int ArenaStagePoints(int moneysDrop, int stage);
// The arena score after clearing that stage.
int ArenaScoreAfter(int score, int moneysDrop, int stage);
// The survival score for beating the enemy of `slot` in the wave whose first
// map row is `mapIndex`.
int SurvivalKillPoints(int slot, int mapIndex);
// The survival counters' text: one digit gets a leading zero ("01", "10").
std::string CounterText(int count);

}  // namespace battle
