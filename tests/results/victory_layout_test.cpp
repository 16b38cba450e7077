#include <gmock/gmock.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/TypewriterLabel.h"
#include "results/ResultFixture.h"

// The result screen's nodes, time lines and branches, held to the numbers the
// game's design gives them (a 1334 x 768 frame, so design units are points).

namespace {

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
    int z = INT_MIN;
    int opacity = -1;
    int visible = -1;
};

std::string Shows(const engine::Node* node) {
    if (const auto* button = dynamic_cast<const engine::MenuItemImage*>(node)) return button->getNormalImageName();
    if (const auto* bar = dynamic_cast<const engine::ProgressTimer*>(node))
        return bar->getSprite() ? bar->getSprite()->getResourceName() : "";
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node)) return sprite->getResourceName();
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) return label->getString();
    return "";
}

void ExpectRows(const std::vector<NodeRow>& rows) {
    for (const NodeRow& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_NE(r.node, nullptr);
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

class VictoryLayoutTest : public ResultScreenTest {
  protected:
    // Every hero 100 experience short of level 10: a gain of 100 or more opens its first transformation.
    void allNearLevelTen() {
        sql("UPDATE DataHero SET HeroLv = 9, HeroExp = 6800, HeroUpExp = 1900, HeroTotalExp = 6900");
    }
    void twoHeroes() { sql("UPDATE Data2Player SET Hero1Name = 'Hero', Hero2Name = 'Rellan'"); }
    void fourHeroes() {
        sql("UPDATE DataTeam SET Hero1Name='Hero', Hero2Name='Rellan', Hero3Name='Drasko', Hero4Name='Nexo'");
    }
};

// --- Set-up ----------------------------------------------------------------------

TEST_F(VictoryLayoutTest, TheScreenAndItsTutorialOverlayAsBuilt) {
    settings().setIntegerForKey(kUserTutorial, 10);
    battle(ModeStory, 3, 1);
    VictoryMap* v = open();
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
    EXPECT_FALSE(v->BtClose->isEnabled());
    EXPECT_EQ(v->LbTutorial->getBMFontFilePath(), "fonts/GoldFont.fnt");

    // Any other step: no overlay, the close button usable at once.
    for (const int step : {0, 9, 11}) {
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
    for (size_t i = 0; i < 3; ++i)
        rows.push_back({"gold star", v->ImgGoldStar[i], "GoldStar.png", 667, 729, 0, 0, 0, 0, 0});
    for (size_t i = 0; i < 4; ++i) {
        rows.push_back({"row bar", v->BgHeroBar[i], "BgBarVictory.png", kAny, kAny, kAny, kAny, 0, 0});
        rows.push_back({"avatar", v->ImgAvatar[i], "HeroAvatar.png", kAny, kAny, kAny, kAny, 0, 0});
        rows.push_back({"frame", v->BarEmpty[i], "EmptyBar.png", kAny, kAny, kAny, kAny, 0, 0});
        rows.push_back({"bar", v->BarExp[i], "HpBar.png", kAny, kAny, kAny, kAny, 0, 0});
        rows.push_back({"level", v->LbHeroLv[i], "Lv.1", kAny, kAny, kAny, kAny, 0, 0});
        rows.push_back({"mark", v->BarUp[i], "Up.png", kAny, kAny, kAny, kAny, 0, 255});
        rows.push_back({"percent", v->LbExpPercent[i], "0%", kAny, kAny, kAny, kAny, 0, 0});
        rows.push_back({"new skill", v->LbNewSkill[i], "New Skill", kAny, kAny, kAny, kAny, 0, 0});
        EXPECT_FLOAT_EQ(v->BarUp[i]->getPercentage(), 0);
        EXPECT_FLOAT_EQ(v->BarEmpty[i]->getPercentage(), 100);
        EXPECT_EQ(v->BarExp[i]->getMidpoint(), engine::Vec2(0, 0));
        EXPECT_EQ(v->BarExp[i]->getBarChangeRate(), engine::Vec2(1, 0));
        EXPECT_EQ(v->BarUp[i]->getMidpoint(), engine::Vec2(1, 0));
        EXPECT_EQ(v->BarUp[i]->getBarChangeRate(), engine::Vec2(0, 1));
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
    sql("UPDATE DataHero SET HeroLv = 3, HeroExp = 499, HeroUpExp = 250, HeroTotalExp = 500 WHERE ID = 1");
    battle(ModeArena, 0, 1);
    v = open();
    EXPECT_NEAR(v->BarExp[0]->getPercentage(), 99.6, 0.01);
    EXPECT_EQ(v->LbExpPercent[0]->getString(), "100%");
    EXPECT_EQ(v->LbHeroLv[0]->getString(), "Lv.3");
}

TEST_F(VictoryLayoutTest, ThePopUpsAreBuiltHiddenAndNothingInThemAnswers) {
    battle(ModeStory, 3, 1);
    VictoryMap* v = open();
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
    for (const engine::MenuItemImage* button : {v->BtOkMessage, v->BtCancelMessage, v->BtRandomItem})
        EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(touch({667, 384}));
    EXPECT_FALSE(touch({667, 294}));
    EXPECT_FALSE(touch({767, 294}));
}

// --- Rows and side panels -----------------------------------------------------------

// The seven moving nodes of a row, in the order of the tables.
std::vector<engine::Node*> RowNodes(VictoryMap* v, size_t row) {
    return {v->BgHeroBar[row], v->ImgAvatar[row],    v->BarEmpty[row], v->BarExp[row],
            v->LbHeroLv[row],  v->LbExpPercent[row], v->LbExpAdd[row]};
}

struct RowPlace {
    float sx, sy, startX, startY, endX, endY;
};

void ExpectRow(VictoryMap* v, size_t row, const std::vector<RowPlace>& places, bool atEnd, int skipMove = -1) {
    const std::vector<engine::Node*> nodes = RowNodes(v, row);
    for (size_t n = 0; n < nodes.size(); ++n) {
        SCOPED_TRACE("row " + std::to_string(row + 1) + " node " + std::to_string(n));
        const RowPlace& p = places[n];
        const bool end = atEnd && static_cast<int>(n) != skipMove;
        const int opacity = !end ? 0 : n == 0 ? 200 : 255;
        ExpectRows(
            {{"", nodes[n], "", end ? p.endX : p.startX, end ? p.endY : p.startY, p.sx, p.sy, INT_MIN, opacity}});
    }
}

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
        v->Effect1Player();
        ExpectRow(v, 0, one, false);
        ExpectRows({{"new skill", v->LbNewSkill[0], "", 187, 604, 10, 10, INT_MIN, 0},
                    {"mark", v->BarUp[0], "", 0, 0, 0.9f, 0.9f}});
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
    advance(0.1f);
    ExpectRow(v, 1, second, false);  // row 2 waits 0.2 s
    advance(0.12f);
    ExpectRow(v, 0, first, true);
    advance(0.2f);
    ExpectRow(v, 1, second, true);
}

TEST_F(VictoryLayoutTest, FourTeamRowsSlideInAFifthOfASecondApart) {
    fourHeroes();
    battle(ModeTeam, 3, 1);
    VictoryMap* v = open();
    auto places = [](size_t row) {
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
        advance(seconds);
        for (size_t row = 0; row < 4; ++row) {
            if (row < arrived) ExpectRow(v, row, places(row), true);
            if (row > arrived) ExpectRow(v, row, places(row), false);
        }
    }
}

TEST_F(VictoryLayoutTest, TheSidePanelsSlideInAndTheirSlotsPopUpLater) {
    battle(ModeStory, 3, 1);
    VictoryMap* v = open();
    struct Pop {
        const char* what;
        engine::Node* node;
        float x, y, sx, sy, delay;
    };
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
        for (engine::Node* node : untouched) {
            EXPECT_EQ(node->getOpacity(), 0);
            EXPECT_EQ(node->getPosition(), engine::Vec2(0, 0));
        }
    };
    v->ImgVictory->stopAllActions();  // the sequence would lay the panels out again at 0.5 s
    v->EffectDropItem(true);
    v->EffectReward(true, true);
    run({{"item 1", v->ImgDropItem[0], 1047, 194, 0.7f, 0.7f, 1.0f},
         {"item 2", v->ImgDropItem[1], 1237, 194, 0.7f, 0.7f, 1.0f},
         {"honor icon", v->ImgHonor, 1047, 514, 0.7f, 0.7f, 0.8f},
         {"honors", v->LbHonor, 1047, 554, 0.8f, 0.75f, 0.9f},
         {"gem icon", v->ImgGem, 1237, 514, 0.7f, 0.7f, 0.8f},
         {"gems", v->LbGem, 1237, 554, 0.8f, 0.75f, 0.9f}},
        {});

    TearDown();
    SetUp();
    battle(ModeStory, 3, 1);
    v = open();
    v->ImgVictory->stopAllActions();
    v->EffectDropItem(false);
    v->EffectReward(false, true);
    run({{"item", v->ImgDropItem[0], 1147, 199, 0.75f, 0.75f, 1.0f},
         {"gem icon", v->ImgGem, 1147, 519, 0.75f, 0.75f, 0.8f},
         {"gems", v->LbGem, 1147, 559, 0.8f, 0.75f, 0.9f}},
        {v->ImgDropItem[1], v->ImgHonor, v->LbHonor});

    TearDown();
    SetUp();
    battle(ModeStory, 3, 1);
    v = open();
    v->ImgVictory->stopAllActions();
    v->EffectDropItem(false);
    v->EffectReward(false, false);
    run({{"honor icon", v->ImgHonor, 1147, 519, 0.75f, 0.75f, 0.8f},
         {"honors", v->LbHonor, 1147, 559, 0.8f, 0.75f, 0.9f}},
        {v->ImgGem, v->LbGem});
}

}  // namespace
