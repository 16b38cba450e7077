#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/DesignSize.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TypewriterLabel.h"
#include "home/HomeFixture.h"
#include "support/RowName.h"
#include "support/ScreenTestSupport.h"

// What the player sees and hears of the home menu: the letters a hint shows
// at an instant, both sides of each instant of the pop-ups, who is drawn
// over whom, each handler's own sound, and which buttons answer after each
// tap.
namespace {

constexpr float kFrame = 1.0f / 60;

class HomeViewTest : public HomeTest {
  protected:
    // Runs the menu frame by frame until `t` seconds have passed since the
    // moment `start` was called.
    void at(float t) {
        while (now_ < t - 1e-4) {
            step();
            now_ += kFrame;
        }
    }
    void start() { now_ = 0; }

    // The place of each node of the running scene in drawing order: children
    // of negative z before their parent, the rest after it, by rising z and,
    // within a z, by arrival.
    std::unordered_map<const engine::Node*, size_t> drawingOrder() const {
        std::unordered_map<const engine::Node*, size_t> order;
        std::function<void(const engine::Node*)> number = [&](const engine::Node* node) {
            const auto& children = node->getChildren();
            size_t i = 0;
            for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i) number(children.at(i));
            order.emplace(node, order.size());
            for (; i < children.size(); ++i) number(children.at(i));
        };
        number(runningScene());
        return order;
    }
    // Each node of `chain` is drawn over the one before it.
    void expectDrawnInOrder(const std::vector<std::pair<const char*, const engine::Node*>>& chain) const {
        const auto order = drawingOrder();
        for (size_t k = 1; k < chain.size(); ++k) {
            ASSERT_TRUE(order.count(chain[k - 1].second) && order.count(chain[k].second))
                << chain[k - 1].first << ", " << chain[k].first;
            EXPECT_LT(order.at(chain[k - 1].second), order.at(chain[k].second))
                << chain[k].first << " is drawn over " << chain[k - 1].first;
        }
    }

  private:
    double now_ = 0;
};

// ------------------------------------------------------- typewriter hints

// The map hint of the first steps: 0.4 s of dim and 0.2 s of bar after the
// entrance, then "WellCome! Tap Here To Begin Battle." (35 letters) typed in
// over 1.5 s, the copy lit over 0.8 s and the hand over 1.2 s; the map button
// answers from the moment the hint starts.
TEST_F(HomeViewTest, MapHintTypesInAfterTheDimAndTheBar) {
    store().setIntegerForKey(kUserTutorial, MainTutorialStep::HomeStory);
    Home* m = open();
    start();
    const float hint = kEntrance + 0.6f;
    at(kEntrance + 0.4f - kFrame);
    EXPECT_LT(m->TutorialBg->getOpacity(), 200);
    EXPECT_LT(m->TutorialBar->getScaleY(), DesignSize::Current().ScaleY(0.05f));
    at(kEntrance + 0.4f + kFrame);
    EXPECT_EQ(m->TutorialBg->getOpacity(), 200);
    at(hint - kFrame);
    EXPECT_FALSE(m->LbTutorial->isVisible());
    EXPECT_FALSE(m->BtMap->isEnabled());
    at(hint + kFrame);
    EXPECT_NEAR(m->TutorialBar->getScaleY(), DesignSize::Current().ScaleY(1.4f), 1e-3);
    EXPECT_TRUE(m->LbTutorial->isVisible());
    EXPECT_TRUE(Live(m->BtMap));
    EXPECT_FALSE(m->BtCustom->isEnabled());
    at(hint + 0.75f);  // half of 1.5 s: 17 of the 35 letters
    EXPECT_EQ(m->LbTutorial->getDisplayedString(), "WellCome! Tap Her");
    at(hint + 0.8f + kFrame);
    EXPECT_EQ(m->TutorialButton->getOpacity(), 255);
    EXPECT_LT(m->ImgHandTut->getOpacity(), 255);
    at(hint + 1.2f + kFrame);
    EXPECT_EQ(m->ImgHandTut->getOpacity(), 255);
    at(hint + 1.5f + kFrame);
    EXPECT_EQ(m->LbTutorial->getDisplayedString(), "WellCome! Tap Here To Begin Battle.");
}

// The character hint: the bar opens over 0.2 s, "Now You Can Upgrade Your
// Hero." (30 letters) types in over 1.5 s, stands until 2.3 s after it
// began, is cleared, and 0.2 s later "Tap Here To Move Hero Info." (27
// letters) types in over 1.2 s as the copy and the hand move to the
// character button, which answers from then on.
TEST_F(HomeViewTest, CharacterHintShowsItsTwoTextsInTurn) {
    store().setIntegerForKey(kUserTutorial, MainTutorialStep::BattleDone);
    Home* m = open();
    start();
    const float first = kEntrance + 0.2f;
    const float second = first + 2.3f + 0.2f;
    const DesignSize frame = DesignSize::Current();
    at(first - kFrame);
    EXPECT_FALSE(m->LbTutorial->isVisible());
    at(first + 0.825f);  // 16.5 of the 30 letters
    EXPECT_EQ(m->LbTutorial->getDisplayedString(), "Now You Can Upgr");
    at(first + 1.5f + kFrame);
    EXPECT_EQ(m->LbTutorial->getDisplayedString(), "Now You Can Upgrade Your Hero.");
    at(first + 2.3f - kFrame);
    EXPECT_EQ(m->LbTutorial->getDisplayedString(), "Now You Can Upgrade Your Hero.");
    at(first + 2.3f + kFrame);
    EXPECT_FALSE(m->LbTutorial->isVisible());
    EXPECT_EQ(m->LbTutorial->getString(), "");
    at(second - kFrame);
    EXPECT_FALSE(m->BtCharacter->isEnabled());
    EXPECT_EQ(m->TutorialButton->getResourceName(), "MapBt.png");
    at(second + kFrame);
    EXPECT_TRUE(Live(m->BtCharacter));
    EXPECT_FALSE(m->BtMap->isEnabled());
    EXPECT_EQ(m->TutorialButton->getResourceName(), "CharacterBt.png");
    EXPECT_EQ(m->TutorialButton->getPosition(), frame.Offset(585, 180));
    EXPECT_EQ(m->ImgHandTut->getPosition(), frame.Offset(610, 150));
    at(second + 0.6f);  // 13.5 of the 27 letters
    EXPECT_EQ(m->LbTutorial->getDisplayedString(), "Tap Here To M");
    at(second + 1.2f + kFrame);
    EXPECT_EQ(m->LbTutorial->getDisplayedString(), "Tap Here To Move Hero Info.");
    EXPECT_EQ(m->TutorialButton->getOpacity(), 255);
    EXPECT_EQ(m->ImgHandTut->getOpacity(), 255);
}

// ------------------------------------------------------- pop-up instants

// The message box grows for 0.3 s with its buttons away, and on Ok its
// contents go at once while the panel shrinks for 0.15 s over the dim.
TEST_F(HomeViewTest, TheHomeNoticeIsOneLineWithoutCancelOverTheDim) {
    Home* m = open();
    advance(kEntrance);
    ASSERT_TRUE(touchNode(m->BtReward));  // "No Reward, Try Again Later! Thanks."
    advance(0.5f);                        // the shared box's own timeline is the common box test's
    EXPECT_TRUE(m->BgBlack->isVisible());
    EXPECT_TRUE(Live(m->BtOk));
    EXPECT_TRUE(m->LbMessage1->isVisible());
    EXPECT_FALSE(m->LbMessage2->isVisible());  // a notice has one line
    EXPECT_FALSE(m->BtCancel->isVisible());
    EXPECT_EQ(m->BgMessage->getScaleX(), DesignSize::Current().ScaleX(1.25f));
    ASSERT_TRUE(touchNode(m->BtOk));
    advance(0.5f);
    EXPECT_FALSE(m->BgMessage->isVisible());
    EXPECT_FALSE(m->BgBlack->isVisible()) << "the dim goes with the box";
}

// The daily bonus opens 0.5 s after its dim; the "Collected" marks wait
// 0.2 s and fade in over 0.2 s; after the collect the panel goes and the
// gem pop-up grows for 0.3 s before its Ok answers.
TEST_F(HomeViewTest, BonusPanelMarksAndPopUpKeepTheirInstants) {
    store().setIntegerForKey(kUserReward, 4);
    store().setStringForKey(kUserDataReward, "9:0:0,20:5:2024;Yes,Yes,No,No,No");
    Home* m = open();
    advance(kEntrance);
    start();
    at(0.2f - kFrame);
    EXPECT_EQ(m->ImgCollected[0]->getOpacity(), 0);
    EXPECT_TRUE(m->ImgCollected[1]->isVisible());
    EXPECT_FALSE(m->ImgCollected[2]->isVisible());
    at(0.4f + kFrame);
    EXPECT_EQ(m->ImgCollected[0]->getOpacity(), 255);
    EXPECT_EQ(m->ImgCollected[1]->getOpacity(), 255);
    at(0.5f - kFrame);
    EXPECT_FALSE(m->BtCollect->isVisible());
    EXPECT_FALSE(m->LbDay[2]->isVisible());
    at(0.5f + kFrame);
    EXPECT_TRUE(Live(m->BtCollect));
    EXPECT_TRUE(m->LbDay[2]->isVisible());
    EXPECT_EQ(m->BgReward->getScaleX(), DesignSize::Current().ScaleX(1.4f));
    EXPECT_EQ(m->BgReward->getScaleY(), DesignSize::Current().ScaleY(1.2f));
    ASSERT_TRUE(touchNode(m->BtCollect));
    start();
    at(kFrame);
    EXPECT_FALSE(m->BgReward->isVisible());
    EXPECT_FALSE(m->ImgCollected[0]->isVisible());
    EXPECT_TRUE(m->BgCollect->isVisible());
    at(0.3f - kFrame);
    EXPECT_FALSE(m->BtCollectOk->isVisible());
    EXPECT_FALSE(m->LbCollectGems->isVisible());
    at(0.3f + kFrame);
    EXPECT_TRUE(Live(m->BtCollectOk));
    EXPECT_TRUE(m->ImgCollectGem->isVisible());
    EXPECT_EQ(m->BgCollect->getScaleX(), DesignSize::Current().ScaleX(0.8f));
    EXPECT_FALSE(m->BtShop->isEnabled());
    ASSERT_TRUE(touchNode(m->BtCollectOk));
    EXPECT_FALSE(m->BgCollect->isVisible());
    EXPECT_FALSE(m->BgBlack->isVisible());
    EXPECT_TRUE(Live(m->BtShop));
}

// The sales panel: its contents show 0.3 s after the call, a page switch
// shows the other page 0.3 s after the arrow, and closing takes 0.15 s.
TEST_F(HomeViewTest, SalesPanelOpensSwitchesAndClosesOnItsTimes) {
    store().setStringForKey(kUserDayOffer, kNeverTimeStamp);
    Home* m = open();
    advance(kEntrance);
    start();
    at(0.3f - kFrame);
    EXPECT_TRUE(m->BgOffer->isVisible());
    EXPECT_FALSE(m->BtOfferOk->isVisible());
    EXPECT_FALSE(m->LbSalePrice->isVisible());
    at(0.3f + kFrame);
    EXPECT_TRUE(Live(m->BtOfferOk));
    EXPECT_TRUE(Live(m->BtOfferCancel));
    EXPECT_TRUE(Live(m->BtSaleNext));
    EXPECT_FALSE(m->BtSaleBack->isVisible());
    EXPECT_EQ(m->LbSalePrice->getString(), "100");
    ASSERT_TRUE(touchNode(m->BtSaleNext));
    start();
    at(0.3f - kFrame);
    EXPECT_EQ(m->LbSalePrice->getString(), "100");
    EXPECT_EQ(m->ImgSaleItem[0]->getResourceName(), "GoldGlove2Sao.png");
    EXPECT_FALSE(m->BtOfferOk->isEnabled());
    at(0.3f + kFrame);
    EXPECT_EQ(m->LbSalePrice->getString(), "220");
    EXPECT_EQ(m->LbSaleOldPrice->getString(), "440");
    EXPECT_EQ(m->ImgSaleItem[0]->getResourceName(), "BeanExp.png");
    EXPECT_EQ(m->LbSaleCount[2]->getString(), "x10");
    EXPECT_TRUE(Live(m->BtOfferOk));
    EXPECT_TRUE(Live(m->BtSaleBack));
    EXPECT_FALSE(m->BtSaleNext->isVisible());
    ASSERT_TRUE(touchNode(m->BtOfferCancel));
    EXPECT_FALSE(m->LbSalePrice->isVisible());
    EXPECT_FALSE(m->BtSaleBack->isVisible());
    EXPECT_TRUE(Live(m->BtMap));  // the menu answers once the panel starts to close
    start();
    at(0.15f - kFrame);
    EXPECT_TRUE(m->BgOffer->isVisible());
    EXPECT_TRUE(m->BgBlack->isVisible());
    at(0.15f + kFrame);
    EXPECT_FALSE(m->BgOffer->isVisible());
    EXPECT_FALSE(m->BgBlack->isVisible());
    EXPECT_EQ(m->BgOffer->getPosition(), DesignSize::Current().Offset(0, -10));  // ready to open again
}

// The offer comes back as the shortage box closes: the dim stays behind it
// throughout, also once the box has shrunk away.
TEST_F(HomeViewTest, TheDimStaysWhileTheOfferComesBackOverTheClosingBox) {
    store().setStringForKey(kUserDayOffer, kNeverTimeStamp);
    Home* m = open();
    advance(kEntrance + 0.3f + kFrame);
    ASSERT_TRUE(touchNode(m->BtOfferOk));  // 100 gems asked, 10 held
    advance(0.3f + kFrame);
    ASSERT_EQ(m->LbMessage1->getString(), "Not Enough Gems !!!");
    ASSERT_TRUE(touchNode(m->BtCancel));
    start();
    for (const float t : {kFrame, 0.15f + kFrame, 0.3f - kFrame, 0.3f + kFrame}) {
        at(t);
        EXPECT_TRUE(m->BgBlack->isVisible()) << t;
        EXPECT_TRUE(m->BgOffer->isVisible()) << t;
    }
    EXPECT_FALSE(m->BgMessage->isVisible());
    EXPECT_TRUE(Live(m->BtOfferOk));
}

// ------------------------------------------------------- drawing order

// The dim lies over the menu and under every pop-up; the panels' contents
// lie over their panels and their buttons over the contents; the tutorial
// overlay lies over the buttons and under the pop-ups; the days-left counter
// lies over the bonus panel.
TEST_F(HomeViewTest, OverlaysAndDimsAreDrawnInTheirOrder) {
    store().setIntegerForKey(kUserTutorial, MainTutorialStep::HomeStory);
    store().setIntegerForKey(kUserReward, 2);
    Home* m = open();
    SCOPED_TRACE("message box");
    expectDrawnInOrder({{"buttons", m->MenuHome},
                        {"map pulse", m->PulseMap},
                        {"tutorial dim", m->TutorialBg},
                        {"tutorial bar", m->TutorialBar},
                        {"tutorial copy", m->TutorialButton},
                        {"hand", m->ImgHandTut},
                        {"hint", m->LbTutorial},
                        {"dim", m->BgBlack},
                        {"panel", m->BgMessage},
                        {"sign", m->ImgWarning},
                        {"line 1", m->LbMessage1},
                        {"ok", m->BtOk}});
    SCOPED_TRACE("sales offer");
    expectDrawnInOrder({{"dim", m->BgBlack},
                        {"panel", m->BgOffer},
                        {"gift", m->ImgOfferGift},
                        {"item 1", m->ImgSaleItem[0]},
                        {"price", m->LbSalePrice},
                        {"buy", m->BtOfferOk}});
    SCOPED_TRACE("daily bonus");
    expectDrawnInOrder({{"dim", m->BgBlack},
                        {"message panel", m->BgMessage},
                        {"bonus panel", m->BgReward},
                        {"gift", m->ImgRewardGift},
                        {"day 1 gem", m->ImgDayGem[0]},
                        {"collected 1", m->ImgCollected[0]},
                        {"pop-up", m->BgCollect},
                        {"pop-up gems", m->LbCollectGems},
                        {"collect", m->BtCollect},
                        {"days left", m->LbRewardDays}});
}

// ------------------------------------------------------- sounds

// Each handler's own sound, and nothing else: most play the click; the
// collect, the pop-up's Ok and a paid pack play their own effect instead;
// switching the music off plays nothing.
class HomeHandlerSound;
struct HandlerSound {
    const char* name;
    std::function<void()> arrange;                                     // settings before the menu opens
    float wait;                                                        // time the menu runs before the tap
    std::function<engine::MenuItem*(HomeHandlerSound&, Home*)> reach;  // the button, after any taps on the way
    std::vector<std::string> sounds;
};
void PrintTo(const HandlerSound& row, std::ostream* out) {
    *out << row.name;
}

class HomeHandlerSound : public HomeViewTest, public ::testing::WithParamInterface<HandlerSound> {
  public:
    static std::vector<HandlerSound> Rows();
};

std::vector<HandlerSound> HomeHandlerSound::Rows() {
    auto offer = [] {
        store().setStringForKey(kUserDayOffer, kNeverTimeStamp);
        store().setIntegerForKey(kUserGems, 500);
    };
    auto bonus = [] {
        store().setIntegerForKey(kUserReward, 2);
        store().setStringForKey(kUserDataReward, "00:00:00,00:00:0000;No,No,No,No,No");
    };
    auto freeMode = [] { store().setIntegerForKey(kUserModeGame, ModeFree); };
    const std::vector<std::string> click = {"BtClick.mp3"};
    return {
        {"map button", nullptr, kEntrance, [](HomeHandlerSound&, Home* m) { return m->BtMap; }, click},
        {"boss door", nullptr, kEntrance, [](HomeHandlerSound&, Home* m) { return m->BtBoss; }, click},
        {"gift button", nullptr, kEntrance, [](HomeHandlerSound&, Home* m) { return m->BtReward; }, click},
        {"music off", nullptr, kEntrance, [](HomeHandlerSound&, Home* m) { return m->BtVolume; }, {}},
        {"mode button", freeMode, 0.9f, [](HomeHandlerSound&, Home* m) { return m->BtArena; }, click},
        {"close button", freeMode, 0.9f, [](HomeHandlerSound&, Home* m) { return m->BtClose; }, click},
        {"collect",
         bonus,
         kEntrance + 0.5f + kFrame,
         [](HomeHandlerSound&, Home* m) { return m->BtCollect; },
         {"SelectUpGrade.mp3"}},
        {"pop-up's Ok",
         bonus,
         kEntrance + 0.5f + kFrame,
         [](HomeHandlerSound& t, Home* m) {
             EXPECT_TRUE(t.touchNode(m->BtCollect));
             t.advance(0.3f + kFrame);
             t.audio().clear();
             return m->BtCollectOk;
         },
         {"Collect.mp3"}},
        {"pack bought",
         offer,
         kEntrance + 0.3f + kFrame,
         [](HomeHandlerSound&, Home* m) { return m->BtOfferOk; },
         {"PaidCoin.mp3"}},
        {"pack too dear",
         [] {
             store().setStringForKey(kUserDayOffer, kNeverTimeStamp);
             store().setIntegerForKey(kUserGems, 50);
         },
         kEntrance + 0.3f + kFrame, [](HomeHandlerSound&, Home* m) { return m->BtOfferOk; }, click},
        {"offer closed", offer, kEntrance + 0.3f + kFrame, [](HomeHandlerSound&, Home* m) { return m->BtOfferCancel; },
         click},
        {"page arrow", offer, kEntrance + 0.3f + kFrame, [](HomeHandlerSound&, Home* m) { return m->BtSaleNext; },
         click},
    };
}

TEST_P(HomeHandlerSound, PlaysItsOwnSound) {
    const HandlerSound& c = GetParam();
    if (c.arrange) c.arrange();
    Home* menu = open();
    advance(c.wait);
    audio().clear();
    engine::MenuItem* button = c.reach(*this, menu);
    ASSERT_TRUE(Live(button));
    ASSERT_TRUE(touchNode(button));
    EXPECT_EQ(audio().effectsPlayed(), c.sounds);
}

INSTANTIATE_TEST_SUITE_P(Home, HomeHandlerSound, ::testing::ValuesIn(HomeHandlerSound::Rows()), RowName<HandlerSound>);

// With music off no handler makes a sound, the music switch's own click
// when it turns the music on excepted.
TEST_F(HomeViewTest, MusicOffSilencesEveryHandler) {
    store().setBoolForKey(kUserMusic, false);
    store().setIntegerForKey(kUserReward, 2);
    Home* m = open();
    advance(kEntrance + 0.5f + kFrame);
    ASSERT_TRUE(touchNode(m->BtCollect));
    advance(0.3f + kFrame);
    ASSERT_TRUE(touchNode(m->BtCollectOk));
    ASSERT_TRUE(touchNode(m->BtReward));
    advance(0.3f + kFrame);
    ASSERT_TRUE(touchNode(m->BtOk));
    advance(0.2f);
    ASSERT_TRUE(touchNode(m->BtMap));
    EXPECT_TRUE(audio().effectsPlayed().empty());
    advance(0.9f);
    ASSERT_TRUE(touchNode(m->BtClose));
    advance(kEntrance);
    ASSERT_TRUE(touchNode(m->BtVolume));
    EXPECT_EQ(audio().effectsPlayed(), std::vector<std::string>{"BtClick.mp3"});
}

// ------------------------------------------------------- live buttons

// Which of the menu's buttons answer after each tap of a short visit: a pop-up
// shuts the nine of the face while it shows and its closing frees them; the channel
// button keeps its own state throughout.
TEST_F(HomeViewTest, ButtonsAnswerAsEachTapLeavesThem) {
    openStoryGate();
    Home* m = open();
    advance(kEntrance);
    const std::vector<engine::MenuItemImage*> face = {m->BtMap,       m->BtCustom,     m->BtBoss,
                                                      m->BtCharacter, m->BtInventory,  m->BtShop,
                                                      m->BtReward,    m->BtHightScore, m->BtVolume};
    auto expectFace = [&](bool live, const char* when) {
        for (const engine::MenuItemImage* b : face)
            EXPECT_EQ(b->isEnabled(), live) << b->getNormalImageName() << " " << when;
        EXPECT_TRUE(Live(m->BtYoutube)) << when;
    };
    expectFace(true, "at the end of the entrance");
    ASSERT_TRUE(touchNode(m->BtReward));
    expectFace(false, "as the gift notice opens");
    EXPECT_FALSE(m->BtOk->isVisible());
    advance(0.3f + kFrame);
    expectFace(false, "with the gift notice open");
    EXPECT_TRUE(Live(m->BtOk));
    ASSERT_TRUE(touchNode(m->BtOk));
    expectFace(true, "once Ok closes it");
    EXPECT_FALSE(m->BtOk->isVisible());
    ASSERT_TRUE(touchNode(m->BtMap));
    EXPECT_FALSE(m->BtYoutube->isEnabled()) << "the panel shuts the channel";
    for (const engine::MenuItemImage* b : face) {
        EXPECT_FALSE(b->isEnabled()) << "held while the face fades away: " << b->getNormalImageName();
    }
    EXPECT_FALSE(m->BtClose->isEnabled());
    advance(0.4f + kFrame);
    for (const engine::MenuItemImage* b : face) {
        EXPECT_TRUE(b->isEnabled()) << "given back out of reach: " << b->getNormalImageName();
    }
    advance(0.4f);
    EXPECT_TRUE(Live(m->BtClose));
    EXPECT_TRUE(Live(m->BtStory));
    ASSERT_TRUE(touchNode(m->BtClose));
    EXPECT_FALSE(m->BtClose->isEnabled());
    EXPECT_FALSE(m->BtStory->isEnabled()) << "the mode buttons go with the panel";
    EXPECT_FALSE(m->BtMap->isEnabled());
    EXPECT_TRUE(m->BtShop->isEnabled());
}

}  // namespace
