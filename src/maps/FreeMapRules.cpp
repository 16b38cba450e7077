/*
 * Turns chapter keys, lock flags and map rows into what the map screen shows. A key is looked up
 * in FreeChapters, and the saga found there filters the full table down to the rows of one
 * chapter. The position of a row in that result is its row number, so the order of the table
 * decides which node shows it and whether it counts as a main or an extra map. The functions keep
 * no state between calls.
 */
#include "maps/FreeMapRules.h"

#include "data/ItemModel.h"
#include "maps/StoryMapRules.h"

// The comparison is exact: an empty flag or a lower-case "no" counts as locked.
bool IsFreeMapLocked(const std::string& freeUnlock) {
    return freeUnlock != "No";
}

std::optional<int> FreeChapterIndex(const std::string& key) {
    const auto& chapters = FreeChapters();
    for (int i = 0; i < kChapterCount; ++i) {
        if (key == chapters[static_cast<size_t>(i)].Key) return i;
    }
    return std::nullopt;
}

const FreeChapter& FreeChapterOf(const std::string& key) {
    return FreeChapters()[static_cast<size_t>(FreeChapterIndex(key).value_or(0))];
}

// The index is used unchecked, so ChapterIndexForMap has to give 0 to 7 for any ID.
std::string ChapterKeyForMap(int mapId) {
    return FreeChapters()[static_cast<size_t>(ChapterIndexForMap(mapId))].Key;
}

std::string StepFreeChapter(const std::string& key, int step) {
    const std::optional<int> index = FreeChapterIndex(key);
    if (!index) return key;
    const int next = *index + step;
    // From "Chap VIII", index 7, a step of +1 gives 8, and the key comes back unchanged.
    if (next < 0 || next >= kChapterCount) return key;
    return FreeChapters()[static_cast<size_t>(next)].Key;
}

std::vector<DataMap> RowsOfSaga(const std::vector<DataMap>& allRows, const std::string& saga) {
    std::vector<DataMap> rows;
    for (const DataMap& row : allRows) {
        if (row.SagaName == saga) rows.push_back(row);
    }
    return rows;
}

std::string GetImageMapByName(const std::string& name, const std::string& lockFlag) {
    // The lock is tested before the name, so a locked map does not give away its portrait.
    if (IsFreeMapLocked(lockFlag)) return "UnknowAvatar.png";
    if (name == "Redko" || name == "Redki") return "RedkiAvatar.png";
    return name + "Avatar.png";
}

std::string GetImageStarMap(int stars) {
    if (stars < 1 || stars > 3) return "Map0Star.png";
    return "Map" + std::to_string(stars) + "Star.png";
}

std::string GetImageDotMap(const std::string& lockFlag, bool extraMap, bool selected) {
    // An extra map has the same gray dot when locked as when open but not selected.
    if (IsFreeMapLocked(lockFlag)) return extraMap ? "GrayDot.png" : "LockDot.png";
    if (extraMap) return selected ? "GreenDot.png" : "GrayDot.png";
    return selected ? "SelectDot.png" : "UnSelectDot.png";
}

// Only the first locked row after row 0 counts. If rows 0 to 3 are open and row 4 is locked, the
// answer is row 3, an extra map; if row 3 is the first locked one, row 2 is a main map and there
// is no marker.
std::optional<int> SelectMapAddRow(const std::vector<DataMap>& rows) {
    for (size_t i = 1; i < rows.size(); ++i) {
        if (!IsFreeMapLocked(rows[i].FreeUnlock)) continue;
        if (rows[i - 1].MapName == kExtraMapName) return static_cast<int>(i - 1);
        return std::nullopt;
    }
    return std::nullopt;
}

std::string LockMessage2(int k, const std::string& chapterKey) {
    static constexpr const char* kNumerals[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII"};
    // A number outside 1 to 8 falls back to "I" and does not read past the numerals.
    const char* numeral = k >= 1 && k <= kMainMaps ? kNumerals[k - 1] : "I";
    return std::string("Clear Map ") + numeral + " " + chapterKey + " To Unlock";
}

std::string ChapterItemGrade(const std::string& chapterKey) {
    const bool gold =
        chapterKey == "Chap II" || chapterKey == "Chap IV" || chapterKey == "Chap VI" || chapterKey == "Chap VIII";
    return gold ? "Gold" : "Green";
}

FreeMapDetail DetailOf(const std::vector<DataMap>& rows, int row, const std::string& chapterKey) {
    FreeMapDetail detail;
    if (row < 0 || static_cast<size_t>(row) >= rows.size()) return detail;
    const DataMap& map = rows[static_cast<size_t>(row)];
    // An extra map has an odd row, so row - 1 is at least 0. Row 5 takes its portrait name from
    // row 4, but lock flag, money and exp from row 5 itself.
    const DataMap& portrait = IsMainMapRow(row) ? map : rows[static_cast<size_t>(row - 1)];
    detail.Avatar = GetImageMapByName(portrait.MapName, map.FreeUnlock);
    detail.Money = std::to_string(map.MoneyDrop);
    detail.Exp = std::to_string(map.MapExp);
    detail.Item = row == MainMapRow(kMainMaps)
                      ? GetItemBoxPicture(map.ItemTypeDrop, map.ItemDropLv)
                      : GetItemPicture(ChapterItemGrade(chapterKey), map.ItemTypeDrop, map.ItemDropLv);
    return detail;
}
