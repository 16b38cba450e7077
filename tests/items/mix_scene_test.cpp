/*
 * Plays the mixing screen through its real buttons and checks the scene, the honors and the item
 * table together. A typical test stocks items, opens the scene, fills the slots from the grid,
 * fixes the roll and taps Mix. The tap settles everything lasting at once: honors are paid, the
 * five items are deleted and a won item is stored. What follows is animation, which the tests move
 * forward by hand, until the slots empty about 5.9 s later. So the roll must be fixed before the
 * tap, and anything about the outcome text or the refreshed grid is read only after advancing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/NotSaved.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TypewriterLabel.h"
#include "items/MixItemScene.h"
#include "items/NodeRows.h"
#include "items/WorkshopFixture.h"
#include "items/WorkshopRules.h"
#include "shop/ShopScene.h"
#include "support/RefusedWrites.h"

namespace {

// The mix's positions and sizes come through the design frame's scale.
constexpr float kFrameTolerance = 1e-3f;

// Adds the mix screen's own steps to the workshop fixture. The tests stock the item table before
// they open the scene, so that the grid has something to list and to put into the slots.
class MixTest : public WorkshopTest {
  protected:
    // The base class has to be named: this function hides the inherited template of the same name,
    // so an unqualified call with a template argument would not compile.
    MixItemScene* open() { return ItemsTest::open<MixItemScene>(); }

    // Five unworn items of `star` and `grade`, IDs from `first`.
    void addFive(int first, int star, const std::string& grade) {
        // The IDs are consecutive, so addFive(11, ...) takes 11 to 15. A test that adds two groups
        // must keep their first IDs at least five apart.
        for (int id = first; id < first + 5; ++id) addItem(id, star, grade, "Glove");
    }
    // Slots fill in the grid's order, so the item listed first lands in slot 1. Items put into a
    // slot leave the list: after five are taken from five, the grid is empty.
    void fillSlots(MixItemScene* mix, int count = kMixSlots) { putFirst(mix->Grid, count); }
};

// Follows one won mix from the tap to the next use of the slots. The Gold boot of star 2 is there
// to show two things: it is not listed among the one-star items, and it shares the grid with the
// new item afterwards.
TEST_F(MixTest, ASuccessfulMixUsesTheFiveItemsAndMakesOneOfTheNextStar) {
    addFive(1, 1, "White");  // 5 x 5 + 10 = 35 %, 100 honors
    addItem(9, 2, "Gold", "Boot");
    MixItemScene* mix = open();
    ASSERT_EQ(mix->Grid.ListShowItems.size(), 5u);  // star 1 only
    fillSlots(mix);
    EXPECT_EQ(mix->MixRate, 35);
    EXPECT_EQ(mix->MixCost, 100);
    EXPECT_TRUE(Live(mix->BtMix));

    // The draws of the tap: the roll wins, grade 1 (Green), type 5 (Glove).
    DrawScript script({0, 1, 5});
    // The scene asks this function for its random numbers, in the order roll, grade, type. It must
    // be replaced before the tap, because all three are drawn during it.
    mix->Draw = script.draw();
    ASSERT_TRUE(touchNode(mix->BtMix));
    EXPECT_EQ(honors(), 1100);
    // The items are gone from the table straight after the tap, with no time advanced, so nothing
    // that happens to the animation can bring them back.
    EXPECT_EQ(one("SELECT COUNT(*) FROM DataItem WHERE ID <= 5"), "0");
    // ID 9 is the highest one stocked, so a row above it can only be the item just made. It has
    // star 2, one more than its materials, and upgrade level 1.
    EXPECT_EQ(one("SELECT ItemName || ',' || ItemStar || ',' || UpLv FROM DataItem WHERE ID > 9"),
              "GreenGlove2Sao,2,1");
    const std::string expected = "GreenGlove2Sao";
    // Options, grid and slots stay still while the mix plays.
    EXPECT_FALSE(mix->BtItemMenus[1]->isEnabled());
    EXPECT_FALSE(mix->BtMixSlots[0]->isEnabled());

    // The outcome appears 4.4 s after the tap; 4.5 s is just past it, while the slots are still
    // held by the animation.
    advance(4.5f);
    EXPECT_EQ(mix->LbSuccess->getString(), "Success");
    advance(1.5f);  // 6.0 s: the grid follows the new item's star
    EXPECT_EQ(mix->ChosenOption(), 2);
    EXPECT_EQ(mix->Grid.SelectedItem.ItemName, expected);
    // The new glove and the Gold boot, both of star 2. The list was read again from the table, not
    // merely cleared.
    EXPECT_EQ(mix->Grid.ListShowItems.size(), 2u);
    EXPECT_EQ(mix->MixItemIds, (std::array<int, kMixSlots>{}));
    // With fewer than five items in the slots the display rests at 100 %, so this means an empty
    // set of slots, not a certain success.
    EXPECT_EQ(mix->LbRateValue->getString(), "100%");
    EXPECT_TRUE(mix->BtClose->isEnabled());
    // The chosen option's button is hidden. The success moved the choice from star 1 to star 2, so
    // button 2 disappears and button 1 can be tapped again.
    EXPECT_TRUE(mix->BtItemMenus[1]->isVisible() == false);
    EXPECT_TRUE(mix->BtItemMenus[0]->isEnabled());
    ASSERT_TRUE(mix->MixSlotImages[2]->isVisible());  // the new item, in the centre

    // The first item put in clears the outcome away.
    fillSlots(mix, 1);
    // Half a second is enough for the old outcome to fade. The centre picture is slot 3's own, so
    // it has to be cleared before that slot can show a material.
    advance(0.5f);
    EXPECT_FALSE(mix->MixSlotImages[2]->isVisible());
    EXPECT_EQ(mix->LbSuccess->getOpacity(), 0);
}

// Each White adds 5, Green 10, Gold 15 and Pink 20, and star option 1 adds 10. The last case is 20
// + 10 + 3 x 5 + 10 = 55 %. The price stays at 100 throughout, since it follows the star and not
// the grades.
TEST_F(MixTest, TheRateAddsTheGradeOfEveryItemInTheSlots) {
    struct Case {
        std::vector<const char*> grades;  // the grid lists the higher grades first
        int rate;
    };
    const Case cases[] = {{{"White", "White", "White", "White", "White"}, 35},
                          {{"Gold", "White", "White", "White", "White"}, 45},
                          {{"Pink", "Green", "White", "White", "White"}, 55}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        sql("DELETE FROM DataItem");
        // IDs are given in the order of the grades, highest first. That is also the grid's order,
        // which is why slots 1 to 5 are expected to hold IDs 1 to 5 exactly.
        for (size_t i = 0; i < c.grades.size(); ++i) addItem(static_cast<int>(i) + 1, 1, c.grades[i], "Glove");
        MixItemScene* mix = open();
        fillSlots(mix);
        EXPECT_EQ(mix->MixItemIds, (std::array<int, kMixSlots>{1, 2, 3, 4, 5}));
        EXPECT_EQ(mix->MixRate, c.rate);
        EXPECT_EQ(mix->LbRateValue->getString(), std::to_string(c.rate) + "%");
        EXPECT_EQ(mix->MixCost, 100);
        reopen();
    }
}

// Reads the display at two moments: at the top of the bounce and after it has sunk back. The texts
// start large and transparent, so the opacity check shows that they have also faded in.
TEST_F(MixTest, ThePriceDisplayPopsInWithOneBounce) {
    addFive(1, 1, "White");
    MixItemScene* mix = open();
    fillSlots(mix);
    struct Row {
        const char* name;
        const engine::Node* node;
        float swell[2];
        float end[2];
    };
    // Scales are width then height. Each part sinks by 0.05 from the swell to its end, except the
    // height of the cost, which goes from 0.8 to 0.7.
    const Row rows[] = {{"rate", mix->LbRate, {0.7f, 0.65f}, {0.65f, 0.6f}},
                        {"rate value", mix->LbRateValue, {0.9f, 0.8f}, {0.85f, 0.75f}},
                        {"price", mix->LbPrice, {0.7f, 0.65f}, {0.65f, 0.6f}},
                        {"cost", mix->LbCost, {0.9f, 0.8f}, {0.85f, 0.7f}},
                        {"cost icon", mix->CostStarBar, {0.7f, 0.7f}, {0.65f, 0.65f}}};
    advance(0.5f);  // settled in 0.2 s, 0.1 s still, swollen in 0.2 s
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.node->getOpacity(), 255);
        EXPECT_TRUE(Near(row.node->getScaleX(), row.swell[0], kFrameTolerance)) << row.node->getScaleX();
        EXPECT_TRUE(Near(row.node->getScaleY(), row.swell[1], kFrameTolerance)) << row.node->getScaleY();
    }
    // The last leg of the bounce takes 0.1 s, so these sizes belong to 0.6 s after the fifth item
    // went in.
    advance(0.1f);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(Near(row.node->getScaleX(), row.end[0], kFrameTolerance)) << row.node->getScaleX();
        EXPECT_TRUE(Near(row.node->getScaleY(), row.end[1], kFrameTolerance)) << row.node->getScaleY();
    }
}

TEST_F(MixTest, TheNewItemComesFromTheGradeAndTypeDrawnAtTheTap) {
    // Five White one-star items: 35 %, a roll from 0 to 4; then the grade from
    // 0 to 2 (1 is Green) and the type from 0 to 5, for a two-star item.
    struct Case {
        int grade;
        int type;
        const char* name;
    };
    // Grade draws 0 and 2 both give White, so Green comes up for one of the three values. The
    // seven cases cover every type draw from 0 to 5 and every grade draw at least once.
    const Case cases[] = {{0, 0, "WhiteArmor2Sao"},   {1, 1, "GreenBoot2Sao"},    {2, 2, "WhiteGlimsor2Sao"},
                          {1, 3, "GreenEarring2Sao"}, {0, 4, "WhiteKiMeter2Sao"}, {1, 5, "GreenGlove2Sao"},
                          {2, 5, "WhiteGlove2Sao"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM DataItem");
        addFive(1, 1, "White");
        MixItemScene* mix = open();
        fillSlots(mix);
        DrawScript script({0, c.grade, c.type});
        mix->Draw = script.draw();
        ASSERT_TRUE(touchNode(mix->BtMix));
        // The ranges are checked as well as the results: a wider or reordered draw would change
        // the odds even if these scripted values still gave the right item. At 35 % the roll's
        // divisor is 4, hence 0 to 4.
        EXPECT_EQ(script.ranges(), (std::vector<std::pair<int, int>>{{0, 4}, {0, 2}, {0, 5}}));
        // No filter is needed, because the five materials have been deleted and the new item is
        // the single row left.
        EXPECT_EQ(one("SELECT ItemName || ',' || ItemImage || ',' || ItemStar FROM DataItem"),
                  std::string(c.name) + "," + c.name + ".png,2");
        advance(6.0f);
        EXPECT_EQ(mix->Grid.SelectedItem.ItemName, c.name);
        reopen();
    }
    // A roll other than 0 draws nothing more and makes nothing.
    sql("DELETE FROM DataItem");
    addFive(1, 1, "White");
    MixItemScene* mix = open();
    fillSlots(mix);
    // In the range 0 to 4 only 0 wins, so 1 is enough to lose. The script holds no further
    // numbers, as a lost roll must not go on to a grade or a type.
    DrawScript lost({1});
    mix->Draw = lost.draw();
    ASSERT_TRUE(touchNode(mix->BtMix));
    EXPECT_EQ(lost.ranges(), (std::vector<std::pair<int, int>>{{0, 4}}));
    // A lost mix costs the five items just as a won one does, and leaves the table empty here.
    EXPECT_EQ(one("SELECT COUNT(*) FROM DataItem"), "0");
}

// Checks the screen at rest, before anything is put into a slot. The rate and price texts already
// exist then, enlarged and with opacity 0, ready for their pop-in.
TEST_F(MixTest, ThePanelsAndTextsAreLaidOutAsBuilt) {
    MixItemScene* mix = open();
    std::vector<NodeRow> rows = {
        {"option plate", findByPicture("MenuItemSao.png"), "MenuItemSao.png", "", 657, 664, 1, 1, 0, 0.5f, true, 255},
        {"select frame", mix->Grid.SelectFrame, "ItemSelected.png", "", 467, 284, 0.55f, 0.55f, 100, 0.5f, false, 255},
        {"rate", mix->LbRate, "Rate", "fonts/GreenFont.fnt", 667, 414, 2, 1.95f, 120, 0.5f, true, 0},
        {"rate value", mix->LbRateValue, "100%", "fonts/GreenFont.fnt", 667, 371, 2.2f, 2.1f, 120, 0.5f, true, 0},
        {"price", mix->LbPrice, "Price", "fonts/GoldFont.fnt", 997, 414, 2, 1.95f, 120, 1.0f, true, 0},
        {"cost", mix->LbCost, "200", "fonts/GoldFont.fnt", 980, 371, 2.2f, 2.1f, 120, 1.0f, true, 0},
        {"cost icon", mix->CostStarBar, "StarBar.png", "", 997, 372, 2.1f, 2.1f, 120, 0.5f, true, 0},
        {"outcome", mix->LbSuccess, "Success", "fonts/ComboFont.fnt", 812, 394, 10, 9, 220, 0.5f, false, 0},
        {"mix glow", mix->MixButtonImage, "MixBtItem.png", "", 812, 394, -1, -1, 120, 0.5f, false, -1},
    };
    for (size_t n = 0; n < kMixSlots; ++n) {
        // The step of 185 puts the five pictures at x 442, 627, 812, 997 and 1182. At y 537.5 they
        // sit 3.5 above their slot buttons, which stand at 534.
        rows.push_back({"slot picture", mix->MixSlotImages[n], "Slots.png", "", 442 + 185.0f * static_cast<float>(n),
                        537.5f, 0.55f, 0.55f, 10, 0.5f, false, 255});
    }
    AddWorkshopPanelRows(rows, [this](const char* picture) { return findByPicture(picture); });
    AddDetailRows(rows, mix->Grid.Detail);
    ExpectNodeRows(rows, mix);
    // The title is looked up by its text and position instead of through a member of the scene. At
    // least one match is required, not exactly one.
    EXPECT_NE(findAll([](const engine::Node* node) {
                  const auto* label = dynamic_cast<const engine::Label*>(node);
                  return label != nullptr && label->getString() == "Mix Items" && label->getPositionX() == 462 &&
                         label->getPositionY() == 736;
              }).size(),
              0u);
    // The glow pulses while hidden, from 0.8 to 0.95 in each 0.701 s cycle.
    advance(0.35f);
    // Both bounds are strict, so a glow that stood still at either end of its pulse would fail one
    // of them.
    EXPECT_GT(mix->MixButtonImage->getScaleX(), 0.8f);
    EXPECT_LT(mix->MixButtonImage->getScaleX(), 0.95f);
}

// Runs the same timeline for a win and a loss, which differ only in the outcome and the centre
// picture. Checks are placed about 0.05 s to either side of an event, so a step that moves by more
// than that is caught.
TEST_F(MixTest, TheMixSequenceRunsOnItsTimeline) {
    for (const bool win : {true, false}) {
        SCOPED_TRACE(win ? "success" : "failure");
        sql("DELETE FROM DataItem");
        addFive(1, 1, "White");
        // The first round spends 100 honors. Setting them back to 1200 lets both rounds expect
        // 1100 after the tap.
        store().setIntegerForKey(kUserHonors, 1200);
        MixItemScene* mix = open();
        fillSlots(mix);
        ASSERT_EQ(mix->MixRate, 35);
        // The display must be at rest first: the mix scales the same five nodes, and a pop-in
        // still running would disturb the sizes checked at 0.25 s.
        advance(1.0f);  // the price display has popped in
        // The rate is passed along because the roll's range depends on it: 35 % draws from 0 to 4.
        answerFirstRoll(35, win);
        ASSERT_TRUE(touchNode(mix->BtMix));
        // A spin turns by -360 degrees.
        auto spins = [&](int slot) { return mix->MixSlotImages[slot]->getRotation() < 0; };
        // Positions and scales are compared with a tolerance, since they pass through the design
        // frame's scale and need not come back as the exact float.
        auto at = [&](const engine::Node* node, float x, float y) {
            return Near(node->getPositionX(), x, kFrameTolerance) && Near(node->getPositionY(), y, kFrameTolerance);
        };
        auto scaled = [&](const engine::Node* node, float x, float y) {
            return Near(node->getScaleX(), x, kFrameTolerance) && Near(node->getScaleY(), y, kFrameTolerance);
        };
        // Times count from the tap. Slots are named from 1 in the texts but indexed from 0 in the
        // code, so "slots 1 and 5" are indexes 0 and 4. Slot 3, at x 812, is the centre where the
        // others gather.
        ExpectTimeline({
            {0.0f, "paid, the button gone",
             [&] {
                 // Honors are checked both in storage and on the label, which must show the new
                 // sum at once and not after the animation.
                 return honors() == 1100 && mix->Money.LbHonors->getString() == "1100" && !mix->BtMix->isVisible() &&
                        !mix->MixButtonImage->isVisible() && !mix->BtClose->isEnabled();
             }},
            {0.25f, "the rate and price block faded and swollen",
             [&] {
                 // The price grows to 2.2 x 2.1 and the cost to 2 x 1.95, the reverse of the sizes
                 // the two start with when the screen opens. The other three parts return to their
                 // opening sizes.
                 return mix->LbRate->getOpacity() == 0 && scaled(mix->LbRate, 2, 1.95f) &&
                        scaled(mix->LbRateValue, 2.2f, 2.1f) && scaled(mix->LbPrice, 2.2f, 2.1f) &&
                        scaled(mix->LbCost, 2, 1.95f) && scaled(mix->CostStarBar, 2.1f, 2.1f);
             }},
            {0.25f, "callback 1: slots 1 and 5 spin", [&] { return spins(0) && spins(4) && !spins(1); }},
            {0.75f, "callback 2: slots 2 and 4 spin", [&] { return spins(1) && spins(3) && !spins(2); }},
            {1.25f, "callback 3: slot 3 spins", [&] { return spins(2); }},
            {1.45f, "nothing moves before 1.5 s", [&] { return at(mix->BtMixSlots[0], 442, 534); }},
            {1.95f, "callback 4: slots 1 and 2 gathered in 0.4 s, their pictures shrunk",
             [&] {
                 // Both pairs leave at 1.5 s, but slots 1 and 2 need 0.4 s and slots 4 and 5 need
                 // 0.5 s. At 1.95 s the first pair has therefore arrived while slot 4 is still on
                 // its way.
                 return at(mix->BtMixSlots[0], 812, 534) && at(mix->BtMixSlots[1], 812, 534) &&
                        !at(mix->BtMixSlots[3], 812, 534) &&
                        Near(mix->MixSlotImages[0]->getScaleX(), 0, kFrameTolerance);
             }},
            {2.05f, "slots 4 and 5 gathered in 0.5 s",
             [&] { return at(mix->BtMixSlots[3], 812, 534) && at(mix->BtMixSlots[4], 812, 534); }},
            {3.95f, "slot 3 still spins", [&] { return mix->BtMixSlots[2]->getRotation() < 0; }},
            {4.05f, "callback 5: slot 3 stops", [&] { return mix->BtMixSlots[2]->getRotation() == 0; }},
            {4.35f, "no outcome before 4.4 s", [&] { return !mix->LbSuccess->isVisible(); }},
            {4.45f, "callback 6: the outcome",
             [&] {
                 // The centre picture is where the new item appears, so it is visible on a win and
                 // must stay hidden on a loss.
                 return mix->LbSuccess->isVisible() &&
                        mix->LbSuccess->getString() == (win ? "Success" : "Craft Fail") &&
                        mix->MixSlotImages[2]->isVisible() == win;
             }},
            {4.85f, "slots 1 and 2 back in 0.4 s, two above their row",
             [&] {
                 // The buttons began at y 534 and come back to 536. The pairs again differ by 0.1
                 // s, so slot 4 is still travelling here.
                 return at(mix->BtMixSlots[0], 442, 536) && at(mix->BtMixSlots[1], 627, 536) &&
                        !at(mix->BtMixSlots[3], 997, 536);
             }},
            {4.95f, "slots 4 and 5 back in 0.5 s",
             [&] { return at(mix->BtMixSlots[3], 997, 536) && at(mix->BtMixSlots[4], 1182, 536); }},
            {5.85f, "still busy before 5.9 s", [&] { return mix->MixItemIds[0] == 1 && !mix->BtClose->isEnabled(); }},
            {5.95f, "callback 7: empty and free again",
             [&] {
                 // The end state has to suit the next mix: IDs cleared, the rate at its resting
                 // 100 %, pictures hidden, unturned and back over their slots, and the way out
                 // open again.
                 return mix->MixItemIds == std::array<int, kMixSlots>{} && mix->MixRate == 100 &&
                        mix->LbRateValue->getString() == "100%" && mix->BtClose->isEnabled() &&
                        at(mix->MixSlotImages[0], 442, 537.5f) && !mix->MixSlotImages[0]->isVisible() &&
                        at(mix->MixSlotImages[4], 1182, 537.5f) && at(mix->MixSlotImages[1], 627, 537.5f) &&
                        at(mix->MixSlotImages[3], 997, 537.5f) && !mix->MixSlotImages[3]->isVisible() &&
                        mix->MixSlotImages[0]->getRotation() == 0 && mix->MixSlotImages[4]->getRotation() == 0;
             }},
            {6.1f, "the new item grown in the centre",
             [&] { return !win || scaled(mix->MixSlotImages[2], 1.05f, 1.05f); }},
        });
        reopen();
    }
}

// The outcome text, mix after mix: it waits at 10 x 9, drops in to
// 0.85 x 0.75 1.5 s after the outcome, pulses to 0.95 x 0.85 and back; the
// next star option swells it back to 10 x 9, from where the next mix drops it in.
TEST_F(MixTest, EachMixsOutcomeTextDropsInAndTheNextOptionSwellsItAway) {
    // Two groups of five one-star items, because each of the two mixes uses up five. The second
    // group is still listed under star 1 after the first mix has moved the choice to star 2.
    addFive(1, 1, "White");
    addFive(11, 1, "White");
    MixItemScene* mix = open();
    for (const bool win : {true, false}) {
        SCOPED_TRACE(win ? "first mix, a success" : "second mix, a failure");
        fillSlots(mix);
        ASSERT_EQ(mix->MixRate, 35);
        advance(1.0f);  // the price display has popped in
        answerFirstRoll(35, win);
        ASSERT_TRUE(touchNode(mix->BtMix));
        std::vector<std::array<float, 2>> scales;  // one per frame from the tap
        // Every frame is recorded first and examined afterwards. The loop runs to 6.6 s so that
        // the latest time read below, 6.55 s, has an entry.
        for (float t = 0; t < 6.6f; t += kFrameTime) {
            step();
            scales.push_back({mix->LbSuccess->getScaleX(), mix->LbSuccess->getScaleY()});
        }
        // Rounds a time to its nearest frame. The first entry is taken after the first step, hence
        // the minus one: with frames of 1/60 s, 5.8 s would be frame 348 and entry 347. Time 0 has
        // no entry and would make the lookup throw.
        const auto at = [&](float t) { return scales.at(static_cast<size_t>(t / kFrameTime + 0.5f) - 1); };
        const auto is = [](std::array<float, 2> got, float x, float y) {
            return Near(got[0], x, kFrameTolerance) && Near(got[1], y, kFrameTolerance);
        };
        // The drop starts at 4.4 + 1.5 = 5.9 s, so at 5.8 s the text is visible but has not moved.
        EXPECT_TRUE(is(at(5.8f), 10, 9)) << "waits at 10 x 9";
        EXPECT_GT(at(6.0f)[0], 2.0f) << "drops in from its waiting size";
        EXPECT_TRUE(is(at(6.15f), 0.85f, 0.75f)) << "landed";
        // The frame on which the pulse peaks is not fixed, so the largest value of each axis is
        // collected over the whole window.
        std::array<float, 2> peak = {0, 0};
        for (float t = 6.15f; t < 6.55f; t += kFrameTime) {
            for (size_t axis = 0; axis < 2; ++axis) peak[axis] = std::max(peak[axis], at(t)[axis]);
        }
        EXPECT_TRUE(is(peak, 0.95f, 0.85f)) << "one pulse";
        EXPECT_TRUE(is(at(6.55f), 0.85f, 0.75f)) << "back after the pulse";
        // A star option, the start of the next mix, clears the outcome.
        const auto option = std::find_if(mix->BtItemMenus.begin(), mix->BtItemMenus.end(),
                                         [](const engine::MenuItemImage* b) { return Live(b); });
        ASSERT_NE(option, mix->BtItemMenus.end());
        ASSERT_TRUE(touchNode(*option));
        advance(0.25f);
        EXPECT_TRUE(is({mix->LbSuccess->getScaleX(), mix->LbSuccess->getScaleY()}, 10, 9)) << "swelled away";
        EXPECT_EQ(mix->LbSuccess->getOpacity(), 0);
    }
}

// The star-2 counterpart of the lost roll. Each Green adds 10 and option 2 adds 5, and the honors
// fall from 1200 to 1000 although nothing is made.
TEST_F(MixTest, AFailedRollUsesTheFiveItemsAndMakesNothing) {
    addFive(1, 2, "Green");  // 5 x 10 + 5 = 55 %, 200 honors
    MixItemScene* mix = open();
    ASSERT_TRUE(touchNode(mix->BtItemMenus[1]));
    EXPECT_EQ(mix->ChosenOption(), 2);
    fillSlots(mix);
    ASSERT_EQ(mix->MixRate, 55);
    answerFirstRoll(55, false);
    ASSERT_TRUE(touchNode(mix->BtMix));
    EXPECT_EQ(honors(), 1000);
    EXPECT_EQ(one("SELECT COUNT(*) FROM DataItem"), "0");
    advance(4.5f);
    EXPECT_EQ(mix->LbSuccess->getString(), "Craft Fail");
    EXPECT_FALSE(mix->MixSlotImages[2]->isVisible());
    advance(1.5f);
    EXPECT_TRUE(mix->Grid.ListShowItems.empty());
    // A win would have moved the choice to star 3. A loss keeps the option, even when no item of
    // that star is left to list.
    EXPECT_EQ(mix->ChosenOption(), 2);
}

// Twenty items leave 15 once the slots are full, one more than a page of 14 holds. That gives the
// test a second page to stand on when the mix fails.
TEST_F(MixTest, AFailedMixListsTheChosenStarAgainFromItsFirstPage) {
    for (int id = 1; id <= 20; ++id) addItem(id, 1, "White", "Glove");
    MixItemScene* mix = open();
    fillSlots(mix);  // items 1 to 5
    ASSERT_EQ(mix->Grid.ListShowItems.size(), 15u);
    ASSERT_TRUE(touchNode(mix->Grid.BtTapRight));
    ASSERT_EQ(mix->Grid.PageIndex, 1);
    answerFirstRoll(35, false);
    ASSERT_TRUE(touchNode(mix->BtMix));
    advance(6.0f);
    EXPECT_EQ(mix->ChosenOption(), 1);
    // The new list starts over on its first page, and its first item, ID 6, is selected. Items 1
    // to 5 were used up, so the count stays at 15.
    EXPECT_EQ(mix->Grid.PageIndex, 0);
    ASSERT_EQ(mix->Grid.ListShowItems.size(), 15u);
    EXPECT_EQ(mix->Grid.SelectedItem.ID, 6);
    EXPECT_TRUE(Live(mix->Grid.BtSelectItem));
}

// Reaches the five-star list the way a player can, by mixing four-star items, since the screen has
// no option button for star 5. Five Pinks give 100 and option 4 takes off 10.
TEST_F(MixTest, FiveStarItemsOfferNoMix) {
    addFive(1, 4, "Pink");  // 100 - 10 = 90 %: one chance in two
    addItem(20, 5, "Gold", "Armor");
    addItem(21, 5, "White", "Boot");
    MixItemScene* mix = open();
    ASSERT_TRUE(touchNode(mix->BtItemMenus[3]));
    fillSlots(mix);
    ASSERT_EQ(mix->MixCost, 400);
    answerFirstRoll(90, true);
    ASSERT_TRUE(touchNode(mix->BtMix));
    advance(6.0f);
    // The new item is of five stars: no option is chosen and the grid lists star 5.
    EXPECT_EQ(mix->ChosenOption(), 0);
    EXPECT_EQ(mix->Grid.SelectedItem.ItemStar, 5);
    // The new item joins the Gold armor and the White boot.
    ASSERT_EQ(mix->Grid.ListShowItems.size(), 3u);
    EXPECT_FALSE(mix->Grid.BtSelectItem->isVisible());
    ASSERT_TRUE(touchNode(mix->Grid.ListItemButtons[0]));
    EXPECT_FALSE(mix->Grid.BtSelectItem->isVisible());  // the detail shows, the select is not offered
    EXPECT_EQ(mix->Grid.SelectedItem.ID, mix->Grid.ListShowItems[0].ID);
    // 1200 honors less the 400 for star 4; looking at the five-star items costs nothing.
    EXPECT_EQ(honors(), 800);
}

// One run for each write that can be refused while a mix is being stored.
class MixNotStored : public MixTest, public ::testing::WithParamInterface<RefusedWrite> {};

TEST_P(MixNotStored, ShowsNoOutcomeAndARestartFindsEverything) {
    // The shared check is told how to set up the scene, which button starts the work, what the
    // player and the log are told, how the scene should look, and which item IDs must be found
    // afterwards.
    ExpectWorkNotStored<MixItemScene>(
        GetParam(),
        [this] {
            sql("DELETE FROM DataItem");
            addFive(1, 1, "White");
            MixItemScene* mix = open();
            fillSlots(mix);
            // Returning the lower bound makes the roll 0, a win. Grade and type are then 0 as
            // well, so there is a new item whose storing can be refused.
            mix->Draw = [](int lo, int) { return lo; };  // the roll wins
            return mix;
        },
        &MixItemScene::BtMix, kNotSavedLine1, "the workshop's work on 5 items was not stored",
        [](MixItemScene* mix) { return !mix->LbSuccess->isVisible() && mix->MixItemIds[0] == 1; }, "1,2,3,4,5");
}
INSTANTIATE_TEST_SUITE_P(EachRefusedWrite, MixNotStored, ::testing::ValuesIn(DeliveryRefusals()),
                         RowName<RefusedWrite>);

// Covers the two ways of taking items out of the slots: a drop returns one, while choosing a star
// option clears all five.
TEST_F(MixTest, OptionsListTheirStarDropReturnsAnItemAndEmptiesTheSlots) {
    addFive(1, 1, "White");
    addItem(10, 3, "White", "Boot");
    addItem(11, 3, "Pink", "Armor");
    MixItemScene* mix = open();
    fillSlots(mix);
    EXPECT_TRUE(mix->Grid.ListShowItems.empty());
    // Dropping slot 3 empties only it; the next select fills slot 3 again.
    ASSERT_TRUE(touchNode(mix->BtMixSlots[2]));
    ASSERT_TRUE(touchNode(mix->Grid.BtDropItem));
    // An ID of 0 marks an empty slot. Rate, cost and the Mix button depend on all five being
    // filled, so one gap puts them back to 100 %, 0 and hidden.
    EXPECT_EQ(mix->MixItemIds[2], 0);
    EXPECT_EQ(mix->MixRate, 100);
    EXPECT_EQ(mix->LbCost->getString(), "0");
    EXPECT_FALSE(mix->BtMix->isVisible());
    ASSERT_EQ(mix->Grid.ListShowItems.size(), 1u);
    ASSERT_TRUE(touchNode(mix->Grid.BtSelectItem));
    // The gap in the middle is filled again, not the end of the row. One item was listed, so one
    // tap on select completes the five.
    EXPECT_NE(mix->MixItemIds[2], 0);
    EXPECT_TRUE(mix->BtMix->isVisible());

    ASSERT_TRUE(touchNode(mix->BtItemMenus[2]));
    EXPECT_EQ(mix->ChosenOption(), 3);
    EXPECT_TRUE(mix->BtItemMenus[0]->isVisible());
    // Items of different stars cannot be left together in the slots, so a change of star starts
    // from five empty ones.
    EXPECT_EQ(mix->MixItemIds, (std::array<int, kMixSlots>{}));
    ASSERT_EQ(mix->Grid.ListShowItems.size(), 2u);
    EXPECT_EQ(mix->Grid.ListShowItems[0].ID, 11);  // Pink first
    EXPECT_EQ(mix->Grid.SelectedItem.ID, 11);
    EXPECT_TRUE(Live(mix->Grid.BtSelectItem));
}

// The stored value 1 means the lesson is still due. The first hint is complete by 0.3 s and the
// second by 3.7 s, and the screen is released between 6.5 s and 6.7 s.
TEST_F(MixTest, TheTutorialTypesTwoHintsAndFreesTheScreenAfterSixAndAHalfSeconds) {
    addFive(1, 1, "White");
    store().setIntegerForKey(kUserTutMixItem, 1);
    MixItemScene* mix = open();
    ASSERT_NE(mix->Tutorial.Hint, nullptr);
    EXPECT_FALSE(mix->BtClose->isEnabled());
    advance(0.3f);
    EXPECT_EQ(mix->Tutorial.Hint->getString(), "Mix Items Help Up Lv Stars Item.");
    advance(3.4f);
    EXPECT_EQ(mix->Tutorial.Hint->getString(), "Select 5 Items And Tap Mix To New Items.");
    advance(2.8f);  // 6.5 s
    EXPECT_FALSE(mix->BtClose->isEnabled());
    EXPECT_TRUE(Live(mix->BtItemMenus[1])) << "the star options keep their state through the lesson";
    EXPECT_FALSE(Live(mix->Grid.BtSelectItem));
    // The value is cleared together with the release and not at the start, so at 6.5 s the lesson
    // still counts as due.
    EXPECT_EQ(store().getIntegerForKey(kUserTutMixItem), 1);
    advance(0.2f);  // 6.7 s
    EXPECT_TRUE(mix->BtClose->isEnabled());
    EXPECT_TRUE(Live(mix->BtItemMenus[1]));
    EXPECT_EQ(store().getIntegerForKey(kUserTutMixItem), 0);
    EXPECT_EQ(mix->Tutorial.Hand, nullptr) << "the mixing lesson has no hand";

    reopen();
    // Opening again after the lesson shows no hint, which confirms that the stored 0 is what the
    // scene reads.
    mix = open();
    EXPECT_EQ(mix->Tutorial.Hint, nullptr);
}

// The lesson holds the grid, the mix slots and Mix but not the star options:
// an option tapped meanwhile lists its star and frames its first item, yet
// offers no select button, so nothing goes into a slot before the lesson ends.
TEST_F(MixTest, AStarOptionTappedInTheLessonListsItsStarButOffersNothingToPut) {
    addFive(1, 1, "White");
    addFive(6, 2, "White");
    store().setIntegerForKey(kUserTutMixItem, 1);
    MixItemScene* mix = open();
    advance(1.0f);
    // One second in, the lesson is still running. The tap must work all the same, as the options
    // are not among the controls it holds.
    ASSERT_TRUE(touchNode(mix->BtItemMenus[1]));
    EXPECT_EQ(mix->Grid.SelectedItem.ItemStar, 2);
    EXPECT_TRUE(mix->Grid.SelectFrame->isVisible());
    EXPECT_TRUE(mix->Grid.BtSelectItem->isVisible());
    EXPECT_FALSE(Live(mix->Grid.BtSelectItem)) << "held by the lesson";
    EXPECT_FALSE(Live(mix->Grid.ListItemButtons[1]));
    advance(5.7f);  // 6.7 s: the lesson has ended
    // The two-star list chosen during the lesson is still in place, so the held button works
    // without a second tap on the option.
    ASSERT_TRUE(touchNode(mix->Grid.BtSelectItem));
    EXPECT_EQ(mix->GetItemById(mix->MixItemIds[0]).ItemStar, 2);
}

// The shortage box leaves the drop and the star options as they are; the
// mix sequence, whose five items are used up at the tap, takes both away.
TEST_F(MixTest, NeitherADropNorAnOptionActsDuringTheMixButBothStayUnderTheShortageBox) {
    for (const bool enough : {false, true}) {
        // The price is 100, so 99 honors bring up the shortage box and exactly 100 are enough. The
        // same tap is made in both rounds.
        SCOPED_TRACE(enough ? "the mix plays" : "the shortage box");
        sql("DELETE FROM DataItem");
        addFive(1, 1, "White");  // 100 honors
        store().setIntegerForKey(kUserHonors, enough ? 100 : 99);
        MixItemScene* mix = open();
        fillSlots(mix);
        // Tapping a filled slot is what offers the drop. It has to be on offer before Mix is
        // tapped, or its disappearance would prove nothing.
        ASSERT_TRUE(touchNode(mix->BtMixSlots[0]));
        ASSERT_TRUE(Live(mix->Grid.BtDropItem));
        DrawScript script({1});  // a lost roll: the slots' items are simply used up
        mix->Draw = script.draw();
        ASSERT_TRUE(touchNode(mix->BtMix));
        EXPECT_EQ(Live(mix->Grid.BtDropItem), !enough) << "the drop goes in the mix tap's own call";
        // The hidden button is that of the chosen star and is passed over; the rest must all be in
        // the same state.
        for (const engine::MenuItemImage* option : mix->BtItemMenus) {
            if (option->isVisible()) {
                EXPECT_EQ(option->isEnabled(), !enough);
            }
        }
        advance(0.3f);
        EXPECT_EQ(Live(mix->Message.Cancel), !enough);
        // The slots show the same IDs in both rounds for different reasons: under the box the
        // items still exist, while in the mix they are deleted and the IDs stay until the
        // animation ends.
        EXPECT_EQ(mix->MixItemIds, (std::array<int, kMixSlots>{1, 2, 3, 4, 5}));
        if (!enough) {
            ASSERT_TRUE(touchNode(mix->Message.Cancel));
            EXPECT_TRUE(Live(mix->BtItemMenus[1])) << "the options come back with the screen";
        } else {
            advance(6.0f);
            EXPECT_TRUE(Live(mix->BtItemMenus[1]));
        }
        reopen();
    }
}

// Repeats the drop for every position, so that a mistake between slot number, array index and item
// ID cannot hide behind the middle slot.
TEST_F(MixTest, DroppingAnySlotGivesExactlyItsItemBackSelectedInTheGrid) {
    // The five White gloves 1 to 5 fill slots 1 to 5 in the grid's order.
    for (int slot = 0; slot < kMixSlots; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot + 1));
        sql("DELETE FROM DataItem");
        addFive(1, 1, "White");
        MixItemScene* mix = open();
        fillSlots(mix);
        ASSERT_EQ(mix->MixItemIds, (std::array<int, kMixSlots>{1, 2, 3, 4, 5}));
        ASSERT_TRUE(touchNode(mix->BtMixSlots[static_cast<size_t>(slot)]));
        ASSERT_TRUE(touchNode(mix->Grid.BtDropItem));
        // Only the dropped position becomes 0. For slot 2 the array is 1, 0, 3, 4, 5: the later
        // items do not move up.
        std::array<int, kMixSlots> left = {1, 2, 3, 4, 5};
        left[static_cast<size_t>(slot)] = 0;
        EXPECT_EQ(mix->MixItemIds, left);
        EXPECT_FALSE(mix->MixSlotImages[static_cast<size_t>(slot)]->isVisible());
        EXPECT_FALSE(mix->BtMixSlots[static_cast<size_t>(slot)]->isEnabled());
        // The other four are still in the slots, so the returned item stands alone in the list and
        // its ID equals the slot number.
        ASSERT_EQ(mix->Grid.ListShowItems.size(), 1u);
        EXPECT_EQ(mix->Grid.ListShowItems[0].ID, slot + 1);
        EXPECT_EQ(mix->Grid.SelectedItem.ID, slot + 1);
        EXPECT_TRUE(Live(mix->Grid.BtSelectItem));
        EXPECT_FALSE(Live(mix->BtMix));
        reopen();
    }
}

TEST_F(MixTest, TheStarOptionsMixSlotsAndMixButtonStandWhereTheirTableSays) {
    MixItemScene* mix = open();
    // Options on one row at y 667.3, steps of 160, 158 and 160; option 1 chosen (hidden) at the start.
    std::vector<NodeRow> rows = {
        {"option 1", mix->BtItemMenus[0], "ItemMenu1Click.png", "", 418, 667.3f, 1, 1, 0, 0.5f, false, 255},
        {"option 2", mix->BtItemMenus[1], "ItemMenu2Click.png", "", 578, 667.3f, 1, 1, 0, 0.5f, true, 255},
        {"option 3", mix->BtItemMenus[2], "ItemMenu3Click.png", "", 736, 667.3f, 1, 1, 0, 0.5f, true, 255},
        {"option 4", mix->BtItemMenus[3], "ItemMenu4Click.png", "", 896, 667.3f, 1, 1, 0, 0.5f, true, 255},
        {"mix", mix->BtMix, "MixBtItem.png", "", 812, 394, 0.8f, 0.8f, 0, 0.5f, false, 255},
    };
    // Mix slot n at 442 + 185 (n - 1), y 534.
    const float slotX[kMixSlots] = {442, 627, 812, 997, 1182};
    for (size_t n = 0; n < kMixSlots; ++n) {
        rows.push_back({"mix slot", mix->BtMixSlots[n], "ItemMixBt.png", "", slotX[n], 534, 1, 1, 0, 0.5f, true, 255});
    }
    // These buttons are compared against MenuMix, where the panels and texts above are compared
    // against the scene itself.
    ExpectNodeRows(rows, mix->MenuMix);
}

}  // namespace
