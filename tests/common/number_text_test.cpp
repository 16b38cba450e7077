#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "common/NumberText.h"

namespace {

using S = NumberTextStyle;

TEST(NumberTextTest, ShortensByBandWithTheStyleDecimals) {
    struct Case {
        float value;
        const char* twoDecimals;
        const char* oneDecimal;
        const char* plusOneDecimal;
    };
    const Case cases[] = {
        {0.0f, "0", "0", "+0"},
        {999.9f, "999", "999", "+999"},
        {-5.5f, "-5", "-5", "+-5"},
        {1000.0f, "1K", "1K", "+1K"},
        {1000.7f, "1K", "1K", "+1K"},  // whole by its truncation
        {1500.0f, "1.50K", "1.5K", "+1.5K"},
        {1999.0f, "2.00K", "2.0K", "+2.0K"},
        {150000.0f, "150K", "150K", "+150K"},
        {999999.0f, "1000.00K", "1000.0K", "+1000.0K"},
        {1000000.0f, "1M", "1M", "+1M"},
        {1500000.0f, "1.50M", "1.5M", "+1.5M"},
        {2500000.0f, "2.50M", "2.5M", "+2.5M"},
        {1000000000.0f, "1000M", "1000M", "+1000M"},  // one billion stays in the millions
        {1500000000.0f, "1.50B", "1.5B", "+1.5B"},
        {2000000000.0f, "2B", "2B", "+2B"},
        {3000000000.0f, "3.00B", "3.0B", "+3.0B"},  // past the int range: never whole
        {2e12f, "", "", ""},
        {std::nanf(""), "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CoverExp(c.value), c.twoDecimals) << c.value;
        EXPECT_EQ(CoverExp(c.value, S::OneDecimal), c.oneDecimal) << c.value;
        EXPECT_EQ(CoverExp(c.value, S::PlusOneDecimal), c.plusOneDecimal) << c.value;
    }
}

TEST(NumberTextTest, TopOfTheBillionsBandIsTheFloatNearestTenToTheTwelfth) {
    EXPECT_EQ(CoverExp(1e12f), "1000.00B");
    EXPECT_EQ(CoverExp(std::nextafter(1e12f, 2e12f)), "");
}

// The experience bars' label: the percentage rounded to a whole number, then "%".
TEST(NumberTextTest, PercentTextRoundsToAWholeNumber) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0%"}, {12.4f, "12%"}, {12.6f, "13%"}, {99.6f, "100%"}, {100.0f, "100%"},
    };
    for (const auto& [percent, text] : cases) EXPECT_EQ(PercentText(percent), text) << percent;
}

// "%d" of a stored stat: cut toward zero, and a damaged one far outside the
// int range held to its end, never an overflowing cast.
TEST(NumberTextTest, WholeTextCutsTowardZeroAndHoldsToTheIntRange) {
    const std::pair<float, const char*> cases[] = {
        {150.9f, "150"},
        {-12.7f, "-12"},
        {0.4f, "0"},
        {2147483520.0f, "2147483520"},  // the last float below 2^31
        {3e12f, "2147483647"},
        {1e20f, "2147483647"},
        {-1e30f, "-2147483648"},
        {INFINITY, "2147483647"},
        {-INFINITY, "-2147483648"},
        {NAN, "0"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(WholeText(value), text) << value;
}

}  // namespace
