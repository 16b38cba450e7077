/*
 * Opens the transition screen on a chosen tip and follows that tip's panel from before its show,
 * in most cases until after its hide. Each case fixes the hero level and the tip draw through
 * openOnTip(), checks pictures, texts and places on the nodes the screen exposes, then moves the
 * clock with at() and samples opacity, scale and position. The clock is the fixture's frame count
 * and runs forward only, so the instants within a case must stay in ascending order. Checks sit a
 * little before or after a change because at() stops on whole frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/ddirect_fixture.h"
#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

// The panels are seen through their nodes at the instants the screen's time
// line gives them: shown at 0.5 s, hidden 6 s (6.5 s for the transformation)
// later. The fixture's frame is the design frame, so design units are pixels.

namespace {

// Most instants below are written as an offset from this, so kShow + 6.0f is the start of the
// usual hide at 6.5 s. A few are plain seconds since opening, such as 6.45f, and have to be
// changed along with it.
constexpr float kShow = 0.5f;

// A node that is not a sprite gives an empty string, as does null, because the cast then yields
// null. This lets one list mix sprites with labels and progress bars, which are expected as "".
std::string Picture(const engine::Node* node) {
    auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite != nullptr ? sprite->getResourceName() : "";
}

// Adds helpers that turn a whole panel's opacities into one list, so a single comparison covers
// every node and a failure prints which position differs.
class DDirectPanels : public DDirectTest {
  protected:
    // Keeps the order of the nodes and dereferences each one, so a null member must be ruled out
    // before its list gets here.
    static std::vector<int> Opacities(const std::vector<engine::Node*>& nodes) {
        std::vector<int> values;
        for (const engine::Node* node : nodes) values.push_back(node->getOpacity());
        return values;
    }
    // The round brackets pick the constructor that takes a count and a value; braces would ask for
    // a list of two elements.
    static std::vector<int> All(size_t count, int opacity) { return std::vector<int>(count, opacity); }
};

TEST_F(DDirectPanels, ComboPanelListsFourRowsOfKeysAndFadesInAndOut) {
    // Level 1 picks the tip table and 5 is the answer to its draw. The answer is queued before the
    // scene is created, since the draw happens while the screen opens.
    DDirect* d = openOnTip(false, 1, 5);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->LbCombo1, nullptr);
    EXPECT_EQ(d->TipHand1, nullptr) << "one panel per screen";
    EXPECT_EQ(d->TipHero1, nullptr);
    EXPECT_EQ(d->TipAvatar, nullptr);

    // y is the height of the title. The requirement label is expected 40 below it and the keys 20
    // below, midway between the two. The keys are listed from left to right, which the position
    // check relies on.
    struct Row {
        engine::Label *title, *req;
        std::string titleText, reqText;
        float y;
        std::vector<engine::Sprite*> keys;
    };
    const std::vector<Row> rows = {
        {d->LbCombo1,
         d->LbReqCombo1,
         "Combo 1",
         "Req: Need Hero Lv.1",
         604,
         {d->Combo1Key1, d->Combo1Key2, d->Combo1Key3}},
        {d->LbCombo2,
         d->LbReqCombo2,
         "Combo 2",
         "Req: Need Hero Lv.10",
         504,
         {d->Combo2Key1, d->Combo2Key2, d->Combo2Key3, d->Combo2Key4}},
        {d->LbCombo3,
         d->LbReqCombo3,
         "Combo 3",
         "Req: Need Hero Lv.20",
         404,
         {d->Combo3Key1, d->Combo3Key2, d->Combo3Key3, d->Combo3Key4, d->Combo3Key5}},
        {d->LbComboSpec,
         d->LbReqComboSpec,
         "Combo Spec",
         "Req: Need Hero Lv.30",
         304,
         {d->ComboSpecKey1, d->ComboSpecKey2, d->ComboSpecKey3, d->ComboSpecKey4, d->ComboSpecKey5, d->ComboSpecKey6}},
    };
    // Gathers the labels and keys of all four rows, so that the fades can be checked on the panel
    // as a whole.
    std::vector<engine::Node*> nodes;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.titleText);
        EXPECT_EQ(row.title->getString(), row.titleText);
        EXPECT_EQ(row.req->getString(), row.reqText);
        for (engine::Label* label : {row.title, row.req}) {
            EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0, 0.5f));
            EXPECT_FLOAT_EQ(label->getPositionX(), 150);
            EXPECT_FLOAT_EQ(label->getScaleX(), 0.65f);
            EXPECT_EQ(label->getLocalZOrder(), 2);
        }
        EXPECT_FLOAT_EQ(row.title->getPositionY(), row.y);
        EXPECT_FLOAT_EQ(row.req->getPositionY(), row.y - 40);
        nodes.push_back(row.title);
        nodes.push_back(row.req);
        for (size_t k = 0; k < row.keys.size(); ++k) {
            // Each row ends in one larger C key after smaller F keys: Combo 1 is F, F, C at x 607,
            // 707 and 807.
            const bool last = k + 1 == row.keys.size();
            EXPECT_EQ(Picture(row.keys[k]), last ? "C.png" : "F.png");
            EXPECT_FLOAT_EQ(row.keys[k]->getScaleX(), last ? 0.6f : 0.4f);
            EXPECT_FLOAT_EQ(row.keys[k]->getPositionX(), 607 + 100.0f * static_cast<float>(k));
            EXPECT_FLOAT_EQ(row.keys[k]->getPositionY(), row.y - 20);
            nodes.push_back(row.keys[k]);
        }
    }
    // A fixed number beside the formula above: the sixth key has k = 5, so 607 + 500 = 1107.
    EXPECT_FLOAT_EQ(d->ComboSpecKey6->getPositionX(), 1107);
    // Eight labels and 3 + 4 + 5 + 6 = 18 keys make 26. The opacity checks below compare against
    // lists of exactly this length, so a new key changes them too.
    ASSERT_EQ(nodes.size(), 26u);

    at(kShow - 0.05f);
    EXPECT_EQ(Opacities(nodes), All(26, 0));
    at(kShow + 0.32f);
    EXPECT_EQ(Opacities(nodes), All(26, 255));
    // The last moment before the hide at 6.5 s; by 6.82 s the fade-out has to be complete.
    at(6.45f);
    EXPECT_EQ(Opacities(nodes), All(26, 255));
    at(6.82f);
    EXPECT_EQ(Opacities(nodes), All(26, 0));
    for (engine::Node* node : nodes) EXPECT_EQ(node->getParent(), d) << "still a child until the screen leaves";
}

TEST_F(DDirectPanels, ControlPanelDemonstratesThePadAndTheAttackKey) {
    // Has to be stored before the screen is opened, as it replaces the finished tutorial that
    // SetUp() wrote.
    store().setIntegerForKey(kUserTutorial, MainTutorialStep::Battle);  // the first battle always shows the controls
    DDirect* d = openOnTip(false, 20, 0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->LbTips->getString(), "Tips : Do You Know How To Controll Hero?");
    ASSERT_NE(d->TipHand1, nullptr);
    EXPECT_EQ(d->LbCombo1, nullptr);

    // The eight sprites come first and the four labels last; the picture loop below reads just the
    // first eight entries.
    const std::vector<engine::Node*> nodes = {d->TipHand1, d->TipHand2, d->TipPad,  d->TipPadButton,
                                              d->TipKeyF,  d->TipKeyE,  d->TipKeyC, d->TipKeyS,
                                              d->LbTip1,   d->LbTip2,   d->LbTip3,  d->LbTip4};
    std::vector<std::string> pictures;
    for (size_t i = 0; i < 8; ++i) pictures.push_back(Picture(nodes[i]));
    EXPECT_EQ(pictures, (std::vector<std::string>{"HandTut.png", "HandTut.png", "GamePad.png", "GamePadBt.png", "F.png",
                                                  "E.png", "C.png", "S.png"}));
    EXPECT_EQ(d->LbTip1->getString(), "Tap,Hold And Move Button");
    EXPECT_EQ(d->LbTip2->getString(), "And Move Far Away Cricle To Run.");
    EXPECT_EQ(d->LbTip3->getString(), "Boots Ki");
    EXPECT_EQ(d->LbTip4->getString(), "Tap Here To Hero Attack");
    // Held as sprites for the scale checks: the keys grow from nothing as well as fade in, so they
    // start with both scale and opacity at 0.
    const std::vector<engine::Sprite*> keys = {d->TipKeyF, d->TipKeyE, d->TipKeyC, d->TipKeyS};

    at(kShow - 0.05f);
    EXPECT_EQ(Opacities(nodes), All(12, 0));
    for (engine::Sprite* key : keys) EXPECT_FLOAT_EQ(key->getScaleX(), 0);

    at(kShow + 0.42f);  // the keys stand at full size
    for (engine::Sprite* key : keys) {
        EXPECT_FLOAT_EQ(key->getScaleX(), 1);
        EXPECT_EQ(key->getOpacity(), 255);
    }
    at(kShow + 0.74f);  // the hand has blinked twice and stands at its start
    EXPECT_FLOAT_EQ(d->TipHand1->getPositionX(), 320);
    EXPECT_FLOAT_EQ(d->TipHand1->getPositionY(), 374);

    at(kShow + 1.75f);  // the knob has reached its target and the hand nearly so
    EXPECT_FLOAT_EQ(d->TipPadButton->getPositionX(), 400);
    // The hand travels 100 units, from 320 to 420, and is still moving here, hence a tolerance
    // instead of an exact place. The knob covers its own 100 units, from 300 to 400, and arrives
    // earlier.
    EXPECT_NEAR(d->TipHand1->getPositionX(), 419.5f, 1.0f);
    at(kShow + 1.80f);  // both wait at the target, fading out
    EXPECT_FLOAT_EQ(d->TipHand1->getPositionX(), 420);
    EXPECT_LT(d->TipHand1->getOpacity(), 255);
    at(kShow + 1.90f);  // and jumped back
    EXPECT_FLOAT_EQ(d->TipHand1->getPositionX(), 320);
    EXPECT_FLOAT_EQ(d->TipPadButton->getPositionX(), 300);

    at(kShow + 5.55f);  // the last fade-ins: the blink ends at 5.6 s, the knob at 5.7 s, the hand at 5.8 s
    EXPECT_LT(d->TipHand2->getOpacity(), 255);
    EXPECT_LT(d->TipPadButton->getOpacity(), 255);
    at(kShow + 5.65f);
    EXPECT_EQ(d->TipHand2->getOpacity(), 255);
    EXPECT_LT(d->TipPadButton->getOpacity(), 255);
    at(kShow + 5.75f);
    EXPECT_EQ(d->TipPadButton->getOpacity(), 255);
    EXPECT_LT(d->TipHand1->getOpacity(), 255);
    at(kShow + 5.85f);  // every demonstration is over: all stands visible at its start
    EXPECT_FLOAT_EQ(d->TipHand1->getPositionX(), 320);
    EXPECT_FLOAT_EQ(d->TipPadButton->getPositionX(), 300);
    EXPECT_EQ(Opacities(nodes), All(12, 255));
    // The counts cannot be negative, so a sum of 0 means that none of the three has an action left
    // which could move or fade it later.
    EXPECT_EQ(d->TipHand1->getNumberOfRunningActions() + d->TipPadButton->getNumberOfRunningActions() +
                  d->TipHand2->getNumberOfRunningActions(),
              0u);

    // Half of the fade has passed, so each node must be strictly between unseen and fully visible;
    // one that vanished at once or had not started would fail.
    at(kShow + 6.0f + 0.2f);  // the hide fades all twelve out over 0.4 s
    for (engine::Node* node : nodes) {
        EXPECT_GT(node->getOpacity(), 0);
        EXPECT_LT(node->getOpacity(), 255);
    }
    at(kShow + 6.0f + 0.42f);
    EXPECT_EQ(Opacities(nodes), All(12, 0));
    EXPECT_FLOAT_EQ(d->TipHand1->getPositionX(), 320) << "nothing is moved back or removed";
}

// Counts how often the hand drops below half opacity over the whole demonstration, instead of
// sampling single instants.
TEST_F(DDirectPanels, ControlHandBlinksSixTimesAndEndsVisible) {
    store().setIntegerForKey(kUserTutorial, MainTutorialStep::Battle);
    DDirect* d = openOnTip(false, 1, 0);
    ASSERT_NE(d->TipHand2, nullptr);
    // After its fade-in the hand blinks every 0.9 s: fully visible 0.5 s, out 0.2 s, in 0.2 s.
    int dips = 0;
    // Remembers the previous sample, so a dip counts once, as the opacity falls below 128, and not
    // again for each frame it stays there.
    bool low = false;
    // Starts after the hand's fade-in, whose low opacity would otherwise count as a dip. Six
    // blinks of 0.9 s take 5.4 s, and with 0.2 s of fade-in before them they end at 5.6 s, the
    // bound of the loop.
    for (float t = kShow + 0.25f; t < kShow + 5.6f; t += 1.0f / 60) {
        at(t);
        const bool nowLow = d->TipHand2->getOpacity() < 128;
        if (nowLow && !low) ++dips;
        low = nowLow;
    }
    EXPECT_EQ(dips, 6);
    at(kShow + 5.62f);
    EXPECT_EQ(d->TipHand2->getOpacity(), 255);
    EXPECT_EQ(d->TipHand2->getNumberOfRunningActions(), 0u);
}

TEST_F(DDirectPanels, TransformationPanelShowsFourHeroesWithTheirAurasAndTheSecondLine) {
    // The level is 21 here, because the tip number only has a meaning within the table which that
    // level selects.
    DDirect* d = openOnTip(false, 21, 13);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->TipHero1, nullptr);
    EXPECT_EQ(d->LbTipsNote->getString(), "You Need Full 100% Ki To TransForm Vyx.");
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    for (const char* sheet :
         {"tavikVX4.plist", "tavikVX5.plist", "draskoVX4.plist", "draskoVX5.plist", "EffectChar.plist"}) {
        EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded(sheet)) << sheet;
    }

    // Inside this test the plain name Node means this expected-value record; the engine's class
    // needs its namespace. A negative scaleX means the sprite is mirrored.
    struct Node {
        engine::Sprite* sprite;
        std::string frame;
        float scaleX, x, y;
    };
    // The heroes stand 300 units apart, and the right-hand pair is mirrored.
    const std::vector<Node> heroes = {
        {d->TipHero1, "tavikVX4_luyenluc_00.png", 1, 217, 374},
        {d->TipHero2, "tavikVX5_luyenluc_00.png", 1, 517, 374},
        {d->TipHero3, "draskoVX4_luyenluc_00.png", -1, 817, 374},
        {d->TipHero4, "draskoVX5_luyenluc_00.png", -1, 1117, 374},
    };
    // Each aura is 50 above its hero and 5 to the side, with the side mirrored as well: 217 - 5 =
    // 212 for the first, 817 + 5 = 822 for the third. The frame is left empty because the picture
    // changes with time and is checked separately.
    const std::vector<Node> auras = {
        {d->TipAura1, "", 1.15f, 212, 424},
        {d->TipAura2, "", 1.15f, 512, 424},
        {d->TipAura3, "", -1.15f, 822, 424},
        {d->TipAura4, "", -1.15f, 1122, 424},
    };
    for (const auto* group : {&heroes, &auras}) {
        for (const Node& n : *group) {
            if (!n.frame.empty()) {
                EXPECT_EQ(n.sprite->getResourceName(), n.frame);
            }
            EXPECT_FLOAT_EQ(n.sprite->getScaleX(), n.scaleX);
            EXPECT_FLOAT_EQ(n.sprite->getPositionX(), n.x);
            EXPECT_FLOAT_EQ(n.sprite->getPositionY(), n.y);
        }
    }

    // Unseen before the show, yet the auras already step through their frames, 0.1 s each.
    std::vector<std::string> frames;
    // Samples at 0.05, 0.15, 0.25, 0.35 and 0.45 s, the middle of each 0.1 s picture, so a small
    // rounding error cannot land on its neighbour. Heroes are hidden by zero opacity but auras by
    // their visible flag, so each needs its own check.
    for (float t = 0.05f; t < kShow; t += 0.1f) {
        at(t);
        frames.push_back(d->TipAura3->getResourceName());
        for (const Node& n : heroes) EXPECT_EQ(n.sprite->getOpacity(), 0);
        for (const Node& n : auras) EXPECT_FALSE(n.sprite->isVisible());
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"KhiLuyen_00.png", "KhiLuyen_01.png", "KhiLuyen_02.png",
                                                "KhiLuyen_03.png", "KhiLuyen_04.png"}));

    at(kShow + 0.15f);
    for (const Node& n : auras) EXPECT_FALSE(n.sprite->isVisible());
    // The auras are switched on between these two samples, when the heroes have finished fading
    // in. They go straight to opacity 180 and stay partly see-through.
    at(kShow + 0.22f);
    EXPECT_EQ(d->LbTipsNote->getOpacity(), 255);
    for (const Node& n : heroes) EXPECT_EQ(n.sprite->getOpacity(), 255);
    for (const Node& n : auras) {
        EXPECT_TRUE(n.sprite->isVisible());
        EXPECT_EQ(n.sprite->getOpacity(), 180);
    }

    at(kShow + 6.5f + 0.02f);  // the hide: auras gone at once, heroes still fading
    for (const Node& n : auras) EXPECT_FALSE(n.sprite->isVisible());
    for (const Node& n : heroes) EXPECT_GT(n.sprite->getOpacity(), 200);
    EXPECT_EQ(d->LbTipsNote->getOpacity(), 255);
    at(kShow + 6.5f + 0.05f);  // 7.05 s: the 71st frame of the loop, hidden or not
    // Seventy steps of 0.1 s have passed since the screen opened, and the loop has wrapped round
    // to picture 06. Neither the show nor the hide restarted it.
    EXPECT_EQ(d->TipAura1->getResourceName(), "KhiLuyen_06.png");
    at(kShow + 6.5f + 0.52f);
    for (const Node& n : heroes) EXPECT_EQ(n.sprite->getOpacity(), 0);
    EXPECT_GT(d->LbTipsNote->getOpacity(), 0) << "the second line fades from 7.1 s to 7.6 s";
    // The second line outlasts the heroes, so it needs this later check of its own, after its fade
    // ends at 7.6 s.
    at(7.62f);
    EXPECT_EQ(d->LbTipsNote->getOpacity(), 0);
}

TEST_F(DDirectPanels, DefenceSkillPanelBlinksTheHalfKiBarUntilTheHide) {
    DDirect* d = openOnTip(false, 1, 4);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->LbTips->getString(), "Tips : Do You Know How To Defence Skills?");
    ASSERT_NE(d->TipKiBar, nullptr);
    EXPECT_EQ(d->TipHand1, nullptr);
    EXPECT_EQ(d->TipKeyE, nullptr);

    // The ki bar is a progress timer and three entries are labels, so those four are expected as
    // "" in the picture list. The bar's picture is read from its inner sprite instead.
    const std::vector<engine::Node*> nodes = {d->TipAvatar,   d->TipHpBar, d->TipEmptyBar, d->TipKiBar,
                                              d->TipComboBar, d->LbTipHp,  d->TipKeyF,     d->TipKeyDef,
                                              d->LbTip3,      d->LbTip4,   d->TipHand2};
    std::vector<std::string> pictures;
    for (engine::Node* node : nodes) pictures.push_back(Picture(node));
    EXPECT_EQ(pictures, (std::vector<std::string>{"HeroAvatar.png", "HpBar.png", "EmptyBar.png", "", "ComboBar.png", "",
                                                  "F.png", "DefBt.png", "", "", "HandTut.png"}));
    EXPECT_EQ(d->TipKiBar->getSprite()->getResourceName(), "PowerBar.png");
    // The midpoint at the left edge and a change rate of 1 across and 0 upward make the bar fill
    // from the left in width only, so 50 percent shows its left half.
    EXPECT_EQ(d->TipKiBar->getMidpoint(), engine::Vec2(0, 0));
    EXPECT_EQ(d->TipKiBar->getBarChangeRate(), engine::Vec2(1, 0));
    EXPECT_FLOAT_EQ(d->TipKiBar->getPositionY(), d->TipEmptyBar->getPositionY() + 1);
    EXPECT_EQ(d->LbTipHp->getString(), "2000");
    EXPECT_EQ(d->LbTip3->getString(), "Use 50% Ki Bar To Defence Enemy Skills");
    EXPECT_EQ(d->LbTip4->getString(), "Tap To Defence Skills");
    EXPECT_FLOAT_EQ(d->TipKeyF->getScaleX(), 0);
    EXPECT_FLOAT_EQ(d->TipKeyDef->getScaleX(), 0);

    at(kShow - 0.05f);
    EXPECT_EQ(Opacities(nodes), All(11, 0));
    // The keys have just reached full size and the ki bar is only starting to blink. A later
    // sample could find the bar dimmed and fail the common check for 255.
    at(kShow + 0.41f);
    EXPECT_EQ(Opacities(nodes), All(11, 255));
    EXPECT_FLOAT_EQ(d->TipKeyDef->getScaleX(), 1);

    // The ki bar blinks 0.5 s a turn from 0.4 s after the show, at half fill.
    std::vector<int> turn;
    // The window is as long as one 0.5 s turn, so it meets both the darkest and the brightest
    // point wherever in the turn it begins. The low bound is 60 and not 0 because a frame need not
    // fall exactly on the darkest instant.
    for (float t = kShow + 2.0f; t < kShow + 2.5f; t += 1.0f / 60) {
        at(t);
        turn.push_back(d->TipKiBar->getOpacity());
        EXPECT_FLOAT_EQ(d->TipKiBar->getPercentage(), 50);
    }
    EXPECT_LT(*std::min_element(turn.begin(), turn.end()), 60);
    EXPECT_EQ(*std::max_element(turn.begin(), turn.end()), 255);
    at(kShow + 5.62f);
    EXPECT_EQ(d->TipHand2->getOpacity(), 255) << "the hand's blink ends visible";

    at(kShow + 6.0f + 0.01f);  // the hide meets the ki bar halfway into a fade-in
    // Blinking began 0.4 s after the show, so 5.6 s of it have run at the hide: eleven turns of
    // 0.5 s and 0.1 s of the next. The bar is therefore partly visible when its fade-out begins.
    const int kiAtHide = d->TipKiBar->getOpacity();
    EXPECT_GT(kiAtHide, 60);
    EXPECT_LT(kiAtHide, 200);
    // The hide is staggered: the empty bar is gone by 0.21 s, the other bars and the HP number by
    // 0.31 s, and the rest, the hand included, by 0.41 s.
    at(kShow + 6.0f + 0.21f);
    EXPECT_EQ(d->TipEmptyBar->getOpacity(), 0);
    EXPECT_GT(d->TipKiBar->getOpacity(), 0);
    EXPECT_GT(d->TipAvatar->getOpacity(), 0);
    at(kShow + 6.0f + 0.31f);
    for (engine::Node* node : std::vector<engine::Node*>{d->TipHpBar, d->TipKiBar, d->TipComboBar, d->LbTipHp}) {
        EXPECT_EQ(node->getOpacity(), 0);
    }
    EXPECT_GT(d->TipHand2->getOpacity(), 0);
    at(kShow + 6.0f + 0.41f);
    EXPECT_EQ(Opacities(nodes), All(11, 0));
    at(kShow + 6.0f + 0.9f);
    EXPECT_EQ(d->TipKiBar->getOpacity(), 0) << "the blinking ended with the hide";
}

}  // namespace
