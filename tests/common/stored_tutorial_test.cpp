#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/SettingsFixture.h"
#include "common/StoredTutorial.h"
#include "engine/Log.h"

namespace {

using StoredTutorialTest = SettingsTest;

size_t DamageLines(const engine::LogRecorder& log, int stored) {
    const std::string line =
        "kUserTutorial holds " + std::to_string(stored) + ", no step of the tutorial: read as done";
    const std::vector<std::string> texts = log.texts();
    return static_cast<size_t>(std::count(texts.begin(), texts.end(), line));
}

// Every screen reads the step; a stored number that is no step reads as the
// finished tutorial on every read, and is said once until it changes.
TEST_F(StoredTutorialTest, ADamagedStepReadsAsDoneAndIsSaidOncePerDamage) {
    ASSERT_TRUE(store().setIntegerForKey(kUserTutorial, MainTutorialStep::Done));
    ASSERT_EQ(ReadMainTutorial(store()), MainTutorialStep::Done);  // whatever an earlier test left damaged
    engine::LogRecorder log;
    const struct {
        int stored;
        MainTutorialStep step;
        size_t lines;  // after five reads
    } cases[] = {
        {13, MainTutorialStep::Done, 1},
        {13, MainTutorialStep::Done, 1},  // still the same damage: nothing more
        {7, MainTutorialStep::Done, 1},
        {MainTutorialStep::Battle, MainTutorialStep::Battle, 0},
        {13, MainTutorialStep::Done, 2},  // a new damage after a sound value
        {MainTutorialStep::ItemUpgraded, MainTutorialStep::ItemUpgraded, 0},
        {-1, MainTutorialStep::Done, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(store().setIntegerForKey(kUserTutorial, c.stored));
        for (int read = 0; read < 5; ++read) EXPECT_EQ(ReadMainTutorial(store()), c.step);
        EXPECT_EQ(DamageLines(log, c.stored), c.lines);
    }
}

// The first battle enters with a stored step and stores only its end; the
// steps it passes in between read back as no step, so no screen can be left
// at one of them.
TEST(StoredTutorial, OnlyTheBattlesFirstAndLastStepsAreStoredSteps) {
    const std::pair<int, MainTutorialStep> cases[] = {
        {BattleTutorialStep::Move, MainTutorialStep::Battle}, {BattleTutorialStep::Attack, MainTutorialStep::Done},
        {BattleTutorialStep::Combo, MainTutorialStep::Done},  {BattleTutorialStep::Ki, MainTutorialStep::Done},
        {BattleTutorialStep::Skill, MainTutorialStep::Done},  {BattleTutorialStep::Over, MainTutorialStep::BattleDone},
    };
    for (const auto& [battleStep, read] : cases) EXPECT_EQ(KnownTutorialStep(battleStep), read) << battleStep;
    for (int step = 0; step <= 15; ++step) {
        EXPECT_EQ(IsOpeningLesson(step), step >= 1 && step <= 5) << step;
    }
}

}  // namespace
