#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/Database.h"
#include "results/VictoryRules.h"

// The result screen's only reads of the settings and the database, and its
// only writes.

// The settings the screen copies when it is created.
struct VictorySettings {
    bool IsMusic = false;
    int TutorialStep = 0;
    int Gems = 0;
    int Honors = 0;
    std::string LastHero;
    int ModeGame = 0;
    int WinStar = 0;
    int LastTeamMap = 0;
    int ClickAdv = 0;
};
VictorySettings LoadVictorySettings();

// The records of the battle fought.
struct VictoryRecords {
    bool readable = false;  // the tables could be read
    std::vector<DataHero> AllHeroes;
    std::vector<DataSkill> AllSkills;
    std::vector<DataMap> DataMaps;
    std::vector<DataArena> DataArenas;
    std::vector<DataMapTeam> DataMapTeams;
    ::TeamNames TeamNames;
    ::TwoPlayerNames PlayerNames;
    // The hero row of each slot (a position in AllHeroes); nothing for a slot
    // whose name matches no row ("Unknow", a stale name, an unused slot).
    std::array<std::optional<size_t>, 4> HeroSlots;
    int MapId = 0;  // the map setting of the mode
    FoughtRow<DataMap> Map;
    FoughtRow<DataArena> Arena;
    FoughtRow<DataMapTeam> TeamMap;

    // The record of a slot, or the default record for a slot without a row.
    DataHero SlotHero(int slot) const;
};
// Reads every hero and skill row and, by mode, the map rows, the chosen
// heroes and the map fought. When the database cannot be opened, or a table
// of it cannot be read, everything stays empty and readable is false.
VictoryRecords LoadDataHero(int mode, const std::string& lastHero);

// The inputs of the reward routine of the settings' mode.
RewardInputs RewardInputsOf(const VictorySettings& settings, const VictoryRecords& records);

// Everything a result writes, planned before anything is written.
struct HeroWrite {
    int Slot = 0;
    DataHero Record;
    int LevelsGained = 0;
};
struct SkillWrite {
    int Slot = 0;
    int SkillId = 0;
};
struct ResultPlan {
    std::vector<ItemDrop> Items;
    std::vector<MapUnlock> Unlocks;
    std::optional<int> MapStar;  // of records' map
    int MapStarId = 0;
    std::optional<int> TeamStar;
    int TeamStarId = 0;
    std::optional<int> TeamUnlockId;
    std::optional<ArenaRaise> Raise;
    std::vector<HeroWrite> Heroes;
    std::vector<SkillWrite> Skills;  // written only when the slot's hero write (if any) succeeded
    int Honors = 0;                  // credited to the stored currencies
    int Gems = 0;
};
// The heroes' experience and levels (slots with a row and a gain above 0),
// the skills they open and the rewards' own writes. Opened skills are marked
// open in `records`.
ResultPlan PlanVictory(int mode, const BattleReward& reward, VictoryRecords& records);

// Applies a plan once, all or nothing: every database row in one transaction
// and the honors and gems credited on the values stored at this moment (never
// past the int range). When any row, the commit or a currency write fails,
// nothing of the result stays stored and an error line names what was not
// stored. True when the whole result was stored.
bool ApplyVictoryResult(const ResultPlan& plan);
