#include "battle/BattleSetupRules.h"

#include <array>
#include <cstddef>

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
    const size_t band = static_cast<size_t>((mapId - 1) / kMapBand);
    return band < kMapBandStages.size() ? kMapBandStages[band] : kDefaultStage;
}

ArenaStart ArenaStartFor(const std::string& difficulty, int stars) {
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
    return draw >= 0 && static_cast<size_t>(draw) < kSurvivalStages.size() ? kSurvivalStages[static_cast<size_t>(draw)]
                                                                          : kDefaultStage;
}

std::string BattleTrack(int draw) {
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
    for (int back : kEarlierRows) {
        int row = mapIndex - back;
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

}  // namespace battle
