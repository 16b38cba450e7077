/*
 * Checks the home menu's decision rules as plain calls, with dates, levels, flags and click counts
 * passed in as literals, so no scene, clock or settings store is needed. The bonus tests cover one
 * cycle: a stored record is read, the open day is picked and collected, the result is written back
 * as text, and checkReward compares that text with the current time. The sales tests go from hero
 * level to tier and from tier to page, and the last test pins the date helpers. The tests share no
 * state and can run in any order, and most of them walk a table of cases placed on both sides of a
 * limit.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "home/HomeRules.h"

namespace {

// Within a month the next day is due from nine o'clock, and the day after that at any hour. Across
// a month end the limits differ: from 31 January the bonus is still not due on 3 February at 23:00
// but is on 4 February, while from 31 December it is due on 2 January at nine.
TEST(HomeRulesTest, DailyBonusIsDueByItsOwnDateRules) {
    struct Case {
        const char* what;
        // The record is hour:minute:second, a comma, day:month:year, a semicolon and five day
        // flags. A missing semicolon or comma means not due, whereas unreadable numbers become
        // zeros and so count as a first run, which is due.
        const char* stored;
        // The same stamp layout without the flag part. Numbers need no leading zeros, so 9:0:0 and
        // 09:00:00 are the same time.
        const char* now;
        bool due;
    };
    const Case cases[] = {
        {"first run", "00:00:00,00:00:0000;No,No,No,No,No", "12:0:0,1:6:2024", true},
        {"same day, later hour", "09:00:00,7:3:2026;Yes,No,No,No,No", "23:59:0,7:3:2026", false},
        {"next day before nine", "09:00:00,7:3:2026;Yes,No,No,No,No", "8:59:0,8:3:2026", false},
        {"next day at nine", "09:00:00,7:3:2026;Yes,No,No,No,No", "9:0:0,8:3:2026", true},
        {"two days later", "09:00:00,7:3:2026;Yes,No,No,No,No", "0:0:0,9:3:2026", true},
        {"clock set back in the month", "09:00:00,14:3:2026;Yes,No,No,No,No", "12:0:0,10:3:2026", false},
        {"31 Jan, 1 Feb", "09:00:00,31:1:2026;No,No,No,No,No", "12:0:0,1:2:2026", false},
        {"31 Jan, 3 Feb", "09:00:00,31:1:2026;No,No,No,No,No", "23:0:0,3:2:2026", false},
        {"31 Jan, 4 Feb", "09:00:00,31:1:2026;No,No,No,No,No", "0:5:0,4:2:2026", true},
        {"5 Jan, 5 Feb", "09:00:00,5:1:2026;No,No,No,No,No", "10:0:0,5:2:2026", true},
        {"31 Dec, 1 Jan", "09:00:00,31:12:2024;No,No,No,No,No", "12:0:0,1:1:2025", false},
        {"31 Dec, 2 Jan before nine", "09:00:00,31:12:2024;No,No,No,No,No", "8:59:0,2:1:2025", false},
        {"31 Dec, 2 Jan at nine", "09:00:00,31:12:2024;No,No,No,No,No", "9:0:0,2:1:2025", true},
        {"28 Feb, leap day at nine", "09:00:00,28:2:2024;No,No,No,No,No", "9:0:0,29:2:2024", true},
        {"leap day, 1 Mar", "09:00:00,29:2:2024;No,No,No,No,No", "12:0:0,1:3:2024", false},
        {"leap day, 2 Mar", "09:00:00,29:2:2024;No,No,No,No,No", "0:0:0,2:3:2024", true},
        {"no flag part", "09:00:00,7:3:2026", "12:0:0,9:3:2026", false},
        {"stamp without a comma", "09:00:00;No,No,No,No,No", "12:0:0,9:3:2026", false},
        {"now without a comma", "09:00:00,7:3:2026;No,No,No,No,No", "12:0:0", false},
        {"unreadable pieces read as zeros", "a:b:c,d:e:f;No,No,No,No,No", "12:0:0,9:3:2026", true},
    };
    // All cases fail on this one line, so the case's text is what tells them apart.
    for (const Case& c : cases) EXPECT_EQ(checkReward(c.stored, c.now), c.due) << c.what;
}

TEST(HomeRulesTest, BonusCycleOffersTheFirstOpenDayAndRestartsAfterTheFifth) {
    const DayFlags none{"No", "No", "No", "No", "No"};
    const DayFlags four{"Yes", "Yes", "Yes", "Yes", "No"};
    // The offered day is a zero-based index: 0 is the first day, and two collected days give 2,
    // the third.
    EXPECT_EQ(OfferedDay(none), 0);
    EXPECT_EQ(OfferedDay(DayFlags{"Yes", "Yes", "No", "No", "No"}), 2);
    EXPECT_EQ(OfferedDay(four), 4);
    // Five collected days leave nothing to offer, which is told by an empty optional and not by an
    // index past the end.
    EXPECT_EQ(OfferedDay(DayFlags{"Yes", "Yes", "Yes", "Yes", "Yes"}), std::nullopt);
    EXPECT_EQ(CollectDay(none, 0), (DayFlags{"Yes", "No", "No", "No", "No"}));
    // Collecting the fifth day clears all five flags instead of storing five Yes, so the next
    // bonus starts again at the first day.
    EXPECT_EQ(CollectDay(four, 4), none);
    // The date comes from the current stamp but the time is replaced by nine o'clock. A bonus
    // collected at 14:30 is therefore due the next day at 9:00, not at 14:30.
    EXPECT_EQ(RewardRecordText("14:30:5,7:3:2026", DayFlags{"Yes", "Yes", "No", "No", "No"}),
              "09:00:00,7:3:2026;Yes,Yes,No,No,No");

    EXPECT_EQ(ReadRewardRecord("09:00:00,7:3:2026;Yes,No").flags, none);  // short flag part
    // A sixth piece does not spoil the record: the second flag still reads Yes, unlike a short
    // list, which falls back to five No.
    EXPECT_EQ(ReadRewardRecord("09:00:00,7:3:2026;Yes,Yes,No,No,No,Extra").flags[1], "Yes");
    EXPECT_FALSE(ReadRewardRecord("garbage").readable);
}

// The offer opens again 24 hours after the purchase, compared by hour and minute. Seconds are left
// out: bought at 20:30:05, it opens the next day at 20:30:00, five seconds short of a full day. A
// stamp of zeros means open, but a stamp or a current time without its date part means closed.
TEST(HomeRulesTest, SalesOfferOpensADayAfterThePurchase) {
    struct Case {
        const char* stamp;
        const char* now;
        bool open;
    };
    const Case cases[] = {
        {"00:00:00,00:00:0000", "12:0:0,1:6:2024", true},
        {"20:0:0,14:6:2024", "23:0:0,14:6:2024", false},
        {"20:0:0,14:6:2024", "19:59:0,15:6:2024", false},
        {"20:0:0,14:6:2024", "20:0:0,15:6:2024", true},
        {"20:0:0,14:6:2024", "0:0:0,16:6:2024", true},
        // A purchase at 20:30: the next day's offer opens at 20:30, not before.
        {"20:30:5,14:6:2024", "20:29:59,15:6:2024", false},
        {"20:30:5,14:6:2024", "20:30:0,15:6:2024", true},
        {"", "12:0:0,1:6:2024", true},
        {"20:0:0", "12:0:0,1:6:2024", false},
        {"20:0:0,14:6:2024", "12:0:0", false},  // a now without its date part
    };
    for (const Case& c : cases) EXPECT_EQ(SalesDue(c.stamp, c.now), c.open) << c.stamp << " / " << c.now;
}

TEST(HomeRulesTest, SalesTiersFollowTheHeroLevel) {
    struct Case {
        int level;
        int tier;
        int gearPrice;
        int expPrice;
        const char* firstGear;
        const char* strike;
    };
    // Both ends of each level band are tried: 0 to 10 is tier 1, 11 to 20 tier 2, 21 to 30 tier 3,
    // 31 to 50 tier 4, and 51 stands for tier 5. Moving a limit by one level breaks a row here.
    const Case cases[] = {
        {0, 1, 100, 220, "GoldGlove2Sao.png", "___"},     {10, 1, 100, 220, "GoldGlove2Sao.png", "___"},
        {11, 2, 350, 850, "GoldGlove3Sao.png", "___"},    {20, 2, 350, 850, "GoldGlove3Sao.png", "___"},
        {21, 3, 1000, 3000, "GoldGlove4Sao.png", "____"}, {30, 3, 1000, 3000, "GoldGlove4Sao.png", "____"},
        {31, 4, 3200, 9600, "GoldGlove5Sao.png", "____"}, {50, 4, 3200, 9600, "GoldGlove5Sao.png", "____"},
        {51, 5, 9000, 20000, "UniqueGlove.png", "____"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SalesTier(c.level), c.tier) << c.level;
        const SalesPage gear = SalesPageOf(c.tier, 0);
        EXPECT_EQ(gear.price, c.gearPrice) << c.level;
        EXPECT_EQ(gear.pictures[0], c.firstGear) << c.level;
        // Gear is one star above its tier, so tier 1 sells two-star pieces and tier 5 six-star
        // ones.
        EXPECT_EQ(gear.star, c.tier + 1);
        // The count text is a C string, so its characters must be compared; EXPECT_EQ would
        // compare the pointers.
        EXPECT_STREQ(gear.countText, "x1");
        EXPECT_EQ(StrikeText(gear.price), c.strike) << c.level;
        EXPECT_EQ(SalesPageOf(c.tier, 1).price, c.expPrice) << c.level;
    }
    // The crossed-out old price is twice the current one.
    EXPECT_EQ(OldPriceText(100), "200");
    // The strike line follows the length of the doubled price: 499 gives 998 and three
    // underscores, 500 gives 1000 and four. It grows no further, as the 9000 row above shows,
    // where the old price has five digits.
    EXPECT_EQ(StrikeText(499), "___");
    EXPECT_EQ(StrikeText(500), "____");

    const SalesPage firstExp = SalesPageOf(1, 1);
    EXPECT_EQ(firstExp.expRows, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(firstExp.expCount, 10);
    EXPECT_EQ(firstExp.pictures, (std::array<std::string, 3>{"BeanExp.png", "PackBean.png", "LargeBean.png"}));
    EXPECT_STREQ(firstExp.countText, "x10");
    const SalesPage topExp = SalesPageOf(5, 1);
    EXPECT_EQ(topExp.expRows, std::vector<int>{6});
    EXPECT_EQ(topExp.expCount, 30);
    EXPECT_EQ(topExp.pictures[2], "EnergyExtractor.png");
    EXPECT_EQ(SalesPageOf(4, 1).pictures[2], "EnergyExtractor.png");
}

// The offer table row by row: both pages of each tier, every picture and
// what the purchase hands out.
TEST(HomeRulesTest, EverySalesPageShowsAndHandsOutItsRow) {
    using Pictures = std::array<std::string, 3>;
    struct Row {
        int tier;
        Pictures gear;
        Pictures exp;
        // Experience rows are numbered from 1, and the count below is added to each of them.
        std::vector<int> expRows;
        int expCount;
    };
    const Row rows[] = {
        {1,
         {"GoldGlove2Sao.png", "GoldArmor2Sao.png", "GoldBoot2Sao.png"},
         {"BeanExp.png", "PackBean.png", "LargeBean.png"},
         {1, 2, 3},
         10},
        {2,
         {"GoldGlove3Sao.png", "GoldArmor3Sao.png", "GoldBoot3Sao.png"},
         {"PackBean.png", "LargeBean.png", "Lumaflask.png"},
         {2, 3, 4},
         10},
        {3,
         {"GoldGlove4Sao.png", "GoldArmor4Sao.png", "GoldBoot4Sao.png"},
         {"LargeBean.png", "Lumaflask.png", "ScaleWalter.png"},
         {3, 4, 5},
         10},
        {4,
         {"GoldGlove5Sao.png", "GoldArmor5Sao.png", "GoldBoot5Sao.png"},
         {"Lumaflask.png", "ScaleWalter.png", "EnergyExtractor.png"},
         {4, 5, 6},
         10},
        {5,
         {"UniqueGlove.png", "UniqueArmor.png", "UniqueBoot.png"},
         {"EnergyExtractor.png", "EnergyExtractor.png", "EnergyExtractor.png"},
         {6},
         30},
    };
    for (const Row& row : rows) {
        // The checks in this loop carry no message of their own, so the trace names the tier in a
        // failure.
        SCOPED_TRACE(row.tier);
        const SalesPage gear = SalesPageOf(row.tier, 0);
        EXPECT_EQ(gear.pictures, row.gear);
        // An empty row list marks the gear page as handing out no experience.
        EXPECT_TRUE(gear.expRows.empty());
        EXPECT_STREQ(gear.countText, "x1");
        const SalesPage exp = SalesPageOf(row.tier, 1);
        EXPECT_EQ(exp.pictures, row.exp);
        EXPECT_EQ(exp.expRows, row.expRows);
        EXPECT_EQ(exp.expCount, row.expCount);
        // The text counts one picture, not the whole pack. The top tier shows the same picture
        // three times at x10, which matches the 30 it adds to its single row.
        EXPECT_STREQ(exp.countText, "x10");
        // Any page other than 0 is the experience page.
        EXPECT_EQ(SalesPageOf(row.tier, 2).pictures, row.exp);
    }
}

// Only the day of the month is compared, and a different number is a new day even when it is
// smaller, as from 31 to 1. A test for a larger number would miss each month end.
TEST(HomeRulesTest, AdClickDayTurnsOnTheNextCalendarDay) {
    struct Case {
        const char* what;
        int stored;
        int today;
        bool newDay;
    };
    const Case cases[] = {
        {"same day", 15, 15, false},
        {"next day", 14, 15, true},
        {"31st to the 1st", 31, 1, true},
        {"28 Feb to 1 Mar", 28, 1, true},
        {"leap day to 1 Mar", 29, 1, true},
        {"30 Apr to 1 May", 30, 1, true},
        {"a skipped month end: 15th to the 1st", 15, 1, true},
        {"31 Dec to 1 Jan", 31, 1, true},
        {"first run's 1 on the 1st", 1, 1, false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsNewAdDay(c.stored, c.today), c.newDay) << c.what;
}

TEST(HomeRulesTest, GiftButtonAnswersByVideoStoryAndClicks) {
    struct Case {
        const char* what;
        bool video;
        int clicks;
        bool storyOpen;
        bool showAd;
        bool loaded;
        GiftAnswer answer;
        bool label;
    };
    using A = GiftAnswer;
    // Without a video the locked story is answered before the click limit, so 30 clicks still give
    // NoReward. The limit lies between 20 clicks, which still earn an offer or a gift, and 21,
    // which end them even with a video ready. The label needs a gift notice, adverts switched on
    // and a loaded banner together.
    const Case cases[] = {
        {"video ready at 20 clicks, story locked", true, 20, false, true, true, A::VideoOffer, false},
        {"video ready at 21 clicks", true, 21, true, true, true, A::EndOfGifts, false},
        {"no video, story locked", false, 0, false, true, true, A::NoReward, false},
        {"no video, story locked, many clicks", false, 30, false, true, true, A::NoReward, false},
        {"story open, 21 clicks", false, 21, true, true, true, A::EndOfGifts, false},
        {"story open, banner loaded", false, 20, true, true, true, A::GiftNotice, true},
        {"story open, no banner", false, 3, true, true, false, A::GiftNotice, false},
        {"story open, ads off", false, 3, true, false, true, A::GiftNotice, false},
    };
    for (const Case& c : cases) {
        const GiftDecision d = DecideGift(c.video, c.clicks, c.storyOpen, c.showAd, c.loaded);
        EXPECT_EQ(d.answer, c.answer) << c.what;
        EXPECT_EQ(d.showLabel, c.label) << c.what;
    }
    EXPECT_STREQ(GiftText(A::EndOfGifts), "End Reward,See You Tomorrow! Thanks");
}

// Both buttons are routed by what the box shows at that moment, so Cancel ends a rate request only
// when the request itself is on screen.
TEST(HomeRulesTest, MessageBoxButtonsRouteByWhatItShows) {
    struct Case {
        const char* what;
        BoxReason reason;
        OkAction ok;
        bool cancelEndsRate;
    };
    const Case cases[] = {
        {"rate request", BoxReason::RateRequest, OkAction::RateApp, true},
        {"notice", BoxReason::Notice, OkAction::CloseNotice, false},
        {"video offer", BoxReason::VideoOffer, OkAction::PlayVideo, false},
        // A question such as "Not Enough Gems !!!", also while a rate
        // request waits unseen: it only closes.
        {"question", BoxReason::Question, OkAction::Close, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RouteOk(c.reason), c.ok) << c.what;
        EXPECT_EQ(CancelEndsRateRequest(c.reason), c.cancelEndsRate) << c.what;
    }
}

TEST(HomeRulesTest, DateHelpersKeepTheirWorkedExamples) {
    // Minutes are counted from the first day's midnight, so the next day adds 24 to the hour:
    // 33:00 less 9:00 is 1440 minutes and passes, while 32:59 gives 1439 and fails.
    EXPECT_TRUE(checkHour(9, 0, 9 + 24, 0, 1440));
    EXPECT_FALSE(checkHour(9, 0, 8 + 24, 59, 1440));
    EXPECT_FALSE(checkLongHour(0, 0, 0, 0, 0, 2024, 6, 1, 12, 0, 24));
    EXPECT_TRUE(checkLongHour(2023, 6, 1, 9, 0, 2024, 6, 1, 9, 0, 24));  // a later year, not December
    EXPECT_TRUE(checkLongHour(2024, 3, 1, 9, 0, 2024, 3, 4, 9, 0, 24));  // same month, three days on
    // Inside one month two full days do not pass here, though three do; the daily bonus itself is
    // due sooner, from 7 to 9 March.
    EXPECT_FALSE(checkLongHour(2024, 3, 1, 9, 0, 2024, 3, 3, 9, 0, 24));
    const std::optional<StampFields> first = ReadStamp("00:00:00,00:00:0000");
    // This must be an assertion that stops the test, because the next line reads through the
    // optional. A stamp of zeros is readable and reports itself as zero, which keeps it apart from
    // a text without a comma, which gives no value.
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(first->IsZero());
    EXPECT_FALSE(ReadStamp("12:00:00").has_value());
}

}  // namespace
