/*
 * Turns the copied settings and the loaded tables into one plan for a battle, or into a refusal
 * with its reason. PlanBattle checks the mode and the map table first, then has PlanHeroes settle
 * the player's side and one planner for the mode fill in the map, the enemies and the stage. The
 * planners write into a shared plan and refusal text as they go, and the plan reaches the caller
 * only when they succeed. The lookups they use work on constant tables and the map rows and change
 * nothing.
 */
#include "battle/BattleSetupRules.h"

#include <array>
#include <cstddef>

#include "battle/BattleModes.h"
#include "common/SettingsKeys.h"

namespace battle {

namespace {

constexpr const char* kDefaultStage = "nen1.png";

// Map IDs 1-15, 16-30, ... 106-120.
constexpr int kMapBand = 15;
constexpr std::array<const char*, 8> kMapBandStages = {"nen1.png", "nen4.png", "nen5.png", "nen3.png",
                                                       "nen6.png", "nen2.png", "nen1.png", "nen4.png"};

struct ArenaChapters {
    const char* difficulty;
    // By stars: 1 or fewer, 2 to 4, 5 or more.
    std::array<ArenaStart, 3> byStars;
};
const ArenaChapters kArenaChapters[] = {
    {"Normal", {{{0, "nen1.png"}, {8, "nen2.png"}, {16, "nen3.png"}}}},
    {"Extreme", {{{16, "nen2.png"}, {24, "nen5.png"}, {32, "nen6.png"}}}},
    // Every other name starts as "Legend".
    {"Legend", {{{40, "nen1.png"}, {48, "nen4.png"}, {56, "nen3.png"}}}},
};

struct BossRow {
    int mode;
    const char* enemy;
    const char* picture;
};
constexpr BossRow kBosses[] = {
    {ModeBoss1, "Cryvane", "nen1.png"}, {ModeBoss2, "Vorix2", "nen4.png"}, {ModeBoss3, "EvilGumo", "nen3.png"},
    {ModeBoss4, "Hulgar", "nen5.png"},  {ModeBoss5, "Zorrik", "nen6.png"}, {ModeBoss6, "Kaltor", "nen1.png"},
};

// The list and kSurvivalPictureDraws must change together: too few names would still compile and
// leave null pointers at the end, which cannot become a std::string.
constexpr std::array<const char*, kSurvivalPictureDraws> kSurvivalStages = {"nen1.png", "nen4.png", "nen5.png",
                                                                            "nen3.png", "nen6.png", "nen2.png"};
constexpr std::array<const char*, kBattleTrackDraws> kTracks = {"MorvaneIG.mp3", "MorvaneIG2.mp3", "nhacnen3.mp3",
                                                                "nhacnen4.mp3"};

// The first story rows of the game: the first maps fight these names before
// enough earlier maps exist.
struct OpeningNames {
    int mapIndex;
    std::vector<std::string> fixed;
    std::vector<int> rows;
};
// The fixed names come first, then the names of the listed table rows, and the two add up to five
// in each entry. Map index 4 gives GoVorix, Tubbo and the names of rows 0, 2 and 4, the last being
// the fought map itself.
const OpeningNames kOpenings[] = {
    {0, {"GoCryv", "GoGumo", "GoVorix", "Tubbo"}, {0}},
    {2, {"GoGumo", "GoVorix", "Tubbo"}, {0, 2}},
    {4, {"GoVorix", "Tubbo"}, {0, 2, 4}},
    {6, {"Tornel"}, {0, 2, 4, 6}},
};
// How far back the four earlier maps lie: rows index - 8, - 6, - 4, - 2.
constexpr std::array<int, 4> kEarlierRows = {8, 6, 4, 2};

bool IsExtra(const DataMap& row) {
    return row.MapName == kExtraMapName;
}

bool InTable(const std::vector<DataMap>& maps, int index) {
    return index >= 0 && static_cast<size_t>(index) < maps.size();
}

}  // namespace

std::string StagePictureForMap(int mapId) {
    if (mapId < 1) return kDefaultStage;
    // Subtracting 1 first puts ID 15 in band 0 and ID 16 in band 1. ID 31 gives 30 / 15 = 2,
    // "nen5.png", while ID 121 gives band 8, past the table, and takes the default stage.
    const size_t band = static_cast<size_t>((mapId - 1) / kMapBand);
    return band < kMapBandStages.size() ? kMapBandStages[band] : kDefaultStage;
}

ArenaStart ArenaStartFor(const std::string& difficulty, int stars) {
    // The search starts from the last row, so a difficulty that matches none keeps it; a new row
    // has to go above it. "Extreme" with 3 stars picks column 1 of the second row: name index 24
    // and "nen5.png".
    const ArenaChapters* chosen = &kArenaChapters[std::size(kArenaChapters) - 1];
    for (const ArenaChapters& row : kArenaChapters) {
        if (difficulty == row.difficulty) chosen = &row;
    }
    const size_t column = stars <= 1 ? 0 : (stars <= 4 ? 1 : 2);
    return chosen->byStars[column];
}

std::optional<BossStage> BossStageFor(int mode) {
    for (const BossRow& row : kBosses) {
        if (row.mode == mode) return BossStage{row.enemy, row.picture};
    }
    return std::nullopt;
}

std::string SurvivalPicture(int draw) {
    // The sign is tested before the cast, because a negative draw turned into size_t would be a
    // huge number.
    return draw >= 0 && static_cast<size_t>(draw) < kSurvivalStages.size() ? kSurvivalStages[static_cast<size_t>(draw)]
                                                                           : kDefaultStage;
}

std::string BattleTrack(int draw) {
    // Draws count from 1 and slots from 0, so draw 4 reads slot 3. A draw of 0 or 5 falls back to
    // the first track.
    return draw >= 1 && static_cast<size_t>(draw) <= kTracks.size() ? kTracks[static_cast<size_t>(draw) - 1]
                                                                    : kTracks[0];
}

std::optional<int> MapIndexOf(const std::vector<DataMap>& maps, int mapId) {
    std::optional<int> found;
    for (size_t i = 0; i < maps.size(); ++i) {
        if (maps[i].ID == mapId) found = static_cast<int>(i);
    }
    return found;
}

std::optional<std::vector<std::string>> StoryEnemyNames(const std::vector<DataMap>& maps, int mapIndex) {
    if (!InTable(maps, mapIndex) || IsExtra(maps[static_cast<size_t>(mapIndex)])) return std::nullopt;
    // The opening entries match their exact index. Every other index goes on to the general rule
    // below.
    for (const OpeningNames& opening : kOpenings) {
        if (opening.mapIndex != mapIndex) continue;
        std::vector<std::string> names = opening.fixed;
        for (int row : opening.rows) {
            if (!InTable(maps, row)) return std::nullopt;
            names.push_back(maps[static_cast<size_t>(row)].MapName);
        }
        return names;
    }
    std::vector<std::string> names;
    // Index 8 is the first that this rule can serve, with rows 0, 2, 4 and 6. Index 7 would need
    // row -1, so it gives none.
    for (int back : kEarlierRows) {
        int row = mapIndex - back;
        // An extra map is replaced by the row after it: for map index 18, an extra row 10 makes
        // row 11 give the name. Only one step is made, so this relies on the next row being a
        // story map.
        if (InTable(maps, row) && IsExtra(maps[static_cast<size_t>(row)])) ++row;
        if (!InTable(maps, row)) return std::nullopt;
        names.push_back(maps[static_cast<size_t>(row)].MapName);
    }
    names.push_back(maps[static_cast<size_t>(mapIndex)].MapName);
    return names;
}

std::optional<std::string> FreeEnemyName(const std::vector<DataMap>& maps, int mapIndex) {
    if (!InTable(maps, mapIndex)) return std::nullopt;
    int row = mapIndex;
    if (IsExtra(maps[static_cast<size_t>(row)])) --row;
    // The second range test is for an extra map at index 0, where the step back gives row -1.
    if (!InTable(maps, row)) return std::nullopt;
    return maps[static_cast<size_t>(row)].MapName;
}

std::vector<std::string> ArenaEnemyNames(const std::vector<DataMap>& maps) {
    std::vector<std::string> names;
    for (const DataMap& row : maps) {
        if (!IsExtra(row)) names.push_back(row.MapName);
    }
    return names;
}

namespace {

constexpr char kOwned[] = "No";  // a hero's lock flag once the player owns it
constexpr int kFreeRounds = 3;

bool NamesHero(const std::vector<DataHero>& heroes, const std::string& name) {
    for (const DataHero& hero : heroes) {
        if (hero.HeroName == name) return true;
    }
    return false;
}

std::optional<std::string> FirstOwnedHero(const std::vector<DataHero>& heroes) {
    for (const DataHero& hero : heroes) {
        if (hero.Unlock == kOwned) return hero.HeroName;
    }
    return std::nullopt;
}

// The player's side: the hero names that exist, or the first owned hero.
bool PlanHeroes(int mode, const BattleSettings& settings, const BattleRecords& records, BattlePlan& plan,
                std::string& refusal) {
    plan.lastHero = settings.lastHero;
    bool anyHero = false;
    if (IsTwoHeroMode(mode)) {
        for (size_t i = 0; i < records.players.size() && i < 2; ++i) {
            plan.playerNames.push_back(records.players[i]);
            // One name found among the heroes is enough to go on, and both names stay in the plan
            // either way.
            anyHero = anyHero || NamesHero(records.heroes, records.players[i]);
        }
    } else {
        anyHero = NamesHero(records.heroes, settings.lastHero);
    }
    if (anyHero) return true;
    const std::optional<std::string> owned = FirstOwnedHero(records.heroes);
    if (!owned) {
        refusal = "no hero to fight with: the chosen ones name no hero and no hero is owned";
        return false;
    }
    plan.notes.push_back("the chosen heroes name no hero; fighting with " + *owned);
    if (IsTwoHeroMode(mode)) {
        // The owned hero replaces the whole list, so a two-hero battle then goes on with a single
        // name.
        plan.playerNames = {*owned};
    } else {
        plan.lastHero = *owned;
    }
    return true;
}

bool PlanStory(const BattleSettings& settings, const std::vector<DataMap>& maps, BattlePlan& plan,
               std::string& refusal) {
    plan.mapId = settings.storyMap;
    plan.mapIndex = MapIndexOf(maps, plan.mapId).value_or(0);
    std::optional<std::vector<std::string>> names = StoryEnemyNames(maps, plan.mapIndex);
    if (!names) {
        plan.notes.push_back("story map " + std::to_string(plan.mapId) + " is not a story map; fighting the first");
        // Index and ID have to move together, since the enemies are chosen by index and the stage
        // picture by ID. Reading front() needs a filled table, which PlanBattle has checked by
        // now.
        plan.mapIndex = 0;
        plan.mapId = maps.front().ID;
        names = StoryEnemyNames(maps, plan.mapIndex);
    }
    // The second try asks for row 0 alone, so it fails just when that row is an extra map.
    if (!names) {
        refusal = "the map table holds no story map";
        return false;
    }
    plan.enemyNames = *names;
    plan.stagePicture = StagePictureForMap(plan.mapId);
    return true;
}

bool PlanFree(const BattleSettings& settings, const std::vector<DataMap>& maps, BattlePlan& plan,
              std::string& refusal) {
    plan.mapId = settings.freeMap;
    const std::optional<int> index = MapIndexOf(maps, plan.mapId);
    if (!index)
        plan.notes.push_back("free map " + std::to_string(plan.mapId) + " is not in the table; fighting the first");
    plan.mapIndex = index.value_or(0);
    const std::optional<std::string> name = FreeEnemyName(maps, plan.mapIndex);
    if (!name) {
        refusal = "the free map has no enemy";
        return false;
    }
    plan.enemyNames = {*name};
    plan.stagePicture = StagePictureForMap(plan.mapId);
    // A free battle begins at this round instead of the plan's default of 1.
    plan.round = kFreeRounds;
    return true;
}

bool PlanArena(const BattleSettings& settings, const BattleRecords& records, BattlePlan& plan, std::string& refusal) {
    if (records.arenas.empty()) {
        refusal = "the arena table is empty";
        return false;
    }
    // This points into the records, which stay unchanged here, and the row is copied into the plan
    // before the function returns.
    const DataArena* chosen = nullptr;
    for (const DataArena& row : records.arenas) {
        if (row.ID == settings.arenaMap) chosen = &row;
    }
    if (chosen == nullptr) {
        plan.notes.push_back("arena " + std::to_string(settings.arenaMap) + " is not in the table; fighting the first");
        chosen = &records.arenas.front();
    }
    plan.arena = *chosen;
    plan.enemyNames = ArenaEnemyNames(records.maps);
    const ArenaStart start = ArenaStartFor(plan.arena.MapLv, plan.arena.MapsStar);
    // Only the first name of the run is checked. A "Legend" arena with 5 stars starts at index 56,
    // so it needs at least 57 story maps.
    if (static_cast<size_t>(start.nameIndex) >= plan.enemyNames.size()) {
        refusal = "the map table is too short for the arena";
        return false;
    }
    // In the arena this index counts story maps only. It belongs to enemyNames and not to the map
    // table, where extra rows shift the positions.
    plan.mapIndex = start.nameIndex;
    plan.stagePicture = start.picture;
    return true;
}

}  // namespace

PlanResult PlanBattle(const BattleSettings& settings, const BattleRecords& records) {
    PlanResult result;
    const int mode = settings.mode;
    if (!IsBattleMode(mode)) {
        result.refusal = "mode " + std::to_string(mode) + " is no battle of this screen";
        return result;
    }
    // This holds for every mode, survival included, and lets the planners read the first map row
    // without a test of their own.
    if (records.maps.empty()) {
        result.refusal = "the map table is empty";
        return result;
    }
    BattlePlan plan;
    // The heroes are planned first, so when both sides fail the reason given is the missing hero.
    if (!PlanHeroes(mode, settings, records, plan, result.refusal)) return result;
    bool planned = true;
    if (IsStoryMode(mode)) {
        planned = PlanStory(settings, records.maps, plan, result.refusal);
    } else if (IsFreeMode(mode)) {
        planned = PlanFree(settings, records.maps, plan, result.refusal);
    } else if (IsArenaMode(mode)) {
        planned = PlanArena(settings, records, plan, result.refusal);
    } else if (IsBossMode(mode)) {
        const std::optional<BossStage> boss = BossStageFor(mode);
        // The stage is read without a test, so kBosses needs a row for each mode that IsBossMode
        // accepts.
        plan.enemyNames = {boss->enemy};
        plan.stagePicture = boss->picture;
    }
    // Survival starts on the first wave whatever map was chosen elsewhere; its
    // stage is drawn when the battle is built.
    if (planned) result.plan = std::move(plan);
    return result;
}

}  // namespace battle
