#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include "SoakDriver.h"
#include "support/ScratchDir.h"

// Random play of the whole game from a fresh install, with stretches of a
// full disk. The seed and the stretch of game time come from
// VANTOREL_SOAK_SEED and VANTOREL_SOAK_SECONDS (an hour unless they say
// otherwise); a fault prints the seed and the step that replay it, and
// VANTOREL_SOAK_TRACE prints every step.
namespace {

using ::testing::HasSubstr;

// Game time is cheap headless: the hour of `make soak` takes seconds.
constexpr double kSoakSeconds = static_cast<double>(soak::SoakSettings::kDefaultSeconds);
constexpr std::uint32_t kDefaultSeed = soak::SoakSettings::kDefaultSeed;

soak::SoakReport soakFor(std::uint32_t seed, double seconds, bool seasoned = false) {
    engine::test::ScratchDir data;
    EXPECT_FALSE(data.path().empty());
    soak::SoakOptions options;
    options.seed = seed;
    options.gameSeconds = seconds;
    options.seasoned = seasoned;
    return soak::SoakDriver(options, data.path().string()).run();
}

std::string faultText(const soak::SoakReport& report) {
    if (!report.fault) return {};
    return "step " + std::to_string(report.fault->step) + " of seed " + std::to_string(report.fault->seed) + " on " +
           report.fault->screen + " (" + report.fault->action + "): " + report.fault->what;
}

// A new install and a player past every tutorial with currency to spend.
class Soak : public ::testing::TestWithParam<bool> {};

TEST_P(Soak, RandomPlayKeepsTheGameWhole) {
    const soak::SoakSettings settings =
        soak::readSoakSettings(std::getenv("VANTOREL_SOAK_SEED"), std::getenv("VANTOREL_SOAK_SECONDS"));
    if (!settings.error.empty()) GTEST_FAIL() << "soak: " << settings.error << "; nothing was played";
    const std::uint32_t seed = settings.seed;
    const auto seconds = static_cast<double>(settings.seconds);
    std::cout << "soak: seed " << seed << (GetParam() ? ", a seasoned player\n" : ", a new install\n");
    const soak::SoakReport report = soakFor(seed, seconds, GetParam());
    soak::printReport(report, std::cout);
    if (std::getenv("VANTOREL_SOAK_TRACE") != nullptr) {
        for (std::size_t step = 0; step < report.trace.size(); ++step)
            std::cout << "soak:   step " << step + 1 << ": " << report.trace[step] << '\n';
    }
    EXPECT_FALSE(report.fault) << faultText(report);
    EXPECT_GE(report.gameSeconds, seconds);
    EXPECT_GT(report.screens.size(), 1u) << "the soak never left its first screen";
    EXPECT_GT(report.failingStretches, 0) << "the stores never refused a write";
}

INSTANTIATE_TEST_SUITE_P(Players, Soak, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Seasoned" : "NewInstall"; });

// A player past the tutorials can go everywhere: the battles seen through
// reach the result screen, a picked team the team battle. Random play may miss
// a screen in one hour of one seed, so three seeds together must reach all
// twenty.
TEST(SoakCoverage, SeasonedPlayersReachEveryScreen) {
    std::set<std::string> reached;
    long battlesSeenThrough = 0;
    for (std::uint32_t seed = kDefaultSeed; seed < kDefaultSeed + 3; ++seed) {
        const soak::SoakReport report = soakFor(seed, kSoakSeconds, true);
        EXPECT_FALSE(report.fault) << faultText(report);
        reached.insert(report.reached.begin(), report.reached.end());
        battlesSeenThrough += report.battlesSeenThrough;
    }
    EXPECT_GT(battlesSeenThrough, 0);
    std::vector<std::string> missing;
    for (const std::string& screen : soak::AllScreens()) {
        if (!reached.contains(screen)) missing.push_back(screen);
    }
    EXPECT_THAT(missing, ::testing::IsEmpty()) << "not reached by the seasoned players of seeds " << kDefaultSeed
                                               << " to " << kDefaultSeed + 2 << " (" << kSoakSeconds << " s each)";
}

// A fault is only worth its seed when the seed plays the same steps again.
TEST(SoakReplay, ASeedReplaysTheSameSteps) {
    // The start and the change to a seasoned player take the first 40 s.
    const soak::SoakReport first = soakFor(7, 120.0, true);
    const soak::SoakReport second = soakFor(7, 120.0, true);
    EXPECT_FALSE(first.fault) << faultText(first);
    EXPECT_GT(first.trace.size(), 10u);
    EXPECT_EQ(first.trace, second.trace);
    EXPECT_NE(first.trace, soakFor(8, 120.0, true).trace) << "another seed plays other steps";
}

// Each length the soak takes has its stretch of refused writes, and the
// game runs after it; the shortest is the one most likely to have none of
// its own.
TEST(SoakLength, TheShortestRunsHaveAStretchOfRefusedWrites) {
    long refusedWriteErrors = 0;
    for (const bool seasoned : {false, true}) {
        SCOPED_TRACE(seasoned ? "a seasoned player" : "a new install");
        const auto seconds = static_cast<double>(soak::SoakSettings::kLeastSeconds);
        ::testing::internal::CaptureStderr();
        const soak::SoakReport report = soakFor(kDefaultSeed, seconds, seasoned);
        const std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(report.fault) << faultText(report);
        EXPECT_GE(report.gameSeconds, seconds);
        EXPECT_GT(report.failingStretches, 0) << "the stores never refused a write";
        EXPECT_GT(report.screens.size(), 1u) << "the soak never left its first screen";
        // A passing run prints no failure: the refused writes' error lines
        // are counted, not shown.
        EXPECT_THAT(printed, ::testing::Not(HasSubstr("E/"))) << printed;
        refusedWriteErrors += report.refusedWriteErrors;
    }
    EXPECT_GT(refusedWriteErrors, 0) << "no refused write was told: the check of what is printed proves nothing";
}

// The report counts the screens one way: a class that ran only between
// steps (the first screen) is reached with 0 steps, and the time played is
// told beside the time asked; each count takes its own number's word.
TEST(SoakReportText, CountsEachScreenClassOnceAndTellsTheTimeAsked) {
    struct Case {
        long steps, restarts, battles, stretches, errors;
        std::string firstLine;
    };
    const Case cases[] = {
        {12, 0, 0, 1, 66,
         "soak: 12 steps, 3601 s of game time (3600 asked; the last step is not cut short), 0 restarts, 0 battles "
         "seen through, 1 stretch of refused writes (its 66 error lines, as asked, not printed)\n"},
        {1, 1, 1, 2, 1,
         "soak: 1 step, 3601 s of game time (3600 asked; the last step is not cut short), 1 restart, 1 battle seen "
         "through, 2 stretches of refused writes (their 1 error line, as asked, not printed)\n"},
    };
    for (const Case& c : cases) {
        soak::SoakReport report;
        report.steps = c.steps;
        report.restarts = c.restarts;
        report.battlesSeenThrough = c.battles;
        report.gameSeconds = 3601.4;
        report.askedSeconds = 3600.0;
        report.failingStretches = c.stretches;
        report.refusedWriteErrors = c.errors;
        report.screens = {{"Home", 9}, {"ShopScene", 3}};
        report.reached = {"Loading", "Home", "ShopScene"};
        std::ostringstream out;
        soak::printReport(report, out);
        const std::string text = out.str();
        EXPECT_THAT(text, ::testing::StartsWith(c.firstLine));
        EXPECT_THAT(text, HasSubstr("soak: 3 of 20 screen classes reached, steps on each: Home=9 Loading=0 "
                                    "ShopScene=3; not reached: "));
        EXPECT_THAT(text, ::testing::Not(HasSubstr("visited")));
    }
}

// The walk's draws map the generator's outputs by hand, so that one seed is
// one walk with any standard library.
TEST(SoakDraws, OutputsMapOntoTheirRangesTheSameEverywhere) {
    struct IntCase {
        std::uint32_t draw;
        int lo, hi, expected;
    };
    const IntCase ints[] = {
        {0u, 0, 99, 0},
        {0xFFFFFFFFu, 0, 99, 99},        // (2^32 - 1) * 100 / 2^32 = 99.99...
        {0x80000000u, 0, 99, 50},        // half of 100
        {0x80000000u, 5, 20, 13},        // 5 + half of 16
        {0x40000000u, -220, 220, -110},  // -220 + a quarter of 441 = -220 + 110.25
        {0xFFFFFFFFu, 5, 20, 20},
        {0x7FFFFFFFu, 0, 1, 0},  // just under half of 2
        {123456789u, 7, 7, 7},   // a range of one
    };
    for (const IntCase& c : ints) {
        SCOPED_TRACE(::testing::Message() << c.draw << " onto " << c.lo << ".." << c.hi);
        EXPECT_EQ(soak::drawBetween(c.draw, c.lo, c.hi), c.expected);
    }
    EXPECT_DOUBLE_EQ(soak::drawBetween(0u, 0.2, 3.0), 0.2);
    EXPECT_DOUBLE_EQ(soak::drawBetween(0x80000000u, 0.2, 3.0), 1.6);         // 0.2 + 2.8 / 2
    EXPECT_DOUBLE_EQ(soak::drawBetween(0xC0000000u, -220.0, 220.0), 110.0);  // -220 + 440 * 3/4
    EXPECT_LT(soak::drawBetween(0xFFFFFFFFu, 0.1, 2.0), 2.0);
}

// `make soak` takes its seed and length from the environment: a text that is
// no such number, or none at all, is refused with what it wants, never
// played as the default.
TEST(SoakSettingsFromTheEnvironment, BadTextsAreRefusedAndSaySo) {
    const std::string seedRule = "SOAK_SEED (VANTOREL_SOAK_SEED) wants a whole number from 0 to 4294967295, not ";
    const std::string secondsRule =
        "SOAK_SECONDS (VANTOREL_SOAK_SECONDS) wants a whole number of seconds of game time from 120 to 86400, not ";
    struct Case {
        const char* seed;
        const char* seconds;
        std::uint32_t expectedSeed;
        long expectedSeconds;
        std::string error;
    };
    const Case cases[] = {
        {nullptr, nullptr, 35, 3600, ""},
        // Set to nothing (`make soak SOAK_SEED=`): a mistake, not the default.
        {"", nullptr, 35, 3600,
         "SOAK_SEED (VANTOREL_SOAK_SEED) is set but empty: it wants a whole number from 0 to 4294967295 (leave it "
         "out for the default, 35)"},
        {"7", "", 35, 3600,
         "SOAK_SECONDS (VANTOREL_SOAK_SECONDS) is set but empty: it wants a whole number of seconds of game time "
         "from 120 to 86400 (leave it out for the default, 3600)"},
        {"7", "120", 7, 120, ""},
        {"0", "120", 0, 120, ""},
        {"4294967295", "86400", 4294967295u, 86400, ""},
        {"abc", nullptr, 35, 3600, seedRule + "'abc'"},
        {"-5", nullptr, 35, 3600, seedRule + "'-5'"},
        {"4294967296", nullptr, 35, 3600, seedRule + "'4294967296'"},
        {"12x", nullptr, 35, 3600, seedRule + "'12x'"},
        {nullptr, "-5", 35, 3600, secondsRule + "'-5'"},
        {nullptr, "abc", 35, 3600, secondsRule + "'abc'"},
        {nullptr, "119", 35, 3600, secondsRule + "'119'"},
        {nullptr, "86401", 35, 3600, secondsRule + "'86401'"},
        {nullptr, "120.5", 35, 3600, secondsRule + "'120.5'"},
        {nullptr, "1e3", 35, 3600, secondsRule + "'1e3'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "seed " << (c.seed ? c.seed : "(none)") << ", seconds " << (c.seconds ? c.seconds : "(none)"));
        const soak::SoakSettings settings = soak::readSoakSettings(c.seed, c.seconds);
        EXPECT_EQ(settings.error, c.error);
        if (c.error.empty()) {
            EXPECT_EQ(settings.seed, c.expectedSeed);
            EXPECT_EQ(settings.seconds, c.expectedSeconds);
        }
    }
}

}  // namespace
