#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "maps/BossMap.h"
#include "maps/StoryMap.h"
#include "support/RowName.h"
#include "tests/maps/MapSceneTest.h"

namespace {

// A map card, and what shows that nothing was done with it.
struct Card {
    engine::MenuItem* arrow;
    engine::MenuItem* fight;
    std::function<bool()> untouched;  // nothing fought, nothing stored, the screen stays
};

// A screen whose card the arrow closes, and the instant after the arrow at
// which Fight is tapped (0: in the arrow's own frame).
using Closing = std::tuple<const char*, float>;

class MapClosing : public MapSceneTest, public ::testing::WithParamInterface<Closing> {
  protected:
    Card open(const std::string& which) {
        if (which == "story map, chapter I to II") {
            execute("UPDATE DataMap SET MapUnlock = 'No' WHERE ID <= 16");
            settings().setIntegerForKey(kUserLastStoryMap, 15);  // map 8 of chapter I
            settings().setIntegerForKey(kUserTutorial, 0);
            StoryMap* story = MapSceneTest::open<StoryMap>();
            return Card{story->TapRight, story->FightBt, [this, story] {
                            return screen<StoryMap>() == story && settings().getIntegerForKey(kUserLastStoryMap) == 15;
                        }};
        }
        execute("UPDATE DataMap SET MapUnlock = 'No' WHERE ID <= 31");
        settings().setIntegerForKey(kUserHonors, 10000);
        settings().setIntegerForKey(kUserModeGame, 9);
        BossMap* boss = MapSceneTest::open<BossMap>();
        return Card{boss->TapRight, boss->FightBt, [this, boss] {
                        return screen<BossMap>() == boss && !boss->BgMessage->isVisible() &&
                               settings().getIntegerForKey(kUserModeGame) == 9 &&
                               settings().getIntegerForKey(kUserHonors) == 10000;
                    }};
    }
};

// What closes does not answer. A map card closes with the arrow that turns
// the chapter or the page, and its Fight, still in sight while the card
// shrinks, fights the map that goes at no instant of the closing nor of the
// wait for the next chapter or page: in the arrow's own frame, a frame on,
// mid-shrink, just before and just after the card has gone.
TEST_P(MapClosing, ACardsFightAnswersNothingFromTheArrowThatClosesIt) {
    const auto& [screen, after] = GetParam();
    const Card card = open(screen);
    advance(1.0f);
    ASSERT_TRUE(shown(card.fight));
    if (after == 0.0f) {
        EXPECT_EQ(tapInOneFrame({card.arrow, card.fight}), (std::vector<bool>{true, false}));
    } else {
        ASSERT_TRUE(tap(card.arrow));
        advance(after);
        EXPECT_FALSE(tap(card.fight));
    }
    step();
    EXPECT_TRUE(card.untouched());
}

INSTANTIATE_TEST_SUITE_P(Instants, MapClosing,
                         ::testing::Combine(::testing::Values("story map, chapter I to II", "boss map, page I to II"),
                                            ::testing::Values(0.0f, 1 / 60.0f, 0.1f, 0.24f, 0.26f, 0.29f)),
                         [](const ::testing::TestParamInfo<Closing>& info) {
                             const int frames = static_cast<int>(std::get<1>(info.param) * 60.0f + 0.5f);
                             return TestRowName(std::string(std::get<0>(info.param)) + " fight " +
                                                std::to_string(frames) + " frames after the arrow");
                         });

}  // namespace
