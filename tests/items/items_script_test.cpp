#include <gtest/gtest.h>

#include <string>

#include "items/AllItemScene.h"
#include "items/ItemsFixture.h"
#include "support/ScriptPlay.h"

namespace {

// The item screens' road as the vantorel program's script driver plays it:
// taps through the real dispatcher on the pictures the player sees.
class ItemsScriptTest : public ItemsTest {
  protected:
    static std::string play(const std::string& text) { return engine::test::PlayScript(text); }
};

TEST_F(ItemsScriptTest, InventoryCraftingAndMixingLeadToEachOtherAndBack) {
    store().setBoolForKey(kUserIsCharacter, false);
    runScene(AllItemScene::createScene());
    EXPECT_EQ(play("wait 0.2\nscene\ntap CraftBt.png\nwait 0.2\nscene\ntap MixBt.png\nwait 0.2\nscene\n"
                   "tap AllItemBt.png\nwait 0.2\nscene\ntap MixBt.png\nwait 0.2\ntap CraftBt.png\nwait 0.2\nscene\n"
                   "back\nwait 0.2\nscene\n"),
              "AllItemScene\nCraftScene\nMixItemScene\nAllItemScene\nCraftScene\nHome\n");
}

}  // namespace
