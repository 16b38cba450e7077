#pragma once

// The rules of the story map screen: the eight chapters and their pictures,
// which map rows a chapter shows, the boss shadow, the next-chapter gate, the
// quest lines, the dropped item's picture and what the fight button stores.
// Positions in the map list are absolute: row r is element r of the list of
// every DataMap row in table order. No engine type is used here.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataMap.h"

struct StoryChapter {
    const char* saga;  // DataMap SagaName
    const char* title;
    const char* background;
    const char* bossImage;
    const char* shadowImage;
    int firstMapId;  // the chapter's band of map IDs, both ends included
    int lastMapId;
    int nextArrowRow;  // row that must be open to go on; -1 for the last chapter
};

inline constexpr int kStoryMapsShown = 8;

// The chapters in arrow order.
std::span<const StoryChapter> StoryChapters();
// The chapter whose ID band holds `mapId`; the first chapter for any ID
// outside every band.
int ChapterIndexForMap(int mapId);
// The chapter of a saga name, or nullopt.
std::optional<int> ChapterIndexOf(std::string_view saga);

// The rows a chapter shows: its saga's rows that are not extra maps ("Add"),
// in table order.
std::vector<DataMap> ChapterMaps(const std::vector<DataMap>& maps, std::string_view saga);
// The position of map `id` among them, or `fallback`.
int IndexOfMap(const std::vector<DataMap>& chapterMaps, int id, int fallback);

// The boss shadow: 100, less 10 for map 2, 15 each for maps 3..5, 20 for
// map 6 and 25 for map 7 when those maps are open ("No").
float ShadowPercentage(const std::vector<DataMap>& chapterMaps);
// The next-chapter arrow is offered once the chapter's last row is open; a
// list too short to hold that row keeps it closed.
bool NextChapterOpen(int chapter, const std::vector<DataMap>& maps);

struct QuestLines {
    const char* line1;
    const char* line2;
};
// The two quest lines of a quest number 1..4, or nullopt.
std::optional<QuestLines> QuestLinesOf(int quest);
// The item picture of the shown map at `index`: the chapter's boss map (the
// eighth) names its random item, the others "<grade><type><level>Sao.png",
// Green in chapters II, IV, VI and VIII and White in the others.
std::string DropItemPicture(int index, std::string_view saga, const DataMap& row);

// The game mode a quest is fought in (1..4), or nullopt.
std::optional<int> FightModeOf(int quest);
// The story tutorial runs for steps 1..5; fight moves step 2 to 3.
bool HasStoryTutorial(int step);
int TutorialAfterFight(int step);

// The x of map button k (0..7) in the design frame; all stand at y 232.
inline constexpr float MapButtonX(int k) {
    return 107.0f + 160.0f * static_cast<float>(k);
}
inline constexpr float kMapButtonY = 232.0f;
