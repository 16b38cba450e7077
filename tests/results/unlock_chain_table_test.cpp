#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/SettingsKeys.h"
#include "results/VictoryRules.h"
#include "support/SeededTables.h"

// The unlock chains on every row of the seeded tables, with the expected
// rows worked out from the rules themselves (the next row and, in the story
// modes, the one after it unless that one is an extra stage; never past the
// 120th map row or the 64th team map), not from samples.
namespace {

constexpr size_t kLastMapIndex = 119;  // the 120th row
constexpr int kLastTeamMapWithNext = 63;

using UnlockChains = SeededTables;

std::string Shown(const std::vector<MapUnlock>& unlocks) {
    std::string text;
    for (const MapUnlock& u : unlocks) text += std::to_string(u.Id) + (u.Lock == MapLock::Story ? "s " : "f ");
    return text;
}

// Every story mode on every row, all rows locked as a new game has them.
TEST_F(UnlockChains, AStoryWinOpensTheNextRowAndTheOneAfterUnlessItIsAnExtraStage) {
    for (DataMap& map : maps) map.MapUnlock = "Yes";
    for (const int mode : {ModeStory, ModeStoryTwo, ModeStoryTimed, ModeStoryTwoTimed}) {
        for (size_t i = 0; i < maps.size(); ++i) {
            std::string expected;
            if (i + 1 <= kLastMapIndex) expected += std::to_string(maps[i + 1].ID) + "s ";
            if (i + 2 <= kLastMapIndex && maps[i + 2].MapName != "Add")
                expected += std::to_string(maps[i + 2].ID) + "s ";
            EXPECT_EQ(Shown(MapUnlocksAfterWin(mode, maps, i)), expected) << "mode " << mode << ", map " << maps[i].ID;
        }
    }
}

// Free play tests its own lock: a next row already open in the story still
// opens in free play, and one already open in free play is left alone.
TEST_F(UnlockChains, AFreeWinOpensTheNextRowByItsFreeLockAlone) {
    for (const bool storyOpen : {false, true}) {
        for (DataMap& map : maps) {
            map.MapUnlock = storyOpen ? "No" : "Yes";
            map.FreeUnlock = "Yes";
        }
        for (size_t i = 0; i < maps.size(); ++i) {
            const std::string expected = i + 1 <= kLastMapIndex ? std::to_string(maps[i + 1].ID) + "f " : "";
            EXPECT_EQ(Shown(MapUnlocksAfterWin(ModeFree, maps, i)), expected)
                << "map " << maps[i].ID << (storyOpen ? ", story open" : "");
        }
        for (DataMap& map : maps) map.FreeUnlock = "No";
        for (size_t i = 0; i < maps.size(); ++i) EXPECT_EQ(Shown(MapUnlocksAfterWin(ModeFree, maps, i)), "");
    }
}

// A team win on every team map opens the next one, up to map 64.
TEST_F(UnlockChains, ATeamWinOpensTheNextTeamMapUpToTheLast) {
    for (DataMapTeam& map : teamMaps) map.MapUnlock = "Yes";
    const RandomDraw never = [](int lo, int) { return lo == 0 ? -1 : lo; };
    for (size_t i = 0; i < teamMaps.size(); ++i) {
        const int id = teamMaps[i].ID;
        const BattleReward reward = TeamReward(3, id, FoughtRow<DataMapTeam>{teamMaps[i], i}, teamMaps, never);
        const std::optional<int> expected = id <= kLastTeamMapWithNext ? std::optional<int>(id + 1) : std::nullopt;
        EXPECT_EQ(reward.TeamUnlockId, expected) << "team map " << id;
        const BattleReward lost = TeamReward(0, id, FoughtRow<DataMapTeam>{teamMaps[i], i}, teamMaps, never);
        EXPECT_EQ(lost.TeamUnlockId, std::nullopt) << "team map " << id << " lost";
    }
}

}  // namespace
