#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "ChildProgram.h"
#include "road_store.h"
#include "support/ScratchDir.h"

// The road of a player past the tutorial in the window, on a virtual X
// display: the home menu, a story battle and its result screen, each saved as
// a screenshot among the build's test artifacts (road-artifacts/) and checked
// to show a picture, not one flat colour.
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

TEST(RoadWindow, HomeBattleAndResultScreenshots) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed: the road in the window is not played";

    const engine::test::ScratchDir scratch;
    const fs::path data = scratch.path() / "data";
    const fs::path first = scratch.path() / "first.txt";
    std::ofstream(first) << "wait 20\n";
    ASSERT_EQ(desktop_test::runVantorel({"--headless", "--data-dir", data.string(), "--script", first.string()}).status, 0);
    ASSERT_EQ(road_test::SetInteger(data, "kUserTutorial", 0), "");
    ASSERT_EQ(road_test::RunSql(data, "UPDATE DataHero SET Unlock = 'No' WHERE ID = 1"), "");

    const fs::path artifacts = fs::path(VANTOREL_BINARY_DIR) / "road-artifacts";
    fs::create_directories(artifacts);
    const fs::path home = artifacts / "home.png";
    const fs::path battle = artifacts / "battle.png";
    const fs::path result = artifacts / "result.png";
    for (const fs::path& shot : {home, battle, result}) fs::remove(shot);
    const fs::path script = scratch.path() / "road.txt";
    std::ofstream(script) << "wait 20\ntap CancelBt.png\nwait 1\nscreenshot " << home.string()
                          << "\ntap MapBt.png\nwait 3\ntap StoryBt.png\nwait 5\ntap FightBt.png\nwait 5\n"
                             "tap SelectedHero.png\nwait 20\nscreenshot "
                          << battle.string() << "\nwait 89\nscene\nwait 10\nscreenshot " << result.string() << "\n";

    const fs::path log = scratch.path() / "run.log";
    const std::string command =
        desktop_test::leakOptions() +
        "SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 xvfb-run -a -n " +
        std::to_string(100 + (getpid() + 400) % 800) + " -s '-screen 0 1400x800x24' '" + VANTOREL_BINARY_DIR +
        "/vantorel' --seed 7 --data-dir '" + data.string() + "' --script '" + script.string() + "' > '" +
        log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(status, 0) << command << "\n" << output;
    EXPECT_NE(output.find("VictoryMap\n"), std::string::npos) << output;
    for (const fs::path& shot : {home, battle, result}) {
        EXPECT_GT(ColoursIn(shot), 1u) << shot.filename() << " is blank or missing";
    }
}
