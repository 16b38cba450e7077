/*
 * Drives the waiting screen through a headless director in steps of time and reads what it leaves
 * behind: the running scene, node states, and recorded sound and ad calls. A typical test resets
 * the director, fills the settings store, creates an ad recorder, opens the screen, then looks
 * just before and just after 8.5 s, when the screen hands over. Settings go in before the screen
 * opens because creation already acts on some of them, such as the banner rule. The remaining
 * tests check the layout, the times of the animations and the cleanup on leaving.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/ddirect_fixture.h"
#include "common/RecordingAdHost.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ProgressTimer.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace {

using engine::RecordingAudioBackend;

// Counts by kind alone, whatever file was played. count_if returns a wider signed type, hence the
// cast for comparing with plain ints.
int CountCalls(const RecordingAudioBackend& audio, RecordingAudioBackend::Kind kind) {
    const auto& calls = audio.calls();
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [kind](const auto& c) { return c.kind == kind; }));
}

// Looks for the full method name anywhere in the record so far, so clearing host.calls first
// limits the question to later calls.
bool Called(const RecordingAdHost& host, const std::string& method) {
    return std::find(host.calls.begin(), host.calls.end(), method) != host.calls.end();
}

class DDirectScene : public DDirectTest {};

TEST_F(DDirectScene, AfterABattleTheResultScreenFollowsInEveryModeWithTheMenuMusicWhenItIsOn) {
    struct Case {
        int mode;
        bool music;
    };
    for (const Case c : {Case{ModeStory, true}, Case{ModeTeam, false}, Case{ModeArena, true}, Case{ModeNone, false}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " music " << c.music);
        // A fresh director for each case, so the scene on which the previous case ended cannot
        // pass for this one's result.
        engine::test::ResetHeadlessDirector();
        store().setIntegerForKey(kUserModeGame, c.mode);
        store().setBoolForKey(kUserMusic, c.music);
        // Drops the sound calls of earlier cases, so that front() below is the first call since
        // this screen was opened.
        audio().clear();
        open(true);
        // Steps of 8.45 s and 0.1 s put the two looks on either side of the 8.5 s hand-over, at
        // 8.45 and 8.55 s. A change to the wait has to move these steps too.
        advance(8.45f);
        EXPECT_EQ(screen(), "DDirect");
        EXPECT_EQ(CountCalls(audio(), RecordingAudioBackend::Kind::StopMusic), 0) << "the battle stopped it already";
        EXPECT_EQ(CountCalls(audio(), RecordingAudioBackend::Kind::PlayMusic), 0);
        advance(0.1f);
        EXPECT_EQ(screen(), "VictoryMap");
        // Stops the test when music is on and nothing was recorded, because front() on an empty
        // list is undefined. With music off an empty list is fine.
        ASSERT_FALSE(audio().calls().empty() && c.music);
        if (c.music) {
            const auto& first = audio().calls().front();
            EXPECT_EQ(first.kind, RecordingAudioBackend::Kind::PlayMusic);
            EXPECT_EQ(first.file, "BgSound.mp3");
            EXPECT_TRUE(first.loop);
        } else {
            EXPECT_EQ(CountCalls(audio(), RecordingAudioBackend::Kind::PlayMusic), 0);
        }
    }
}

TEST_F(DDirectScene, BeforeABattleTheMusicStopsAndTheModeOpensTheBattleOrTheTeamBattleWithoutTheBottomBanner) {
    struct Case {
        int mode;
        std::string next;
    };
    for (const Case& c : {Case{ModeStory, "GameScene"}, Case{ModeFree, "GameScene"}, Case{ModeArena, "GameScene"},
                          Case{ModeTeam, "TeamGame"}}) {
        SCOPED_TRACE(c.mode);
        engine::test::ResetHeadlessDirector();
        store().setIntegerForKey(kUserModeGame, c.mode);
        store().setBoolForKey(kUserMusic, false);
        // The recorder is not passed to anything: constructing it is enough for the screen's ad
        // calls to land in it, so it must exist before the screen is created.
        RecordingAdHost host;
        audio().clear();
        DDirect::createScene(false);  // made, not shown: the music stops at creation all the same
        // Counted before open, which creates a second screen with a stop of its own; the exact 1
        // belongs to the scene just made.
        EXPECT_EQ(CountCalls(audio(), RecordingAudioBackend::Kind::StopMusic), 1);
        open(false);
        advance(8.45f);
        EXPECT_EQ(screen(), "DDirect");
        EXPECT_FALSE(Called(host, "hideBotAd"));
        advance(0.1f);
        EXPECT_EQ(screen(), c.next);
        EXPECT_TRUE(Called(host, "hideBotAd"));
    }
}

TEST_F(DDirectScene, TheTopBannerOfTheTeamBattleHangsOnTheShowingBannerAndTheAdFlagReadAtTheHandOver) {
    struct Case {
        bool showing, showAdAtCreation, showAdAtHandOver, top;
    };
    // The top banner needs two things: no banner showing, and the ad flag on at the hand-over.
    // Rows two and three flip the flag during the wait, and the result follows the later value
    // both times.
    const Case cases[] = {
        {false, true, true, true},
        {false, false, true, true},
        {false, true, false, false},
        {true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.showing << c.showAdAtCreation << c.showAdAtHandOver);
        engine::test::ResetHeadlessDirector();
        store().setIntegerForKey(kUserModeGame, ModeTeam);
        store().setBoolForKey(kUserShowAd, c.showAdAtCreation);
        store().setIntegerForKey(kUserTutorial, MainTutorialStep::Battle);  // the tutorial step does not matter
        // Above 40, the highest count for which the next test still expects a bottom banner at
        // creation.
        store().setIntegerForKey(kUserClickAdv, 99);
        RecordingAdHost host;
        if (c.showing) host.trueQueries.insert("IsShowBanner");
        open(false);
        advance(8.4f);
        // Changed at 8.4 s, 0.1 s before the hand-over, so a value remembered from creation would
        // give the wrong banner in rows two and three.
        store().setBoolForKey(kUserShowAd, c.showAdAtHandOver);
        // Forgets the calls made at creation and during the wait, so the first entry checked below
        // comes from the hand-over and shows its order.
        host.calls.clear();
        advance(0.15f);
        ASSERT_EQ(screen(), "TeamGame");
        EXPECT_EQ(Called(host, "showTopAd"), c.top);
        ASSERT_FALSE(host.calls.empty());
        EXPECT_EQ(host.calls.front(), "hideBotAd") << "the bottom banner goes first";
    }
}

TEST_F(DDirectScene, TheBottomBannerRuleRunsAtCreationWithTheTutorialReadAgain) {
    struct Case {
        int tutorial, clickAdv;
        bool banner;
    };
    // With the tutorial done, a count of 40 still gives the banner and 41 does not. An unfinished
    // tutorial holds it back even at 0.
    for (const Case c : {Case{MainTutorialStep::Done, 40, true}, Case{MainTutorialStep::Battle, 0, false},
                         Case{MainTutorialStep::Done, 41, false}}) {
        engine::test::ResetHeadlessDirector();
        store().setBoolForKey(kUserShowAd, true);
        store().setIntegerForKey(kUserTutorial, c.tutorial);
        store().setIntegerForKey(kUserClickAdv, c.clickAdv);
        RecordingAdHost host;
        open(false);
        EXPECT_EQ(Called(host, "showBotAd"), c.banner) << c.tutorial << "/" << c.clickAdv;
    }
}

// A before-battle screen with no battle mode stored shows its tip and sends
// the player home instead of staying on a screen without buttons.
TEST_F(DDirectScene, NoBattleModeShowsTheTipAndGoesHomeWithoutTheLoadingBar) {
    for (int mode : {static_cast<int>(ModeNone), -2}) {
        SCOPED_TRACE(mode);
        engine::test::ResetHeadlessDirector();
        store().setIntegerForKey(kUserModeGame, mode);
        engine::LogRecorder log;
        setHeroLevel(1);
        // Draw 6 is the last entry of the short table, which level 1 selects, and it opens the
        // combo panel. That is why LbCombo1 has to exist below.
        answerTipDraw(TipTable::Short, 6);
        // This local hides the fixture's screen() for the rest of the loop, hence this->screen()
        // further down.
        DDirect* screen = open(false);
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(std::any_of(log.entries().begin(), log.entries().end(),
                                [](const engine::LogEntry& e) { return e.tag == "DDirect"; }));
        ASSERT_NE(screen->LbCombo1, nullptr) << "the panel is built";
        advance(1.0f);
        EXPECT_EQ(screen->LbCombo1->getOpacity(), 255);
        // Now 7.0 s in. On the way to a battle the bar is already visible at 0.6 s, so finding it
        // hidden here sets this path apart.
        advance(6.0f);
        EXPECT_FALSE(screen->LoadingBar->isVisible());
        EXPECT_FALSE(screen->LbLoading->isVisible());
        advance(1.4f);
        EXPECT_EQ(this->screen(), "DDirect");
        advance(0.15f);
        EXPECT_EQ(this->screen(), "Home");
    }
}

TEST_F(DDirectScene, TheLoadingBarAndTheTipFrameAtTheirInstants) {
    // Before a battle, hero level 1, draw 0: the first tip of the short table, which has no panel.
    // Times given to at() count from the opening, while advance() adds to the time already passed.
    DDirect* d = openOnTip(false, 1, 0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->LbTips->getString(), "Tips : Use COMBO Attack To Easy Finish Enemy!");
    EXPECT_EQ(d->BgScene->getOpacity(), 0);
    EXPECT_FLOAT_EQ(d->BgScene->getScaleX(), 10);
    at(0.45f);
    EXPECT_FALSE(d->LoadingBar->isVisible());
    EXPECT_FALSE(d->LbLoading->isVisible());
    EXPECT_EQ(d->LbTips->getOpacity(), 0);
    at(0.6f);
    EXPECT_TRUE(d->LoadingBar->isVisible());
    EXPECT_TRUE(d->LbLoading->isVisible());
    EXPECT_EQ(d->BgTips->getOpacity(), 200);
    EXPECT_EQ(d->LbTips->getOpacity(), 255);
    at(1.05f);  // the background has shrunk into place
    EXPECT_EQ(d->BgScene->getOpacity(), 150);
    EXPECT_FLOAT_EQ(d->BgScene->getScaleX(), 1);
    EXPECT_FLOAT_EQ(d->BgScene->getPositionY(), 384);
    // The bar fills in two runs with a pause between them: under half at 1.05 s, exactly half at
    // both 1.55 and 4.95 s, full at 6.05 s.
    EXPECT_LT(d->LoadingBar->getPercentage(), 50);
    at(1.55f);
    EXPECT_FLOAT_EQ(d->LoadingBar->getPercentage(), 50);
    at(4.95f);
    EXPECT_FLOAT_EQ(d->LoadingBar->getPercentage(), 50);
    at(6.05f);
    EXPECT_FLOAT_EQ(d->LoadingBar->getPercentage(), 100);

    // "Loading..." keeps blinking until the hand-over.
    std::vector<int> opacities;
    // Thirty samples 0.05 s apart, from 6.10 to 7.55 s. A steady opacity cannot be both below 100
    // and above 200, so the two limits together show that it changes.
    for (int i = 1; i <= 30; ++i) {
        at(6.05f + 0.05f * static_cast<float>(i));
        opacities.push_back(d->LbLoading->getOpacity());
    }
    EXPECT_LT(*std::min_element(opacities.begin(), opacities.end()), 100);
    EXPECT_GT(*std::max_element(opacities.begin(), opacities.end()), 200);

    at(8.45f);  // the tip frame has gone
    EXPECT_EQ(d->LbTips->getOpacity(), 0);
    EXPECT_EQ(d->BgTips->getOpacity(), 0);
    EXPECT_FLOAT_EQ(d->LoadingBar->getPercentage(), 100);
}

TEST_F(DDirectScene, LeavingEmptiesTheScreenAndTheWholeFrameCache) {
    store().setIntegerForKey(kUserModeGame, ModeTeam);
    // The reference keeps the screen alive after the director has replaced it, so that its child
    // count can still be read at the end.
    engine::RefPtr<DDirect> d = openOnTip(false, 30, 13);  // the transformation panel loads five sheets
    ASSERT_NE(d->TipAura1, nullptr);
    // Shows that frames were loaded at all; without this the 0 after leaving would prove nothing.
    EXPECT_GT(engine::SpriteFrameCache::getInstance().getSpriteFrameCount(), 0u);
    advance(8.55f);
    ASSERT_EQ(screen(), "TeamGame");
    EXPECT_EQ(d->getChildrenCount(), 0u);
    EXPECT_EQ(engine::SpriteFrameCache::getInstance().getSpriteFrameCount(), 0u);
}

TEST_F(DDirectScene, TheHeroLevelPicksTheTableAndAMissingHeroOrDatabaseCountsAsLevelOne) {
    struct Case {
        std::string hero;
        bool breakDatabase;
        int level;
    };
    const Case cases[] = {
        {kCustomHeroName, false, 21},
        {"Nobody", false, 1},
        {"hero", false, 1},  // names match exactly
        {kCustomHeroName, true, 1},
    };
    // Stored once, before the loop, and it outlasts the director reset in each case. The last case
    // uses the same hero and gets level 1 just because the database is out of reach.
    setHeroLevel(21);
    const std::string dbFile = writableDir() + "/db.db";
    const std::string kept = writableDir() + "/db.kept";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero + (c.breakDatabase ? " without database" : ""));
        engine::test::ResetHeadlessDirector();
        store().setStringForKey(kUserLastHero, c.hero);
        if (c.breakDatabase) {
            // Moves the database aside and puts a directory under its name, so the path can
            // neither be opened as a file nor be filled by a new one.
            std::filesystem::rename(dbFile, kept);
            std::filesystem::create_directory(dbFile);
        }
        // Level 21 gives the long table and n = 14, level 1 the short one and n = 6. The expected
        // level thus decides both the prepared draw and the text to look for.
        const TipTable table = TipTableFor(c.level, ModeStory);
        const int n = TipDrawMax(table);  // the table's last tip
        answerTipDraw(table, n);
        DDirect* d = open(false);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Hero.HeroLv, c.level);
        EXPECT_EQ(d->LbTips->getString(), TipOf(table, n, ModeStory).Text);
        if (c.breakDatabase) {
            // The directory has to go first, since a file cannot be renamed onto a directory.
            std::filesystem::remove(dbFile);
            std::filesystem::rename(kept, dbFile);
        }
    }
}

}  // namespace

namespace {

// The six nodes the screen is built with, as the screen starts: picture or
// font, anchor, scale, place, start state and depth, in the order made.
TEST_F(DDirectScene, TheNodesOfTheScreenAsItIsMade) {
    // Places and scales are in design units of 1334 by 768 and are converted to the visible size
    // below, so x = 667 is the middle. BgScene starts at ten times its size and 300 above the
    // middle height of 384, ready to shrink into place.
    struct Row {
        const char* name;
        engine::Node* node;
        const char* picture;
        float sx, sy, x, y;
        int opacity;  // -1: invisible instead
        int z;
    };
    DDirect* d = openOnTip(false, 1, 0);
    ASSERT_NE(d, nullptr);
    const Row rows[] = {
        {"BgScene", d->BgScene, "BgSceen.png", 10, 10, 667, 684, 0, 1},
        {"BgTips", d->BgTips, "BgBlack.png", 1, 1.5f, 667, 699, 0, 1},
        {"LbTips", d->LbTips, "fonts/GoldFont.fnt", 0.75f, 0.8f, 667, 699, 0, 1},
        {"LbTipsNote", d->LbTipsNote, "fonts/WhiteFont.fnt", 0.8f, 0.8f, 667, 604, 0, 1},
        {"LoadingBar", d->LoadingBar, "HpBar.png", 2, 1.5f, 667, 134, -1, 0},
        {"LbLoading", d->LbLoading, "fonts/GreenFont.fnt", 1, 1, 447, 194, -1, 2},
    };
    const engine::Size size = director()->getVisibleSize();
    const engine::Vec2 origin = director()->getVisibleOrigin();
    // Child index of the latest depth-1 node. It has to rise from row to row, so the rows must
    // stay in creation order; that order puts the tip labels after BgTips.
    long last = -1;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.node, nullptr);
        ASSERT_EQ(row.node->getParent(), d);
        std::string picture;
        if (const auto* label = dynamic_cast<const engine::Label*>(row.node)) {
            picture = label->getBMFontFilePath();
        } else if (const auto* bar = dynamic_cast<const engine::ProgressTimer*>(row.node)) {
            picture = bar->getSprite()->getResourceName();
        } else {
            // Reached by BgScene and BgTips, which are both sprites. A row with another type of
            // node needs its own branch, because this cast checks nothing at run time.
            picture = static_cast<const engine::Sprite*>(row.node)->getResourceName();
        }
        EXPECT_EQ(picture, row.picture);
        EXPECT_EQ(row.node->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        EXPECT_NEAR(row.node->getScaleX(), row.sx * size.width / 1334, 1e-4f);
        EXPECT_NEAR(row.node->getScaleY(), row.sy * size.height / 768, 1e-4f);
        EXPECT_NEAR(row.node->getPositionX(), origin.x + size.width * row.x / 1334, 0.01f);
        EXPECT_NEAR(row.node->getPositionY(), origin.y + size.height * row.y / 768, 0.01f);
        // Two ways to start unseen: the tip nodes are visible at opacity 0 and fade in, while the
        // loading bar and its label are switched off until their moment.
        if (row.opacity >= 0) {
            EXPECT_TRUE(row.node->isVisible());
            EXPECT_EQ(row.node->getOpacity(), row.opacity);
        } else {
            EXPECT_FALSE(row.node->isVisible());
        }
        EXPECT_EQ(row.node->getLocalZOrder(), row.z);
        const auto& children = d->getChildren();
        const long index = std::find(children.begin(), children.end(), row.node) - children.begin();
        if (row.z == 1) {
            EXPECT_GT(index, last) << "equal depths keep the order of making";
            last = index;
        }
    }
    EXPECT_EQ(d->LbTips->getString(), "Tips : Use COMBO Attack To Easy Finish Enemy!");
    EXPECT_EQ(d->LbLoading->getString(), "Loading...");
    EXPECT_EQ(d->LoadingBar->getType(), engine::ProgressTimer::Type::BAR);
    EXPECT_EQ(d->LoadingBar->getMidpoint(), engine::Vec2(0.0f, 0.0f));
    // Full change in x and none in y, so together with the midpoint at 0 the bar grows from its
    // left edge at constant height.
    EXPECT_EQ(d->LoadingBar->getBarChangeRate(), engine::Vec2(1.0f, 0.0f));
    EXPECT_FLOAT_EQ(d->LoadingBar->getPercentage(), 0.0f);
}

// The transformation tip's second line comes in with its panel and stays
// 6.5 s; the frame shrinks the background into the centre within 1 s.
TEST_F(DDirectScene, TheTransformationNoteAndTheBackgroundAtTheirInstants) {
    DDirect* d = openOnTip(false, 21, 13);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->LbTipsNote->getString(), "You Need Full 100% Ki To TransForm Vyx.");
    struct Instant {
        float at;
        int note;  // the note's opacity, -1: between its steps
    };
    at(0.45f);
    EXPECT_EQ(d->LbTipsNote->getOpacity(), 0);
    EXPECT_GT(d->BgScene->getScaleX(), 1.0f);
    EXPECT_GT(d->BgScene->getPositionY(), 384.0f);
    // The note is full at 0.65 and 7.05 s, partly faded at 7.35 s and gone at 7.7 s. The third
    // instant asks just for a value strictly between 0 and 255, which leaves the exact course of
    // the fade open.
    for (const Instant instant : {Instant{0.65f, 255}, Instant{7.05f, 255}, Instant{7.35f, -1}, Instant{7.7f, 0}}) {
        SCOPED_TRACE(instant.at);
        at(instant.at);
        if (instant.note >= 0) {
            EXPECT_EQ(d->LbTipsNote->getOpacity(), instant.note);
        } else {
            EXPECT_GT(d->LbTipsNote->getOpacity(), 0);
            EXPECT_LT(d->LbTipsNote->getOpacity(), 255);
        }
    }
    at(8.0f);
    // The hide runs the entrance backwards, so halfway means opacity 150 to 0 at 75, scale 1 to 10
    // at 5.5, and height 384 to 684 at 534.
    EXPECT_NEAR(d->BgScene->getOpacity(), 75, 8) << "halfway through the frame's 1 s hide from 7.5 s";
    EXPECT_NEAR(d->BgScene->getScaleX(), 5.5f, 0.2f);
    EXPECT_NEAR(d->BgScene->getPositionY(), 534.0f, 6.0f);
}

// Nothing shortens the 8.5 s: the screen has no back key.
TEST_F(DDirectScene, TheBackKeyDoesNotShortenTheWait) {
    for (const bool endgame : {false, true}) {
        SCOPED_TRACE(endgame);
        engine::test::ResetHeadlessDirector();
        DDirect* d = open(endgame);
        ASSERT_NE(d, nullptr);
        advance(1.0f);
        pressBack();
        // 1.0 and 7.4 s make 8.4 s. The same screen object must still be running, so the key has
        // neither left the screen early nor replaced it with a new one.
        advance(7.4f);
        EXPECT_EQ(screen(), "DDirect");
        EXPECT_EQ(running(), d);
        advance(0.15f);
        EXPECT_EQ(screen(), endgame ? "VictoryMap" : "GameScene");
    }
}

}  // namespace
