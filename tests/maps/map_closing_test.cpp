#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "maps/BossMap.h"
#include "maps/StoryMap.h"
#include "tests/maps/MapSceneTest.h"

namespace {

using MapClosing = MapSceneTest;

// What closes does not answer. A map card closes with the arrow that turns
// the chapter or the page, and its Fight, still in sight while the card
// shrinks, fights the map that goes at no instant of the closing nor of the
// wait for the next chapter or page: in the arrow's own frame, a frame on,
// mid-shrink, just before and just after the card has gone.
TEST_F(MapClosing, ACardsFightAnswersNothingFromTheArrowThatClosesIt) {
    struct Card {
        engine::MenuItem* arrow;
        engine::MenuItem* fight;
        std::function<bool()> untouched;  // nothing fought, nothing stored, the screen stays
    };
    struct Row {
        const char* screen;
        std::function<Card()> open;
    };
    const Row rows[] = {
        {"story map, chapter I to II",
         [this] {
             execute("UPDATE DataMap SET MapUnlock = 'No' WHERE ID <= 16");
             settings().setIntegerForKey(kUserLastStoryMap, 15);  // map 8 of chapter I
             settings().setIntegerForKey(kUserTutorial, 0);
             StoryMap* story = open<StoryMap>();
             return Card{story->TapRight, story->FightBt, [this, story] {
                             return screen<StoryMap>() == story && settings().getIntegerForKey(kUserLastStoryMap) == 15;
                         }};
         }},
        {"boss map, page I to II",
         [this] {
             execute("UPDATE DataMap SET MapUnlock = 'No' WHERE ID <= 31");
             settings().setIntegerForKey(kUserHonors, 10000);
             settings().setIntegerForKey(kUserModeGame, 9);
             BossMap* boss = open<BossMap>();
             return Card{boss->TapRight, boss->FightBt, [this, boss] {
                             return screen<BossMap>() == boss && !boss->BgMessage->isVisible() &&
                                    settings().getIntegerForKey(kUserModeGame) == 9 &&
                                    settings().getIntegerForKey(kUserHonors) == 10000;
                         }};
         }},
    };
    for (const Row& row : rows) {
        for (const float after : {0.0f, 1 / 60.0f, 0.1f, 0.24f, 0.26f, 0.29f}) {
            SCOPED_TRACE(std::string(row.screen) + ", " + std::to_string(after) + " s after the arrow");
            const Card card = row.open();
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
    }
}

}  // namespace
