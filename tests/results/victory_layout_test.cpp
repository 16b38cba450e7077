/*
 * Opens the battle result screen for many battle modes and outcomes and compares its nodes with
 * tables of expected pictures, positions, scales, z orders, opacities and visibility. A test first
 * writes settings and database rows, then calls battle() and open(), because the screen reads them
 * while it is built. Time then moves by simulated frames, either with at(), which counts from the
 * start of the screen, or with advance(), which counts from the present moment. Tables of NodeRow
 * go through ExpectRows, and the hero rows go through ExpectRow, which turns places into such
 * tables. Some tests call the layout effects directly, others let the screen's own sequence run
 * and sample it just before and just after an expected instant.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "common/RecordingAdHost.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/TypewriterLabel.h"
#include "results/ResultFixture.h"

// The result screen's nodes, time lines and branches, held to the numbers the
// game's design gives them (a 1334 x 768 frame, so design units are points).

namespace {

// NaN is unequal even to itself, so this marker has to be recognised with std::isnan; a comparison
// with kAny would be false for every value.
constexpr float kAny = NAN;

// One node as it should stand: what it shows (a sprite's picture, a label's
// text, a button's normal picture, a bar's picture), where, how large, its z,
// opacity and visibility. NaN, "" and -1 leave a property unchecked.
struct NodeRow {
    const char* what;
    const engine::Node* node;
    std::string shows = "";
    float x = kAny, y = kAny;
    float sx = kAny, sy = kAny;
    // The z order has a marker of its own, INT_MIN, because 0 and negative numbers are real z
    // orders that a row may want to check.
    int z = INT_MIN;
    int opacity = -1;
    // Three states held in an int: 1 expects a visible node, 0 a hidden one, -1 skips the check.
    int visible = -1;
};

// Finds the text or picture name by trying the node's type at run time, so that one column of a
// table can serve buttons, bars, sprites and labels. A node of another kind, a null node and a bar
// without a sprite give "".
std::string Shows(const engine::Node* node) {
    if (const auto* button = dynamic_cast<const engine::MenuItemImage*>(node)) return button->getNormalImageName();
    if (const auto* bar = dynamic_cast<const engine::ProgressTimer*>(node))
        return bar->getSprite() ? bar->getSprite()->getResourceName() : "";
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node)) return sprite->getResourceName();
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) return label->getString();
    return "";
}

// Checks the rows in order and names the failing one through its trace. The ASSERT on a null node
// leaves this function alone: the rows after it are not checked, while the calling test goes on
// with its next statement. Positions may differ by 0.05 points and scales by 0.005, which absorbs
// rounding in the running actions.
void ExpectRows(const std::vector<NodeRow>& rows) {
    for (const NodeRow& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_NE(r.node, nullptr);
        // An empty expectation means unchecked, so a table cannot demand that a node shows
        // nothing; a test that needs this has to compare the string itself.
        if (!r.shows.empty()) {
            EXPECT_EQ(Shows(r.node), r.shows);
        }
        if (!std::isnan(r.x)) {
            EXPECT_NEAR(r.node->getPositionX(), r.x, 0.05);
        }
        if (!std::isnan(r.y)) {
            EXPECT_NEAR(r.node->getPositionY(), r.y, 0.05);
        }
        if (!std::isnan(r.sx)) {
            EXPECT_NEAR(r.node->getScaleX(), r.sx, 0.005);
        }
        if (!std::isnan(r.sy)) {
            EXPECT_NEAR(r.node->getScaleY(), r.sy, 0.005);
        }
        if (r.z != INT_MIN) {
            EXPECT_EQ(r.node->getLocalZOrder(), r.z);
        }
        if (r.opacity >= 0) {
            EXPECT_EQ(r.node->getOpacity(), r.opacity);
        }
        if (r.visible >= 0) {
            EXPECT_EQ(r.node->isVisible(), r.visible == 1);
        }
    }
}

// Adds to the shared result fixture a clock counted from the screen's start and the database
// states that several tests need. The clock counts the steps made by at() and no others, so a test
// that moves time with advance() or step() must not expect a later at() to know of it.
class VictoryLayoutTest : public ResultScreenTest {
  protected:
    // Steps the engine on to `seconds` after the screen started (the first
    // call starts the clock).
    void at(float seconds) {
        // A negative now_ means that the clock has not started. The step of length 0 lets the
        // screen begin its actions without using up time, so that 0 s is the moment they start.
        if (now_ < 0) {
            step(0);
            now_ = 0;
        }
        // The distance is rounded to whole frames, and now_ grows by the frames really stepped,
        // not by the time asked for, so rounding errors do not add up over many calls. An instant
        // less than half a frame away, or one already past, takes no step: time cannot go back,
        // and a test must ask for its instants in rising order.
        const long frames = std::lround((seconds - now_) / kFrameTime);
        for (long f = 0; f < frames; ++f) step();
        if (frames > 0) now_ += static_cast<float>(frames) * kFrameTime;
    }
    // Gives a loop a fresh fixture for its next case. The clock is reset with it, otherwise at()
    // would measure the new screen from the old screen's time and step too little. Settings,
    // database changes and the VictoryMap pointer belong to the old round, so callers set them up
    // and call open() again afterwards.
    void restart() {
        TearDown();
        SetUp();
        now_ = -1;
    }
    // Every hero 100 experience short of level 10: a gain of 100 or more opens its first transformation.
    void allNearLevelTen() {
        // The gap is HeroTotalExp - HeroExp, here 6900 - 6800 = 100. Experience is counted from
        // the hero's beginning, and HeroUpExp is the width of the present level, so this level
        // runs from 5000 to 6900.
        sql("UPDATE DataHero SET HeroLv = 9, HeroExp = 6800, HeroUpExp = 1900, HeroTotalExp = 6900");
    }
    // This names the pair in Data2Player, while fourHeroes writes DataTeam. The tables are
    // separate, so a loop over mixed modes can call both before battle() without one undoing the
    // other.
    void twoHeroes() { sql("UPDATE Data2Player SET Hero1Name = 'Hero', Hero2Name = 'Rellan'"); }
    void fourHeroes() {
        sql("UPDATE DataTeam SET Hero1Name='Hero', Hero2Name='Rellan', Hero3Name='Drasko', Hero4Name='Nexo'");
    }

  private:
    float now_ = -1;
};

// --- Set-up ----------------------------------------------------------------------

TEST_F(VictoryLayoutTest, TheScreenAndItsTutorialOverlayAsBuilt) {
    // The value 10 has to be stored before open(), since the overlay is created with the screen or
    // not at all.
    settings().setIntegerForKey(kUserTutorial, 10);
    battle(ModeStory, 3, 1);
    VictoryMap* v = open();
    // The point (667, 384) is the middle of the 1334 x 768 frame. The dimming picture is stretched
    // 20 times in height at z 100, the text band lies above it at 150 and the hand on top at 1000.
    // The text band is still folded to a height of 0 and the hint is hidden.
    ExpectRows({
        {"background", v->BgScene, "BgMapScene.png", 667, 384, 1, 1, 0, 255, 1},
        {"menu", v->MenuVictory, "", 0, 0, kAny, kAny, 600},
        {"close", v->BtClose, "CloseBt.png", 1292, 729, 0.75f, 0.75f},
        {"dim", v->BgBlackTutorial, "BgBlack.png", 667, 384, 1, 20, 100, 0},
        {"text band", v->BgTutorialText, "BgBlack.png", 667, 664, 1, 0, 150},
        {"fight", v->ImgTutorialFight, "FightBt.png", 667, 464, 1, 1, 0, 0},
        {"hand", v->ImgTutorialHand, "HandTut.png", 687, 434, 1, 1, 1000, 0},
        {"hint", v->LbTutorial, "You Can Select Map Unlocked.", 667, 664, 0.85f, 0.75f, 150, -1, 0},
    });
    // The close button stays locked while the overlay exists, until the hint points at it some
    // three seconds later.
    EXPECT_FALSE(v->BtClose->isEnabled());
    EXPECT_EQ(v->LbTutorial->getBMFontFilePath(), "fonts/GoldFont.fnt");

    // Any other step: no overlay, the close button usable at once.
    for (const int step : {0, 9, 11}) {
        // The values 9 and 11 stand directly beside 10, so a comparison such as "10 or more" in
        // place of an exact match would be caught here.
        SCOPED_TRACE(step);
        TearDown();
        SetUp();
        settings().setIntegerForKey(kUserTutorial, step);
        battle(ModeStory, 3, 1);
        v = open();
        EXPECT_EQ(v->BgBlackTutorial, nullptr);
        EXPECT_EQ(v->LbTutorial, nullptr);
        EXPECT_TRUE(v->BtClose->isEnabled());
    }
}

// Looks at the screen straight after open(), before any time has passed. The panel's nodes exist
// from the start and are hidden by opacity 0, by scale 0 or by the visible flag; the effects later
// move and reveal them. The texts "100", "Reward" and the like are what the labels hold before a
// reward is written into them.
TEST_F(VictoryLayoutTest, OnlyTheStageShowsWhenThePanelIsBuilt) {
    battle(ModeSurvival, 0, 1);  // pays nothing, changes no node
    VictoryMap* v = open();
    std::vector<NodeRow> rows = {
        {"stage", v->BackGround, "nen1.png", 667, 384, 1, 1, 0, 255, 1},
        {"reward bar", v->BgRewardBar, "BgBarVictory.png", kAny, kAny, kAny, kAny, 0, 0},
        {"reward", v->LbReward, "Reward", kAny, kAny, kAny, kAny, 0, 0},
        {"honor icon", v->ImgHonor, "HonorShop1.png", kAny, kAny, kAny, kAny, 0, 0},
        {"gem icon", v->ImgGem, "GemShop1.png", kAny, kAny, kAny, kAny, 0, 0},
        {"gems", v->LbGem, "100", kAny, kAny, kAny, kAny, 0, 0},
        {"drop bar", v->BgItemDropBar, "BgBarVictory.png", kAny, kAny, kAny, kAny, 0, 0},
        {"drop", v->LbItemDrop, "ItemDrop", kAny, kAny, kAny, kAny, 0, 0},
        {"notice", v->LbNotification, "Notification", kAny, kAny, 0, 0, 0, 0, 0},
        {"drop 1", v->ImgDropItem[0], "WhiteArmor1Sao.png", kAny, kAny, kAny, kAny, 0, 0, 0},
        {"drop 2", v->ImgDropItem[1], "GoldGlove1Sao.png", kAny, kAny, kAny, kAny, 0, 0, 0},
        {"title", v->ImgVictory, "Victory.png", 667, -116, 0, 0, 0, 0},
        {"empty star 1", v->ImgBlackStar[0], "BlackStar.png", 547, 514, 0, 0, 0, 0},
        {"empty star 2", v->ImgBlackStar[1], "BlackStar.png", 667, 539, 0, 0, 0, 0},
        {"empty star 3", v->ImgBlackStar[2], "BlackStar.png", 787, 514, 0, 0, 0, 0},
    };
    // The gold stars wait at one common point near the top edge, from which they later fly to the
    // places of the empty stars.
    for (size_t i = 0; i < 3; ++i)
        rows.push_back({"gold star", v->ImgGoldStar[i], "GoldStar.png", 667, 729, 0, 0, 0, 0, 0});
    for (size_t i = 0; i < 4; ++i) {
        rows.push_back({"row bar", v->BgHeroBar[i], "BgBarVictory.png", kAny, kAny, kAny, kAny, 0, 0});
        rows.push_back({"avatar", v->ImgAvatar[i], "HeroAvatar.png", kAny, kAny, kAny, kAny, 0, 0});
        rows.push_back({"frame", v->BarEmpty[i], "EmptyBar.png", kAny, kAny, kAny, kAny, 0, 0});
        rows.push_back({"bar", v->BarExp[i], "HpBar.png", kAny, kAny, kAny, kAny, 0, 0});
        rows.push_back({"level", v->LbHeroLv[i], "Lv.1", kAny, kAny, kAny, kAny, 0, 0});
        // The level-up mark is the exception among the row's nodes: it is fully opaque from the
        // start and stays unseen because its fill is 0 percent, so it can appear by filling alone.
        rows.push_back({"mark", v->BarUp[i], "Up.png", kAny, kAny, kAny, kAny, 0, 255});
        rows.push_back({"percent", v->LbExpPercent[i], "0%", kAny, kAny, kAny, kAny, 0, 0});
        rows.push_back({"new skill", v->LbNewSkill[i], "New Skill", kAny, kAny, kAny, kAny, 0, 0});
        EXPECT_FLOAT_EQ(v->BarUp[i]->getPercentage(), 0);
        EXPECT_FLOAT_EQ(v->BarEmpty[i]->getPercentage(), 100);
        // The experience bar changes along x and grows from x 0. The mark below changes along y
        // and grows from y 0, which makes it rise.
        EXPECT_EQ(v->BarExp[i]->getMidpoint(), engine::Vec2(0, 0));
        EXPECT_EQ(v->BarExp[i]->getBarChangeRate(), engine::Vec2(1, 0));
        EXPECT_EQ(v->BarUp[i]->getMidpoint(), engine::Vec2(1, 0));
        EXPECT_EQ(v->BarUp[i]->getBarChangeRate(), engine::Vec2(0, 1));
        // The level label is anchored at its left edge, so its text grows to the right when the
        // level gets another digit, and the mark can be placed at the label's x plus its width.
        EXPECT_EQ(v->LbHeroLv[i]->getAnchorPoint(), engine::Vec2(0, 0.5f));
        EXPECT_EQ(v->LbHeroLv[i]->getBMFontFilePath(), "fonts/PinkFont.fnt");
        EXPECT_EQ(v->LbExpPercent[i]->getBMFontFilePath(), "fonts/GrayFont.fnt");
        EXPECT_EQ(v->LbExpAdd[i]->getBMFontFilePath(), "fonts/GreenFont.fnt");
        EXPECT_EQ(v->LbNewSkill[i]->getBMFontFilePath(), "fonts/ComboFont.fnt");
    }
    ExpectRows(rows);
    EXPECT_EQ(v->LbExpAdd[2]->getString(), "+900Exp");  // an unused row keeps its first text
    EXPECT_EQ(v->LbHonor->getBMFontFilePath(), "fonts/GoldFont.fnt");
    // The progress of a hero part-way through a level, rounded.
    TearDown();
    SetUp();
    // A hero's level begins at HeroTotalExp - HeroUpExp, here 500 - 250 = 250. With 499 experience
    // he is 249 of 250 into it, which is 99.6 percent.
    sql("UPDATE DataHero SET HeroLv = 3, HeroExp = 499, HeroUpExp = 250, HeroTotalExp = 500 WHERE ID = 1");
    // The arena pays no experience, so the bar shows the record exactly as it was written above.
    battle(ModeArena, 0, 1);
    v = open();
    EXPECT_NEAR(v->BarExp[0]->getPercentage(), 99.6, 0.01);
    // The bar keeps the fraction while the label rounds 99.6 to 100, so a label of 100% does not
    // mean that the level has risen: it still reads Lv.3.
    EXPECT_EQ(v->LbExpPercent[0]->getString(), "100%");
    EXPECT_EQ(v->LbHeroLv[0]->getString(), "Lv.3");
}

TEST_F(VictoryLayoutTest, ThePopUpsAreBuiltHiddenAndNothingInThemAnswers) {
    battle(ModeStory, 3, 1);
    VictoryMap* v = open();
    // The z orders decide what covers what. The random dim (450) and its panel (500) lie below the
    // victory menu (600), so the box button stays on top of them, while the message dim (999)
    // covers that menu and leaves the message menu (1000) above itself. The random panel is the
    // one node here that is already visible; a height of 0 hides it until it unfolds.
    ExpectRows({
        {"message menu", v->MenuMessage, "", 0, 0, kAny, kAny, 1000},
        {"message dim", v->BgBlackMessage, "BgBlack.png", 667, 384, 1, 20, 999, 60, 0},
        {"message panel", v->BgMessage, "BgMessage.png", 667, 384, 0, 0, 999, -1, 0},
        {"warning", v->WarningIcon, "Warning.png", 667, 534, 0.7f, 0.7f, 999, -1, 0},
        {"line 1", v->LbMessage1, "Your Hero Have New Skill.", 667, 444, 0.8f, 0.7f, 999, -1, 0},
        {"line 2", v->LbMessage2, "Do You Want Buy More Honors!", 667, 374, 0.8f, 0.7f, 999, -1, 0},
        {"ok", v->BtOkMessage, "OkBt.png", 667, 294, 1, 1, INT_MIN, -1, 0},
        {"cancel", v->BtCancelMessage, "CancelBt.png", 767, 294, 1, 1, INT_MIN, -1, 0},
        {"random dim", v->BgBlackRandom, "BgBlack.png", 667, 384, 1, 20, 450, -1, 0},
        {"random panel", v->BgItemSuccess, "BgItemSuccess.png", 667, 384, 1, 0, 500, -1, 1},
        {"random picture", v->RandomItemImage, "RandomItem.png", 667, 384, 1, 1, 500, -1, 0},
        {"item random", v->LbItemRandom, "Item Random", 507, 524, 0.9f, 0.8f, 500, -1, 0},
        {"tap to random", v->LbTapToRandom, "Tap To Random", 507, 244, 0.9f, 0.8f, 500, -1, 0},
        {"box", v->BtRandomItem, "RandomItem.png", 667, 384, 1, 1, INT_MIN, -1, 0},
    });
    EXPECT_EQ(v->BtRandomItem->getParent(), v->MenuVictory);
    EXPECT_EQ(v->BtOkMessage->getParent(), v->MenuMessage);
    EXPECT_EQ(v->LbItemRandom->getAnchorPoint(), engine::Vec2(0, 0.5f));
    EXPECT_EQ(v->LbTapToRandom->getAnchorPoint(), engine::Vec2(0, 0.5f));
    EXPECT_EQ(v->LbMessage1->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(v->LbMessage2->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    // Hiding and disabling are separate states of a button, so both are checked; the touches below
    // land on the centres of the box, OK and cancel buttons.
    for (const engine::MenuItemImage* button : {v->BtOkMessage, v->BtCancelMessage, v->BtRandomItem})
        EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(touch({667, 384}));
    EXPECT_FALSE(touch({667, 294}));
    EXPECT_FALSE(touch({767, 294}));
}

// --- Rows and side panels -----------------------------------------------------------

// The seven moving nodes of a row, in the order of the tables.
std::vector<engine::Node*> RowNodes(VictoryMap* v, size_t row) {
    // The order matters to ExpectRow and its callers: index 0 is the bar, which ends at opacity
    // 200 instead of 255, and index 6 is the experience amount, which the arena test names as the
    // node that does not move.
    return {v->BgHeroBar[row], v->ImgAvatar[row],    v->BarEmpty[row], v->BarExp[row],
            v->LbHeroLv[row],  v->LbExpPercent[row], v->LbExpAdd[row]};
}

// The scale is the same before and after the slide; position and opacity are what change.
struct RowPlace {
    float sx, sy, startX, startY, endX, endY;
};

// Checks one hero row either before its slide or after it. The vector places needs seven entries
// in the order of RowNodes, since it is read by index without a size check. skipMove names a node
// that must still be at its start when the others have arrived; the default of -1 equals no index.
void ExpectRow(VictoryMap* v, size_t row, const std::vector<RowPlace>& places, bool atEnd, int skipMove = -1) {
    const std::vector<engine::Node*> nodes = RowNodes(v, row);
    for (size_t n = 0; n < nodes.size(); ++n) {
        SCOPED_TRACE("row " + std::to_string(row + 1) + " node " + std::to_string(n));
        const RowPlace& p = places[n];
        const bool end = atEnd && static_cast<int>(n) != skipMove;
        // A waiting node is transparent. An arrived one is opaque, except for the bar behind the
        // row, which stays slightly see-through at 200.
        const int opacity = !end ? 0 : n == 0 ? 200 : 255;
        ExpectRows(
            {{"", nodes[n], "", end ? p.endX : p.startX, end ? p.endY : p.startY, p.sx, p.sy, INT_MIN, opacity}});
    }
}

// Five of the seven nodes travel 420 points, for example the bar from -283 to 137. The level label
// travels 435 points and the experience amount 590, so the start cannot be derived from the end by
// one common offset.
TEST_F(VictoryLayoutTest, OneHeroRowSlidesInFromTheLeft) {
    const std::vector<RowPlace> one = {
        {1.0f, 2.3f, -283, 384, 137, 384}, {1.1f, 1.1f, -233, 544, 187, 544}, {1.0f, 1.5f, -228, 354, 192, 354},
        {1.0f, 1.5f, -228, 354, 192, 354}, {0.7f, 0.65f, -413, 394, 22, 394}, {0.55f, 0.55f, -228, 354, 192, 354},
        {0.6f, 0.6f, -223, 394, 367, 394},
    };
    for (const int mode : {ModeStory, ModeFree, ModeSurvival, ModeArena}) {
        SCOPED_TRACE(mode);
        TearDown();
        SetUp();
        battle(mode, 1, 1);
        VictoryMap* v = open();
        // The effect is called directly, which lays the row out at once, without waiting for the
        // screen's sequence to reach it.
        v->Effect1Player();
        ExpectRow(v, 0, one, false);
        // The new-skill label does not slide. It is placed at its final position at ten times its
        // size and opacity 0, ready to shrink into view later; the mark gets its scale now and its
        // position only when a level rises.
        ExpectRows({{"new skill", v->LbNewSkill[0], "", 187, 604, 10, 10, INT_MIN, 0},
                    {"mark", v->BarUp[0], "", 0, 0, 0.9f, 0.9f}});
        // In this layout the amount is anchored at its right edge, unlike the two-hero layout, so
        // a longer number grows to the left.
        EXPECT_EQ(v->LbExpAdd[0]->getAnchorPoint(), engine::Vec2(1, 0.5f));
        advance(0.22f);
        // The arena pays no experience: its label stays where it started.
        ExpectRow(v, 0, one, true, mode == ModeArena ? 6 : -1);
        EXPECT_EQ(v->LbNewSkill[0]->getOpacity(), 0);
    }
}

TEST_F(VictoryLayoutTest, TwoHeroRowsSlideInOneAfterTheOther) {
    const std::vector<RowPlace> first = {
        {0.75f, 0.8f, -233, 504, 187, 504},  {0.8f, 0.8f, -340, 504, 80, 504},    {0.61f, 1.17f, -158, 504, 262, 504},
        {0.61f, 1.17f, -158, 504, 262, 504}, {0.85f, 0.75f, -265, 547, 155, 547}, {0.5f, 0.5f, -158, 503, 262, 503},
        {0.6f, 0.55f, -153, 456, 267, 456},
    };
    // The second row is the first one moved down by 240 points, so the bar at y 504 comes to 264;
    // x positions and scales are shared.
    std::vector<RowPlace> second = first;
    for (RowPlace& p : second) {
        p.startY -= 240;
        p.endY -= 240;
    }
    twoHeroes();
    battle(ModeBoss3, 1, 1);
    VictoryMap* v = open();
    v->Effect2Player();
    ExpectRow(v, 0, first, false);
    ExpectRow(v, 1, second, false);
    EXPECT_EQ(v->LbExpAdd[0]->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    ExpectRows({{"new skill 1", v->LbNewSkill[0], "", 80, 544, 9, 9, INT_MIN, 0},
                {"new skill 2", v->LbNewSkill[1], "", 80, 304, 9, 9, INT_MIN, 0},
                {"mark 1", v->BarUp[0], "", 0, 0, 0.9f, 0.9f},
                {"mark 2", v->BarUp[1], "", 0, 0, 0.9f, 0.9f}});
    // The samples fall at 0.1, 0.22 and 0.42 s. Row 1 has arrived by the second one. Row 2 waits
    // 0.2 s and needs another 0.2 s, so it is still untouched at 0.1 s and in place at 0.42 s.
    advance(0.1f);
    ExpectRow(v, 1, second, false);  // row 2 waits 0.2 s
    advance(0.12f);
    ExpectRow(v, 0, first, true);
    advance(0.2f);
    ExpectRow(v, 1, second, true);
}

// Checks the staggered start of four rows. The last row arrives 0.8 s after the call, later than
// the moment at which the sequence starts the same effect, so the sequence has to be stopped
// first.
TEST_F(VictoryLayoutTest, FourTeamRowsSlideInAFifthOfASecondApart) {
    fourHeroes();
    battle(ModeTeam, 3, 1);
    VictoryMap* v = open();
    auto places = [](size_t row) {
        // Rows lie 157 points apart, which gives y 619, 462, 305 and 148 from top to bottom.
        const float y = 619.0f - 157.0f * static_cast<float>(row);
        return std::vector<RowPlace>{
            {0.75f, 0.55f, -233, y, 187, y},
            {0.62f, 0.62f, -343, y, 77, y},
            {0.63f, 1.1f, -168, y, 252, y},
            {0.63f, 1.1f, -168, y, 252, y},
            {0.75f, 0.65f, -278, y + 35, 142, y + 35},
            {0.45f, 0.45f, -168, y - 1, 252, y - 1},
            {0.5f, 0.45f, -173, y - 40, 247, y - 40},
        };
    };
    v->ImgVictory->stopAllActions();  // the sequence would lay the rows out again at 0.5 s
    v->Effect4Player();
    for (size_t row = 0; row < 4; ++row) {
        ExpectRow(v, row, places(row), false);
        const float y = 619.0f - 157.0f * static_cast<float>(row);
        ExpectRows({{"new skill", v->LbNewSkill[row], "", 77, y + 25, 9, 9, INT_MIN, 0},
                    {"mark", v->BarUp[row], "", 0, 0, 0.7f, 0.7f}});
    }
    // Row r starts 0.2 s after row r - 1 and takes 0.2 s.
    for (const auto& [seconds, arrived] :
         {std::pair{0.22f, 1u}, std::pair{0.2f, 2u}, std::pair{0.2f, 3u}, std::pair{0.2f, 4u}}) {
        // The steps add up to 0.22, 0.42, 0.62 and 0.82 s, each 0.02 s after another row has
        // arrived.
        advance(seconds);
        for (size_t row = 0; row < 4; ++row) {
            if (row < arrived) ExpectRow(v, row, places(row), true);
            // The row whose index equals the number of arrived rows has just begun to move at this
            // moment and matches neither table, so it is left out. At 0.22 s, for example, row 0
            // is checked at its end, rows 2 and 3 at their start, and row 1 not at all.
            if (row > arrived) ExpectRow(v, row, places(row), false);
        }
    }
}

TEST_F(VictoryLayoutTest, TheSidePanelsSlideInAndTheirSlotsPopUpLater) {
    battle(ModeStory, 3, 1);
    VictoryMap* v = open();
    // A slot that grows in place: its final position and scale, and the seconds between the effect
    // call and the start of its growth.
    struct Pop {
        const char* what;
        engine::Node* node;
        float x, y, sx, sy, delay;
    };
    // Follows both panels from the effect call to the end. The bars and titles slide in from 420
    // points to the right, while the slots already stand at their places with scale 0. It must run
    // directly after the effects are started, since its times count from there.
    const auto run = [&](std::vector<Pop> pops, std::vector<engine::Node*> untouched) {
        for (const Pop& p : pops) ExpectRows({{p.what, p.node, "", p.x, p.y, 0, 0, INT_MIN, 0}});
        ExpectRows({{"drop bar", v->BgItemDropBar, "", 1617, 226, 1.0f, 1.1f, INT_MIN, 0},
                    {"drop title", v->LbItemDrop, "", 1567, 329, 0.9f, 0.8f, INT_MIN, 0},
                    {"reward bar", v->BgRewardBar, "", 1617, 542, 1.0f, 1.1f, INT_MIN, 0},
                    {"reward title", v->LbReward, "", 1567, 649, 0.9f, 0.8f, INT_MIN, 0}});
        advance(0.22f);
        ExpectRows({{"drop bar", v->BgItemDropBar, "", 1197, 226, 1.0f, 1.1f, INT_MIN, 200},
                    {"drop title", v->LbItemDrop, "", 1147, 329, 0.9f, 0.8f, INT_MIN, 255},
                    {"reward bar", v->BgRewardBar, "", 1197, 542, 1.0f, 1.1f, INT_MIN, 200},
                    {"reward title", v->LbReward, "", 1147, 649, 0.9f, 0.8f, INT_MIN, 255}});
        // Samples every 0.1 s up to 1.42 s. A slot is checked while it must still be hidden and
        // once it must be complete; the samples while it grows are skipped. With a delay of 0.8 s
        // the slot is hidden at 0.72 s, skipped at 0.82 and 0.92 s and at full size by 1.12 s.
        for (float t = 0.22f; t < 1.5f; t += 0.1f) {
            for (const Pop& p : pops) {
                SCOPED_TRACE(std::string(p.what) + " at " + std::to_string(t));
                if (t < p.delay - 0.02f) {
                    EXPECT_EQ(p.node->getScaleX(), 0);
                    EXPECT_EQ(p.node->getOpacity(), 0);
                } else if (t > p.delay + 0.22f) {
                    ExpectRows({{p.what, p.node, "", p.x, p.y, p.sx, p.sy, INT_MIN, 255}});
                }
            }
            advance(0.1f);
        }
        // A slot that is not part of the reward must not even have been placed, so it still lies
        // at the origin.
        for (engine::Node* node : untouched) {
            EXPECT_EQ(node->getOpacity(), 0);
            EXPECT_EQ(node->getPosition(), engine::Vec2(0, 0));
        }
    };
    // The slots by name, for the table below.
    const auto slot = [&v](const std::string& name) -> engine::Node* {
        if (name == "item 1") return v->ImgDropItem[0];
        if (name == "item 2") return v->ImgDropItem[1];
        if (name == "honor icon") return v->ImgHonor;
        if (name == "honors") return v->LbHonor;
        if (name == "gem icon") return v->ImgGem;
        return v->LbGem;
    };
    // The same data as Pop with a name in place of the node, since the table is written before the
    // screens it is checked on are opened.
    struct Shown {
        const char* slot;
        float x, y, sx, sy, delay;
    };
    struct Case {
        // gemsPaid decides between the two kinds when just one is paid: with honorsAndGems false,
        // true shows the gems and false the honors.
        bool twoItems, honorsAndGems, gemsPaid;
        std::vector<Shown> shown;
        std::vector<const char*> untouched;
    };
    // A slot on its own stands at x 1147, below the panel's title. Two slots share the panel at
    // 1047 and 1237 and are slightly smaller, 0.7 instead of 0.75. Icons start to grow at 0.8 s,
    // amounts at 0.9 s and items at 1.0 s.
    const Case cases[] = {
        {true,
         true,
         true,
         {{"item 1", 1047, 194, 0.7f, 0.7f, 1.0f},
          {"item 2", 1237, 194, 0.7f, 0.7f, 1.0f},
          {"honor icon", 1047, 514, 0.7f, 0.7f, 0.8f},
          {"honors", 1047, 554, 0.8f, 0.75f, 0.9f},
          {"gem icon", 1237, 514, 0.7f, 0.7f, 0.8f},
          {"gems", 1237, 554, 0.8f, 0.75f, 0.9f}},
         {}},
        {false,
         false,
         true,
         {{"item 1", 1147, 199, 0.75f, 0.75f, 1.0f},
          {"gem icon", 1147, 519, 0.75f, 0.75f, 0.8f},
          {"gems", 1147, 559, 0.8f, 0.75f, 0.9f}},
         {"item 2", "honor icon", "honors"}},
        {false,
         false,
         false,
         {{"item 1", 1147, 199, 0.75f, 0.75f, 1.0f},
          {"honor icon", 1147, 519, 0.75f, 0.75f, 0.8f},
          {"honors", 1147, 559, 0.8f, 0.75f, 0.9f}},
         {"item 2", "gem icon", "gems"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.twoItems) + std::to_string(c.honorsAndGems) + std::to_string(c.gemsPaid));
        TearDown();
        SetUp();
        battle(ModeStory, 3, 1);
        v = open();
        v->ImgVictory->stopAllActions();  // the sequence would lay the panels out again at 0.5 s
        // Both effects start in the same frame, so one set of delays holds for both panels.
        v->EffectDropItem(c.twoItems);
        v->EffectReward(c.honorsAndGems, c.gemsPaid);
        std::vector<Pop> pops;
        for (const Shown& s : c.shown) pops.push_back({s.slot, slot(s.slot), s.x, s.y, s.sx, s.sy, s.delay});
        std::vector<engine::Node*> untouched;
        for (const char* name : c.untouched) untouched.push_back(slot(name));
        run(pops, untouched);
    }
}

// --- The sequence ------------------------------------------------------------------

TEST_F(VictoryLayoutTest, TheStarsPopUpFlyInAndTurnGoldAtTheirInstants) {
    // The four arrays are indexed by star from left to right; lands holds the seconds at which the
    // gold star reaches its empty one.
    const float starX[] = {547, 667, 787};
    const float starY[] = {514, 539, 514};
    const float size[] = {1.2f, 1.6f, 1.2f};
    const float lands[] = {0.7f, 0.9f, 1.1f};
    for (const int mode : {ModeStory, ModeNone, ModeFree, ModeTeam}) {
        for (const int winStar : {0, 1, 2, 3}) {
            SCOPED_TRACE(std::to_string(mode) + " with " + std::to_string(winStar) + " stars");
            restart();
            // The heroes are written after restart(), which would drop them, and before battle().
            if (mode == ModeTeam) fourHeroes();
            battle(mode, winStar, 1);
            VictoryMap* v = open();
            // The empty stars are still at scale 0 at 0.38 s and fully grown by 0.65 s, shortly
            // before the first gold star lands at 0.7 s.
            at(0.38f);
            for (size_t i = 0; i < 3; ++i) EXPECT_EQ(v->ImgBlackStar[i]->getScaleX(), 0);
            at(0.65f);
            for (size_t i = 0; i < 3; ++i) {
                ExpectRows({{"empty star", v->ImgBlackStar[i], "BlackStar.png", starX[i], starY[i], size[i], size[i],
                             INT_MIN, 255}});
                // A star that was not won keeps its flying gold star hidden; for an outcome of 2
                // the indexes 0 and 1 are visible and index 2 is not.
                EXPECT_EQ(v->ImgGoldStar[i]->isVisible(), static_cast<int>(i) < winStar);
            }
            for (size_t i = 0; i < 3; ++i) {
                // Sampling 0.03 s on both sides of the landing pins the moment at which the empty
                // star takes the gold picture. The flying star itself moves in either case, so its
                // position is checked even where it is hidden.
                at(lands[i] - 0.03f);
                EXPECT_EQ(v->ImgBlackStar[i]->getResourceName(), "BlackStar.png") << i;
                at(lands[i] + 0.03f);
                EXPECT_EQ(v->ImgBlackStar[i]->getResourceName(),
                          static_cast<int>(i) < winStar ? "GoldStar.png" : "BlackStar.png")
                    << i;
                EXPECT_NEAR(v->ImgGoldStar[i]->getPositionX(), starX[i], 0.05) << i;
                EXPECT_NEAR(v->ImgGoldStar[i]->getPositionY(), starY[i], 0.05) << i;
                // At least, not equal: after landing the gold star goes on to grow as a glow and
                // may already be a little larger.
                EXPECT_GE(v->ImgGoldStar[i]->getScaleX(), size[i]) << i;
            }
            // The glow, half-way: out to 1.9 (2.3 for the middle star, after a
            // wait of 0.1 s) in 1.5 s while fading out.
            at(0.7f + 0.75f);
            // Half of the way from 1.2 to 1.9 is 1.55, and half of the opacity 255 is about 128.
            // For the middle star, half of the way from 1.6 to 2.3 is 1.95.
            EXPECT_NEAR(v->ImgGoldStar[0]->getScaleX(), 1.55f, 0.02f);
            EXPECT_NEAR(v->ImgGoldStar[0]->getOpacity(), 128, 6);
            at(0.9f + 0.1f + 0.75f);
            EXPECT_NEAR(v->ImgGoldStar[1]->getScaleX(), 1.95f, 0.02f);
            EXPECT_FALSE(v->LbNotification->isVisible());
        }
    }
}

// An outcome that is no count of stars shows no star won.
TEST_F(VictoryLayoutTest, AnOutcomeOutsideOneToThreeShowsNoStarWon) {
    for (const int winStar : {4, -1}) {
        SCOPED_TRACE(winStar);
        restart();
        battle(ModeStory, winStar, 1);
        VictoryMap* v = open();
        at(0.65f);
        // An outcome of 4 is not cut down to three stars and -1 does not count as any; both leave
        // the three gold stars hidden.
        for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(v->ImgGoldStar[i]->isVisible()) << i;
    }
}

// Covers the modes that report their result in words: the notice appears where the other modes
// show stars, so the empty stars have to stay transparent.
TEST_F(VictoryLayoutTest, TheTitleRisesAndTheNoticeTakesTheStarsPlace) {
    battle(ModeArena, 3, 1);
    VictoryMap* v = open();
    at(0.42f);
    ExpectRows({{"title", v->ImgVictory, "Victory.png", 667, 364, 1, 1, INT_MIN, 255}});
    at(0.7f);
    // The battle was set up with 3, and the arena's notice reads one more than that.
    ExpectRows({{"notice", v->LbNotification, "You Defeated 4 Enemies", 667, 554, 0.6f, 0.65f, INT_MIN, 255, 1}});
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(v->ImgBlackStar[i]->getOpacity(), 0);
    EXPECT_EQ(v->LbNotification->getBMFontFilePath(), "fonts/ComboFont.fnt");
    // The title's pulse from 0.4 s: to (1, 1) in 0.8 s, then to (1.1, 1.1) in 0.8 s.
    at(1.15f);
    // The title is already at scale 1 when the pulse begins, so the first 0.8 s look like standing
    // still. The visible growth starts at 1.2 s, which puts 1.05 at 1.6 s and 1.1 at 2.0 s.
    EXPECT_NEAR(v->ImgVictory->getScaleX(), 1.0f, 0.001);
    at(1.6f);
    EXPECT_NEAR(v->ImgVictory->getScaleX(), 1.05f, 0.01);
    at(2.0f);
    EXPECT_NEAR(v->ImgVictory->getScaleX(), 1.1f, 0.005);

    // Scores below a thousand are written in full, thousands with a K and millions with an M and
    // two decimals: 1234567 becomes 1.23M.
    for (const auto& [score, text] : {std::pair{999, "999"}, std::pair{2000, "2K"}, std::pair{1234567, "1.23M"}}) {
        restart();
        // For survival the second argument is the score, which the notice announces as experience,
        // not a number of stars.
        battle(ModeSurvival, score, 1);
        v = open();
        at(0.7f);
        EXPECT_EQ(v->LbNotification->getString(),
                  std::string("        Congratulation! \n You Get Reward ") + text + " Exps!");
        // Survival has no side panels.
        at(2.0f);
        EXPECT_EQ(v->BgRewardBar->getOpacity(), 0);
        EXPECT_EQ(v->BgItemDropBar->getOpacity(), 0);
    }
}

// Follows the hint of tutorial step 10. The dimming starts after 3 s, the close button stays
// locked while it fades in, and by 3.45 s the button is free and the hint stands.
TEST_F(VictoryLayoutTest, TheFirstResultScreensHintPointsAtTheCloseButton) {
    settings().setIntegerForKey(kUserTutorial, 10);
    battle(ModeStory, 3, 1);
    VictoryMap* v = open();
    at(2.98f);
    EXPECT_EQ(v->BgBlackTutorial->getOpacity(), 0);
    at(3.15f);
    EXPECT_GT(v->BgBlackTutorial->getOpacity(), 0);
    EXPECT_FALSE(v->BtClose->isEnabled());
    EXPECT_FALSE(v->LbTutorial->isVisible());
    at(3.45f);
    // The node built with the fight picture is used again: it now carries the close picture with
    // the position and scale of the real button, so the button seems to shine through the dimming.
    // The hand stands 25 points to the right of it and 30 below. Its scale is left open because it
    // pulses.
    ExpectRows({
        {"dim", v->BgBlackTutorial, "", 667, 384, 1, 20, INT_MIN, 200},
        {"text band", v->BgTutorialText, "", 667, 664, 1, 1.4f},
        {"hint", v->LbTutorial, "Tap Here To Back Home.", 667, 664, kAny, kAny, INT_MIN, -1, 1},
        {"close picture", v->ImgTutorialFight, "CloseBt.png", 1292, 729, 0.75f, 0.75f, INT_MIN, 255},
        {"hand", v->ImgTutorialHand, "HandTut.png", 1317, 699, kAny, kAny, INT_MIN, 255},
    });
    EXPECT_TRUE(v->BtClose->isEnabled());
    EXPECT_GT(v->ImgTutorialHand->getScaleX(), 1.0f);
    at(4.25f);  // the hand pulses between 1.3 and 1.5
    EXPECT_GE(v->ImgTutorialHand->getScaleX(), 1.3f - 0.01f);
    EXPECT_LE(v->ImgTutorialHand->getScaleX(), 1.5f + 0.01f);
    // While the hint is up, neither the item box nor the message may cover it.
    EXPECT_FALSE(v->BtRandomItem->isVisible());
    EXPECT_FALSE(v->BgMessage->isVisible());
}

// Follows the box from unfolding to folding. The close button is locked when the panel begins to
// unfold after 3 s, the box can be tapped by 3.2 s, and the close button comes back about 4.6 s
// after the tap.
TEST_F(VictoryLayoutTest, TheRandomItemPopUpUnfoldsAndTakesTheCloseButton) {
    battle(ModeStory, 3, 15);
    answerTheBoxAlone();
    // Counted before the screen opens, so that the + 1 further down is everything this result adds
    // to the items.
    const int items = itemCount();
    VictoryMap* v = open();
    ASSERT_TRUE(v->IsRandomItem);
    EXPECT_EQ(v->ImgDropItem[0]->getResourceName(), "RandomItem1Sao.png");
    at(2.98f);
    // The close button works until the pop-up starts, so a player may leave before the box
    // appears.
    EXPECT_TRUE(v->BtClose->isEnabled());
    EXPECT_FLOAT_EQ(v->BgItemSuccess->getScaleY(), 0);
    at(3.08f);
    EXPECT_FALSE(v->BtClose->isEnabled());
    EXPECT_TRUE(v->BgItemSuccess->isVisible());
    // The panel unfolds in height alone, and its contents stay hidden until it is open.
    EXPECT_GT(v->BgItemSuccess->getScaleY(), 0);
    EXPECT_FALSE(v->BtRandomItem->isVisible());
    at(3.2f);
    for (const engine::Node* node : std::initializer_list<const engine::Node*>{
             v->BgBlackRandom, v->RandomItemImage, v->LbItemRandom, v->LbTapToRandom, v->BtRandomItem})
        EXPECT_TRUE(node->isVisible());
    EXPECT_FLOAT_EQ(v->BgItemSuccess->getScaleX(), 1);
    EXPECT_FLOAT_EQ(v->BgItemSuccess->getScaleY(), 1);
    EXPECT_TRUE(v->BtRandomItem->isEnabled());
    EXPECT_FALSE(v->BtClose->isEnabled());
    EXPECT_FALSE(v->BgMessage->isVisible());
    // Close tapped meanwhile does nothing; a double tap on the box rolls once
    // and stores nothing more than the result did.
    EXPECT_FALSE(touchNode(v->BtClose));
    ASSERT_TRUE(touchNode(v->BtRandomItem));
    // The first tap disables the box at once, before any frame has passed, so the second finds
    // nothing that answers.
    EXPECT_FALSE(touchNode(v->BtRandomItem));
    EXPECT_EQ(itemCount(), items + 1);
    // These instants are written as the tap's time, 3.2 s, plus the time since it. The lock is
    // still on at 4.55 s after the tap and is gone at 4.65 s.
    at(3.2f + 4.55f);
    EXPECT_FALSE(v->BtClose->isEnabled());
    at(3.2f + 4.65f);
    EXPECT_TRUE(v->BtClose->isEnabled());
    // The dimming goes at once while the panel is still folding, and the panel is hidden when its
    // height has reached 0 again.
    EXPECT_FALSE(v->BgBlackRandom->isVisible());
    EXPECT_TRUE(v->BgItemSuccess->isVisible());  // folding
    at(3.2f + 4.9f);
    EXPECT_FLOAT_EQ(v->BgItemSuccess->getScaleX(), 1);
    EXPECT_FLOAT_EQ(v->BgItemSuccess->getScaleY(), 0);
    EXPECT_FALSE(v->BgItemSuccess->isVisible());
    EXPECT_EQ(itemCount(), items + 1);
}

TEST_F(VictoryLayoutTest, TheLevelUpMarkStandsBesideTheLevelLabelOfItsRow) {
    struct Case {
        const char* name;
        int mode;
        // The first number is the x to which the width of the level label is added. The y values
        // lie 2 points above the level labels, for example 396 over 394. The first team row starts
        // at 147 and the other three at 142.
        std::vector<std::pair<float, float>> marks;  // per row, before the label's width
    };
    const Case cases[] = {
        {"one hero", ModeStory, {{22, 396}}},
        {"survival", ModeSurvival, {{22, 396}}},
        {"two heroes", ModeStoryTwo, {{160, 549}, {160, 309}}},
        {"boss", ModeBoss2, {{160, 549}, {160, 309}}},
        {"team", ModeTeam, {{147, 656}, {142, 499}, {142, 342}, {142, 185}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // Both sets of heroes are written in each round, because the modes in the table take them
        // from different places.
        twoHeroes();
        fourHeroes();
        // A new hero rises at 100 experience, so the survival score of 150 is enough for a level;
        // the other modes get 3 as their outcome.
        battle(c.mode, c.mode == ModeSurvival ? 150 : 3, 1);
        VictoryMap* v = open();
        at(1.45f);
        // The width is read shortly before the mark is placed, while the label still shows the old
        // level. Until then the mark lies at the origin.
        std::vector<float> widths;
        for (size_t row = 0; row < c.marks.size(); ++row) {
            widths.push_back(v->LbHeroLv[row]->getContentSize().width);
            EXPECT_EQ(v->BarUp[row]->getPosition(), engine::Vec2(0, 0));
        }
        at(1.55f);
        for (size_t row = 0; row < c.marks.size(); ++row) {
            SCOPED_TRACE(row);
            EXPECT_NEAR(v->BarUp[row]->getPositionX(), c.marks[row].first + widths[row], 0.05);
            EXPECT_NEAR(v->BarUp[row]->getPositionY(), c.marks[row].second, 0.05);
            EXPECT_EQ(v->BarUp[row]->getOpacity(), 255);
            // The mark has been filling for about 0.05 s here and is full by 3.05 s, so a few
            // percent are expected.
            EXPECT_GT(v->BarUp[row]->getPercentage(), 0);
            EXPECT_LT(v->BarUp[row]->getPercentage(), 10);
        }
        at(3.05f);
        for (size_t row = 0; row < c.marks.size(); ++row) EXPECT_FLOAT_EQ(v->BarUp[row]->getPercentage(), 100);
        // Rows without a hero must not show a mark, however many heroes the other rows have.
        for (size_t row = c.marks.size(); row < 4; ++row) EXPECT_FLOAT_EQ(v->BarUp[row]->getPercentage(), 0);
    }
}

// A gain that spans several levels is played level by level, so the label has to pass through the
// levels between instead of jumping to the last one.
TEST_F(VictoryLayoutTest, TheBarCountsOneLevelAtATimeAndThePercentageFollows) {
    // 600 for a new hero: three levels (0.4 s each), then 25 % in 0.7 s.
    sql("UPDATE DataMap SET MapExp = 600 WHERE ID = 1");
    battle(ModeStory, 3, 1);
    VictoryMap* v = open();
    EXPECT_EQ(v->LbExpAdd[0]->getString(), "+600Exp");
    // The count begins at 1.5 s and a level takes 0.4 s, so levels are reached at 1.9, 2.3 and 2.7
    // s; the samples fall 0.03 s after these, and the first just before the start.
    const std::pair<float, const char*> levels[] = {{1.48f, "Lv.1"}, {1.93f, "Lv.2"}, {2.33f, "Lv.3"}, {2.73f, "Lv.4"}};
    for (const auto& [t, text] : levels) {
        at(t);
        EXPECT_EQ(v->LbHeroLv[0]->getString(), text) << t;
    }
    at(3.5f);
    EXPECT_NEAR(v->BarExp[0]->getPercentage(), 25, 0.01);
    EXPECT_EQ(v->LbExpPercent[0]->getString(), "25%");
    EXPECT_EQ(v->LbHeroLv[0]->getString(), "Lv.4");
    // Levels end at a total of 100, 250, 500 and 900 experience. A gain of 600 passes the first
    // three and is 600 - 500 = 100 into a level 400 wide, which is the 25 percent above.
    EXPECT_EQ(value("select HeroLv||'/'||HeroExp||'/'||HeroUpExp||'/'||HeroTotalExp from DataHero where ID = 1"),
              "4/600.0/400.0/900.0");

    // Exactly the next level's value: the record and the bar go on to the next level.
    restart();
    battle(ModeStory, 3, 1);  // map 1 pays 100
    v = open();
    at(3.5f);
    EXPECT_EQ(v->LbHeroLv[0]->getString(), "Lv.2");
    // Reaching the limit exactly counts as a level gained, so the bar stands empty in level 2 and
    // not full in level 1.
    EXPECT_NEAR(v->BarExp[0]->getPercentage(), 0, 0.01);

    // 99: no level, no mark.
    restart();
    sql("UPDATE DataMap SET MapExp = 99 WHERE ID = 1");
    battle(ModeStory, 3, 1);
    v = open();
    at(3.5f);
    EXPECT_EQ(v->LbHeroLv[0]->getString(), "Lv.1");
    EXPECT_NEAR(v->BarExp[0]->getPercentage(), 99, 0.01);
    // Without a level gained the mark is never filled, although the bar has come to 99 percent.
    EXPECT_FLOAT_EQ(v->BarUp[0]->getPercentage(), 0);
    EXPECT_EQ(value("select HeroExp from DataHero where ID = 1"), "99.0");
}

// Puts heroes just below level 10, pays enough to pass it and follows the new-skill label from its
// appearance through one pulse to the message that announces the skill.
TEST_F(VictoryLayoutTest, NewSkillLabelsComeUpAtTwoSecondsAndPulse) {
    struct Case {
        const char* name;
        int mode, winStar;
        // For the modes where nobody is examined this is empty; the loops over it then do nothing
        // and the three scales are not read.
        std::vector<size_t> rows;  // the rows whose hero opens a skill
        // The label settles at the scale shown in both directions, then swells to outX by outY
        // while it fades.
        float shown, outX, outY;
    };
    // The survival case pays 150, more than the 100 that are missing, so its missing label comes
    // from the mode and not from too small a gain.
    const Case cases[] = {
        {"story", ModeStory, 3, {0}, 0.5f, 0.6f, 0.7f},
        {"free", ModeFree, 3, {0}, 0.5f, 0.6f, 0.7f},
        {"two heroes", ModeStoryTwoTimed, 3, {0, 1}, 0.4f, 0.45f, 0.55f},
        {"boss", ModeBoss1, 1, {0, 1}, 0.4f, 0.45f, 0.55f},
        {"team", ModeTeam, 3, {0, 1, 2, 3}, 0.35f, 0.4f, 0.5f},
        {"survival: nobody is examined", ModeSurvival, 150, {}, 0, 0, 0},
        {"arena: nobody is examined", ModeArena, 7, {}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        allNearLevelTen();
        twoHeroes();
        fourHeroes();
        battle(c.mode, c.winStar, 1);
        // A boss drops nothing here, so no item box comes before the message.
        if (c.mode == ModeBoss1) answerNoBossDrop();
        VictoryMap* v = open();
        at(1.98f);
        for (size_t row = 0; row < 4; ++row) EXPECT_EQ(v->LbNewSkill[row]->getOpacity(), 0) << row;
        // By now the label has shrunk from its large starting scale to its resting one.
        at(2.22f);
        for (size_t row : c.rows) {
            EXPECT_GT(v->LbNewSkill[row]->getOpacity(), 0) << row;
            EXPECT_NEAR(v->LbNewSkill[row]->getScaleX(), c.shown, 0.01) << row;
        }
        at(2.95f);  // fading out towards the pulse's out scale
        for (size_t row : c.rows) {
            EXPECT_LT(v->LbNewSkill[row]->getOpacity(), 255) << row;
            EXPECT_GT(v->LbNewSkill[row]->getScaleY(), c.shown) << row;
            EXPECT_LT(v->LbNewSkill[row]->getScaleY(), c.outY + 0.001f) << row;
        }
        at(3.02f);  // the pulse's far end
        for (size_t row : c.rows) {
            EXPECT_NEAR(v->LbNewSkill[row]->getScaleX(), c.outX, 0.01) << row;
            EXPECT_NEAR(v->LbNewSkill[row]->getScaleY(), c.outY, 0.01) << row;
        }
        at(3.5f);
        // The screen's own answer and the message have to agree with the table: with no skill
        // opened in any row, no message follows.
        EXPECT_EQ(v->IsNewSkill(), !c.rows.empty());
        EXPECT_EQ(v->BgMessage->isVisible(), !c.rows.empty());
        for (size_t row = 0; row < 4; ++row) {
            // Also covers the rows of heroes who rise without being examined, and rows that are
            // not in use.
            if (std::find(c.rows.begin(), c.rows.end(), row) == c.rows.end()) {
                EXPECT_EQ(v->LbNewSkill[row]->getOpacity(), 0) << row;
            }
        }
    }
}

// --- Branches of the set-up -----------------------------------------------------------

TEST_F(VictoryLayoutTest, BannerAndAdGiftLabelFollowTheirRules) {
    // The first six values describe the situation before the screen opens, the last three what has
    // to follow from it.
    struct Case {
        const char* name;
        bool showAd;
        int tutorial, clickAdv;
        bool loaded, showing, labelOn;
        bool banner, label, labelVisible;
    };
    // The banner needs ads switched on, at most 40 clicks, no tutorial overlay and no banner on
    // screen. The gift label needs ads on, at most 40 clicks and a loaded ad, so the two can
    // appear without each other. The label's own switch decides its visibility and not whether it
    // is created.
    const Case cases[] = {
        {"all allow", true, 0, 40, true, false, true, true, true, true},
        {"41 clicks", true, 0, 41, true, false, true, false, false, false},
        {"no ads", false, 0, 0, true, false, true, false, false, false},
        {"a tutorial step: label only", true, 10, 0, true, false, true, false, true, true},
        {"a banner shows already", true, 0, 0, true, true, true, false, true, true},
        {"no ad loaded: banner only", true, 0, 0, false, false, true, true, false, false},
        {"label switched off", true, 0, 0, true, false, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        settings().setBoolForKey(kUserShowAd, c.showAd);
        settings().setIntegerForKey(kUserTutorial, c.tutorial);
        settings().setIntegerForKey(kUserClickAdv, c.clickAdv);
        settings().setBoolForKey(kUserLbClickAd, c.labelOn);
        battle(ModeStory, 3, 1);
        // The host must exist before open(), because the screen asks about ads and requests its
        // banner while it is being built.
        RecordingAdHost host;
        // Queries named in trueQueries are answered with true, which is how loaded and showing
        // reach the screen.
        if (c.loaded) host.trueQueries.insert("IsLoadedBanner");
        if (c.showing) host.trueQueries.insert("IsShowBanner");
        VictoryMap* v = open();
        const bool loadedBanner = std::find(host.calls.begin(), host.calls.end(), "loadBannerBot") != host.calls.end();
        const bool shownBanner = std::find(host.calls.begin(), host.calls.end(), "showBotAd") != host.calls.end();
        EXPECT_EQ(loadedBanner, c.banner);
        EXPECT_EQ(shownBanner, c.banner);
        // An ASSERT, because the block below uses the label through its pointer.
        ASSERT_EQ(v->LbClickAdv != nullptr, c.label);
        if (c.label) {
            ExpectRows({{"gift", v->LbClickAdv, "Click Advertise To Get Free Gift!", 1067, 89, 0.5f, 0.5f, 1000, -1,
                         c.labelVisible ? 1 : 0}});
            // The label pulses in height; 0.3 s after the start it has grown from 0.5 to 0.65.
            at(0.3f);
            EXPECT_NEAR(v->LbClickAdv->getScaleY(), 0.65f, 0.01);
        }
    }
}

TEST_F(VictoryLayoutTest, TheBackKeyHidesAShowingBannerAndOtherKeysDoNothing) {
    battle(ModeFree, 3, 1);
    RecordingAdHost host;
    host.trueQueries.insert("IsShowBanner");
    open();
    at(0.5f);
    pressBack();
    // One frame has to pass before the change to the next screen can be seen.
    step();
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "hideBotAd"), host.calls.end());
    EXPECT_EQ(screen(), "FreeMap");
}

TEST_F(VictoryLayoutTest, MusicPlaysOnlyWhenItIsOn) {
    for (const bool music : {true, false}) {
        restart();
        settings().setBoolForKey(kUserMusic, music);
        battle(ModeStory, 3, 1);
        // Emptied before open(), so the last music heard can only come from this screen.
        audio().clear();
        VictoryMap* v = open();
        EXPECT_EQ(audio().lastMusic(), music ? "BgSound.mp3" : "");
        at(3.5f);
        // Emptied again so that the count below holds nothing but the sound of the tap. The same
        // setting silences both the music and the button click.
        audio().clear();
        ASSERT_TRUE(touchNode(v->BtClose));
        const auto effects = audio().effectsPlayed();
        EXPECT_EQ(std::count(effects.begin(), effects.end(), "BtClick.mp3"), music ? 1 : 0);
    }
}

// What each mode pays, as the panel shows it once the sequence is over.
TEST_F(VictoryLayoutTest, EachModesRewardOnThePanel) {
    struct Case {
        const char* name;
        int mode, winStar, map;
        // A draw is written as lowest value, highest value and the answer to give; {0, 2, 1}
        // answers a roll on 0..2 with 1.
        std::vector<engine::test::Draw> draws;  // the reward's draws, in order
        // An empty drop means that the slot is hidden, and empty gems mean that the amount stays
        // transparent.
        std::string title, stage, drop1, drop2, honors, gems;
        bool honorShown;
        float honorX;  // the honors amount's place: 1147 alone, 1047 beside the gems
    };
    // A drop rolls a 1, the gems a 7; a 0 misses both.
    using Draws = std::vector<engine::test::Draw>;
    // In the first case the roll on 0..2 gives the first item, the rolls on 0..4 and 0..7 miss the
    // second item and the gems, and the 50 honors stand alone at 1147. The free battle hits all
    // three rolls, so its honors move to 1047 beside the gems. Lost battles roll nothing, and a
    // Unique item from a boss leaves just the gems to roll.
    const Case cases[] = {
        {"story won, one item", ModeStory, 3, 1, Draws({{0, 2, 1}, {0, 4, 0}, {0, 7, 0}}), "Victory.png", "nen1.png",
         "WhiteGlove1Sao.png", "", "50", "", true, 1147},
        {"free won, two items and gems", ModeFree, 3, 16, Draws({{0, 4, 1}, {0, 6, 1}, {0, 9, 7}}), "Victory.png",
         "nen4.png", "GoldGlimsor1Sao.png", "WhiteGlimsor1Sao.png", "125", "+2", true, 1047},
        {"story lost", ModeStory, 0, 1, Draws(), "LoseText.png", "nen1.png", "", "", "25", "", true, 1147},
        {"arena, the box", ModeArena, 2, 1, Draws({{0, 8, 1}, {0, 8, 0}}), "Victory.png", "nen1.png",
         "RandomItem1Sao.png", "", "165", "", true, 1147},
        {"team won, gems alone", ModeTeam, 1, 1, Draws({{0, 6, 0}, {0, 8, 7}}), "Victory.png", "nen1.png", "", "", "0",
         "+2", false, 0},
        {"boss 2 won, Unique", ModeBoss2, 1, 1, Draws({{0, 100, 50}, {0, 15, 0}}), "Victory.png", "nen4.png",
         "UniqueGlimsor.png", "", "650", "", true, 1147},
        {"boss lost", ModeBoss2, 0, 1, Draws(), "Defeat.png", "nen4.png", "", "", "0", "", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        twoHeroes();
        fourHeroes();
        battle(c.mode, c.winStar, c.map);
        // The answers have to be queued before open(), where the reward is rolled.
        engine::test::AnswerDraws(c.draws);
        VictoryMap* v = open();
        // No answer may be left over; otherwise the screen rolled less often than the case
        // describes.
        EXPECT_EQ(engine::test::UnaskedDraws(), 0u);
        // The panels are laid out at 0.5 s and their last slots start to grow 1.0 s later, so
        // everything stands by 2 s.
        at(2.0f);
        EXPECT_EQ(v->ImgVictory->getResourceName(), c.title);
        EXPECT_EQ(v->BackGround->getResourceName(), c.stage);
        EXPECT_EQ(v->ImgDropItem[0]->isVisible(), !c.drop1.empty());
        EXPECT_EQ(v->ImgDropItem[1]->isVisible(), !c.drop2.empty());
        if (!c.drop1.empty()) {
            EXPECT_EQ(v->ImgDropItem[0]->getResourceName(), c.drop1);
        }
        if (!c.drop2.empty()) {
            EXPECT_EQ(v->ImgDropItem[1]->getResourceName(), c.drop2);
        }
        EXPECT_EQ(v->LbHonor->getString(), c.honors);
        // An unpaid amount still holds the text "0", so the text alone does not tell whether it is
        // shown.
        EXPECT_EQ(v->LbHonor->isVisible() && v->LbHonor->getOpacity() == 255, c.honorShown);
        if (c.honorShown) {
            EXPECT_NEAR(v->LbHonor->getPositionX(), c.honorX, 0.05);
        }
        EXPECT_EQ(v->LbGem->getOpacity() == 255, !c.gems.empty());
        if (!c.gems.empty()) {
            EXPECT_EQ(v->LbGem->getString(), c.gems);
        }
    }
}

// A boss's box: its kind replaces the outcome, and the pop-up shows the box won.
TEST_F(VictoryLayoutTest, ABossBoxTellsItsKindToTheDraw) {
    // The kind is the value that WinStar holds after the box has been rolled; the battle itself is
    // entered with 1.
    struct Case {
        const char* name;
        std::vector<engine::test::Draw> draws;  // the boss's rolls, in order
        const char* picture;
        int kind;
    };
    // No Unique item (0..100 is not 50), a large box on 0..15 giving 5, else a
    // small one on 0..8 giving 3, and no gems (0..15 is not 7).
    const Case cases[] = {
        {"large", {{0, 100, 0}, {0, 15, 5}, {0, 15, 0}}, "RandomItem.png", 5},
        {"small", {{0, 100, 0}, {0, 15, 0}, {0, 8, 3}, {0, 15, 0}}, "RandomItem3Sao.png", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        twoHeroes();
        battle(ModeBoss4, 1, 1);
        engine::test::AnswerDraws(c.draws);
        VictoryMap* v = open();
        EXPECT_EQ(engine::test::UnaskedDraws(), 0u);
        EXPECT_TRUE(v->IsRandomItem);
        // The large box answers 5 and is kept as 5, while the small one answers 3 and is kept as
        // 2, with the number 3 in its picture's name. Code that reads WinStar after opening gets
        // the box's kind and no longer the battle's outcome.
        EXPECT_EQ(v->WinStar, c.kind);
        EXPECT_EQ(v->ImgDropItem[0]->getResourceName(), c.picture);
        EXPECT_EQ(v->RandomItemImage->getResourceName(), c.picture);
        EXPECT_EQ(v->DropOdds, 100);
        // The stars shown are not the box's: a boss battle shows none.
        at(1.5f);
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(v->ImgBlackStar[i]->getOpacity(), 0);
    }
}

// A tap while the sequence runs: the close button leaves at once and only once,
// and what the battle earned is stored already.
TEST_F(VictoryLayoutTest, TheCloseButtonDuringTheSequenceLeavesOnceAndLosesNothing) {
    // The click sound is played only with this setting on, and the test counts clicks.
    settings().setBoolForKey(kUserMusic, true);
    battle(ModeFree, 3, 16);
    VictoryMap* v = open();
    // At 0.6 s the panels have begun to move and no gold star has landed yet.
    at(0.6f);
    audio().clear();
    ASSERT_TRUE(touchNode(v->BtClose));
    // The second tap and the back key arrive in the same frame as the first tap, before the screen
    // has changed, and must not add a second click or a second way out.
    touchNode(v->BtClose);
    pressBack();
    const auto clicks = audio().effectsPlayed();
    EXPECT_EQ(std::count(clicks.begin(), clicks.end(), "BtClick.mp3"), 1);
    step();
    EXPECT_EQ(screen(), "FreeMap");
    // The two columns are joined into one text, so "3Yes" means three stars and unlocked. The
    // following map stays locked.
    EXPECT_EQ(value("select MapStar||FreeUnlock from DataMap where ID = 16"), "3Yes");
    EXPECT_EQ(value("select FreeUnlock from DataMap where ID = 17"), "No");
    // A new hero starts from 0, so the stored value is exactly what this battle paid, although the
    // bar had not begun to count.
    EXPECT_EQ(value("select HeroExp from DataHero where ID = 1"), "260.0");
}

}  // namespace
