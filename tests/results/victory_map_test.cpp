#include <gmock/gmock.h>

#include <string>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/TypewriterLabel.h"
#include "data/ItemModel.h"
#include "results/ResultFixture.h"
#include "results/VictoryMap.h"

namespace {

class VictoryMapTest : public ResultTest {
  protected:
    VictoryMap* open() {
        runScene(VictoryMap::createScene());
        auto* screen = dynamic_cast<VictoryMap*>(runningScene()->getChildren().at(0));
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    // Seeds the generator so that the first reward roll random(0, odds) answers `value`.
    static void seedFirstRoll(int odds, int value) {
        for (unsigned seed = 1; seed < 1000; ++seed) {
            engine::seedRandom(seed);
            if (engine::random(0, odds) == value) {
                engine::seedRandom(seed);
                return;
            }
        }
        FAIL() << "no seed found";
    }
    // The hero of slot 1 100 experience short of level 10: a story win of map 1 opens its skill.
    void nearLevelTen() {
        sql("UPDATE DataHero SET HeroLv = 9, HeroExp = 6800, HeroUpExp = 1900, HeroTotalExp = 6900 WHERE ID = 1");
    }
    std::string screen() const { return screenOf(runningScene()); }
};

TEST_F(VictoryMapTest, TheSequenceRunsItsStepsAt04_05_15And30Seconds) {
    battle(ModeStory, 2, 1);
    VictoryMap* v = open();
    step(0);
    advance(0.38f);
    EXPECT_LT(v->ImgVictory->getOpacity(), 255);
    EXPECT_FLOAT_EQ(v->ImgBlackStar[0]->getScaleX(), 0);
    advance(0.05f);  // 0.43 s: the stars pop up
    EXPECT_GT(v->ImgBlackStar[0]->getScaleX(), 0);
    EXPECT_TRUE(v->ImgGoldStar[0]->isVisible());
    EXPECT_TRUE(v->ImgGoldStar[1]->isVisible());
    EXPECT_FALSE(v->ImgGoldStar[2]->isVisible());
    EXPECT_EQ(v->BgHeroBar[0]->getOpacity(), 0);
    advance(0.1f);  // 0.53 s: the rows and the side panels slide in
    EXPECT_GT(v->BgHeroBar[0]->getOpacity(), 0);
    EXPECT_GT(v->BgRewardBar->getOpacity(), 0);
    advance(0.45f);  // 0.98 s: star 2 has landed on the empty star, star 3 has not
    EXPECT_EQ(v->ImgBlackStar[1]->getResourceName(), "GoldStar.png");
    EXPECT_EQ(v->ImgBlackStar[2]->getResourceName(), "BlackStar.png");
    EXPECT_EQ(v->LbHeroLv[0]->getString(), "Lv.1");
    advance(0.5f);  // 1.48 s: the experience has not started
    EXPECT_FLOAT_EQ(v->BarExp[0]->getPercentage(), 0);
    advance(0.45f);  // 1.93 s: one level counted
    EXPECT_EQ(v->LbHeroLv[0]->getString(), "Lv.2");
    EXPECT_GT(v->BarUp[0]->getPercentage(), 0);
    advance(2.0f);
    EXPECT_NEAR(v->BarExp[0]->getPercentage(), 0, 0.01);  // 100 of 150: the new level starts empty
    EXPECT_EQ(v->LbExpAdd[0]->getString(), "+100Exp");
    EXPECT_TRUE(v->BtClose->isEnabled());
    EXPECT_FALSE(v->BgMessage->isVisible());
}

TEST_F(VictoryMapTest, NoticesInsteadOfStarsInArenaSurvivalAndBoss) {
    struct Case {
        int mode, winStar;
        bool visible;
        std::string text;
    };
    const Case cases[] = {{ModeArena, 6, true, "You Defeated 7 Enemies"},
                          {ModeSurvival, 1500, true, "        Congratulation! \n You Get Reward 1.50K Exps!"},
                          {ModeBoss2, 0, false, "Notification"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        TearDown();
        SetUp();
        battle(c.mode, c.winStar, 1);
        VictoryMap* v = open();
        step(0);
        advance(0.45f);
        EXPECT_EQ(v->LbNotification->isVisible(), c.visible);
        EXPECT_EQ(v->LbNotification->getString(), c.text);
        EXPECT_FLOAT_EQ(v->ImgBlackStar[0]->getScaleX(), 0);
    }
}

TEST_F(VictoryMapTest, TheEndOfTheSequenceOpensOnePopUpByPriority) {
    // A random box and a new skill: only the box opens, the skill label still shows.
    nearLevelTen();
    battle(ModeStory, 3, 15);
    settings().setIntegerForKey(kUserLastStoryMap, 15);
    seedFirstRoll(2, 1);
    VictoryMap* v = open();
    ASSERT_TRUE(v->IsRandomItem);
    step(0);
    advance(2.98f);
    EXPECT_FALSE(v->BtRandomItem->isVisible());
    EXPECT_GT(v->LbNewSkill[0]->getOpacity(), 0);
    advance(0.2f);
    EXPECT_TRUE(v->BtRandomItem->isVisible());
    EXPECT_TRUE(v->BtRandomItem->isEnabled());
    EXPECT_FALSE(v->BtClose->isEnabled());
    EXPECT_FALSE(v->BgMessage->isVisible());
    EXPECT_TRUE(v->IsNewSkill);

    // The skill alone: the message box.
    TearDown();
    SetUp();
    nearLevelTen();
    battle(ModeStory, 3, 1);
    v = open();
    step(0);
    advance(3.4f);
    EXPECT_TRUE(v->BgMessage->isVisible());
    EXPECT_TRUE(v->BtOkMessage->isEnabled());
    EXPECT_EQ(v->LbMessage1->getString(), "Your Hero Have New Skill.");
    EXPECT_FALSE(v->BtCancelMessage->isVisible());
    touchNode(v->BtOkMessage);
    advance(0.2f);
    EXPECT_FALSE(v->BgMessage->isVisible());
    EXPECT_TRUE(v->BtClose->isEnabled());

    // The first result screen: the tutorial hint, whatever else is due.
    TearDown();
    SetUp();
    nearLevelTen();
    settings().setIntegerForKey(kUserTutorial, 10);
    battle(ModeStory, 3, 1);
    v = open();
    EXPECT_FALSE(v->BtClose->isEnabled());
    step(0);
    advance(3.1f);
    EXPECT_FALSE(v->BtClose->isEnabled());
    advance(0.15f);
    EXPECT_TRUE(v->BtClose->isEnabled());
    EXPECT_EQ(v->LbTutorial->getString(), "Tap Here To Back Home.");
    EXPECT_FALSE(v->BgMessage->isVisible());
}

// A skill whose write failed is not announced.
TEST_F(VictoryMapTest, AFailedSkillWriteShowsNothingNew) {
    nearLevelTen();
    failUpdates("DataSkill");
    battle(ModeStory, 3, 1);
    VictoryMap* v = open();
    step(0);
    advance(3.5f);
    EXPECT_FALSE(v->IsNewSkill);
    EXPECT_EQ(v->LbNewSkill[0]->getOpacity(), 0);
    EXPECT_FALSE(v->BgMessage->isVisible());
    EXPECT_EQ(v->LbHeroLv[0]->getString(), "Lv.10");  // the level itself was stored
}

TEST_F(VictoryMapTest, TheRandomBoxRollsAndStoresItsItemAtTheTap) {
    battle(ModeStory, 3, 15);
    seedFirstRoll(2, 1);
    VictoryMap* v = open();
    step(0);
    advance(3.3f);
    const int before = itemCount();
    ASSERT_TRUE(touchNode(v->BtRandomItem));
    EXPECT_FALSE(v->BtRandomItem->isVisible());
    EXPECT_FALSE(v->BtRandomItem->isEnabled());
    EXPECT_EQ(itemCount(), before + 1);  // decided at the tap
    ASSERT_TRUE(v->RandomDrawn);
    EXPECT_EQ(v->RandomDrawn->Star, 1);
    const std::string drawn = GetItemPicture(v->RandomDrawn->Grade, v->RandomDrawn->Type, v->RandomDrawn->Star);
    EXPECT_EQ(value("select ItemImage from DataItem order by ID desc limit 1"), drawn);

    advance(1.78f);
    EXPECT_EQ(v->RandomItemImage->getResourceName(), "GreenGlove2Sao.png");  // the last roll picture
    advance(0.05f);
    EXPECT_EQ(v->RandomItemImage->getResourceName(), drawn);
    advance(2.7f);  // 4.53 s
    EXPECT_FALSE(v->BtClose->isEnabled());
    advance(0.1f);  // 4.63 s: the panel closes
    EXPECT_TRUE(v->BtClose->isEnabled());
    EXPECT_FALSE(v->RandomItemImage->isVisible());
    advance(1.0f);
    EXPECT_FALSE(v->BgItemSuccess->isVisible());
    EXPECT_EQ(itemCount(), before + 1);
    touchNode(v->BtClose);
    step();
    EXPECT_EQ(screen(), "StoryMap");
    EXPECT_EQ(itemCount(), before + 1);
}

// Leaving at once loses nothing: the rows were stored when the screen was made,
// and a box not yet opened is drawn and stored on the way out.
TEST_F(VictoryMapTest, LeavingAtOnceLosesNothing) {
    nearLevelTen();
    battle(ModeStory, 3, 15);
    seedFirstRoll(2, 1);
    const int before = itemCount();
    VictoryMap* v = open();
    ASSERT_TRUE(v->IsRandomItem);
    step(0);
    pressBack();
    step();
    EXPECT_EQ(screen(), "StoryMap");
    EXPECT_EQ(itemCount(), before + 1);
    EXPECT_EQ(value("select HeroLv from DataHero where ID = 1"), "10");
    EXPECT_EQ(value("select Unlock from DataSkill where ID = 5"), "No");
    EXPECT_EQ(value("select MapUnlock from DataMap where ID = 16"), "No");
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 1200 + 120);
    advance(5);
    EXPECT_EQ(itemCount(), before + 1);
}

TEST_F(VictoryMapTest, TheArenaRaiseRunsOncePerResult) {
    battle(ModeArena, 7, 1);
    VictoryMap* v = open();
    step(0);
    advance(3.5f);
    touchNode(v->BtClose);
    touchNode(v->BtClose);
    step();
    EXPECT_EQ(screen(), "ArenaMap");
    EXPECT_EQ(value("select MapsLv||'/'||ItemsDropLv from DataArena where ID = 1"), "15/2");
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 1740);
}

// Every way out, by the close button (the screen's copies) and by the back key
// (the settings as stored at that moment).
TEST_F(VictoryMapTest, EveryLeaveRouteByMode) {
    struct Case {
        int mode, tutorial;
        bool backKey;
        int storedMode;  // kUserModeGame when the back key is pressed
        const char* screen;
        int modeAfter;
    };
    const Case cases[] = {
        {ModeStory, 0, false, ModeStory, "StoryMap", ModeStory},
        {ModeStoryTwo, 8, false, ModeStoryTwo, "StoryMap", ModeStoryTwo},
        {ModeStoryTimed, 9, false, ModeStoryTimed, "Home", ModeNone},
        {ModeNone, 0, false, ModeNone, "StoryMap", ModeNone},
        {ModeFree, 0, false, ModeFree, "FreeMap", ModeFree},
        {ModeSurvival, 0, false, ModeSurvival, "Home", ModeSurvival},
        {ModeArena, 0, false, ModeArena, "ArenaMap", ModeArena},
        {ModeTeam, 0, false, ModeTeam, "TeamMap", ModeTeam},
        {ModeBoss4, 0, false, ModeBoss4, "Home", ModeNone},
        {ModeStory, 0, true, ModeStory, "StoryMap", ModeStory},
        {ModeStoryTimed, 10, true, ModeStoryTimed, "Home", ModeNone},
        {ModeSurvival, 0, true, ModeSurvival, "Home", ModeSurvival},
        {ModeBoss1, 0, true, ModeBoss1, "Home", ModeNone},
        {ModeStory, 0, true, ModeTeam, "TeamMap", ModeTeam},  // the back key reads the stored mode
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.backKey ? " back" : " close"));
        TearDown();
        SetUp();
        settings().setIntegerForKey(kUserTutorial, c.tutorial);
        battle(c.mode, 1, 1);
        VictoryMap* v = open();
        step(0);
        advance(3.5f);
        if (c.tutorial == 10) advance(0.5f);
        settings().setIntegerForKey(kUserModeGame, c.storedMode);
        if (c.backKey) {
            pressBack();
        } else {
            ASSERT_TRUE(touchNode(v->BtClose));
        }
        step();
        EXPECT_EQ(screen(), c.screen);
        EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), c.modeAfter);
    }
}

}  // namespace
