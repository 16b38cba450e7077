#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/RecordingAdHost.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "home/HomeFixture.h"
#include "support/FailingStore.h"

// Which of the menu's buttons answer when pop-ups, the entrance, the mode
// panel and the lesson overlap: each gives back only what it held.
namespace {

using engine::test::FailingStore;

constexpr float kFrame = 1.0f / 60;

class HomeHoldsTest : public HomeTest {
  protected:
    // The names of the menu's buttons a finger reaches now (shown, enabled,
    // of some size: the faces fold away by scale).
    static std::vector<std::string> live(const Home* menu) {
        const std::pair<const char*, engine::MenuItemImage*> buttons[] = {
            {"Map", menu->BtMap},
            {"Custom", menu->BtCustom},
            {"Boss", menu->BtBoss},
            {"Story", menu->BtStory},
            {"Free", menu->BtFree},
            {"Arena", menu->BtArena},
            {"Survival", menu->BtSurvival},
            {"Team", menu->BtTeam},
            {"Character", menu->BtCharacter},
            {"Inventory", menu->BtInventory},
            {"Shop", menu->BtShop},
            {"Reward", menu->BtReward},
            {"HightScore", menu->BtHightScore},
            {"Volume", menu->BtVolume},
            {"Close", menu->BtClose},
        };
        std::vector<std::string> names;
        for (const auto& [name, button] : buttons) {
            if (button != nullptr && engine::IsReachable(*button)) names.emplace_back(name);
        }
        return names;
    }
    // The main face, free to use.
    static std::vector<std::string> mainFace() {
        return {"Map", "Custom", "Boss", "Character", "Inventory", "Shop", "Reward", "HightScore", "Volume"};
    }
    // A clock from the menu's creation.
    void until(float at) {
        advance(at - now_);
        now_ = at;
    }
    Home* openAtZero() {
        now_ = 0;
        return open();
    }

  private:
    float now_ = 0;
};

// A pop-up closed in the last instants of the entrance, its shrink running
// across the entrance's end: the end still frees the map, custom-hero and boss
// buttons (or opens the day's offer, whose own closing frees them). Before,
// the closing pop-up still counted as open at 2.7 s and the central buttons
// stayed shut for the whole visit.
TEST_F(HomeHoldsTest, APopUpClosedAcrossTheEntrancesEndLeavesTheCentralButtonsLive) {
    struct Case {
        const char* what;
        bool offer;     // the sales offer, else the gift notice
        float closeAt;  // from creation; the entrance ends at 2.7 s, a box shrinks 0.15 s
    };
    const Case cases[] = {
        {"gift notice closed at 2.55 s", false, 2.55f},
        {"gift notice closed at 2.6 s", false, 2.6f},
        {"gift notice closed at 2.65 s", false, 2.65f},
        {"sales offer closed at 2.6 s", true, 2.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store().setStringForKey(kUserDayOffer, c.offer ? kNeverTimeStamp : kNow);
        RecordingAdHost host;
        Home* menu = openAtZero();
        until(c.offer ? 1.7f : 1.6f);
        ASSERT_TRUE(touchNode(c.offer ? menu->BtHightScore : menu->BtReward));
        until(c.closeAt);
        ASSERT_TRUE(touchNode(c.offer ? menu->BtOfferCancel : menu->BtOk));
        until(kEntrance - kFrame);
        EXPECT_FALSE(menu->BtMap->isEnabled()) << "the entrance holds the centre to its end";
        until(kEntrance + 0.5f);
        if (c.offer) {
            // Still due, the offer comes at the entrance's end; its Cancel frees the menu.
            ASSERT_TRUE(menu->BtOfferCancel->isVisible());
            EXPECT_TRUE(live(menu).empty());
            ASSERT_TRUE(touchNode(menu->BtOfferCancel));
        }
        until(kEntrance + 3.0f);
        EXPECT_EQ(live(menu), mainFace());
        EXPECT_FALSE(menu->BgBlack->isVisible()) << "no dim over a free menu";
        ASSERT_TRUE(touchNode(menu->BtMap));
        reopen();
    }
}

// A side button tapped while it slides away as the mode panel grows opens no
// pop-up (what closes does not answer), and the panel's close comes up at
// 0.8 s all the same.
TEST_F(HomeHoldsTest, ASideButtonSlidingAwayOpensNoPopUpAndThePanelsCloseComesUp) {
    for (const bool offer : {false, true}) {
        SCOPED_TRACE(offer ? "sales offer" : "gift notice");
        store().setStringForKey(kUserDayOffer, kNow);
        Home* menu = open();
        advance(kEntrance + 0.3f + kFrame);
        if (offer) store().setStringForKey(kUserDayOffer, kNeverTimeStamp);
        ASSERT_TRUE(touchNode(menu->BtMap));
        float now = 0;
        auto at = [&](float t) {
            advance(t - now);
            now = t;
        };
        at(0.05f);
        EXPECT_FALSE(touchNode(offer ? menu->BtHightScore : menu->BtReward));
        EXPECT_FALSE(menu->Message.IsOpen() || menu->BgOffer->isVisible()) << "no pop-up opens";
        at(0.7f);
        EXPECT_FALSE(menu->BgBlack->isVisible()) << "no pop-up dims the panel";
        at(0.8f - kFrame);
        EXPECT_FALSE(menu->BtClose->isEnabled()) << "the panel still grows";
        at(3.0f);
        EXPECT_TRUE(Live(menu->BtClose));
        ASSERT_TRUE(touchNode(menu->BtClose));
        EXPECT_EQ(store().getIntegerForKey(kUserModeGame), ModeNone);
        reopen();
    }
}

// The menu lesson holds the fifteen menu buttons but the one it points at;
// the video-channel button is not one of them and keeps its own state, at
// every step of the lesson with the channel offered.
TEST_F(HomeHoldsTest, TheMenuLessonLeavesTheChannelButtonItsOwnState) {
    for (const int tutorial : {MainTutorialStep::HomeStory, MainTutorialStep::BattleDone}) {
        SCOPED_TRACE(tutorial);
        openStoryGate();
        store().setIntegerForKey(kUserTutorial, tutorial);
        Home* menu = open();
        advance(kEntrance + 6.0f);
        EXPECT_FALSE(menu->Holds.Holds(Home::kLessonHold, menu->BtYoutube));
        EXPECT_TRUE(Live(menu->BtYoutube)) << "the channel is offered and nothing else holds it";
        EXPECT_FALSE(Live(menu->BtShop)) << "the lesson holds the rest of the face";
        reopen();
    }
}

// The menu lesson over a not-saved notice: Ok gives back only what the
// notice held, so the lesson's button (and the panel's close) are the only
// live ones and no other mode leaves the lesson. Before, Ok turned every
// menu button on and Free opened the free maps at tutorial 1.
TEST_F(HomeHoldsTest, TheLessonOutlastsANotSavedNotice) {
    struct Case {
        const char* what;
        int tutorial;
        bool panel;  // the lesson points at Story on the mode panel, else at the main face's button
        std::vector<std::string> lessonLive;
    };
    const Case cases[] = {
        {"story on the mode panel", MainTutorialStep::HomeStory, true, {"Story", "Close"}},
        {"the hero button", MainTutorialStep::BattleDone, false, {"Character"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store().setIntegerForKey(kUserTutorial, c.tutorial);
        Home* menu = open();
        advance(kEntrance + 6.0f);
        if (c.panel) {
            ASSERT_EQ(live(menu), std::vector<std::string>{"Map"});
            ASSERT_TRUE(touchNode(menu->BtMap));
            advance(1.0f);
        }
        ASSERT_EQ(live(menu), c.lessonLive);
        {
            FailingStore full(FailingStore::Files::Settings);
            ASSERT_TRUE(touchNode(c.panel ? menu->BtStory : menu->BtCharacter));
            advance(0.6f);
            ASSERT_TRUE(menu->BtOk->isVisible()) << "Could Not Save !!!";
            EXPECT_TRUE(live(menu).empty()) << "the notice holds the lesson's button too";
            ASSERT_TRUE(touchNode(menu->BtOk));
            advance(0.3f);
        }
        EXPECT_EQ(screenOf(runningScene()), "Home");
        EXPECT_EQ(live(menu), c.lessonLive);
        EXPECT_FALSE(touchNode(menu->BtFree));
        EXPECT_FALSE(touchNode(menu->BtShop));
        step();
        EXPECT_EQ(screenOf(runningScene()), "Home");
        EXPECT_EQ(store().getIntegerForKey(kUserTutorial), c.tutorial);
        EXPECT_EQ(store().getIntegerForKey(kUserModeGame), ModeNone);
        reopen();
        store().setIntegerForKey(kUserModeGame, ModeNone);
    }
}

// The daily bonus refused by the store hands the menu to the notice: the
// dim stays while the notice is up, and its Ok frees every button.
TEST_F(HomeHoldsTest, ARefusedCollectHandsTheMenuToTheNotice) {
    store().setIntegerForKey(kUserReward, 3);
    Home* menu = open();
    advance(kEntrance + 0.7f);
    ASSERT_TRUE(Live(menu->BtCollect));
    EXPECT_TRUE(live(menu).empty());
    {
        FailingStore full(FailingStore::Files::Settings);
        ASSERT_TRUE(touchNode(menu->BtCollect));
        advance(0.5f);
    }
    EXPECT_TRUE(menu->BgBlack->isVisible());
    EXPECT_TRUE(live(menu).empty()) << "held by the notice";
    ASSERT_TRUE(touchNode(menu->BtOk));
    advance(0.3f);
    EXPECT_FALSE(menu->BgBlack->isVisible());
    EXPECT_EQ(live(menu), mainFace());
}

}  // namespace
