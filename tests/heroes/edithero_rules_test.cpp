/*
 * Pins the rules behind the hero outfit screen: how pieces fall into pages of six, which currency
 * a price takes, where pictures stand, which action a chosen piece gets and which names may form a
 * frame name. Most tests feed literal values to free functions and need no database. The last one
 * reads the seeded catalogue through the database fixture and checks how it splits by type.
 */
#include <gmock/gmock.h>

#include "heroes/EditHeroRules.h"
#include "tests/data/DatabaseFixture.h"

namespace {

using ::testing::ElementsAre;

TEST(EditHeroRules, PagesHoldSixPiecesAndShowTheArrowsTheyNeed) {
    // PageCount gives the index of the last page, not the number of pages: 6 pieces fit on page 0,
    // a seventh opens page 1, and no pieces give -1.
    const std::pair<int, int> counts[] = {{0, -1}, {1, 0}, {6, 0}, {7, 1}, {12, 1}, {13, 2}, {18, 2}};
    for (const auto& [pieces, last] : counts) EXPECT_EQ(PageCount(pieces), last) << pieces;
    struct Case {
        int pieces, page, count;
        bool left, right;
    };
    // Of 13 pieces, page 1 holds pieces 7 to 12, so it is full and has a neighbour on both sides.
    // A page outside the range, such as 1 or -1 for 6 pieces, comes back with no pieces and no
    // arrows.
    const Case cases[] = {
        {6, 0, 6, false, false}, {7, 0, 6, false, true},  {7, 1, 1, true, false},
        {12, 1, 6, true, false}, {13, 1, 6, true, true},  {11, 1, 5, true, false},
        {0, 0, 0, false, false}, {6, 1, 0, false, false}, {6, -1, 0, false, false},
    };
    for (const Case& c : cases) {
        const CataloguePage page = PageFor(c.pieces, c.page);
        EXPECT_EQ(page.count, c.count) << c.pieces << " pieces, page " << c.page;
        EXPECT_EQ(page.left, c.left) << c.pieces << " pieces, page " << c.page;
        EXPECT_EQ(page.right, c.right) << c.pieces << " pieces, page " << c.page;
    }
}

TEST(EditHeroRules, PriceCurrencyFormRowsAndPicturePlaces) {
    EXPECT_EQ(CurrencyForPrice(80), OutfitCurrency::Gems);
    EXPECT_EQ(CurrencyForPrice(499), OutfitCurrency::Gems);
    EXPECT_EQ(CurrencyForPrice(500), OutfitCurrency::Honors);
    EXPECT_EQ(FormIndex(false, false, false), 0);
    EXPECT_EQ(FormIndex(true, false, false), 1);
    EXPECT_EQ(FormIndex(false, true, false), 2);
    EXPECT_EQ(FormIndex(false, false, true), 3);
    EXPECT_EQ(FormIndex(false, true, true), 2) << "tested in form order";
    struct Case {
        OutfitType type;
        int box;
        float x, y;
    };
    // The points fit two rows of three boxes, 0 to 2 above 3 to 5, with 240 between the rows.
    // Columns step by 240 and then 230: Hair box 0 at x 657 puts box 5, in the third column, at
    // 1127.
    const Case places[] = {{OutfitType::Hair, 0, 657, 364},  {OutfitType::Hair, 5, 1127, 124},
                           {OutfitType::Shirt, 1, 877, 424}, {OutfitType::Shirt, 3, 637, 184},
                           {OutfitType::Pant, 2, 1117, 524}, {OutfitType::Pant, 4, 887, 284}};
    for (const Case& c : places) {
        const DesignPoint at = PiecePicturePoint(c.type, c.box);
        EXPECT_FLOAT_EQ(at.x, c.x) << OutfitTypeName(c.type) << " box " << c.box;
        EXPECT_FLOAT_EQ(at.y, c.y) << OutfitTypeName(c.type) << " box " << c.box;
    }
}

TEST(EditHeroRules, AChosenPieceGetsTheActionThatFitsIt) {
    DataEditItem hair;
    hair.EditName = "TocGodDo";
    hair.EditType = "Hair";
    DataEditHero base{1, "TocGodDo", "No", "QuanVX"};
    DataEditHero other{2, "No", "No", "QuanVX"};
    struct Case {
        const char* unlock;
        const DataEditHero* row;
        OutfitType type;
        OutfitAction action;
    };
    // The lock is tested before wearing: the first row's piece is worn by `base` yet still gets
    // Unlock. A null row counts as wearing nothing, and the Shirt row gives Equip because the name
    // is compared with that type's column only.
    const Case cases[] = {
        {"Yes", &base, OutfitType::Hair, OutfitAction::Unlock}, {"No", &base, OutfitType::Hair, OutfitAction::Drop},
        {"No", &other, OutfitType::Hair, OutfitAction::Equip},   // wearing is per form
        {"Maybe", &base, OutfitType::Hair, OutfitAction::Drop},  // anything but "Yes" is owned
        {"No", nullptr, OutfitType::Hair, OutfitAction::Equip}, {"No", &base, OutfitType::Shirt, OutfitAction::Equip},
    };
    for (const Case& c : cases) {
        hair.EditUnlock = c.unlock;
        EXPECT_EQ(ActionFor(hair, c.row, c.type), c.action) << c.unlock;
    }
    DataEditHero row = base;
    // OutfitColumn returns a reference into the row, so assigning to it changes the field itself.
    OutfitColumn(row, OutfitType::Pant) = "No";
    EXPECT_EQ(row.Pant, "No");
    EXPECT_EQ(OutfitColumn(row, OutfitType::Hair), "TocGodDo");
}

TEST(EditHeroRules, OnlyPlainNamesBecomeFrameNames) {
    // Letters, digits, underscore and hyphen pass; an empty name, a space, a slash, a percent sign
    // or a dot does not.
    const std::pair<const char*, bool> names[] = {
        {"TocGodDo", true}, {"Quan_VX-4", true}, {"", false},      {"../Toc", false},
        {"Toc God", false}, {"Toc/x", false},    {"Toc%s", false}, {"Toc.plist", false},
    };
    for (const auto& [name, plain] : names) EXPECT_EQ(IsPlainName(name), plain) << name;
    EXPECT_EQ(PreviewFrameName("AoVX"), "AoVX_luyenluc_00.png");
    // A name that is not plain yields an empty optional, so callers must test it before use.
    EXPECT_FALSE(PreviewFrameName("Ao VX").has_value());
}

using EditHeroSeedRules = DatabaseTest;

TEST_F(EditHeroSeedRules, TheSeedCatalogueSortsIntoTwoPagesPerType) {
    openSeeded();
    // A fatal assertion inside a helper ends only that helper, so the test has to stop here
    // itself.
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<DataEditItem> items = db()->GetDataEditItem().rows;
    db()->CloseDB();
    const std::vector<DataEditItem> hair = SortByType(items, "Hair");
    const std::vector<DataEditItem> shirts = SortByType(items, "Shirt");
    const std::vector<DataEditItem> pants = SortByType(items, "Pant");
    EXPECT_EQ(hair.size(), 11u);
    EXPECT_EQ(shirts.size(), 10u);
    EXPECT_EQ(pants.size(), 8u);
    // These literals repeat the sizes above: 11, 10 and 8 pieces leave 5, 4 and 2 for the second
    // page. A changed seed needs both sets updated.
    EXPECT_EQ(PageFor(11, 1).count, 5);
    EXPECT_EQ(PageFor(10, 1).count, 4);
    EXPECT_EQ(PageFor(8, 1).count, 2);
    EXPECT_EQ(hair.front().EditName, "TocGodDo");
    EXPECT_EQ(pants.back().EditName, "QuanNhen");
    EXPECT_TRUE(SortByType(items, "hair").empty()) << "types match exactly";
}

}  // namespace
