/*
 * Plays short text scripts on the main menu and compares the screen names they print with a table
 * of buttons, opening the menu afresh for each row.
 */
#include <gtest/gtest.h>

#include <string>

#include "home/HomeFixture.h"
#include "support/ScriptPlay.h"

namespace {

// The menu's main road as the vantorel program's script driver plays it:
// taps through the real dispatcher on the pictures the player sees.
class HomeScriptTest : public HomeTest {
  protected:
    static std::string play(const std::string& text) { return engine::test::PlayScript(text); }
};

TEST_F(HomeScriptTest, MapButtonOpensTheModePanelAndEachModeItsScreen) {
    struct Case {
        const char* button;
        const char* screen;
    };
    const Case cases[] = {{"StoryBt.png", "StoryMap"},
                          {"FreeBt.png", "FreeMap"},
                          {"ArenaBt.png", "ArenaMap"},
                          {"SurvivalBt.png", "SelectHero"},
                          {"TeamBt.png", "SelectHero"}};
    for (const Case& c : cases) {
        open();
        // Two `scene` commands print two lines: the map tap only raises the panel, so the first is
        // still Home, and the story row gives "Home\nStoryMap\n".
        const std::string printed =
            play(std::string("wait 3\ntap MapBt.png\nwait 1\nscene\ntap ") + c.button + "\nwait 0.5\nscene\n");
        // A mismatch does not stop the loop, so the button's picture is added to tell which row
        // failed.
        EXPECT_EQ(printed, std::string("Home\n") + c.screen + "\n") << c.button;
        reopen();
        // The settings outlive the row: with none stored again, the next open() does not start
        // from a mode this tap left.
        store().setIntegerForKey(kUserModeGame, ModeNone);
    }
}

TEST_F(HomeScriptTest, SideDoorsOpenTheirScreens) {
    struct Case {
        const char* button;
        const char* screen;
    };
    const Case cases[] = {
        {"CharacterBt.png", "SelectHero"}, {"InventoryBt.png", "AllItemScene"}, {"ShopBt.png", "ShopScene"}};
    for (const Case& c : cases) {
        open();
        // No panel stands between these buttons and their screens, so one `scene` after the tap
        // prints the single line expected.
        EXPECT_EQ(play(std::string("wait 3\ntap ") + c.button + "\nwait 0.1\nscene\n"), std::string(c.screen) + "\n")
            << c.button;
        reopen();
        store().setIntegerForKey(kUserModeGame, ModeNone);
    }
}

}  // namespace
