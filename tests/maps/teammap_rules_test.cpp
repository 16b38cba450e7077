/*
 * Checks the rules behind the team map screen without opening it: the page a map is on, the
 * pictures a row gets and the honors left after a fee. Page and fee rules take plain numbers.
 * Picture rules take rows read from the seeded database in SetUp, and the tests alter copies of
 * them, so the seeds stay as read.
 */
#include <gmock/gmock.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "maps/TeamMapRules.h"
#include "tests/heroes/SeedRows.h"

namespace {

// Reads the team map rows and closes the database before the test body runs, so the tests work on
// values in memory.
class TeamMapRules : public SeedRows {
  protected:
    void SetUp() override {
        SeedRows::SetUp();
        // A fatal failure in the base SetUp leaves only that function, so it has to be checked
        // here before the database is opened.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(open());
        seeds = db()->GetDataMapTeam().rows;
        db()->CloseDB();
        // Also guards the tests' use of seeds.front() and seeds[1].
        ASSERT_EQ(seeds.size(), 64u);
    }
    std::vector<DataMapTeam> seeds;
};

TEST(TeamMapPages, PageOfAMapAndTheLastPageHeld) {
    // Ids count from 1 and pages from 0, so map 9 is on page (9 - 1) / 8 = 1. Ids outside 1-64
    // fall back to page 0.
    const std::pair<int, int> pages[] = {{1, 0},  {8, 0},  {9, 1}, {16, 1}, {17, 2}, {33, 4},
                                         {57, 7}, {64, 7}, {0, 0}, {65, 0}, {-9, 0}, {INT_MIN, 0}};
    for (const auto& [id, page] : pages) EXPECT_EQ(TeamPageOfMap(id), page) << id;
    // Nine rows need page 1, and no rows still give page 0. 200 rows would reach page 24 but are
    // held at 7.
    const std::pair<size_t, int> lasts[] = {{0, 0}, {1, 0}, {8, 0}, {9, 1}, {63, 7}, {64, 7}, {200, 7}};
    for (const auto& [rows, last] : lasts) EXPECT_EQ(TeamLastPage(rows), last) << rows;
    // Page and card both count from 0 here: 7 * 8 + 7 = 63, the last of 64 rows.
    EXPECT_EQ(TeamRowIndex(0, 0), 0u);
    EXPECT_EQ(TeamRowIndex(7, 7), 63u);
}

// Every seeded page has its Gold maps on cards 4 and 7 and its Pink map on
// card 8, which the card picture and the item follow once a map is open.
TEST_F(TeamMapRules, SeedPagesOpenedShowTheirCardPicturesAndItems) {
    for (DataMapTeam row : seeds) {
        // Before opening, a locked row gets this picture whatever its mode; map 1, already open,
        // is a Green map and gets the same one.
        EXPECT_EQ(GetMapImage(row), "MapTeam1.png") << row.ID;
        row.MapUnlock = "No";
        // Map 12 gives 11 % 8 + 1 = 4, a Gold card with MapTeam2.png.
        const int card = (row.ID - 1) % 8 + 1;
        const char* picture = card == 8 ? "MapTeam3.png" : (card == 4 || card == 7) ? "MapTeam2.png" : "MapTeam1.png";
        const char* grade = card == 8 ? "Pink" : (card == 4 || card == 7) ? "Gold" : "Green";
        EXPECT_EQ(GetMapImage(row), picture) << row.ID;
        EXPECT_EQ(GetItemDropImage(row), grade + row.ItemDrop + std::to_string(row.ItemDropLv) + "Sao.png") << row.ID;
    }
    const DataMapTeam& first = seeds.front();
    EXPECT_EQ(GetMapImage(first), "MapTeam1.png");
    EXPECT_EQ(GetIconImage(first), "LissarAvatar.png");
    EXPECT_EQ(GetStarImage(first), "MapTeam0Star.png");
    EXPECT_EQ(GetItemDropImage(first), "GreenGlove1Sao.png");
}

TEST_F(TeamMapRules, PicturesByLockModeAndStars) {
    struct Case {
        const char* unlock;
        int mode;
        int stars;
        const char* map;
        const char* icon;
        const char* star;
    };
    // For an open row, modes 2 and 1 pick their own picture and other modes fall back to
    // MapTeam1.png; star counts outside 1-3 show none. A locked row ignores both values.
    const Case cases[] = {
        {"No", 2, 3, "MapTeam3.png", "LissarAvatar.png", "MapTeam3Star.png"},
        {"No", 1, 1, "MapTeam2.png", "LissarAvatar.png", "MapTeam1Star.png"},
        {"No", 0, 2, "MapTeam1.png", "LissarAvatar.png", "MapTeam2Star.png"},
        {"No", 5, 4, "MapTeam1.png", "LissarAvatar.png", "MapTeam0Star.png"},
        {"No", -1, -1, "MapTeam1.png", "LissarAvatar.png", "MapTeam0Star.png"},
        {"Yes", 2, 3, "MapTeam1.png", "AvatarLock.png", "MapTeam0Star.png"},
        {"", 2, 3, "MapTeam1.png", "AvatarLock.png", "MapTeam0Star.png"},  // only "No" opens the pictures
    };
    for (const Case& c : cases) {
        DataMapTeam row = seeds.front();
        row.MapUnlock = c.unlock;
        row.ModeMap = c.mode;
        row.MapStar = c.stars;
        EXPECT_EQ(GetMapImage(row), c.map) << c.unlock << c.mode;
        EXPECT_EQ(GetIconImage(row), c.icon) << c.unlock << c.mode;
        EXPECT_EQ(GetStarImage(row), c.star) << c.unlock << c.stars;
    }
    EXPECT_TRUE(IsTeamMapLocked(seeds[1]));
    EXPECT_FALSE(IsTeamMapLocked(seeds[0]));
}

TEST_F(TeamMapRules, NamesThatAreNoPlainFileNameGiveNoPath) {
    // A path step, a blank, nothing at all, a slash and a dot are each refused. The portrait falls
    // back to the lock picture although the row is open, while the item gives an empty name.
    for (const char* name : {"../Lissar", "Lis sar", "", "a/b", "Lissar.png"}) {
        DataMapTeam row = seeds.front();
        row.MapName = name;
        row.ItemDrop = name;
        EXPECT_EQ(GetIconImage(row), "AvatarLock.png") << name;
        EXPECT_EQ(GetItemDropImage(row), "") << name;
    }
    EXPECT_TRUE(IsPlainName("Rellan_Vyx-2"));
}

TEST(TeamMapFee, EnoughIsEnoughAndNothingGoesBelowZero) {
    struct Case {
        int honors;
        int fee;
        // Empty means the fee is refused, which is not the same as 0 honors left.
        std::optional<int> left;
    };
    // Honors equal to the fee pay it, one less does not, and honors below 0 cannot pay even a fee
    // of 0. INT_MIN has to be refused before subtracting, as 0 - INT_MIN does not fit an int.
    const Case cases[] = {
        {1200, 150, 1050},
        {150, 150, 0},
        {149, 150, std::nullopt},
        {0, 0, 0},
        {0, 150, std::nullopt},
        {-5, 0, std::nullopt},
        {INT_MAX, 16500, INT_MAX - 16500},
        // A fee below 0 would give honors: it is never paid.
        {1200, -1, std::nullopt},
        {50000, -100000, std::nullopt},
        {0, INT_MIN, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(HonorsAfterFee(c.honors, c.fee), c.left) << c.honors << " " << c.fee;
}

}  // namespace
