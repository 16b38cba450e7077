/*
 * Drives the craft screen through gtest, from laying an item pair in its slots to the stored
 * result, the animation and the sounds. A typical test fills DataItem and the settings, opens the
 * screen, puts a primary and then a material in the slots, and taps the craft button. Payment, the
 * roll and the database change happen at that tap, so rows and honors can be checked at once,
 * while texts, pictures and freed buttons need the clock moved on, up to about 6.75 s. Roll
 * outcomes are set between opening the screen and the tap, which makes wins and losses repeatable.
 * Loops that craft repeatedly either clear the table and reopen the screen, or stay on one screen
 * on purpose to expose state left over from the craft before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/DesignSize.h"
#include "common/NotSaved.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TypewriterLabel.h"
#include "items/CraftScene.h"
#include "items/NodeRows.h"
#include "items/WorkshopFixture.h"
#include "items/WorkshopRules.h"
#include "shop/ShopScene.h"
#include "support/RefusedWrites.h"

namespace {

// Adapts the shared workshop fixture to this screen. The first item put goes to the primary slot,
// whose kind and level the new item takes, and the second to the material slot, so the order of
// the two put calls decides price, rate and result.
class CraftTest : public WorkshopTest {
  protected:
    // The qualified name is needed: this member hides the inherited template of the same name, and
    // an unqualified call would look no further than here.
    CraftScene* open() { return ItemsTest::open<CraftScene>(); }

    void put(CraftScene* craft, int id) { WorkshopTest::put(craft->Grid, id); }

    // A fresh screen with a White two-star glove (100) and a White boot (101)
    // of `bootStars` in the slots.
    CraftScene* openWithPair(int bootStars) {
        // Loops call this once per pass, and IDs 100 and 101 are added anew each time, so rows
        // left by the pass before, including a crafted item, have to go first.
        sql("DELETE FROM DataItem");
        addItem(100, 2, "White", "Glove", 1);
        addItem(101, bootStars, "White", "Boot", 1);
        CraftScene* craft = open();
        put(craft, 100);
        put(craft, 101);
        return craft;
    }
    // Two White items of as many stars in the slots (band 0: 50 %).
    CraftScene* openWithEvenPair() { return openWithPair(2); }
};

// Follows one certain craft from price to cleared panel. The new item goes up from White to Green,
// keeps the primary's kind, two stars and level 7, and is not worn, as the primary was not.
TEST_F(CraftTest, ASuccessfulCraftPaysUsesBothItemsAndStoresTheNextGrade) {
    addItem(100, 2, "White", "Glove", 7);
    addItem(101, 3, "White", "Boot", 1);  // a star more: 100 %, 200 honors
    CraftScene* craft = open();
    // A fatal check, because the lines below dereference the pointer.
    ASSERT_NE(craft, nullptr);
    put(craft, 100);
    put(craft, 101);
    EXPECT_EQ(craft->CraftRate, 100);
    EXPECT_EQ(craft->CraftCost, 200);
    EXPECT_EQ(craft->LbRateValue->getString(), "100%");
    EXPECT_EQ(craft->LbCost->getString(), "200");
    // An item in a slot leaves the grid's list, so with both of the two items placed nothing
    // remains to show.
    EXPECT_TRUE(craft->Grid.ListShowItems.empty());

    ASSERT_TRUE(touchNode(craft->BtCraft));
    // Decided and stored at the tap.
    EXPECT_EQ(honors(), 1000);
    // The old rows are already gone and the new one is there before a single frame of the
    // animation has run. The display catches up later, which is why closing stays disabled until
    // the end.
    EXPECT_EQ(one("SELECT COUNT(*) FROM DataItem WHERE ID IN (100, 101)"), "0");
    EXPECT_EQ(one("SELECT ItemName || ',' || UpLv || ',' || Used FROM DataItem"), "GreenGlove2Sao,7,No");
    EXPECT_EQ(craft->Money.LbHonors->getString(), "1000");
    EXPECT_FALSE(craft->BtClose->isEnabled());

    advance(3.3f);
    EXPECT_EQ(craft->LbSuccess->getString(), "Success");
    advance(3.6f);  // 6.9 s: the panel is empty again and the new item selected
    // An ID of 0 means an empty slot. The rate text returns to 100% at the same time, which is the
    // resting value of an empty panel and not the chance of any pair.
    EXPECT_EQ(craft->CraftItemId1, 0);
    EXPECT_EQ(craft->CraftItemId2, 0);
    EXPECT_EQ(craft->LbRateValue->getString(), "100%");
    EXPECT_FALSE(craft->LbCost->isVisible());
    EXPECT_TRUE(craft->BtClose->isEnabled());
    EXPECT_EQ(craft->Grid.SelectedItem.ItemName, "GreenGlove2Sao");
    ASSERT_EQ(craft->Grid.ListShowItems.size(), 1u);
    EXPECT_TRUE(craft->Grid.SelectFrame->isVisible());
    EXPECT_EQ(craft->Grid.Detail.Level->getString(), "Lv.7/15");
}

// The first rows of the item table are items like any other: whichever slot
// holds row 1, the pair is priced and the craft button shows.
TEST_F(CraftTest, TheFirstRowsOfTheItemTableArePricedInEitherSlot) {
    // The same two rows are tried both ways round because the price depends on direction: the
    // material's stars are weighed against the primary's. ID 1 is the smallest ID next to the 0 of
    // an empty slot, so it shows that a filled slot is told from an empty one by exactly that
    // value.
    for (const std::pair<int, int>& order : {std::pair{1, 2}, std::pair{2, 1}}) {
        SCOPED_TRACE(testing::Message() << "primary " << order.first << ", material " << order.second);
        sql("DELETE FROM DataItem");
        addItem(1, 2, "White", "Glove", 1);
        addItem(2, 3, "White", "Boot", 1);
        CraftScene* craft = open();
        ASSERT_NE(craft, nullptr);
        put(craft, order.first);
        put(craft, order.second);
        ASSERT_EQ(craft->CraftItemId1, order.first);
        ASSERT_EQ(craft->CraftItemId2, order.second);
        // Row 2 has a star more than row 1: 100 % at 200 the one way, 50 % at 140 the other.
        const bool higher = order.second == 2;
        EXPECT_EQ(craft->CraftRate, higher ? 100 : 50);
        EXPECT_EQ(craft->CraftCost, higher ? 200 : 140);
        EXPECT_EQ(craft->LbRateValue->getString(), higher ? "100%" : "50%");
        EXPECT_EQ(craft->LbCost->getString(), higher ? "200" : "140");
        EXPECT_TRUE(craft->LbCost->isVisible());
        EXPECT_TRUE(craft->CostStarBar->isVisible());
        EXPECT_TRUE(craft->CraftButtonImage->isVisible());
        // The next pass deletes and re-adds the same IDs, so it starts from a new screen with
        // empty slots.
        reopen();
    }
}

TEST_F(CraftTest, ThePanelsAndTextsAreLaidOutAsBuilt) {
    CraftScene* craft = open();
    // Each row gives a name, the node, its picture or text, the font, x, y, both scales, z-order,
    // anchor, visibility and opacity. These are the values with empty slots: the cost and its icon
    // are hidden, while the outcome text is visible but has opacity 0. The glow has -1 for scales
    // and opacity because its pulse keeps changing them; they are checked by range at the end of
    // the test.
    std::vector<NodeRow> rows = {
        {"bar", craft->BarCraftItem, "BarCraftItem.png", "", 812, 519, 1, 1, 0, 0.5f, true, 255},
        {"effect", craft->EffectCraftItem, "EffectCraftItem.png", "", 812, 519, 1, 1, 0, 0.5f, true, 255},
        {"result", craft->CraftResultImage, "Slots.png", "", 812, 522, 0, 0, 130, 0.5f, true, 0},
        {"primary caption", craft->LbPrimary, "Primary", "fonts/GoldFont.fnt", 512, 634, 0.75f, 0.65f, 0, 0.5f, true,
         255},
        {"material caption", craft->LbMaterial, "Material", "fonts/GoldFont.fnt", 1112, 634, 0.75f, 0.65f, 0, 0.5f,
         true, 255},
        {"rate", craft->LbRate, "Rate", "fonts/GreenFont.fnt", 812, 576, 0.65f, 0.6f, 120, 0.5f, true, 255},
        {"rate value", craft->LbRateValue, "100%", "fonts/GreenFont.fnt", 817, 522, 0.85f, 0.75f, 120, 0.5f, true, 255},
        {"cost", craft->LbCost, "200", "fonts/GoldFont.fnt", 837, 464, 0.65f, 0.6f, 120, 1.0f, false, 255},
        {"cost icon", craft->CostStarBar, "StarBar.png", "", 857, 465, 0.6f, 0.6f, 120, 0.5f, false, 255},
        {"outcome", craft->LbSuccess, "Success", "fonts/ComboFont.fnt", 812, 522, 10, 9, 220, 0.5f, true, 0},
        {"primary picture", craft->CraftSlotImage1, "Slots.png", "", 512, 522, 0.78f, 0.78f, 100, 0.5f, false, 255},
        {"material picture", craft->CraftSlotImage2, "Slots.png", "", 1112, 522, 0.78f, 0.78f, 100, 0.5f, false, 255},
        {"craft glow", craft->CraftButtonImage, "BtCraftItem.png", "", 812, 522, -1, -1, 119, 0.5f, false, -1},
        {"select frame", craft->Grid.SelectFrame, "ItemSelected.png", "", 467, 284, 0.55f, 0.55f, 100, 0.5f, false,
         255},
    };
    // The count is checked fatally before the loop indexes the 14 markers.
    ASSERT_EQ(craft->Grid.ListItemSprites.size(), 14u);
    for (size_t i = 0; i < 14; ++i) {
        // Two rows of seven, 115 apart. Marker 6 stands at 467 + 115 * 6 = 1157 in the upper row,
        // and marker 7 starts again at x 467 with y 169.
        rows.push_back({"marker", craft->Grid.ListItemSprites[i], "UsedSelect.png", "", 467 + 115.0f * (i % 7),
                        i < 7 ? 284.0f : 169.0f, 0.55f, 0.55f, 10, 0.5f, false, 255});
    }
    AddWorkshopPanelRows(rows, [this](const char* picture) { return findByPicture(picture); });
    AddDetailRows(rows, craft->Grid.Detail);
    ExpectNodeRows(rows, craft);
    // The glow pulses while hidden: full and normal at the start of each
    // 0.701 s cycle, swelling by 15 % as it fades.
    advance(0.35f);
    // 0.35 s is about half of the 0.701 s cycle, so the scale has to lie strictly between its two
    // ends and the opacity below full. Exact values would tie the test to the easing and the frame
    // length.
    EXPECT_GT(craft->CraftButtonImage->getScaleX(), 1.0f);
    EXPECT_LT(craft->CraftButtonImage->getScaleX(), 1.15f);
    EXPECT_LT(craft->CraftButtonImage->getOpacity(), 255);
}

TEST_F(CraftTest, TheCraftSequenceRunsOnItsTimeline) {
    // The timeline counts sounds, and with this switch off a craft plays none.
    store().setBoolForKey(kUserMusic, true);
    for (const bool win : {true, false}) {
        SCOPED_TRACE(win ? "success" : "failure");
        CraftScene* craft = openWithEvenPair();
        ASSERT_EQ(craft->CraftRate, 50);
        // The outcome is decided during the tap, so the answer to the roll must be in place before
        // it.
        answerFirstRoll(50, win);
        // Forgets whatever opening the screen and filling the slots may have played, so that the
        // counts start at the tap.
        audio().clear();
        ASSERT_TRUE(touchNode(craft->BtCraft));
        // Counts instead of merely finding the effect, so a sound played twice fails the checks
        // for exactly one.
        auto played = [this](const std::string& effect) {
            const auto effects = audio().effectsPlayed();
            return std::count(effects.begin(), effects.end(), effect);
        };
        const engine::Vec2 centre(812, 519);
        // Times run from the tap. Each callback is bracketed by a check shortly before and one
        // shortly after it: the outcome comes at 3.25 s, so it is absent at 3.2 and present at
        // 3.3. The sounds follow from there, failure at 3.25 + 0.7 = 3.95 s and success at 3.25 +
        // 1.2 = 4.45 s, seen at 4.0 and 4.5. Changing one delay in the sequence moves the later
        // rows too.
        ExpectTimeline({
            {0.0f, "paid at the tap", [&] { return played("PaidCoin.mp3") == 1 && !craft->BtClose->isEnabled(); }},
            {0.35f, "captions faded over 0.3 s", [&] { return craft->LbPrimary->getOpacity() == 0; }},
            {0.35f, "pictures still on their way", [&] { return craft->CraftSlotImage1->getPosition() != centre; }},
            {0.35f, "pictures spin by -360 degrees", [&] { return craft->CraftSlotImage1->getRotation() < 0; }},
            {0.85f, "pictures and slots in the centre",
             [&] {
                 return craft->CraftSlotImage1->getPosition() == centre &&
                        craft->CraftSlotImage2->getPosition() == centre && craft->BtCraftSlot1->getPosition() == centre;
             }},
            {1.1f, "bar collapsed sideways, effect not yet",
             [&] { return craft->BarCraftItem->getScaleX() == 0 && played("MixItem.mp3") == 0; }},
            {1.3f, "callback 1: the effect", [&] { return played("MixItem.mp3") == 1; }},
            {1.5f, "the effect spins by -360 degrees", [&] { return craft->EffectCraftItem->getRotation() < 0; }},
            {3.2f, "no outcome before 3.25 s", [&] { return craft->LbSuccess->getOpacity() == 0; }},
            {3.3f, "callback 2: the outcome's text",
             [&] { return craft->LbSuccess->getString() == (win ? "Success" : "Craft Fail"); }},
            {4.0f, "failure's sound 0.7 s later", [&] { return played("Back.mp3") == (win ? 0 : 1); }},
            {4.5f, "success's sound after 1.2 s", [&] { return played("UpCLass.mp3") == (win ? 1 : 0); }},
            {4.7f, "pictures not reset yet", [&] { return craft->CraftSlotImage1->getPosition() == centre; }},
            {4.8f, "callback 3: pictures back in their slots, hidden",
             [&] {
                 // The pictures rest at y 522, three above the slot buttons at 519, yet both meet
                 // at y 519 in the centre. Resetting them to the buttons' height would leave them
                 // visibly low for the next craft. Rotation has to return to 0 as well, since the
                 // spin left them turned.
                 return craft->CraftSlotImage1->getPosition() == engine::Vec2(512, 522) &&
                        craft->CraftSlotImage2->getPosition() == engine::Vec2(1112, 522) &&
                        !craft->CraftSlotImage1->isVisible() && Near(craft->CraftSlotImage1->getScaleX(), 0.78f) &&
                        craft->CraftSlotImage1->getRotation() == 0 && craft->CraftSlotImage2->getRotation() == 0 &&
                        craft->CraftSlotImage1->getResourceName() == "Slots.png" &&
                        craft->EffectCraftItem->getRotation() == 0;
             }},
            {6.7f, "still busy before 6.75 s",
             [&] { return craft->CraftItemId1 == 100 && !craft->BtClose->isEnabled(); }},
            {6.8f, "callback 4: empty and free again",
             [&] {
                 // The slot IDs are held until this moment although the rows were deleted at the
                 // tap, so a nonzero ID during the sequence does not mean that its row still
                 // exists.
                 return craft->CraftItemId1 == 0 && craft->CraftItemId2 == 0 && craft->CraftRate == 100 &&
                        craft->LbRateValue->getString() == "100%" && !craft->LbCost->isVisible() &&
                        craft->BtClose->isEnabled() && craft->BtCraftSlot1->getPosition() == engine::Vec2(512, 519) &&
                        craft->BtCraftSlot2->getPosition() == engine::Vec2(1112, 519);
             }},
            {7.5f, "slots grown back", [&] { return Near(craft->BtCraftSlot1->getScaleX(), 1.0f); }},
        });
        reopen();
    }
}

// Every sound of a craft, from the tap to the end, follows the sounds switch.
TEST_F(CraftTest, TheCraftsSoundsPlayOnlyWithTheSoundsOn) {
    struct Case {
        bool music, win;
        std::vector<std::string> sounds;
    };
    // The lists are compared whole, so order, repeats and extra sounds all count. Success and
    // failure differ in the last sound, and with the switch off even the payment is silent.
    const std::vector<Case> cases = {
        {true, true, {"PaidCoin.mp3", "MixItem.mp3", "UpCLass.mp3"}},
        {true, false, {"PaidCoin.mp3", "MixItem.mp3", "Back.mp3"}},
        {false, true, {}},
        {false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.music ? "sounds on, " : "sounds off, ") + (c.win ? "success" : "failure"));
        store().setBoolForKey(kUserMusic, c.music);
        CraftScene* craft = openWithEvenPair();
        ASSERT_EQ(craft->CraftRate, 50);
        answerFirstRoll(50, c.win);
        audio().clear();
        ASSERT_TRUE(touchNode(craft->BtCraft));
        // Runs past the end of the sequence at 6.75 s, so a late or stray sound would still be
        // caught.
        advance(7.5f);
        EXPECT_EQ(audio().effectsPlayed(), c.sounds);
        reopen();
    }
}

// The outcome's pictures, craft after craft: the crafted item grows to
// 0.85 and stays so; the text waits at 10 x 9, drops in to 0.85 x 0.75,
// pulses to 0.95 x 0.85 and back, and is set back to 10 x 9 for the next one.
TEST_F(CraftTest, EachCraftsOutcomeDropsInFromItsWaitingSizeAndTheItemGrowsToItsSize) {
    addItem(100, 2, "White", "Glove", 1);
    addItem(101, 2, "White", "Boot", 1);
    addItem(102, 2, "White", "Glove", 1);
    addItem(103, 2, "White", "Boot", 1);
    CraftScene* craft = open();
    // Both crafts run on the same screen without reopening it. That is the point: a scale or
    // opacity not set back by the first craft would show up in the second.
    for (const bool win : {true, false}) {
        SCOPED_TRACE(win ? "first craft, a success" : "second craft, a failure");
        put(craft, win ? 100 : 102);
        put(craft, win ? 101 : 103);
        ASSERT_EQ(craft->CraftRate, 50);
        answerFirstRoll(50, win);
        ASSERT_TRUE(touchNode(craft->BtCraft));
        struct Sample {
            float text[2], image, imageOpacity;
            int textOpacity;
        };
        std::vector<Sample> samples;  // one per frame from the tap
        // Keeps a sample of every frame so that the checks below can look at any moment in any
        // order. The 9.9 s also outlast the busy time, which leaves the slots free for the next
        // pair.
        for (float t = 0; t < 9.9f; t += kFrameTime) {
            step();
            samples.push_back({{craft->LbSuccess->getScaleX(), craft->LbSuccess->getScaleY()},
                               craft->CraftResultImage->getScaleX(),
                               static_cast<float>(craft->CraftResultImage->getOpacity()),
                               craft->LbSuccess->getOpacity()});
        }
        // Sample 0 is taken after the first frame, hence the -1, and adding 0.5 rounds to the
        // nearest frame: a time of ten frames reads samples[9]. Time 0 has no sample; its index
        // would wrap round and at() would throw, as it does for times past the recording.
        const auto at = [&](float t) { return samples.at(static_cast<size_t>(t / kFrameTime + 0.5f) - 1); };
        EXPECT_TRUE(Near(at(4.7f).text[0], 10.0f) && Near(at(4.7f).text[1], 9.0f)) << "waits at 10 x 9";
        EXPECT_GT(at(4.85f).text[0], 2.0f) << "drops in from its waiting size";
        EXPECT_TRUE(Near(at(5.0f).text[0], 0.85f) && Near(at(5.0f).text[1], 0.75f)) << "landed";
        // The highest scale of each axis is gathered over the whole pulse, because no single frame
        // need fall on its top. The tolerance of 0.01 covers the gap between the true peak and the
        // nearest frame.
        float peak[2] = {0, 0};
        for (float t = 5.0f; t < 5.4f; t += kFrameTime) {
            for (int axis = 0; axis < 2; ++axis) peak[axis] = std::max(peak[axis], at(t).text[axis]);
        }
        EXPECT_NEAR(peak[0], 0.95f, 0.01f) << "one pulse";
        EXPECT_NEAR(peak[1], 0.85f, 0.01f) << "one pulse";
        EXPECT_TRUE(Near(at(5.4f).text[0], 0.85f) && Near(at(5.4f).text[1], 0.75f)) << "back after the pulse";
        EXPECT_TRUE(Near(at(9.8f).text[0], 10.0f) && Near(at(9.8f).text[1], 9.0f)) << "set back for the next craft";
        // The text is back at its large waiting size here, so it has to be transparent or it would
        // cover the panel between crafts.
        EXPECT_EQ(at(9.8f).textOpacity, 0);
        if (win) {
            EXPECT_TRUE(Near(at(4.5f).image, 0.85f)) << "the crafted item grown";
            EXPECT_EQ(at(4.5f).imageOpacity, 255);
            EXPECT_TRUE(Near(at(6.7f).image, 0.85f)) << "and staying so";
        }
    }
}

// Losing costs the same as winning: 1200 - 140 = 1060 honors remain and both rows are deleted at
// the tap. The rest makes sure that neither the success text nor a picture of a crafted item
// appears for it.
TEST_F(CraftTest, AFailedRollUsesBothItemsMakesNothingAndNeverShowsSuccess) {
    addItem(100, 2, "White", "Glove", 1);
    addItem(101, 2, "White", "Boot", 1);  // same star, level 1: 50 %, 140 honors, one chance in four
    CraftScene* craft = open();
    put(craft, 100);
    put(craft, 101);
    ASSERT_EQ(craft->CraftRate, 50);
    answerFirstRoll(50, false);
    ASSERT_TRUE(touchNode(craft->BtCraft));
    EXPECT_EQ(honors(), 1200 - 140);
    EXPECT_EQ(one("SELECT COUNT(*) FROM DataItem"), "0");
    advance(3.3f);
    EXPECT_EQ(craft->LbSuccess->getString(), "Craft Fail");
    EXPECT_EQ(craft->CraftResultImage->getOpacity(), 0);
    // 7.3 s after the tap the sequence has ended. The grid is still empty, as nothing was made to
    // put in it.
    advance(4.0f);
    EXPECT_TRUE(craft->Grid.ListShowItems.empty());
    EXPECT_TRUE(craft->BtClose->isEnabled());
}

TEST_F(CraftTest, AWornPrimaryStaysOnItsWearerWithTheNewBonuses) {
    addItem(100, 2, "White", "Glove", 7, "Yes", "Hero");
    // Gives the glove stored bonuses of its own. The 44 differs from the 30 that the new glove
    // brings, so the hero's sum shows whether the old row's values were really the ones taken off.
    sql("UPDATE DataItem SET AtkAdd = 44, DefAdd = 0, HpAdd = 0, KiAdd = 0, CritAdd = 0 WHERE ID = 100");
    sql("UPDATE DataHero SET GloveID = 100, Atk = 194, Def = 25 WHERE HeroName = 'Hero'");
    addItem(101, 3, "Gold", "Armor", 1);  // another grade: 100 %
    // These settings make the screen open on behalf of Hero, whose worn items then lead the list;
    // they are set before it is opened.
    store().setBoolForKey(kUserIsCharacter, true);
    store().setStringForKey(kUserLastHero, "Hero");
    CraftScene* craft = open();
    ASSERT_EQ(craft->Grid.ListShowItems.front().ID, 100);  // the hero's items come first
    EXPECT_TRUE(craft->Grid.ListItemSprites[0]->isVisible());
    put(craft, 100);
    put(craft, 101);
    ASSERT_TRUE(touchNode(craft->BtCraft));
    // The result gets its ID from the database, so it is looked up by name. The check for an empty
    // string comes next because the queries and std::stoi below need a number.
    const std::string newId = one("SELECT ID FROM DataItem WHERE ItemName = 'GreenGlove2Sao'");
    ASSERT_FALSE(newId.empty());
    EXPECT_EQ(one("SELECT Used || ',' || HeroUsed || ',' || UpLv FROM DataItem WHERE ID = " + newId), "Yes,Hero,7");
    EXPECT_EQ(one("SELECT GloveID FROM DataHero WHERE HeroName = 'Hero'"), newId);
    // 194 - 44 + 30 and 25 - 0 + 2: the old bonuses off, the Green glove's on.
    EXPECT_EQ(one("SELECT CAST(Atk AS INT) || ',' || CAST(Def AS INT) FROM DataHero WHERE HeroName = 'Hero'"),
              "180,27");
    advance(7.0f);
    EXPECT_EQ(craft->Grid.SelectedItem.ID, std::stoi(newId));
    EXPECT_EQ(craft->Grid.ListShowItems.front().ID, std::stoi(newId));
}

// Here the material is worn and the primary is not. The material is used up on a win and on a
// loss, so both must clear ArmorID and take off its bonuses, and a won glove goes to the bag
// unworn.
TEST_F(CraftTest, AWornMaterialLeavesItsWearerWithExactlyItsBonusesOffWhateverTheRoll) {
    // A White glove with a White armor of the same star: 50 %, a roll from 0 to 3.
    struct Case {
        const char* name;
        int draw;
        bool made;
    };
    for (const Case& c : {Case{"won", 0, true}, Case{"lost", 1, false}}) {
        SCOPED_TRACE(c.name);
        // The store keeps its values between passes, and the check below expects 1200 - 140 each
        // time.
        store().setIntegerForKey(kUserHonors, 1200);
        sql("DELETE FROM DataItem");
        addItem(100, 2, "White", "Glove", 1);
        addItem(101, 2, "White", "Armor", 1, "Yes", "Hero");  // +10 ATK, +2 DEF, +100 HP, +5 KI, +0.3 CRIT
        // A second worn item that takes no part in the craft. Its ID must stay on the hero, which
        // shows that the armor alone is taken off.
        addItem(102, 1, "White", "Boot", 1, "Yes", "Hero");
        sql("UPDATE DataHero SET GloveID = 0, ArmorID = 101, BootID = 102, Atk = 200, Def = 30, Hp = 3000, "
            "Ki = 500, Crit = 2 WHERE HeroName = 'Hero'");
        store().setBoolForKey(kUserIsCharacter, true);
        store().setStringForKey(kUserLastHero, "Hero");
        CraftScene* craft = open();
        put(craft, 100);
        put(craft, 101);
        ASSERT_EQ(craft->CraftRate, 50);
        DrawScript script({c.draw});
        craft->Draw = script.draw();
        ASSERT_TRUE(touchNode(craft->BtCraft));
        // Exactly one number is drawn, from 0 to 3. Draw 0 makes the item and draw 1 does not, so
        // the 50 on the panel is not the range that is rolled.
        EXPECT_EQ(script.ranges(), (std::vector<std::pair<int, int>>{{0, 3}}));
        // The expected row is the starting one less the armor: 200 - 10, 30 - 2, 3000 - 100, 500 -
        // 5 and 2 - 0.3. CRIT is formatted to one decimal because its bonus is a fraction, which a
        // cast to INT would drop.
        EXPECT_EQ(one("SELECT ArmorID || ',' || BootID || ',' || GloveID || ',' || CAST(Atk AS INT) || ',' || "
                      "CAST(Def AS INT) || ',' || CAST(Hp AS INT) || ',' || CAST(Ki AS INT) || ',' || "
                      "printf('%.1f', Crit) FROM DataHero WHERE HeroName = 'Hero'"),
                  "0,102,0,190,28,2900,495,1.7");
        // The screen's own copy of the hero agrees with the row.
        for (const DataHero& hero : craft->ListDataHero) {
            if (hero.HeroName != "Hero") continue;
            EXPECT_EQ(hero.ArmorID, 0);
            EXPECT_EQ(hero.BootID, 102);
            EXPECT_NEAR(hero.Atk, 190, 1e-3);
            EXPECT_NEAR(hero.Hp, 2900, 1e-3);
        }
        EXPECT_EQ(one("SELECT COUNT(*) FROM DataItem WHERE ID IN (100, 101)"), "0");
        EXPECT_EQ(one("SELECT COUNT(*) FROM DataItem WHERE ItemName = 'GreenGlove2Sao' AND Used = 'No'"),
                  c.made ? "1" : "0");
        EXPECT_EQ(honors(), 1200 - 140);
        reopen();
    }
}

// Two crafts on one screen for one wearer. Were the second to start from the stats read at
// opening, it would write 194 - 40 + 40 = 194 and 25 + 2 = 27, undoing the first craft's change.
TEST_F(CraftTest, ASecondCraftOnTheSameWearerStartsFromItsNewStats) {
    addItem(100, 2, "White", "Glove", 1, "Yes", "Hero");
    addItem(102, 2, "White", "Boot", 1, "Yes", "Hero");
    sql("UPDATE DataItem SET AtkAdd = 44, DefAdd = 0, HpAdd = 0, KiAdd = 0, CritAdd = 0 WHERE ID = 100");
    sql("UPDATE DataItem SET AtkAdd = 40, DefAdd = 0, HpAdd = 0, KiAdd = 0, CritAdd = 0 WHERE ID = 102");
    sql("UPDATE DataHero SET GloveID = 100, BootID = 102, Atk = 194, Def = 25 WHERE HeroName = 'Hero'");
    addItem(101, 3, "Gold", "Armor", 1);  // another grade: 100 %
    addItem(103, 3, "Gold", "Armor", 1);
    store().setBoolForKey(kUserIsCharacter, true);
    store().setStringForKey(kUserLastHero, "Hero");
    CraftScene* craft = open();
    put(craft, 100);
    put(craft, 101);
    ASSERT_TRUE(touchNode(craft->BtCraft));
    // The slots stay occupied until 6.75 s, so the second pair can go in only after that.
    advance(7.0f);
    put(craft, 102);
    put(craft, 103);
    ASSERT_TRUE(touchNode(craft->BtCraft));
    // The glove: 194 - 44 + 30 and 25 + 2; then the boot: - 40 + 40 and + 2.
    EXPECT_EQ(one("SELECT CAST(Atk AS INT) || ',' || CAST(Def AS INT) FROM DataHero WHERE HeroName = 'Hero'"),
              "180,29");
    EXPECT_EQ(one("SELECT COUNT(*) FROM DataItem WHERE HeroUsed = 'Hero' AND Used = 'Yes'"), "2");
}

// Pink has no grade above it. The 5000 honors rule out a lack of money as the reason, so the
// notice can come only from the grade. The button does accept the tap; the refusal is a message,
// and honors and rows stay as they were.
TEST_F(CraftTest, APrimaryWithNoHigherGradeIsRefusedBeforePayment) {
    addItem(100, 3, "Pink", "Glove", 1, "Yes", "Hero");
    addItem(101, 3, "Pink", "Boot", 1, "Yes", "Hero");
    store().setBoolForKey(kUserIsCharacter, true);
    store().setStringForKey(kUserLastHero, "Hero");
    store().setIntegerForKey(kUserHonors, 5000);
    CraftScene* craft = open();
    put(craft, 100);
    put(craft, 101);
    ASSERT_TRUE(touchNode(craft->BtCraft));
    advance(0.3f);
    EXPECT_EQ(craft->Message.Line1->getString(), "This Item Can Not Be Crafted.");
    EXPECT_EQ(honors(), 5000);
    EXPECT_EQ(one("SELECT COUNT(*) FROM DataItem"), "2");
    ASSERT_TRUE(touchNode(craft->Message.Ok));  // only closes this notice
    step();
    EXPECT_EQ(screenOf(runningScene()), "CraftScene");
    EXPECT_TRUE(craft->BtClose->isEnabled());
    // The refused pair stays in its slots, so the player can swap one item without starting again.
    EXPECT_EQ(craft->CraftItemId1, 100);
}

class CraftNotStored : public CraftTest, public ::testing::WithParamInterface<RefusedWrite> {};

TEST_P(CraftNotStored, ShowsNoOutcomeAndARestartFindsEverything) {
    // The three-star boot gives a rate of 100 %, so a missing outcome comes from the refused write
    // and not from a lost roll. The screen must show no result and keep both IDs in its slots, and
    // rows 100 and 101 are the ones expected to remain.
    ExpectWorkNotStored<CraftScene>(
        GetParam(), [this] { return openWithPair(3); }, &CraftScene::BtCraft, kNotSavedLine1,
        "the workshop's work on 2 items was not stored",
        [](CraftScene* craft) {
            return craft->LbSuccess->getOpacity() == 0 && craft->CraftItemId1 == 100 && craft->CraftItemId2 == 101;
        },
        "100,101");
}
// Runs the test once per entry of DeliveryRefusals(), each under a name of its own, so that a
// failure tells which write was refused.
INSTANTIATE_TEST_SUITE_P(EachRefusedWrite, CraftNotStored, ::testing::ValuesIn(DeliveryRefusals()),
                         RowName<RefusedWrite>);

TEST_F(CraftTest, DropGivesTheItemBackSelectedOnItsPage) {
    for (int id = 1; id <= 20; ++id) addItem(id, 1, "White", "Glove", 1);
    CraftScene* craft = open();
    // Pages count from 0: twenty items over 14 places fill two pages, and the last index is 1.
    ASSERT_EQ(craft->Grid.PageCount, 1);
    put(craft, 20);  // the last of page 2
    EXPECT_EQ(craft->CraftItemId1, 20);
    EXPECT_EQ(craft->Grid.ListShowItems.size(), 19u);
    // Tapping a filled slot selects its item for return, so the drop button takes the place of the
    // select button.
    ASSERT_TRUE(touchNode(craft->BtCraftSlot1));
    ASSERT_TRUE(Live(craft->Grid.BtDropItem));
    EXPECT_FALSE(craft->Grid.BtSelectItem->isVisible());
    ASSERT_TRUE(touchNode(craft->Grid.BtDropItem));
    EXPECT_EQ(craft->CraftItemId1, 0);
    EXPECT_EQ(craft->CraftRate, 100);
    EXPECT_EQ(craft->LbRateValue->getString(), "100%");
    EXPECT_EQ(craft->Grid.ListShowItems.size(), 20u);
    EXPECT_EQ(craft->Grid.PageIndex, 1);
    // Item 20 has index 19 in the list, and 19 % 14 = 5 makes it the sixth place of the second
    // page. The frame must land there, not merely anywhere on the page.
    const auto at = WorkshopGrid::SlotCentre(19 % kWorkshopSlotsPerPage);
    EXPECT_NEAR(craft->Grid.SelectFrame->getPositionX(), DesignSize::Current().Point(at[0], at[1]).x, 0.01);
    EXPECT_TRUE(Live(craft->Grid.BtSelectItem));

    // Either slot gives its item back alone, the first row included.
    ASSERT_TRUE(touchNode(craft->Grid.BtTapLeft));
    put(craft, 1);
    ASSERT_EQ(craft->CraftItemId1, 1);
    ASSERT_TRUE(touchNode(craft->BtCraftSlot1));
    ASSERT_TRUE(touchNode(craft->Grid.BtDropItem));
    EXPECT_EQ(craft->CraftItemId1, 0);
    put(craft, 20);
    ASSERT_TRUE(touchNode(craft->Grid.BtTapLeft));
    put(craft, 1);
    ASSERT_EQ(craft->CraftItemId1, 20);
    ASSERT_EQ(craft->CraftItemId2, 1);
    // With both slots filled, dropping the material must leave the primary where it is. Of the 20
    // items 19 are back in the grid.
    ASSERT_TRUE(touchNode(craft->BtCraftSlot2));
    ASSERT_TRUE(touchNode(craft->Grid.BtDropItem));
    EXPECT_EQ(craft->CraftItemId2, 0);
    EXPECT_EQ(craft->CraftItemId1, 20);
    EXPECT_FALSE(craft->CraftSlotImage2->isVisible());
    EXPECT_EQ(craft->Grid.ListShowItems.size(), 19u);
}

TEST_F(CraftTest, TheTutorialHintsPointAtTheCraftButtonAndFreeTheScreenAtItsEnd) {
    addItem(100, 2, "White", "Glove", 1);
    // The hint sequence starts at opening when this setting is 1, so it is written first.
    store().setIntegerForKey(kUserTutCraftItem, 1);
    CraftScene* craft = open();
    ASSERT_NE(craft->Tutorial.Hint, nullptr);
    EXPECT_FALSE(craft->BtClose->isEnabled());
    EXPECT_FALSE(craft->Grid.ListItemButtons[0]->isEnabled());
    // Just right of and below the craft button.
    EXPECT_EQ(craft->Tutorial.Hand->getPosition(), DesignSize::Current().Point(837, 492));
    EXPECT_EQ(craft->Tutorial.Hand->getLocalZOrder(), 201);
    advance(0.3f);
    EXPECT_EQ(craft->Tutorial.Hint->getString(), "Craft Item Can Help You Make Rare Item.");
    advance(3.4f);  // 3.7 s
    EXPECT_EQ(craft->Tutorial.Hint->getString(), "Need Select 2 Items And Tap Here To Craft.");
    EXPECT_EQ(craft->Tutorial.Hand->getOpacity(), 255);
    advance(3.3f);  // 7.0 s
    EXPECT_FALSE(craft->BtClose->isEnabled());
    // The setting stays 1 until the hints have run out and turns 0 together with the unlocking,
    // between 7.0 and 7.2 s. Clearing it earlier would count a tutorial as seen that was cut
    // short.
    EXPECT_EQ(store().getIntegerForKey(kUserTutCraftItem), 1);
    advance(0.2f);  // 7.2 s
    EXPECT_TRUE(craft->BtClose->isEnabled());
    EXPECT_TRUE(craft->Grid.ListItemButtons[0]->isEnabled());
    EXPECT_EQ(store().getIntegerForKey(kUserTutCraftItem), 0);
    EXPECT_FALSE(craft->Tutorial.Dim->isVisible());
}

}  // namespace
