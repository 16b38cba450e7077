#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "common/DesignSize.h"
#include "common/RecordingAdHost.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TypewriterLabel.h"
#include "home/HomeFixture.h"
#include "support/RowName.h"
#include "support/ScreenTestSupport.h"

// A hurried player: two taps in one frame (two touches with no frame stepped
// between them) and taps at awkward instants of the menu's animations.
namespace {

constexpr float kFrame = 1.0f / 60;

int CountOf(const std::vector<std::string>& calls, const std::string& call) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

class HomeTapsTest : public HomeTest {
  protected:
    int clicks() { return CountOf(audio().effectsPlayed(), "BtClick.mp3"); }
};

// ------------------------------------------------------- message box

// Ok twice in one frame: the first closes the box, the second finds no
// button. Neither a gift notice nor the rate request is answered twice, and
// the notice's Ok never answers a rate request the player was not shown.
TEST_F(HomeTapsTest, ASecondOkInTheSameFrameFindsTheBoxClosed) {
    struct Case {
        const char* what;
        bool giftNotice;  // the gift button opened a notice during the entrance
        int rateCalls;    // "launchMarket" asked of the host
        int voteAfter;
    };
    const Case cases[] = {
        {"rate request", false, 1, 0},
        {"gift notice over a pending rate request", true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openStoryGate();
        store().setIntegerForKey(kUserVote, 1);
        RecordingAdHost host;
        Home* menu = open();
        if (c.giftNotice) {
            advance(2.0f);
            ASSERT_TRUE(touchNode(menu->BtReward));
            advance(1.5f);
        } else {
            advance(kEntrance + 0.3f + kFrame);
        }
        ASSERT_TRUE(Live(menu->BtOk));
        audio().clear();
        EXPECT_TRUE(touchNode(menu->BtOk));
        EXPECT_FALSE(touchNode(menu->BtOk));
        EXPECT_FALSE(touchNode(menu->BtCancel));
        EXPECT_EQ(clicks(), 1);
        EXPECT_EQ(CountOf(host.calls, "launchMarket"), c.rateCalls);
        EXPECT_EQ(store().getIntegerForKey(kUserVote), c.voteAfter);
        EXPECT_FALSE(Live(menu->BtOk));
        reopen();
    }
}

// A rate request that waits unseen (a pop-up the player opened during the
// entrance kept the checks from showing it) is answered by no other box:
// neither the Ok nor the Cancel of "Not Enough Gems !!!", nor the Cancel of
// the video offer.
TEST_F(HomeTapsTest, APendingRateRequestIsAnsweredOnlyByItsOwnBox) {
    struct Case {
        const char* what;
        bool video;  // the gift button's video offer, else the sales offer's shortage
        bool ok;     // Ok, else Cancel
    };
    const Case cases[] = {
        {"shortage, Ok", false, true},
        {"shortage, Cancel", false, false},
        {"video offer, Cancel", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store().setIntegerForKey(kUserVote, 1);
        store().setStringForKey(kUserDayOffer, kNeverTimeStamp);
        store().setIntegerForKey(kUserGems, 50);
        RecordingAdHost host;
        if (c.video) host.trueQueries.insert("IsVideoRequest");
        Home* menu = open();
        advance(2.0f);
        if (c.video) {
            ASSERT_TRUE(touchNode(menu->BtReward));
        } else {
            ASSERT_TRUE(touchNode(menu->BtHightScore));
            advance(1.0f);
            ASSERT_TRUE(touchNode(menu->BtOfferOk));  // 100 gems asked, 50 held
        }
        advance(1.0f);
        EXPECT_NE(menu->LbMessage1->getString(), "Rate App If You Like It!!!");
        ASSERT_TRUE(touchNode(c.ok ? menu->BtOk : menu->BtCancel));
        EXPECT_EQ(CountOf(host.calls, "launchMarket"), 0);
        EXPECT_EQ(store().getIntegerForKey(kUserVote), 1);  // it comes at the next entrance
        EXPECT_EQ(menu->Vote, 1);
        reopen();
    }
}

// ------------------------------------------------------- main face

// Two buttons of the main face in one frame: a door leaves and the screen
// hears nothing more; a pop-up shuts the menu behind it in the tap's own
// frame. Only the first button's settings land.
struct TwoButtons {
    const char* name;
    engine::MenuItemImage* Home::*first;
    engine::MenuItemImage* Home::*second;
    const char* screen;  // after the next frame
    int mode;            // kUserModeGame
    bool isCharacter;    // kUserIsCharacter (true from the first run)
    bool popUp;          // the message box or the offer is open
};
void PrintTo(const TwoButtons& row, std::ostream* out) {
    *out << row.name;
}
class HomeTwoButtons : public HomeTapsTest, public ::testing::WithParamInterface<TwoButtons> {};

TEST_P(HomeTwoButtons, OfTheMainFaceInOneFrameActOnce) {
    const TwoButtons& c = GetParam();
    store().setStringForKey(kUserDayOffer, kNeverTimeStamp);
    Home* menu = open();
    advance(kEntrance + 0.3f + kFrame);
    ASSERT_TRUE(touchNode(menu->BtOfferCancel));  // the offer that opened at the end of the entrance
    advance(0.2f);
    ASSERT_TRUE(Live(menu->*c.first) && Live(menu->*c.second));
    ASSERT_TRUE(touchNode(menu->*c.first));
    EXPECT_FALSE(touchNode(menu->*c.second));
    const bool popUp = menu->BgMessage->isVisible() || menu->BgOffer->isVisible();
    step();
    EXPECT_EQ(screenOf(runningScene()), c.screen);
    EXPECT_EQ(store().getIntegerForKey(kUserModeGame), c.mode);
    EXPECT_EQ(store().getBoolForKey(kUserIsCharacter), c.isCharacter);
    EXPECT_EQ(popUp, c.popUp);
}

INSTANTIATE_TEST_SUITE_P(
    Home, HomeTwoButtons,
    ::testing::Values(
        TwoButtons{"shop, then inventory", &Home::BtShop, &Home::BtInventory, "ShopScene", ModeNone, true, false},
        TwoButtons{"inventory, then character", &Home::BtInventory, &Home::BtCharacter, "AllItemScene", ModeNone, false,
                   false},
        TwoButtons{"boss, then custom", &Home::BtBoss, &Home::BtCustom, "BossMap", ModeBoss1, true, false},
        TwoButtons{"character, then boss", &Home::BtCharacter, &Home::BtBoss, "SelectHero", ModeNone, true, false},
        TwoButtons{"gift, then shop", &Home::BtReward, &Home::BtShop, "Home", ModeNone, true, true},
        TwoButtons{"sales offer, then boss", &Home::BtHightScore, &Home::BtBoss, "Home", ModeNone, true, true}),
    RowName<TwoButtons>);

// ------------------------------------------------------- mode panel

// A side button still sliding away while the panel grows opens nothing:
// the face closes with the map tap, so its gift and its sales offer do not
// answer at any instant of the slide, and the close button comes up at 0.8 s
// with no pop-up in front.
TEST_F(HomeTapsTest, CloseButtonWaitsForThePanelAndNoSlidingButtonOpensAPopUp) {
    struct Case {
        const char* what;
        bool offer;   // the sales offer's button, else the gift's
        float tapAt;  // from the map tap
    };
    const Case cases[] = {
        {"gift at once", false, kFrame},
        {"gift mid-slide", false, 0.2f},
        {"gift at the fade's end", false, 0.4f - kFrame},
        {"sales offer at once", true, kFrame},
        {"sales offer at the fade's end", true, 0.4f - kFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store().setStringForKey(kUserDayOffer, c.offer ? kNeverTimeStamp : kNow);
        Home* menu = open();
        advance(kEntrance + 0.3f + kFrame);
        if (c.offer) {
            // The offer opened at the entrance's end: put it away first.
            ASSERT_TRUE(touchNode(menu->BtOfferCancel));
            advance(0.3f);
        }
        ASSERT_TRUE(touchNode(menu->BtMap));
        float now = 0;
        auto until = [&](float t) {
            advance(t - now);
            now = t;
        };
        until(c.tapAt);
        EXPECT_FALSE(touchNode(c.offer ? menu->BtHightScore : menu->BtReward));
        EXPECT_FALSE(menu->Message.IsOpen() || menu->BgOffer->isVisible()) << "no pop-up opens";
        until(0.8f - kFrame);
        EXPECT_FALSE(menu->BtClose->isEnabled()) << "before the panel stands";
        until(0.8f + kFrame);
        EXPECT_TRUE(Live(menu->BtClose)) << "once the panel stands";
        EXPECT_FALSE(menu->BgBlack->isVisible());
        reopen();
    }
}

// The panel's Close closes it: its mode buttons shrink away for 0.2 s, and
// none of them answers at any instant of that shrink, so the mode just
// stored as none stays none and no map opens.
TEST_F(HomeTapsTest, NoModeButtonAnswersWhileThePanelShrinks) {
    struct Case {
        const char* what;
        engine::MenuItemImage* Home::*mode;
        float tapAt;  // from the Close tap
    };
    const Case cases[] = {
        {"story at once", &Home::BtStory, 0},
        {"free a frame on", &Home::BtFree, kFrame},
        {"arena mid-shrink", &Home::BtArena, 0.1f},
        {"team at the shrink's end", &Home::BtTeam, 0.2f - kFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store().setStringForKey(kUserDayOffer, kNow);
        Home* menu = open();
        advance(kEntrance + 0.3f + kFrame);
        ASSERT_TRUE(touchNode(menu->BtMap));
        advance(0.8f + kFrame);
        ASSERT_TRUE(Live(menu->BtClose));
        ASSERT_TRUE(touchNode(menu->BtClose));
        if (c.tapAt > 0) advance(c.tapAt);
        EXPECT_FALSE(touchNode(menu->*c.mode));
        advance(0.5f);
        EXPECT_EQ(home(), menu) << "no map opened";
        EXPECT_EQ(store().getIntegerForKey(kUserModeGame), ModeNone);
        reopen();
    }
}

// ------------------------------------------------------- entrance

// The central buttons wait for the end of the entrance, also when a pop-up
// opened from a side button during the entrance closes before it.
TEST_F(HomeTapsTest, CentralButtonsStayShutUntilTheEntranceEndsAfterAPopUpCloses) {
    Home* menu = open();
    advance(1.5f);
    ASSERT_TRUE(touchNode(menu->BtReward));  // "No Reward, Try Again Later! Thanks."
    advance(0.3f + kFrame);
    ASSERT_TRUE(touchNode(menu->BtOk));
    EXPECT_TRUE(Live(menu->BtShop));  // the side buttons are free again
    for (const engine::MenuItemImage* button : {menu->BtMap, menu->BtCustom, menu->BtBoss}) {
        EXPECT_FALSE(button->isEnabled());
    }
    EXPECT_FALSE(touchNode(menu->BtBoss));
    advance(kEntrance - 1.8f - 2 * kFrame);
    EXPECT_EQ(screenOf(runningScene()), "Home");
    EXPECT_FALSE(menu->BtMap->isEnabled());
    advance(2 * kFrame);
    EXPECT_TRUE(Live(menu->BtMap));
    EXPECT_TRUE(Live(menu->BtCustom));
    EXPECT_TRUE(Live(menu->BtBoss));
}

// ------------------------------------------------------- sales offer

// A page arrow acts once per switch: a second tap in the same frame or
// within the 0.3 s of the switch does not move the page on, so one Back
// returns to the gear page.
TEST_F(HomeTapsTest, APageArrowActsOncePerSwitch) {
    for (const float gap : {0.0f, 0.05f, 0.25f}) {
        SCOPED_TRACE(gap);
        store().setStringForKey(kUserDayOffer, kNeverTimeStamp);
        Home* menu = open();
        advance(kEntrance + 0.3f + kFrame);
        ASSERT_TRUE(touchNode(menu->BtSaleNext));
        if (gap > 0) advance(gap);
        EXPECT_FALSE(touchNode(menu->BtSaleNext));
        EXPECT_EQ(menu->SalePage, 1);
        advance(0.35f);
        EXPECT_EQ(menu->LbSalePrice->getString(), "220");
        ASSERT_TRUE(touchNode(menu->BtSaleBack));
        EXPECT_FALSE(touchNode(menu->BtSaleBack));
        advance(0.35f);
        EXPECT_EQ(menu->SalePage, 0);
        EXPECT_EQ(menu->LbSalePrice->getString(), "100");
        EXPECT_EQ(menu->ImgSaleItem[0]->getResourceName(), "GoldGlove2Sao.png");
        EXPECT_TRUE(Live(menu->BtSaleNext));
        EXPECT_FALSE(menu->BtSaleBack->isVisible());
        reopen();
    }
}

// Two buttons of the offer in one frame: the first decides. Closing takes
// the buy button away at once, and a purchase is made once.
TEST_F(HomeTapsTest, TwoOfferButtonsInOneFrameActOnce) {
    struct Case {
        const char* what;
        bool firstBuys;   // Ok first, else Cancel
        bool secondBuys;  // then Ok, else Cancel
        int gemsAfter;
    };
    const Case cases[] = {
        {"Cancel then Ok", false, true, 150},
        {"Ok then Ok", true, true, 50},
        {"Ok then Cancel", true, false, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store().setStringForKey(kUserDayOffer, kNeverTimeStamp);
        store().setIntegerForKey(kUserGems, 150);
        Home* menu = open();
        advance(kEntrance + 0.3f + kFrame);
        const size_t items = queryColumn(dbPath(), "select ID from DataItem").size();
        ASSERT_TRUE(touchNode(c.firstBuys ? menu->BtOfferOk : menu->BtOfferCancel));
        EXPECT_FALSE(touchNode(c.secondBuys ? menu->BtOfferOk : menu->BtOfferCancel));
        EXPECT_EQ(store().getIntegerForKey(kUserGems), c.gemsAfter);
        EXPECT_EQ(queryColumn(dbPath(), "select ID from DataItem").size(), items + (c.firstBuys ? 3 : 0));
        reopen();
    }
}

// ------------------------------------------------------- menu tutorial

// Closing the mode panel during the first tutorial steps: the story hint
// goes with the story button, and the end of the entrance brings the
// welcome hint, its lit copy and the hand back over the map button.
TEST_F(HomeTapsTest, ClosingThePanelInTheTutorialBringsTheHintBackOverTheMapButton) {
    for (const int tutorial : {1, 4}) {
        SCOPED_TRACE(tutorial);
        store().setIntegerForKey(kUserTutorial, tutorial);
        Home* menu = open();
        advance(kEntrance + 0.6f + 1.5f);
        ASSERT_TRUE(touchNode(menu->BtMap));
        advance(0.85f);
        ASSERT_TRUE(touchNode(menu->BtClose));
        advance(0.1f + kFrame);
        EXPECT_FALSE(menu->LbTutorial->isVisible()) << "story hint cleared";
        EXPECT_EQ(menu->TutorialButton->getOpacity(), 0) << "no copy over the story button's empty place";
        EXPECT_EQ(menu->ImgHandTut->getOpacity(), 0);
        // The entrance ends 2.7 s after the close; 0.6 s of dim and bar later
        // the copy fades in over 0.8 s and the hand over 1.2 s.
        advance(kEntrance - 0.1f + 0.6f + 1.2f);
        const DesignSize frame = DesignSize::Current();
        EXPECT_EQ(menu->TutorialButton->getResourceName(), "MapBt.png");
        EXPECT_EQ(menu->TutorialButton->getPosition(), frame.Offset(0, 50));
        EXPECT_EQ(menu->TutorialButton->getOpacity(), 255);
        EXPECT_EQ(menu->ImgHandTut->getPosition(), frame.Offset(20, 20));
        EXPECT_EQ(menu->ImgHandTut->getOpacity(), 255);
        EXPECT_EQ(menu->LbTutorial->getString(), "WellCome! Tap Here To Begin Battle.");
        EXPECT_TRUE(menu->LbTutorial->isVisible());
        EXPECT_TRUE(Live(menu->BtMap));
        EXPECT_FALSE(menu->BtClose->isEnabled());
        reopen();
    }
}

}  // namespace
