#pragma once

// The turn engine of the four-against-four team battle as plain functions
// over slot-indexed values: the enemy records of a map, the turn table and
// its skip rules, the enemy's draws, damage, guard and critical odds by
// level gap, stars, slot positions and the transformation forms. No node,
// no settings store, no database.

#include <string>
#include <vector>

#include "data/DataHero.h"
#include "data/DataMapTeam.h"

namespace team {

inline constexpr int kTurnsPerRound = 24;
inline constexpr int kRoundEndCount = 25;
inline constexpr int kGuardOdds = 5;
inline constexpr int kFightBackOdds = 4;

// --- set-up ---

// Index of the last row whose ID is mapId; 0 when none matches (the first
// map stands in for a setting out of range). The list must not be empty.
size_t MapRowIndex(const std::vector<DataMapTeam>& maps, int mapId);

// The four enemies of the fought map: the same stats from the map level,
// names from the map and the maps before it. Empty when there is no map row.
std::vector<DataHero> EnemyRecords(const std::vector<DataMapTeam>& maps, int mapId);

// Highest beam an enemy may draw on the map (0: the first beam only).
int EnemySkillLevelFor(int mapId);

// The stage background picture of the map.
std::string BackgroundFor(int mapId);

// The hero record of each team slot: the row named by the slot, or nothing
// when the slot names no hero ("Unknow" or a name with no row).
struct TeamSlot {
    std::string name;
    DataHero record;
};
std::vector<TeamSlot> TeamSlots(const std::vector<std::string>& names, const std::vector<DataHero>& heroes);

// --- turn table ---

enum class Round { One = 1, Two = 2, Three = 3 };

// True when the count (1..24) is a player turn in that round.
bool IsPlayerCount(Round round, int count);

// The first indexes of a round: rounds 1 and 3 start player -2, enemy -1;
// round 2 the other way round.
int FirstPlayerIndex(Round round);
int FirstEnemyIndex(Round round);

// The slot a turn of that count names, from the previous index of its side.
int NextPlayerIndex(Round round, int count, int previous);
int NextEnemyIndex(Round round, int count, int previous, int enemyCount);

// Whether the turn of `slot` is played: the slot exists on both sides and
// both its fighters are alive.
bool TurnPlayable(int slot, const std::vector<bool>& heroesAlive, const std::vector<bool>& enemiesAlive);

// One turn of a round's table: count, side and the slot it names, and
// whether it is played.
struct Turn {
    int count = 0;
    bool player = false;
    int slot = 0;
    bool played = false;
};
// The 24 turns of a round with these fighters alive (nobody dying in it).
std::vector<Turn> RoundTurns(Round round, const std::vector<bool>& heroesAlive, const std::vector<bool>& enemiesAlive);

// Stars of a win in that round with `heroCount` fighters in the list (every
// fighter that began the round).
int WinStars(Round round, int heroCount);

// --- the enemy's choice ---

enum class EnemyAction { Melee, Beam1, Beam2, Beam3 };
// From the draw random(0, 2) and, on a beam, f = random(0, skill level).
EnemyAction EnemyChoice(int actionDraw, int beamDraw);

// The other slot of the same row: 0-2, 1-3.
int PartnerSlot(int slot);

// --- damage ---

// cut(x); a negative result becomes 1, 0 stays 0.
int FloorAtOne(float value);
int MeleeDamage(float atk, float def);
int CriticalDamage(float atk, float crit, float def);
int CounterDamage(float atk, float def);

// cut(attacker ki - target ki), at least 1.
int KiGap(float attackerKi, float targetKi);
int Beam1Damage(float atk, float bonus, int kiGap);
int Beam2Damage(float atk, float bonus, int kiGap);
float Beam3Damage(float atk, float bonus, int kiGap);
int BeamFightBackDamage(float atk, float bonus, int kiGap);

// The melee odds by level gap (target level - attacker level).
struct MeleeOdds {
    int guardLevel = 0;
    int criticalRange = 10;
};
MeleeOdds MeleeOddsFor(int levelGap);
// Beam 1's level modifier by the same gap.
int BeamLevelModifier(int levelGap);

// The upper ends of the guard and fight-back draws: each succeeds when
// random(0, bound) comes out 1.
inline int GuardBound(int guardLevel, int guardOdds = kGuardOdds) {
    return guardOdds - guardLevel;
}
inline int FightBackBound(int guardLevel, int fightBackOdds = kFightBackOdds) {
    return fightBackOdds - guardLevel + 1;
}

// The sixth hit's knock-back distance for the acting slot.
float KnockBackDistance(int activeSlot);

// --- transformation ---

// "ClassN" -> N, 0 for any other text.
int FormNumber(const std::string& form);
// The form after this one; "Class6" and unknown texts stay as they are.
std::string NextForm(const std::string& form);
// The form a transformation goes to.
std::string TransformTarget(const std::string& given, const std::string& top, const std::string& current);
// Picture of the transformation buttons (which 0: next form, else top form).
std::string GetImageTrans(const std::string& form, int which);
// The skill row of a form (n + 2), -1 for the base form.
int FormSkillRow(const std::string& form);

// --- slot positions (design coordinates) ---

enum class SlotPlace { Label, LabelMove, KiBar, KiBarMove, HpBar, HpBarMove, Icon, IconMove, Start, Run };
struct DesignPoint {
    float x = 0;
    float y = 0;
    bool operator==(const DesignPoint&) const = default;
};
DesignPoint SlotPoint(SlotPlace place, int slot, bool enemy);

// --- ki ---

// Which action buttons the ki allows. The charge button always acts: below
// 100 it charges, at 100 it offers the transformation.
struct ButtonGates {
    bool skillA = false;
    bool skillB = false;
    bool skillC = false;
    bool trans = true;
    bool highTrans = false;
};
ButtonGates GatesForKi(float ki, bool row1Unlocked, bool row2Unlocked);

}  // namespace team
