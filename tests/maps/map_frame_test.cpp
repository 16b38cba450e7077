/*
 * Opens each of the five map screens against a recording ad host and checks which banner calls the
 * screen makes, and where the back key leads from it. One table pairs a screen with the game mode
 * stored before it opens, a way to open it and a check for its parent, and both tests cross that
 * table with their own cases. Settings and the host's answers must be in place before a screen
 * opens, because the banner calls under test are made while it opens.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <string>

#include "common/RecordingAdHost.h"
#include "engine/Audio.h"
#include "heroes/SelectHero.h"
#include "home/Home.h"
#include "maps/ArenaMap.h"
#include "maps/BossMap.h"
#include "maps/FreeMap.h"
#include "maps/StoryMap.h"
#include "maps/TeamMap.h"
#include "tests/maps/MapSceneTest.h"

namespace {

// The banner rule and the back key of the five map screens.
class MapFrame : public MapSceneTest {
  public:
    using MapSceneTest::open;
    using MapSceneTest::screen;

  protected:
    struct Screen {
        const char* name;
        int enteredMode;  // what the door to the screen stored
        std::function<void(MapFrame&)> open;
        std::function<bool(MapFrame&)> onParent;  // the back key's screen
        int modeAfterBack;
    };
    // Four rows expect the mode they entered with, so they would catch a screen that overwrites it
    // on leaving. The team row enters with a different mode from the one it expects, so that its
    // write shows.
    static std::vector<Screen> Screens() {
        return {
            {"story", ModeStory, [](MapFrame& t) { t.open<StoryMap>(); },
             [](MapFrame& t) { return t.screen<Home>() != nullptr; }, ModeStory},
            {"boss", 9, [](MapFrame& t) { t.open<BossMap>(); }, [](MapFrame& t) { return t.screen<Home>() != nullptr; },
             9},
            {"free", ModeFree, [](MapFrame& t) { t.open<FreeMap>(); },
             [](MapFrame& t) { return t.screen<Home>() != nullptr; }, ModeFree},
            {"arena", ModeArena, [](MapFrame& t) { t.open<ArenaMap>(); },
             [](MapFrame& t) { return t.screen<Home>() != nullptr; }, ModeArena},
            // The team maps store the team mode on their way back, whatever was stored.
            {"team", ModeFree, [](MapFrame& t) { t.open<TeamMap>(); },
             [](MapFrame& t) { return t.screen<SelectHero>() != nullptr; }, ModeTeam},
        };
    }
    // Gives 0 for a call that was not recorded, and an expected 1 also fails when the call was
    // made twice.
    static int count(const RecordingAdHost& host, const char* call) {
        return static_cast<int>(std::count(host.calls.begin(), host.calls.end(), call));
    }
};

TEST_F(MapFrame, TheBannerShowsOnlyWhenNoneShowsAdsAreOnTheTutorialIsOverAndClicksAreAtMostForty) {
    struct Case {
        bool showing;
        bool showAd;
        int tutorial;
        int clickAdv;
        bool banner;
    };
    // Each refusing row differs from a row with a banner in one field, so a failure points at one
    // condition: 40 clicks show it and 41 do not, tutorial 0 shows it and 1 or 10 do not.
    const Case cases[] = {
        {false, true, 0, 40, true},  {false, true, 0, 41, false}, {false, true, 0, 0, true}, {false, true, 1, 0, false},
        {false, true, 10, 0, false}, {false, false, 0, 0, false}, {true, true, 0, 0, false},
    };
    for (const Screen& s : Screens()) {
        for (const Case& c : cases) {
            // Settings outlive a screen, so every pass writes them again; otherwise the previous
            // case would leak into this one.
            settings().setIntegerForKey(kUserModeGame, s.enteredMode);
            settings().setBoolForKey(kUserShowAd, c.showAd);
            settings().setIntegerForKey(kUserTutorial, c.tutorial);
            settings().setIntegerForKey(kUserClickAdv, c.clickAdv);
            settings().setIntegerForKey(kUserLastStoryMap, 1);
            // A new host for each pass starts with no recorded calls, so the counts below belong
            // to this opening alone.
            RecordingAdHost host;
            if (c.showing) host.trueQueries.insert("IsShowBanner");
            s.open(*this);
            const std::string what = std::string(s.name) + " tutorial " + std::to_string(c.tutorial) + " clicks " +
                                     std::to_string(c.clickAdv) + (c.showing ? " showing" : "") +
                                     (c.showAd ? "" : " ads off");
            EXPECT_EQ(count(host, "loadBannerBot"), c.banner ? 1 : 0) << what;
            EXPECT_EQ(count(host, "showBotAd"), c.banner ? 1 : 0) << what;
            if (c.banner) {
                // A missing call is found at the end of the list. The order is therefore compared
                // only where a banner is due: with neither call recorded both positions would be
                // equal, and the comparison would fail.
                const auto load = std::find(host.calls.begin(), host.calls.end(), "loadBannerBot");
                const auto show = std::find(host.calls.begin(), host.calls.end(), "showBotAd");
                EXPECT_LT(load - host.calls.begin(), show - host.calls.begin()) << what << ": loaded, then shown";
            }
        }
    }
}

TEST_F(MapFrame, TheBackKeyHidesAShowingBannerAndGoesToTheParentScreen) {
    for (const Screen& s : Screens()) {
        for (const bool showing : {false, true}) {
            for (const int tutorial : {0, 2}) {
                const std::string what = std::string(s.name) + (showing ? " banner showing" : " no banner") +
                                         " tutorial " + std::to_string(tutorial);
                settings().setIntegerForKey(kUserModeGame, s.enteredMode);
                settings().setIntegerForKey(kUserTutorial, tutorial);
                settings().setIntegerForKey(kUserLastStoryMap, 1);
                RecordingAdHost host;
                if (showing) host.trueQueries.insert("IsShowBanner");
                s.open(*this);
                advance(0.6f);  // the story lesson has disabled every button by now
                // Drops what the opening recorded, so that only the back key's calls count. The
                // answer in trueQueries stays, so a banner still counts as showing when the key is
                // pressed.
                host.calls.clear();
                audio().clear();
                pressBack();
                step();
                EXPECT_TRUE(s.onParent(*this)) << what;
                EXPECT_EQ(count(host, "hideBotAd"), showing ? 1 : 0) << what;
                EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), s.modeAfterBack) << what;
                EXPECT_TRUE(audio().effectsPlayed().empty()) << what << ": the back key plays no click";
            }
        }
    }
}

}  // namespace
