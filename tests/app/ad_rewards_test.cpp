/*
 * Checks what the two ad reward callbacks do to the stored gems, honors and click count, and which
 * calls reach the ad host. A table covers existing balances up to the int limit, and two further
 * tests start without stored balances, where it also matters whether an entry is created.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "app/AdRewards.h"
#include "common/RecordingAdHost.h"
#include "common/SettingsFixture.h"
#include "common/SettingsKeys.h"
#include "engine/Log.h"

namespace {

using AdRewardsTest = SettingsTest;

// A banner value of 1 adds a gem, 30 adds 30 honors, and other values move just the click count. A
// video adds its value in gems and leaves the clicks alone. Sums stop at INT_MAX: INT_MAX - 3 gems
// plus 25 stay at INT_MAX instead of overflowing.
TEST_F(AdRewardsTest, CreditsEachRewardAsItsCallbackSays) {
    enum class Callback { Banner, Video };
    using Calls = std::vector<std::string>;
    const Calls hideBoth = {"hideBotAd", "hideTopAd"};
    struct Case {
        const char* what;
        Callback callback;
        int value;
        int gems, honors, clicks;  // before
        int gemsAfter, honorsAfter, clicksAfter;
        Calls calls;
    };
    const Case cases[] = {
        {"click for a gem", Callback::Banner, 1, 10, 1200, 0, 11, 1200, 1, hideBoth},
        {"click for honors", Callback::Banner, 30, 10, 1200, 3, 10, 1230, 4, hideBoth},
        {"click of another value counts only", Callback::Banner, 5, 10, 1200, 40, 10, 1200, 41, hideBoth},
        {"click of 0", Callback::Banner, 0, 10, 1200, 0, 10, 1200, 1, hideBoth},
        {"click of -1", Callback::Banner, -1, 10, 1200, 0, 10, 1200, 1, hideBoth},
        {"video", Callback::Video, 25, 10, 1200, 7, 35, 1200, 7, {}},
        {"video of 0", Callback::Video, 0, 10, 1200, 7, 10, 1200, 7, {}},
        {"negative video takes nothing", Callback::Video, -25, 10, 1200, 7, 10, 1200, 7, {}},
        {"video near the top stops there", Callback::Video, 25, INT_MAX - 3, 0, 0, INT_MAX, 0, 0, {}},
        {"huge video", Callback::Video, INT_MAX, 10, 0, 0, INT_MAX, 0, 0, {}},
        {"gem at the top", Callback::Banner, 1, INT_MAX, 0, 0, INT_MAX, 0, 1, hideBoth},
        {"honors near the top", Callback::Banner, 30, 0, INT_MAX - 1, INT_MAX, 0, INT_MAX, INT_MAX, hideBoth},
    };
    for (const Case& c : cases) {
        // All three balances are set for each case, so no case depends on what the one before it
        // left behind.
        ASSERT_TRUE(store().setIntegerForKey(kUserGems, c.gems));
        ASSERT_TRUE(store().setIntegerForKey(kUserHonors, c.honors));
        ASSERT_TRUE(store().setIntegerForKey(kUserClickAdv, c.clicks));
        RecordingAdHost host;
        if (c.callback == Callback::Banner) {
            RewardClickBanner(c.value);
        } else {
            RewardVideo(c.value);
        }
        EXPECT_EQ(store().getIntegerForKey(kUserGems), c.gemsAfter) << c.what;
        EXPECT_EQ(store().getIntegerForKey(kUserHonors), c.honorsAfter) << c.what;
        EXPECT_EQ(store().getIntegerForKey(kUserClickAdv), c.clicksAfter) << c.what;
        // The lists are compared in order, so the bottom ad must be hidden before the top one, and
        // a video must make no host call.
        EXPECT_EQ(host.calls, c.calls) << c.what;
    }
}

TEST_F(AdRewardsTest, RewardOnANewInstallStartsFromZero) {
    RecordingAdHost host;
    RewardClickBanner(1);
    RewardVideo(25);
    // The banner's 1 and the video's 25 add up, which shows that a missing gems entry counts as 0.
    EXPECT_EQ(store().getIntegerForKey(kUserGems), 26);
    EXPECT_EQ(store().getIntegerForKey(kUserClickAdv), 1);
    // Neither reward touches honors, so no entry may appear for it.
    EXPECT_FALSE(store().hasKey(kUserHonors));
}

// On a new install a video reward that is not positive writes nothing at all
// (no gems entry is made) and leaves a line saying it was ignored.
TEST_F(AdRewardsTest, ANonPositiveVideoOnANewInstallWritesNothingAndSaysSo) {
    for (int value : {0, -25}) {
        SCOPED_TRACE(value);
        ASSERT_TRUE(store().deleteValueForKey(kUserGems));
        RecordingAdHost host;
        // The recorder has to exist before the reward runs, or the line would be missed.
        engine::LogRecorder log;
        RewardVideo(value);
        EXPECT_FALSE(store().hasKey(kUserGems));
        EXPECT_TRUE(log.contains("video reward " + std::to_string(value) + " ignored"));
        EXPECT_TRUE(host.calls.empty());
    }
}

}  // namespace
