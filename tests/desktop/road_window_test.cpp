#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>

#include "ChildProgram.h"
#include "PictureFiles.h"
#include "road_scripts.h"
#include "road_store.h"
#include "support/ScratchDir.h"

// A new player's story road in the window, on a virtual X display, from a
// fresh data folder to the home menu the tutorial's end leads to: the same
// script and seed as the headless road, drawn frame by frame (unpaced, so
// its four minutes of game time do not take four minutes). The home menu's
// hint, the battle and the result screen are saved as screenshots among the
// build's test artifacts (road-artifacts/) and checked for what they show:
// the map button the hint lifts above the dim, the three stars won. The
// stores must end as the headless road leaves them.
namespace {

namespace fs = std::filesystem;

// A PNG's pixels, read once.
class Picture {
  public:
    explicit Picture(const fs::path& file) {
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        if (loaded == nullptr) return;
        surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
    }
    ~Picture() { SDL_FreeSurface(surface_); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // The number of different colours; 0 when the file could not be read.
    size_t Colours() const {
        std::set<Uint32> colours;
        for (int y = 0; surface_ != nullptr && y < surface_->h; ++y) colours.insert(Row(y), Row(y) + surface_->w);
        return colours.size();
    }
    // The colour at a point of the 1334 x 768 design frame (y from the
    // bottom, as the game places its nodes), as 0xRRGGBB; -1 off the picture.
    long At(int x, int y) const {
        const int row = surface_ != nullptr ? surface_->h - 1 - y : -1;
        if (row < 0 || row >= surface_->h || x < 0 || x >= surface_->w) return -1;
        return static_cast<long>(Row(row)[x] & 0xffffff);
    }
    bool operator==(const Picture& other) const {
        if (surface_ == nullptr || other.surface_ == nullptr || surface_->w != other.surface_->w ||
            surface_->h != other.surface_->h)
            return false;
        for (int y = 0; y < surface_->h; ++y)
            if (!std::equal(Row(y), Row(y) + surface_->w, other.Row(y))) return false;
        return true;
    }

  private:
    const Uint32* Row(int y) const {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch);
    }
    SDL_Surface* surface_ = nullptr;
};

// The pictures of the asset folder the road is played with, each of one
// colour and of the size a missing picture stands in at, so that the road
// taps and moves as it does without them; every other picture is missing.
// The hint's hand is clear, so that it hides nothing of the button.
struct ColouredPicture {
    const char* name;
    long colour;  // 0xRRGGBB
    std::uint8_t opacity;
};
constexpr ColouredPicture kMapButton{"MapBt.png", 0x20c040, 255};
constexpr ColouredPicture kGoldStar{"GoldStar.png", 0xf0c010, 255};
constexpr ColouredPicture kHand{"HandTut.png", 0, 0};

// Whether a colour of a shot is the picture's, seen through what is drawn
// over it a little (a glow, a dim strip): each channel within 40.
bool Shows(long colour, const ColouredPicture& picture) {
    if (colour < 0) return false;
    for (const int shift : {16, 8, 0})
        if (std::abs(((colour >> shift) & 0xff) - ((picture.colour >> shift) & 0xff)) > 40) return false;
    return true;
}

std::string Encoded(const ColouredPicture& picture) {
    const auto channel = [&](int shift) { return static_cast<std::uint8_t>((picture.colour >> shift) & 0xff); };
    return desktop_test::encodedPicture(64, 64, {channel(16), channel(8), channel(0), picture.opacity});
}

}  // namespace

TEST(RoadWindow, StoryRoadOfTheTutorialWithScreenshots) {
    if (!desktop_test::HasVirtualDisplays())
        GTEST_SKIP() << "Xvfb is not installed: the road in the window is not played";

    const engine::test::ScratchDir scratch;
    const fs::path data = scratch.path() / "data";
    const fs::path assets = scratch.path() / "assets";
    fs::create_directories(assets);
    for (const ColouredPicture& picture : {kMapButton, kGoldStar, kHand})
        engine::test::writeFileBytes(assets / picture.name, Encoded(picture));
    // Each run its own shots, copied among the artifacts once checked: two
    // runs of this test at once never read each other's.
    const road_test::scripts::StoryShots shots{(scratch.path() / "home.png").string(),
                                               (scratch.path() / "battle.png").string(),
                                               (scratch.path() / "result.png").string()};
    const fs::path script = scratch.path() / "road.txt";
    std::ofstream(script) << road_test::scripts::StoryRoad(shots);

    // The script's printout alone: the program's log and the leak checker's
    // summary go to a file of their own.
    const fs::path log = scratch.path() / "run.log";
    const fs::path errors = scratch.path() / "errors.log";
    const desktop_test::VirtualDisplay display("1400x800x24");
    ASSERT_EQ(display.error(), "");
    const std::string command = desktop_test::leakOptions() + display.environment() + "'" + VANTOREL_BINARY_DIR +
                                "/vantorel' --unpaced --seed 7 --data-dir '" + data.string() + "' --assets '" +
                                assets.string() + "' --script '" + script.string() + "' > '" + log.string() + "' 2> '" +
                                errors.string() + "'";
    const int status = std::system(command.c_str());
    const auto read = engine::test::readFileBytes;
    const std::string output = read(log);
    ASSERT_EQ(status, 0) << command << "\n" << read(errors) << output;
    EXPECT_NE(output.find("StoryMap\nSelectHero\nGameScene\n"), std::string::npos) << output;
    EXPECT_NE(output.find("\nDDirect\nScene pos=(0,0) visible=1 opacity=255\n  VictoryMap "), std::string::npos)
        << "the win led through the transition to the result screen";
    EXPECT_TRUE(output.ends_with("kUserWinStar (int) = 3\nHome\n"))
        << output.substr(output.size() - std::min<size_t>(output.size(), 400));

    const fs::path artifacts = fs::path(VANTOREL_BINARY_DIR) / "road-artifacts";
    fs::create_directories(artifacts);
    for (const std::string& shot : {shots.home, shots.battle, shots.result})
        fs::copy_file(shot, artifacts / fs::path(shot).filename(), fs::copy_options::overwrite_existing);
    const Picture home(shots.home);
    const Picture battle(shots.battle);
    const Picture result(shots.result);
    for (const Picture* shot : {&home, &battle, &result})
        EXPECT_GT(shot->Colours(), 1u) << "a shot is blank or missing";
    EXPECT_FALSE(home == battle) << "the battle's shot is the home menu's";
    // The hint lifts its copy of the map button above the dim, at the
    // button's place (0, +50) from the centre.
    EXPECT_TRUE(Shows(home.At(667, 434), kMapButton)) << "the map button the hint points at: " << home.At(667, 434);
    // Three stars won, each where its flight ends.
    const std::pair<int, int> stars[] = {{547, 514}, {667, 539}, {787, 514}};
    for (const auto& [x, y] : stars)
        EXPECT_TRUE(Shows(result.At(x, y), kGoldStar)) << "the star at " << x << "," << y << ": " << result.At(x, y);

    const road_test::StoreSnapshot stores = road_test::ReadStores(data);
    ASSERT_EQ(stores.error, "");
    const std::pair<const char*, const char*> settings[] = {
        {"kUserTutorial", "int 10"}, {"kUserWinStar", "int 3"}, {"kUserHonors", "int 250"}, {"kUserModeGame", "int 0"}};
    for (const auto& [key, value] : settings) {
        ASSERT_TRUE(stores.settings.contains(key)) << key;
        EXPECT_EQ(stores.settings.at(key), value) << key;
    }
}
