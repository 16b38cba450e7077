#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/DesignSize.h"
#include "common/NotSaved.h"
#include "common/RecordingAdHost.h"
#include "data/PaymentRecord.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "home/HomeFixture.h"
#include "support/FailingStore.h"
#include "support/LogChecks.h"
#include "support/ScreenTestSupport.h"

namespace {

using engine::test::FailingStore;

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

// One write path of the home menu with its store refusing writes.
class HomeFailingWriteTest;
struct FailingWrite {
    const char* name;
    FailingStore::Files files;
    std::function<void(HomeFailingWriteTest&)> arrange;  // the settings before the menu opens
    float before;  // time the menu runs before the store fails; < 0: it fails at creation
    std::function<void(HomeFailingWriteTest&, Home*)> act;
    float after;
    const char* line1;  // the message shown, "" for none
    const char* logged;
    std::function<void(HomeFailingWriteTest&, Home*)> check;  // what else the screen must show
};

void PrintTo(const FailingWrite& write, std::ostream* out) {
    *out << write.name;
}

class HomeFailingWriteTest : public HomeFailingStoreTest, public testing::WithParamInterface<FailingWrite> {
  public:
    // What the rows drive, through the real dispatcher.
    bool tap(const engine::Node* node) { return touchNode(node); }
    void wait(float seconds) { advance(seconds); }
    std::string screen() const { return screenOf(runningScene()); }
    void unlockStoryGate() { openStoryGate(); }
    static void set(const char* key, int value) { store().setIntegerForKey(key, value); }
    static void set(const char* key, const char* value) { store().setStringForKey(key, value); }

    static constexpr float kMenuEntrance = kEntrance;

    RecordingAdHost host;
};

// Every write path of the home menu with its store refusing writes: the menu
// shows nothing that was not stored, says so in its message box ("Could Not
// Save !!!" over "Nothing Was Changed.", or the pack's own failure text),
// logs an error naming what was lost, and both files hold what they held
// before, also for the next start once there is room again.
TEST_P(HomeFailingWriteTest, ShowsNothingThatWasNotStored) {
    const FailingWrite& c = GetParam();
    if (c.arrange) c.arrange(*this);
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
            c.act(*this, menu);
        }
        advance(c.after);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(Entries(), settings);
    }
    EXPECT_EQ(gameData(), database) << "db.db was changed";
    EXPECT_TRUE(LoggedBy(log, engine::LogLevel::Error, "Home", c.logged)) << c.logged;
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
    c.check(*this, menu);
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
}

using T = HomeFailingWriteTest;
void OpenDueOffer(T& t) {
    t.set(kUserDayOffer, kNeverTimeStamp);
    t.set(kUserGems, 500);
}

const FailingWrite kFailingWrites[] = {
    {"DailyBonus", FailingStore::Files::Settings, [](T& t) { t.set(kUserReward, 3); }, T::kMenuEntrance + 0.5f,
     [](T& t, Home* menu) { ASSERT_TRUE(t.tap(menu->BtCollect)); }, 0.5f, "Could Not Save !!!",
     "the daily bonus was not stored",
     [](T&, Home* menu) {
         EXPECT_EQ(menu->Gems, 10);
         EXPECT_EQ(menu->RewardDays, 3);
         EXPECT_EQ(menu->LbRewardDays->getString(), "3");
         EXPECT_FALSE(menu->BgCollect->isVisible());  // no "100" pop-up
         EXPECT_FALSE(menu->BgReward->isVisible());   // and the panel closed
         EXPECT_FALSE(menu->ImgCollectGem->isVisible());
     }},
    {"SalesPackPayment", FailingStore::Files::Both, OpenDueOffer, T::kMenuEntrance + 0.3f,
     [](T& t, Home* menu) { ASSERT_TRUE(t.tap(menu->BtOfferOk)); }, 0.3f, kNotSavedLine1,
     "the sales pack was not stored", [](T&, Home* menu) { EXPECT_EQ(menu->Gems, 500); }},
    {"SalesPackItems", FailingStore::Files::GameDatabase, OpenDueOffer, T::kMenuEntrance + 0.3f,
     [](T& t, Home* menu) { ASSERT_TRUE(t.tap(menu->BtOfferOk)); }, 0.3f, kNotSavedLine1,
     "the sales pack was not stored", [](T&, Home* menu) { EXPECT_TRUE(menu->IsSalesOffer); }},
    {"StoryButtonAtTutorialStep1", FailingStore::Files::Settings,
     [](T& t) { t.set(kUserTutorial, MainTutorialStep::HomeStory); }, T::kMenuEntrance + 0.7f,
     [](T& t, Home* menu) {
         ASSERT_TRUE(t.tap(menu->BtMap));
         t.wait(0.9f);
         ASSERT_TRUE(t.tap(menu->BtStory));
     },
     0.6f, "Could Not Save !!!", "the game mode was not stored",
     [](T& t, Home* menu) {
         EXPECT_EQ(t.screen(), "Home");
         EXPECT_EQ(menu->TutorialStep, MainTutorialStep::HomeStory);
         EXPECT_EQ(menu->BtStory->getOpacity(), 255);  // the button is back
         EXPECT_NEAR(menu->BtStory->getScaleX(), 1.0f, 1e-3);
     }},
    {"FreeButton", FailingStore::Files::Settings, nullptr, T::kMenuEntrance,
     [](T& t, Home* menu) {
         ASSERT_TRUE(t.tap(menu->BtMap));
         t.wait(0.9f);
         ASSERT_TRUE(t.tap(menu->BtFree));
     },
     0.6f, "Could Not Save !!!", "the game mode was not stored",
     [](T& t, Home* menu) {
         EXPECT_EQ(menu->ModeGame, ModeNone);
         EXPECT_EQ(t.screen(), "Home");
     }},
    {"CloseButtonOfTheModePanel", FailingStore::Files::Settings, [](T& t) { t.set(kUserModeGame, ModeArena); }, 0.9f,
     [](T& t, Home* menu) { ASSERT_TRUE(t.tap(menu->BtClose)); }, 0.5f, "Could Not Save !!!",
     "the end of the game mode was not stored", [](T&, Home* menu) { EXPECT_EQ(menu->ModeGame, ModeArena); }},
    {"BossDoor", FailingStore::Files::Settings, nullptr, T::kMenuEntrance,
     [](T& t, Home* menu) { ASSERT_TRUE(t.tap(menu->BtBoss)); }, 0.5f, "Could Not Save !!!",
     "the boss mode was not stored",
     [](T& t, Home* menu) {
         EXPECT_EQ(t.screen(), "Home");
         EXPECT_EQ(menu->ModeGame, ModeNone);
     }},
    {"CharacterDoorAtTutorialStep10", FailingStore::Files::Settings,
     [](T& t) { t.set(kUserTutorial, MainTutorialStep::BattleDone); }, T::kMenuEntrance + 3.0f,
     [](T& t, Home* menu) { ASSERT_TRUE(t.tap(menu->BtCharacter)); }, 0.5f, "Could Not Save !!!",
     "the way to the hero screens was not stored",
     [](T& t, Home* menu) {
         EXPECT_EQ(t.screen(), "Home");
         EXPECT_EQ(menu->TutorialStep, MainTutorialStep::BattleDone);
     }},
    {"InventoryDoor", FailingStore::Files::Settings, nullptr, T::kMenuEntrance,
     [](T& t, Home* menu) { ASSERT_TRUE(t.tap(menu->BtInventory)); }, 0.5f, "Could Not Save !!!",
     "the way back from the inventory was not stored", [](T& t, Home*) { EXPECT_EQ(t.screen(), "Home"); }},
    {"MusicSwitch", FailingStore::Files::Settings, nullptr, T::kMenuEntrance,
     [](T& t, Home* menu) { ASSERT_TRUE(t.tap(menu->BtVolume)); }, 0.5f, "Could Not Save !!!",
     "the music switch was not stored",
     [](T&, Home* menu) {
         EXPECT_TRUE(menu->IsMusic);
         EXPECT_EQ(menu->BtVolume->getNormalImageName(), "VolumeOnBt.png");
     }},
    {"AnswerToTheRateRequest", FailingStore::Files::Settings, [](T& t) { t.set(kUserVote, 1); },
     T::kMenuEntrance + 0.3f, [](T& t, Home* menu) { ASSERT_TRUE(t.tap(menu->BtCancel)); }, 0.5f, "Could Not Save !!!",
     "the answer to the rate request was not stored", [](T&, Home* menu) { EXPECT_EQ(menu->Vote, 1); }},
    {"AdGiftLabel", FailingStore::Files::Settings, [](T& t) { t.unlockStoryGate(); }, T::kMenuEntrance,
     [](T& t, Home* menu) { ASSERT_TRUE(t.tap(menu->BtReward)); }, 0.5f, "Click Advertise To Get Free Gift!",
     "the ad-gift label was not stored",
     [](T&, Home* menu) { EXPECT_TRUE(menu->LbClickAd == nullptr || !menu->LbClickAd->isVisible()); }},
    {"AdClickDay", FailingStore::Files::Settings,
     [](T& t) {
         t.set(kUserClickAdv, 41);
         t.set(kUserDayClickAdv, 15);  // today is the 1st
     },
     -1.0f, nullptr, 0.1f, "", "the new ad-click day was not stored",
     [](T& t, Home* menu) {
         EXPECT_EQ(menu->ClickAdv, 41);
         EXPECT_EQ(menu->LbClickAd, nullptr);
         for (const std::string& call : t.host.calls) EXPECT_NE(call, "loadBannerBot");
     }},
};

INSTANTIATE_TEST_SUITE_P(EveryWriteOfTheMenu, HomeFailingWriteTest, testing::ValuesIn(kFailingWrites),
                         [](const testing::TestParamInfo<FailingWrite>& info) { return std::string(info.param.name); });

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
            // As the next start finds them: a commit cut short is rolled back, and
            // a payment db.db took while the settings refused it is written now.
            engine::SettingsStore::getInstance().close();
            ASSERT_EQ(ApplyPaymentRecordAtStart(), RecordAtStart::Applied);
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
                EXPECT_EQ(menu->LbMessage1->getString(), kNotSavedLine1);
            }
        }
        EXPECT_TRUE(bought);
        if (files == FailingStore::Files::GameDatabase) {
            EXPECT_TRUE(refusedAtCommit) << "a commit refused after the payment landed was tried";
        }
    }
}

}  // namespace
