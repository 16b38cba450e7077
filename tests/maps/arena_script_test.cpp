/*
 * Plays text scripts of waits, taps on picture names and scene queries, then compares the scene
 * names printed and the settings left behind. The waits have to outlast each screen's entrance,
 * since a tap needs its button live.
 */
#include <gtest/gtest.h>

#include <string>

#include "home/HomeFixture.h"
#include "maps/TeamMap.h"
#include "support/ScriptPlay.h"

namespace {

// The arena's and the team maps' main roads as the vantorel program's script
// driver plays them, tapping the pictures the player sees.
class MapScriptTest : public HomeTest {
  protected:
    static std::string play(const std::string& text) { return engine::test::PlayScript(text); }
};

TEST_F(MapScriptTest, ArenaFromTheMenuToHeroSelection) {
    open();
    EXPECT_EQ(play("wait 3\ntap MapBt.png\nwait 1\ntap ArenaBt.png\nwait 0.5\nscene\n"
                   "wait 3\ntap MapArena2.png\nwait 0.5\ntap MapFightBt.png\nwait 0.1\nscene\n"),
              "ArenaMap\nSelectHero\n");
    EXPECT_EQ(store().getIntegerForKey(kUserLastArenaMap), 2);
    EXPECT_EQ(store().getIntegerForKey(kUserModeGame), ModeArena);
}

TEST_F(MapScriptTest, TeamMapPaysTheFeeAndOpensTheTransition) {
    store().setIntegerForKey(kUserModeGame, ModeTeam);
    runScene(TeamMap::createScene());
    EXPECT_EQ(play("wait 0.1\nscene\ntap MapTeamFight.png\nwait 0.4\ntap OkBt.png\nwait 0.6\nscene\n"),
              "TeamMap\nDDirect\n");
    // Starting honors of 1200 less the fee of 150 leave 1050, so a fee taken twice would fail
    // here.
    EXPECT_EQ(store().getIntegerForKey(kUserHonors), 1200 - 150);
    EXPECT_EQ(store().getIntegerForKey(kUserLastTeamMap), 1);
}

}  // namespace
