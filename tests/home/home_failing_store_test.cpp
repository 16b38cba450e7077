#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/AppTestSupport.h"
#include "common/DesignSize.h"
#include "common/RecordingAdHost.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "home/HomeFixture.h"
#include "support/FailingStore.h"

namespace {

using engine::test::FailingStore;

bool Live(const engine::MenuItem* button) {
    return button != nullptr && button->isVisible() && button->isEnabled();
}

std::vector<std::string> Entries() {
    std::vector<std::string> rows;
    for (const engine::SettingsStore::Entry& e : engine::SettingsStore::getInstance().entries())
        rows.push_back(e.key + "=" + e.value);
    return rows;
}

// What the menu may change in "db.db": the items and the experience items.
class HomeFailingStoreTest : public HomeTest {
  protected:
    std::vector<std::string> gameData() const {
        std::vector<std::string> rows = queryColumn(dbPath(), "SELECT ID || ItemName FROM DataItem ORDER BY ID");
        for (const std::string& row : queryColumn(dbPath(), "SELECT ID || ':' || Number FROM DataExp ORDER BY ID"))
            rows.push_back(row);
        return rows;
    }
};

// Every write path of the home menu with its store refusing writes: the menu
// shows nothing that was not stored, says so in its message box ("Could Not
// Save !!!" over "Nothing Was Changed.", or the pack's own failure text),
// logs an error naming what was lost, and both files hold what they held
// before, also for the next start once there is room again.
TEST_F(HomeFailingStoreTest, EveryWriteOfTheMenuUnderAFailingStoreShowsNothingThatWasNotStored) {
    struct Case {
        const char* what;
        FailingStore::Files files;
        std::function<void()> arrange;  // the settings before the menu opens
        float before = kEntrance;       // time the menu runs before the store fails
        std::function<void(Home*)> act;
        float after = 0.5f;
        const char* line1;  // the message shown, "" for none
        const char* logged;
        std::function<void(Home*)> check;  // what else the screen must show
    };
    RecordingAdHost host;
    const Case cases[] = {
        {"daily bonus", FailingStore::Files::Settings, [] { store().setIntegerForKey(kUserReward, 3); },
         kEntrance + 0.5f, [&](Home* menu) { ASSERT_TRUE(touchNode(menu->BtCollect)); }, 0.5f, "Could Not Save !!!",
         "the daily bonus was not stored",
         [](Home* menu) {
             EXPECT_EQ(menu->Gems, 10);
             EXPECT_EQ(menu->RewardDays, 3);
             EXPECT_EQ(menu->LbRewardDays->getString(), "3");
             EXPECT_FALSE(menu->BgCollect->isVisible());  // no "100" pop-up
             EXPECT_FALSE(menu->BgReward->isVisible());   // and the panel closed
             EXPECT_FALSE(menu->ImgCollectGem->isVisible());
         }},
        {"sales pack: its payment", FailingStore::Files::Settings,
         [] {
             store().setStringForKey(kUserDayOffer, kNeverTimeStamp);
             store().setIntegerForKey(kUserGems, 500);
         },
         kEntrance + 0.3f, [&](Home* menu) { ASSERT_TRUE(touchNode(menu->BtOfferOk)); }, 0.3f,
         "Buy Pack Failed! Try Again Later.", "the sales pack was not stored",
         [](Home* menu) { EXPECT_EQ(menu->Gems, 500); }},
        {"sales pack: its items", FailingStore::Files::GameDatabase,
         [] {
             store().setStringForKey(kUserDayOffer, kNeverTimeStamp);
             store().setIntegerForKey(kUserGems, 500);
         },
         kEntrance + 0.3f, [&](Home* menu) { ASSERT_TRUE(touchNode(menu->BtOfferOk)); }, 0.3f,
         "Buy Pack Failed! Try Again Later.", "the sales pack was not stored",
         [](Home* menu) { EXPECT_TRUE(menu->IsSalesOffer); }},
        {"story button at tutorial step 1", FailingStore::Files::Settings,
         [] { store().setIntegerForKey(kUserTutorial, TutorialHomeStory); }, kEntrance + 0.7f,
         [&](Home* menu) {
             ASSERT_TRUE(touchNode(menu->BtMap));
             advance(0.9f);
             ASSERT_TRUE(touchNode(menu->BtStory));
         },
         0.6f, "Could Not Save !!!", "the game mode was not stored",
         [this](Home* menu) {
             EXPECT_EQ(screenOf(runningScene()), "Home");
             EXPECT_EQ(menu->TutorialStep, TutorialHomeStory);
             EXPECT_EQ(menu->BtStory->getOpacity(), 255);  // the button is back
             EXPECT_NEAR(menu->BtStory->getScaleX(), 1.0f, 1e-3);
         }},
        {"free button", FailingStore::Files::Settings, [] {}, kEntrance,
         [&](Home* menu) {
             ASSERT_TRUE(touchNode(menu->BtMap));
             advance(0.9f);
             ASSERT_TRUE(touchNode(menu->BtFree));
         },
         0.6f, "Could Not Save !!!", "the game mode was not stored",
         [this](Home* menu) {
             EXPECT_EQ(menu->ModeGame, ModeNone);
             EXPECT_EQ(screenOf(runningScene()), "Home");
         }},
        {"close button of the mode panel", FailingStore::Files::Settings,
         [] { store().setIntegerForKey(kUserModeGame, ModeArena); }, 0.9f,
         [&](Home* menu) { ASSERT_TRUE(touchNode(menu->BtClose)); }, 0.5f, "Could Not Save !!!",
         "the end of the game mode was not stored", [](Home* menu) { EXPECT_EQ(menu->ModeGame, ModeArena); }},
        {"boss door", FailingStore::Files::Settings, [] {}, kEntrance,
         [&](Home* menu) { ASSERT_TRUE(touchNode(menu->BtBoss)); }, 0.5f, "Could Not Save !!!",
         "the boss mode was not stored",
         [this](Home* menu) {
             EXPECT_EQ(screenOf(runningScene()), "Home");
             EXPECT_EQ(menu->ModeGame, ModeNone);
         }},
        {"character door at tutorial step 10", FailingStore::Files::Settings,
         [] { store().setIntegerForKey(kUserTutorial, TutorialBattleDone); }, kEntrance + 3.0f,
         [&](Home* menu) { ASSERT_TRUE(touchNode(menu->BtCharacter)); }, 0.5f, "Could Not Save !!!",
         "the way to the hero screens was not stored",
         [this](Home* menu) {
             EXPECT_EQ(screenOf(runningScene()), "Home");
             EXPECT_EQ(menu->TutorialStep, TutorialBattleDone);
         }},
        {"inventory door", FailingStore::Files::Settings, [] {}, kEntrance,
         [&](Home* menu) { ASSERT_TRUE(touchNode(menu->BtInventory)); }, 0.5f, "Could Not Save !!!",
         "the way back from the inventory was not stored",
         [this](Home*) { EXPECT_EQ(screenOf(runningScene()), "Home"); }},
        {"music switch", FailingStore::Files::Settings, [] {}, kEntrance,
         [&](Home* menu) { ASSERT_TRUE(touchNode(menu->BtVolume)); }, 0.5f, "Could Not Save !!!",
         "the music switch was not stored",
         [](Home* menu) {
             EXPECT_TRUE(menu->IsMusic);
             EXPECT_EQ(menu->BtVolume->getNormalImageName(), "VolumeOnBt.png");
         }},
        {"answer to the rate request", FailingStore::Files::Settings, [] { store().setIntegerForKey(kUserVote, 1); },
         kEntrance + 0.3f, [&](Home* menu) { ASSERT_TRUE(touchNode(menu->BtCancel)); }, 0.5f, "Could Not Save !!!",
         "the answer to the rate request was not stored", [](Home* menu) { EXPECT_EQ(menu->Vote, 1); }},
        {"ad-gift label", FailingStore::Files::Settings, [this] { openStoryGate(); }, kEntrance,
         [&](Home* menu) { ASSERT_TRUE(touchNode(menu->BtReward)); }, 0.5f, "Click Advertise To Get Free Gift!",
         "the ad-gift label was not stored",
         [](Home* menu) { EXPECT_TRUE(menu->LbClickAd == nullptr || !menu->LbClickAd->isVisible()); }},
        {"ad-click day", FailingStore::Files::Settings,
         [] {
             store().setIntegerForKey(kUserClickAdv, 41);
             store().setIntegerForKey(kUserDayClickAdv, 15);  // today is the 1st
         },
         -1.0f, nullptr, 0.1f, "", "the new ad-click day was not stored",
         [&](Home* menu) {
             EXPECT_EQ(menu->ClickAdv, 41);
             EXPECT_EQ(menu->LbClickAd, nullptr);
             for (const std::string& call : host.calls) EXPECT_NE(call, "loadBannerBot");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        host.trueQueries = {"IsLoadedBanner"};
        host.calls.clear();
        Home* menu = nullptr;
        if (c.before >= 0) {
            menu = open();
            advance(c.before);
        }
        const std::vector<std::string> settings = Entries();
        const std::vector<std::string> database = gameData();
        engine::LogRecorder log;
        {
            FailingStore full(c.files);
            if (menu == nullptr) {
                menu = open();
            } else {
                c.act(menu);
            }
            advance(c.after);
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(Entries(), settings);
        }
        EXPECT_EQ(gameData(), database) << "db.db was changed";
        const bool told = std::any_of(log.entries().begin(), log.entries().end(), [&](const engine::LogEntry& e) {
            return e.level == engine::LogLevel::Error && e.tag == "Home" && e.text.find(c.logged) != std::string::npos;
        });
        EXPECT_TRUE(told) << c.logged;
        if (*c.line1 != '\0') {
            EXPECT_EQ(menu->LbMessage1->getString(), c.line1);
            EXPECT_TRUE(menu->LbMessage1->isVisible());
            EXPECT_TRUE(Live(menu->BtOk));
            EXPECT_FALSE(Live(menu->BtCancel));
            if (std::string(c.line1) == "Could Not Save !!!") {
                EXPECT_TRUE(menu->LbMessage2->isVisible());
                EXPECT_EQ(menu->LbMessage2->getString(), "Nothing Was Changed.");
                // Both lines where a question has them, over Ok alone in the middle.
                const DesignSize frame = DesignSize::Current();
                EXPECT_EQ(menu->LbMessage1->getPosition(), frame.Offset(0, 60));
                EXPECT_EQ(menu->LbMessage2->getPosition(), frame.Offset(0, -10));
                EXPECT_EQ(menu->BtOk->getPosition(), frame.Offset(0, -90));
            }
        } else {
            EXPECT_FALSE(menu->BgMessage->isVisible());
        }
        c.check(menu);
        if (*c.line1 != '\0') {
            // Ok closes the box and the menu is free again.
            touchNode(menu->BtOk);
            advance(0.4f);
            EXPECT_FALSE(menu->BgMessage->isVisible());
            EXPECT_FALSE(menu->Leaving.Taken());  // every door can be tried again
        }

        // The next start, with room again, finds every value of before.
        engine::SettingsStore::getInstance().close();
        EXPECT_EQ(Entries(), settings);
        reopen();
        store().setIntegerForKey(kUserModeGame, ModeNone);
        store().setIntegerForKey(kUserTutorial, TutorialDone);
        store().setIntegerForKey(kUserReward, 0);
        store().setStringForKey(kUserDayOffer, kNow);
        store().setIntegerForKey(kUserDayClickAdv, 1);
        store().setIntegerForKey(kUserClickAdv, 0);
    }
}

// The sales pack with "db.db", then "settings.db", filling up at each of
// their writes in turn, up to the commit that follows the payment: the pack
// and its payment (the gems, the offer closed, the day it was bought) are all
// stored, or all are as they were and the pack says it failed.
TEST_F(HomeFailingStoreTest, TheSalesPackIsStoredWholeOrNotAtAllWhereverTheDiskFills) {
    for (FailingStore::Files files : {FailingStore::Files::GameDatabase, FailingStore::Files::Settings}) {
        bool bought = false;
        bool refusedAtCommit = false;
        for (int landing = 0; landing < 30 && !bought; ++landing) {
            SCOPED_TRACE(testing::Message() << (files == FailingStore::Files::Settings ? "settings" : "db")
                                            << " full after " << landing << " writes");
            reopen();
            store().setStringForKey(kUserDayOffer, kNeverTimeStamp);
            store().setBoolForKey(kUserSalesOffer, true);
            store().setIntegerForKey(kUserGems, 150);
            Home* menu = open();
            advance(kEntrance + 0.3f);
            ASSERT_TRUE(Live(menu->BtOfferOk));
            const std::vector<std::string> settings = Entries();
            const std::vector<std::string> database = gameData();
            engine::LogRecorder log;
            {
                FailingStore full(files, FailingStore::Kind::DiskFull, landing);
                ASSERT_TRUE(touchNode(menu->BtOfferOk));
            }
            refusedAtCommit = refusedAtCommit ||
                              std::any_of(log.entries().begin(), log.entries().end(), [](const engine::LogEntry& e) {
                                  return e.text.find("commit failed") != std::string::npos;
                              });
            advance(0.3f);
            bought = menu->LbMessage1->getString() == "Buy Pack Success! Thanks.";
            // As the next start finds them: a commit cut short is rolled back.
            engine::SettingsStore::getInstance().close();
            sql("SELECT count(*) FROM DataItem");
            if (bought) {
                EXPECT_EQ(gameData().size(), database.size() + 3);
                EXPECT_EQ(store().getIntegerForKey(kUserGems), 50);
                EXPECT_FALSE(store().getBoolForKey(kUserSalesOffer));
                EXPECT_EQ(store().getStringForKey(kUserDayOffer), kNow);
                EXPECT_EQ(menu->Gems, 50);
            } else {
                EXPECT_EQ(gameData(), database) << "delivered for free";
                EXPECT_EQ(Entries(), settings) << "paid for nothing";
                EXPECT_EQ(menu->Gems, 150);
                EXPECT_TRUE(menu->IsSalesOffer);
                EXPECT_EQ(menu->LbMessage1->getString(), "Buy Pack Failed! Try Again Later.");
            }
        }
        EXPECT_TRUE(bought);
        if (files == FailingStore::Files::GameDatabase) {
            EXPECT_TRUE(refusedAtCommit) << "a commit refused after the payment landed was tried";
        }
    }
}

}  // namespace
