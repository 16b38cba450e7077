#include <gmock/gmock.h>

#include <filesystem>
#include <string>

#include "common/NotSaved.h"
#include "data/ItemModel.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/TypewriterLabel.h"
#include "results/ResultFixture.h"
#include "results/VictoryMap.h"
#include "support/FailingStore.h"

namespace {

using engine::test::FailingStore;

class VictoryMapTest : public ResultScreenTest {
  protected:
    // The hero of slot 1 100 experience short of level 10: a story win of map 1 opens its skill.
    void nearLevelTen() {
        sql("UPDATE DataHero SET HeroLv = 9, HeroExp = 6800, HeroUpExp = 1900, HeroTotalExp = 6900 WHERE ID = 1");
    }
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
    answerTheBoxAlone();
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
    EXPECT_TRUE(v->IsNewSkill());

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
    EXPECT_EQ(v->LbMessage1->getPosition(), engine::Vec2(667, 404));
    EXPECT_FALSE(v->LbMessage2->isVisible());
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
    battle(ModeStory, 3, 15);
    answerTheBoxAlone();
    v = open();
    ASSERT_TRUE(v->IsRandomItem);
    EXPECT_FALSE(v->BtClose->isEnabled());
    step(0);
    advance(3.1f);
    EXPECT_FALSE(v->BtClose->isEnabled());
    advance(0.15f);
    EXPECT_TRUE(v->BtClose->isEnabled());
    EXPECT_EQ(v->LbTutorial->getString(), "Tap Here To Back Home.");
    EXPECT_FALSE(v->BgMessage->isVisible());
    EXPECT_FALSE(v->BtRandomItem->isVisible());
    EXPECT_FLOAT_EQ(v->BgItemSuccess->getScaleY(), 0);  // still folded
}

// Every write of the result screen under a store that refuses it: the screen
// shows no gain that was not stored and says so, an error line names what was
// lost, nothing stored before changes, and a later start finds it all.
struct RefusedResult {
    const char* name;
    int mode, winStar, map;
    std::vector<std::string> setup;
    FailingStore::Files files;
    FailingStore::Kind kind;
    int writesBefore;
    int dropOdds;  // >= 0: the first reward roll random(0, dropOdds) drops an item
    int tutorial;
};

std::ostream& operator<<(std::ostream& out, const RefusedResult& c) {
    return out << c.name;
}

const std::string kFullTeam =
    "UPDATE DataTeam SET Hero1Name='Hero', Hero2Name='Rellan', Hero3Name='Nexo', Hero4Name='Unknow'";
const std::string kNearTen =
    "UPDATE DataHero SET HeroLv = 9, HeroExp = 6800, HeroUpExp = 1900, HeroTotalExp = 6900 WHERE ID = 1";
using Files = FailingStore::Files;
using Kind = FailingStore::Kind;

const RefusedResult kRefusedResults[] = {
    {"StoryLost", ModeStory, 0, 1, {}, Files::GameDatabase, Kind::DiskFull, 0, -1, 0},
    {"StoryWonWithLevelUnlocksItemAndHonors", ModeStory, 3, 1, {}, Files::GameDatabase, Kind::DiskFull, 0, 2, 0},
    {"StoryWonWithASkillRefusedMidWay", ModeStory, 3, 1, {kNearTen}, Files::GameDatabase, Kind::DiskFull, 2, -1, 0},
    {"FreeWonWithStarsUnlockAndItem", ModeFree, 3, 16, {}, Files::GameDatabase, Kind::IoError, 0, 4, 0},
    {"ArenaClearedWithTheRaiseAndHonors", ModeArena, 7, 1, {}, Files::GameDatabase, Kind::DiskFull, 0, -1, 0},
    {"TeamWonWithStarsUnlockAndHeroes", ModeTeam, 3, 1, {kFullTeam}, Files::GameDatabase, Kind::DiskFull, 0, -1, 0},
    {"BossWonWithHeroesAndHonors",
     ModeBoss2,
     1,
     1,
     {"UPDATE Data2Player SET Hero1Name = 'Hero'"},
     Files::GameDatabase,
     Kind::DiskFull,
     0,
     -1,
     0},
    {"StoryWonWithTheHonorsRefused", ModeStory, 3, 1, {}, Files::Both, Kind::DiskFull, 0, 2, 0},
    {"SurvivalWithBothStoresFull", ModeSurvival, 250, 1, {}, Files::Both, Kind::DiskFull, 0, -1, 0},
    {"TheFirstResultScreen", ModeStory, 3, 1, {}, Files::GameDatabase, Kind::DiskFull, 0, -1, 10},
};

class RefusedResultTest : public VictoryMapTest, public ::testing::WithParamInterface<RefusedResult> {};

TEST_P(RefusedResultTest, ShowsNoGainAndSaysSo) {
    const RefusedResult& c = GetParam();
    for (const std::string& statement : c.setup) sql(statement);
    settings().setIntegerForKey(kUserTutorial, c.tutorial);
    battle(c.mode, c.winStar, c.map);
    if (c.dropOdds >= 0) answerFirstRoll(c.dropOdds, 1);
    const std::string before = snapshot();
    const std::string lvBefore = value("select HeroLv from DataHero where HeroName = 'Hero'");
    engine::LogRecorder log;
    FailingStore failing(c.files, c.kind, c.writesBefore);
    VictoryMap* v = open();
    if (c.dropOdds >= 0) {
        EXPECT_EQ(engine::test::UnaskedDraws(), 0u) << "no item roll from 0 to " << c.dropOdds;
    }
    EXPECT_GT(failing.RefusedWrites(), 0);
    EXPECT_TRUE(HasErrorLine(log,
                             "the reward of the battle (experience, levels, skills, unlocks, items, honors and gems) "
                             "was not stored"));
    step(0);
    // Before its notice shows, the screen cannot be left untold.
    advance(0.5f);
    EXPECT_FALSE(engine::IsReachable(*v->BtClose));
    EXPECT_FALSE(touchNode(v->BtClose));
    pressBack();
    step();
    EXPECT_EQ(screen(), "VictoryMap");
    advance(2.9f);
    const size_t rows = c.mode == ModeTeam ? 4 : c.mode > ModeTeam ? 2 : 1;
    for (size_t slot = 0; slot < rows; ++slot) {
        EXPECT_EQ(v->LbExpAdd[slot]->getString(), "+0Exp") << slot;
        EXPECT_FLOAT_EQ(v->BarUp[slot]->getPercentage(), 0) << slot;
        EXPECT_EQ(v->LbNewSkill[slot]->getOpacity(), 0) << slot;
    }
    if (c.mode == ModeSurvival) {
        // The notice tells what was paid, as the hero's row does.
        EXPECT_EQ(v->LbNotification->getString(), "        Congratulation! \n You Get Reward 0 Exps!");
    }
    EXPECT_EQ(v->LbHeroLv[0]->getString(), "Lv." + lvBefore);
    EXPECT_EQ(v->LbHonor->getString(), "0");
    EXPECT_EQ(v->ImgGem->getOpacity(), 0);
    EXPECT_FALSE(v->ImgDropItem[0]->isVisible());
    EXPECT_FALSE(v->ImgDropItem[1]->isVisible());
    EXPECT_FALSE(v->BtRandomItem->isVisible());
    EXPECT_TRUE(v->BgMessage->isVisible());
    EXPECT_TRUE(v->LbMessage1->isVisible());
    EXPECT_TRUE(v->LbMessage2->isVisible());
    EXPECT_EQ(v->LbMessage1->getString(), kNotSavedLine1);
    EXPECT_EQ(v->LbMessage2->getString(), kNotSavedLine2);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 1200);
    EXPECT_EQ(settings().getIntegerForKey(kUserGems), 10);

    ASSERT_TRUE(touchNode(v->BtOkMessage));
    advance(0.5f);
    EXPECT_FALSE(v->BgMessage->isVisible());
    EXPECT_TRUE(v->BtClose->isEnabled());
    if (c.tutorial == 10) {
        EXPECT_EQ(v->LbTutorial->getString(), "Tap Here To Back Home.");
    }

    // Space again, and a new start: every earlier value is there.
    failing.Stop();
    settings().close();
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 1200);
    EXPECT_EQ(settings().getIntegerForKey(kUserGems), 10);
}

INSTANTIATE_TEST_SUITE_P(EveryWritePath, RefusedResultTest, ::testing::ValuesIn(kRefusedResults),
                         [](const auto& info) { return std::string(info.param.name); });

// A reward stored below 0 pays nothing: it never takes honors and never
// shows a negative gain.
struct NegativeReward {
    const char* name;
    std::string damage;
    int mode, winStar;
    const char* honorText;
    const char* expText;
};

std::ostream& operator<<(std::ostream& out, const NegativeReward& c) {
    return out << c.name;
}

const NegativeReward kNegativeRewards[] = {
    {"StoryMoneyOfMinusOne", "UPDATE DataMap SET MoneyDrop = -1 WHERE ID = 1", ModeStory, 3, "0", "+100Exp"},
    {"StoryMoneyOfMinus100000", "UPDATE DataMap SET MoneyDrop = -100000 WHERE ID = 1", ModeStory, 3, "0", "+100Exp"},
    {"LostStoryMoneyOfMinus100000", "UPDATE DataMap SET MoneyDrop = -100000 WHERE ID = 1", ModeStory, 0, "0", "+33Exp"},
    {"StoryExperienceOfMinus1000", "UPDATE DataMap SET MapExp = -1000 WHERE ID = 1", ModeStory, 3, "50", "+0Exp"},
    {"ArenaMoneyOfMinusOne", "UPDATE DataArena SET MoneysDrop = -1 WHERE ID = 1", ModeArena, 0, "0", nullptr},
    {"ArenaMoneyOfMinus100000", "UPDATE DataArena SET MoneysDrop = -100000 WHERE ID = 1", ModeArena, 7, "0", nullptr},
    {"TeamExperienceOfMinusOne", "UPDATE DataMapTeam SET ExpDrop = -1 WHERE ID = 1", ModeTeam, 3, "0", "+0Exp"},
    {"TeamExperienceOfMinus100000", "UPDATE DataMapTeam SET ExpDrop = -100000 WHERE ID = 1", ModeTeam, 2, "0", "+0Exp"},
};

class NegativeRewardTest : public VictoryMapTest, public ::testing::WithParamInterface<NegativeReward> {};

TEST_P(NegativeRewardTest, PaysNothingForTheSign) {
    const NegativeReward& c = GetParam();
    sql(kFullTeam);
    sql(c.damage);
    battle(c.mode, c.winStar, 1);
    const int honors = 1200 + std::stoi(c.honorText);
    VictoryMap* v = open();
    EXPECT_EQ(v->LbHonor->getString(), c.honorText);
    if (c.expText != nullptr) {
        EXPECT_EQ(v->LbExpAdd[0]->getString(), c.expText);
    }
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), honors);
}

INSTANTIATE_TEST_SUITE_P(StoredBelowZero, NegativeRewardTest, ::testing::ValuesIn(kNegativeRewards),
                         [](const auto& info) { return std::string(info.param.name); });

// Whichever write of the result's transaction the disk refuses (a statement,
// its journal, the commit), the result is stored whole or not at all, and the
// screen shows exactly what was stored.
TEST_F(VictoryMapTest, ARefusalAtAnyWriteOfTheResultLeavesItWholeOrNotAtAll) {
    int stored = 0, refused = 0;
    for (int writes = 0; writes <= 80 && stored == 0; ++writes) {
        SCOPED_TRACE(writes);
        TearDown();
        SetUp();
        nearLevelTen();
        battle(ModeStory, 3, 1);
        const std::string before = snapshot();
        FailingStore failing(FailingStore::Files::GameDatabase, FailingStore::Kind::DiskFull, writes);
        VictoryMap* v = open();
        failing.Stop();
        sql("select count(*) from DataHero");  // the next use rolls back what a refused commit left
        step(0);
        advance(3.4f);
        if (v->IsStored) {
            ++stored;
            EXPECT_EQ(value("select HeroLv from DataHero where ID = 1"), "10");
            EXPECT_EQ(value("select Unlock from DataSkill where ID = 5"), "No");
            EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 1250);
            EXPECT_EQ(v->LbExpAdd[0]->getString(), "+100Exp");
            EXPECT_EQ(v->LbMessage1->getString(), "Your Hero Have New Skill.");
        } else {
            ++refused;
            EXPECT_EQ(snapshot(), before);
            EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 1200);
            EXPECT_EQ(v->LbExpAdd[0]->getString(), "+0Exp");
            EXPECT_EQ(v->LbMessage1->getString(), kNotSavedLine1);
        }
        EXPECT_EQ(value("pragma integrity_check"), "ok");
    }
    EXPECT_GT(stored, 0);
    EXPECT_GT(refused, 0);
}

// A database that cannot be read pays nothing from default records.
TEST_F(VictoryMapTest, AnUnreadableDatabasePaysNothing) {
    std::filesystem::remove(dbFile());
    std::filesystem::create_directory(dbFile());
    battle(ModeStory, 0, 1);
    VictoryMap* v = open();
    step(0);
    advance(3.4f);
    EXPECT_EQ(v->LbHonor->getString(), "0");
    EXPECT_EQ(v->LbExpAdd[0]->getString(), "+0Exp");
    EXPECT_EQ(v->LbMessage1->getString(), kNotSavedLine1);
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 1200);
    EXPECT_EQ(settings().getIntegerForKey(kUserGems), 10);
}

// The same battle with room to store it shows what it paid.
TEST_F(VictoryMapTest, AStoredResultShowsWhatItPaid) {
    battle(ModeStory, 0, 1);
    VictoryMap* v = open();
    step(0);
    advance(3.2f);
    EXPECT_EQ(v->LbExpAdd[0]->getString(), "+33Exp");
    EXPECT_EQ(v->LbHonor->getString(), "25");
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 1225);
    EXPECT_FALSE(v->BgMessage->isVisible());
    EXPECT_TRUE(v->BtClose->isEnabled());
}

// The random box writes its item on its own, at the tap or when the screen is
// left unopened.
// The random box is drawn and stored with the battle's other rewards, in the
// one write that makes the screen: a game killed while the box waits keeps
// it. A store that refuses afterwards is owed nothing: the box only shows
// its item, and every way out leaves at once.
TEST_F(VictoryMapTest, TheRandomBoxIsStoredWithTheResult) {
    battle(ModeStory, 3, 15);
    answerTheBoxAlone();
    const int before = itemCount();
    VictoryMap* v = open();
    ASSERT_TRUE(v->IsStored);
    ASSERT_TRUE(v->IsRandomItem);
    EXPECT_EQ(itemCount(), before + 1) << "stored as the screen is made, before any tap";
    ASSERT_TRUE(v->RandomDrawn);
    EXPECT_EQ(value("select ItemImage from DataItem order by ID desc limit 1"),
              GetItemPicture(v->RandomDrawn->Grade, v->RandomDrawn->Type, v->RandomDrawn->Star));

    {
        SCOPED_TRACE("refused with the result");
        TearDown();
        SetUp();
        battle(ModeStory, 3, 15);
        answerTheBoxAlone();
        const int items = itemCount();
        FailingStore full(FailingStore::Files::GameDatabase);
        VictoryMap* refused = open();
        EXPECT_FALSE(refused->IsStored);
        EXPECT_FALSE(refused->RandomDrawn);
        step(0);
        advance(3.5f);
        EXPECT_FALSE(refused->BtRandomItem->isVisible()) << "no box is offered that was not kept";
        EXPECT_TRUE(refused->BgMessage->isVisible());
        EXPECT_EQ(refused->LbMessage1->getString(), kNotSavedLine1);
        EXPECT_EQ(refused->LbMessage2->getString(), kNotSavedLine2);
        full.Stop();
        EXPECT_EQ(itemCount(), items);
    }
    for (const bool tap : {true, false}) {
        SCOPED_TRACE(tap ? "opened, then left" : "left unopened");
        TearDown();
        SetUp();
        battle(ModeStory, 3, 15);
        answerTheBoxAlone();
        const int items = itemCount();
        VictoryMap* box = open();
        step(0);
        advance(3.3f);
        engine::LogRecorder log;
        FailingStore full(FailingStore::Files::GameDatabase);
        if (tap) {
            ASSERT_TRUE(touchNode(box->BtRandomItem));
            advance(1.85f);
            EXPECT_EQ(box->RandomItemImage->getResourceName(),
                      GetItemPicture(box->RandomDrawn->Grade, box->RandomDrawn->Type, box->RandomDrawn->Star));
            advance(3.0f);
            EXPECT_FALSE(box->BgMessage->isVisible()) << "nothing was refused";
            EXPECT_TRUE(engine::IsReachable(*box->BtClose));
        }
        pressBack();
        step();
        EXPECT_EQ(screen(), "StoryMap");
        EXPECT_FALSE(HasErrorLine(log, "random box"));
        full.Stop();
        EXPECT_EQ(itemCount(), items + 1);
    }
}

// Leaving before the random box is opened loses nothing: its item was stored
// with the result, once, and a refusal met afterwards on the way out is owed
// nothing (only the item's insert is refused here).
struct LeaveBeforeTheBox {
    const char* name;
    float at;  // seconds after the screen started
    bool backKey;
};

std::ostream& operator<<(std::ostream& out, const LeaveBeforeTheBox& c) {
    return out << c.name;
}

const LeaveBeforeTheBox kLeavesBeforeTheBox[] = {
    {"BackAt1s", 1.0f, true},
    {"BackWhileTheBoxUnfolds", 3.05f, true},
    {"BackWithTheBoxOpen", 4.0f, true},
    {"CloseAt1s", 1.0f, false},
};

class LeaveBeforeTheBoxTest : public VictoryMapTest, public ::testing::WithParamInterface<LeaveBeforeTheBox> {
  protected:
    VictoryMap* openWithABox() {
        battle(ModeStory, 3, 15);
        answerTheBoxAlone();
        before = itemCount();
        VictoryMap* v = open();
        EXPECT_TRUE(v->IsRandomItem);
        step(0);
        advance(GetParam().at);
        return v;
    }
    void leave(VictoryMap* v) {
        if (GetParam().backKey) {
            pressBack();
        } else {
            EXPECT_TRUE(touchNode(v->BtClose));
        }
        step();
    }
    int before = 0;  // the items before the screen was made
};

TEST_P(LeaveBeforeTheBoxTest, StoredTheItemIsKeptOnceAndTheScreenLeft) {
    VictoryMap* v = openWithABox();
    leave(v);
    EXPECT_EQ(screen(), "StoryMap");
    EXPECT_EQ(itemCount(), before + 1);
    advance(5);
    EXPECT_EQ(itemCount(), before + 1);
}

TEST_P(LeaveBeforeTheBoxTest, ARefusalAfterTheScreenWasMadeLeavesAtOnceWithTheItemKept) {
    VictoryMap* v = openWithABox();
    sql("create trigger refuse_item before insert on DataItem begin select raise(fail, 'refused'); end");
    engine::LogRecorder log;
    leave(v);
    EXPECT_EQ(screen(), "StoryMap");
    EXPECT_FALSE(HasErrorLine(log, "random box"));
    sql("drop trigger refuse_item");
    EXPECT_EQ(itemCount(), before + 1);
}

INSTANTIATE_TEST_SUITE_P(Instants, LeaveBeforeTheBoxTest, ::testing::ValuesIn(kLeavesBeforeTheBox),
                         [](const auto& info) { return std::string(info.param.name); });

// Leaving for the home menu resets the mode; a refused reset is an error line
// and a notice, and the player stays until the way out can be stored.
TEST_F(VictoryMapTest, ARefusedModeResetIsToldAndTheScreenStaysUntilItLands) {
    battle(ModeBoss1, 0, 1);
    VictoryMap* v = open();
    step(0);
    advance(3.2f);
    engine::LogRecorder log;
    FailingStore full(FailingStore::Files::Settings);
    ASSERT_TRUE(touchNode(v->BtClose));
    step();
    ASSERT_EQ(screen(), "VictoryMap");
    EXPECT_TRUE(HasErrorLine(log, "kUserModeGame"));
    advance(0.4f);
    EXPECT_EQ(v->LbMessage1->getString(), kNotSavedLine1);
    EXPECT_EQ(v->LbMessage2->getString(), kNotSavedLine2);
    pressBack();
    step();
    EXPECT_EQ(screen(), "VictoryMap") << "the back key waits for the notice";
    ASSERT_TRUE(touchNode(v->BtOkMessage));
    advance(0.3f);
    full.Stop();
    ASSERT_TRUE(touchNode(v->BtClose));
    step();
    EXPECT_EQ(screen(), "Home");
    settings().close();
    EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), ModeNone);
}

// The unlock members answer from the screen's rows what the result stored.
TEST_F(VictoryMapTest, TheUnlockMembersAnswerWhatTheResultStored) {
    nearLevelTen();
    battle(ModeStory, 3, 1);
    VictoryMap* v = open();
    EXPECT_EQ(v->CheckUnlockMap(), (std::vector<MapUnlock>{{2, MapLock::Story}, {3, MapLock::Story}}));
    EXPECT_EQ(value("select group_concat(MapUnlock, '') from DataMap where ID in (2, 3, 4)"), "NoNoYes");
    EXPECT_TRUE(v->UnlockSkillByHero("Hero", 10));
    EXPECT_FALSE(v->UnlockSkillByHero("Hero", 9));
    EXPECT_FALSE(v->UnlockSkillByHero("Rellan", 10));
    EXPECT_EQ(v->UpLvArenaMap(), std::nullopt);

    TearDown();
    SetUp();
    battle(ModeArena, 7, 2);
    v = open();
    ASSERT_TRUE(v->UpLvArenaMap());
    const ArenaRaise raise = *v->UpLvArenaMap();
    EXPECT_EQ(value("select MapsLv||'/'||UpLv||'/'||ItemsDropLv||'/'||MoneysDrop from DataArena where ID = 2"),
              std::to_string(raise.MapsLv) + "/" + std::to_string(raise.Uplv) + "/" +
                  std::to_string(raise.ItemsDropLv) + "/" + std::to_string(raise.MoneysDrop));
    EXPECT_EQ(raise.MapsLv, 85);  // "Extreme" at 0 stars: enemy level 60 + 25
}

// A hero name from the database that is not a plain name is no file name.
TEST_F(VictoryMapTest, AHeroNameThatIsNotPlainDrawsNoAvatarFile) {
    sql("UPDATE DataHero SET HeroName = '../Hero' WHERE ID = 1");
    settings().setStringForKey(kUserLastHero, "../Hero");
    battle(ModeStory, 3, 1);
    VictoryMap* v = open();
    EXPECT_EQ(v->ImgAvatar[0]->getResourceName(), "");
    EXPECT_EQ(v->ImgAvatar[1]->getResourceName(), "HeroAvatar.png");  // an empty slot's default record
    EXPECT_EQ(v->ImgAvatar[0]->getOpacity(), 0);
    EXPECT_EQ(v->ImgAvatar[0]->getLocalZOrder(), 0);
    EXPECT_EQ(v->ImgAvatar[0]->getParent(), v);
    EXPECT_EQ(v->LbHeroLv[0]->getString(), "Lv.1");
}

TEST_F(VictoryMapTest, TheRandomBoxRollsToTheItemStoredWithTheResult) {
    battle(ModeStory, 3, 15);
    answerTheBoxAlone();
    const int before = itemCount();
    VictoryMap* v = open();
    step(0);
    advance(3.3f);
    ASSERT_TRUE(v->RandomDrawn);
    EXPECT_EQ(v->RandomDrawn->Star, 1);
    const std::string drawn = GetItemPicture(v->RandomDrawn->Grade, v->RandomDrawn->Type, v->RandomDrawn->Star);
    EXPECT_NE(v->RandomItemImage->getResourceName(), drawn) << "the box shows no item before it is opened";
    ASSERT_TRUE(touchNode(v->BtRandomItem));
    EXPECT_FALSE(v->BtRandomItem->isVisible());
    EXPECT_FALSE(v->BtRandomItem->isEnabled());
    EXPECT_EQ(itemCount(), before + 1) << "the tap stores nothing more";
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

// Leaving at once loses nothing: the rows, the random box's item among them,
// were stored when the screen was made.
TEST_F(VictoryMapTest, LeavingAtOnceLosesNothing) {
    nearLevelTen();
    battle(ModeStory, 3, 15);
    answerTheBoxAlone();
    const int before = itemCount();
    VictoryMap* v = open();
    EXPECT_EQ(engine::test::UnaskedDraws(), 0u);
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

// Hurried taps on the random box of a chapter's last map: whatever is tapped
// or pressed in one frame, or at any instant of the roll, one item is drawn
// and stored, and the screen is left once, for the story maps.
struct HurriedResultTaps {
    const char* name;
    std::vector<const char*> taps;  // "box", "back", "close", or "wait" (0.6 s)
    bool leaves;
};

std::ostream& operator<<(std::ostream& out, const HurriedResultTaps& c) {
    return out << c.name;
}

const HurriedResultTaps kHurriedResultTaps[] = {
    {"BoxTwice", {"box", "box"}, false},
    {"BoxThenBack", {"box", "back"}, true},
    {"BackThenBox", {"back", "box"}, true},
    {"BackDuringTheRoll", {"box", "wait", "back"}, true},
    {"BackTwiceDuringTheRoll", {"box", "wait", "wait", "back", "back"}, true},
    {"BackThenCloseOnceTheBoxIsGone",
     {"box", "wait", "wait", "wait", "wait", "wait", "wait", "wait", "wait", "back", "close"},
     true},
};

class HurriedResultTapsTest : public VictoryMapTest, public ::testing::WithParamInterface<HurriedResultTaps> {};

TEST_P(HurriedResultTapsTest, OneItemAndOneLeave) {
    battle(ModeStory, 3, 15);
    answerTheBoxAlone();
    const int before = itemCount();
    VictoryMap* v = open();
    step(0);
    advance(3.3f);
    ASSERT_TRUE(v->BtRandomItem->isVisible());
    for (const std::string tap : GetParam().taps) {
        if (tap == "box") touchNode(v->BtRandomItem);
        if (tap == "back") pressBack();
        if (tap == "close") touchNode(v->BtClose);
        if (tap == "wait") advance(0.6f);
    }
    step();
    EXPECT_EQ(screen(), GetParam().leaves ? "StoryMap" : "VictoryMap");
    EXPECT_EQ(itemCount(), before + 1);
    advance(6.0f);
    EXPECT_EQ(itemCount(), before + 1);
}

INSTANTIATE_TEST_SUITE_P(Taps, HurriedResultTapsTest, ::testing::ValuesIn(kHurriedResultTaps),
                         [](const auto& info) { return std::string(info.param.name); });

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
        {ModeStoryTwo, 5, false, ModeStoryTwo, "StoryMap", ModeStoryTwo},
        {ModeStoryTimed, 11, false, ModeStoryTimed, "Home", ModeNone},
        {ModeStoryTimed, 9, false, ModeStoryTimed, "StoryMap", ModeStoryTimed},  // no stored step: done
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
        {ModeStory, 0, true, ModeTeam, "TeamMap", ModeTeam},    // the back key reads the stored mode
        {ModeStory, 0, false, ModeTeam, "StoryMap", ModeTeam},  // the close button its own copy
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.backKey ? " back" : " close"));
        TearDown();
        SetUp();
        settings().setIntegerForKey(kUserTutorial, c.tutorial);
        battle(c.mode, 1, 1);
        // A boss drops nothing here: an item box would hold the close button.
        if (c.mode >= ModeBoss1 && c.mode <= ModeBoss6) answerNoBossDrop();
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
