#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "maps/ArenaMap.h"
#include "maps/BossMap.h"
#include "maps/FreeMap.h"
#include "maps/StoryMap.h"
#include "maps/TeamMap.h"
#include "tests/maps/MapSceneTest.h"

namespace {

// What each handler of the map screens plays: the click, the free map's
// arrows their own "Select.mp3" instead, the back key nothing; with the
// music off, nothing at all.
class MapHandlers : public MapSceneTest {
  public:
    // For the rows of the table, which open the screens from outside.
    template <class T>
    T* openAfter(float seconds) {
        T* screen = open<T>();
        if (seconds > 0) advance(seconds);
        return screen;
    }

  protected:
    void SetUp() override {
        MapSceneTest::SetUp();
        if (HasFatalFailure()) return;
        execute("UPDATE DataMap SET MapUnlock = 'No', FreeUnlock = 'No' WHERE ID <= 31");
        settings().setIntegerForKey(kUserLastStoryMap, 1);
        settings().setIntegerForKey(kUserLastFreeMap, 1);
        settings().setIntegerForKey(kUserLastTeamMap, 1);
        settings().setIntegerForKey(kUserHonors, 100000);
    }
};

struct Press {
    const char* name;
    std::function<engine::Node*(MapHandlers&)> open;  // opens the screen, waits, returns the button (null: back key)
    std::vector<std::string> played;
};

TEST_F(MapHandlers, EachHandlerPlaysItsOwnSoundAndTheBackKeyNone) {
    // Each screen opened and waited on until its buttons answer.
    auto story = [](MapHandlers& t) { return t.openAfter<StoryMap>(1.0f); };
    auto boss = [](MapHandlers& t) { return t.openAfter<BossMap>(0.8f); };
    auto free = [](MapHandlers& t) { return t.openAfter<FreeMap>(2.2f); };
    auto arena = [](MapHandlers& t) { return t.openAfter<ArenaMap>(2.8f); };
    auto team = [](MapHandlers& t) { return t.openAfter<TeamMap>(0.0f); };
    const std::vector<std::string> click = {"BtClick.mp3"};
    const Press presses[] = {
        {"story map", [story](MapHandlers& t) -> engine::Node* { return story(t)->ListMapButton[1]; }, click},
        {"story arrow", [story](MapHandlers& t) -> engine::Node* { return story(t)->TapRight; }, click},
        {"story close", [story](MapHandlers& t) -> engine::Node* { return story(t)->CloseBt; }, click},
        {"story back", [story](MapHandlers& t) -> engine::Node* { return story(t), nullptr; }, {}},
        {"boss arrow", [boss](MapHandlers& t) -> engine::Node* { return boss(t)->TapRight; }, click},
        {"boss fight", [boss](MapHandlers& t) -> engine::Node* { return boss(t)->FightBt; }, click},
        {"boss back", [boss](MapHandlers& t) -> engine::Node* { return boss(t), nullptr; }, {}},
        {"free dot", [free](MapHandlers& t) -> engine::Node* { return free(t)->MapBt[0]; }, click},
        {"free arrow", [free](MapHandlers& t) -> engine::Node* { return free(t)->MapNextBt; }, {"Select.mp3"}},
        {"free back", [free](MapHandlers& t) -> engine::Node* { return free(t), nullptr; }, {}},
        {"arena card", [arena](MapHandlers& t) -> engine::Node* { return arena(t)->LegendBt; }, click},
        {"arena back", [arena](MapHandlers& t) -> engine::Node* { return arena(t), nullptr; }, {}},
        {"team arrow", [team](MapHandlers& t) -> engine::Node* { return team(t)->TapRightBt; }, click},
        {"team fight", [team](MapHandlers& t) -> engine::Node* { return team(t)->ListFightBt[0]; }, click},
        {"team back", [team](MapHandlers& t) -> engine::Node* { return team(t), nullptr; }, {}},
    };
    for (const bool music : {true, false}) {
        settings().setBoolForKey(kUserMusic, music);
        for (const Press& press : presses) {
            SCOPED_TRACE(std::string(press.name) + (music ? "" : ", music off"));
            engine::Node* button = press.open(*this);
            audio().clear();
            if (button != nullptr) {
                ASSERT_TRUE(tap(button));
            } else {
                pressBack();
                step();
            }
            EXPECT_EQ(audio().effectsPlayed(), music ? press.played : std::vector<std::string>{});
        }
    }
}

}  // namespace

namespace {

// A handler reached after its screen has begun to leave (the engine no
// longer delivers taps then, but a handler may still be called) changes
// nothing and plays nothing.
TEST_F(MapHandlers, AHandlerOfALeavingScreenDoesNothing) {
    settings().setBoolForKey(kUserMusic, true);
    auto leave = [this](engine::Node* close) {
        ASSERT_TRUE(touchNode(close));  // the leave begins; its frame is not stepped yet
        audio().clear();
    };

    BossMap* boss = openAfter<BossMap>(0.8f);
    leave(boss->CloseBt);
    boss->TapRightClick();
    EXPECT_TRUE(boss->TapRight->isVisible()) << "no page change began";
    EXPECT_TRUE(audio().effectsPlayed().empty());
    step();

    StoryMap* story = openAfter<StoryMap>(1.0f);
    const engine::Vec2 marker = story->MapSelect->getPosition();
    leave(story->CloseBt);
    story->Map2Click();
    story->TapRightClick();
    EXPECT_EQ(story->MapSelect->getPosition(), marker);
    EXPECT_TRUE(story->MapSelect->isVisible()) << "no chapter switch began";
    EXPECT_TRUE(audio().effectsPlayed().empty());
    step();

    FreeMap* free = openAfter<FreeMap>(2.2f);
    leave(free->CloseBt);
    free->TapRightClick();
    free->Map1Click();
    EXPECT_EQ(free->MapSaga, "Chap I");
    EXPECT_FALSE(free->BgDetailShop->isVisible());
    EXPECT_TRUE(audio().effectsPlayed().empty());
    step();

    TeamMap* team = openAfter<TeamMap>(0.0f);
    leave(team->CloseBt);
    team->TapRightClick();
    EXPECT_EQ(team->PageMap, 0);
    EXPECT_TRUE(audio().effectsPlayed().empty());
    step();
}

}  // namespace
