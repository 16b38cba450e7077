#include <gtest/gtest.h>

#include "support/ScreenTestSupport.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/DesignSize.h"
#include "common/RecordingAdHost.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TypewriterLabel.h"
#include "home/HomeFixture.h"

// The home menu's nodes and time lines as its layout tables give them, on a
// frame of another shape than the design frame (1600 x 720), so that each
// axis is seen to scale by its own ratio.
namespace {

constexpr float kWidth = 1600.0f;
constexpr float kHeight = 720.0f;

class HomeLayoutTest : public HomeTest {
  protected:
    HomeLayoutTest() : HomeTest(kWidth, kHeight) {}
};

// One node as a table gives it. Places are centre offsets, or design points
// when `point` is set; a scale of -1 is not checked.
struct NodeRow {
    const char* what;
    const engine::Node* node;
    std::string picture;  // picture, button image or font; "" not checked
    float x, y;
    float sx, sy;
    int z;
    int opacity;  // -1 not checked
    bool visible;
    int enabled = -1;  // buttons: 1 or 0
    std::string text = "";
    engine::Vec2 anchor = {0.5f, 0.5f};
};

std::string PictureOf(const engine::Node* node) {
    if (const auto* button = dynamic_cast<const engine::MenuItemImage*>(node)) return button->getNormalImageName();
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) return label->getBMFontFilePath();
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node)) return sprite->getResourceName();
    return "";
}

void ExpectRows(const std::vector<NodeRow>& rows, bool points) {
    const DesignSize frame = DesignSize::Current();
    for (const NodeRow& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NE(row.node, nullptr);
        if (!row.picture.empty()) {
            EXPECT_EQ(PictureOf(row.node), row.picture);
        }
        const engine::Vec2 at = points ? frame.Point(row.x, row.y) : frame.Offset(row.x, row.y);
        EXPECT_NEAR(row.node->getPositionX(), at.x, 0.01);
        EXPECT_NEAR(row.node->getPositionY(), at.y, 0.01);
        if (row.sx >= 0) {
            EXPECT_NEAR(row.node->getScaleX(), frame.ScaleX(row.sx), 1e-4);
            EXPECT_NEAR(row.node->getScaleY(), frame.ScaleY(row.sy), 1e-4);
        }
        EXPECT_EQ(row.node->getLocalZOrder(), row.z);
        if (row.opacity >= 0) {
            EXPECT_EQ(row.node->getOpacity(), row.opacity);
        }
        EXPECT_EQ(row.node->isVisible(), row.visible);
        if (row.enabled >= 0) {
            const auto* button = dynamic_cast<const engine::MenuItem*>(row.node);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->isEnabled(), row.enabled == 1);
        }
        if (!row.text.empty()) {
            const auto* label = dynamic_cast<const engine::Label*>(row.node);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getString(), row.text);
        }
        EXPECT_FLOAT_EQ(row.node->getAnchorPoint().x, row.anchor.x);
        EXPECT_FLOAT_EQ(row.node->getAnchorPoint().y, row.anchor.y);
    }
}

// The sixteen buttons and the channel button's pulsing copy as the builder
// leaves them, in the order the menu holds them.
TEST_F(HomeLayoutTest, ButtonsStartUnseenWhereTheirTableSays) {
    Home* m = open();
    ASSERT_NE(m, nullptr);
    const std::vector<NodeRow> rows = {
        {"map", m->BtMap, "MapBt.png", 0, 50, 0, 0, 0, 0, true, 0},
        {"custom", m->BtCustom, "CustomBt.png", 250, -120, 0, 0, 0, 0, true, 0},
        {"boss", m->BtBoss, "BossBt.png", -250, -120, 0, 0, 0, 0, true, 0},
        {"story", m->BtStory, "StoryBt.png", -400, 110, 0, 0, 0, 0, true, 1},
        {"free", m->BtFree, "FreeBt.png", -200, -100, 0, 0, 0, 0, true, 1},
        {"arena", m->BtArena, "ArenaBt.png", 0, 110, 0, 0, 0, 0, true, 1},
        {"survival", m->BtSurvival, "SurvivalBt.png", 200, -100, 0, 0, 0, 0, true, 1},
        {"team", m->BtTeam, "TeamBt.png", 400, 110, 0, 0, 0, 0, true, 1},
        {"character", m->BtCharacter, "CharacterBt.png", 800, 180, 1, 1, 0, 0, true, 1},
        {"inventory", m->BtInventory, "InventoryBt.png", 800, 0, 1, 1, 0, 0, true, 1},
        {"shop", m->BtShop, "ShopBt.png", 800, -180, 1, 1, 0, 0, true, 1},
        {"gift", m->BtReward, "RewardBt.png", -800, 180, 1, 1, 0, 0, true, 1},
        {"sales", m->BtHightScore, "HightScoreBt.png", -800, 0, 1, 1, 0, 0, true, 1},
        {"music", m->BtVolume, "VolumeOnBt.png", -800, -180, 1, 1, 0, 0, true, 1},
        {"close", m->BtClose, "CloseBt.png", 625, 345, 0.8f, 0.8f, 0, 0, true, 1},
        {"channel", m->BtYoutube, "QuenboBt.png", 585, 330, 1, 1, 0, 0, true, 0},
        {"channel pulse", m->PulseYoutube, "QuenboBt.png", 585, 330, 1, 1, 0, 0, false},
    };
    ExpectRows(rows, false);
    std::vector<const engine::Node*> order;
    for (const engine::Node* child : m->MenuHome->getChildren()) order.push_back(child);
    std::vector<const engine::Node*> expected;
    for (size_t k = 0; k + 1 < rows.size(); ++k) expected.push_back(rows[k].node);
    EXPECT_EQ(order, expected);
    EXPECT_EQ(m->MenuHome->getLocalZOrder(), 0);
}

// The background slides up from (0, -200) at three times its size into the
// middle over 0.7 s, under everything else.
TEST_F(HomeLayoutTest, BackgroundSlidesUpAndShrinksIntoPlace) {
    Home* m = open();
    ExpectRows({{"background", m->BackGround, "BgSceen.png", 0, -200, 3, 3, 0, 255, true}}, false);
    EXPECT_EQ(m->getChildren().at(0), m->BackGround);
    advance(0.35f);
    ExpectRows({{"halfway", m->BackGround, "", 0, -100, -1, -1, 0, 255, true}}, false);
    EXPECT_NEAR(m->BackGround->getScaleX(), DesignSize::Current().ScaleX(2), 0.05);
    advance(0.35f + 1.0f / 60);
    ExpectRows({{"in place", m->BackGround, "", 0, 0, 1, 1, 0, 255, true}}, false);
}

TEST_F(HomeLayoutTest, CaptionsAndPulseCopiesStartTransparent) {
    Home* m = open();
    ExpectRows(
        {
            {"map pulse", m->PulseMap, "MapBt.png", 0, 50, 1, 1, 0, 0, true},
            {"custom pulse", m->PulseCustom, "CustomBt.png", 250, -120, 1, 1, 0, 0, true},
            {"boss pulse", m->PulseBoss, "BossBt.png", -250, -120, 1, 1, 0, 0, true},
            {"story caption", m->ImgStoryText, "StoryText.png", -400, 35, 1, 0, 0, 0, true},
            {"free caption", m->ImgFreeText, "FreeText.png", -200, -175, 1, 0, 0, 0, true},
            {"arena caption", m->ImgArenaText, "ArenaText.png", 0, 35, 1, 0, 0, 0, true},
            {"survival caption", m->ImgSurvivalText, "SurvivalText.png", 200, -175, 1, 0, 0, 0, true},
            {"team caption", m->ImgTeamText, "TeamText.png", 400, 35, 1, 0, 0, 0, true},
            {"gift ripple", m->ImgGift, "Gift.png", -586.5f, 195, 1, 1, 0, 0, false},
        },
        false);
}

// The daily bonus panel, built hidden, with 30 days left (a two-digit count).
TEST_F(HomeLayoutTest, DailyBonusPanelIsBuiltHiddenInItsColumns) {
    store().setIntegerForKey(kUserReward, 30);
    Home* m = open();
    const float w = kWidth / 1334.0f;
    auto barX = [&](int k) { return 337 + 160 * k + m->LbDayGems[k]->getContentSize().width / 2; };
    std::vector<NodeRow> rows = {
        {"days left", m->LbRewardDays, "fonts/PinkFont.fnt", 87, 699, 0, 0, 1014, 0, true, -1, "30"},
        {"panel", m->BgReward, "BgMessage.png", 667, 394, 0, 0, 1010, -1, false},
        {"count", m->LbRewardCount, "fonts/ComboFont.fnt", 407, 552, 0.9f, 0.8f, 1010, -1, false, -1, "30", {0, 0.5f}},
        {"gift", m->ImgRewardGift, "Gift.png", 347, 364, 0.8f, 0.8f, 1010, -1, false},
        {"collect", m->BtCollect, "Collect.png", 347, 254, 0.92f, 0.7f, 0, -1, false, 1},
        {"pop-up", m->BgCollect, "BgMessage.png", 667, 394, 0, 0, 1010, -1, false},
        {"pop-up gem", m->ImgCollectGem, "GemBar.png", 717, 418, 1, 1, 1010, -1, false},
        {"pop-up gems", m->LbCollectGems, "fonts/GreenFont.fnt", 637, 414, 1, 1, 1010, -1, false, -1, "100"},
        {"pop-up ok", m->BtCollectOk, "OkBt.png", 667, 314, 1, 1, 0, -1, false, 0},
    };
    const float dayX[] = {297, 451, 611, 771, 931};
    for (int k = 0; k < 5; ++k) {
        const float column = 347 + 160 * k;
        rows.push_back({"day label",
                        m->LbDay[k],
                        "fonts/PinkFont.fnt",
                        dayX[k],
                        474,
                        0.7f,
                        0.6f,
                        1010,
                        -1,
                        false,
                        -1,
                        "Day " + std::to_string(k + 1) + " ",
                        {0, 0.5f}});
        rows.push_back({"day gem", m->ImgDayGem[k], "GemShop3.png", column, 364, 0.8f, 0.8f, 1010, -1, false});
        rows.push_back({"day gems", m->LbDayGems[k], "fonts/GreenFont.fnt", column - 10, 418, 0.7f, 0.6f, 1010, -1,
                        false, -1, "100"});
        rows.push_back({"gem plate", m->ImgDayBar[k], "GemBar.png", barX(k), 422, 0.7f, 0.7f, 1010, -1, false});
        if (k < 4) {
            rows.push_back({"collected", m->ImgCollected[k], "Collected.png", column, 308, 0.92f, 1, 1010, 0, false});
        }
    }
    ExpectRows(rows, true);
    // The title follows the count: half its width and 45 more to the right.
    const float titleX =
        DesignSize::Current().Point(407, 554).x + (m->LbRewardCount->getContentSize().width / 2 + 45) * w;
    EXPECT_NEAR(m->LbRewardTitle->getPositionX(), titleX, 0.01);
    EXPECT_EQ(m->LbRewardTitle->getString(), "Daily Bonus Reward");
    EXPECT_EQ(m->LbRewardTitle->getAnchorPoint(), engine::Vec2(0, 0.5f));  // middle left
    EXPECT_NEAR(m->LbRewardTitle->getPositionY(), DesignSize::Current().Point(407, 554).y, 0.01);
    EXPECT_EQ(m->LbRewardTitle->getBMFontFilePath(), "fonts/HitText.fnt");
    EXPECT_EQ(m->MenuReward->getLocalZOrder(), 1012);

    // Two seconds on, the counter grows out of nothing and then pulses.
    advance(2.0f);
    EXPECT_EQ(m->LbRewardDays->getOpacity(), 0);
    advance(0.3f + 1.0f / 60);
    EXPECT_EQ(m->LbRewardDays->getOpacity(), 255);
    EXPECT_NEAR(m->LbRewardDays->getScaleX(), DesignSize::Current().ScaleX(1.105f), 0.02);
    advance(0.5f);
    EXPECT_NEAR(m->LbRewardDays->getScaleX(), DesignSize::Current().ScaleX(1.3f), 0.02);
}

TEST_F(HomeLayoutTest, NoDaysLeftBuildsNoCounter) {
    Home* m = open();
    EXPECT_EQ(m->LbRewardDays, nullptr);
    ASSERT_NE(m->BgReward, nullptr);
}

TEST_F(HomeLayoutTest, SalesPanelIsBuiltHiddenWithItsButtonsShut) {
    Home* m = open();
    const engine::Vec2 right(1.0f, 0.5f);
    ExpectRows(
        {
            {"panel", m->BgOffer, "BgMessage.png", 0, -10, 0, 0, 100, -1, false},
            {"gift", m->ImgOfferGift, "Gift.png", 0, 260, 1.2f, 1.2f, 100, -1, false},
            {"badge", m->ImgOfferBadge, "50Sales.png", 340, -180, 1.2f, 1.2f, 100, -1, false},
            {"line 1", m->LbOffer1, "fonts/WhiteFont.fnt", 0, -115, 0.6f, 0.6f, 100, -1, false, -1,
             "This Special Offer Is Limited To"},
            {"line 2", m->LbOffer2, "fonts/WhiteFont.fnt", 0, -153, 0.6f, 0.6f, 100, -1, false, -1,
             "A One Time Purchase."},
            {"buy", m->BtOfferOk, "OkBt.png", -100, -210, 1, 1, 50, -1, false, 0},
            {"close", m->BtOfferCancel, "CancelBt.png", 100, -210, 1, 1, 50, -1, false, 0},
            {"title", m->LbSaleTitle, "fonts/ComboFont.fnt", 0, 180, 0.75f, 0.75f, 100, -1, false, -1,
             "Sales Offer ToDay."},
            {"next", m->BtSaleNext, "MapNextBt.png", 360, 185, 0.7f, 1, 0, -1, false, 0},
            {"back", m->BtSaleBack, "MapBackBt.png", -360, 185, 0.7f, 1, 0, -1, false, 0},
            {"item 1", m->ImgSaleItem[0], "PinkArmor4Sao.png", -230, -5, 0.7f, 0.7f, 100, -1, false},
            {"count 1", m->LbSaleCount[0], "fonts/PinkFont.fnt", -200, 36, 0.85f, 0.8f, 100, -1, false, -1, "x1",
             right},
            {"item 2", m->ImgSaleItem[1], "PinkArmor4Sao.png", 0, -5, 0.7f, 0.7f, 100, -1, false},
            {"count 2", m->LbSaleCount[1], "fonts/PinkFont.fnt", 30, 36, 0.85f, 0.8f, 100, -1, false, -1, "x1", right},
            {"item 3", m->ImgSaleItem[2], "PinkArmor4Sao.png", 230, -5, 0.7f, 0.7f, 100, -1, false},
            {"count 3", m->LbSaleCount[2], "fonts/PinkFont.fnt", 260, 36, 0.85f, 0.8f, 100, -1, false, -1, "x1", right},
            {"old price", m->LbSaleOldPrice, "fonts/RedFont.fnt", -100, 100, 0.85f, 0.8f, 100, -1, false, -1, "0",
             right},
            {"strike", m->LbSaleStrike, "fonts/RedFont.fnt", -95, 120, 1, 0.8f, 100, -1, false, -1, "____", right},
            {"price", m->LbSalePrice, "fonts/GreenFont.fnt", 60, 100, 1.05f, 1, 100, -1, false, -1, "0", right},
            {"gem", m->ImgSaleGem, "GemBar.png", 90, 102, 1.05f, 1.05f, 100, -1, false},
            {"plus 1", m->LbSalePlus1, "fonts/GreenFont.fnt", 115, 0, 1.5f, 1.5f, 100, -1, false, -1, "+"},
            {"plus 2", m->LbSalePlus2, "fonts/GreenFont.fnt", -120, 0, 1.5f, 1.5f, 100, -1, false, -1, "+"},
        },
        false);
    EXPECT_FLOAT_EQ(m->ImgOfferBadge->getRotation(), -30.0f);
    EXPECT_EQ(m->BtOfferOk->getParent(), m->MenuMessage);
    EXPECT_EQ(m->BtSaleNext->getParent(), m->MenuMessage);
}

TEST_F(HomeLayoutTest, MessageBoxIsBuiltClosedAboveTheMenu) {
    Home* m = open();
    ExpectRows(
        {
            {"dim", m->BgBlack, "BgBlack.png", 0, 0, 1, 20, 100, 120, false},
            {"panel", m->BgMessage, "BgMessage.png", 0, 20, 0, 0, 200, -1, false},
            {"sign", m->ImgWarning, "Warning.png", 0, 155, 0.65f, 0.65f, 200, -1, false},
            {"line 1", m->LbMessage1, "fonts/GoldFont.fnt", 0, 60, 0.8f, 0.7f, 200, -1, false},
            {"line 2", m->LbMessage2, "fonts/GoldFont.fnt", 0, -10, 0.8f, 0.7f, 200, -1, false},
            {"ok", m->BtOk, "OkBt.png", -100, -90, 1, 1, 100, -1, false, 0},
            {"cancel", m->BtCancel, "CancelBt.png", 100, -90, 1, 1, 100, -1, false, 0},
        },
        false);
    EXPECT_EQ(m->MenuMessage->getLocalZOrder(), 1001);
}

// The menu tutorial's overlay, built for a new game's first steps.
TEST_F(HomeLayoutTest, TutorialOverlayStandsOverTheMapButton) {
    store().setIntegerForKey(kUserTutorial, MainTutorialStep::HomeStory);
    Home* m = open();
    ExpectRows(
        {
            {"dim", m->TutorialBg, "BgBlack.png", 0, 0, 1, 20, 0, 0, true},
            {"bar", m->TutorialBar, "BgBlack.png", 0, -250, 1, 0, 0, 255, true},
            {"target", m->TutorialButton, "MapBt.png", 0, 50, 1, 1, 0, 0, true},
            {"hand", m->ImgHandTut, "HandTut.png", 20, 20, 1, 1, 0, 0, true},
            {"hint", m->LbTutorial, "fonts/GoldFont.fnt", 0, -250, 0.85f, 0.75f, 0, -1, false, -1,
             "WellCome! Tap Here To Begin Battle."},
        },
        false);
    EXPECT_FLOAT_EQ(m->LbTutorial->getMaxLineWidth(), std::floor(kWidth));
    // Drawn above every other node of z 0: the last five of them, in this order.
    std::vector<const engine::Node*> atZero;
    for (const engine::Node* child : m->getChildren()) {
        if (child->getLocalZOrder() == 0) atZero.push_back(child);
    }
    ASSERT_GE(atZero.size(), 5u);
    EXPECT_EQ(std::vector<const engine::Node*>(atZero.end() - 5, atZero.end()),
              (std::vector<const engine::Node*>{m->TutorialBg, m->TutorialBar, m->TutorialButton, m->ImgHandTut,
                                                m->LbTutorial}));
}

// A time line: at each instant the menu's animations name, what holds. Each
// check is an expectation of its own, so a failure names the part that
// failed as well as the instant.
struct Instant {
    float at;  // seconds after the start
    const char* what;
    std::function<void()> check;
};

void ExpectTimeline(const std::vector<Instant>& instants, const std::function<void(float)>& advanceTo) {
    for (const Instant& instant : instants) {
        advanceTo(instant.at);
        SCOPED_TRACE(testing::Message() << instant.what << " at " << instant.at << " s");
        instant.check();
    }
}

class HomeTimelineTest : public HomeLayoutTest {
  protected:
    bool At(const engine::Node* node, float dx, float dy) const {
        const engine::Vec2 p = DesignSize::Current().Offset(dx, dy);
        return node != nullptr && std::abs(node->getPositionX() - p.x) < 0.05f &&
               std::abs(node->getPositionY() - p.y) < 0.05f;
    }
    bool Scaled(const engine::Node* node, float s) const {
        return node != nullptr && std::abs(node->getScaleX() - DesignSize::Current().ScaleX(s)) < 1e-3f;
    }
    bool ScaledY(const engine::Node* node, float s) const {
        return node != nullptr && std::abs(node->getScaleY() - DesignSize::Current().ScaleY(s)) < 1e-3f;
    }
    static bool Opaque(const engine::Node* node, int opacity) {
        return node != nullptr && node->getOpacity() == opacity;
    }
    static bool Usable(const engine::MenuItem* b) { return Live(b); }

    void runTimeline(const std::vector<Instant>& instants) {
        float now = 0;
        ExpectTimeline(instants, [&](float at) {
            if (at > now) advance(at - now);
            now = at;
        });
    }
};

// The entrance with the ninth story map open: the centre buttons grow in at
// once, the side buttons and the channel button come at 1.2 s, the checks at
// the end free the menu at 2.7 s.
TEST_F(HomeTimelineTest, EntranceKeepsItsThreePhases) {
    openStoryGate();
    Home* m = open();
    const float f = 1.0f / 60;
    runTimeline({
        {f, "map growing, shut; the centre buttons in their places",
         [&] {
             EXPECT_FALSE(m->BtMap->isEnabled());
             EXPECT_LT(m->BtMap->getScaleX(), 0.05f);
             EXPECT_TRUE(At(m->BtMap, 0, 50));
             EXPECT_TRUE(At(m->BtCustom, 250, -120));
             EXPECT_TRUE(At(m->BtBoss, -250, -120));
         }},
        {0.8f + f, "map grown", [&] { EXPECT_TRUE(Scaled(m->BtMap, 1)); }},
        {1.2f - f, "map nearly opaque, side buttons still off",
         [&] {
             EXPECT_GT(m->BtMap->getOpacity(), 240);
             EXPECT_TRUE(At(m->BtCharacter, 800, 180));
             EXPECT_FALSE(m->BtYoutube->isEnabled());
         }},
        {1.2f + f, "channel usable, its copy shown",
         [&] {
             EXPECT_TRUE(m->BtYoutube->isEnabled());
             EXPECT_TRUE(m->PulseYoutube->isVisible());
             EXPECT_TRUE(Opaque(m->BtMap, 255));
         }},
        {1.5f + f, "character and gift in place",
         [&] {
             EXPECT_TRUE(At(m->BtCharacter, 585, 180));
             EXPECT_TRUE(At(m->BtReward, -585, 180));
         }},
        {1.5f + f, "inventory still on its way", [&] { EXPECT_FALSE(At(m->BtInventory, 585, 0)); }},
        {1.7f, "channel starts to fade in", [&] { EXPECT_LT(m->BtYoutube->getOpacity(), 10); }},
        {1.7f + f, "inventory and sales in place",
         [&] {
             EXPECT_TRUE(At(m->BtInventory, 585, 0));
             EXPECT_TRUE(At(m->BtHightScore, -585, 0));
         }},
        {1.9f + f, "shop and music in place",
         [&] {
             EXPECT_TRUE(At(m->BtShop, 585, -180));
             EXPECT_TRUE(At(m->BtVolume, -585, -180));
         }},
        {2.2f + f, "channel opaque", [&] { EXPECT_TRUE(Opaque(m->BtYoutube, 255)); }},
        {2.7f - f, "gift ripple not yet shown, centre still shut",
         [&] {
             EXPECT_FALSE(m->ImgGift->isVisible());
             EXPECT_FALSE(m->BtMap->isEnabled());
         }},
        {2.7f + f, "gift shown, menu free",
         [&] {
             EXPECT_TRUE(m->ImgGift->isVisible());
             EXPECT_TRUE(Usable(m->BtMap));
             EXPECT_TRUE(Usable(m->BtCustom));
             EXPECT_TRUE(Usable(m->BtBoss));
         }},
    });
}

// The mode panel opened at creation: main buttons away by 0.4 s, mode buttons
// grown by 0.7 s and opaque by 0.8 s, captions grown by 0.8 s, close usable
// from 0.8 s.
TEST_F(HomeTimelineTest, ModePanelOpensOnItsTimes) {
    store().setIntegerForKey(kUserModeGame, ModeStory);
    Home* m = open();
    const float f = 1.0f / 60;
    runTimeline({
        {0.2f + f, "channel faded, disabled",
         [&] {
             EXPECT_TRUE(Opaque(m->BtYoutube, 0));
             EXPECT_FALSE(m->BtYoutube->isEnabled());
         }},
        {0.2f + f, "side buttons faded out",
         [&] {
             for (const engine::Node* side :
                  {m->BtCharacter, m->BtInventory, m->BtShop, m->BtReward, m->BtHightScore}) {
                 EXPECT_TRUE(Opaque(side, 0)) << PictureOf(side);
             }
         }},
        {0.3f - f, "mode buttons not yet growing", [&] { EXPECT_LT(m->BtStory->getScaleX(), 1e-3f); }},
        {0.3f + f, "main buttons away, music switch opaque",
         [&] {
             EXPECT_TRUE(At(m->BtMap, 0, 600));
             EXPECT_TRUE(At(m->BtBoss, -800, -120));
             EXPECT_TRUE(At(m->BtCustom, 800, -120));
             EXPECT_TRUE(At(m->BtCharacter, 800, 180));
             EXPECT_TRUE(At(m->BtInventory, 800, 0));
             EXPECT_TRUE(At(m->BtShop, 800, -180));
             EXPECT_TRUE(At(m->BtReward, -800, 180));
             EXPECT_TRUE(At(m->BtHightScore, -800, 0));
             EXPECT_TRUE(At(m->BtVolume, -800, -180));
             EXPECT_TRUE(Opaque(m->BtVolume, 255));
         }},
        {0.6f + f, "captions still flat", [&] { EXPECT_LT(m->ImgStoryText->getScaleY(), 0.2f); }},
        {0.7f + f, "mode buttons and close grown",
         [&] {
             EXPECT_TRUE(Scaled(m->BtStory, 1));
             EXPECT_TRUE(Scaled(m->BtTeam, 1));
             EXPECT_TRUE(Scaled(m->BtClose, 0.75f));
             EXPECT_FALSE(m->BtClose->isEnabled());
         }},
        {0.8f + f, "mode buttons opaque, captions grown, close usable",
         [&] {
             EXPECT_TRUE(Opaque(m->BtFree, 255));
             EXPECT_TRUE(ScaledY(m->ImgStoryText, 1));
             EXPECT_TRUE(ScaledY(m->ImgTeamText, 1));
             EXPECT_TRUE(Usable(m->BtClose));
         }},
        {0.9f + f, "captions opaque",
         [&] {
             EXPECT_TRUE(Opaque(m->ImgSurvivalText, 255));
             EXPECT_TRUE(Opaque(m->ImgTeamText, 255));
         }},
        {3.0f, "no bonus check, no gift ripple",
         [&] {
             EXPECT_FALSE(m->ImgGift->isVisible());
             EXPECT_FALSE(m->BgBlack->isVisible());
         }},
    });
}

// Closing the panel: the mode buttons are gone after 0.2 s, the captions
// after 0.1 s, and the side buttons are back 1.5 s (top row) to 1.9 s
// (bottom row) after the tap.
TEST_F(HomeTimelineTest, ClosingThePanelPlaysTheEntranceAgain) {
    store().setIntegerForKey(kUserModeGame, ModeStory);
    Home* m = open();
    advance(1.0f);
    ASSERT_TRUE(touchNode(m->BtClose));
    EXPECT_EQ(store().getIntegerForKey(kUserModeGame), ModeNone);
    const float f = 1.0f / 60;
    runTimeline({
        {f, "close shut", [&] { EXPECT_FALSE(m->BtClose->isEnabled()); }},
        {0.1f + f, "captions flat",
         [&] {
             EXPECT_TRUE(ScaledY(m->ImgArenaText, 0));
             EXPECT_TRUE(Opaque(m->ImgArenaText, 0));
         }},
        {0.2f + f, "mode buttons gone, centre buttons back in place",
         [&] {
             EXPECT_TRUE(Scaled(m->BtStory, 0));
             EXPECT_TRUE(Opaque(m->BtSurvival, 0));
             EXPECT_TRUE(At(m->BtMap, 0, 50));
             EXPECT_TRUE(At(m->BtCustom, 250, -120));
             EXPECT_TRUE(At(m->BtBoss, -250, -120));
         }},
        {1.5f + f, "top row back",
         [&] {
             EXPECT_TRUE(At(m->BtCharacter, 585, 180));
             EXPECT_TRUE(At(m->BtReward, -585, 180));
         }},
        {1.9f - 2 * f, "bottom row not yet", [&] { EXPECT_FALSE(At(m->BtShop, 585, -180)); }},
        {1.9f + f, "bottom row back",
         [&] {
             EXPECT_TRUE(At(m->BtShop, 585, -180));
             EXPECT_TRUE(At(m->BtVolume, -585, -180));
         }},
        {2.7f + f, "menu free", [&] { EXPECT_TRUE(Usable(m->BtMap)); }},
    });
}

}  // namespace
