#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "ChildProgram.h"
#include "road_store.h"
#include "support/ScratchDir.h"

namespace road_test {

// The start of every road after the first one: the home menu's entrance,
// then the daily sales offer (always open on a data folder that never
// bought it) closed.
inline constexpr char kAtHome[] =
    "wait 20\n"
    "tap CancelBt.png\n"
    "wait 1\n";

// A road a player past the menu tutorial takes through the built program,
// headless, on a data folder of its own with a fixed seed. The folder is
// set up by a first run, then the stores are edited directly: the main and
// the screens' tutorials marked done, the rate request answered, and the
// currency the road needs given.
class PlayedRoad : public ::testing::Test {
  protected:
    std::filesystem::path data() const { return scratch_.path() / "data"; }

    desktop_test::ChildRun play(const std::string& script) const {
        const std::filesystem::path file = scratch_.path() / "road.txt";
        std::ofstream(file) << script;
        return desktop_test::runVantorel(
            {"--headless", "--seed", "7", "--data-dir", data().string(), "--script", file.string()});
    }

    StoreSnapshot stores() const {
        StoreSnapshot snapshot = ReadStores(data());
        EXPECT_EQ(snapshot.error, "");
        return snapshot;
    }

    // The first run, then `settings` written over it; the stores as they
    // stand before the road.
    StoreSnapshot prepare(const std::vector<std::pair<std::string, int>>& settings) const {
        EXPECT_EQ(play("wait 20\n").status, 0);
        std::vector<std::pair<std::string, int>> all = {
            {"kUserTutorial", 0},   {"kUserTutExp", 0},       {"kUserTutSkill", 0}, {"kUserTutItem", 0},
            {"kUserTutMixItem", 0}, {"kUserTutCraftItem", 0}, {"kUserVote", 0},
        };
        all.insert(all.end(), settings.begin(), settings.end());
        for (const auto& [key, value] : all) EXPECT_EQ(SetInteger(data(), key, value), "") << key;
        return stores();
    }

    // The first `count` heroes unlocked, as story battles and hero selection
    // would have done; the stores as they then stand.
    StoreSnapshot unlockHeroes(int count) const {
        EXPECT_EQ(RunSql(data(), "UPDATE DataHero SET Unlock = 'No' WHERE ID <= " + std::to_string(count)), "");
        return stores();
    }

    // Plays the road from the home menu; its printout.
    std::string road(const std::string& moves) const {
        const desktop_test::ChildRun run = play(std::string(kAtHome) + moves);
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    }

  private:
    engine::test::ScratchDir scratch_;
};

}  // namespace road_test
