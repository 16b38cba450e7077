#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Random.h"

namespace {

TEST(Random, SameSeedGivesTheSameDraws) {
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 20; ++i) {
            values.push_back(static_cast<float>(engine::random(0, 1000)));
            values.push_back(engine::random(-2.0f, 2.0f));
            values.push_back(engine::rand_0_1());
        }
        return values;
    };
    engine::seedRandom(1234);
    const auto first = draw();
    engine::seedRandom(1234);
    EXPECT_EQ(draw(), first);
    engine::seedRandom(4321);
    EXPECT_NE(draw(), first);
}

// Answered draws take the answer for the ranges it names and leave the
// generator alone; the other ranges draw on as the seed gives them, and an
// empty answer ends it.
TEST(Random, AnsweredDrawsTakeTheirAnswerAndLeaveTheOthers) {
    engine::seedRandom(42);
    std::vector<int> plain;
    for (int i = 0; i < 4; ++i) plain.push_back(engine::random(0, 9));
    engine::seedRandom(42);
    engine::answerDraws([](int lo, int hi) -> std::optional<int> {
        if (lo == 1 && hi == 6) return 6;
        return std::nullopt;
    });
    std::vector<int> answered;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(engine::random(1, 6), 6);
        EXPECT_EQ(engine::random(6, 1), 6) << "the bounds are swapped first";
        answered.push_back(engine::random(0, 9));
    }
    engine::answerDraws({});
    EXPECT_EQ(answered, plain);
    engine::seedRandom(42);
    EXPECT_EQ(engine::random(0, 9), plain[0]);
}

// A seed gives the same draws with every standard library: the generator's
// outputs are the standard's (its 10000th from the default seed is
// 4123659995), an int is an output below the last whole multiple of the
// range, taken modulo the range, and a float is built from 53 bits of two
// outputs. The values here were worked out from those rules alone.
TEST(Random, ASeedReplaysTheSameDrawsOnEveryPlatform) {
    engine::seedRandom(42);
    std::vector<int> digits;
    for (int i = 0; i < 10; ++i) digits.push_back(engine::random(0, 9));
    EXPECT_EQ(digits, (std::vector<int>{2, 7, 6, 4, 6, 5, 0, 4, 0, 3}));
    engine::seedRandom(42);
    std::vector<int> dice;
    for (int i = 0; i < 6; ++i) dice.push_back(engine::random(6, 1));
    for (int i = 0; i < 3; ++i) dice.push_back(engine::random(-1000, 1000));
    EXPECT_EQ(dice, (std::vector<int>{1, 6, 5, 5, 1, 6, 654, -161, -930}));

    // The full int range takes an output as it is, shifted down by 2^31; one
    // value still takes an output; the 2^31 + 1 values from -1 to INT_MAX
    // draw again for an output of 2^31 + 1 or more, here 2555999780,
    // 3835609271 and 4240428159.
    engine::seedRandom(2024);
    std::vector<int> wide;
    for (int i = 0; i < 3; ++i) wide.push_back(engine::random(INT_MIN, INT_MAX));
    wide.push_back(engine::random(5, 5));
    for (int i = 0; i < 4; ++i) wide.push_back(engine::random(-1, INT_MAX));
    for (int i = 0; i < 3; ++i) wide.push_back(engine::random(-7, -3));
    EXPECT_EQ(wide, (std::vector<int>{378019464, 1104465402, 855165536, 5, 808106522, 188156349, 880549672, 455536576,
                                      -3, -6, -4}));

    engine::seedRandom(7);
    const float floats[] = {-1.694766879081726f, 1.1196751594543457f, -0.2463630735874176f, 0.8938606977462769f};
    for (float want : floats) EXPECT_FLOAT_EQ(engine::random(-2.0f, 2.0f), want);
    engine::seedRandom(7);
    for (float want : {0.07630828768014908f, 0.7799187898635864f, 0.4384092390537262f})
        EXPECT_FLOAT_EQ(engine::rand_0_1(), want);
}

TEST(Random, IntegersStayWithinTheirBoundsAndReachBoth) {
    struct Case {
        int lo, hi, min, max;
    };
    const Case cases[] = {
        {1, 4, 1, 4},  // the battle music pick
        {0, 1, 0, 1},  // a coin toss
        {5, 5, 5, 5},  // one value only
        {4, 1, 1, 4},  // bounds the wrong way round are swapped
        {-3, 3, -3, 3}, {0, 0, 0, 0},
    };
    engine::seedRandom(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "random(" << c.lo << ", " << c.hi << ")");
        std::set<int> seen;
        for (int i = 0; i < 500; ++i) {
            const int value = engine::random(c.lo, c.hi);
            ASSERT_GE(value, c.min);
            ASSERT_LE(value, c.max);
            seen.insert(value);
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min + 1));  // every value comes up
    }
}

TEST(Random, FloatsStayWithinTheirBounds) {
    struct Case {
        float a, b, min, max;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 0.0f, 1.0f}, {-5.0f, 5.0f, -5.0f, 5.0f}, {3.0f, -1.0f, -1.0f, 3.0f}, {2.5f, 2.5f, 2.5f, 2.5f}};
    engine::seedRandom(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "random(" << c.a << ", " << c.b << ")");
        for (int i = 0; i < 1000; ++i) {
            const float value = engine::random(c.a, c.b);
            ASSERT_GE(value, c.min);
            ASSERT_LE(value, c.max);
        }
    }
    for (int i = 0; i < 1000; ++i) {
        const float value = engine::rand_0_1();
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
    }
}

class ClockTest : public ::testing::Test {
  protected:
    void TearDown() override { engine::resetClock(); }
};

TEST_F(ClockTest, AFixedLocalTimeReadsBackFieldByFieldInAnyTimeZone) {
    struct Case {
        int year, month, day, hour, minute, second;
    };
    const Case times[] = {{2024, 3, 7, 9, 5, 3}, {2024, 12, 31, 23, 59, 59}, {2019, 1, 1, 0, 0, 0}};
    const char* zones[] = {"UTC0", "EST5EDT,M3.2.0,M11.1.0", "<+07>-7"};
    const char* previous = std::getenv("TZ");
    const std::string saved = previous ? previous : "";
    for (const char* zone : zones) {
        setenv("TZ", zone, 1);
        tzset();
        for (const Case& t : times) {
            SCOPED_TRACE(testing::Message() << zone << " " << t.year << "-" << t.month << "-" << t.day << " " << t.hour
                                            << ":" << t.minute << ":" << t.second);
            engine::setFixedLocalTime(t.year, t.month, t.day, t.hour, t.minute, t.second);
            const std::tm local = engine::localTime();
            EXPECT_EQ(local.tm_year + 1900, t.year);
            EXPECT_EQ(local.tm_mon + 1, t.month);
            EXPECT_EQ(local.tm_mday, t.day);
            EXPECT_EQ(local.tm_hour, t.hour);
            EXPECT_EQ(local.tm_min, t.minute);
            EXPECT_EQ(local.tm_sec, t.second);
        }
    }
    if (previous)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(ClockTest, AClockOfTheTestsReplacesTheSystemClockUntilReset) {
    engine::setFixedTime(86400);
    EXPECT_EQ(engine::now(), 86400);
    EXPECT_EQ(engine::now(), 86400);  // a fixed clock stands still

    std::time_t ticking = 1000;
    engine::setClock([&ticking] { return ticking += 60; });
    EXPECT_EQ(engine::now(), 1060);
    EXPECT_EQ(engine::now(), 1120);

    engine::resetClock();
    const std::time_t system = std::time(nullptr);
    EXPECT_LE(std::abs(static_cast<long long>(engine::now() - system)), 5);
}

TEST(Device, VibrateOnlyCountsTheRequests) {
    engine::resetVibrateRecord();
    EXPECT_EQ(engine::vibrateCount(), 0);
    EXPECT_FLOAT_EQ(engine::lastVibrateDuration(), 0.0f);
    engine::vibrate(0.5f);
    engine::vibrate(0.25f);
    EXPECT_EQ(engine::vibrateCount(), 2);
    EXPECT_FLOAT_EQ(engine::lastVibrateDuration(), 0.25f);
    engine::resetVibrateRecord();
    EXPECT_EQ(engine::vibrateCount(), 0);
}

}  // namespace
