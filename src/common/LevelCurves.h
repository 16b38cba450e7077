#pragma once

// The two level curves of the game, side by side. They are not one curve
// written twice:
//
// - The result screen chains: the next level's size grows from the size of
//   the level just left (GetHeroLv(size, level), level = the level left), a
//   level is reached when the experience is at least its total (>=), and a
//   new hero's level 3 starts at 250.
// - Training keeps the hero's stored span S fixed within one preview: the
//   span of level L is S plus L's own term (TrainingLevelSpan(S, L), L = the
//   level entered), a level is reached only when the experience is strictly
//   above its total (>), and a new hero's level 3 starts at 300.
//
// Both give a level's span in bands of ten levels; above level 100 both
// jump to 100 for level 101 and grow by a factor 2.1 after that.

#include "data/DataHero.h"

// --- The result screen's curve ------------------------------------------------

// The size of the next level when level `level` is left with a level of size
// `size`.
float GetHeroLv(float size, int level);

// One level step: the size of the level, the experience at which the next
// level begins, and the level.
struct LevelState {
    float UpExp = 0.0f;
    float TotalExp = 0.0f;
    int Lv = 1;
};
// Moves to the next level. False, with nothing changed, where the next level
// could not be told apart (a need of 0, or beyond the float range): levels
// stop there.
bool AdvanceLevel(LevelState& state);

// The highest level the curve reaches from a new hero (the next level's total
// would be beyond the float range): 214.
int TopLevel();
// A hero's level read from storage, held to the curve's range 1..TopLevel().
int ClampHeroLevel(long long level);

// --- The training screen's curve ----------------------------------------------

// The span of level `level` from the hero's stored span `storedSpan` (S):
// 100 up to level 1, S + factor x level for levels 2..100 (50, 70, 100, 150,
// 200, 350, 400, 500, 600, 700 by band of ten), 100 for level 101 and
// S x 2.1 (in double precision) from 102 on.
float TrainingLevelSpan(float storedSpan, int level);

// --- Shared -------------------------------------------------------------------

// The part of the current level already earned, in percent; 0 for a level
// whose size is 0 (or any value that is not a number).
float LevelProgress(float exp, float totalExp, float upExp);
float LevelProgress(const DataHero& hero);
