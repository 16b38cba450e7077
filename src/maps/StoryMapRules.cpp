/*
 * Works out what the screen shows from a fixed chapter table and the rows passed in, and keeps no
 * state between calls. Two kinds of list are in use: IndexOfMap and ShadowPercentage expect the
 * filtered rows that ChapterMaps returns, while NextChapterOpen counts in the unfiltered table.
 * Swapping them would test the wrong row. Input that fits no rule yields nullopt, false or a
 * fallback.
 */
#include "maps/StoryMapRules.h"

#include <array>

#include "common/SettingsKeys.h"
#include "common/StoredTutorial.h"

namespace {

// clang-format off
constexpr std::array<StoryChapter, 8> kChapters = {{
    {"Cryvane",       "Chapter I",    "nen1.png", "BossCryvane.png",    "CryvaneShadow.png",    1,   15,  14},
    {"Vorix",         "Chapter II",   "nen4.png", "BossVorix.png",      "VorixShadow.png",      16,  30,  29},
    {"VorthGumo",     "Chapter III",  "nen5.png", "BossMaGumo.png",     "MaGumoShadow.png",     31,  45,  44},
    {"KidGumo",       "Chapter IV",   "nen3.png", "BossKidGumo.png",    "KidGumoShadow.png",    46,  60,  59},
    {"Hulgar",        "Chapter V",    "nen6.png", "BossHulgar.png",     "HulgarShadow.png",     61,  75,  74},
    {"Velaskar",      "Chapter VI",   "nen2.png", "BossKaltor.png",     "KaltorShadow.png",     76,  90,  89},
    {"LegendKethari", "Chapter VII",  "nen1.png", "BossZorrik.png",     "ZorrikShadow.png",     91,  105, 104},
    {"Orvanthe",      "Chapter VIII", "nen4.png", "BossKaltorVyx3.png", "KaltorVyx3Shadow.png", 106, 120, -1},
}};
// clang-format on

// What opening shown maps 2..7 takes off the boss shadow.
constexpr float kShadowSteps[kStoryMapsShown] = {0, 10, 15, 15, 15, 20, 25, 0};

}  // namespace

std::span<const StoryChapter> StoryChapters() {
    return kChapters;
}

int ChapterIndexForMap(int mapId) {
    for (size_t i = 0; i < kChapters.size(); ++i) {
        // The bands join without gaps: ID 45 gives index 2 and ID 46 gives index 3, while 0 or 121
        // falls through to 0.
        if (mapId >= kChapters[i].firstMapId && mapId <= kChapters[i].lastMapId) return static_cast<int>(i);
    }
    return 0;
}

std::optional<int> ChapterIndexOf(std::string_view saga) {
    for (size_t i = 0; i < kChapters.size(); ++i) {
        if (saga == kChapters[i].saga) return static_cast<int>(i);
    }
    return std::nullopt;
}

std::vector<DataMap> ChapterMaps(const std::vector<DataMap>& maps, std::string_view saga) {
    std::vector<DataMap> shown;
    for (const DataMap& row : maps) {
        if (row.SagaName == saga && row.MapName != "Add") shown.push_back(row);
    }
    return shown;
}

int IndexOfMap(const std::vector<DataMap>& chapterMaps, int id, int fallback) {
    int index = fallback;
    for (size_t i = 0; i < chapterMaps.size(); ++i) {
        // The search does not stop at a match, so if two rows share the ID the later one wins.
        if (chapterMaps[i].ID == id) index = static_cast<int>(i);
    }
    return index;
}

float ShadowPercentage(const std::vector<DataMap>& chapterMaps) {
    float percentage = 100.0f;
    for (size_t i = 0; i < chapterMaps.size() && i < kStoryMapsShown; ++i) {
        // With maps 1 to 4 open the result is 100 - 0 - 10 - 15 - 15 = 60; with maps 2 to 7 all
        // open it reaches 0. Maps 1 and 8 take off nothing.
        if (chapterMaps[i].MapUnlock == "No") percentage -= kShadowSteps[i];
    }
    return percentage;
}

bool NextChapterOpen(int chapter, const std::vector<DataMap>& maps) {
    if (chapter < 0 || chapter >= static_cast<int>(kChapters.size())) return false;
    const int row = kChapters[static_cast<size_t>(chapter)].nextArrowRow;
    // The -1 of the last chapter must be caught before the cast, which would turn it into a huge
    // index.
    if (row < 0 || static_cast<size_t>(row) >= maps.size()) return false;
    return maps[static_cast<size_t>(row)].MapUnlock == "No";
}

std::optional<QuestLines> QuestLinesOf(int quest) {
    switch (quest) {
        case 1:
            return QuestLines{"Surivial With", "One Hero"};
        case 2:
            return QuestLines{"Surivial With", "Two Heroes"};
        case 3:
            return QuestLines{"Surivial", "In Limited Time"};
        case 4:
            return QuestLines{"Two Heroes Surivial", "In Limited Time"};
        default:
            return std::nullopt;
    }
}

std::string DropItemPicture(int index, std::string_view saga, const DataMap& row) {
    const std::string level = std::to_string(row.ItemDropLv);
    if (index == kStoryMapsShown - 1) return row.ItemTypeDrop + "Item" + level + "Sao.png";
    const std::optional<int> chapter = ChapterIndexOf(saga);
    // Odd indexes are the even-numbered chapters: type "Glove" at level 3 gives
    // "GreenGlove3Sao.png" for index 1 and "WhiteGlove3Sao.png" for index 2 or an unknown saga.
    const bool green = chapter && *chapter % 2 == 1;
    return std::string(green ? "Green" : "White") + row.ItemTypeDrop + level + "Sao.png";
}

std::optional<int> FightModeOf(int quest) {
    // Quest numbers double as mode numbers, so a quest within the range is returned unchanged.
    if (quest >= ModeStory && quest <= ModeStoryTwoTimed) return quest;
    return std::nullopt;
}

bool HasStoryTutorial(int step) {
    return IsOpeningLesson(step);
}

int TutorialAfterFight(int step) {
    // Only the one step advances; any other comes back as it was, so a later fight does not move
    // the tutorial.
    return step == MainTutorialStep::StoryPressed ? MainTutorialStep::FightPressed : step;
}
