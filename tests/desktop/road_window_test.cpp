#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>

#include "ChildProgram.h"
#include "road_scripts.h"
#include "road_store.h"
#include "support/ScratchDir.h"

// A new player's story road in the window, on a virtual X display, from a
// fresh data folder to the home menu the tutorial's end leads to: the same
// script and seed as the headless road, drawn frame by frame (unpaced, so
// its four minutes of game time do not take four minutes). The home menu's
// hint, the battle and the result screen are saved as screenshots among the
// build's test artifacts (road-artifacts/) and checked to show a picture,
// not one flat colour; the stores must end as the headless road leaves them.
namespace {

namespace fs = std::filesystem;

// The number of different colours of a PNG; 0 when it cannot be read.
size_t ColoursIn(const fs::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (loaded == nullptr) return 0;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (argb == nullptr) return 0;
    std::set<Uint32> colours;
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        colours.insert(row, row + argb->w);
    }
    SDL_FreeSurface(argb);
    return colours.size();
}

}  // namespace

TEST(RoadWindow, StoryRoadOfTheTutorialWithScreenshots) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed: the road in the window is not played";

    const engine::test::ScratchDir scratch;
    const fs::path data = scratch.path() / "data";
    const fs::path artifacts = fs::path(VANTOREL_BINARY_DIR) / "road-artifacts";
    fs::create_directories(artifacts);
    const road_test::scripts::StoryShots shots{(artifacts / "home.png").string(), (artifacts / "battle.png").string(),
                                               (artifacts / "result.png").string()};
    for (const std::string& shot : {shots.home, shots.battle, shots.result}) fs::remove(shot);
    const fs::path script = scratch.path() / "road.txt";
    std::ofstream(script) << road_test::scripts::StoryRoad(shots);

    // The script's printout alone: the program's log and the leak checker's
    // summary go to a file of their own.
    const fs::path log = scratch.path() / "run.log";
    const fs::path errors = scratch.path() / "errors.log";
    const std::string command = desktop_test::leakOptions() + desktop_test::onVirtualDisplay("1400x800x24") + "'" +
                                VANTOREL_BINARY_DIR + "/vantorel' --unpaced --seed 7 --data-dir '" + data.string() +
                                "' --script '" + script.string() + "' > '" + log.string() + "' 2> '" + errors.string() +
                                "'";
    const int status = desktop_test::runOnVirtualDisplay(command, errors, [&] { fs::remove_all(data); });
    const auto read = engine::test::readFileBytes;
    const std::string output = read(log);
    ASSERT_EQ(status, 0) << command << "\n" << read(errors) << output;
    EXPECT_NE(output.find("StoryMap\nSelectHero\nGameScene\n"), std::string::npos) << output;
    EXPECT_NE(output.find("\nDDirect\nScene pos=(0,0) visible=1 opacity=255\n  VictoryMap "), std::string::npos)
        << "the win led through the transition to the result screen";
    EXPECT_TRUE(output.ends_with("kUserWinStar (int) = 3\nHome\n"))
        << output.substr(output.size() - std::min<size_t>(output.size(), 400));
    for (const std::string& shot : {shots.home, shots.battle, shots.result}) {
        EXPECT_GT(ColoursIn(shot), 1u) << shot << " is blank or missing";
    }

    const road_test::StoreSnapshot stores = road_test::ReadStores(data);
    ASSERT_EQ(stores.error, "");
    const std::pair<const char*, const char*> settings[] = {
        {"kUserTutorial", "int 10"}, {"kUserWinStar", "int 3"}, {"kUserHonors", "int 250"}, {"kUserModeGame", "int 0"}};
    for (const auto& [key, value] : settings) {
        ASSERT_TRUE(stores.settings.contains(key)) << key;
        EXPECT_EQ(stores.settings.at(key), value) << key;
    }
}
