#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/LevelCurves.h"
#include "data/DataArena.h"
#include "data/DataHero.h"
#include "data/DataMap.h"
#include "data/DataMapTeam.h"
#include "data/DataSkill.h"

// The rules of the result screen: what a battle earned, from the records it
// was fought on and a random draw. Plain values in, plain values out; nothing
// here touches a node, the settings or the database.

// A whole number from lo to hi, both included. The screen passes the engine's
// generator; tests pass a seeded one or a script of values.
using RandomDraw = std::function<int(int lo, int hi)>;
RandomDraw EngineDraw();

// --- Brackets ---------------------------------------------------------------

// A story or free chapter (map ids 1-120): stage picture, item odds and the
// grade of the first drop in the story modes and in free mode.
struct StoryBracket {
    const char* Background;
    int DropOdds;
    const char* StoryGrade;
    const char* FreeGrade;
};
std::optional<StoryBracket> StoryBracketOf(int mapId);

// A page of eight team maps (ids up to 64).
struct TeamBracket {
    const char* Background;
    int DropOdds;
};
std::optional<TeamBracket> TeamBracketOf(int teamMapId);

// The last map of a chapter (15, 30, ... 120): it drops a random box.
bool IsChapterLastMap(int mapId);

// --- Level curve and experience --------------------------------------------

// GetHeroLv, LevelState, AdvanceLevel and LevelProgress: common/LevelCurves.h.

// Adds `gain` to the hero's experience, levels it up as often as the
// experience allows and raises its five stats by its growth values for every
// level gained. Returns the levels gained.
int ApplyExperience(DataHero& hero, float gain);

// One step of the percentage count of a hero row: the whole part of gain / 9
// plus a random part that grows with the gain.
float PercentCountStep(float gain, const RandomDraw& draw);

// The percentage label of a hero row: PercentText, common/NumberText.h.

// The portrait of a hero row, "%sAvatar.png" with the hero's name, or nothing
// for a name that is not plain (it is never made into a file name).
std::optional<std::string> AvatarPicture(const std::string& heroName);

// The experience label of a hero row: "+%dExp".
std::string ExpGainText(float exp);

// --- Rewards ----------------------------------------------------------------

// An item to make now (type, star, grade: the arguments of CreateItem).
struct ItemDrop {
    std::string Type;
    int Star = 1;
    std::string Grade;
    bool operator==(const ItemDrop&) const = default;
};

// A lock flag of a map row to open.
enum class MapLock { Story, Free };
struct MapUnlock {
    int Id = 0;
    MapLock Lock = MapLock::Story;
    bool operator==(const MapUnlock&) const = default;
};

// The new values of an arena row raised after all seven stages were cleared.
struct ArenaRaise {
    int Id = 0;
    int MapsLv = 0;
    int Uplv = 0;
    int ItemsDropLv = 0;
    int MoneysDrop = 0;
    bool operator==(const ArenaRaise&) const = default;
};

// What one battle earned and how the panel shows it. Empty texts leave the
// node as the panel made it.
struct BattleReward {
    std::array<float, 4> ExpReward{};  // hero slots 1-4
    int MoneyReward = 0;               // honors
    int GemReward = 0;                 // gems
    std::string GemText;               // "+2"
    int DropOdds = 0;
    int ItemStar = 1;                 // star of a pending random box
    int BoxKind = 0;                  // boss boxes: 5 large, 2 small (replaces the battle's outcome)
    std::string Background;           // stage picture
    std::string Title;                // "LoseText.png", "Defeat.png"
    std::string DropPicture1;         // shown first drop, empty when none
    std::string DropPicture2;         // shown second drop
    std::string RandomItemPicture;    // picture of the box in the random-item pop-up
    bool HideHonor = false;           // the honors icon and amount stay hidden
    bool IsItemDrop = false;          // a second item dropped
    bool IsHonorGemReward = false;    // honors and gems side by side
    bool IsGemReward = false;         // gems were paid
    bool IsRandomItem = false;        // a random box waits to be opened
    std::vector<ItemDrop> Items;      // made now
    std::vector<MapUnlock> Unlocks;   // story or free map rows to open
    std::optional<int> MapStar;       // new stars of the free map fought
    std::optional<int> TeamStar;      // new stars of the team map fought
    std::optional<int> TeamUnlockId;  // team map row to open
    std::optional<ArenaRaise> Raise;  // arena row to raise
};

// The fought map row as the screen found it: its row and its position in the
// list, or nothing when no row matched the map setting.
template <class Row>
struct FoughtRow {
    Row Record{};
    std::optional<size_t> Index;
};

// Story quests and free mode (modes 5 and less).
BattleReward StoryReward(int mode, int winStar, int mapId, const FoughtRow<DataMap>& map,
                         const std::vector<DataMap>& maps, const RandomDraw& draw);
// Survival: the score is the experience, nothing else is paid.
BattleReward SurvivalReward(int score);
// Arena: `winStar` grows with the stages cleared (7 all of them, below 0 none).
BattleReward ArenaReward(int winStar, const FoughtRow<DataArena>& arena, const RandomDraw& draw);
// Team battle: `lastTeamMap` is the id of the team map fought.
BattleReward TeamReward(int winStar, int lastTeamMap, const FoughtRow<DataMapTeam>& teamMap,
                        const std::vector<DataMapTeam>& teamMaps, const RandomDraw& draw);
// The six bosses (modes 9-14).
BattleReward BossReward(int mode, int winStar, const RandomDraw& draw);
// The routine of the mode.
struct RewardInputs {
    int Mode = 0;
    int WinStar = 0;
    int MapId = 0;
    int LastTeamMap = 0;
    FoughtRow<DataMap> Map;
    FoughtRow<DataArena> Arena;
    FoughtRow<DataMapTeam> TeamMap;
    const std::vector<DataMap>* Maps = nullptr;
    const std::vector<DataMapTeam>* TeamMaps = nullptr;
};
BattleReward RewardOfMode(const RewardInputs& in, const RandomDraw& draw);

// The map rows a won story or free battle opens: in the story modes the next
// row and, unless it is an extra stage, the row after; in free mode the next
// row. Nothing for a map that matched no row, nor past the last row.
std::vector<MapUnlock> MapUnlocksAfterWin(int mode, const std::vector<DataMap>& maps, std::optional<size_t> mapIndex);

// The raise of an arena row whose stars are at most 4; nothing at 5 stars.
std::optional<ArenaRaise> ArenaRaiseOf(const DataArena& arena);

// The type of a dropped item: a slot type stays, any other text ("Random")
// becomes a slot drawn as the random item draws it.
std::string DropSlotType(const std::string& type, const RandomDraw& draw);

// --- The random item --------------------------------------------------------

// The item in a random box. Boss battles (mode 9 and above) draw the star
// along a chain that the large box (kind 5) runs further, and a grade of
// their own; the other modes keep `itemStar`.
ItemDrop DrawRandomItem(int mode, int itemStar, int boxKind, int dropOdds, const RandomDraw& draw);
// The slot type drawn by random(0, 5).
const char* RandomSlotType(int roll);

// --- Skills -----------------------------------------------------------------

// The hero slots (0-based) whose skills the screen examines after the battle.
std::vector<int> SkillSlotsExamined(int mode, float expReward1);
// The positions in `skills` of the locked skills of `heroName` that level
// `level` opens: mode 5 at level 10; modes 6 and 7 at 20 and 30 once the
// skill before them is at upgrade level 10.
std::vector<size_t> DueSkills(const std::vector<DataSkill>& skills, const std::string& heroName, int level);

// --- Leaving ----------------------------------------------------------------

enum class ResultExit { StoryMap, FreeMap, ArenaMap, TeamMap, Home };
struct ResultExitRoute {
    ResultExit Screen = ResultExit::Home;
    bool ResetMode = false;  // kUserModeGame = 0 first
    bool operator==(const ResultExitRoute&) const = default;
};
// Where the close button and the back key lead from the mode and tutorial step.
ResultExitRoute ExitRoute(int mode, int tutorialStep);
