/*
 * Drives the inventory screen through taps, frames and the back key, and checks what it shows
 * against what "db.db" and the settings hold afterwards. A typical test seeds rows, opens the
 * screen, taps slots to build a selection, taps sell, waits for the box to grow and answers it.
 * The selection, the shown honors and the item list live in the screen, while the payment and the
 * deleted rows are stored, so tests compare both sides. Rows and settings must be in place before
 * the screen opens, and a changed scene is looked up only after a further frame.
 */
#include <gtest/gtest.h>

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
#include "heroes/CharacterScene.h"
#include "items/AllItemScene.h"
#include "items/ItemsFixture.h"
#include "items/NodeRows.h"
#include "items/SoundSteps.h"
#include "shop/ShopScene.h"
#include "support/LiveButtons.h"
#include "support/RefusedWrites.h"
#include "support/ScreenTestSupport.h"

namespace {

class AllItemTest : public ItemsTest {
  protected:
    // The base set-up must run first, since it creates the database that the delete empties.
    // Starting from no rows makes every count and ID in a test come from its own seeding.
    void SetUp() override {
        ItemsTest::SetUp();
        sql("DELETE FROM DataItem");
    }
    // Hides the base class's template of the same name, hence the qualified call. Each call builds
    // a new screen, and pointers taken from an earlier one must not be used after it.
    AllItemScene* open() { return ItemsTest::open<AllItemScene>(); }

    // 31 unworn items: 20 gloves (IDs 1-20, star 1 White), 10 boots (IDs
    // 21-30, star 2 Gold), a star-6 Unique earring (ID 31) read last, a worn
    // armor (ID 40) and a star-6 Pink boot no class holds (ID 41).
    void seedInventory() {
        // The level equals the ID, so gloves have different prices: 100 + 10 * 1.25 * ID, cut to a
        // whole number.
        for (int id = 1; id <= 20; ++id) addItem(id, 1, "White", "Glove", id);
        for (int id = 21; id <= 30; ++id) addItem(id, 2, "Gold", "Boot");
        // Read last but ranked first, so finding it at the head of the list proves the sorting.
        addItem(31, 6, "Unique", "Earring", 30);
        // Items 40 and 41 bring the table to 33 rows while the screen lists 31; counts taken from
        // the table and from the list differ by these two.
        addItem(40, 5, "Pink", "Armor", 1, "Yes", "Hero");
        addItem(41, 6, "Pink", "Boot");
    }
    // The stored honors, as opposed to the copy the screen keeps in Honors; a sale has to change
    // both.
    int honors() { return store().getIntegerForKey(kUserHonors); }
};

// ------------------------------------------------------------- list and pages

TEST_F(AllItemTest, AllAndEachTabListTheirItemsFifteenToAPage) {
    seedInventory();
    AllItemScene* inv = open();
    ASSERT_NE(inv, nullptr);
    // "All": the Unique first, then star 2 Gold before star 1 White; three pages.
    ASSERT_EQ(inv->ListItemByType.size(), 31u);
    EXPECT_EQ(inv->ListItemByType[0].ID, 31);
    EXPECT_EQ(inv->ListItemByType[1].ID, 21);
    // One earring and ten boots come before the first glove, which puts glove 1 at index 11.
    EXPECT_EQ(inv->ListItemByType[11].ID, 1);
    // 31 items fill pages of 15, 15 and 1, so the last page index is 2.
    EXPECT_EQ(inv->LastPage, 2);
    EXPECT_EQ(inv->ItemSelect.ID, 31);
    EXPECT_EQ(inv->ListBtItem[0]->getNormalImageName(), "UniqueEarring6.png");
    EXPECT_FALSE(Live(inv->BtTapLeft));
    EXPECT_TRUE(Live(inv->BtTapRight));
    // The button of the current tab is hidden, and the screen opens on "All".
    EXPECT_FALSE(inv->BtAllItem->isVisible());

    ASSERT_TRUE(touchNode(inv->BtTapRight));
    ASSERT_TRUE(touchNode(inv->BtTapRight));
    EXPECT_EQ(inv->PageIndex, 2);
    // 31 - 2 * 15 = 1 item is left for the third page.
    EXPECT_EQ(inv->ItemInPage, 1);
    EXPECT_EQ(inv->ListBtItem[0]->getNormalImageName(), "WhiteGlove1.png");
    // Slots past the page's last item go back to the empty picture and are disabled, so no tap can
    // reach an item that is not there.
    EXPECT_EQ(inv->ListBtItem[1]->getNormalImageName(), "Slots.png");
    EXPECT_FALSE(inv->ListBtItem[1]->isEnabled());
    EXPECT_TRUE(Live(inv->BtTapLeft));
    EXPECT_FALSE(Live(inv->BtTapRight));
    ASSERT_TRUE(touchNode(inv->BtTapLeft));
    EXPECT_TRUE(Live(inv->BtTapLeft));
    EXPECT_TRUE(Live(inv->BtTapRight));
    EXPECT_EQ(inv->ItemSelect.ID, 31);  // a page change keeps the detail

    struct Tab {
        engine::MenuItemImage* button;
        size_t count;
        int firstId;
        int lastPage;
    };
    // "All" comes last because its button is hidden until another tab has been chosen. An empty
    // tab has first ID 0, that of a default item, and last page -1.
    const Tab tabs[] = {{inv->BtGlove, 20, 1, 1},   {inv->BtArmor, 0, 0, -1},   {inv->BtBoot, 10, 21, 0},
                        {inv->BtGlimsor, 0, 0, -1}, {inv->BtEarring, 1, 31, 0}, {inv->BtKiMeter, 0, 0, -1},
                        {inv->BtAllItem, 31, 31, 2}};
    for (const Tab& tab : tabs) {
        ASSERT_TRUE(touchNode(tab.button)) << tab.count;
        EXPECT_FALSE(tab.button->isVisible());
        EXPECT_EQ(inv->ListItemByType.size(), tab.count);
        EXPECT_EQ(inv->ItemSelect.ID, tab.firstId);
        EXPECT_EQ(inv->LastPage, tab.lastPage);
        EXPECT_EQ(inv->PageIndex, 0);
        // Each tab starts on page 0, so the right arrow depends only on whether there is a second
        // page: 20 gloves have one, 10 boots do not.
        EXPECT_EQ(Live(inv->BtTapRight), tab.lastPage > 0);
        EXPECT_FALSE(Live(inv->BtTapLeft));
        // These two would otherwise turn up under armor and boot, so the check runs for each tab
        // and not just for "All".
        for (const DataItem& item : inv->ListItemByType) EXPECT_NE(item.ID, 40) << "a worn item is listed";
        for (const DataItem& item : inv->ListItemByType) EXPECT_NE(item.ID, 41) << "a classless item is listed";
    }
    // An empty tab shows the placeholder in the detail: a glove slot, its level at 0, only ATK at y 502.
    ASSERT_TRUE(touchNode(inv->BtArmor));
    EXPECT_EQ(inv->Detail.Type->getString(), "Gloves");
    EXPECT_EQ(inv->Detail.Level->getString(), "Lv.0/10");
    EXPECT_TRUE(inv->Detail.StatNames[0]->isVisible());
    EXPECT_FALSE(inv->Detail.StatNames[1]->isVisible());
    EXPECT_NEAR(inv->Detail.StatNames[0]->getPositionY(), DesignSize::Current().Point(0, 502).y, 0.01);
    EXPECT_EQ(inv->ListBtItem[0]->getNormalImageName(), "Slots.png");
    EXPECT_FALSE(inv->ListBtItem[0]->isEnabled());
}

// With no rows there is no first item to select, so the selection is a default item, and the
// screen must still be possible to leave.
TEST_F(AllItemTest, AnEmptyTableOpensOnAnEmptyListWithCloseWorking) {
    AllItemScene* inv = open();
    ASSERT_NE(inv, nullptr);
    EXPECT_TRUE(inv->ListItemByType.empty());
    EXPECT_EQ(inv->LastPage, -1);
    EXPECT_FALSE(Live(inv->BtTapRight));
    EXPECT_EQ(inv->ItemSelect, DataItem{});
    EXPECT_TRUE(Live(inv->BtClose));
}

// ------------------------------------------------------------- selection

TEST_F(AllItemTest, TheSelectionSurvivesPagesAndIsDroppedByATab) {
    seedInventory();
    AllItemScene* inv = open();
    ASSERT_TRUE(touchNode(inv->ListBtItem[0]));  // Unique earring, 4000 + 400*1.1*4*30 = 56800
    ASSERT_TRUE(touchNode(inv->ListBtItem[1]));  // star-2 Gold boot at level 1: 500 + 50*1.2*2 = 620
    // 56800 + 620.
    EXPECT_EQ(inv->HonorSell, 57420);
    EXPECT_EQ(inv->LbHonorSell->getString(), "57420");
    EXPECT_TRUE(inv->ListSelected[0]->isVisible());
    // The detail follows the item tapped last, whatever else is selected.
    EXPECT_EQ(inv->ItemSelect.ID, 21);

    ASSERT_TRUE(touchNode(inv->BtTapRight));
    // The marks belong to the slots, so turning the page must redraw them: slot 0 now holds
    // another item that was not chosen.
    EXPECT_FALSE(inv->ListSelected[0]->isVisible());
    // Slot 4 of page 1 is element 15 + 4 = 19. Gloves start at element 11, so this is glove 9, and
    // 212.5 is cut to 212.
    ASSERT_TRUE(touchNode(inv->ListBtItem[4]));  // element 19: a glove of level 9, 100 + 10*1.25*9 = 212
    EXPECT_EQ(inv->ItemSelect.ID, inv->ListItemByType[19].ID);
    EXPECT_EQ(inv->HonorSell, 57420 + 212);
    ASSERT_TRUE(touchNode(inv->ListBtItem[4]));  // a second tap takes it out again, the detail stays
    EXPECT_EQ(inv->HonorSell, 57420);
    EXPECT_FALSE(inv->ListSelected[4]->isVisible());
    EXPECT_EQ(inv->ItemSelect.ID, inv->ListItemByType[19].ID);

    ASSERT_TRUE(touchNode(inv->BtTapLeft));
    EXPECT_TRUE(inv->ListSelected[0]->isVisible());
    EXPECT_TRUE(inv->ListSelected[1]->isVisible());
    // The IDs stand in the order they were tapped, and the glove taken out again has left no
    // trace.
    EXPECT_EQ(inv->ListSellId, (std::vector<int>{31, 21}));

    // A tab drops the selection, its total and its marks together; a leftover ID would be sold
    // without being visible in the new list.
    ASSERT_TRUE(touchNode(inv->BtGlove));
    EXPECT_TRUE(inv->ListSellId.empty());
    EXPECT_EQ(inv->HonorSell, 0);
    EXPECT_EQ(inv->LbHonorSell->getString(), "0");
    for (const engine::Sprite* mark : inv->ListSelected) EXPECT_FALSE(mark->isVisible());

    // The glove tab is in the order read, so slot 2 holds glove 3.
    ASSERT_TRUE(touchNode(inv->ListBtItem[2]));
    ASSERT_TRUE(touchNode(inv->BtClear));
    EXPECT_TRUE(inv->ListSellId.empty());
    EXPECT_EQ(inv->LbHonorSell->getString(), "0");
    EXPECT_EQ(inv->ItemSelect.ID, 3);  // clearing leaves the detail
}

// ------------------------------------------------------------- selling

TEST_F(AllItemTest, OkSellsTheSelectionOfTwoPagesAndCreditsTheirPrices) {
    seedInventory();
    store().setIntegerForKey(kUserHonors, 1200);
    AllItemScene* inv = open();
    ASSERT_TRUE(touchNode(inv->ListBtItem[1]));  // boot 21: 620
    ASSERT_TRUE(touchNode(inv->BtTapRight));
    ASSERT_TRUE(touchNode(inv->ListBtItem[4]));  // glove of level 9: 212
    ASSERT_TRUE(touchNode(inv->BtSell));
    EXPECT_FALSE(inv->BtClose->isEnabled());
    // The box needs time to grow before its buttons take taps; tests that answer it normally wait
    // these 0.3 s.
    advance(0.3f);
    ASSERT_TRUE(Live(inv->Message.Ok));

    // Cancel keeps the selection as it was.
    ASSERT_TRUE(touchNode(inv->Message.Cancel));
    advance(0.2f);
    EXPECT_EQ(inv->ListSellId.size(), 2u);
    // 620 + 212 = 832, unchanged by the cancelled question.
    EXPECT_EQ(inv->HonorSell, 832);
    EXPECT_TRUE(inv->BtClose->isEnabled());

    // Taken before the sale, which empties the list of selected IDs.
    const int glove = inv->ListSellId[1];
    ASSERT_TRUE(touchNode(inv->BtSell));
    advance(0.3f);
    ASSERT_TRUE(touchNode(inv->Message.Ok));
    advance(0.2f);
    EXPECT_EQ(honors(), 1200 + 832);
    EXPECT_EQ(inv->Honors, 2032);
    EXPECT_EQ(inv->Money.LbHonors->getString(), "2032");
    EXPECT_EQ(inv->LbHonorSell->getString(), "0");
    EXPECT_TRUE(inv->ListSellId.empty());
    EXPECT_EQ(column("SELECT COUNT(*) FROM DataItem WHERE ID IN (21, " + std::to_string(glove) + ")"),
              std::vector<std::string>{"0"});
    // 33 seeded rows less 2. The worn armor and the classless boot are still counted here, though
    // not in the 29 items listed below.
    EXPECT_EQ(column("SELECT COUNT(*) FROM DataItem"), std::vector<std::string>{"31"});
    EXPECT_EQ(inv->ListItemByType.size(), 29u);
    // The sale was made from page 1; the list is rebuilt and shown from its first page, with its
    // first item in the detail.
    EXPECT_EQ(inv->PageIndex, 0);
    EXPECT_EQ(inv->ItemSelect.ID, 31);
    EXPECT_TRUE(inv->BtClose->isEnabled());
    EXPECT_FALSE(inv->Message.Ok->isVisible());
}

TEST_F(AllItemTest, TheButtonsAndTheGridAreLaidOutAsBuilt) {
    AllItemScene* inv = open();  // an empty list: no arrows, every slot empty
    std::vector<NodeRow> rows = {
        {"close", inv->BtClose, "CloseBt.png", "", 1292, 729, 0.75f, 0.75f, 0, 0.5f, true, 255},
        {"left", inv->BtTapLeft, "TapLeft.png", "", 382, 414, 1, 1, 0, 0.5f, false, 255},
        {"right", inv->BtTapRight, "TapRight.png", "", 1237, 414, 1, 1, 0, 0.5f, false, 255},
        {"craft", inv->BtCraft, "CraftBt.png", "", 155.5f, 192, 1, 1, 0, 0.5f, true, 255},
        {"mix", inv->BtMix, "MixBt.png", "", 155.5f, 117.5f, 1, 1, 0, 0.5f, true, 255},
        {"all", inv->BtAllItem, "AllItemBtClick.png", "", 404, 667.7f, 1, 1, 0, 0.5f, false, 255},
        {"glove", inv->BtGlove, "GloveBt.png", "", 540, 667.7f, 1, 1, 0, 0.5f, true, 255},
        {"armor", inv->BtArmor, "ArmorBt.png", "", 676, 667.7f, 1, 1, 0, 0.5f, true, 255},
        {"boot", inv->BtBoot, "BootBt.png", "", 811.5f, 667.7f, 1, 1, 0, 0.5f, true, 255},
        {"glimsor", inv->BtGlimsor, "GlimsorBt.png", "", 948, 667.7f, 1, 1, 0, 0.5f, true, 255},
        {"earring", inv->BtEarring, "EarringBt.png", "", 1084, 667.7f, 1, 1, 0, 0.5f, true, 255},
        {"ki meter", inv->BtKiMeter, "KiMeterBt.png", "", 1219.5f, 667.7f, 1, 1, 0, 0.5f, true, 255},
        {"sell", inv->BtSell, "SellBt.png", "", 1187, 144, 1, 1, 0, 0.5f, true, 255},
        {"clear", inv->BtClear, "ClearItemBt.png", "", 867, 144, 1, 1, 0, 0.5f, true, 255},
    };
    // The columns are not evenly spaced: the first four are 150 apart, the fifth stands 160 from
    // the fourth.
    const float columns[] = {507, 657, 807, 957, 1117};
    const float lines[] = {564, 414, 264};
    ASSERT_EQ(inv->ListBtItem.size(), 15u);
    ASSERT_EQ(inv->ListSelected.size(), 15u);
    std::vector<NodeRow> marks;
    for (size_t k = 0; k < 15; ++k) {
        rows.push_back({"slot", inv->ListBtItem[k], "Slots.png", "", columns[k % 5], lines[k / 5], 0.7f, 0.7f, 0, 0.5f,
                        true, 255});
        marks.push_back({"mark", inv->ListSelected[k], "ItemSelected.png", "", columns[k % 5], lines[k / 5], 0.7f, 0.7f,
                         0, 0.5f, false, 255});
    }
    // Buttons and slots hang in the menu, the marks directly on the screen. ExpectNodeRows checks
    // against one parent, so they need separate lists.
    ExpectNodeRows(rows, inv->MenuMain);
    ExpectNodeRows(marks, inv);
    for (engine::MenuItemImage* slot : inv->ListBtItem) EXPECT_FALSE(slot->isEnabled()) << "an empty slot";
}

TEST_F(AllItemTest, ThePanelsAndTheSaleTotalAreLaidOutAsBuilt) {
    AllItemScene* inv = open();
    // Finds a label by its exact text and takes the first match. Without a match it gives nullptr,
    // which ExpectNodeRows reports under the row's name.
    auto labelled = [this](const std::string& text) -> engine::Node* {
        const auto found = findAll([&](const engine::Node* node) {
            const auto* label = dynamic_cast<const engine::Label*>(node);
            return label != nullptr && label->getString() == text;
        });
        return found.empty() ? nullptr : found.front();
    };
    auto pictured = [this](const char* picture) { return findByPicture(picture); };
    // The anchors matter for the texts: "Received" starts at its x with anchor 0, while the total
    // ends at its x with anchor 1 and so grows to the left as the number gets longer.
    std::vector<NodeRow> rows = {
        {"menu panel", pictured("BgMenu.png"), "BgMenu.png", "", 812, 416, 1, 1, 0, 0.5f, true, 255},
        {"item panel", pictured("BgItem.png"), "BgItem.png", "", 812, 399, 1, 1, 0, 0.5f, true, 255},
        {"sale panel", pictured("BgSellItem.png"), "BgSellItem.png", "", 812, 149, 1, 1, 0, 0.5f, true, 255},
        {"received", labelled("Received"), "Received", "fonts/GoldFont.fnt", 357, 144, 0.9f, 0.75f, 0, 0, true, 255},
        {"sale bar", pictured("BarSell.png"), "BarSell.png", "", 677, 146, 1, 1, 0, 0.5f, true, 255},
        {"sale total", inv->LbHonorSell, "0", "fonts/GoldFont.fnt", 737, 144, 0.72f, 0.6f, 0, 1, true, 255},
        {"tab strip", pictured("MenuAllItem.png"), "MenuAllItem.png", "", 812, 667.7f, 1, 1, 0, 0.5f, true, 255},
        {"title plate", pictured("Bgtitle.png"), "Bgtitle.png", "", 462, 736, 1, 1, 0, 0.5f, true, 255},
        {"title", labelled("Inventory"), "Inventory", "fonts/GoldFont.fnt", 462, 736, 0.85f, 0.65f, 0, 0.5f, true, 255},
        {"detail panel", pictured("BgInfoItem.png"), "BgInfoItem.png", "", 155, 536, 1, 1, 0, 0.5f, true, 255},
        {"door panel", pictured("BgMenuItem.png"), "BgMenuItem.png", "", 155, 190, 1, 1, 0, 0.5f, true, 255},
    };
    AddDetailRows(rows, inv->Detail);
    ExpectNodeRows(rows, inv);
    // Picks the icon by picture and exact place, and the count of one also fails if it were drawn
    // there twice.
    const auto stars = findAll([](const engine::Node* node) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite != nullptr && sprite->getResourceName() == "StarBar.png" && node->getPositionX() == 757 &&
               node->getPositionY() == 146;
    });
    EXPECT_EQ(stars.size(), 1u) << "the sale total's honors icon";
}

TEST_F(AllItemTest, TheConfirmationBoxIsLaidOutAndHoldsTheScreensButtonsWhileOpen) {
    seedInventory();
    AllItemScene* inv = open();
    const MessageBox& box = inv->Message;
    struct Row {
        const char* name;
        const engine::Node* node;
        const char* look;  // picture or text
        float x, y, scaleX, scaleY;
        int z;
    };
    // These are the values of the closed box. The panel rests at scale 0, from which it grows once
    // the box opens.
    const Row rows[] = {
        {"dim", box.Dim, "BgBlack.png", 667, 384, 1, 20, 200},
        {"panel", box.Panel, "BgMessage.png", 797, 404, 0, 0, 100},
        {"sign", box.Sign, "Warning.png", 797, 539, 0.65f, 0.65f, 100},
        {"line 1", box.Line1, "Do You Want Sell This Items?", 807, 444, 0.9f, 0.75f, 100},
        {"line 2", box.Line2, "Are You Sure ?", 807, 384, 0.9f, 0.75f, 100},
        {"ok", box.Ok, "OkBt.png", 707, 294, 1, 1, 0},
        {"cancel", box.Cancel, "CancelBt.png", 912, 294, 1, 1, 0},
    };
    // Whatever is neither a label nor a button is cast to a sprite without a check, so a node
    // added to the rows has to be one of these three kinds.
    auto look = [](const engine::Node* node) -> std::string {
        if (const auto* label = dynamic_cast<const engine::Label*>(node)) return label->getString();
        if (const auto* button = dynamic_cast<const engine::MenuItemImage*>(node)) return button->getNormalImageName();
        return static_cast<const engine::Sprite*>(node)->getResourceName();
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.node, nullptr);
        EXPECT_EQ(look(row.node), row.look);
        EXPECT_FLOAT_EQ(row.node->getPositionX(), row.x);
        EXPECT_FLOAT_EQ(row.node->getPositionY(), row.y);
        EXPECT_FLOAT_EQ(row.node->getScaleX(), row.scaleX);
        EXPECT_FLOAT_EQ(row.node->getScaleY(), row.scaleY);
        EXPECT_EQ(row.node->getLocalZOrder(), row.z);
        EXPECT_FALSE(row.node->isVisible());
    }
    EXPECT_EQ(box.Dim->getOpacity(), 60);
    // Ok and Cancel have depth 0 only within this menu; its own 110 is what lifts them over the
    // panel at 100.
    EXPECT_EQ(box.Menu->getLocalZOrder(), 110);
    EXPECT_EQ(box.Ok->getParent(), box.Menu);
    EXPECT_FALSE(box.Ok->isEnabled());

    // While the box is open the screen's buttons wait, the grid slots stay
    // live (a tap still toggles the selection) and Ok sells what is selected
    // then; the box's own timeline is the shared box's.
    ASSERT_TRUE(touchNode(inv->ListBtItem[0]));
    ASSERT_TRUE(touchNode(inv->BtSell));
    EXPECT_TRUE(box.Dim->isVisible());
    for (const engine::MenuItemImage* button :
         {inv->BtClose, inv->BtSell, inv->BtClear, inv->BtCraft, inv->BtMix, inv->BtGlove}) {
        EXPECT_FALSE(button->isEnabled());
    }
    advance(0.3f);
    // The panel ends wider than high, 1.2 by 1.0, once the 0.3 s have passed.
    EXPECT_FLOAT_EQ(box.Panel->getScaleX(), 1.2f);
    EXPECT_FLOAT_EQ(box.Panel->getScaleY(), 1.0f);
    EXPECT_TRUE(Live(box.Ok));
    EXPECT_TRUE(Live(box.Cancel));
    ASSERT_TRUE(touchNode(inv->ListBtItem[1]));
    EXPECT_EQ(inv->ListSellId.size(), 2u);

    // Cancel gives the buttons back at once.
    ASSERT_TRUE(touchNode(box.Cancel));
    // No frame runs between the tap and this check, so the release must happen in the tap itself
    // and not at the end of a closing animation.
    EXPECT_TRUE(inv->BtClose->isEnabled());
    EXPECT_TRUE(Live(inv->BtGlove));
    EXPECT_EQ(inv->ListSellId.size(), 2u);
}

TEST_F(AllItemTest, AFailingDeleteSellsNothingAndSaysSo) {
    seedInventory();
    store().setIntegerForKey(kUserHonors, 500);
    AllItemScene* inv = open();
    // The trigger makes the delete of a boot fail while other rows can go. It is created after the
    // screen has read its list, so the failure comes only with the sale.
    sql("CREATE TRIGGER keep_boots BEFORE DELETE ON DataItem WHEN OLD.ItemType = 'Boot' "
        "BEGIN SELECT RAISE(ABORT, 'locked'); END");
    ASSERT_TRUE(touchNode(inv->ListBtItem[0]));  // the earring would go first
    ASSERT_TRUE(touchNode(inv->ListBtItem[1]));  // then the boot fails
    ASSERT_TRUE(touchNode(inv->BtSell));
    advance(0.3f);
    ASSERT_TRUE(touchNode(inv->Message.Ok));
    advance(0.2f);
    EXPECT_EQ(honors(), 500);
    EXPECT_EQ(inv->Honors, 500);
    // Both rows must be left. The earring is not guarded by the trigger, so its survival shows
    // that a sale is undone as a whole and not kept up to the failing item.
    EXPECT_EQ(column("SELECT COUNT(*) FROM DataItem WHERE ID IN (21, 31)"), std::vector<std::string>{"2"});
    EXPECT_EQ(inv->ListItemByType.size(), 31u);
    // The screen keeps its list and its selection, so the player can try again without choosing
    // anew.
    EXPECT_EQ(inv->ListSellId.size(), 2u);
    ExpectNotSavedBox(inv->Message);
    EXPECT_FALSE(Live(inv->Message.Cancel)) << "the notice answers with Ok alone";

    // The lock is gone before the notice is answered: its Ok only closes it.
    sql("DROP TRIGGER keep_boots");
    ASSERT_TRUE(touchNode(inv->Message.Ok));
    advance(0.2f);
    EXPECT_EQ(honors(), 500) << "Ok on \"Nothing Was Changed.\" sold";
    EXPECT_EQ(column("SELECT COUNT(*) FROM DataItem WHERE ID IN (21, 31)"), std::vector<std::string>{"2"});
    EXPECT_EQ(inv->ListSellId.size(), 2u);
    EXPECT_FALSE(inv->Message.IsOpen());
    EXPECT_TRUE(inv->BtClose->isEnabled());

    // The same selection sells on the next try.
    ASSERT_TRUE(touchNode(inv->BtSell));
    // The notice used the same box, so its texts and its missing Cancel have to be set back to
    // those of the question.
    advance(0.3f);
    EXPECT_EQ(inv->Message.Line1->getString(), "Do You Want Sell This Items?");
    EXPECT_TRUE(Live(inv->Message.Cancel));
    ASSERT_TRUE(touchNode(inv->Message.Ok));
    // Read directly after the tap: the payment is stored by the tap on Ok and does not wait for
    // the box to close.
    EXPECT_EQ(honors(), 500 + 56800 + 620);
}

// The back key refused over the open sale box: the notice grows over the
// question, and the question's Ok and Cancel, tapped while it grows, answer
// nothing: the notice is read before anything closes it.
TEST_F(AllItemTest, ANoticeOverTheOpenSaleBoxIsReadBeforeItIsAnswered) {
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "Ok" : "Cancel");
        seedInventory();
        // Leaving the screen clears this flag, which gives the back key a write that the failing
        // settings can refuse.
        store().setBoolForKey(kUserIsCharacter, true);
        AllItemScene* inv = open();
        ASSERT_TRUE(touchNode(inv->ListBtItem[0]));
        ASSERT_TRUE(touchNode(inv->BtSell));
        advance(0.3f);
        {
            // The refusal lasts only for this block; the key press and the frame that handles it
            // have to fall inside.
            engine::test::FailingStore full(engine::test::FailingStore::Files::Settings);
            pressBack();
            step();
        }
        // The tap is refused by the button itself, as touchNode's result shows, and is not merely
        // without effect.
        EXPECT_FALSE(touchNode(ok ? inv->Message.Ok : inv->Message.Cancel)) << "answered while it grows";
        advance(0.3f);
        ExpectNotSavedBox(inv->Message);
        EXPECT_EQ(inv->ListItemByType.size(), 31u) << "nothing sold";
        reopen();
        // The second pass seeds the same IDs again, so the rows of the first have to go.
        sql("DELETE FROM DataItem");
    }
}

class SaleNotStored : public AllItemTest, public ::testing::WithParamInterface<RefusedWrite> {};

// Runs a whole sale up to Ok with the stores intact, then refuses the writes for that one tap.
// Afterwards the screen and the reopened stores must both show the state before the sale: 500
// honors, 31 items listed and both chosen rows present.
TEST_P(SaleNotStored, ShowsNothingSoldAndARestartFindsEverything) {
    const RefusedWrite& refused = GetParam();
    seedInventory();
    store().setIntegerForKey(kUserHonors, 500);
    AllItemScene* inv = open();
    ASSERT_TRUE(touchNode(inv->ListBtItem[0]));  // the earring, 56800
    ASSERT_TRUE(touchNode(inv->ListBtItem[1]));  // boot 21, 620
    ASSERT_TRUE(touchNode(inv->BtSell));
    advance(0.3f);
    engine::LogRecorder log;
    {
        // Created only now, because seeding and opening need a working database. It ends before
        // the restart below, which has to read normally.
        engine::test::FailingStore failing(refused.files, refused.kind);
        ASSERT_TRUE(touchNode(inv->Message.Ok));
        advance(0.2f);
    }
    EXPECT_EQ(inv->Message.Line1->getString(), kNotSavedLine1);
    EXPECT_EQ(inv->Message.Line2->getString(), kNotSavedLine2);
    EXPECT_TRUE(Live(inv->Message.Ok));
    EXPECT_FALSE(Live(inv->Message.Cancel));
    EXPECT_EQ(inv->Honors, 500);
    EXPECT_EQ(inv->Money.LbHonors->getString(), "500");
    // 56800 + 620 is still offered, as the selection was kept.
    EXPECT_EQ(inv->LbHonorSell->getString(), "57420");
    EXPECT_EQ(inv->ListItemByType.size(), 31u);
    EXPECT_EQ(inv->ListSellId.size(), 2u);
    EXPECT_TRUE(LoggedError(log, "the sale of 2 items was not stored"));

    // Closing the settings and resetting the director imitates a restart: the new screen has to
    // build its state from what was stored, not from what the old one still held.
    store().close();
    reopen();
    inv = open();
    EXPECT_EQ(inv->Honors, 500);
    EXPECT_EQ(honors(), 500);
    EXPECT_EQ(inv->ListItemByType.size(), 31u);
    EXPECT_EQ(column("SELECT COUNT(*) FROM DataItem WHERE ID IN (21, 31)"), std::vector<std::string>{"2"});
}
// Uses only the refusals that reach the game database, three of the four. A refusal of the
// settings alone delays the payment instead of stopping the sale, so these expectations would not
// hold for it.
INSTANTIATE_TEST_SUITE_P(EachRefusedWrite, SaleNotStored, ::testing::ValuesIn(DeliveryRefusals()),
                         RowName<RefusedWrite>);

// The price is worked out for the rows a sale removes and not taken from the total on show, which
// here still includes the missing earring.
TEST_F(AllItemTest, OnlyTheRowsReallyDeletedArePaidFor) {
    seedInventory();
    store().setIntegerForKey(kUserHonors, 0);
    AllItemScene* inv = open();
    ASSERT_TRUE(touchNode(inv->ListBtItem[0]));  // the earring, 56800
    ASSERT_TRUE(touchNode(inv->ListBtItem[1]));  // boot 21, 620
    sql("DELETE FROM DataItem WHERE ID = 31");   // gone behind the screen's back
    ASSERT_TRUE(touchNode(inv->BtSell));
    advance(0.3f);
    ASSERT_TRUE(touchNode(inv->Message.Ok));
    // 57420 was selected, but only boot 21 was there to be deleted.
    EXPECT_EQ(honors(), 620);
    // The list is read anew after the sale, so the earring is gone from it as well: 31 - 2 = 29.
    EXPECT_EQ(inv->ListItemByType.size(), 29u);
}

TEST_F(AllItemTest, SellWithNothingSelectedDoesNothing) {
    seedInventory();
    AllItemScene* inv = open();
    // Drops what was played up to here, so the last check covers only the tap on sell, which must
    // not even click.
    audio().clear();
    ASSERT_TRUE(touchNode(inv->BtSell));
    advance(0.3f);
    EXPECT_FALSE(inv->Message.Panel->isVisible());
    EXPECT_TRUE(inv->BtClose->isEnabled());
    EXPECT_TRUE(audio().effectsPlayed().empty());
}

// ------------------------------------------------------------- doors

TEST_F(AllItemTest, CloseAndBackGoByIsCharacter) {
    struct Case {
        bool isCharacter;
        bool backKey;
        const char* screen;
    };
    const Case cases[] = {
        {true, false, "CharacterScene"}, {true, true, "CharacterScene"}, {false, false, "Home"}, {false, true, "Home"}};
    for (const Case& c : cases) {
        store().setBoolForKey(kUserIsCharacter, c.isCharacter);
        AllItemScene* inv = open();
        ASSERT_NE(inv, nullptr);
        if (c.backKey) {
            pressBack();
        } else {
            ASSERT_TRUE(touchNode(inv->BtClose));
        }
        // The new scene is running only after a frame, so the check has to wait for it.
        step();
        EXPECT_EQ(screenOf(runningScene()), c.screen) << c.isCharacter << c.backKey;
        EXPECT_FALSE(store().getBoolForKey(kUserIsCharacter));
        reopen();
    }
}

TEST_F(AllItemTest, DoorsOpenCraftingMixingAndTheShopTabs) {
    struct Case {
        // An index instead of a node, because the nodes exist only once the screen of that pass is
        // open.
        int door;
        const char* screen;
        int shopTab;  // 1 gems, 2 honors
    };
    for (const Case c : {Case{0, "CraftScene", 0}, {1, "MixItemScene", 0}, {2, "ShopScene", 2}, {3, "ShopScene", 1}}) {
        AllItemScene* inv = open();
        // The honors and gem plates of the header open the same shop on different tabs, so the
        // screen's name alone would not tell them apart.
        engine::Node* doors[] = {inv->BtCraft, inv->BtMix, inv->Money.HonorBar, inv->Money.GemBar};
        ASSERT_TRUE(touchNode(doors[c.door]));
        step();
        EXPECT_EQ(screenOf(runningScene()), c.screen) << c.door;
        if (c.shopTab != 0) {
            const ShopScene* shop = screen<ShopScene>();
            ASSERT_NE(shop, nullptr);
            EXPECT_EQ(shop->IsGemShop(), c.shopTab == 1) << c.door;
            EXPECT_EQ(shop->IsHonorShop(), c.shopTab == 2) << c.door;
        }
        reopen();
    }
}

// ------------------------------------------------------------- tutorial

TEST_F(AllItemTest, TheTutorialTypesThreeHintsThenFreesTheButtons) {
    seedInventory();
    store().setIntegerForKey(kUserTutItem, 1);
    RecordingAdHost host;
    host.trueQueries = {};
    AllItemScene* inv = open();
    ASSERT_NE(inv->Tutorial.Hint, nullptr);
    EXPECT_FALSE(inv->BtClose->isEnabled());
    EXPECT_FALSE(inv->BtSell->isEnabled());
    EXPECT_FALSE(inv->BtGlove->isEnabled());
    EXPECT_FALSE(inv->BtTapRight->isEnabled());
    // Checks that merely opening the screen with the lesson pending does not ask for this banner.
    for (const std::string& call : host.calls) EXPECT_NE(call, "loadBannerBot");

    advance(0.45f);
    EXPECT_EQ(inv->Tutorial.Dim->getOpacity(), 200);
    EXPECT_EQ(inv->Tutorial.Hint->getString(), "Now You Are In Inventory.");
    // A grid tap still works meanwhile.
    ASSERT_TRUE(touchNode(inv->ListBtItem[0]));
    EXPECT_EQ(inv->ListSellId.size(), 1u);
    advance(2.5f);  // 2.95 s
    EXPECT_EQ(inv->Tutorial.Hint->getString(), "You Can Sell Item To Get More Honors.");
    advance(2.5f);  // 5.45 s
    EXPECT_EQ(inv->Tutorial.Hint->getString(), "Or You Can Craft Of Mix To Get New Item.");
    // Still 1 during the last hint: the lesson counts as seen only when it has run to its end.
    EXPECT_EQ(store().getIntegerForKey(kUserTutItem), 1);
    EXPECT_FALSE(inv->BtSell->isEnabled());
    advance(2.2f);  // 7.65 s
    EXPECT_FALSE(inv->Tutorial.Hint->isVisible());
    // The hint is hidden first and the buttons follow a moment later, so at 7.65 s they must still
    // be held.
    EXPECT_FALSE(inv->BtSell->isEnabled());
    advance(0.1f);  // 7.75 s
    // The stored step and the screen's own copy are cleared together with the release of the
    // buttons.
    EXPECT_EQ(store().getIntegerForKey(kUserTutItem), 0);
    EXPECT_EQ(inv->TutItem, 0);
    EXPECT_TRUE(inv->BtSell->isEnabled());
    EXPECT_TRUE(inv->BtClose->isEnabled());
    EXPECT_TRUE(inv->BtTapRight->isEnabled());
    EXPECT_FALSE(inv->Tutorial.Dim->isVisible());

    reopen();
    inv = open();
    // On a later visit the lesson is not built at all, so its nodes are null and code that touches
    // them has to check.
    EXPECT_EQ(inv->Tutorial.Hint, nullptr);
    EXPECT_TRUE(inv->BtClose->isEnabled());
}

// The sale's box and the lesson hold the same named buttons; under either a
// filled grid slot still toggles its item and a plate still opens the shop,
// and once it ends every button is back, the hidden "All" tab and the empty
// slots aside.
TEST_F(AllItemTest, TheBoxAndTheLessonHoldTheirButtonsAndLeaveTheFilledSlotsAndThePlatesLive) {
    using engine::test::LiveOf;
    for (const bool lesson : {true, false}) {
        SCOPED_TRACE(lesson ? "the lesson" : "the sale box");
        sql("DELETE FROM DataItem");
        // With 16 items the first page is full, which makes slot 15 a filled one and gives the
        // right arrow a page to go to.
        for (int id = 1; id <= 16; ++id) addItem(id, 1, "White", "Glove", id);  // two pages
        store().setIntegerForKey(kUserTutItem, lesson ? 1 : 0);
        AllItemScene* inv = open();
        // The list includes two buttons that are never live in this test: the left arrow, as page
        // 0 is shown, and "All", as it is the current tab. Neither may be switched on when the
        // others are released.
        const std::vector<engine::test::NamedButton> buttons = {{"close", inv->BtClose},
                                                                {"craft", inv->BtCraft},
                                                                {"mix", inv->BtMix},
                                                                {"sell", inv->BtSell},
                                                                {"clear", inv->BtClear},
                                                                {"left", inv->BtTapLeft},
                                                                {"right", inv->BtTapRight},
                                                                {"all", inv->BtAllItem},
                                                                {"glove", inv->BtGlove},
                                                                {"kimeter", inv->BtKiMeter},
                                                                {"slot 1", inv->ListBtItem[0]},
                                                                {"slot 15", inv->ListBtItem[14]},
                                                                {"honors", inv->Money.Plates().at(0)},
                                                                {"gems", inv->Money.Plates().at(1)}};
        if (!lesson) {
            // Sell does nothing without a selection, so one item has to be chosen for the box to
            // open.
            ASSERT_TRUE(touchNode(inv->ListBtItem[0]));
            ASSERT_TRUE(touchNode(inv->BtSell));
            advance(0.3f);
            ASSERT_TRUE(Live(inv->Message.Cancel));
        } else {
            advance(1.0f);
        }
        EXPECT_EQ(LiveOf(buttons), (std::vector<std::string>{"slot 1", "slot 15", "honors", "gems"}));
        if (lesson) {
            // 1 + 7 = 8 s, past the 7.75 s at which the lesson lets the buttons go.
            advance(7.0f);  // past the last hint
        } else {
            ASSERT_TRUE(touchNode(inv->Message.Cancel));
        }
        // Releasing must restore what each button was before and not simply enable everything,
        // hence no "left" and no "all" here.
        EXPECT_EQ(LiveOf(buttons), (std::vector<std::string>{"close", "craft", "mix", "sell", "clear", "right", "glove",
                                                             "kimeter", "slot 1", "slot 15", "honors", "gems"}));
        reopen();
    }
}

// The lesson is marked as done only at its end, so leaving after 3 s keeps the stored step at 1
// and the next visit starts again from the first hint.
TEST_F(AllItemTest, LeavingDuringTheTutorialShowsItAgainNextTime) {
    store().setIntegerForKey(kUserTutItem, 1);
    open();
    advance(3.0f);
    pressBack();
    step();
    EXPECT_EQ(store().getIntegerForKey(kUserTutItem), 1);
    reopen();
    AllItemScene* inv = open();
    ASSERT_NE(inv->Tutorial.Hint, nullptr);
    advance(0.3f);
    EXPECT_EQ(inv->Tutorial.Hint->getString(), "Now You Are In Inventory.");
}

// ------------------------------------------------------------- hurried taps

TEST_F(AllItemTest, AnItemPutOnAHeroMeanwhileIsNeitherSoldNorPaidFor) {
    seedInventory();
    store().setIntegerForKey(kUserHonors, 0);
    AllItemScene* inv = open();
    ASSERT_TRUE(touchNode(inv->ListBtItem[1]));  // boot 21, 620
    ASSERT_TRUE(touchNode(inv->ListBtItem[2]));  // boot 22, 620
    // Another screen puts boot 21 on the hero after this list was read.
    sql("UPDATE DataItem SET Used = 'Yes', HeroUsed = 'Hero' WHERE ID = 21");
    // The hero's side of the link as well, so that the last check can show the hero and the row
    // still agree.
    sql("UPDATE DataHero SET BootID = 21 WHERE HeroName = 'Hero'");
    ASSERT_TRUE(touchNode(inv->BtSell));
    advance(0.3f);
    ASSERT_TRUE(touchNode(inv->Message.Ok));
    EXPECT_EQ(honors(), 620) << "only boot 22 is paid for";
    EXPECT_EQ(column("SELECT GROUP_CONCAT(ID) FROM DataItem WHERE ID IN (21, 22)"), std::vector<std::string>{"21"});
    EXPECT_EQ(column("SELECT BootID FROM DataHero WHERE HeroName = 'Hero'"), std::vector<std::string>{"21"})
        << "the hero wears a row that is still there";
}

// Two taps can land before the next frame, while the box's Ok is still on the screen. The first
// tap decides: once the box is cancelled or the screen is being left, a following Ok must neither
// delete nor pay.
TEST_F(AllItemTest, OkTappedInTheFrameOfCancelOrOfADoorSellsNothing) {
    struct Case {
        const char* name;
        // A function, because the node belongs to a screen that is opened later, once for each
        // case.
        std::function<engine::Node*(AllItemScene*)> first;
        const char* screenAfter;
    };
    const Case cases[] = {
        {"Cancel", [](AllItemScene* inv) { return inv->Message.Cancel; }, "AllItemScene"},
        {"the honors plate", [](AllItemScene* inv) { return inv->Money.HonorBar; }, "ShopScene"},
        {"the gems plate", [](AllItemScene* inv) { return inv->Money.GemBar; }, "ShopScene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM DataItem");
        seedInventory();
        store().setIntegerForKey(kUserHonors, 0);
        AllItemScene* inv = open();
        ASSERT_TRUE(touchNode(inv->ListBtItem[1]));  // boot 21, 620
        ASSERT_TRUE(touchNode(inv->BtSell));
        advance(0.3f);
        ASSERT_TRUE(Live(inv->Message.Ok));
        audio().clear();
        ASSERT_TRUE(touchNode(c.first(inv)));
        // The result is ignored on purpose: whether the button takes the tap does not matter, only
        // that nothing is sold.
        touchNode(inv->Message.Ok);  // the same frame
        step();
        EXPECT_EQ(screenOf(runningScene()), std::string(c.screenAfter));
        EXPECT_EQ(honors(), 0);
        EXPECT_EQ(column("SELECT COUNT(*) FROM DataItem WHERE ID = 21"), std::vector<std::string>{"1"});
        // The sound of a completed sale; hearing it would mean that Ok was acted on.
        for (const std::string& effect : audio().effectsPlayed()) EXPECT_NE(effect, "Collect.mp3");
        reopen();
    }
}

TEST_F(AllItemTest, TheTutorialsDimCoversTheCurrencyHeaderAndTheHeaderCoversItsPlates) {
    store().setIntegerForKey(kUserTutItem, 1);
    AllItemScene* inv = open();
    ASSERT_NE(inv->Tutorial.Dim, nullptr);
    // Gives a node's place among the screen's direct children, or -1 if it is not one. A header
    // node that hangs elsewhere thus fails the comparison with the menu, whose place is at least
    // 0.
    auto drawn = [inv](const engine::Node* node) {
        const auto& children = inv->getChildren();
        for (size_t i = 0; i < children.size(); ++i) {
            if (children.at(i) == node) return static_cast<int>(i);
        }
        return -1;
    };
    const int dim = drawn(inv->Tutorial.Dim);
    const int menu = drawn(inv->MenuMain);  // holds the two plates
    ASSERT_GE(dim, 0);
    ASSERT_GE(menu, 0);
    // The casts give the list a single element type, since icons and labels are different classes.
    for (const engine::Node* node :
         {static_cast<const engine::Node*>(inv->Money.IconHonor), static_cast<const engine::Node*>(inv->Money.IconGem),
          static_cast<const engine::Node*>(inv->Money.LbHonors), static_cast<const engine::Node*>(inv->Money.LbGems)}) {
        const int at = drawn(node);
        EXPECT_GT(at, menu) << "drawn over the plates";
        EXPECT_LT(at, dim) << "drawn under the tutorial's dim";
        // Equal depth leaves the order among the children to decide what covers what, so a header
        // node must not be raised by its depth.
        EXPECT_EQ(node->getLocalZOrder(), 0);
    }
}

TEST_F(AllItemTest, AnEquipTappedInTheFrameOfTheInventoryDoorIsNotHeard) {
    addItem(1, 1, "White", "Glove");  // sells for 112
    // Empties every equipment slot of the heroes, so a glove ID other than 0 later can come only
    // from the tap on equip.
    sql("UPDATE DataHero SET GloveID = 0, ArmorID = 0, BootID = 0, GlimsorID = 0, EarringID = 0, KiMeterID = 0");
    store().setIntegerForKey(kUserHonors, 0);
    store().setStringForKey(kUserLastHero, "Hero");
    runScene(CharacterScene::createScene());
    step();
    auto* equip = screen<CharacterScene>();
    ASSERT_NE(equip, nullptr);
    ASSERT_GE(equip->ItemsOnPage, 1);
    ASSERT_TRUE(Live(equip->BtEquip)) << "the first item is offered at once";
    // This tap starts the change to the inventory, and the equip tap that follows comes before any
    // frame has run.
    ASSERT_TRUE(touchNode(equip->BtItem));
    touchNode(equip->BtEquip);  // the same frame: the equipment screen is leaving
    step();
    AllItemScene* inv = screen<AllItemScene>();
    ASSERT_NE(inv, nullptr);
    // Joins the glove with the hero's row, giving the item's mark and the hero's slot in one text:
    // "No 0" means neither side was changed.
    EXPECT_EQ(column("SELECT Used || ' ' || GloveID FROM DataItem, DataHero WHERE DataItem.ID = 1 AND "
                     "HeroName = 'Hero'"),
              std::vector<std::string>{"No 0"})
        << "nothing was put on";
    // A worn glove would not be listed, so finding and selling it for 112 confirms that it stayed
    // free.
    ASSERT_EQ(inv->ListItemByType.size(), 1u);
    ASSERT_TRUE(touchNode(inv->ListBtItem[0]));
    ASSERT_TRUE(touchNode(inv->BtSell));
    advance(0.3f);
    ASSERT_TRUE(touchNode(inv->Message.Ok));
    EXPECT_EQ(honors(), 112);
    EXPECT_EQ(column("SELECT COUNT(*) FROM DataItem"), std::vector<std::string>{"0"});
}

// The steps run on one screen and build on each other, so their order matters: Clear empties the
// selection for the silent sell, and Cancel keeps the one that Ok then sells. The back key comes
// last because it leaves the screen.
TEST_F(AllItemTest, EachHandlerPlaysItsOwnSoundAndNoneWithTheMusicOff) {
    using Effects = std::vector<std::string>;
    const Effects click = {"BtClick.mp3"};
    const Effects pick = {"Select.mp3"};
    for (const bool music : {true, false}) {
        SCOPED_TRACE(music ? "music on" : "music off");
        // The first pass sells a boot, so the rows are seeded anew for the second.
        sql("DELETE FROM DataItem");
        seedInventory();
        store().setBoolForKey(kUserMusic, music);
        AllItemScene* inv = open();
        const std::vector<SoundStep> steps = {
            {"a tab", [&] { touchNode(inv->BtGlove); }, click},
            {"the All tab", [&] { touchNode(inv->BtAllItem); }, click},
            {"a slot", [&] { touchNode(inv->ListBtItem[0]); }, pick},
            {"the right arrow", [&] { touchNode(inv->BtTapRight); }, click},
            {"the left arrow", [&] { touchNode(inv->BtTapLeft); }, click},
            {"Clear", [&] { touchNode(inv->BtClear); }, click},
            {"Sell with nothing chosen", [&] { touchNode(inv->BtSell); }, {}},
            {"Sell",
             [&] {
                 touchNode(inv->ListBtItem[1]);
                 // Choosing the item plays a sound of its own; clearing it leaves only the one
                 // made by sell.
                 audio().clear();
                 touchNode(inv->BtSell);
             },
             {"Warning.mp3"}},
            {"Cancel",
             [&] {
                 // Waits for the box opened by the step before, as its buttons take no taps until
                 // it has grown.
                 advance(0.3f);
                 touchNode(inv->Message.Cancel);
             },
             click},
            {"Ok",
             [&] {
                 // The boot chosen two steps earlier is still selected after Cancel, so sell can
                 // ask again at once.
                 touchNode(inv->BtSell);
                 advance(0.3f);
                 audio().clear();
                 touchNode(inv->Message.Ok);
             },
             {"Collect.mp3"}},
            {"the back key", [&] { pressBack(); }, {}},
        };
        ExpectSoundSteps(audio(), steps, music);
        reopen();
    }
}

TEST_F(AllItemTest, EachTabHidesItselfAndBringsTheOtherSixBack) {
    seedInventory();
    AllItemScene* inv = open();
    const std::vector<engine::MenuItemImage*> tabs = {inv->BtAllItem, inv->BtGlove,   inv->BtArmor,  inv->BtBoot,
                                                      inv->BtGlimsor, inv->BtEarring, inv->BtKiMeter};
    const char* const words[] = {"All", "Glove", "Armor", "Boot", "Glimsor", "Earring", "KiMeter"};
    // From the last tab back to the first, so each tap comes from another tab.
    for (size_t t = tabs.size(); t-- > 0;) {
        SCOPED_TRACE(words[t]);
        ASSERT_TRUE(touchNode(tabs[t]));
        EXPECT_EQ(inv->TypeItem, words[t]);
        for (size_t other = 0; other < tabs.size(); ++other) {
            // Checks all seven after each tap, so a tab that stayed hidden from an earlier tap is
            // found too.
            EXPECT_EQ(Live(tabs[other]), other != t) << words[other];
        }
        EXPECT_FALSE(tabs[t]->isVisible());
    }
}

}  // namespace
