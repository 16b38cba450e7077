#pragma once

#include <string>
#include <vector>

#include "data/DataArena.h"
#include "data/DataHero.h"
#include "data/DataMap.h"

// The enemies' records of the battle screen, built from the map level, the
// round, the wave or the arena stage (enemies are never read from the hero
// table), and the rules that turn a star and a level into a computer
// fighter's difficulty and longest combo. Plain functions over plain values.

namespace battle {

// A map or arena level is held as an enemy level (common/EnemyLevel.h), a
// hero's level to the level curve (common/LevelCurves.h).

// The star 1-5 of an enemy of this level.
int EnemyStar(int level);
// A critical rate of 250 or more becomes 300 (the cap jumps above the bound).
float CapCrit(double crit);

// Story quest (modes 1-4): the record of slot 0-4 of a round, its stats made
// from the map level. `names` are the battle's five story names; while the
// main tutorial runs every stat is weakened to 70 %.
DataHero StoryEnemyRecord(int mapLevel, int round, int slot, const std::vector<std::string>& names,
                          bool tutorialRunning);
// Free mode: the one enemy of the map, five levels above it.
DataHero FreeEnemyRecord(int mapLevel, const std::string& name);
// Survival: slot 0-7 of the wave starting at map row `waveStart` fights
// row waveStart + 2 x slot. A wave that would reach past the table fights its
// last rows instead; an empty table gives the default record.
DataHero SurvivalEnemyRecord(const std::vector<DataMap>& maps, int waveStart, int slot);
// Arena: the enemy of the stage after `stagesCleared` stages. Raises the
// arena's enemy level by the difficulty's step times the stages cleared
// (the raises add up over a run) and builds the stats from the raised level.
DataHero ArenaEnemyRecord(DataArena& arena, int stagesCleared, int heroLevel, const std::string& name);
// Boss: level 10 above the stronger hero, never below 50.
DataHero BossEnemyRecord(const std::vector<int>& heroLevels, const std::string& name);

// The difficulty name a computer fighter gets (what Character::SetAI takes).
std::string AIDifficulty(int star, int attackSlot, bool playerSide, int round, bool wideStage);
// The longest combo a fighter of this level may run.
int MaxComboByLevel(int level);

}  // namespace battle
