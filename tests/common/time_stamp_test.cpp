/*
 * Checks the time texts and the parsing helpers: stamps from a fixed clock, countdowns from
 * seconds, and the splitting and number reading used to take stored texts apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TimeStamp.h"
#include "engine/Clock.h"

namespace {

using Pieces = std::vector<std::string>;

TEST(TimeStampTest, StampsHaveNoLeadingZeros) {
    struct Case {
        int year, month, day, hour, minute, second;
        const char* stamp;
    };
    const Case cases[] = {
        {2024, 3, 7, 9, 5, 3, "9:5:3,7:3:2024"},
        {2024, 12, 31, 23, 59, 59, "23:59:59,31:12:2024"},
        {2024, 2, 29, 0, 0, 0, "0:0:0,29:2:2024"},
        {2025, 1, 1, 0, 0, 0, "0:0:0,1:1:2025"},
    };
    for (const Case& c : cases) {
        engine::setFixedLocalTime(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(CurrentTime(), c.stamp);
    }
    // The fixed time is global state; left in place it would reach the tests that run later.
    engine::resetClock();
}

// 3725 s is 1 h, 2 min and 5 s. Hours do not wrap at a day, so 360000 s gives 100, and a negative
// count reads as zero.
TEST(TimeStampTest, CountdownIsTwoDigitHoursMinutesSeconds) {
    EXPECT_EQ(CalculatorTime(0), "00:00:00");
    EXPECT_EQ(CalculatorTime(59), "00:00:59");
    EXPECT_EQ(CalculatorTime(3725), "01:02:05");
    EXPECT_EQ(CalculatorTime(86399), "23:59:59");
    EXPECT_EQ(CalculatorTime(360000), "100:00:00");
    EXPECT_EQ(CalculatorTime(-5), "00:00:00");
}

TEST(TimeStampTest, SplitKeepsOnlyNonEmptyPieces) {
    EXPECT_EQ(split("a;;b;", ';'), (Pieces{"a", "b"}));
    EXPECT_EQ(split("", ';'), Pieces{});
    EXPECT_EQ(split(";", ';'), Pieces{});
    EXPECT_EQ(split("No,No,No,No,No", ','), (Pieces{"No", "No", "No", "No", "No"}));
    EXPECT_EQ(split("09:00:00", ','), Pieces{"09:00:00"});
    // Splitting at ';' leaves the commas alone, so each piece can then be split at ','.
    EXPECT_EQ(split("00:00:00,00:00:0000;No,No,No,No,No", ';'), (Pieces{"00:00:00,00:00:0000", "No,No,No,No,No"}));
}

// Reading stops at the first character that is no digit, and text without a leading number gives
// 0. A leading zero does not make the number octal: "09" is 9.
TEST(TimeStampTest, StringToIntReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {{"09", 9}, {"2024", 2024}, {"0000", 0}, {"12abc", 12},
                          {"", 0},   {"abc", 0},     {" 7", 7},   {"-3", -3}};
    for (const Case& c : cases) EXPECT_EQ(StringToInt(c.text), c.value) << c.text;
}

}  // namespace
