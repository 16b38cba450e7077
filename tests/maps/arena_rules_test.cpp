/*
 * Pins down the arena's rules as plain functions of rows and numbers, with no screen opened: which
 * difficulty is due a star, what count it rises to, how many stars show and where, and the text of
 * the honors range. Tests that need real rows copy the seeded ones from the database in SetUp and
 * vary the copies; the others build their input by hand. The tables lean on the edges, such as
 * counts below 0, past five and at INT_MAX.
 */
#include <gmock/gmock.h>

#include <climits>
#include <optional>
#include <vector>

#include "maps/ArenaMapRules.h"
#include "tests/heroes/SeedRows.h"

namespace {

// The three seeded difficulties with their shown and earned stars changed.
class ArenaRules : public SeedRows {
  protected:
    // The base SetUp goes first, and a fatal failure there returns only from that function, so it
    // is checked before the database is opened. The rows are copied out before the database
    // closes. Exactly three are required because the honors test indexes a three-entry table by
    // row.
    void SetUp() override {
        SeedRows::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(open());
        seeds = db()->GetDataArena().rows;
        db()->CloseDB();
        ASSERT_EQ(seeds.size(), 3u);
    }
    struct Stars {
        int shown;
        int earned;
    };
    // The k-th pair goes onto a copy of the k-th seeded row, leaving its other fields and the
    // seeds themselves as they were. Pairs past the seeds get a default row, which is how a fourth
    // row can be made.
    std::vector<DataArena> with(std::initializer_list<Stars> stars) const {
        std::vector<DataArena> rows;
        size_t k = 0;
        for (const Stars& s : stars) {
            DataArena row = k < seeds.size() ? seeds[k] : DataArena{};
            row.MapsStar = s.shown;
            row.Uplv = s.earned;
            rows.push_back(row);
            ++k;
        }
        return rows;
    }
    std::vector<DataArena> seeds;
};

TEST_F(ArenaRules, TheFirstDifficultyAheadOfItsShownStarsIsRaised) {
    EXPECT_EQ(DueStarRow(seeds), std::nullopt) << "a new game has no star due";
    struct Case {
        std::vector<DataArena> rows;
        std::optional<int> due;
        const char* why;
    };
    // The expected value is a zero-based row index, not a difficulty number or a count of stars.
    const Case cases[] = {
        {with({{2, 3}, {0, 0}, {0, 1}}), 0, "Normal before Legend; Legend waits for the next visit"},
        {with({{0, 0}, {0, 2}, {0, 0}}), 1, "two stars ahead still raise once"},
        {with({{5, 5}, {1, 1}, {4, 5}}), 2, "only Legend"},
        {with({{3, 2}, {0, 0}, {0, 0}}), std::nullopt, "earned below shown is not due"},
        {with({{0, 0}, {0, 0}, {0, 0}, {0, 1}}), std::nullopt, "a row past the third is never looked at"},
        {with({{0, 0}, {0, 1}}), 1, "a short list is read as far as it goes"},
        {{}, std::nullopt, "no rows"},
    };
    for (const Case& c : cases) EXPECT_EQ(DueStarRow(c.rows), c.due) << c.why;
}

// Up to the stars earned, never past five, never lowering what is shown,
// whatever the row holds.
TEST(ArenaRulesTable, AStarUpRaisesToTheEarnedStarsUpToFive) {
    struct Case {
        int shown;
        int earned;
        int after;
        const char* why;
    };
    // Each result equals the larger of shown and the smaller of earned and 5. For shown 4 and
    // earned INT_MAX that is max(4, 5) = 5; for shown 7 and earned 9 it is max(7, 5) = 7.
    const Case cases[] = {
        {0, 0, 0, "nothing earned"},
        {0, 1, 1, "the one star earned"},
        {2, 3, 3, "the next star"},
        {0, 2, 2, "two ahead: the commit shows both"},
        {0, INT_MAX, 5, "a stored count past any star reads as five"},
        {4, INT_MAX, 5, "the fifth star"},
        {5, INT_MAX, 5, "five is the most"},
        {5, 6, 5, "an earned count past five"},
        {3, 1, 3, "earned below shown: not lowered"},
        {7, 9, 7, "a shown count past five is not lowered either"},
        {-3, 1, 1, "a shown count below 0 is raised to the stars earned"},
        {0, -1, 0, "an earned count below 0 raises nothing"},
        {INT_MAX, INT_MAX, INT_MAX, "no overflow past the int range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        DataArena row;
        row.MapsStar = c.shown;
        row.Uplv = c.earned;
        EXPECT_EQ(StarsAfterStarUp(row), c.after);
        // Ties the two rules together: a row is due exactly when a star-up would raise it. With 5
        // shown and 6 earned nothing would change, so the row is not due although earned is ahead;
        // otherwise it would be due on every visit.
        EXPECT_EQ(DueStarRow({row}), c.after > c.shown ? std::optional<int>(0) : std::nullopt);
    }
}

TEST(ArenaRulesTable, StarSlotsAndHowManyStarsShow) {
    // Slots count from 1, and a number outside 1 to 5 falls back to the first slot's x.
    const std::pair<int, float> slots[] = {{1, 330}, {2, 376.5f}, {3, 425}, {4, 471.5f},
                                           {5, 519}, {0, 330},    {6, 330}, {-1, 330}};
    for (const auto& [slot, x] : slots) EXPECT_FLOAT_EQ(StarSlotX(slot), x) << slot;

    struct Count {
        int value;
        int onCard;   // a card shows up to five
        int inPopUp;  // the pop-up shows nothing outside 1..5
    };
    // The two rules part above five: for 6 the card is capped at 5, while the pop-up shows 0.
    const Count counts[] = {{-1, 0, 0}, {0, 0, 0}, {1, 1, 1}, {3, 3, 3}, {5, 5, 5}, {6, 5, 0}, {100, 5, 0}};
    for (const Count& c : counts) {
        EXPECT_EQ(CardStarsShown(c.value), c.onCard) << c.value;
        EXPECT_EQ(DetailStarsShown(c.value), c.inPopUp) << c.value;
    }
}

TEST_F(ArenaRules, HonorsRangeIsTheBaseToEightTimesIt) {
    // The upper end is eight times the base, as in 50 * 8 = 400. For INT_MAX the product no longer
    // fits a 32-bit int, so it has to be worked out in a wider type.
    const char* seeded[] = {"50-400", "200-1600", "1000-8000"};
    for (size_t k = 0; k < seeds.size(); ++k) EXPECT_EQ(MoneyRangeText(seeds[k].MoneysDrop), seeded[k]);
    EXPECT_EQ(MoneyRangeText(0), "0-0");
    EXPECT_EQ(MoneyRangeText(125), "125-1000");
    EXPECT_EQ(MoneyRangeText(INT_MAX), "2147483647-17179869176") << "no wrap past the int range";
}

}  // namespace
