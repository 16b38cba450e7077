#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "common/DesignSize.h"
#include "common/NotSaved.h"
#include "common/RecordingAdHost.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TypewriterLabel.h"
#include "home/HomeFixture.h"
#include "shop/ShopScene.h"
#include "support/Draws.h"
#include "support/FailingStore.h"
#include "support/RowName.h"
#include "support/ScreenTestSupport.h"

namespace {

engine::Vec2 At(float dx, float dy) {
    return DesignSize::Current().Offset(dx, dy);
}

void ExpectAt(const engine::Node* node, float dx, float dy, const char* what) {
    ASSERT_NE(node, nullptr) << what;
    EXPECT_NEAR(node->getPositionX(), At(dx, dy).x, 0.01) << what;
    EXPECT_NEAR(node->getPositionY(), At(dx, dy).y, 0.01) << what;
}

// ------------------------------------------------------------- entrance

TEST_F(HomeTest, EntranceOfANewVisitBringsTheMainFaceInThreePhases) {
    Home* menu = open();
    ASSERT_NE(menu, nullptr);
    step();
    // t = 0: central buttons growing but shut, side buttons beyond the edges.
    EXPECT_FALSE(menu->BtMap->isEnabled());
    EXPECT_LT(menu->BtMap->getScaleX(), 0.05f);
    ExpectAt(menu->BtCharacter, 800, 180, "character at the start");
    ExpectAt(menu->BtVolume, -800, -180, "music switch at the start");
    EXPECT_EQ(menu->BtCharacter->getOpacity(), 0);

    advance(1.2f);
    // t = 1.2: the side buttons set off; the central ones are grown and opaque.
    EXPECT_NEAR(menu->BtMap->getScaleX(), 1.0f, 1e-3);
    EXPECT_EQ(menu->BtMap->getOpacity(), 255);
    EXPECT_FALSE(menu->BtMap->isEnabled());
    advance(0.7f);
    ExpectAt(menu->BtCharacter, 585, 180, "character in place");
    ExpectAt(menu->BtShop, 585, -180, "shop in place");
    ExpectAt(menu->BtReward, -585, 180, "gift in place");
    EXPECT_FALSE(menu->ImgGift->isVisible());
    EXPECT_FALSE(Live(menu->BtYoutube));  // the ninth map is still locked

    advance(0.8f);
    // t = 2.7: the bonus checks found nothing to offer and freed the menu.
    EXPECT_TRUE(menu->ImgGift->isVisible());
    EXPECT_TRUE(Live(menu->BtMap));
    EXPECT_TRUE(Live(menu->BtBoss));
    EXPECT_FALSE(menu->BgBlack->isVisible());
}

TEST_F(HomeTest, ReturningWithAModeOpensOnTheModePanelWithoutTheEntrance) {
    store().setIntegerForKey(kUserModeGame, ModeFree);
    Home* menu = open();
    advance(0.7f);
    EXPECT_NEAR(menu->BtStory->getScaleX(), 1.0f, 1e-3);
    ExpectAt(menu->BtMap, 0, 600, "map button above the top edge");
    ExpectAt(menu->BtVolume, -800, -180, "music switch slid off");
    EXPECT_EQ(menu->BtVolume->getOpacity(), 255);  // it slides off opaque
    EXPECT_EQ(menu->BtCharacter->getOpacity(), 0);
    advance(0.1f);
    EXPECT_EQ(menu->BtTeam->getOpacity(), 255);
    EXPECT_TRUE(menu->BtClose->isEnabled());
    EXPECT_NEAR(menu->ImgTeamText->getScaleY(), 1.0f, 1e-3);
    advance(2.0f);
    EXPECT_FALSE(menu->ImgGift->isVisible());
    EXPECT_EQ(store().getIntegerForKey(kUserModeGame), ModeFree);

    touchNode(menu->BtClose);
    EXPECT_EQ(store().getIntegerForKey(kUserModeGame), ModeNone);
    advance(kEntrance);
    EXPECT_TRUE(Live(menu->BtMap));
    EXPECT_TRUE(menu->ImgGift->isVisible());
}

// --------------------------------------------------- modes and doors

TEST_F(HomeTest, EachModeButtonStoresItsModeAndOpensItsScreenOnce) {
    struct Case {
        engine::MenuItemImage* Home::*button;
        int mode;
        const char* screen;
    };
    const Case cases[] = {
        {&Home::BtStory, ModeStory, "StoryMap"}, {&Home::BtFree, ModeFree, "FreeMap"},
        {&Home::BtArena, ModeArena, "ArenaMap"}, {&Home::BtSurvival, ModeSurvival, "SelectHero"},
        {&Home::BtTeam, ModeTeam, "SelectHero"},
    };
    for (const Case& c : cases) {
        store().setIntegerForKey(kUserModeGame, ModeFree);
        Home* menu = open();
        advance(0.8f);
        ASSERT_TRUE(touchNode(menu->*c.button)) << c.screen;
        // A second mode button tapped in the same moment does nothing.
        engine::MenuItemImage* other = menu->*c.button == menu->BtTeam ? menu->BtStory : menu->BtTeam;
        touchNode(other);
        advance(0.2f);
        EXPECT_EQ(screenOf(runningScene()), "Home") << c.screen;
        // The button and its caption have swollen to eight times their size as they vanished.
        const engine::MenuItemImage* pressed = menu->*c.button;
        EXPECT_NEAR(pressed->getScaleX(), DesignSize::Current().ScaleX(8), 1e-2) << c.screen;
        EXPECT_NEAR(pressed->getScaleY(), DesignSize::Current().ScaleY(8), 1e-2) << c.screen;
        EXPECT_EQ(pressed->getOpacity(), 0) << c.screen;
        advance(0.05f);
        EXPECT_EQ(screenOf(runningScene()), c.screen);
        EXPECT_EQ(store().getIntegerForKey(kUserModeGame), c.mode) << c.screen;
        reopen();
    }
}

TEST_F(HomeTest, EachDoorWritesWhatTheNextScreenReadsAndLeavesAtOnce) {
    struct Case {
        engine::MenuItemImage* Home::*button;
        const char* screen;
        int mode;         // kUserModeGame afterwards
        int isCharacter;  // kUserIsCharacter afterwards, -1 untouched (true from the first run)
    };
    const Case cases[] = {
        {&Home::BtCustom, "EditHero", ModeNone, -1},     {&Home::BtBoss, "BossMap", ModeBoss1, -1},
        {&Home::BtCharacter, "SelectHero", ModeNone, 1}, {&Home::BtInventory, "AllItemScene", ModeNone, 0},
        {&Home::BtShop, "ShopScene", ModeNone, -1},
    };
    for (const Case& c : cases) {
        Home* menu = open();
        advance(kEntrance);
        ASSERT_TRUE(touchNode(menu->*c.button)) << c.screen;
        touchNode(menu->BtMap);  // shut behind the door taken
        step();
        EXPECT_EQ(screenOf(runningScene()), c.screen);
        EXPECT_EQ(store().getIntegerForKey(kUserModeGame), c.mode) << c.screen;
        EXPECT_EQ(store().getBoolForKey(kUserIsCharacter), c.isCharacter != 0) << c.screen;
        reopen();
        store().setIntegerForKey(kUserModeGame, ModeNone);
        store().setBoolForKey(kUserIsCharacter, true);
    }
}

// A door taken in the last frame of the entrance: the screen is left before
// the entrance's end, which then runs none of its checks (here the draw from
// 0 to 8 that would ask for a rating at the next entrance, answered 3).
TEST_F(HomeTest, ADoorTakenAsTheEntranceEndsLeavesItsChecksUndone) {
    engine::test::AnswerDraws({{0, 8, 3}});
    Home* menu = open();
    advance(kEntrance - 1.0f / 60);
    ASSERT_FALSE(menu->ImgGift->isVisible());  // the entrance has not ended
    ASSERT_TRUE(touchNode(menu->BtShop));
    step();
    EXPECT_EQ(screenOf(runningScene()), "ShopScene");
    EXPECT_EQ(store().getIntegerForKey(kUserVote), 0);
    EXPECT_EQ(engine::test::UnaskedDraws(), 1u) << "the rating draw was made";
    engine::test::EndAnsweredDraws();
}

TEST_F(HomeTest, BackKeyEndsTheProgramAfterHidingAShowingBanner) {
    RecordingAdHost host;
    host.trueQueries.insert("IsShowBanner");
    open();
    director()->getEventDispatcher()->keyReleased(engine::KeyCode::KEY_MENU);
    step();
    EXPECT_FALSE(director()->isEnded());
    host.calls.clear();
    pressBack();
    step();
    EXPECT_TRUE(director()->isEnded());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"IsShowBanner", "hideBotAd"}));
}

TEST_F(HomeTest, MusicSwitchPausesAndStartsTheMenuTrackWhenNoneIsPlaying) {
    store().setBoolForKey(kUserMusic, false);
    Home* menu = open();
    advance(kEntrance);
    EXPECT_EQ(audio().lastMusic(), "");
    EXPECT_EQ(menu->BtVolume->getNormalImageName(), "VolumeOnBt.png");
    touchNode(menu->BtVolume);
    EXPECT_TRUE(store().getBoolForKey(kUserMusic));
    EXPECT_EQ(audio().lastMusic(), "BgSound.mp3");
    EXPECT_TRUE(engine::Audio::getInstance().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().effectsPlayed(), std::vector<std::string>{"BtClick.mp3"});
    touchNode(menu->BtVolume);
    EXPECT_FALSE(store().getBoolForKey(kUserMusic));
    EXPECT_FALSE(engine::Audio::getInstance().isBackgroundMusicPlaying());
    EXPECT_EQ(menu->BtVolume->getNormalImageName(), "VolumeOffBt.png");
    EXPECT_EQ(audio().effectsPlayed().size(), 1u);  // switching off makes no click
}

// ----------------------------------------------------------- daily bonus

TEST_F(HomeTest, CollectPaysOneDayAndStampsNineOClockOfToday) {
    store().setIntegerForKey(kUserReward, 3);
    Home* menu = open();
    advance(kEntrance + 0.5f);
    ASSERT_TRUE(Live(menu->BtCollect));
    EXPECT_FALSE(menu->BtMap->isEnabled());
    ExpectAt(menu->BtCollect, 347 - 667, 254 - 384, "collect on day 1");
    store().setIntegerForKey(kUserGems, 25);  // credited by an ad since the menu opened
    touchNode(menu->BtCollect);
    touchNode(menu->BtCollect);  // a second tap pays nothing
    EXPECT_EQ(store().getStringForKey(kUserDataReward), "09:00:00,1:6:2024;Yes,No,No,No,No");
    EXPECT_EQ(store().getIntegerForKey(kUserReward), 2);
    EXPECT_EQ(store().getIntegerForKey(kUserGems), 125);
    EXPECT_EQ(menu->LbRewardDays->getString(), "2");
    advance(0.3f);
    ASSERT_TRUE(Live(menu->BtCollectOk));
    EXPECT_EQ(menu->LbCollectGems->getString(), "100");
    touchNode(menu->BtCollectOk);
    EXPECT_FALSE(menu->BgBlack->isVisible());
    EXPECT_TRUE(Live(menu->BtMap));

    // Later the same day the bonus is not due again.
    reopen();
    menu = open();
    advance(kEntrance + 0.5f);
    EXPECT_FALSE(menu->BtCollect->isVisible());
}

// ----------------------------------------------------------- sales offer

class HomeSalesTest : public HomeTest {
  protected:
    // A menu whose entrance ends with the sales offer open (first-run stamp).
    Home* openOffer(int gems) {
        store().setStringForKey(kUserDayOffer, kNeverTimeStamp);
        store().setIntegerForKey(kUserGems, gems);
        Home* menu = open();
        advance(kEntrance + 0.3f);
        return menu;
    }
    std::vector<std::string> items() { return queryColumn(dbPath(), "select ItemName from DataItem order by ID"); }
    std::vector<std::string> exp() { return queryColumn(dbPath(), "select Number from DataExp order by ID"); }
};

TEST_F(HomeSalesTest, GearPackIsPaidAfterItsThreeItemsAreStored) {
    Home* menu = openOffer(150);
    ASSERT_TRUE(Live(menu->BtOfferOk));
    EXPECT_EQ(menu->LbSalePrice->getString(), "100");
    EXPECT_EQ(menu->LbSaleOldPrice->getString(), "200");
    EXPECT_EQ(menu->LbSaleStrike->getString(), "___");
    EXPECT_EQ(menu->ImgSaleItem[1]->getResourceName(), "GoldArmor2Sao.png");
    const size_t before = items().size();
    touchNode(menu->BtOfferOk);
    const std::vector<std::string> after = items();
    ASSERT_EQ(after.size(), before + 3);
    EXPECT_EQ(std::vector<std::string>(after.end() - 3, after.end()),
              (std::vector<std::string>{"GoldGlove2Sao", "GoldArmor2Sao", "GoldBoot2Sao"}));
    EXPECT_EQ(queryColumn(dbPath(),
                          "select AtkAdd || '/' || DefAdd || '/' || KiAdd || '/' || ItemLv from DataItem "
                          "where ItemName = 'GoldGlove2Sao'"),
              std::vector<std::string>{"30.0/2.0/20.0/Gold"});
    EXPECT_EQ(store().getIntegerForKey(kUserGems), 50);
    EXPECT_EQ(store().getStringForKey(kUserDayOffer), kNow);
    EXPECT_FALSE(store().getBoolForKey(kUserSalesOffer));
    advance(0.3f);
    EXPECT_EQ(menu->LbMessage1->getString(), "Buy Pack Success! Thanks.");
    EXPECT_TRUE(Live(menu->BtOk));
    EXPECT_FALSE(Live(menu->BtCancel));
    touchNode(menu->BtOk);
    advance(0.5f);
    EXPECT_FALSE(menu->BgOffer->isVisible());  // closed for today
    touchNode(menu->BtHightScore);
    advance(0.5f);
    EXPECT_FALSE(menu->BgOffer->isVisible());
}

TEST_F(HomeSalesTest, AFailingWriteTakesNothingAndSaysSo) {
    sql("CREATE TRIGGER no_boots BEFORE INSERT ON DataItem WHEN NEW.ItemType = 'Boot' "
        "BEGIN SELECT RAISE(ABORT, 'full'); END");
    Home* menu = openOffer(150);
    const std::vector<std::string> before = items();
    touchNode(menu->BtOfferOk);
    EXPECT_EQ(items(), before);  // the Glove and the Armor went with the Boot
    EXPECT_EQ(store().getIntegerForKey(kUserGems), 150);
    EXPECT_EQ(store().getStringForKey(kUserDayOffer), kNeverTimeStamp);
    advance(0.3f);
    EXPECT_EQ(menu->LbMessage1->getString(), kNotSavedLine1);
    EXPECT_TRUE(menu->IsSalesOffer);
    touchNode(menu->BtOk);
    advance(0.35f);
    EXPECT_TRUE(Live(menu->BtOfferOk));  // the offer comes back
}

TEST_F(HomeSalesTest, ExperiencePageIsBoughtOnlyOnceItsPageIsShown) {
    Home* menu = openOffer(1000);
    ASSERT_TRUE(Live(menu->BtSaleNext));
    EXPECT_FALSE(menu->BtSaleBack->isVisible());
    touchNode(menu->BtSaleNext);
    EXPECT_FALSE(menu->BtOfferOk->isEnabled());
    touchNode(menu->BtOfferOk);  // during the switch: nothing bought
    EXPECT_EQ(store().getIntegerForKey(kUserGems), 1000);
    advance(0.3f);
    EXPECT_EQ(menu->LbSalePrice->getString(), "220");
    EXPECT_EQ(menu->LbSaleCount[0]->getString(), "x10");
    EXPECT_TRUE(Live(menu->BtSaleBack));
    const std::vector<std::string> before = exp();
    ASSERT_EQ(before.size(), 6u);
    touchNode(menu->BtOfferOk);
    const std::vector<std::string> after = exp();
    for (int row = 0; row < 6; ++row) {
        const int gained = std::stoi(after[row]) - std::stoi(before[row]);
        EXPECT_EQ(gained, row < 3 ? 10 : 0) << "row " << row + 1;
    }
    EXPECT_EQ(store().getIntegerForKey(kUserGems), 780);
}

TEST_F(HomeSalesTest, PagesGoBackAndForthBetweenGearAndExperience) {
    Home* menu = openOffer(0);
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(touchNode(menu->BtSaleNext));
        advance(0.35f);
        EXPECT_EQ(menu->LbSalePrice->getString(), "220");
        EXPECT_FALSE(menu->BtSaleNext->isVisible());
        ASSERT_TRUE(touchNode(menu->BtSaleBack));
        advance(0.35f);
        EXPECT_EQ(menu->SalePage, 0);
        EXPECT_EQ(menu->LbSalePrice->getString(), "100");
        EXPECT_EQ(menu->LbSaleCount[1]->getString(), "x1");
        EXPECT_TRUE(Live(menu->BtSaleNext));
        EXPECT_FALSE(menu->BtSaleBack->isVisible());
    }
}

TEST_F(HomeSalesTest, TooFewGemsAsksToBuyMoreAndTheOfferReturns) {
    Home* menu = openOffer(99);
    touchNode(menu->BtOfferOk);
    advance(0.3f);
    EXPECT_EQ(menu->LbMessage1->getString(), "Not Enough Gems !!!");
    EXPECT_EQ(menu->LbMessage2->getString(), "Buy More Gems?");
    EXPECT_TRUE(menu->BgBlack->isVisible());
    EXPECT_EQ(store().getIntegerForKey(kUserGems), 99);
    touchNode(menu->BtCancel);
    advance(0.35f);
    EXPECT_TRUE(Live(menu->BtOfferOk));
    touchNode(menu->BtOfferCancel);
    advance(0.2f);
    EXPECT_FALSE(menu->BgOffer->isVisible());
    EXPECT_TRUE(Live(menu->BtMap));
}

// The sales button checks the offer again each time: a panel closed on the
// experience page opens on the gear page, at the tier of the hero who is
// current now.
TEST_F(HomeSalesTest, TheSalesButtonOpensTheGearPageAtTheCurrentHerosTier) {
    struct Case {
        const char* what;
        const char* heroThen;  // current when the panel opens again
        const char* price;
        const char* firstPicture;
    };
    const Case cases[] = {
        {"the same hero", "Hero", "100", "GoldGlove2Sao.png"},
        {"another hero, of level 51", "Rellan", "9000", "UniqueGlove.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::test::ResetHeadlessDirector();
        sql("UPDATE DataHero SET HeroLv = 51 WHERE HeroName = 'Rellan'");
        store().setStringForKey(kUserLastHero, "Hero");
        Home* menu = openOffer(0);
        ASSERT_EQ(menu->LbSalePrice->getString(), "100");
        ASSERT_TRUE(touchNode(menu->BtSaleNext));
        advance(0.35f);
        ASSERT_EQ(menu->LbSalePrice->getString(), "220") << "the experience page";
        ASSERT_TRUE(touchNode(menu->BtOfferCancel));
        advance(0.3f);
        ASSERT_FALSE(menu->BgOffer->isVisible());
        store().setStringForKey(kUserLastHero, c.heroThen);
        ASSERT_TRUE(touchNode(menu->BtHightScore));
        advance(0.35f);
        EXPECT_EQ(menu->SalePage, 0);
        EXPECT_EQ(menu->LbSalePrice->getString(), c.price);
        EXPECT_EQ(menu->ImgSaleItem[0]->getResourceName(), c.firstPicture);
        EXPECT_TRUE(Live(menu->BtSaleNext));
        EXPECT_FALSE(menu->BtSaleBack->isVisible());
    }
}

TEST_F(HomeSalesTest, TiersFollowTheCurrentHerosLevel) {
    sql("UPDATE DataHero SET HeroLv = 51 WHERE HeroName = 'Hero'");
    Home* menu = openOffer(0);
    EXPECT_EQ(menu->LbSalePrice->getString(), "9000");
    EXPECT_EQ(menu->ImgSaleItem[0]->getResourceName(), "UniqueGlove.png");
    EXPECT_EQ(menu->LbSaleStrike->getString(), "____");
}

// Each tier's gear page stores the three Gold pieces it shows, with the
// bonuses a Gold piece of that star carries; the top tier's star-6 pieces are
// the unique ones, named and pictured as such.
TEST_F(HomeSalesTest, EachTiersGearPageStoresThePiecesItShows) {
    struct Case {
        int level;
        int price;
        int star;
        const char* prefix;  // the names are prefix + Glove / Armor / Boot + suffix
        const char* suffix;
    };
    const Case cases[] = {
        {10, 100, 2, "Gold", "2Sao"},  {20, 350, 3, "Gold", "3Sao"}, {30, 1000, 4, "Gold", "4Sao"},
        {50, 3200, 5, "Gold", "5Sao"}, {51, 9000, 6, "Unique", ""},
    };
    // Per star, the ATK, DEF, HP and KI a Gold piece keeps.
    struct Piece {
        const char* type;
        int atk, def, hp, ki;
    };
    const Piece pieces[] = {{"Glove", 15, 1, 0, 10}, {"Armor", 0, 5, 250, 30}, {"Boot", 20, 1, 0, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        reopen();
        sql("UPDATE DataHero SET HeroLv = " + std::to_string(c.level) + " WHERE HeroName = 'Hero'");
        Home* menu = openOffer(c.price);
        ASSERT_EQ(menu->LbSalePrice->getString(), std::to_string(c.price));
        ASSERT_TRUE(touchNode(menu->BtOfferOk));
        const std::vector<std::string> rows =
            queryColumn(dbPath(),
                        "select ItemName || '/' || ItemImage || '/' || ItemStar || '/' || ItemLv || '/' || "
                        "CAST(AtkAdd AS INTEGER) || '/' || CAST(DefAdd AS INTEGER) || '/' || CAST(HpAdd AS INTEGER) "
                        "|| '/' || CAST(KiAdd AS INTEGER) from DataItem order by ID");
        ASSERT_GE(rows.size(), 3u);
        std::vector<std::string> wanted;
        for (const Piece& piece : pieces) {
            const std::string name = std::string(c.prefix) + piece.type + c.suffix;
            wanted.push_back(name + "/" + name + ".png/" + std::to_string(c.star) + "/Gold/" +
                             std::to_string(piece.atk * c.star) + "/" + std::to_string(piece.def * c.star) + "/" +
                             std::to_string(piece.hp * c.star) + "/" + std::to_string(piece.ki * c.star));
        }
        EXPECT_EQ(std::vector<std::string>(rows.end() - 3, rows.end()), wanted);
        EXPECT_EQ(store().getIntegerForKey(kUserGems), 0);
    }
}

// ------------------------------------------------- messages and ad gifts

TEST_F(HomeTest, RateRequestComesFirstAndEitherAnswerEndsIt) {
    store().setIntegerForKey(kUserVote, 1);
    store().setStringForKey(kUserDayOffer, kNeverTimeStamp);
    RecordingAdHost host;
    Home* menu = open();
    advance(kEntrance + 0.3f);
    EXPECT_EQ(menu->LbMessage1->getString(), "Rate App If You Like It!!!");
    EXPECT_TRUE(menu->LbMessage2->isVisible());
    EXPECT_EQ(menu->ImgWarning->getResourceName(), "Gift.png");
    EXPECT_FALSE(menu->BgOffer->isVisible());
    touchNode(menu->BtOk);
    EXPECT_EQ(store().getIntegerForKey(kUserVote), 0);
    EXPECT_EQ(host.calls.back(), "launchMarket");
    EXPECT_EQ(menu->Vote, 0);
}

// With no bonus days left the entrance's checks draw from 0 to 8 and ask for
// a rating at the next entrance on a 3; the menu's own Vote stays 0, so no
// request shows in this visit. Every value of the draw is tried.
TEST_F(HomeTest, NoBonusDaysDrawOneChanceInNineOfARateRequest) {
    int asked = 0;
    for (int draw = 0; draw <= 8; ++draw) {
        SCOPED_TRACE(draw);
        const bool three = draw == 3;
        engine::test::AnswerDraws({{0, 8, draw}});
        Home* menu = open();
        advance(kEntrance + 0.5f);
        EXPECT_EQ(engine::test::UnaskedDraws(), 0u) << "no draw from 0 to 8";
        EXPECT_EQ(store().getIntegerForKey(kUserVote), three ? 1 : 0);
        EXPECT_EQ(menu->Vote, 0);
        EXPECT_FALSE(menu->BgMessage->isVisible());
        asked += three ? 1 : 0;
        reopen();
    }
    EXPECT_EQ(asked, 1);
}

TEST_F(HomeTest, GiftButtonKeepsToItsDailyLimits) {
    struct Case {
        const char* what;
        bool storyOpen;
        bool video;
        int clicks;
        const char* text;
        bool label;
    };
    const Case cases[] = {
        {"video at 20 clicks", false, true, 20, "Watch Video To Get Reward Gems!", false},
        {"story locked", false, false, 0, "No Reward, Try Again Later! Thanks.", false},
        {"21 clicks", true, false, 21, "End Reward,See You Tomorrow! Thanks", false},
        {"gift", true, false, 20, "Click Advertise To Get Free Gift!", true},
        {"video at 20 clicks, story open", true, true, 20, "Watch Video To Get Reward Gems!", false},
    };
    for (const Case& c : cases) {
        if (c.storyOpen) openStoryGate();
        store().setIntegerForKey(kUserClickAdv, c.clicks);
        store().setIntegerForKey(kUserDayClickAdv, 1);  // today
        store().setBoolForKey(kUserLbClickAd, false);
        RecordingAdHost host;
        host.trueQueries.insert("IsLoadedBanner");
        if (c.video) host.trueQueries.insert("IsVideoRequest");
        Home* menu = open();
        advance(kEntrance);
        host.calls.clear();
        ASSERT_TRUE(touchNode(menu->BtReward)) << c.what;
        if (c.video) {
            // The video offer asks about the video alone, not about the banner.
            EXPECT_EQ(host.calls, std::vector<std::string>{"IsVideoRequest"}) << c.what;
        }
        advance(0.3f);
        EXPECT_EQ(menu->LbMessage1->getString(), c.text) << c.what;
        EXPECT_EQ(store().getBoolForKey(kUserLbClickAd), c.label) << c.what;
        EXPECT_EQ(menu->LbClickAd != nullptr && menu->LbClickAd->isVisible(), c.label) << c.what;
        EXPECT_EQ(Live(menu->BtCancel), c.video) << c.what;
        reopen();
    }
}

TEST_F(HomeTest, AnUnreadableMapTableLeavesTheVideoButtonAndTheGiftsOff) {
    sql("DROP TABLE DataMap");
    RecordingAdHost host;
    host.trueQueries.insert("IsLoadedBanner");
    Home* menu = open();
    advance(kEntrance);
    EXPECT_TRUE(menu->DataMaps.empty());
    EXPECT_FALSE(Live(menu->BtYoutube));
    touchNode(menu->BtReward);
    advance(0.3f);
    EXPECT_EQ(menu->LbMessage1->getString(), "No Reward, Try Again Later! Thanks.");
}

TEST_F(HomeTest, AdClicksOfAnEarlierDayAreForgottenAtCreation) {
    store().setIntegerForKey(kUserClickAdv, 41);
    store().setIntegerForKey(kUserDayClickAdv, 15);  // 15 May; today is 1 June
    RecordingAdHost host;
    host.trueQueries.insert("IsLoadedBanner");
    Home* menu = open();
    EXPECT_EQ(menu->ClickAdv, 0);
    EXPECT_EQ(store().getIntegerForKey(kUserClickAdv), 0);
    EXPECT_EQ(store().getIntegerForKey(kUserDayClickAdv), 1);
    EXPECT_NE(menu->LbClickAd, nullptr);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"loadBannerBot", "showBotAd", "IsLoadedBanner"}));
}

// A visit whose rate request and sales offer are both due, with the high
// score pop-up opened by the player across the end of the entrance and the
// offer shown once it has closed.
class HomeOfferDue : public HomeTest {
  protected:
    Home* OpenTheOfferAcrossTheEntranceEnd() {
        store().setIntegerForKey(kUserVote, 1);
        store().setStringForKey(kUserDayOffer, kNeverTimeStamp);
        Home* menu = open();
        advance(1.9f);
        EXPECT_TRUE(touchNode(menu->BtHightScore));
        advance(1.0f);
        return menu;
    }
};

// The visit's checks wait for a pop-up the player opened across the end of
// the entrance, and run once it has closed.
TEST_F(HomeOfferDue, EntranceEndPutsTheChecksOffUntilThePlayersPopupCloses) {
    Home* menu = OpenTheOfferAcrossTheEntranceEnd();
    EXPECT_TRUE(Live(menu->BtOfferOk));
    EXPECT_FALSE(menu->BgMessage->isVisible());  // no rate request over the offer
    EXPECT_FALSE(menu->BtMap->isEnabled());      // and the menu behind it stays shut
    EXPECT_FALSE(menu->BtCharacter->isEnabled());
    ASSERT_TRUE(touchNode(menu->BtOfferCancel));
    advance(1.0f);
    EXPECT_EQ(menu->LbMessage1->getString(), "Rate App If You Like It!!!") << "the rate request comes now";
    EXPECT_TRUE(Live(menu->BtOk));
    EXPECT_FALSE(Live(menu->BtMap));
    ASSERT_TRUE(touchNode(menu->BtCancel));
    advance(1.0f);
    // The box's closing brings the offer, still open today, back.
    ASSERT_TRUE(Live(menu->BtOfferCancel));
    ASSERT_TRUE(touchNode(menu->BtOfferCancel));
    advance(1.0f);
    EXPECT_TRUE(Live(menu->BtMap)) << "the checks ran once";
    EXPECT_FALSE(menu->BgMessage->isVisible());
}

// A refused answer to the rate request, by Ok or by Cancel, is told in its
// own box: the offer that the box's closing brings back waits until the
// notice is answered.
struct RateAnswer {
    const char* name;
    bool ok;
};
void PrintTo(const RateAnswer& row, std::ostream* out) {
    *out << row.name;
}
class HomeRefusedRateAnswer : public HomeOfferDue, public ::testing::WithParamInterface<RateAnswer> {};

TEST_P(HomeRefusedRateAnswer, IsToldBeforeTheOfferComesBack) {
    Home* menu = OpenTheOfferAcrossTheEntranceEnd();
    ASSERT_TRUE(touchNode(menu->BtOfferCancel));
    advance(1.0f);
    ASSERT_EQ(menu->LbMessage1->getString(), "Rate App If You Like It!!!");
    {
        engine::test::FailingStore full(engine::test::FailingStore::Files::Settings);
        ASSERT_TRUE(touchNode(GetParam().ok ? menu->BtOk : menu->BtCancel));
        advance(0.5f);
    }
    EXPECT_EQ(menu->LbMessage1->getString(), kNotSavedLine1);
    EXPECT_TRUE(Live(menu->BtOk));
    EXPECT_FALSE(menu->BtOfferCancel->isVisible()) << "one pop-up at a time";
    ASSERT_TRUE(touchNode(menu->BtOk));
    advance(1.0f);
    EXPECT_TRUE(Live(menu->BtOfferCancel)) << "the offer comes back once the notice is answered";
    EXPECT_EQ(menu->Vote, 1) << "the request stays pending";
}

INSTANTIATE_TEST_SUITE_P(Home, HomeRefusedRateAnswer,
                         ::testing::Values(RateAnswer{"Ok", true}, RateAnswer{"Cancel", false}), RowName<RateAnswer>);

// ---------------------------------------------------------- menu tutorial

// The lesson's menu shuts every button at creation, the mode panel's close
// too: on the main face it shrinks away unseen, and a touch on its place
// while it does must not start the entrance, and the lesson, again. On the
// panel the close comes back once the panel stands.
TEST_F(HomeTest, TheLessonsMenuHoldsTheCloseFromCreation) {
    store().setIntegerForKey(kUserTutorial, MainTutorialStep::HomeStory);
    Home* menu = open();
    EXPECT_FALSE(menu->BtClose->isEnabled());
    advance(0.1f);
    EXPECT_FALSE(menu->BtClose->isEnabled()) << "while it shrinks away";
    advance(kEntrance + 0.5f);
    ASSERT_TRUE(Live(menu->BtMap));
    EXPECT_FALSE(menu->BtClose->isEnabled());
    ASSERT_TRUE(touchNode(menu->BtMap));
    advance(0.7f);
    EXPECT_FALSE(menu->BtClose->isEnabled()) << "not while the panel grows";
    advance(0.2f);
    EXPECT_TRUE(menu->BtClose->isEnabled()) << "the panel stands";

    store().setIntegerForKey(kUserModeGame, ModeStory);
    reopen();
    Home* onPanel = open();
    EXPECT_FALSE(onPanel->BtClose->isEnabled());
    advance(0.9f);
    EXPECT_TRUE(Live(onPanel->BtClose)) << "a lesson's menu opened on the panel";
}

TEST_F(HomeTest, FirstTutorialStepsLeadFromTheMapButtonToTheStoryMaps) {
    store().setIntegerForKey(kUserTutorial, MainTutorialStep::HomeStory);
    Home* menu = open();
    ASSERT_NE(menu->LbTutorial, nullptr);
    advance(kEntrance + 0.4f);
    EXPECT_EQ(menu->TutorialBg->getOpacity(), 200);
    EXPECT_FALSE(menu->BtMap->isEnabled());
    advance(0.2f);
    EXPECT_TRUE(menu->BtMap->isEnabled());
    EXPECT_FALSE(menu->BtCharacter->isEnabled());
    EXPECT_FALSE(menu->BgMessage->isVisible());  // no bonus checks while the tutorial runs
    advance(1.5f);
    EXPECT_EQ(menu->LbTutorial->getDisplayedString(), "WellCome! Tap Here To Begin Battle.");

    touchNode(menu->BtMap);
    advance(0.1f + 1.0f / 60);
    // The hand and the copy fade out, the hint is cleared, for the 0.2 s before the new target.
    EXPECT_EQ(menu->ImgHandTut->getOpacity(), 0);
    EXPECT_EQ(menu->TutorialButton->getOpacity(), 0);
    EXPECT_FALSE(menu->LbTutorial->isVisible());
    EXPECT_EQ(menu->LbTutorial->getString(), "");
    advance(0.2f);
    EXPECT_EQ(menu->LbTutorial->getString(), "First, Select Story To Start Battle.");
    EXPECT_EQ(menu->TutorialButton->getResourceName(), "StoryBt.png");
    ExpectAt(menu->TutorialButton, -400, 110, "copy over the story button");
    EXPECT_NEAR(menu->TutorialButton->getScaleX(), DesignSize::Current().ScaleX(1), 1e-3);
    ExpectAt(menu->ImgHandTut, -380, 80, "hand beside the story button");
    EXPECT_EQ(menu->LbTutorial->getDisplayedString(), "");  // typed in over 1.2 s from here
    advance(0.2f + 1.0f / 60);
    EXPECT_EQ(menu->TutorialButton->getOpacity(), 255);
    EXPECT_EQ(menu->ImgHandTut->getOpacity(), 255);
    advance(1.0f);
    EXPECT_EQ(menu->LbTutorial->getDisplayedString(), "First, Select Story To Start Battle.");
    EXPECT_TRUE(Live(menu->BtStory));
    EXPECT_FALSE(menu->BtFree->isEnabled());
    touchNode(menu->BtStory);
    advance(0.25f);
    EXPECT_EQ(store().getIntegerForKey(kUserTutorial), MainTutorialStep::StoryPressed);
    EXPECT_EQ(screenOf(runningScene()), "StoryMap");
}

TEST_F(HomeTest, AnUnfinishedBattleTutorialPointsAtTheHeroButton) {
    store().setIntegerForKey(kUserTutorial, MainTutorialStep::Battle);
    Home* menu = open();
    EXPECT_EQ(menu->TutorialStep, MainTutorialStep::BattleDone);
    advance(kEntrance + 0.2f + 0.1f);
    EXPECT_TRUE(menu->LbTutorial->isVisible());
    EXPECT_EQ(menu->LbTutorial->getString(), "Now You Can Upgrade Your Hero.");
    advance(2.5f);
    EXPECT_EQ(menu->LbTutorial->getString(), "Tap Here To Move Hero Info.");
    EXPECT_EQ(menu->TutorialButton->getResourceName(), "CharacterBt.png");
    EXPECT_TRUE(Live(menu->BtCharacter));
    EXPECT_FALSE(menu->BtMap->isEnabled());
    touchNode(menu->BtCharacter);
    step();
    EXPECT_EQ(store().getIntegerForKey(kUserTutorial), MainTutorialStep::HeroButton);
    EXPECT_EQ(screenOf(runningScene()), "SelectHero");
}

}  // namespace

namespace {

// ------------------------------------------------ tutorial thresholds

// The stored tutorial step at creation, below, at and above each edge: what
// the menu copies, whether it builds its overlay and shuts its buttons, what
// the end of the entrance runs, and whether the banner comes.
TEST_F(HomeTest, TutorialStepsChooseTheOverlayTheHintAndTheBanner) {
    enum End { Bonus, MapHint, CharacterHint };
    struct Case {
        int stored;
        int copied;
        bool overlay;
        End end;
    };
    const Case cases[] = {
        {0, 0, false, Bonus},          {1, 1, true, MapHint},         {4, 4, true, MapHint},
        {5, 10, true, CharacterHint},  {9, 0, false, Bonus},          {10, 10, true, CharacterHint},
        {11, 11, true, CharacterHint}, {12, 12, true, CharacterHint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        store().setIntegerForKey(kUserTutorial, c.stored);
        store().setIntegerForKey(kUserVote, 1);  // a rate request shows only where the bonus checks run
        RecordingAdHost host;
        Home* menu = open();
        EXPECT_EQ(menu->TutorialStep, c.copied);
        EXPECT_EQ(store().getIntegerForKey(kUserTutorial), c.stored);  // only the copy changes
        EXPECT_EQ(menu->LbTutorial != nullptr, c.overlay);
        EXPECT_EQ(menu->BtCharacter->isEnabled(), !c.overlay);  // the overlay shuts the menu
        const bool banner = std::find(host.calls.begin(), host.calls.end(), "loadBannerBot") != host.calls.end();
        EXPECT_EQ(banner, c.copied == 0);
        advance(kEntrance + 3.0f);
        EXPECT_EQ(menu->BgMessage->isVisible(), c.end == Bonus);
        if (c.end == Bonus) {
            EXPECT_EQ(menu->LbMessage1->getString(), "Rate App If You Like It!!!");
            ExpectAt(menu->ImgWarning, 0, 150, "gift sign");
        } else {
            EXPECT_EQ(menu->LbTutorial->getString(),
                      c.end == MapHint ? "WellCome! Tap Here To Begin Battle." : "Tap Here To Move Hero Info.");
            EXPECT_EQ(Live(menu->BtMap), c.end == MapHint);
            EXPECT_EQ(Live(menu->BtCharacter), c.end == CharacterHint);
            EXPECT_FALSE(menu->BtShop->isEnabled());
        }
        reopen();
    }
}

// Only the listed steps of the main tutorial are ever stored. Any other
// number (a damaged settings file) counts as the finished tutorial: the menu
// ends its entrance with every door open, and the stored value is left alone.
TEST_F(HomeTest, AStoredNumberThatIsNoTutorialStepOpensEveryDoor) {
    for (const int stored : {13, 99, 1000, -1, -7, 6}) {
        SCOPED_TRACE(stored);
        store().setIntegerForKey(kUserTutorial, stored);
        Home* menu = open();
        EXPECT_EQ(menu->TutorialStep, MainTutorialStep::Done);
        EXPECT_EQ(menu->LbTutorial, nullptr) << "no tutorial overlay";
        advance(kEntrance + 0.5f);
        for (const engine::MenuItem* door : {menu->BtMap, menu->BtCharacter, menu->BtInventory, menu->BtShop,
                                             menu->BtReward, menu->BtBoss, menu->BtCustom})
            EXPECT_TRUE(Live(door)) << static_cast<const engine::MenuItemImage*>(door)->getNormalImageName();
        ASSERT_TRUE(touchNode(menu->BtMap));
        advance(1.0f);
        for (const engine::MenuItem* mode :
             {menu->BtStory, menu->BtFree, menu->BtArena, menu->BtSurvival, menu->BtTeam, menu->BtClose})
            EXPECT_TRUE(Live(mode)) << static_cast<const engine::MenuItemImage*>(mode)->getNormalImageName();
        EXPECT_EQ(store().getIntegerForKey(kUserTutorial), stored);
        reopen();
    }
}

// The map button moves the tutorial on at steps 1 to 5 only; the story
// button stores step 2 at step 1 only; the character button stores 11 at
// step 10 only.
TEST_F(HomeTest, TutorialButtonsMoveTheStepOnlyAtTheirOwnStep) {
    struct Story {
        int step;
        int stored;  // kUserTutorial after the story button
    };
    for (const Story c : {Story{1, 2}, Story{2, 2}, Story{4, 4}, Story{0, 0}}) {
        SCOPED_TRACE(c.step);
        store().setIntegerForKey(kUserTutorial, c.step);
        Home* menu = open();
        advance(kEntrance + 0.7f);
        ASSERT_TRUE(touchNode(menu->BtMap));
        advance(0.3f);
        const bool moved = c.step >= 1 && c.step <= 5;
        EXPECT_EQ(
            menu->LbTutorial != nullptr && menu->LbTutorial->getString() == "First, Select Story To Start Battle.",
            moved);
        if (moved) {
            EXPECT_EQ(menu->TutorialButton->getResourceName(), "StoryBt.png");
        }
        advance(0.6f);
        ASSERT_TRUE(touchNode(menu->BtStory));
        advance(0.3f);
        EXPECT_EQ(screenOf(runningScene()), "StoryMap");
        EXPECT_EQ(store().getIntegerForKey(kUserTutorial), c.stored);
        EXPECT_EQ(store().getIntegerForKey(kUserModeGame), ModeStory);
        reopen();
        store().setIntegerForKey(kUserModeGame, ModeNone);
    }
    struct Hero {
        int step;
        int stored;
    };
    for (const Hero c : {Hero{10, 11}, Hero{11, 11}, Hero{12, 12}, Hero{0, 0}}) {
        SCOPED_TRACE(c.step);
        store().setIntegerForKey(kUserTutorial, c.step);
        store().setIntegerForKey(kUserModeGame, ModeNone);
        Home* menu = open();
        advance(kEntrance + 3.0f);
        ASSERT_TRUE(touchNode(menu->BtCharacter));
        step();
        EXPECT_EQ(screenOf(runningScene()), "SelectHero");
        EXPECT_EQ(store().getIntegerForKey(kUserTutorial), c.stored);
        reopen();
    }
}

// ------------------------------------------------ banner and gift label

TEST_F(HomeTest, BannerAndGiftLabelKeepToTheirRules) {
    struct Case {
        const char* what;
        bool showAd;
        bool loaded;
        int clicks;
        bool labelFlag;
        bool banner;
        bool label;         // made
        bool labelVisible;  // shown
    };
    const Case cases[] = {
        {"40 clicks", true, true, 40, true, true, true, true},
        {"41 clicks", true, true, 41, true, false, false, false},
        {"adverts off", false, true, 0, true, false, false, false},
        {"no banner loaded", true, false, 0, true, true, false, false},
        {"label flag off", true, true, 0, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store().setBoolForKey(kUserShowAd, c.showAd);
        store().setIntegerForKey(kUserClickAdv, c.clicks);
        store().setIntegerForKey(kUserDayClickAdv, 1);
        store().setBoolForKey(kUserLbClickAd, c.labelFlag);
        RecordingAdHost host;
        // A banner that already shows does not stop the menu from asking for one.
        host.trueQueries = {"IsShowBanner"};
        if (c.loaded) host.trueQueries.insert("IsLoadedBanner");
        Home* menu = open();
        const bool banner = std::find(host.calls.begin(), host.calls.end(), "showBotAd") != host.calls.end();
        EXPECT_EQ(banner, c.banner);
        ASSERT_EQ(menu->LbClickAd != nullptr, c.label);
        if (c.label) {
            EXPECT_EQ(menu->LbClickAd->isVisible(), c.labelVisible);
            ExpectAt(menu->LbClickAd, 400, -295, "gift label");
            EXPECT_EQ(menu->LbClickAd->getString(), "Click Advertise To Get Free Gift!");
            EXPECT_EQ(menu->LbClickAd->getLocalZOrder(), 1000);
        }
        reopen();
    }
}

// ------------------------------------------------------- daily bonus

// The stored day flags pick the offered day and the "Collected" marks.
TEST_F(HomeTest, BonusPanelOffersTheFirstUncollectedDayAndMarksTheOthers) {
    struct Case {
        const char* flags;
        int offered;  // 0 for none
        const char* after;
    };
    const Case cases[] = {
        {"No,No,No,No,No", 1, "Yes,No,No,No,No"},
        {"Yes,Yes,No,No,No", 3, "Yes,Yes,Yes,No,No"},
        {"Yes,Yes,Yes,Yes,No", 5, "No,No,No,No,No"},
        {"Yes,Yes,Yes,Yes,Yes", 0, "Yes,Yes,Yes,Yes,Yes"},
        {"Yes,Done,Yes,Yes,Yes", 0, "Yes,Done,Yes,Yes,Yes"},  // only "No" is a day to offer
        {"Yes,No", 1, "Yes,No,No,No,No"},                     // fewer than five flags read as five "No"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        store().setIntegerForKey(kUserReward, 2);
        store().setIntegerForKey(kUserGems, 10);
        store().setStringForKey(kUserDataReward, std::string("9:0:0,20:5:2024;") + c.flags);
        Home* menu = open();
        advance(kEntrance + 0.5f);
        if (c.offered == 0) {
            // No day to offer: nothing opens, and the menu answers.
            EXPECT_FALSE(menu->BgReward->isVisible());
            EXPECT_FALSE(Live(menu->BtCollect));
            EXPECT_TRUE(Live(menu->BtMap)) << testing::PrintToString(menu->Holds.HeldBy(menu->BtMap));
            EXPECT_EQ(store().getStringForKey(kUserDataReward), std::string("9:0:0,20:5:2024;") + c.flags);
            EXPECT_EQ(store().getIntegerForKey(kUserGems), 10);
            EXPECT_EQ(store().getIntegerForKey(kUserReward), 2);
            reopen();
            continue;
        }
        ASSERT_TRUE(Live(menu->BtCollect));
        const int marks = c.offered - 1;
        EXPECT_FALSE(menu->BgCollect->isVisible());  // no pop-up before a collect
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(menu->ImgCollected[k]->isVisible(), k < marks) << "mark " << k + 1;
            if (k < marks) {
                ExpectAt(menu->ImgCollected[k], 347 + 160 * k - 667, 308 - 384, "mark");
            }
        }
        ExpectAt(menu->BtCollect, 347 + 160 * (c.offered - 1) - 667, 254 - 384, "collect");
        EXPECT_EQ(menu->DayCanCollect[0], c.offered == 1);
        touchNode(menu->BtCollect);
        const std::string stored = store().getStringForKey(kUserDataReward);
        EXPECT_EQ(stored.substr(stored.find(';') + 1), c.after);
        EXPECT_EQ(store().getIntegerForKey(kUserGems), 110);
        EXPECT_EQ(store().getIntegerForKey(kUserReward), 1);
        reopen();
    }
}

// The stored days of bonus left: the counter, the panel at the entrance's
// end and what a collect stores. A count below 0 has no days left.
TEST_F(HomeTest, StoredBonusDaysBelowZeroCountAsNone) {
    struct Case {
        int stored;
        bool offered;         // counter shown and panel opened
        const char* counter;  // its text
        int afterCollect;     // kUserReward after a collect, or as stored
    };
    const Case cases[] = {
        {-1, false, "", -1},
        {0, false, "", 0},
        {1, true, "1", 0},
        {2147483647, true, "2147483647", 2147483646},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        store().setIntegerForKey(kUserReward, c.stored);
        store().setIntegerForKey(kUserGems, 10);
        store().setStringForKey(kUserDataReward, "00:00:00,00:00:0000;No,No,No,No,No");
        Home* menu = open();
        EXPECT_EQ(menu->LbRewardDays != nullptr, c.offered);
        advance(kEntrance + 0.5f + 1.0f / 60);
        EXPECT_EQ(Live(menu->BtCollect), c.offered);
        EXPECT_EQ(menu->BgReward->isVisible(), c.offered);
        if (c.offered) {
            EXPECT_EQ(menu->LbRewardCount->getString(), c.counter);
            ASSERT_TRUE(touchNode(menu->BtCollect));
            EXPECT_EQ(store().getIntegerForKey(kUserGems), 110);
        } else {
            EXPECT_FALSE(touchNode(menu->BtCollect));
            EXPECT_TRUE(Live(menu->BtMap));  // the menu is free at once
            EXPECT_EQ(store().getIntegerForKey(kUserGems), 10);
        }
        EXPECT_EQ(store().getIntegerForKey(kUserReward), c.afterCollect);
        reopen();
    }
}

// The panel opens 0.5 s after the dim, and shuts the menu meanwhile; the
// collect closes it and the pop-up grows in 0.3 s.
TEST_F(HomeTest, BonusPanelAndPopUpFollowTheirTimes) {
    store().setIntegerForKey(kUserReward, 1);
    Home* menu = open();
    advance(kEntrance + 1.0f / 60);
    EXPECT_TRUE(menu->BgBlack->isVisible());
    EXPECT_FALSE(menu->BtCollect->isVisible());
    EXPECT_FALSE(menu->BtMap->isEnabled());
    EXPECT_FALSE(touchNode(menu->BtCollect));  // nothing to tap while it opens
    advance(0.5f);
    ASSERT_TRUE(Live(menu->BtCollect));
    for (int k = 0; k < 5; ++k) {
        EXPECT_TRUE(menu->LbDay[k]->isVisible() && menu->ImgDayGem[k]->isVisible() && menu->LbDayGems[k]->isVisible() &&
                    menu->ImgDayBar[k]->isVisible())
            << "day " << k + 1;
    }
    touchNode(menu->BtCollect);
    step();
    EXPECT_FALSE(menu->BgReward->isVisible());
    EXPECT_FALSE(Live(menu->BtCollectOk));
    advance(0.3f);
    EXPECT_TRUE(Live(menu->BtCollectOk));
    EXPECT_TRUE(menu->ImgCollectGem->isVisible());
    EXPECT_EQ(menu->LbRewardDays->getString(), "0");
    touchNode(menu->BtCollectOk);
    EXPECT_EQ(audio().effectsPlayed().back(), "Collect.mp3");
    EXPECT_TRUE(Live(menu->BtShop));
    // No days left: the next entrance opens no panel.
    ASSERT_TRUE(touchNode(menu->BtMap));
    advance(1.0f);
    touchNode(menu->BtClose);
    advance(kEntrance + 0.6f);
    EXPECT_FALSE(menu->BgReward->isVisible());
}

// ------------------------------------------------------- sales offer

TEST_F(HomeSalesTest, TheCurrentHerosLevelPicksTheTierNotTheHighest) {
    sql("UPDATE DataHero SET HeroLv = 60 WHERE HeroName <> 'Hero'");
    sql("UPDATE DataHero SET HeroLv = 11 WHERE HeroName = 'Hero'");
    Home* menu = openOffer(0);
    EXPECT_EQ(menu->MaxHeroLv, 11);
    EXPECT_EQ(menu->LbSalePrice->getString(), "350");
    EXPECT_EQ(menu->LbSaleOldPrice->getString(), "700");
    EXPECT_EQ(menu->ImgSaleItem[2]->getResourceName(), "GoldBoot3Sao.png");
}

TEST_F(HomeTest, SalesButtonOpensNothingWhileTheOfferIsClosed) {
    Home* menu = open();
    advance(kEntrance);
    audio().clear();
    ASSERT_TRUE(touchNode(menu->BtHightScore));
    advance(0.5f);
    EXPECT_FALSE(menu->BgOffer->isVisible());
    EXPECT_EQ(audio().effectsPlayed(), std::vector<std::string>{"BtClick.mp3"});
    EXPECT_TRUE(Live(menu->BtMap));
}

// ------------------------------------------------------------ doors

TEST_F(HomeTest, ShopDoorOpensTheShopOnItsGemTab) {
    Home* menu = open();
    advance(kEntrance);
    ASSERT_TRUE(touchNode(menu->BtShop));
    step();
    ASSERT_EQ(screenOf(runningScene()), "ShopScene");
    auto* shop = dynamic_cast<ShopScene*>(runningScene()->getChildren().at(0));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->ShopShows, 1);
}

}  // namespace
