#pragma once

#include <optional>
#include <string>
#include <vector>

#include "battle/BattleLoader.h"
#include "data/DataArena.h"
#include "data/DataMap.h"

// What the battle's set-up chooses by mode: the stage picture, the enemy
// names, the map row and the battle music. Plain functions over plain values.

namespace battle {

// The map row name of an extra map, which fields no enemy of its own.
inline constexpr char kExtraMapName[] = "Add";

// Story and free stages by map ID, in bands of 15.
std::string StagePictureForMap(int mapId);

// Where an arena run starts: the first of its chapter's names (an index into
// the names of the story maps) and the stage picture, by difficulty and stars.
struct ArenaStart {
    int nameIndex = 0;
    std::string picture;
};
ArenaStart ArenaStartFor(const std::string& difficulty, int stars);

// A boss mode's one enemy and its stage; none for another mode.
struct BossStage {
    std::string enemy;
    std::string picture;
};
std::optional<BossStage> BossStageFor(int mode);

// Survival's stage for a draw of 0-5.
std::string SurvivalPicture(int draw);
// The battle music for a draw of 1-4.
std::string BattleTrack(int draw);
inline constexpr int kSurvivalPictureDraws = 6;
inline constexpr int kBattleTrackDraws = 4;

// The row of the map with this ID (the last one when several match).
std::optional<int> MapIndexOf(const std::vector<DataMap>& maps, int mapId);
// A story quest's five enemies: the four story maps before the fought one,
// then the fought one. None when the row is an extra map or the rows the
// names come from are not in the table.
std::optional<std::vector<std::string>> StoryEnemyNames(const std::vector<DataMap>& maps, int mapIndex);
// A free battle's enemy: the map's own, or the one of the row before an
// extra map. None when the rows are not in the table.
std::optional<std::string> FreeEnemyName(const std::vector<DataMap>& maps, int mapIndex);
// The names of every story map, in table order (eight per chapter).
std::vector<std::string> ArenaEnemyNames(const std::vector<DataMap>& maps);

// What the set-up fights, decided from the settings and the tables before
// anything is built. A setting that names nothing falls back (the first
// owned hero, the first map or arena row of the mode) with a note for the
// log; when nothing can be fought the plan is refused with the reason.
struct BattlePlan {
    int mapId = 0;
    int mapIndex = 0;
    int round = 1;
    // Empty in survival, whose stage is drawn at random.
    std::string stagePicture;
    std::vector<std::string> enemyNames;
    std::string lastHero;
    TwoPlayerNames playerNames;
    DataArena arena;
    std::vector<std::string> notes;
};
struct PlanResult {
    std::optional<BattlePlan> plan;
    std::string refusal;
};
PlanResult PlanBattle(const BattleSettings& settings, const BattleRecords& records);

}  // namespace battle
