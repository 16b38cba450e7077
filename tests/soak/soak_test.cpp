#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <set>
#include <string>

#include "SoakDriver.h"
#include "support/ScratchDir.h"

// Random play of the whole game from a fresh install, with stretches of a
// full disk. The seed and the stretch of game time come from
// VANTOREL_SOAK_SEED and VANTOREL_SOAK_SECONDS (an hour unless they say
// otherwise); a fault prints the seed and the step that replay it, and
// VANTOREL_SOAK_TRACE prints every step.
namespace {

// Game time is cheap headless: the hour of `make soak` takes seconds.
constexpr double kSoakSeconds = 3600.0;
constexpr std::uint32_t kDefaultSeed = 35;

double environmentNumber(const char* name, double fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    return end != text && *end == '\0' && value >= 0.0 ? value : fallback;
}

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
    const auto seed = static_cast<std::uint32_t>(environmentNumber("VANTOREL_SOAK_SEED", kDefaultSeed));
    const double seconds = environmentNumber("VANTOREL_SOAK_SECONDS", kSoakSeconds);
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
    EXPECT_THAT(missing, ::testing::IsEmpty());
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

}  // namespace
