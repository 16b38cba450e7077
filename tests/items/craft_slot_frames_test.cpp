#include <gtest/gtest.h>

#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "items/CraftScene.h"
#include "items/WorkshopFixture.h"

namespace {

class CraftSlotFramesTest : public WorkshopTest {
  protected:
    void put(CraftScene* craft, int id) { WorkshopTest::put(craft->Grid, id); }
};

// A slot frame answers a tap only while it holds an item: the frame emptied
// by a drop goes dead, the other keeps its item and stays tappable.
TEST_F(CraftSlotFramesTest, ADroppedSlotsFrameNoLongerAnswersAndTheOtherStill) {
    for (int id = 1; id <= 2; ++id) addItem(id, 1, "White", "Glove", 1);
    struct Case {
        const char* slot;
        bool first;  // which slot is emptied
    };
    for (const Case c : {Case{"primary", true}, Case{"material", false}}) {
        SCOPED_TRACE(c.slot);
        CraftScene* craft = ItemsTest::open<CraftScene>();
        ASSERT_NE(craft, nullptr);
        put(craft, 1);
        put(craft, 2);
        ASSERT_EQ(craft->CraftItemId1, 1);
        ASSERT_EQ(craft->CraftItemId2, 2);
        engine::MenuItemImage* emptied = c.first ? craft->BtCraftSlot1 : craft->BtCraftSlot2;
        engine::MenuItemImage* kept = c.first ? craft->BtCraftSlot2 : craft->BtCraftSlot1;
        ASSERT_TRUE(touchNode(emptied));
        ASSERT_TRUE(touchNode(craft->Grid.BtDropItem));
        EXPECT_EQ(c.first ? craft->CraftItemId1 : craft->CraftItemId2, 0);
        EXPECT_FALSE(emptied->isEnabled());
        EXPECT_FALSE(touchNode(emptied)) << "an empty slot offers nothing to drop";
        EXPECT_FALSE(craft->Grid.BtDropItem->isVisible());
        EXPECT_TRUE(kept->isEnabled());
        EXPECT_TRUE(touchNode(kept));
        EXPECT_TRUE(craft->Grid.BtDropItem->isVisible()) << "the filled slot still offers its drop";
    }
}

}  // namespace
