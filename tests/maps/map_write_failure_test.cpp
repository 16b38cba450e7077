/*
 * Drives five map screens through a failed write and checks that neither the screen nor the stored
 * values move on. WritePaths builds a table whose rows hold small functions: store a starting
 * state, open the screen, make the tap that writes, find the notice, compare the values. One
 * parameterised test runs these steps in a fixed order for each row, with a FailingStore alive
 * only around the write. It then closes the settings, compares the old values again, dismisses the
 * notice and repeats the action, which must now go through.
 */
#include <gmock/gmock.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "battle/DDirect.h"
#include "engine/Label.h"
#include "heroes/SelectHero.h"
#include "home/Home.h"
#include "maps/ArenaMap.h"
#include "maps/BossMap.h"
#include "maps/FreeMap.h"
#include "maps/StoryMap.h"
#include "maps/TeamMap.h"
#include "support/FailingStore.h"
#include "support/RowName.h"
#include "tests/maps/MapSceneTest.h"

namespace {

using engine::test::FailingStore;

// Every write of the five map screens, made to fail by a full disk: the
// screen stays, says so in its box, logs an error naming what was lost and
// changes nothing stored; with space again (and after a restart of the
// store) every earlier value is there and the same tap goes through.
class MapWriteFailure : public MapSceneTest {
  public:
    // For the cases of the table, which drive the screens from outside.
    using EngineTest::advance;
    using MapSceneTest::execute;
    using MapSceneTest::live;
    using MapSceneTest::open;
    using MapSceneTest::screen;
    using MapSceneTest::settings;
    using MapSceneTest::shown;
    using MapSceneTest::tap;

    int setting(const char* key) { return settings().getIntegerForKey(key); }
    // Opens the game database itself, reads the arena rows and closes it again, so the answer
    // comes from what is stored and not from the screen's own list. IDs count from 1 and the rows
    // from 0, so ID 3 is rows[2]; a table too short for the ID gives -1, which no expected star
    // count equals.
    int storedArenaStars(int id) {
        EXPECT_TRUE(Database::sharedDB()->OpenDBWithFileName(kGameDatabaseFile));
        const std::vector<DataArena> rows = Database::sharedDB()->GetDataArena().rows;
        Database::sharedDB()->CloseDB();
        return id - 1 < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(id - 1)].MapsStar : -1;
    }
    // Tells by type which screen is up; a null from screen<T>() means that the game has moved on
    // to another one.
    template <class T>
    bool on() const {
        return screen<T>() != nullptr;
    }
};

// One way a screen writes, told as steps for the test to call. The members are functions taking
// the fixture, not nodes, because the table is built before any test has opened a screen. Each row
// must look its nodes up again when it is called.
struct WritePath {
    const char* name;
    // Which store refuses to write: the settings for most rows, the game database for the arena
    // star.
    FailingStore::Files files;
    // Must leave values that differ from those the write would store; otherwise expectKept could
    // not tell a refused write from one that went through.
    std::function<void(MapWriteFailure&)> prepare;  // what is stored before
    std::function<void(MapWriteFailure&)> reach;    // opens the screen, up to the tap that writes
    std::function<void(MapWriteFailure&)> act;      // the tap that writes
    // The screens keep their notice in differently named members, so each row says where its two
    // lines and its Ok are found.
    std::function<const engine::Label*(MapWriteFailure&)> noticeLine1;
    std::function<const engine::Label*(MapWriteFailure&)> noticeLine2;
    std::function<engine::Node*(MapWriteFailure&)> noticeOk;
    // Asked before the notice functions, which use the screen's pointer without testing it. A row
    // must therefore answer false, and not touch a node, when its screen is gone.
    std::function<bool(MapWriteFailure&)> stayed;
    // Called twice by the test, once while writes fail and once after the settings were closed, so
    // it may only read. The name goes into the failure message, as several rows share one
    // function.
    std::function<void(MapWriteFailure&, const char*)> expectKept;  // the values stored before
    const char* logged;                                             // names what was not stored
    // Runs with the notice already dismissed and writes working again. It has to repeat the action
    // from the state the notice leaves behind, which for some screens means choosing the map
    // again.
    std::function<void(MapWriteFailure&)> expectDone;               // after the same tap with space
};

// Every write path of the five screens, one row each.
std::vector<WritePath> WritePaths() {
    using T = MapWriteFailure;
    // Map buttons stand for every second row, so opening IDs 1 to 5 opens maps 1 to 3. The
    // tutorial step is 0 because a running lesson would disable the map buttons that storyReach
    // taps.
    auto storyPrepare = [](T& t) {
        t.execute("UPDATE DataMap SET MapUnlock = 'No' WHERE ID <= 5");
        t.settings().setIntegerForKey(kUserTutorial, 0);
        t.settings().setIntegerForKey(kUserModeGame, ModeStory);
        t.settings().setIntegerForKey(kUserLastStoryMap, 1);
    };
    // The first second lets the panels open and the fight button appear, at 0.5 s and 0.95 s.
    // Choosing map 3 makes the later write differ from the stored map 1 in both mode and ID.
    auto storyReach = [](T& t) {
        StoryMap* story = t.open<StoryMap>();
        t.advance(1.0f);
        ASSERT_TRUE(t.tap(story->ListMapButton[2]));  // map 3, ID 5, quest 3
        t.advance(0.5f);
    };
    auto boss = [](T& t) { return t.screen<BossMap>(); };
    // Mode 9 is the stored start: the fight row would change it to 10 and the close row to
    // ModeNone, so a kept 9 proves that neither write landed.
    auto bossPrepare = [](T& t) {
        t.execute("UPDATE DataMap SET MapUnlock = 'No' WHERE ID <= 31");
        t.settings().setIntegerForKey(kUserModeGame, 9);
        t.settings().setIntegerForKey(kUserHonors, 5000);
    };
    auto bossReach = [](T& t) {
        t.open<BossMap>();
        t.advance(0.7f);
    };
    // The notice: Ok alone, in the middle.
    auto bossNotice = [](T& t) {
        const BossMap* b = t.screen<BossMap>();
        // Tests the pointer first, so a screen that has gone answers false. A hidden Cancel and an
        // Ok at x 667 tell the notice from a question with two buttons.
        return b != nullptr && !b->CancelBt->isVisible() && b->OkBt->getPosition() == engine::Vec2(667, 294);
    };
    auto bossKept = [](T& t, const char* name) {
        EXPECT_EQ(t.setting(kUserModeGame), 9) << name;
        EXPECT_EQ(t.setting(kUserHonors), 5000) << name;
    };
    auto team = [](T& t) { return t.screen<TeamMap>(); };
    // The last team map is 0 so that choosing the first map, which stores 1, shows up as a change.
    // The 1200 honors cover the fee of 150 seen in the fee row.
    auto teamPrepare = [](T& t) {
        t.settings().setIntegerForKey(kUserModeGame, ModeTeam);
        t.settings().setIntegerForKey(kUserHonors, 1200);
        t.settings().setIntegerForKey(kUserLastTeamMap, 0);
    };
    auto teamKept = [](T& t, const char* name) {
        EXPECT_EQ(t.setting(kUserLastTeamMap), 0) << name;
        EXPECT_EQ(t.setting(kUserHonors), 1200) << name;
    };
    auto arena = [](T& t) { return t.screen<ArenaMap>(); };

    return {
        {"story fight", FailingStore::Files::Settings, storyPrepare, storyReach,
         [](T& t) { ASSERT_TRUE(t.tap(t.screen<StoryMap>()->FightBt)); },
         [](T& t) { return t.screen<StoryMap>()->Notice.Line1; },
         [](T& t) { return t.screen<StoryMap>()->Notice.Line2; }, [](T& t) { return t.screen<StoryMap>()->Notice.Ok; },
         [](T& t) {
             // The arrows and the maps wait for the notice; the close button does not.
             return t.on<StoryMap>() && t.live() == std::vector<std::string>{"CloseBt.png", "OkBt.png"};
         },
         [](T& t, const char* name) {
             EXPECT_EQ(t.setting(kUserModeGame), ModeStory) << name;
             EXPECT_EQ(t.setting(kUserLastStoryMap), 1) << name;
         },
         "the story map chosen for the battle",
         [](T& t) {
             // The notice had taken the map buttons out of play. Its Ok must give back the three
             // open maps and no more, so buttons 3 to 7 have to stay disabled.
             for (size_t k = 0; k < 8; ++k) {
                 EXPECT_EQ(t.screen<StoryMap>()->ListMapButton[k]->isEnabled(), k < 3)
                     << "maps 1-3 (IDs 1, 3, 5) are back";
             }
             ASSERT_TRUE(t.tap(t.screen<StoryMap>()->FightBt));
             EXPECT_TRUE(t.on<SelectHero>());
             EXPECT_EQ(t.setting(kUserModeGame), 3);
             EXPECT_EQ(t.setting(kUserLastStoryMap), 5);
         }},
        {"boss fight", FailingStore::Files::Settings, bossPrepare,
         [bossReach, boss](T& t) {
             bossReach(t);
             // Turning the page makes the chosen mode 10 while 9 is still stored. Without this
             // step the fight would store the value already there and the row would prove nothing.
             ASSERT_TRUE(t.tap(boss(t)->TapRight));  // page II, mode 10
             t.advance(0.8f);
         },
         [boss](T& t) { ASSERT_TRUE(t.tap(boss(t)->FightBt)); }, [boss](T& t) { return boss(t)->LbMessage1; },
         [boss](T& t) { return boss(t)->LbMessage2; }, [boss](T& t) { return boss(t)->OkBt; }, bossNotice, bossKept,
         "the boss mode chosen for the fight",
         [](T& t) {
             ASSERT_TRUE(t.tap(t.screen<BossMap>()->FightBt));
             EXPECT_TRUE(t.on<SelectHero>());
             EXPECT_EQ(t.setting(kUserModeGame), 10);
             EXPECT_EQ(t.setting(kUserHonors), 5000) << "hero selection takes the fee";
         }},
        {"boss close", FailingStore::Files::Settings, bossPrepare, bossReach,
         [boss](T& t) { ASSERT_TRUE(t.tap(boss(t)->CloseBt)); }, [boss](T& t) { return boss(t)->LbMessage1; },
         [boss](T& t) { return boss(t)->LbMessage2; }, [boss](T& t) { return boss(t)->OkBt; }, bossNotice, bossKept,
         "the end of the boss mode",
         [](T& t) {
             ASSERT_TRUE(t.tap(t.screen<BossMap>()->CloseBt));
             EXPECT_TRUE(t.on<Home>());
             EXPECT_EQ(t.setting(kUserModeGame), ModeNone);
         }},
        {"free fight", FailingStore::Files::Settings,
         [](T& t) {
             // Opens the first two free maps: ID 1 is the stored choice and ID 2 the one tapped,
             // so the refused write would have changed 1 to 2.
             t.execute("UPDATE DataMap SET FreeUnlock = 'No' WHERE ID <= 2");
             t.settings().setIntegerForKey(kUserModeGame, ModeFree);
             t.settings().setIntegerForKey(kUserLastFreeMap, 1);
         },
         [](T& t) {
             FreeMap* free = t.open<FreeMap>();
             t.advance(2.2f);
             ASSERT_TRUE(t.tap(free->MapAddBt[0]));  // ID 2
             t.advance(0.4f);
             ASSERT_TRUE(t.shown(free->MapFightBt));
         },
         [](T& t) { ASSERT_TRUE(t.tap(t.screen<FreeMap>()->MapFightBt)); },
         [](T& t) { return t.screen<FreeMap>()->LbMessage1; }, [](T& t) { return t.screen<FreeMap>()->LbMessage2; },
         [](T& t) { return t.screen<FreeMap>()->OkBt; }, [](T& t) { return t.on<FreeMap>(); },
         [](T& t, const char* name) { EXPECT_EQ(t.setting(kUserLastFreeMap), 1) << name; },
         "the free map chosen for the battle",
         [](T& t) {
             // The pop-up closed with the notice: it is chosen again.
             FreeMap* free = t.screen<FreeMap>();
             ASSERT_TRUE(t.tap(free->MapAddBt[0]));
             t.advance(0.4f);
             ASSERT_TRUE(t.tap(free->MapFightBt));
             EXPECT_TRUE(t.on<SelectHero>());
             EXPECT_EQ(t.setting(kUserLastFreeMap), 2);
         }},
        {"arena card", FailingStore::Files::Settings,
         [](T& t) {
             t.settings().setIntegerForKey(kUserModeGame, ModeArena);
             t.settings().setIntegerForKey(kUserLastArenaMap, 1);
         },
         [](T& t) {
             t.open<ArenaMap>();
             t.advance(2.8f);
         },
         [arena](T& t) { ASSERT_TRUE(t.tap(arena(t)->LegendBt)); }, [arena](T& t) { return arena(t)->Notice.Line1; },
         [arena](T& t) { return arena(t)->Notice.Line2; }, [arena](T& t) { return arena(t)->Notice.Ok; },
         [arena](T& t) {
             // Here the card tap itself writes, not the fight button. A refused write must leave
             // the detail panel and its fight button closed, and the screen's own LastArenaMap at
             // 1, in step with the stored value.
             return t.on<ArenaMap>() && !arena(t)->BgDetail->isVisible() && !arena(t)->FightBt->isVisible() &&
                    arena(t)->LastArenaMap == 1;
         },
         [](T& t, const char* name) { EXPECT_EQ(t.setting(kUserLastArenaMap), 1) << name; },
         "the arena difficulty chosen",
         [arena](T& t) {
             ASSERT_TRUE(t.tap(arena(t)->LegendBt));
             EXPECT_EQ(t.setting(kUserLastArenaMap), 3);
             EXPECT_EQ(arena(t)->LastArenaMap, 3);
             t.advance(0.4f);
             ASSERT_TRUE(t.tap(arena(t)->FightBt));
             EXPECT_TRUE(t.on<SelectHero>());
         }},
        {"arena star", FailingStore::Files::GameDatabase,
         [](T& t) { t.execute("UPDATE DataArena SET MapsStar = 1, Uplv = 2 WHERE ID = 3"); },
         [](T& t) {
             // Stops at 5.3 s, just short of the commit at 5.5 s, so that the write falls inside
             // the 0.3 s which act advances with the store failing. Opening the screen any later
             // would let the star be stored before the failure begins.
             t.open<ArenaMap>();
             t.advance(5.3f);
         },
         [](T& t) { t.advance(0.3f); },  // the commit at 5.5 s
         [arena](T& t) { return arena(t)->Notice.Line1; }, [arena](T& t) { return arena(t)->Notice.Line2; },
         [arena](T& t) { return arena(t)->Notice.Ok; },
         [arena](T& t) { return t.on<ArenaMap>() && arena(t)->ListDataArena[2].MapsStar == 1; },
         [](T& t, const char* name) { EXPECT_EQ(t.storedArenaStars(3), 1) << name; }, "the arena star shown",
         [](T& t) {
             // Due again on the next visit, and recorded this time.
             ArenaMap* again = t.open<ArenaMap>();
             // The screen is new, so its clock starts at 0 again and 5.6 s passes the commit. The
             // stars then go from 1 to 2, and no notice may open.
             t.advance(5.6f);
             EXPECT_EQ(t.storedArenaStars(3), 2);
             EXPECT_FALSE(again->Notice.Panel->isVisible());
         }},
        {"team fight", FailingStore::Files::Settings, teamPrepare, [](T& t) { t.open<TeamMap>(); },
         [team](T& t) { ASSERT_TRUE(t.tap(team(t)->ListFightBt[0])); }, [team](T& t) { return team(t)->LbMessage1; },
         [team](T& t) { return team(t)->LbMessage2; }, [team](T& t) { return team(t)->BtOkMessage; },
         [team](T& t) {
             // Ok alone, in the middle, and no fee.
             return t.on<TeamMap>() && !team(t)->LbCost->isVisible() && !team(t)->BtCancelMessage->isVisible() &&
                    team(t)->BtOkMessage->getPositionX() == 667;
         },
         teamKept, "the team map chosen",
         [team](T& t) {
             // The same box serves as notice and as question about the fee. After the notice its
             // texts, the Cancel button and the place of Ok must all have been set back, or the
             // player would be asked with the notice's layout.
             ASSERT_TRUE(t.tap(team(t)->ListFightBt[0]));
             t.advance(0.3f);
             EXPECT_EQ(team(t)->LbMessage1->getString(), "Cost");
             EXPECT_EQ(team(t)->LbMessage2->getString(), "Are You Sure ?");
             EXPECT_TRUE(t.shown(team(t)->BtCancelMessage));
             EXPECT_EQ(team(t)->BtOkMessage->getPosition(), engine::Vec2(567, 294)) << "back beside Cancel";
             EXPECT_EQ(t.setting(kUserLastTeamMap), 1);
         }},
        {"team fee", FailingStore::Files::Settings, teamPrepare,
         [team](T& t) {
             t.open<TeamMap>();
             ASSERT_TRUE(t.tap(team(t)->ListFightBt[0]));
             t.advance(0.3f);
             // The fight tap just above has already stored map 1. It is put back to 0 so that
             // teamKept, shared with the row before, still holds; what this row watches is the
             // honors.
             t.settings().setIntegerForKey(kUserLastTeamMap, 0);  // the table's "before"
         },
         [team](T& t) {
             ASSERT_TRUE(t.tap(team(t)->BtOkMessage));
             t.advance(0.35f);  // closed, and opened again as the notice
         },
         [team](T& t) { return team(t)->LbMessage1; }, [team](T& t) { return team(t)->LbMessage2; },
         [team](T& t) { return team(t)->BtOkMessage; },
         [team](T& t) {
             // The successful path reaches the battle within 0.55 s of the Ok, so waiting 0.6 s
             // here would uncover a hand-over that was started in spite of the failed payment. The
             // screen's own Honors must not have dropped either.
             t.advance(0.6f);  // longer than the hand-over would take
             return t.on<TeamMap>() && team(t)->Honors == 1200;
         },
         teamKept, "the honors paid for the team map",
         [team](T& t) {
             ASSERT_TRUE(t.tap(team(t)->ListFightBt[0]));
             t.advance(0.3f);
             ASSERT_TRUE(t.tap(team(t)->BtOkMessage));
             // 1200 less the fee of 150; the honors are taken at the tap, before the battle screen
             // opens.
             EXPECT_EQ(t.setting(kUserHonors), 1050);
             t.advance(0.55f);
             EXPECT_TRUE(t.on<DDirect>());
         }},
        {"team close", FailingStore::Files::Settings,
         [teamPrepare](T& t) {
             teamPrepare(t);
             // Closing stores ModeTeam, which teamPrepare has just set. Another mode is stored
             // over it so that a kept value and a written one differ.
             t.settings().setIntegerForKey(kUserModeGame, ModeFree);
         },
         [](T& t) { t.open<TeamMap>(); }, [team](T& t) { ASSERT_TRUE(t.tap(team(t)->CloseBt)); },
         [team](T& t) { return team(t)->LbMessage1; }, [team](T& t) { return team(t)->LbMessage2; },
         [team](T& t) { return team(t)->BtOkMessage; }, [](T& t) { return t.on<TeamMap>(); },
         [](T& t, const char* name) { EXPECT_EQ(t.setting(kUserModeGame), ModeFree) << name; },
         "the team mode for hero selection",
         [team](T& t) {
             ASSERT_TRUE(t.tap(team(t)->CloseBt));
             EXPECT_TRUE(t.on<SelectHero>());
             EXPECT_EQ(t.setting(kUserModeGame), ModeTeam);
         }},
    };
}

// GoogleTest takes only letters, digits and underscores in a test's name and refuses duplicates,
// while the row names hold spaces. They go through TestRowName for that reason, and two rows must
// not share a name.
std::string RowName(const testing::TestParamInfo<WritePath>& info) {
    return TestRowName(info.param.name);
}

// GoogleTest finds this overload by the type of its argument when it prints a parameter. Without
// it a failing row would be shown as the raw bytes of its struct.
void PrintTo(const WritePath& path, std::ostream* out) {
    *out << path.name;
}

// Each row on a fresh game: nothing of one write path carries into the next.
class MapWriteFailureRow : public MapWriteFailure, public testing::WithParamInterface<WritePath> {};

// The order matters: the state is stored and the screen reached while writes still work, only the
// act meets the failure, and the retry comes after the FailingStore has gone out of scope.
TEST_P(MapWriteFailureRow, NothingUnstoredIsShownAndEveryEarlierValueStays) {
    const WritePath& path = GetParam();
    path.prepare(*this);
    path.reach(*this);
    // An ASSERT inside a row's function leaves only that function, not this test. Without this
    // check the test would go on with a screen that was never reached.
    if (HasFatalFailure()) return;
    // Created after the screen is reached, so that the error looked for below comes from the
    // failed write and not from the setup.
    engine::LogRecorder log;
    {
        FailingStore full(path.files);
        path.act(*this);
        if (HasFatalFailure()) return;
        advance(0.35f);  // the box has grown
        ASSERT_TRUE(path.stayed(*this)) << "nothing unstored goes on";
        EXPECT_EQ(path.noticeLine1(*this)->getString(), "Could Not Save !!!");
        EXPECT_EQ(path.noticeLine2(*this)->getString(), "Nothing Was Changed.");
        EXPECT_TRUE(path.noticeLine1(*this)->isVisible());
        EXPECT_TRUE(map_checks::ErrorLogged(log, path.logged)) << "an error line naming " << path.logged;
        path.expectKept(*this, path.name);
    }
    settings().close();  // a later start reads the files again
    // The first comparison could be met by values held in memory; this one, after the close, shows
    // what a restarted game would find.
    path.expectKept(*this, path.name);
    ASSERT_TRUE(tap(path.noticeOk(*this)));
    advance(0.2f);
    EXPECT_FALSE(path.noticeLine1(*this)->isVisible());
    path.expectDone(*this);
}

INSTANTIATE_TEST_SUITE_P(Writes, MapWriteFailureRow, testing::ValuesIn(WritePaths()), RowName);

}  // namespace
