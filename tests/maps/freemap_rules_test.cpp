/*
 * Checks the free mode rules by calling them directly and comparing what they return: the order of
 * a chapter's rows, the picture for a dot, portrait or star count, the marker's row, the paging
 * between chapters and the contents of the detail panel. Tests that need real rows share a
 * fixture: they set lock flags in its rows and then take a chapter's rows as a copy, so the flags
 * must be set first. The other tests pass literal arguments. FreeChapterOf ties the parts
 * together, as one key leads to a chapter's rows, background and dot positions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "heroes/SeedRows.h"
#include "maps/FreeMapRules.h"

namespace {

// The map rows of a new game, read from a freshly seeded "db.db".
class FreeMapSeedRows : public SeedRows {
  protected:
    // Opens the rows with these IDs in free mode.
    void openIds(int from, int to) {
        // Opens but does not lock: rows outside the range keep the flag they had. The flag reads
        // the other way round from its name, with "No" for an open map and other values for a
        // locked one.
        for (DataMap& row : maps) {
            if (row.ID >= from && row.ID <= to) row.FreeUnlock = "No";
        }
    }
    // Returns a copy, so a flag changed in maps afterwards does not reach it. An unknown key gives
    // chapter I's rows, since FreeChapterOf falls back to that chapter.
    std::vector<DataMap> chapter(const std::string& key) const { return RowsOfSaga(maps, FreeChapterOf(key).Saga); }
};

// Main and extra maps alternate from row 0: main map k is row 2(k - 1) and extra map j is row 2j -
// 1. Fifteen rows thus hold eight main and seven extra maps, with main map 8 in row 14 and extra
// map 7 in row 13.
TEST_F(FreeMapSeedRows, EachChapterBindsItsFifteenRowsMainAndExtraInTurn) {
    for (int c = 0; c < kChapterCount; ++c) {
        const std::string key = FreeChapters()[static_cast<size_t>(c)].Key;
        SCOPED_TRACE(key);
        const std::vector<DataMap> rows = chapter(key);
        ASSERT_EQ(rows.size(), 15u);
        for (int r = 0; r < kChapterRows; ++r) {
            // IDs run on across chapters: chapter II has c = 1, so its row 0 is 15 * 1 + 0 + 1 =
            // 16.
            EXPECT_EQ(rows[static_cast<size_t>(r)].ID, 15 * c + r + 1);
            EXPECT_EQ(rows[static_cast<size_t>(r)].MapName == kExtraMapName, !IsMainMapRow(r)) << r;
        }
        for (int k = 1; k <= kMainMaps; ++k) EXPECT_TRUE(IsMainMapRow(MainMapRow(k)));
        EXPECT_EQ(MainMapRow(8), 14);
        EXPECT_EQ(ExtraMapRow(1), 1);
        EXPECT_EQ(ExtraMapRow(7), 13);
        EXPECT_EQ(ChapterKeyForMap(15 * c + 1), key);
        EXPECT_EQ(ChapterKeyForMap(15 * c + 15), key);
    }
}

TEST_F(FreeMapSeedRows, PicturesOfANewGameAndAfterAChapterIsOpened) {
    // A new game opens map 1 only.
    const std::vector<DataMap> first = chapter("Chap I");
    EXPECT_EQ(GetImageMapByName(first[0].MapName, first[0].FreeUnlock), first[0].MapName + "Avatar.png");
    EXPECT_EQ(GetImageDotMap(first[0].FreeUnlock, false, true), "SelectDot.png");
    for (int k = 2; k <= kMainMaps; ++k) {
        const DataMap& row = first[static_cast<size_t>(MainMapRow(k))];
        EXPECT_EQ(GetImageMapByName(row.MapName, row.FreeUnlock), "UnknowAvatar.png") << k;
        EXPECT_EQ(GetImageDotMap(row.FreeUnlock, false, false), "LockDot.png") << k;
    }
    for (int j = 1; j <= kExtraMaps; ++j) {
        EXPECT_EQ(GetImageDotMap(first[static_cast<size_t>(ExtraMapRow(j))].FreeUnlock, true, false), "GrayDot.png");
    }

    // The red fighter's two names share one portrait, once its map is open.
    openIds(1, 120);
    // Counted because the loop would pass without checking anything if the seed held neither name.
    int redRows = 0;
    for (const DataMap& row : maps) {
        if (row.MapName != "Redko" && row.MapName != "Redki") continue;
        ++redRows;
        EXPECT_EQ(GetImageMapByName(row.MapName, row.FreeUnlock), "RedkiAvatar.png");
        EXPECT_EQ(GetImageMapByName(row.MapName, "Yes"), "UnknowAvatar.png");
    }
    EXPECT_GT(redRows, 0);
}

TEST(FreeMapRules, PicturesByLockKindSelectionAndStars) {
    struct Dot {
        std::string flag;
        bool extra, selected;
        std::string picture;
    };
    // The lock outranks the selection. A locked main dot looks the same whether selected or not,
    // and an extra dot turns green only when it is both open and selected, so gray stands for a
    // locked extra map and for an open one not chosen.
    const Dot dots[] = {
        {"Yes", false, true, "LockDot.png"},
        {"Yes", false, false, "LockDot.png"},
        {"Yes", true, true, "GrayDot.png"},
        {"No", false, true, "SelectDot.png"},
        {"No", false, false, "UnSelectDot.png"},
        {"No", true, true, "GreenDot.png"},
        {"No", true, false, "GrayDot.png"},
        // One lock test: anything but "No" is locked, for the picture too.
        {"Maybe", false, true, "LockDot.png"},
        {"", true, true, "GrayDot.png"},
    };
    for (const Dot& d : dots) {
        EXPECT_EQ(GetImageDotMap(d.flag, d.extra, d.selected), d.picture) << d.flag << d.extra << d.selected;
    }
    EXPECT_EQ(GetImageMapByName("Tornel", "Maybe"), "UnknowAvatar.png");
    EXPECT_EQ(GetImageMapByName("Tornel", "No"), "TornelAvatar.png");
    const std::pair<int, const char*> stars[] = {{-1, "Map0Star.png"}, {0, "Map0Star.png"}, {1, "Map1Star.png"},
                                                 {2, "Map2Star.png"},  {3, "Map3Star.png"}, {4, "Map0Star.png"}};
    for (const auto& [count, picture] : stars) EXPECT_EQ(GetImageStarMap(count), picture) << count;
}

// The marker goes to the row just before the first locked one, and only if that row is an extra
// map, which means an odd index. With IDs 1 to 8 open, rows 0 to 7 are open, the first locked row
// is 8 and the answer is 7. With IDs 1 to 3 open, the row before is 2, a main map, so there is no
// marker.
TEST_F(FreeMapSeedRows, TheMarkerFollowsARunOfUnlocks) {
    struct Case {
        int openTo;  // IDs 1..openTo of chapter I open
        std::optional<int> row;
    };
    const Case cases[] = {
        {1, std::nullopt},  // the first locked row is row 1, after a main map
        {2, 1},             // rows 0 and 1 open: extra map 1 is the newest
        {3, std::nullopt},  // the newest is main map 2
        {8, 7},
        {14, 13},
        {15, std::nullopt},  // the chapter is finished
        {0, std::nullopt},   // not reached: row 0 is never taken
    };
    for (const Case& c : cases) {
        // The fixture's rows keep their flags from case to case and openIds does not lock, so
        // without this the last case, 0, would still find the chapter open from 15.
        for (DataMap& row : maps) row.FreeUnlock = "Yes";
        openIds(1, c.openTo);
        EXPECT_EQ(SelectMapAddRow(chapter("Chap I")), c.row) << c.openTo;
    }
    // A flag that is neither "Yes" nor "No" is a locked row here as well.
    for (DataMap& row : maps) row.FreeUnlock = "Yes";
    openIds(1, 2);
    // Row 2 must end the run just as "Yes" does, which leaves the marker on row 1. If "Maybe"
    // counted as open, the newest open row would be main map 2 and the result would be empty.
    maps[2].FreeUnlock = "Maybe";
    EXPECT_EQ(SelectMapAddRow(chapter("Chap I")), 1);
    EXPECT_EQ(SelectMapAddRow({}), std::nullopt);
}

TEST(FreeMapRules, ChapterOfAMapAndPagingWithoutWrap) {
    // For IDs 1 to 120 the chapter's place, counted from 0, is (ID - 1) / 15: 60 gives 59 / 15 =
    // 3, chapter IV, and 61 gives 60 / 15 = 4, chapter V.
    const std::pair<int, const char*> byMap[] = {{1, "Chap I"},
                                                 {15, "Chap I"},
                                                 {16, "Chap II"},
                                                 {60, "Chap IV"},
                                                 {61, "Chap V"},
                                                 {105, "Chap VII"},
                                                 {106, "Chap VIII"},
                                                 {120, "Chap VIII"},
                                                 // Outside the eight chapters: chapter I.
                                                 {0, "Chap I"},
                                                 {121, "Chap I"},
                                                 {-7, "Chap I"}};
    for (const auto& [id, key] : byMap) EXPECT_EQ(ChapterKeyForMap(id), key) << id;

    struct Step {
        std::string from;
        int step;
        std::string to;
    };
    const Step steps[] = {{"Chap I", -1, "Chap I"},      {"Chap I", 1, "Chap II"},      {"Chap VII", 1, "Chap VIII"},
                          {"Chap VIII", 1, "Chap VIII"}, {"Chap VIII", -1, "Chap VII"}, {"Chap 2", 1, "Chap 2"}};
    // Paging stops at both ends. An unknown key such as "Chap 2" comes back unchanged here,
    // whereas FreeChapterOf turns it into chapter I.
    for (const Step& s : steps) EXPECT_EQ(StepFreeChapter(s.from, s.step), s.to) << s.from << s.step;
    EXPECT_STREQ(FreeChapterOf("chap iii").Saga, "Cryvane") << "an unknown key shows chapter I";
    EXPECT_STREQ(FreeChapterOf("Chap III").Saga, "VorthGumo");
}

TEST(FreeMapRules, LockMessageAndGradeByChapter) {
    EXPECT_EQ(LockMessage2(3, "Chap V"), "Clear Map III Chap V To Unlock");
    EXPECT_EQ(LockMessage2(2, "Chap I"), "Clear Map II Chap I To Unlock");
    EXPECT_EQ(LockMessage2(8, "Chap VIII"), "Clear Map VIII Chap VIII To Unlock");
    const std::pair<const char*, const char*> grades[] = {
        {"Chap I", "Green"}, {"Chap II", "Gold"}, {"Chap III", "Green"}, {"Chap IV", "Gold"},
        {"Chap V", "Green"}, {"Chap VI", "Gold"}, {"Chap VII", "Green"}, {"Chap VIII", "Gold"}};
    for (const auto& [key, grade] : grades) EXPECT_EQ(ChapterItemGrade(key), grade) << key;
}

TEST_F(FreeMapSeedRows, DetailOfMainExtraAndLastRows) {
    openIds(1, 120);
    struct Case {
        std::string chapter;
        int row;
    };
    for (const Case& c : {Case{"Chap I", 0}, Case{"Chap I", 1}, Case{"Chap II", 6}, Case{"Chap IV", 7},
                          Case{"Chap V", 14}, Case{"Chap VIII", 14}}) {
        SCOPED_TRACE(c.chapter + " row " + std::to_string(c.row));
        const std::vector<DataMap> rows = chapter(c.chapter);
        const DataMap& row = rows[static_cast<size_t>(c.row)];
        const FreeMapDetail detail = DetailOf(rows, c.row, c.chapter);
        // An extra map borrows the portrait of the main map before it: c.row % 2 is 1 for odd
        // rows, so row 7 uses row 6, while rows 6 and 14 use their own.
        const DataMap& portrait = rows[static_cast<size_t>(c.row - c.row % 2)];
        EXPECT_EQ(detail.Avatar, GetImageMapByName(portrait.MapName, "No"));
        EXPECT_EQ(detail.Money, std::to_string(row.MoneyDrop));
        EXPECT_EQ(detail.Exp, std::to_string(row.MapExp));
        // The last row's picture name carries the level but no grade, so it is built the same way
        // in chapters V and VIII although their grades differ.
        if (c.row == 14) {
            EXPECT_EQ(row.ItemTypeDrop, "Random");
            EXPECT_EQ(detail.Item, "RandomItem" + std::to_string(row.ItemDropLv) + "Sao.png");
        } else {
            EXPECT_EQ(detail.Item,
                      ChapterItemGrade(c.chapter) + row.ItemTypeDrop + std::to_string(row.ItemDropLv) + "Sao.png");
        }
    }
    // The seed's first rows, spelt out.
    const std::vector<DataMap> first = chapter("Chap I");
    const FreeMapDetail extra1 = DetailOf(first, 1, "Chap I");
    EXPECT_EQ(extra1.Avatar, "TornelAvatar.png");
    EXPECT_EQ(extra1.Money, "55");
    EXPECT_EQ(extra1.Exp, "110");
    EXPECT_EQ(extra1.Item, "GreenGlove1Sao.png");
    // These are still chapter I's rows: the grade follows the key and not the rows, so a caller
    // must pass the key that belongs to them.
    EXPECT_EQ(DetailOf(first, 1, "Chap II").Item, "GoldGlove1Sao.png");
    EXPECT_EQ(DetailOf(first, 15, "Chap I").Money, "") << "no row, nothing to show";
}

// The paths as the layouts of chapters I and II give them in design points.
TEST(FreeMapRules, ChapterLayoutsAndBackgrounds) {
    // The path tables hold offsets from this point: map 1 of chapter I, at x 107, is stored as 107
    // - 667 = -560.
    const engine::Vec2 centre(667, 384);
    struct MainMap {
        float x, button, avatar, stars;
    };
    const MainMap chapterI[] = {{107, 384, 484, 344},  {197, 154, 254, 114}, {367, 284, 384, 244},
                                {591, 334, 434, 294},  {737, 164, 268, 124}, {927, 344, 444, 304},
                                {1107, 154, 254, 114}, {1247, 374, 474, 334}};
    const MainMap chapterII[] = {{87, 334, 434, 294},   {207, 154, 254, 114}, {377, 344, 444, 304},
                                 {677, 384, 484, 344},  {517, 164, 264, 124}, {847, 184, 284, 144},
                                 {1067, 354, 454, 314}, {1247, 174, 274, 134}};
    const engine::Vec2 extraI[] = {{57, 244}, {307, 184}, {487, 264}, {627, 214}, {863, 224}, {981, 234}, {1237, 204}};
    const engine::Vec2 extraII[] = {{67, 194}, {327, 224}, {527, 424}, {627, 254}, {717, 164}, {973, 244}, {1137, 230}};
    // Bare pointers carry no length, so the arrays must hold eight main and seven extra entries,
    // in map order.
    auto check = [&](const char* key, const MainMap* mains, const engine::Vec2* extras) {
        SCOPED_TRACE(key);
        const ChapterPath& path = *FreeChapterOf(key).Path;
        for (size_t k = 0; k < kMainMaps; ++k) {
            const engine::Vec2 at = centre + path.Main[k];
            EXPECT_EQ(at, engine::Vec2(mains[k].x, mains[k].button)) << k + 1;
            EXPECT_FLOAT_EQ(at.y + path.AvatarRise[k], mains[k].avatar) << k + 1;
            EXPECT_FLOAT_EQ(at.y - kStarsBelow, mains[k].stars) << k + 1;
        }
        for (size_t j = 0; j < kExtraMaps; ++j) EXPECT_EQ(centre + path.Extra[j], extras[j]) << j + 1;
    };
    check("Chap I", chapterI, extraI);
    check("Chap II", chapterII, extraII);

    const std::vector<std::pair<std::string, std::string>> pictures = {
        {"Chap I", "nen1.png"}, {"Chap II", "nen4.png"}, {"Chap III", "nen5.png"}, {"Chap IV", "nen3.png"},
        {"Chap V", "nen6.png"}, {"Chap VI", "nen2.png"}, {"Chap VII", "nen1.png"}, {"Chap VIII", "nen4.png"}};
    for (const auto& [key, picture] : pictures) EXPECT_EQ(FreeChapterOf(key).Picture, picture) << key;
    // Compares the pointers and not the contents: these chapters share one table, so moving a dot
    // in chapter III moves it in chapter VI as well.
    EXPECT_EQ(FreeChapterOf("Chap VI").Path, FreeChapterOf("Chap III").Path);
    EXPECT_EQ(FreeChapterOf("Chap VII").Path, FreeChapterOf("Chap I").Path);
    EXPECT_EQ(FreeChapterOf("Chap VIII").Path, FreeChapterOf("Chap II").Path);
    // Spot checks of chapters III-V from their own tables.
    EXPECT_EQ(FreeChapterOf("Chap III").Path->Main[7], engine::Vec2(590, -210));
    EXPECT_EQ(FreeChapterOf("Chap IV").Path->Main[6], engine::Vec2(580, -20)) << "map 7 right of map 8";
    EXPECT_EQ(FreeChapterOf("Chap IV").Path->Extra[5], engine::Vec2(410, 40));
    EXPECT_EQ(FreeChapterOf("Chap V").Path->Extra[0], engine::Vec2(-530, -180));
    EXPECT_EQ(FreeChapterOf("Chap V").Path->Main[3], engine::Vec2(-70, -10));
    EXPECT_FLOAT_EQ(FreeChapterOf("Chap III").Path->AvatarRise[4], 100);
}

}  // namespace
