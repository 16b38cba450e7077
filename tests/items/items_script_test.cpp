#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "FrameLoop.h"
#include "Script.h"
#include "ScriptRunner.h"
#include "items/AllItemScene.h"
#include "items/ItemsFixture.h"

namespace {

// The item screens' road as the vantorel program's script driver plays it:
// taps through the real dispatcher on the pictures the player sees.
class ItemsScriptTest : public ItemsTest {
  protected:
    std::string play(const std::string& text) {
        const desktop::ScriptResult parsed = desktop::parseScript(text);
        EXPECT_TRUE(parsed.ok()) << parsed.error.message;
        std::ostringstream out;
        desktop::FrameLoop loop(false);
        desktop::ScriptRunner runner(loop, out);
        const desktop::ScriptError error = runner.run(parsed.commands);
        EXPECT_TRUE(error.message.empty()) << error.message;
        return out.str();
    }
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
