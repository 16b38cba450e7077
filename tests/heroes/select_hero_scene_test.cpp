#include <gmock/gmock.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "HeroScreenTest.h"
#include "battle/DDirect.h"
#include "common/NotSaved.h"
#include "common/SettingsKeys.h"
#include "data/Database.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TypewriterLabel.h"
#include "heroes/CharacterScene.h"
#include "heroes/SelectHero.h"
#include "home/Home.h"
#include "maps/TeamMap.h"
#include "shop/ShopScene.h"
#include "support/EngineTest.h"
#include "support/FailingStore.h"

namespace {

// Hero selection on a new game's "db.db", through the real dispatcher.
class SelectHeroScene : public HeroScreenTest {
  protected:
    void SetUp() override {
        HeroScreenTest::SetUp();
        if (HasFatalFailure()) return;
        settings().setIntegerForKey(kUserHonors, 1200);
        settings().setIntegerForKey(kUserGems, 10);
        settings().setStringForKey(kUserLastHero, "Hero");
        settings().setIntegerForKey(kUserTutorial, 0);
    }

    SelectHero* open(int mode, int tutorial = 0) {
        settings().setIntegerForKey(kUserModeGame, mode);
        settings().setIntegerForKey(kUserTutorial, tutorial);
        runScene(SelectHero::createScene());
        step();
        return screen();
    }
    SelectHero* screen() const { return screenAs<SelectHero>(); }
    bool played(const std::string& effect) const {
        const std::vector<std::string> effects = audio().effectsPlayed();
        return std::find(effects.begin(), effects.end(), effect) != effects.end();
    }
    static std::string picture(engine::Node* node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite != nullptr ? sprite->getResourceName() : "";
    }
};

TEST_F(SelectHeroScene, FirstStoryBattleUnlocksTheCustomHeroForHonorsThenSelectsIt) {
    SelectHero* hero = open(1, 3);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(hero->BgBlackTut, nullptr) << "step 3 in mode 1 builds the overlay";
    EXPECT_FALSE(hero->BtClose->isEnabled());
    EXPECT_FALSE(hero->BtTapRight->isEnabled());
    EXPECT_EQ(hero->IndexHero, 0);
    EXPECT_FALSE(hero->BtTapLeft->isVisible());
    EXPECT_TRUE(hero->BtUnlock->isVisible());
    advance(0.7f);
    EXPECT_TRUE(hero->BtUnlock->isEnabled()) << "the lesson enables the unlock button";
    EXPECT_TRUE(hero->LbTutorial->isVisible());

    EXPECT_TRUE(tap(hero->BtUnlock));
    EXPECT_TRUE(shown(hero->BtHonorCost));
    EXPECT_TRUE(hero->BtGemCost->isVisible());
    EXPECT_FALSE(hero->BtGemCost->isEnabled()) << "only honors are offered in the lesson";
    EXPECT_EQ(hero->LbPriceHonors->getString(), "1000");
    EXPECT_EQ(hero->LbPriceGems->getString(), "100");

    EXPECT_TRUE(tap(hero->BtHonorCost));
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 200);
    EXPECT_EQ(hero->LbHonors->getString(), "200");
    EXPECT_EQ(settings().getIntegerForKey(kUserTutorial), 4);
    EXPECT_EQ(query("select Unlock from DataHero where HeroName = 'Hero'"), "No");
    EXPECT_TRUE(played("PaidCoin.mp3"));
    EXPECT_FALSE(hero->BtHonorCost->isVisible()) << "the page shows the hero as owned";
    EXPECT_TRUE(hero->BtSelect->isVisible());
    advance(0.45f);
    EXPECT_EQ(hero->LbTutorial->getString(), "Tap Here To Select Hero");

    EXPECT_TRUE(tap(hero->BtSelect));
    EXPECT_TRUE(runningIs<DDirect>());
    EXPECT_EQ(settings().getIntegerForKey(kUserTutorial), 5);
    EXPECT_EQ(settings().getStringForKey(kUserLastHero), "Hero");
}

TEST_F(SelectHeroScene, SelectHandsOverByMode) {
    execute("UPDATE DataHero SET Unlock = 'No' WHERE HeroName IN ('Hero', 'Rellan')");
    struct Case {
        int mode;
        int tutorial;
        int tutorialAfter;
        bool equipment;
    };
    const Case cases[] = {{0, 11, 12, true}, {0, 12, 12, true}, {1, 4, 5, false}, {3, 4, 5, false},
                          {5, 4, 4, false},  {6, 0, 0, false},  {7, 0, 0, false}};
    for (const Case& c : cases) {
        settings().setBoolForKey(kUserIsCharacter, false);
        settings().setStringForKey(kUserLastHero, "Rellan");
        SelectHero* hero = open(c.mode, c.tutorial);
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->IndexHero, 1) << c.mode;
        advance(0.5f);  // the tutorial's select hint, where there is one, enables the button
        ASSERT_TRUE(shown(hero->BtSelect)) << c.mode;
        EXPECT_TRUE(tap(hero->BtSelect)) << c.mode;
        EXPECT_EQ(settings().getStringForKey(kUserLastHero), "Rellan") << c.mode;
        EXPECT_EQ(settings().getIntegerForKey(kUserTutorial), c.tutorialAfter) << c.mode;
        EXPECT_EQ(settings().getBoolForKey(kUserIsCharacter), c.equipment) << c.mode;
        EXPECT_EQ(runningIs<CharacterScene>(), c.equipment) << c.mode;
        EXPECT_EQ(runningIs<DDirect>(), !c.equipment) << c.mode;
    }
}

TEST_F(SelectHeroScene, SelectActsOnce) {
    execute("UPDATE DataHero SET Unlock = 'No' WHERE HeroName = 'Hero'");
    SelectHero* hero = open(0, 11);
    advance(0.5f);
    touchNode(hero->BtSelect);
    settings().setIntegerForKey(kUserTutorial, 11);
    hero->SelectClick();
    EXPECT_EQ(settings().getIntegerForKey(kUserTutorial), 11) << "the second tap writes nothing";
    step();
    EXPECT_TRUE(runningIs<CharacterScene>());
}

TEST_F(SelectHeroScene, GemShortageOpensTheBoxAndOkOpensTheShop) {
    execute("UPDATE DataMap SET MapUnlock = 'No' WHERE ID = 9");  // Drasko's gate
    settings().setStringForKey(kUserLastHero, "Drasko");
    SelectHero* hero = open(5);
    EXPECT_EQ(hero->IndexHero, 2);
    EXPECT_EQ(picture(hero->HeroSprites[2]), "DraskoSelect.png");
    EXPECT_EQ(picture(hero->HeroSprites[3]), "TavikSelect.png") << "Tavik shares the gate";
    EXPECT_EQ(picture(hero->HeroSprites[4]), "UnknowSelect.png") << "Pimrel's gate is still closed";
    EXPECT_TRUE(tap(hero->BtUnlock));
    EXPECT_TRUE(shown(hero->BtGemCost));
    EXPECT_FALSE(hero->BtHonorCost->isVisible()) << "Drasko is sold for gems only";
    EXPECT_FLOAT_EQ(hero->BtGemCost->getPositionY(), 444.0f);
    EXPECT_EQ(hero->LbPriceGems->getString(), "300");

    EXPECT_TRUE(tap(hero->BtGemCost));
    EXPECT_EQ(settings().getIntegerForKey(kUserGems), 10) << "nothing taken";
    EXPECT_TRUE(played("Warning.mp3"));
    EXPECT_FALSE(hero->BtClose->isEnabled());
    advance(0.35f);
    EXPECT_EQ(hero->LbMessage1->getString(), "Not Enough Gems !!!");
    EXPECT_EQ(hero->LbMessage2->getString(), "Buy More Gems ?");
    EXPECT_TRUE(shown(hero->BtOk));

    EXPECT_TRUE(tap(hero->BtCancel));
    advance(0.2f);
    EXPECT_FALSE(hero->BgMessage->isVisible());
    EXPECT_TRUE(hero->BtClose->isEnabled());
    EXPECT_TRUE(shown(hero->BtGemCost)) << "a shown button is enabled again";

    settings().setIntegerForKey(kUserGems, 400);  // an ad reward arrived meanwhile
    EXPECT_TRUE(tap(hero->BtGemCost));
    EXPECT_EQ(settings().getIntegerForKey(kUserGems), 100);
    EXPECT_EQ(hero->LbGems->getString(), "100");
    EXPECT_TRUE(shown(hero->BtSelect));

    settings().setIntegerForKey(kUserGems, 0);
    SelectHero* again = open(5);
    EXPECT_TRUE(tap(again->BtTapRight));
    EXPECT_TRUE(tap(again->BtUnlock));
    EXPECT_TRUE(tap(again->BtGemCost));
    advance(0.35f);
    EXPECT_TRUE(tap(again->BtOk));
    EXPECT_TRUE(runningIs<ShopScene>());
}

TEST_F(SelectHeroScene, AFailedUnlockWriteTakesNothingAndLeavesTheHeroLocked) {
    settings().setIntegerForKey(kUserGems, 500);
    SelectHero* hero = open(5);
    EXPECT_TRUE(tap(hero->BtUnlock));
    breakDatabase();
    EXPECT_TRUE(tap(hero->BtGemCost));
    EXPECT_EQ(settings().getIntegerForKey(kUserGems), 500);
    EXPECT_EQ(hero->LbGems->getString(), "500");
    EXPECT_FALSE(hero->BtSelect->isVisible());
    EXPECT_EQ(hero->SortedHeroes[0].Unlock, "Yes");
}

TEST_F(SelectHeroScene, AnOutfitNameThatIsNoPlainNameIsDrawnMissingAndNeverBecomesAPath) {
    execute("UPDATE DataEditHero SET Hair = '../Hair', Shirt = 'AoVX', Pant = 'Quan/VX' WHERE ID = 1");
    engine::SpriteFrameCache::getInstance().clearRequestedFrameNames();
    SelectHero* hero = open(0);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->SpHair, nullptr);
    EXPECT_EQ(hero->SpPant, nullptr);
    ASSERT_NE(hero->SpShirt, nullptr) << "a plain name is still drawn";
    EXPECT_FALSE(engine::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("../Hair.plist"));
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("AoVX.plist"));
    const std::vector<std::string>& asked = engine::SpriteFrameCache::getInstance().requestedFrameNames();
    EXPECT_THAT(asked, ::testing::Contains("AoVX_luyenluc_00.png"));
    EXPECT_THAT(asked, ::testing::Not(::testing::Contains("../Hair_luyenluc_00.png")));
    EXPECT_THAT(asked, ::testing::Not(::testing::Contains("Quan/VX_luyenluc_00.png")));
}

TEST_F(SelectHeroScene, BossPanelFillsBothSlotsAndTheFeeIsTakenWhenTheFightStarts) {
    execute("UPDATE DataHero SET Unlock = 'No' WHERE HeroName IN ('Hero', 'Rellan')");
    settings().setIntegerForKey(kUserHonors, 1499);
    SelectHero* hero = open(9);
    ASSERT_NE(hero->BtSlot1, nullptr);
    EXPECT_EQ(hero->BtSlot3, nullptr);
    EXPECT_TRUE(hero->IsSelect1);
    EXPECT_FALSE(hero->BtSlot1->isEnabled()) << "an empty slot frame is off";
    EXPECT_EQ(picture(hero->AvatarSlot1), "UnknowAvatar.png");

    EXPECT_TRUE(tap(hero->BtSelect));
    EXPECT_EQ(query("select Hero1Name from Data2Player"), "Hero");
    EXPECT_EQ(picture(hero->AvatarSlot1), "HeroAvatar.png");
    EXPECT_TRUE(hero->BtSlot1->isEnabled());
    EXPECT_TRUE(shown(hero->BtRemove));

    EXPECT_TRUE(tap(hero->BtTapRight));
    EXPECT_TRUE(hero->IsSelect2);
    EXPECT_TRUE(tap(hero->BtSelect));
    EXPECT_EQ(query("select Hero2Name from Data2Player"), "Rellan");
    EXPECT_TRUE(shown(hero->BtFight));

    EXPECT_TRUE(tap(hero->BtFight));
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 1499) << "too few honors: nothing taken";
    advance(0.35f);
    EXPECT_EQ(hero->LbMessage1->getString(), "Not Enough Honor !!!");
    EXPECT_TRUE(tap(hero->BtCancel));
    advance(0.2f);

    settings().setIntegerForKey(kUserHonors, 1500);
    EXPECT_TRUE(tap(hero->BtFight));
    EXPECT_TRUE(runningIs<DDirect>());
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 0);
    EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), 9);
}

TEST_F(SelectHeroScene, ASlotTheTableDoesNotHoldIsNeverFilled) {
    execute("UPDATE DataHero SET Unlock = 'No'");
    execute("DELETE FROM Data2Player");
    SelectHero* hero = open(2);
    EXPECT_TRUE(tap(hero->BtSelect));
    EXPECT_EQ(hero->PlayerNames[0], "Unknow");
    EXPECT_EQ(picture(hero->AvatarSlot1), "UnknowAvatar.png");
    advance(0.35f);
    EXPECT_EQ(hero->LbMessage1->getString(), kNotSavedLine1) << "a row that is not there is a failed write";
    EXPECT_TRUE(tap(hero->BtOk)) << "Ok only closes a could-not-save box";
    EXPECT_TRUE(runningIs<SelectHero>());
    advance(0.2f);
    EXPECT_TRUE(shown(hero->BtSelect)) << "the page did not change";
    EXPECT_TRUE(tap(hero->BtTapRight));
    EXPECT_TRUE(tap(hero->BtSelect));
    EXPECT_FALSE(hero->BtFight->isVisible());
}

TEST_F(SelectHeroScene, TeamRemovalEmptiesThePickedSlotAndMarksSlotOneOnceAllAreEmpty) {
    execute("UPDATE DataHero SET Unlock = 'No' WHERE HeroName IN ('Hero', 'Rellan')");
    execute("UPDATE DataTeam SET Hero3Name = 'Hero'");
    SelectHero* hero = open(8);
    ASSERT_NE(hero->BtSlot4, nullptr);
    EXPECT_TRUE(hero->IsSelect3) << "the last hero's slot";
    EXPECT_TRUE(shown(hero->BtRemove));
    EXPECT_TRUE(hero->BtSlot4->isEnabled()) << "every team frame starts enabled";

    EXPECT_TRUE(tap(hero->BtSlot4));
    EXPECT_TRUE(hero->IsSelect4);
    EXPECT_FALSE(hero->IsSelect3);
    EXPECT_FALSE(hero->BtSlot4->isEnabled());
    EXPECT_FALSE(hero->BtSlot1->isEnabled()) << "empty frames go off after the first tap";
    EXPECT_TRUE(hero->BtSlot3->isEnabled());
    EXPECT_TRUE(shown(hero->BtRemoveSlot));
    EXPECT_FLOAT_EQ(hero->BtRemoveSlot->getPositionX(), 1167.0f);

    EXPECT_TRUE(tap(hero->BtRemove));  // Remove empties the picked slot 4, which was empty
    EXPECT_EQ(query("select Hero4Name from DataTeam"), "Unknow");
    EXPECT_TRUE(hero->IsSelect3) << "the shown hero sits in slot 3";
    EXPECT_TRUE(shown(hero->BtRemove));
    EXPECT_FALSE(hero->BtRemoveSlot->isVisible());

    EXPECT_TRUE(tap(hero->BtRemove));
    EXPECT_EQ(query("select Hero3Name from DataTeam"), "Unknow");
    EXPECT_EQ(picture(hero->AvatarSlot3), "UnknowAvatar.png");
    EXPECT_TRUE(hero->IsSelect1) << "an empty panel marks slot 1";
    EXPECT_TRUE(hero->IsSelect3) << "and keeps the slot just emptied";
    EXPECT_TRUE(shown(hero->BtSelect));
    EXPECT_TRUE(tap(hero->BtSelect));
    EXPECT_EQ(query("select Hero1Name from DataTeam"), "Hero") << "the lowest mark is filled";

    execute("UPDATE DataTeam SET Hero1Name = 'Hero', Hero2Name = 'Rellan', Hero3Name = 'Hero', Hero4Name = 'Rellan'");
    SelectHero* full = open(8);
    EXPECT_TRUE(shown(full->BtFight));
    EXPECT_TRUE(tap(full->BtFight));
    EXPECT_TRUE(runningIs<TeamMap>());
}

TEST_F(SelectHeroScene, UnreadableDatabaseShowsAnEmptyPageThatStillCloses) {
    breakDatabase();
    SelectHero* hero = open(12);
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->SortedHeroes.empty());
    for (engine::Sprite* card : hero->HeroSprites) EXPECT_FALSE(card->isVisible());
    EXPECT_FALSE(hero->BtSelect->isVisible());
    EXPECT_FALSE(hero->BtUnlock->isVisible());
    EXPECT_FALSE(hero->BtFight->isVisible());
    EXPECT_FALSE(hero->BtTapLeft->isVisible());
    EXPECT_FALSE(hero->BtTapRight->isVisible());
    EXPECT_EQ(hero->LbLevel->getString(), "");
    pressBack();
    step();
    EXPECT_TRUE(runningIs<Home>());
    EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), 0) << "leaving a boss mode stores 0";

    SelectHero* seven = open(7);
    EXPECT_TRUE(tap(seven->BtClose));
    EXPECT_TRUE(runningIs<Home>());
    EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), 7);
}

// A second press in the frame of the first must not build a second home
// menu (its music request, banner calls and ad-day check) to throw away.
TEST_F(SelectHeroScene, CloseAndBackBuildTheHomeMenuOnceWhenPressedTwiceInAFrame) {
    auto homeMusicRequests = [this] {
        int count = 0;
        for (const engine::RecordingAudioBackend::Call& call : audio().calls())
            count += call.kind == engine::RecordingAudioBackend::Kind::PlayMusic ? 1 : 0;
        return count;
    };
    for (const bool backKey : {false, true}) {
        SelectHero* hero = open(12);
        ASSERT_NE(hero, nullptr);
        audio().clear();
        if (backKey) {
            pressBack();
            pressBack();
        } else {
            touchNode(hero->BtClose);
            touchNode(hero->BtClose);
        }
        EXPECT_EQ(homeMusicRequests(), 1) << (backKey ? "back key" : "close button");
        step();
        EXPECT_TRUE(runningIs<Home>());
        EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), 0);
    }
}

// Every write of the screen under a store that refuses it: the screen shows
// no unlock, payment or slot that was not stored, says so in its box, logs an
// error naming what was lost, and a later start with space again finds what
// was stored before.
TEST_F(SelectHeroScene, AFailingStoreShowsNothingThatWasNotStored) {
    using engine::test::FailingStore;
    struct Case {
        const char* path;
        int mode;
        FailingStore::Files files;
        std::function<void(SelectHero&)> act;
        const char* logged;
        // What the files and the screen still hold afterwards.
        std::function<void(SelectHero&)> kept;
    };
    const Case cases[] = {
        {"unlock for gems, db.db full", 5, FailingStore::Files::GameDatabase,
         [this](SelectHero& h) {
             tap(h.BtUnlock);
             tap(h.BtGemCost);
         },
         "the unlock of Hero was not stored",
         [this](SelectHero& h) {
             EXPECT_EQ(settings().getIntegerForKey(kUserGems), 500);
             EXPECT_EQ(h.LbGems->getString(), "500");
             EXPECT_EQ(query("select Unlock from DataHero where HeroName = 'Hero'"), "Yes");
             EXPECT_FALSE(h.BtSelect->isVisible());
         }},
        {"unlock for honors, settings.db full", 5, FailingStore::Files::Settings,
         [this](SelectHero& h) {
             tap(h.BtUnlock);
             tap(h.BtHonorCost);
         },
         "the payment for Hero was not stored",
         [this](SelectHero& h) {
             EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 2000);
             EXPECT_EQ(h.LbHonors->getString(), "2000");
             EXPECT_EQ(query("select Unlock from DataHero where HeroName = 'Hero'"), "Yes") << "locked again";
             EXPECT_EQ(h.SortedHeroes[static_cast<size_t>(h.IndexHero)].Unlock, "Yes");
         }},
        {"team slot filled, db.db full", 8, FailingStore::Files::GameDatabase,
         [this](SelectHero& h) { tap(h.BtSelect); }, "slot 2 of the team was not stored as Rellan",
         [this](SelectHero& h) {
             EXPECT_EQ(query("select Hero2Name from DataTeam"), "Unknow");
             EXPECT_EQ(h.TeamHeroNames[1], "Unknow");
             EXPECT_EQ(picture(h.AvatarSlot2), "UnknowAvatar.png");
             EXPECT_EQ(query("select Hero1Name from DataTeam"), "Hero") << "stored before";
         }},
        {"two-hero slot emptied, db.db full", 2, FailingStore::Files::GameDatabase,
         [this](SelectHero& h) {
             tap(h.BtSlot2);
             tap(h.BtRemoveSlot);
         },
         "slot 2 of the two-hero panel was not stored as Unknow",
         [this](SelectHero& h) {
             EXPECT_EQ(query("select Hero2Name from Data2Player"), "Rellan");
             EXPECT_EQ(h.PlayerNames[1], "Rellan");
             EXPECT_EQ(picture(h.AvatarSlot2), "RellanAvatar.png");
         }},
        {"boss fee, settings.db full", 9, FailingStore::Files::Settings, [this](SelectHero& h) { tap(h.BtFight); },
         "the boss fee of mode 9 was not stored",
         [this](SelectHero&) {
             EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 2000);
             EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), 9);
         }},
        {"hero chosen for a battle, settings.db full", 1, FailingStore::Files::Settings,
         [this](SelectHero& h) {
             tap(h.BtTapLeft);
             tap(h.BtTapLeft);
             tap(h.BtSelect);
         },
         "the choice of Rellan was not stored",
         [this](SelectHero&) {
             EXPECT_EQ(settings().getStringForKey(kUserLastHero), "Drasko");
             EXPECT_EQ(settings().getIntegerForKey(kUserTutorial), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_NO_FATAL_FAILURE(execute("UPDATE DataHero SET Unlock = 'Yes'"));
        ASSERT_NO_FATAL_FAILURE(execute("UPDATE DataHero SET Unlock = 'No' WHERE HeroName = 'Rellan'"));
        ASSERT_NO_FATAL_FAILURE(execute("UPDATE Data2Player SET Hero1Name = 'Hero', Hero2Name = 'Rellan'"));
        ASSERT_NO_FATAL_FAILURE(
            execute("UPDATE DataTeam SET Hero1Name = 'Hero', Hero2Name = 'Unknow', Hero3Name = 'Unknow', Hero4Name = "
                    "'Unknow'"));
        settings().setIntegerForKey(kUserGems, 500);
        settings().setIntegerForKey(kUserHonors, 2000);
        settings().setStringForKey(kUserLastHero, c.mode == 5 ? "Hero" : c.mode == 1 ? "Drasko" : "Rellan");
        SelectHero* hero = open(c.mode);
        ASSERT_NE(hero, nullptr);
        engine::LogRecorder log;
        {
            FailingStore full(c.files);
            c.act(*hero);
            ASSERT_TRUE(runningIs<SelectHero>()) << "the screen stays";
            advance(0.35f);
            EXPECT_EQ(hero->LbMessage1->getString(), kNotSavedLine1);
            EXPECT_EQ(hero->LbMessage2->getString(), kNotSavedLine2);
            EXPECT_TRUE(shown(hero->BtOk));
            c.kept(*hero);
        }
        EXPECT_TRUE(loggedError(log, c.logged)) << "an error names what was not stored: " << c.logged;
        EXPECT_TRUE(tap(hero->BtOk));
        advance(0.2f);
        EXPECT_FALSE(hero->BgMessage->isVisible());
        EXPECT_TRUE(hero->BtClose->isEnabled());

        // A later start, with space again, finds every earlier value.
        settings().close();
        SelectHero* again = open(c.mode);
        ASSERT_NE(again, nullptr);
        c.kept(*again);
    }
}

}  // namespace
