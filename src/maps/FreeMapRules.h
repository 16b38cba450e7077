#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/DataMap.h"
#include "engine/Math.h"

// The rules of the free-mode map screen: which chapter shows, which row of the
// chapter each node stands for, the pictures of the rows, the marker, the lock
// message and the detail pop-up. Plain values only.

// A chapter holds 15 rows in table order: main map k (1-8) is row 2(k - 1),
// extra map j (1-7) is row 2j - 1 and has the MapName "Add".
inline constexpr int kChapterRows = 15;
inline constexpr int kMainMaps = 8;
inline constexpr int kExtraMaps = 7;
inline constexpr int kChapterCount = 8;
inline constexpr char kExtraMapName[] = "Add";

constexpr int MainMapRow(int k) {
    return 2 * (k - 1);
}
constexpr int ExtraMapRow(int j) {
    return 2 * j - 1;
}
constexpr bool IsMainMapRow(int row) {
    return row % 2 == 0;
}

// The one lock test of the screen: anything but "No" is locked, for the press,
// the pictures and the marker alike.
bool IsFreeMapLocked(const std::string& freeUnlock);

// Where the path of a chapter puts its nodes, in design offsets from the
// centre; the portrait stands AvatarRise above its dot, the star strip 40 below.
struct ChapterPath {
    std::array<engine::Vec2, kMainMaps> Main;
    std::array<engine::Vec2, kExtraMaps> Extra;
    std::array<float, kMainMaps> AvatarRise;
};
inline constexpr float kStarsBelow = 40.0f;

struct FreeChapter {
    const char* Key;      // "Chap I" .. "Chap VIII"
    const char* Saga;     // SagaName of its rows
    const char* Title;    // "Chapter I" ..
    const char* Picture;  // the chapter background
    const ChapterPath* Path;
};
// The eight chapters in paging order.
const std::array<FreeChapter, kChapterCount>& FreeChapters();

// The chapter index (0-7) of a key; nothing for any other text.
std::optional<int> FreeChapterIndex(const std::string& key);
// The chapter of a key; an unknown key gives chapter I.
const FreeChapter& FreeChapterOf(const std::string& key);
// The key of the chapter holding a map ID; an ID outside 1..120 gives chapter I.
std::string ChapterKeyForMap(int mapId);
// One chapter back (step -1) or forward (+1), without wrapping; an unknown key
// stays as it is.
std::string StepFreeChapter(const std::string& key, int step);

// The rows of a chapter's saga, in table order.
std::vector<DataMap> RowsOfSaga(const std::vector<DataMap>& allRows, const std::string& saga);

// Pictures.
std::string GetImageMapByName(const std::string& name, const std::string& lockFlag);
std::string GetImageStarMap(int stars);
std::string GetImageDotMap(const std::string& lockFlag, bool extraMap, bool selected);

// The row over whose extra dot the marker bobs: the row before the first
// locked row after row 0, when that row is an extra map.
std::optional<int> SelectMapAddRow(const std::vector<DataMap>& rows);

// The lock message of map (or dot) number k of a chapter.
inline constexpr char kLockMessage1[] = "This Map Is Lock";
std::string LockMessage2(int k, const std::string& chapterKey);

// The grade of a chapter's item drops: "Gold" in chapters II, IV, VI and VIII.
std::string ChapterItemGrade(const std::string& chapterKey);

// What the detail pop-up shows for a row of the chapter.
struct FreeMapDetail {
    std::string Avatar;  // the main map's portrait (the row before, for an extra map)
    std::string Money;   // "%d" of MoneyDrop
    std::string Exp;     // "%d" of MapExp
    std::string Item;    // the drop's picture; the item box on the last row
};
FreeMapDetail DetailOf(const std::vector<DataMap>& rows, int row, const std::string& chapterKey);
