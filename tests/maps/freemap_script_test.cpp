#include <gtest/gtest.h>

#include "maps/freemap_fixture.h"
#include "support/ScriptPlay.h"

namespace {

// The free map's main road as the vantorel program's script driver plays it:
// taps through the real dispatcher on the pictures the player sees.
class FreeMapScriptTest : public FreeMapTest {};

TEST_F(FreeMapScriptTest, PageToChapterTwoChooseItsOpenMapAndFight) {
    openMaps(1, 16);
    open();
    EXPECT_EQ(engine::test::PlayScript("wait 2.2\ntap MapNextBt.png\nwait 2.2\nscene\ntap UnSelectDot.png\nwait 0.5\n"
                                       "tap MapFightBt.png\nwait 0.1\nscene\n"),
              "FreeMap\nSelectHero\n");
    EXPECT_EQ(store().getIntegerForKey(kUserLastFreeMap), 16);
}

}  // namespace
