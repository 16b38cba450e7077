/*
 * Tests the tutorial's decisions without a scene: which steps run it or lock the pad, how the
 * lesson timer is armed and fires, and where a skip leads. The timer is a plain float handed in
 * and returned, with 0 meaning disarmed, so the caller has to store the returned timer and step
 * after each tick. Depth and entry ranges are checked at the end.
 */
#include <gtest/gtest.h>

#include <optional>

#include "battle/TutorialRules.h"

using namespace battle;

TEST(TutorialRules, StepsThatRunTheTutorialAndLockThePad) {
    // Runs past both ends of the steps in use, so a predicate without an upper or lower limit
    // fails.
    for (int step = -1; step <= 14; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(RunsTutorial(step), step >= 1 && step <= 5);
        EXPECT_EQ(PadLocked(step), step == 8 || step == 9);
    }
}

TEST(TutorialRules, OnlyAMoveAtStepFiveArmsTheDisarmedTimer) {
    EXPECT_FLOAT_EQ(TimerAfterMove(5, 0.0f), 0.1f);
    EXPECT_FLOAT_EQ(TimerAfterMove(5, 2.0f), 2.0f) << "a running timer is not re-armed";
    // Neighbouring steps leave the timer at 0; only step 5 arms it.
    for (int step : {1, 4, 6, 10}) EXPECT_FLOAT_EQ(TimerAfterMove(step, 0.0f), 0.0f) << step;
}

TEST(TutorialRules, LessonTimerRunsFromItsArmingToFiveSecondsAndFiresOnce) {
    // Armed by a move: 0.1 s, then 4.9 s of frames.
    int step = 5;
    float timer = 0.1f;
    int frames = 0, fired = 0;
    std::optional<BattleLesson> lesson;
    // The cap stops the loop if the timer fails to fire; firing is due after about 294 frames.
    while (frames < 400) {
        const TimerTick tick = TickLessonTimer(step, timer, 1.0f / 60.0f, false, false);
        ++frames;
        timer = tick.timer;
        if (tick.fired) {
            ++fired;
            step = tick.step;
            lesson = tick.lesson;
            break;
        }
    }
    EXPECT_EQ(fired, 1);
    // Allows one and a half frames, because adding 1/60 repeatedly in floats may reach the limit a
    // frame early or late.
    EXPECT_NEAR(frames / 60.0f, 4.9f, 1.5f / 60.0f);
    EXPECT_EQ(step, 6);
    EXPECT_EQ(lesson, BattleLesson::Attack);
    EXPECT_FLOAT_EQ(timer, 0.0f);
    EXPECT_FALSE(TickLessonTimer(step, timer, 1.0f, false, false).fired) << "disarmed";

    struct Case {
        int step;
        float timer, dt;
        bool paused, nextRound;
        bool fired;
        int newStep;
        std::optional<BattleLesson> lesson;
        float after;
    };
    // The limit is inclusive: 4.5 + 0.5 fires, 4.5 + 0.4 does not. Firing resets the timer to 0
    // even when no lesson follows, as at step 7. A pause or round change keeps the value, and 0.05
    // is below the 0.1 arming value, so even a 10 s tick leaves it alone.
    const Case cases[] = {
        {6, 4.5f, 0.5f, false, false, true, 7, BattleLesson::Combo, 0.0f},  // the hit lesson half a second later
        {6, 4.5f, 0.4f, false, false, false, 6, std::nullopt, 4.9f},
        {1, 4.95f, 0.1f, false, false, true, 6, BattleLesson::Attack, 0.0f},
        {7, 4.95f, 0.1f, false, false, true, 7, std::nullopt, 0.0f},     // fires, starts nothing
        {6, 4.95f, 0.1f, true, false, false, 6, std::nullopt, 4.95f},    // paused
        {6, 4.95f, 0.1f, false, true, false, 6, std::nullopt, 4.95f},    // round change
        {5, 0.05f, 10.0f, false, false, false, 5, std::nullopt, 0.05f},  // below the arming value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step << " timer " << c.timer);
        const TimerTick tick = TickLessonTimer(c.step, c.timer, c.dt, c.paused, c.nextRound);
        EXPECT_EQ(tick.fired, c.fired);
        EXPECT_EQ(tick.step, c.newStep);
        EXPECT_EQ(tick.lesson, c.lesson);
        EXPECT_NEAR(tick.timer, c.after, 1e-5);
    }
}

TEST(TutorialRules, SkipTable) {
    struct Case {
        int step;
        int newStep;
        std::optional<BattleLesson> lesson;
        SkipCleanUp cleanUp;
    };
    // Steps 1 and 5 both land on 6, so the whole move lesson counts as one. Step 8 jumps over 9
    // straight to 10. Steps without a skip return themselves with no lesson and no clean-up.
    const Case cases[] = {
        {8, 10, BattleLesson::Closing, SkipCleanUp::Common},
        {7, 8, BattleLesson::Ki, SkipCleanUp::CommonCombo},
        {6, 7, BattleLesson::Combo, SkipCleanUp::Common},
        {5, 6, BattleLesson::Attack, SkipCleanUp::MoveLesson},
        {1, 6, BattleLesson::Attack, SkipCleanUp::MoveLesson},
        {0, 0, std::nullopt, SkipCleanUp::None},
        {9, 9, std::nullopt, SkipCleanUp::None},
        {10, 10, std::nullopt, SkipCleanUp::None},
        {14, 14, std::nullopt, SkipCleanUp::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        const SkipJump jump = SkipFrom(c.step);
        EXPECT_EQ(jump.step, c.newStep);
        EXPECT_EQ(jump.lesson, c.lesson);
        EXPECT_EQ(jump.cleanUp, c.cleanUp);
    }
}

TEST(TutorialRules, DepthRuleAndEntryRanges) {
    // The distance is truncated before it is multiplied by ten, so at height 768 y 234 gives (375
    // - 234) x 10 = 1410 and 374.5 gives 0, not 5.
    EXPECT_EQ(TutorialDepth(234.0f, 768.0f), 1410);
    EXPECT_EQ(TutorialDepth(224.0f, 768.0f), 1510);
    EXPECT_EQ(TutorialDepth(374.5f, 768.0f), 0);  // 0.5 truncates to 0
    EXPECT_EQ(TutorialDepth(400.0f, 768.0f), -250);
    // The 400 taken off at height 768 grows with the height to 800, while the 7 stays fixed.
    EXPECT_EQ(TutorialDepth(234.0f, 1536.0f), 10 * (1536 - 800 - 234 + 7));

    // The two ranges mirror each other across a width of 1334: 1334 - 1269 = 65 and 1334 - 967 =
    // 367.
    EXPECT_EQ(EntryRange(-1).low, 967);
    EXPECT_EQ(EntryRange(-1).high, 1269);
    EXPECT_EQ(EntryRange(1).low, 65);
    EXPECT_EQ(EntryRange(1).high, 367);
}
