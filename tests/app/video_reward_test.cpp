#include <gtest/gtest.h>

#include <string>

#include "app/AdRewards.h"
#include "common/RecordingAdHost.h"
#include "common/SettingsFixture.h"
#include "common/SettingsKeys.h"
#include "engine/Log.h"

namespace {

using VideoRewardTest = SettingsTest;

// A video reward that is not positive writes nothing at all (a new install
// keeps no gems entry) and leaves a line saying it was ignored.
TEST_F(VideoRewardTest, ANonPositiveRewardCreditsNothingAndSaysSo) {
    for (int value : {0, -25}) {
        SCOPED_TRACE(value);
        ASSERT_TRUE(store().deleteValueForKey(kUserGems));
        RecordingAdHost host;
        engine::LogRecorder log;
        RewardVideo(value);
        EXPECT_FALSE(store().hasKey(kUserGems));
        EXPECT_TRUE(log.contains("video reward " + std::to_string(value) + " ignored"));
        EXPECT_TRUE(host.calls.empty());
    }
}

}  // namespace
