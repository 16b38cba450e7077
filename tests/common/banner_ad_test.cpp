/*
 * Checks CheckBannerAd through its return value and the exact list of host calls it leaves in a
 * RecordingAdHost. The show-ads setting comes from the store, which starts empty for each test,
 * while the tutorial step and click count are passed in as arguments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/BannerAd.h"
#include "common/RecordingAdHost.h"
#include "common/SettingsFixture.h"
#include "common/SettingsKeys.h"

namespace {

using BannerAdTest = SettingsTest;

using Calls = std::vector<std::string>;
const Calls kLoadAndShow = {"loadBannerBot", "showBotAd"};

TEST_F(BannerAdTest, LoadsAndShowsTheBottomBannerOnlyWhenEveryTestHolds) {
    struct Case {
        const char* what;
        bool showing;
        bool showAd;
        int tutorial;
        int clickAdv;
        BannerShowingTest showingTest;
        bool loads;
        Calls calls;
    };
    // The host is asked first: even rows that fail on ads, tutorial or clicks record this one
    // question, and no load follows it.
    const Calls askOnly = {"IsShowBanner"};
    const Case cases[] = {
        {"all hold", false, true, 0, 0, BannerShowingTest::Ask, true, {"IsShowBanner", "loadBannerBot", "showBotAd"}},
        {"40 clicks still shows",
         false,
         true,
         0,
         40,
         BannerShowingTest::Ask,
         true,
         {"IsShowBanner", "loadBannerBot", "showBotAd"}},
        {"41 clicks", false, true, 0, 41, BannerShowingTest::Ask, false, askOnly},
        {"banner already shows", true, true, 0, 0, BannerShowingTest::Ask, false, askOnly},
        {"ads off", false, false, 0, 0, BannerShowingTest::Ask, false, askOnly},
        {"tutorial running", false, true, 1, 0, BannerShowingTest::Ask, false, askOnly},
        {"tutorial step 14", false, true, 14, 0, BannerShowingTest::Ask, false, askOnly},
        {"home menu skips the showing test", true, true, 0, 0, BannerShowingTest::Skip, true, kLoadAndShow},
        {"skipped test, 41 clicks", true, true, 0, 41, BannerShowingTest::Skip, false, {}},
        {"skipped test, ads off", false, false, 0, 0, BannerShowingTest::Skip, false, {}},
    };
    for (const Case& c : cases) {
        // A new host per row keeps the calls of earlier rows out of the comparison.
        RecordingAdHost host;
        if (c.showing) host.trueQueries.insert("IsShowBanner");
        ASSERT_TRUE(store().setBoolForKey(kUserShowAd, c.showAd));
        EXPECT_EQ(CheckBannerAd(c.tutorial, c.clickAdv, c.showingTest), c.loads) << c.what;
        EXPECT_EQ(host.calls, c.calls) << c.what;
    }
}

// The key is not written here, so the lookup finds nothing and counts as ads off. The third
// argument is left to its default, which asks the host, as the recorded call shows.
TEST_F(BannerAdTest, MissingShowAdSettingMeansNoBanner) {
    RecordingAdHost host;
    EXPECT_FALSE(CheckBannerAd(0, 0));
    EXPECT_EQ(host.calls, Calls{"IsShowBanner"});
}

}  // namespace
