#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "FrameLoop.h"
#include "Script.h"
#include "ScriptRunner.h"
#include "maps/freemap_fixture.h"

namespace {

// The free map's main road as the vantorel program's script driver plays it:
// taps through the real dispatcher on the pictures the player sees.
class FreeMapScriptTest : public FreeMapTest {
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

TEST_F(FreeMapScriptTest, PageToChapterTwoChooseItsOpenMapAndFight) {
    openMaps(1, 16);
    open();
    EXPECT_EQ(play("wait 2.2\ntap MapNextBt.png\nwait 2.2\nscene\ntap UnSelectDot.png\nwait 0.5\n"
                   "tap MapFightBt.png\nwait 0.1\nscene\n"),
              "FreeMap\nSelectHero\n");
    EXPECT_EQ(store().getIntegerForKey(kUserLastFreeMap), 16);
}

}  // namespace
