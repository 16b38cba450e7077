#pragma once

// What each game mode (a GameMode value) makes of the battle screen. Every
// part of the battle asks these instead of comparing mode numbers.

#include "common/GameModes.h"

namespace battle {

// The modes the battle screen fights: story, free, survival, arena, bosses
// (the team battle has a screen of its own).
bool IsBattleMode(int mode);
// Story quests 1-4: five enemies a round, three rounds.
bool IsStoryMode(int mode);
bool IsFreeMode(int mode);
bool IsSurvivalMode(int mode);
bool IsArenaMode(int mode);
// The six bosses, and two heroes from the two-player table: the shared
// rules of common/GameModes.h.
using ::IsBossMode;
using ::IsTwoHeroMode;
// The scrolling stage with a following camera (free, arena, bosses); the
// other modes fight on one fixed screen.
bool IsWideStageMode(int mode);
// The blinking "1P" marker over the controlled hero (story with two heroes).
bool HasHeroMarker(int mode);
// The enemy's HP bar hangs over its head and follows it, instead of a full
// HUD mirroring the player's (free and arena).
bool HasOverheadEnemyBar(int mode);

enum class BattleClock { None, CountDown, CountUp };
// The battle clock: down from 99 in the timed modes, up in survival.
BattleClock ClockOf(int mode);
inline constexpr int kClockStart = 99;

}  // namespace battle
