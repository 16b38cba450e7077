#include <gmock/gmock.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "common/SettingsKeys.h"
#include "data/Database.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/TypewriterLabel.h"
#include "heroes/CharacterScene.h"
#include "heroes/ExpScene.h"
#include "shop/ShopScene.h"
#include "support/FailingStore.h"
#include "support/LiveButtons.h"
#include "support/RefusedWrites.h"
#include "tests/heroes/HeroScreenTest.h"
#include "tests/heroes/ScreenChecks.h"

namespace {

// Hero training for "Drasko" (level 1, HeroExp 0, span 100, next level at
// 100) with three Beans (220 each) and no other item.
class TrainingScene : public HeroScreenTest {
  protected:
    void SetUp() override {
        HeroScreenTest::SetUp();
        if (HasFatalFailure()) return;
        execute("UPDATE DataExp SET Number = 3 WHERE ID = 1");
        settings().setIntegerForKey(kUserTutExp, 0);
    }

    ExpScene* open(int tutExp = 0) {
        settings().setIntegerForKey(kUserTutExp, tutExp);
        runScene(ExpScene::createScene());
        step();
        return screen();
    }
    ExpScene* screen() const { return screenAs<ExpScene>(); }
    // The lesson played up to its Mix step: item 1 chosen and placed.
    void lessonUpToMix(ExpScene* exp) {
        advance(3.0f);
        ASSERT_TRUE(tap(exp->BtExp[0]));
        ASSERT_TRUE(tap(exp->BtSelectExp));
        advance(0.5f);
    }
    // Every button of the screen but the box's own, by name.
    static std::vector<engine::test::NamedButton> buttons(const ExpScene& e) {
        std::vector<engine::test::NamedButton> all{{"close", e.BtClose},
                                                   {"honors", dynamic_cast<engine::MenuItem*>(e.Money.HonorBar)},
                                                   {"gems", dynamic_cast<engine::MenuItem*>(e.Money.GemBar)},
                                                   {"select", e.BtSelectExp},
                                                   {"drop", e.BtDropExp},
                                                   {"mix", e.BtMix}};
        for (size_t k = 0; k < e.BtExp.size(); ++k) all.push_back({"item" + std::to_string(k + 1), e.BtExp[k]});
        for (size_t k = 0; k < e.BtSlot.size(); ++k) all.push_back({"slot" + std::to_string(k + 1), e.BtSlot[k]});
        return all;
    }
    static std::vector<std::string> live(const ExpScene& e) { return engine::test::LiveOf(buttons(e)); }
    // Item `kind` chosen and one unit put into the first empty slot. Item 1
    // stays disabled after its own tap, so a filled slot is chosen first.
    void place(ExpScene* exp, int kind) {
        for (size_t slot = 0; slot < exp->BtSlot.size() && !exp->BtExp[static_cast<size_t>(kind)]->isEnabled();
             ++slot) {
            if (exp->SlotExp[slot] > 0 && exp->BtSlot[slot]->isEnabled()) {
                ASSERT_TRUE(tap(exp->BtSlot[slot]));
            }
        }
        ASSERT_TRUE(tap(exp->BtExp[static_cast<size_t>(kind)]));
        ASSERT_TRUE(tap(exp->BtSelectExp));
        advance(0.25f);
    }
};

TEST_F(TrainingScene, OneBeanPreviewsALevelAndTheMixStoresIt) {
    ExpScene* exp = open();
    ASSERT_NE(exp, nullptr);
    const DataHero before = heroRow();
    EXPECT_EQ(exp->Panel.LbLevel->getString(), "Level 1");
    EXPECT_EQ(exp->LbNumberExp[0]->getString(), "x3");
    EXPECT_EQ(exp->LbItemExp[4]->getString(), "+50K");
    EXPECT_FALSE(exp->BtMix->isVisible());

    place(exp, 0);
    EXPECT_EQ(exp->SlotExp[0], 1);
    EXPECT_EQ(exp->LbNumberExp[0]->getString(), "x2");
    EXPECT_EQ(exp->LbPreviewAddExp->getString(), "+220");
    EXPECT_EQ(exp->LbPreviewLv->getString(), "Lv.2");
    EXPECT_EQ(exp->LbPreviewLvExp->getString(), "120");
    EXPECT_EQ(exp->LbPreviewNeedExp->getString(), "80");
    EXPECT_EQ(exp->LbPreviewPercent->getString(), "60%");
    EXPECT_EQ(exp->Panel.LbLevel->getString(), "Level 2");
    EXPECT_EQ(exp->Panel.LbExpPercent->getString(), "60%");
    EXPECT_TRUE(exp->SpUpLv->isVisible());
    // The arrow follows the level text by 10 design units, the gain follows
    // the arrow, 10 units into it.
    EXPECT_NEAR(exp->SpUpLv->getPositionX(),
                exp->LbPreviewLv->getPositionX() + exp->LbPreviewLv->getContentSize().width + 10, 0.01f);
    EXPECT_FLOAT_EQ(exp->SpUpLv->getPositionY(), 474);
    EXPECT_NEAR(exp->LbPreviewAddExp->getPositionX(),
                exp->SpUpLv->getPositionX() + exp->SpUpLv->getContentSize().width - 10, 0.01f);
    EXPECT_FLOAT_EQ(exp->LbPreviewAddExp->getPositionY(), 471);
    EXPECT_TRUE(exp->Panel.LbAdd[0]->isVisible());
    EXPECT_EQ(exp->Panel.LbAdd[0]->getString(), "70") << "one level of Drasko's AtkGrow";
    EXPECT_EQ(exp->Panel.LbValue[0]->getString(), "280");
    EXPECT_TRUE(shown(exp->BtMix));
    EXPECT_EQ(heroRow(), before) << "nothing is stored before the mix";

    ASSERT_TRUE(tap(exp->BtMix));
    const DataHero after = heroRow();
    EXPECT_EQ(after.HeroLv, 2);
    EXPECT_FLOAT_EQ(after.HeroExp, 220);
    EXPECT_FLOAT_EQ(after.HeroUpExp, 200);
    EXPECT_FLOAT_EQ(after.HeroTotalExp, 300);
    EXPECT_FLOAT_EQ(after.Atk, before.Atk + before.AtkGrow);
    EXPECT_FLOAT_EQ(after.Hp, before.Hp + before.HpGrow);
    EXPECT_EQ(query("select Number from DataExp where ID = 1"), "2");

    // The slots are emptied at the tap; the preview is put back by the mix
    // reset 1.4 s later, and nothing can count twice meanwhile.
    EXPECT_EQ(exp->SlotExp[0], 0);
    advance(1.45f);
    EXPECT_EQ(exp->ExpAdd, 0);
    EXPECT_EQ(exp->Preview, PreviewOf(after));
    EXPECT_FALSE(exp->BtMix->isVisible());
    EXPECT_FALSE(exp->Panel.LbAdd[0]->isVisible());
    // The reset leaves the choice alone: item 1's marker stays and its button
    // stays off after its own tap, until another item is chosen.
    EXPECT_TRUE(exp->SpSelectExp->isVisible());
    EXPECT_FALSE(exp->BtExp[0]->isEnabled());
    ASSERT_TRUE(tap(exp->BtExp[2]));  // none owned: the box, then Cancel
    advance(0.35f);
    ASSERT_TRUE(tap(exp->Message.Cancel));
    advance(0.2f);
    place(exp, 0);
    EXPECT_EQ(exp->ExpAdd, 220);
    EXPECT_EQ(exp->Preview.Lv, 3) << "220 + 220 is past 300, level 3 spans 100 + 150";
}

TEST_F(TrainingScene, ReachingLevelTenUnlocksTheFirstFormSkill) {
    execute("UPDATE DataHero SET HeroLv = 9, HeroExp = 5000, HeroTotalExp = 5000 WHERE HeroName = 'Drasko'");
    ASSERT_EQ(query("select Unlock from DataSkill where HeroUsed = 'Drasko' and Mode = 5"), "Yes");
    ExpScene* exp = open();
    ASSERT_NE(exp, nullptr);
    place(exp, 0);
    ASSERT_EQ(exp->Preview.Lv, 10);
    ASSERT_TRUE(tap(exp->BtMix));
    EXPECT_EQ(heroRow().HeroLv, 10);
    EXPECT_EQ(query("select Unlock from DataSkill where HeroUsed = 'Drasko' and Mode = 5"), "No");
    EXPECT_EQ(query("select Unlock from DataSkill where HeroUsed = 'Drasko' and Mode = 6"), "Yes");
}

TEST_F(TrainingScene, SlotsFillInOrderAndARemovalBringsBackTheHero) {
    ExpScene* exp = open();
    ASSERT_NE(exp, nullptr);
    const ExpPreview hero = exp->Preview;
    for (int i = 0; i < 3; ++i) place(exp, 0);
    EXPECT_THAT(exp->SlotExp, ::testing::ElementsAre(1, 1, 1, 0, 0));
    EXPECT_EQ(exp->LbNumberExp[0]->getString(), "x0");

    // Out of units: the label pulses and the box offers the shop.
    ASSERT_TRUE(tap(exp->BtSlot[2]));
    ASSERT_TRUE(tap(exp->BtExp[0]));
    EXPECT_FALSE(exp->BtSelectExp->isVisible());
    advance(0.4f);
    EXPECT_TRUE(exp->Message.Line1->isVisible());
    EXPECT_EQ(exp->Message.Line1->getString(), "Not Enough Items Exp !!!");
    EXPECT_FALSE(exp->BtClose->isEnabled());
    ASSERT_TRUE(tap(exp->Message.Cancel));
    advance(0.2f);
    EXPECT_FALSE(exp->Message.Panel->isVisible());
    EXPECT_TRUE(exp->BtClose->isEnabled());

    // Slot 2 out, the next unit goes back into slot 2.
    ASSERT_TRUE(tap(exp->BtSlot[1]));
    ASSERT_TRUE(shown(exp->BtDropExp));
    EXPECT_EQ(exp->BtDropExp->getPosition(), engine::Vec2(627, 598));
    EXPECT_EQ(exp->SpSelectExp->getPosition(), engine::Vec2(627, 598));
    EXPECT_NEAR(exp->SpSelectExp->getScaleX(), 0.6f, 1e-4);
    ASSERT_TRUE(tap(exp->BtDropExp));
    advance(0.25f);
    EXPECT_THAT(exp->SlotExp, ::testing::ElementsAre(1, 0, 1, 0, 0));
    EXPECT_EQ(exp->LbNumberExp[0]->getString(), "x1");
    place(exp, 0);
    EXPECT_THAT(exp->SlotExp, ::testing::ElementsAre(1, 1, 1, 0, 0));

    for (int slot : {0, 1, 2}) {
        ASSERT_TRUE(tap(exp->BtSlot[static_cast<size_t>(slot)]));
        ASSERT_TRUE(tap(exp->BtDropExp));
    }
    advance(0.25f);
    EXPECT_EQ(exp->Preview, hero);
    EXPECT_EQ(exp->ExpAdd, 0);
    EXPECT_FALSE(exp->BtMix->isVisible());
    EXPECT_FALSE(exp->SpUpLv->isVisible());
    EXPECT_FALSE(exp->Panel.LbAdd[0]->isVisible());
    EXPECT_EQ(exp->Panel.LbValue[0]->getString(), "210") << "the previewed stats are taken back";
    EXPECT_EQ(exp->LbNumberExp[0]->getString(), "x3");

    // Ok of the box opens the shop's experience-item tab.
    execute("UPDATE DataExp SET Number = 0 WHERE ID = 2");
    ASSERT_TRUE(tap(exp->BtExp[1]));
    advance(0.4f);
    ASSERT_TRUE(tap(exp->Message.Ok));
    EXPECT_TRUE(runningIs<ShopScene>());
}

// Each hint of the training lesson types in over its own time: half its
// letters at half the time, the whole text only once the time is up.
TEST_F(TrainingScene, EachLessonHintTypesInOverItsOwnTime) {
    ExpScene* exp = open(1);
    ASSERT_NE(exp, nullptr);
    ASSERT_TRUE(exp->Tutorial.IsBuilt());
    engine::TypewriterLabel* hint = exp->Tutorial.Hint;
    struct Hint {
        const char* text;
        float lead;  // from the end of the previous hint's checks until it starts typing
        float duration;
        std::function<void()> before;
    };
    const Hint hints[] = {
        {"Upgrade Hero Lv Make Hero Stronger.", 0.2f, 1.5f, [] {}},
        {"Select Item Exp To Upgrade.", 2.7f - (0.2f + 1.5f + 0.05f), 1.2f, [] {}},  // 2.7 s after opening
        {"Tap Mix To Upgrade Hero Lv Exp", 0.4f, 1.5f,
         [&] {
             ASSERT_TRUE(tap(exp->BtExp[0]));
             ASSERT_TRUE(tap(exp->BtSelectExp));
         }},
    };
    for (const Hint& h : hints) {
        SCOPED_TRACE(h.text);
        h.before();
        const std::string text = h.text;
        advance(h.lead + h.duration / 2);
        EXPECT_EQ(hint->getString(), text);
        EXPECT_NEAR(static_cast<float>(hint->getDisplayedString().size()), text.size() / 2.0f, 2.0f) << "half way";
        advance(h.duration / 2 - 0.1f);
        EXPECT_LT(hint->getDisplayedString().size(), text.size()) << "not done before its time";
        advance(0.15f);
        EXPECT_EQ(hint->getDisplayedString(), text) << "done on time";
    }
}

TEST_F(TrainingScene, TheTutorialEndsWithTheFirstStoredMix) {
    ExpScene* exp = open(1);
    ASSERT_NE(exp, nullptr);
    ASSERT_TRUE(exp->Tutorial.IsBuilt());
    EXPECT_FALSE(exp->BtClose->isEnabled());
    EXPECT_FALSE(exp->BtExp[0]->isEnabled());
    advance(3.0f);
    EXPECT_EQ(exp->Tutorial.Hint->getString(), "Select Item Exp To Upgrade.");
    ASSERT_TRUE(exp->BtExp[0]->isEnabled());

    ASSERT_TRUE(tap(exp->BtExp[0]));
    EXPECT_TRUE(shown(exp->BtSelectExp));
    EXPECT_FALSE(exp->BtClose->isEnabled());
    ASSERT_TRUE(tap(exp->BtSelectExp));
    advance(0.5f);
    EXPECT_EQ(exp->Tutorial.Hint->getString(), "Tap Mix To Upgrade Hero Lv Exp");
    ASSERT_TRUE(shown(exp->BtMix));

    // A mix that cannot be stored keeps the slot and the tutorial step, and
    // says so.
    breakDatabase();
    ASSERT_TRUE(tap(exp->BtMix));
    EXPECT_EQ(exp->TutExp, 1);
    EXPECT_EQ(settings().getIntegerForKey(kUserTutExp), 1);
    EXPECT_EQ(exp->SlotExp[0], 1);
    advance(0.35f);
    EXPECT_EQ(exp->Message.Line1->getString(), "Could Not Save !!!");
    EXPECT_FALSE(exp->Message.Cancel->isVisible());
    ASSERT_TRUE(tap(exp->Message.Ok));
    advance(0.2f);
    EXPECT_TRUE(runningIs<ExpScene>()) << "Ok of a failed write closes the box, no shop";

    ASSERT_EQ(std::remove((writableDir() + "/db.db").c_str()), 0);  // a fresh file again
    ASSERT_TRUE(db()->OpenDBWithFileName(kGameDatabaseFile));
    ASSERT_TRUE(db()->CreateAllTables());
    db()->CloseDB();
    ASSERT_TRUE(tap(exp->BtMix));
    EXPECT_EQ(settings().getIntegerForKey(kUserTutExp), 0);
    EXPECT_EQ(heroRow().HeroLv, 2);
    advance(0.3f);
    EXPECT_TRUE(exp->BtClose->isEnabled());

    ASSERT_TRUE(tap(exp->BtClose));
    EXPECT_TRUE(runningIs<CharacterScene>());
    exp = open(settings().getIntegerForKey(kUserTutExp));
    EXPECT_FALSE(exp->Tutorial.IsBuilt());
}

TEST_F(TrainingScene, AnUnknownHeroMixesNothingAndLosesNoItem) {
    settings().setStringForKey(kUserLastHero, "Nobody");
    const DataHero custom = heroRow("Hero");
    ExpScene* exp = open();
    ASSERT_NE(exp, nullptr);
    EXPECT_EQ(exp->Panel.LbExpPercent->getString(), "0%") << "a default record spans 0";
    place(exp, 0);
    ASSERT_TRUE(tap(exp->BtMix));
    EXPECT_EQ(query("select Number from DataExp where ID = 1"), "3");
    EXPECT_EQ(heroRow("Hero"), custom);
    advance(0.4f);
    ExpectNotSavedBox(exp->Message);

    // The notice holds Close, and the back key with it, until its Ok.
    pressBack();
    step();
    ASSERT_TRUE(runningIs<ExpScene>()) << "left with the refused mix untold";
    ASSERT_TRUE(tap(exp->Message.Ok));
    pressBack();
    step();
    EXPECT_TRUE(runningIs<CharacterScene>());
    EXPECT_EQ(query("select Number from DataExp where ID = 1"), "3") << "leaving without a mix stores nothing";
}

// The end of a mix as the player sees it from the tap: the Mix button waits
// 1 s, fades out over 0.4 s, the preview goes back to the stored hero at
// 1.4 s and the button fades in over 0.01 s, hidden. Nothing that would
// change the slots answers before then; the close button does.
TEST_F(TrainingScene, TheMixEndsOnItsButtonsTimeline) {
    ExpScene* exp = open();
    ASSERT_NE(exp, nullptr);
    place(exp, 0);
    const DataHero before = heroRow();
    ASSERT_TRUE(tap(exp->BtMix));
    const DataHero stored = heroRow();
    ASSERT_EQ(stored.HeroLv, 2) << "decided and stored at the tap";
    EXPECT_FALSE(exp->BtMix->isEnabled()) << "a second tap cannot mix again";

    struct Instant {
        float at;  // seconds after the tap
        bool mixShown;
        int opacityLo, opacityHi;
        bool previewShown;  // gains, arrow, preview labels: the reset has not run
        bool slotsOn;       // item, slot, select and drop buttons
    };
    const Instant instants[] = {
        {0.5f, true, 255, 255, true, false},   {0.98f, true, 255, 255, true, false},
        {1.2f, true, 100, 160, true, false},   {1.37f, true, 0, 40, true, false},
        {1.45f, false, 255, 255, false, true}, {1.9f, false, 255, 255, false, true},
    };
    FrameClock clock([this] { step(); }, kFrameTime, kFrameTime);
    for (const Instant& i : instants) {
        SCOPED_TRACE(i.at);
        clock.Until(i.at);
        EXPECT_EQ(exp->BtMix->isVisible(), i.mixShown);
        EXPECT_GE(exp->BtMix->getOpacity(), i.opacityLo);
        EXPECT_LE(exp->BtMix->getOpacity(), i.opacityHi);
        EXPECT_EQ(exp->SpMix->isVisible(), i.mixShown);
        for (engine::Node* node :
             std::initializer_list<engine::Node*>{exp->Panel.LbAdd[0], exp->Panel.SpUp[4], exp->SpUpLv,
                                                  exp->LbPreviewAddExp, exp->LbPreviewLvExp, exp->LbPreviewPercent}) {
            EXPECT_EQ(node->isVisible(), i.previewShown);
        }
        EXPECT_EQ(exp->BtExp[1]->isEnabled(), i.slotsOn);
        EXPECT_EQ(exp->BtSlot[0]->isEnabled(), i.slotsOn);
        EXPECT_TRUE(exp->BtClose->isEnabled());
        EXPECT_EQ(exp->ExpAdd, i.previewShown ? 220 : 0);
        EXPECT_FALSE(exp->BtMix->isEnabled());
    }
    // What the reset writes and what it leaves.
    EXPECT_EQ(exp->ExpAdd, 0);
    EXPECT_EQ(exp->Panel.LbLevel->getString(), "Level 2");
    EXPECT_EQ(exp->Panel.LbExpPercent->getString(), "60%") << "220 - 100 of a span of 200";
    EXPECT_EQ(exp->Panel.LbValue[0]->getString(), std::to_string(static_cast<int>(before.Atk + before.AtkGrow)));
    EXPECT_EQ(exp->LbPreviewLv->getString(), "Lv.2") << "keeps its last text";
    EXPECT_EQ(exp->SpSlot[0]->getScaleX(), 0.0f) << "the slot picture has shrunk away";
    EXPECT_TRUE(exp->SpSelectExp->isVisible()) << "the choice is the player's";
    EXPECT_NEAR(exp->Panel.BarExp->getPercentage(), 60.0f, 0.01f);
    EXPECT_NEAR(exp->BarPreviewExp->getPercentage(), 60.0f, 0.01f);
}

TEST_F(TrainingScene, ATapOnAnItemDuringTheMixIsNotHeard) {
    execute("UPDATE DataExp SET Number = 2 WHERE ID = 2");
    ExpScene* exp = open();
    place(exp, 1);  // a PackBean in slot 1
    EXPECT_EQ(exp->SpSelectExp->getPosition(), engine::Vec2(587, 214));
    EXPECT_NEAR(exp->BarPreviewExp->getPercentage(), 0.0f, 1e-4) << "the hero's own fill gives way above his level";
    EXPECT_NEAR(exp->Panel.BarExp->getPercentage(), 0.0f, 1e-4);
    ASSERT_TRUE(tap(exp->BtExp[1]));
    EXPECT_EQ(exp->BtSelectExp->getPosition(), engine::Vec2(587, 214));
    ASSERT_TRUE(shown(exp->BtSelectExp));  // the next one chosen, not yet placed
    ASSERT_TRUE(tap(exp->BtMix));
    advance(0.5f);
    EXPECT_FALSE(exp->BtExp[1]->isEnabled());
    EXPECT_FALSE(tap(exp->BtSelectExp)) << "the select button left on by the choice waits too";
    EXPECT_THAT(exp->SlotExp, ::testing::ElementsAre(0, 0, 0, 0, 0));
    advance(1.0f);
    ASSERT_TRUE(tap(exp->BtSelectExp));
    advance(0.25f);
    EXPECT_THAT(exp->SlotExp, ::testing::ElementsAre(2, 0, 0, 0, 0));
    EXPECT_EQ(exp->ExpAdd, 900) << "the new preview starts from the mixed hero";
    EXPECT_EQ(exp->Preview.Exp, 1800.0f);
    EXPECT_EQ(query("select Number from DataExp where ID = 2"), "1");
}

TEST_F(TrainingScene, TheTutorialMixSwitchesTheScreenOnButTheSlotsOnlyAfterTheReset) {
    ExpScene* exp = open(1);
    lessonUpToMix(exp);
    ASSERT_TRUE(tap(exp->BtMix));
    EXPECT_EQ(settings().getIntegerForKey(kUserTutExp), 0) << "stored at the tap";
    advance(0.3f);
    EXPECT_TRUE(exp->BtClose->isEnabled());
    EXPECT_TRUE(exp->Money.HonorBar->isVisible());
    EXPECT_FALSE(exp->BtExp[0]->isEnabled());
    EXPECT_FALSE(exp->BtSlot[0]->isEnabled());
    advance(1.2f);
    EXPECT_TRUE(exp->BtExp[0]->isEnabled()) << "two Beans left: the switch-on holds now";
    EXPECT_TRUE(exp->BtSlot[0]->isEnabled());
    EXPECT_LE(exp->Tutorial.Dim->getOpacity(), 0);
}

// Every door of the screen, and the banner each leaves as it was.
TEST_F(TrainingScene, DoorsLeadToTheirScreensAndTabs) {
    struct Case {
        const char* what;
        int door;  // 0 close, 1 honors plate, 2 gems plate, 3 Ok of the box, 4 back key
        bool shop;
        int tab;
        bool hidesBanner;
    };
    const Case cases[] = {
        {"close", 0, false, 0, false},        {"honors plate", 1, true, 2, false}, {"gems plate", 2, true, 1, false},
        {"Ok of the box", 3, true, 3, false}, {"back key", 4, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpScene* exp = open();
        ASSERT_NE(exp, nullptr);
        RecordingAdHost host;
        host.trueQueries.insert("IsShowBanner");
        const int tutExp = settings().getIntegerForKey(kUserTutExp);
        switch (c.door) {
            case 0:
                ASSERT_TRUE(tap(exp->BtClose));
                break;
            case 1:
                ASSERT_TRUE(tap(exp->Money.HonorBar));
                break;
            case 2:
                ASSERT_TRUE(tap(exp->Money.GemBar));
                break;
            case 3:
                ASSERT_TRUE(tap(exp->BtExp[2]));  // none owned
                advance(0.35f);
                ASSERT_TRUE(tap(exp->Message.Ok));
                break;
            default:
                pressBack();
                step();
                break;
        }
        step();
        if (c.shop) {
            ASSERT_NO_FATAL_FAILURE(expectShopOn(c.tab));
        } else {
            EXPECT_TRUE(runningIs<CharacterScene>());
        }
        EXPECT_EQ(CallsOf(host, "hideBotAd") > 0, c.hidesBanner);
        EXPECT_EQ(settings().getIntegerForKey(kUserTutExp), tutExp) << "no door writes a setting";
    }
}

TEST_F(TrainingScene, BannerAndGiftLabelRules) {
    struct Case {
        const char* what;
        int tutExp;
        bool showAd;
        int clicks;
        bool loaded;
        bool showing;
        bool banner;
        bool label;
    };
    const Case cases[] = {
        {"all hold at 40 clicks", 0, true, 40, true, false, true, true},
        {"41 clicks", 0, true, 41, true, false, false, false},
        {"tutorial: no banner, the label still", 1, true, 0, true, false, false, true},
        {"ads off", 0, false, 0, true, false, false, false},
        {"no banner loaded: no label", 0, true, 0, false, false, true, false},
        {"a banner already shows", 0, true, 0, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings().setBoolForKey(kUserShowAd, c.showAd);
        settings().setIntegerForKey(kUserClickAdv, c.clicks);
        settings().setBoolForKey(kUserLbClickAd, false);
        RecordingAdHost host;
        if (c.loaded) host.trueQueries.insert("IsLoadedBanner");
        if (c.showing) host.trueQueries.insert("IsShowBanner");
        ExpScene* exp = open(c.tutExp);
        ASSERT_NE(exp, nullptr);
        EXPECT_EQ(CallsOf(host, "loadBannerBot"), c.banner ? 1 : 0);
        ExpectGiftLabel(exp->LbClickAd, c.label, false);
    }
}

// The first visit's tour, at the moments the player sees it change.
TEST_F(TrainingScene, TheTutorialsTimeline) {
    for (int step : {0, 2}) {
        ExpScene* exp = open(step);
        EXPECT_FALSE(exp->Tutorial.IsBuilt()) << "only step 1 shows the tour, not " << step;
        EXPECT_TRUE(exp->BtClose->isEnabled());
    }
    ExpScene* exp = open(1);
    ASSERT_TRUE(exp->Tutorial.IsBuilt());
    ExpectTourTimeline(
        exp->Tutorial, [this] { step(); }, kFrameTime, "Upgrade Hero Lv Make Hero Stronger.",
        "Select Item Exp To Upgrade.",
        [&](bool item1On) {
            EXPECT_EQ(exp->BtExp[0]->isEnabled(), item1On);
            EXPECT_FALSE(exp->BtClose->isEnabled());
            EXPECT_FALSE(exp->Money.GemBar->isVisible() &&
                         static_cast<engine::MenuItem*>(exp->Money.GemBar)->isEnabled());
        });
    EXPECT_GT(exp->Tutorial.Hand->getOpacity(), 0);
    EXPECT_EQ(exp->Tutorial.Hand->getPosition(), engine::Vec2(467, 184));
    EXPECT_EQ(exp->Tutorial.Target->getPosition(), engine::Vec2(437, 214));
    EXPECT_EQ(exp->Tutorial.Target->getResourceName(), "BeanExp.png");
    EXPECT_NEAR(exp->Tutorial.Target->getScaleX(), 0.7f, 1e-4);
    EXPECT_EQ(exp->Tutorial.Target->getLocalZOrder(), 101);
    EXPECT_EQ(exp->Tutorial.Hand->getLocalZOrder(), 105);
    ASSERT_TRUE(tap(exp->BtExp[0]));
    EXPECT_TRUE(shown(exp->BtSelectExp));
    EXPECT_FALSE(exp->BtExp[0]->isEnabled());
    ASSERT_TRUE(tap(exp->BtSelectExp));
    EXPECT_FALSE(exp->BtMix->isEnabled()) << "Mix comes with its hint";
    advance(0.45f);
    EXPECT_EQ(exp->Tutorial.Hint->getString(), "Tap Mix To Upgrade Hero Lv Exp");
    EXPECT_TRUE(shown(exp->BtMix));
    EXPECT_EQ(exp->Tutorial.Target->getResourceName(), "MixBtItem.png");
    EXPECT_EQ(exp->Tutorial.Target->getPosition(), engine::Vec2(1077, 408));
    EXPECT_EQ(exp->Tutorial.Hand->getPosition(), engine::Vec2(1097, 379));
    EXPECT_FALSE(exp->BtClose->isEnabled());
}

// The hero panel on the left, as the equipment and training screens build
// it: every node at z 0, the gains and arrows hidden, and the preview bar
// under the experience bar at 0 %.
TEST_F(TrainingScene, TheHeroPanelStandsWhereItIsBuilt) {
    ExpScene* exp = open();
    ASSERT_NE(exp, nullptr);
    const HeroPanel& p = exp->Panel;
    std::vector<NodePlace> rows = {
        {"upper panel", p.SpriteBgHero, 155, 536, 1, 1, 0, true},
        {"lower panel", p.SpriteBgInfo, 155, 190, 1, 1, 0, true},
        {"empty bar", p.SpriteEmptyExp, 185, 246, 0.52f, 0.9f, 0, true},
        {"preview bar", p.BarExpAdd, 190, 246, 0.55f, 0.9f, 0, true},
        {"experience bar", p.BarExp, 190, 246, 0.55f, 0.9f, 0, true},
        {"portrait", p.SpriteHero, 155, 544, 1, 1, 0, true},
        {"star", p.SpriteStar, 155, 741, 1, 1, 0, true},
        {"level", p.LbLevel, 27, 274, 0.65f, 0.6f, 0, true, "fonts/GoldFont.fnt"},
        {"EXP", p.LbExp, 27, 244, 0.5f, 0.4f, 0, true, "fonts/WhiteFont.fnt"},
        {"percentage", p.LbExpPercent, 190, 247, 0.5f, 0.4f, 0, true, "fonts/GrayFont.fnt"},
    };
    const float rowY[] = {216, 188, 160, 132, 104};
    const char* captions[] = {"ATK", "DEF", "HP", "KI", "CRIT"};
    for (size_t row = 0; row < 5; ++row) {
        rows.push_back({captions[row], p.LbCaption[row], 27, rowY[row], 0.5f, 0.4f, 0, true, "fonts/WhiteFont.fnt"});
        rows.push_back({"value", p.LbValue[row], 92, rowY[row], 0.5f, 0.4f, 0, true, "fonts/GoldFont.fnt"});
        rows.push_back({"gain", p.LbAdd[row], 267, rowY[row], 0.45f, 0.4f, 0, false, "fonts/GreenFont.fnt"});
        rows.push_back({"arrow", p.SpUp[row], 277, rowY[row] + 2, 0.4f, 0.6f, 0, false});
        EXPECT_EQ(p.LbCaption[row]->getString(), captions[row]);
        EXPECT_EQ(p.LbCaption[row]->getAnchorPoint(), engine::Vec2(0, 0.5f)) << captions[row];
        EXPECT_EQ(p.LbValue[row]->getAnchorPoint(), engine::Vec2(0, 0.5f)) << captions[row];
        EXPECT_EQ(p.LbAdd[row]->getAnchorPoint(), engine::Vec2(1, 0.5f)) << captions[row];
    }
    ExpectPlaces(rows);
    EXPECT_EQ(p.LbLevel->getAnchorPoint(), engine::Vec2(0, 0.5f));
    EXPECT_EQ(p.LbExp->getAnchorPoint(), engine::Vec2(0, 0.5f));
    EXPECT_EQ(p.LbExpPercent->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(p.BarExpAdd->getPercentage(), 0);
    // The preview bar lies under the experience bar: it was added first.
    const auto& children = exp->getChildren();
    const auto at = [&](const engine::Node* node) {
        return std::find(children.begin(), children.end(), node) - children.begin();
    };
    EXPECT_LT(at(p.BarExpAdd), at(p.BarExp));
}

// Where the menu, the texts and the box stand, and how they are drawn.
TEST_F(TrainingScene, LayoutOfTheMenuTextsAndBox) {
    ExpScene* exp = open();
    ASSERT_NE(exp, nullptr);
    std::vector<NodePlace> rows = {
        {"close", exp->BtClose, 1292, 729, 0.75f, 0.75f, -1, true},
        {"mix", exp->BtMix, 1077, 408, 0.8f, 0.8f, -1, false},
        {"menu", exp->MenuExp, 0, 0, 1, 1, 0, true},
        {"message menu", exp->Message.Menu, 0, 0, 1, 1, 120, true},
        {"message dim", exp->Message.Dim, 667, 384, 1, 20, 100, false},
        {"message panel", exp->Message.Panel, 797, 404, 0, 0, 100, false},
        {"warning", exp->Message.Sign, 797, 539, 0.65f, 0.65f, 100, false},
        {"line 1", exp->Message.Line1, 797, 444, 0.8f, 0.7f, 100, false},
        {"line 2", exp->Message.Line2, 797, 374, 0.8f, 0.7f, 100, false},
        {"ok", exp->Message.Ok, 707, 294, 1, 1, -1, false},
        {"cancel", exp->Message.Cancel, 912, 294, 1, 1, -1, false},
        {"select", exp->BtSelectExp, 437, 214, 0.87f, 0.8f, -1, false},
        {"drop", exp->BtDropExp, 442, 598, 0.81f, 0.75f, -1, false},
        {"menu panel", exp->BgMenu, 812, 416, 1, 1, 0, true},
        {"item box", exp->BgBoxItem, 812, 214, 1, 0.9f, 0, true},
        {"title", exp->LbTitle, 462, 736, 0.8f, 0.65f, 0, true},
        {"marker", exp->SpSelectExp, 437, 214, 0.7f, 0.7f, 100, false},
        {"preview level", exp->LbPreviewLv, 387, 474, 0.85f, 0.8f, 100, true},
        {"empty bar", exp->BarPreviewEmpty, 667, 409, 1.6f, 2, 100, true},
        {"added bar", exp->BarPreviewAdd, 667, 409, 1.6f, 2, 100, true},
        {"progress bar", exp->BarPreviewExp, 667, 409, 1.6f, 2, 100, true},
        {"progress number", exp->LbPreviewLvExp, 397, 408, 0.65f, 0.65f, 100, false},
        {"gathered", exp->LbPreviewHeroExp, 387, 344, 0.7f, 0.7f, 100, true},
        {"span", exp->LbPreviewNeedExp, 932, 409, 0.65f, 0.65f, 100, true},
        {"percent", exp->LbPreviewPercent, 667, 408, 0.65f, 0.65f, 100, false},
        {"next total", exp->LbPreviewNextExp, 942, 344, 0.7f, 0.7f, 100, true},
        {"mix glow", exp->SpMix, 1077, 408, -1, -1, 110, false},
        {"gems counter", exp->Money.LbGems, 1212, 734, 0.6f, 0.65f, 0, true},
    };
    for (int k = 0; k < kTrainingSlots; ++k) {
        rows.push_back({"slot", exp->BtSlot[static_cast<size_t>(k)], 442.0f + 185 * k, 598, 1, 1, -1, true});
        rows.push_back({"slot picture", exp->SpSlot[static_cast<size_t>(k)], 442.0f + 185 * k, 598, 0, 0, 10, true});
    }
    for (int k = 0; k < kExpKinds; ++k) {
        rows.push_back({"item", exp->BtExp[static_cast<size_t>(k)], 437.0f + 150 * k, 214, 0.7f, 0.7f, -1, true});
        rows.push_back(
            {"count", exp->LbNumberExp[static_cast<size_t>(k)], 497.0f + 150 * k, 254, 0.55f, 0.6f, 100, true});
        rows.push_back(
            {"experience", exp->LbItemExp[static_cast<size_t>(k)], 437.0f + 150 * k, 164, 0.62f, 0.62f, 100, true});
    }
    ExpectPlaces(rows);
    // Each text in the font its kind is written in: counts in the combo
    // font, experience in pink, the level progress and the gain in green,
    // the span in grey, the rest in gold.
    struct Written {
        const char* what;
        const engine::Label* label;
        const char* font;
    };
    std::vector<Written> fonts = {
        {"title", exp->LbTitle, "fonts/GoldFont.fnt"},
        {"preview level", exp->LbPreviewLv, "fonts/GoldFont.fnt"},
        {"progress number", exp->LbPreviewLvExp, "fonts/GreenFont.fnt"},
        {"gain", exp->LbPreviewAddExp, "fonts/GreenFont.fnt"},
        {"gathered", exp->LbPreviewHeroExp, "fonts/GoldFont.fnt"},
        {"span", exp->LbPreviewNeedExp, "fonts/GrayFont.fnt"},
        {"percent", exp->LbPreviewPercent, "fonts/GreenFont.fnt"},
        {"next total", exp->LbPreviewNextExp, "fonts/GoldFont.fnt"},
    };
    for (int k = 0; k < kExpKinds; ++k) {
        fonts.push_back({"count", exp->LbNumberExp[static_cast<size_t>(k)], "fonts/ComboFont.fnt"});
        fonts.push_back({"experience", exp->LbItemExp[static_cast<size_t>(k)], "fonts/PinkFont.fnt"});
    }
    for (const Written& w : fonts) {
        ASSERT_NE(w.label, nullptr) << w.what;
        EXPECT_EQ(w.label->getBMFontFilePath(), w.font) << w.what;
    }
    EXPECT_EQ(exp->Message.Dim->getOpacity(), 60);
    EXPECT_EQ(exp->LbPreviewAddExp->getString(), "+100");
    EXPECT_EQ(exp->LbItemExp[2]->getString(), "+4K");
    EXPECT_EQ(exp->LbItemExp[5]->getString(), "+150K");
    EXPECT_EQ(exp->LbNumberExp[0]->getString(), "x3");
    EXPECT_EQ(exp->LbNumberExp[1]->getString(), "x0");
}

// Every write of the screen under a store that refuses it: nothing is shown
// as done, the box says so, the log names it, and a later start with space
// again finds what was there.
struct MixRefusal {
    const char* name;
    RefusedWrite how;
};

class TrainingRefusedMix : public TrainingScene, public ::testing::WithParamInterface<MixRefusal> {};

TEST_P(TrainingRefusedMix, ShowsNothingThatWasNotStored) {
    ExpScene* exp = open();
    ASSERT_NE(exp, nullptr);
    place(exp, 0);
    const DataHero before = heroRow();
    engine::LogRecorder log;
    EXPECT_GT(UnderRefusingStore(GetParam().how,
                                 [&] {
                                     ASSERT_TRUE(tap(exp->BtMix));
                                     advance(0.35f);
                                 }),
              0);
    ExpectNotSavedBox(exp->Message);
    EXPECT_FALSE(exp->Message.Cancel->isVisible()) << "Ok alone";
    EXPECT_EQ(exp->SlotExp[0], 1) << "the unit stays in its slot";
    EXPECT_EQ(exp->LbNumberExp[0]->getString(), "x2");
    EXPECT_TRUE(LoggedErrorNaming(log, "ExpScene", "mix"));
    EXPECT_EQ(heroRow(), before);
    EXPECT_EQ(query("select Number from DataExp where ID = 1"), "3");

    // Ok closes the box, and the same mix goes through with space again.
    ASSERT_TRUE(tap(exp->Message.Ok));
    advance(0.2f);
    EXPECT_TRUE(runningIs<ExpScene>());
    ASSERT_TRUE(tap(exp->BtMix));
    EXPECT_EQ(heroRow().HeroLv, 2);
    EXPECT_EQ(query("select Number from DataExp where ID = 1"), "2");

    // A later start reads it all back.
    settings().close();
    exp = open();
    EXPECT_EQ(exp->LbNumberExp[0]->getString(), "x2");
    EXPECT_EQ(exp->Panel.LbLevel->getString(), "Level 2");
}

INSTANTIATE_TEST_SUITE_P(EachFailure, TrainingRefusedMix,
                         ::testing::Values(MixRefusal{"DbFull", {}},
                                           MixRefusal{"DbBroken",
                                                      {engine::test::FailingStore::Files::GameDatabase,
                                                       engine::test::FailingStore::Kind::IoError}},
                                           MixRefusal{"DbFullInTheMiddle",
                                                      {engine::test::FailingStore::Files::GameDatabase,
                                                       engine::test::FailingStore::Kind::DiskFull, 2}},
                                           MixRefusal{"BothFull", {engine::test::FailingStore::Files::Both}}),
                         RowName<MixRefusal>);

// The tour's end cannot be stored: the mix is, the tour comes back next time.
TEST_F(TrainingScene, ATourEndThatIsNotStoredComesBackNextTime) {
    using engine::test::FailingStore;
    ExpScene* exp = open(1);
    lessonUpToMix(exp);
    engine::LogRecorder log;
    {
        FailingStore failing(FailingStore::Files::Settings);
        ASSERT_TRUE(tap(exp->BtMix));
    }
    EXPECT_EQ(heroRow().HeroLv, 2);
    EXPECT_TRUE(log.contains("the end of the training tutorial was not stored"));
    settings().close();
    EXPECT_EQ(settings().getIntegerForKey(kUserTutExp), 1);
}

// The screen's switch holds what the player owns: with the box of an item
// out of stock open, every item with a unit left (a single one too) and
// Close are off behind it, while the items out of stock keep their taps
// (each only opens the same box); Cancel gives the held ones back.
TEST_F(TrainingScene, TheBoxHoldsEveryItemWithAUnitLeftBehindIt) {
    struct Row {
        const char* RowName;
        int owned[3];  // units stored of items 1 to 3; items 4 to 6 none
        int placed;    // Beans put into the slots before the box
    };
    const Row rows[] = {
        {"three Beans", {3, 0, 0}, 0},
        {"a new player's single Bean", {1, 0, 0}, 0},
        {"one Bean left of three", {3, 0, 0}, 2},
        {"no Bean left of three", {3, 0, 0}, 3},
        {"one of each of three items", {1, 1, 1}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.RowName);
        for (int kind = 0; kind < 3; ++kind) {
            execute("UPDATE DataExp SET Number = " + std::to_string(row.owned[kind]) +
                    " WHERE ID = " + std::to_string(kind + 1));
        }
        ExpScene* exp = open();
        ASSERT_NE(exp, nullptr);
        for (int i = 0; i < row.placed; ++i) place(exp, 0);
        ASSERT_TRUE(tap(exp->BtExp[5]));  // none owned
        advance(0.35f);
        ASSERT_EQ(exp->Message.Line1->getString(), "Not Enough Items Exp !!!");
        EXPECT_FALSE(Live(exp->BtClose));
        for (size_t kind = 0; kind < exp->BtExp.size(); ++kind) {
            SCOPED_TRACE(testing::Message() << "item " << kind + 1);
            const int left = kind < 3 ? row.owned[kind] - (kind == 0 ? row.placed : 0) : 0;
            EXPECT_EQ(Live(exp->BtExp[kind]), left == 0) << left << " left";
        }
        ASSERT_TRUE(tap(exp->Message.Cancel));
        for (size_t kind = 0; kind < 3; ++kind) EXPECT_TRUE(Live(exp->BtExp[kind])) << "item " << kind + 1;
        EXPECT_TRUE(Live(exp->BtClose));
    }
}

// The box of an item out of stock: its texts and buttons come when the
// 0.3 s growth ends and go at once on Cancel, the panel 0.15 s later; a tap
// on Ok before the growth ends is not heard.
TEST_F(TrainingScene, TheBoxOpensAndClosesOnItsTimeline) {
    ExpScene* exp = open();
    ASSERT_TRUE(tap(exp->BtExp[3]));  // none owned
    EXPECT_FALSE(exp->BtClose->isEnabled());
    EXPECT_TRUE(exp->Message.Dim->isVisible());
    advance(0.2f);
    EXPECT_FALSE(exp->Message.Line1->isVisible());
    EXPECT_FALSE(tap(exp->Message.Ok));
    EXPECT_TRUE(runningIs<ExpScene>());
    advance(0.15f);
    EXPECT_EQ(exp->Message.Line1->getString(), "Not Enough Items Exp !!!");
    EXPECT_EQ(exp->Message.Line2->getString(), "Do You Want Buy More Items Exp!");
    EXPECT_TRUE(shown(exp->Message.Ok));
    EXPECT_TRUE(shown(exp->Message.Cancel));
    EXPECT_NEAR(exp->Message.Panel->getScaleX(), 1.1f, 1e-4);
    EXPECT_NEAR(exp->Message.Panel->getScaleY(), 1.0f, 1e-4);
    ASSERT_TRUE(tap(exp->Message.Cancel));
    EXPECT_FALSE(exp->Message.Line1->isVisible());
    EXPECT_FALSE(exp->Message.Ok->isVisible());
    EXPECT_TRUE(exp->Message.Panel->isVisible());
    EXPECT_TRUE(exp->BtClose->isEnabled());
    for (engine::MenuItemImage* slot : exp->BtSlot) EXPECT_TRUE(slot->isEnabled()) << "the empty ones too";
    EXPECT_TRUE(exp->BtExp[0]->isEnabled());
    advance(0.2f);
    EXPECT_FALSE(exp->Message.Panel->isVisible());
    EXPECT_FALSE(exp->Message.Dim->isVisible());
}

// A player who owns no Bean meets the box during the tour; after Cancel the
// lesson still holds the screen: item 1, the one it points at, is all that
// is live, and the hint and the hand stay.
TEST_F(TrainingScene, TheTourWithoutAnyBean) {
    execute("UPDATE DataExp SET Number = 0 WHERE ID = 1");
    ExpScene* exp = open(1);
    advance(3.0f);
    ASSERT_TRUE(exp->BtExp[0]->isEnabled());
    ASSERT_TRUE(tap(exp->BtExp[0]));
    advance(0.35f);
    EXPECT_TRUE(shown(exp->Message.Cancel));
    EXPECT_GT(exp->Message.Menu->getLocalZOrder(), exp->Tutorial.Dim->getLocalZOrder());
    ASSERT_TRUE(tap(exp->Message.Cancel));
    advance(0.2f);
    EXPECT_THAT(live(*exp), ::testing::ElementsAre("item1"));
    EXPECT_EQ(exp->Tutorial.Hint->getString(), "Select Item Exp To Upgrade.");
    EXPECT_GT(exp->Tutorial.Hand->getOpacity(), 0);
    EXPECT_EQ(settings().getIntegerForKey(kUserTutExp), 1);
    pressBack();
    step();
    EXPECT_TRUE(runningIs<CharacterScene>());
    EXPECT_EQ(settings().getIntegerForKey(kUserTutExp), 1) << "the tour plays again next time";
}

// An item that brings no level: the hero's own fill stays under the
// preview's, with no arrow and no gains.
TEST_F(TrainingScene, AnItemThatBringsNoLevel) {
    execute("UPDATE DataHero SET HeroExp = 100, HeroUpExp = 1000, HeroTotalExp = 1000 WHERE HeroName = 'Drasko'");
    ExpScene* exp = open();
    place(exp, 0);
    advance(0.5f);
    EXPECT_EQ(exp->Preview.Lv, 1);
    EXPECT_EQ(exp->LbPreviewLv->getString(), "Lv.1");
    EXPECT_FALSE(exp->SpUpLv->isVisible());
    EXPECT_FALSE(exp->Panel.LbAdd[0]->isVisible());
    EXPECT_NEAR(exp->BarPreviewExp->getPercentage(), 10.0f, 1e-3);
    EXPECT_NEAR(exp->Panel.BarExp->getPercentage(), 10.0f, 1e-3);
    EXPECT_NEAR(exp->BarPreviewAdd->getPercentage(), 32.0f, 1e-3) << "100 + 220 of 1000";
    EXPECT_EQ(exp->LbPreviewPercent->getString(), "32%");
    EXPECT_EQ(exp->LbPreviewNeedExp->getString(), "680");
    EXPECT_TRUE(shown(exp->BtMix));
}

// A hurried player: a door (or the back key) and Mix tapped in one frame.
// The door wins and the mix is not heard: nothing is stored behind the next
// screen, which was built from the rows as they were.
TEST_F(TrainingScene, ADoorAndMixInOneFrameStoreNoMix) {
    struct Case {
        const char* what;
        std::function<void(ExpScene&)> door;
        std::function<bool()> leftFor;
    };
    const Case cases[] = {
        {"Close", [this](ExpScene& e) { touchNode(e.BtClose); }, [this] { return runningIs<CharacterScene>(); }},
        {"the back key", [this](ExpScene&) { pressBack(); }, [this] { return runningIs<CharacterScene>(); }},
        {"the honors plate", [this](ExpScene& e) { touchNode(e.Money.HonorBar); },
         [this] { return runningIs<ShopScene>(); }},
        {"the gem plate", [this](ExpScene& e) { touchNode(e.Money.GemBar); },
         [this] { return runningIs<ShopScene>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DataHero before = heroRow();
        ExpScene* exp = open();
        ASSERT_NE(exp, nullptr);
        place(exp, 0);
        ASSERT_TRUE(shown(exp->BtMix));
        c.door(*exp);
        touchNode(exp->BtMix);
        step();
        EXPECT_TRUE(c.leftFor());
        EXPECT_EQ(heroRow(), before);
        EXPECT_EQ(query("select Number from DataExp where ID = 1"), "3") << "the Bean is not spent";
    }
}

// The lesson holds every item at its start, an out-of-stock one too (whose
// box would otherwise open over the overlay before the lesson points at
// anything); from 2.7 s only item 1 is on, and the box item 1 opens when it
// is out of stock holds the other items behind it.
TEST_F(TrainingScene, TheLessonHoldsEveryItemUntilItPointsAtItemOne) {
    ExpScene* exp = open(1);
    ASSERT_NE(exp, nullptr);
    ASSERT_TRUE(exp->Tutorial.IsBuilt());
    for (size_t kind = 0; kind < exp->BtExp.size(); ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(exp->BtExp[kind]->isEnabled()) << "none is on at 0 s";
    }
    touchNode(exp->BtExp[3]);  // none owned
    step();
    EXPECT_FALSE(exp->Message.Dim->isVisible()) << "no box over the overlay";
    advance(2.8f);
    EXPECT_TRUE(exp->BtExp[0]->isEnabled());
    for (size_t kind = 1; kind < exp->BtExp.size(); ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(exp->BtExp[kind]->isEnabled()) << "item 1 only";
    }

    execute("UPDATE DataExp SET Number = 0 WHERE ID = 1");
    exp = open(1);
    ASSERT_NE(exp, nullptr);
    advance(2.8f);
    ASSERT_TRUE(tap(exp->BtExp[0]));
    for (size_t kind = 1; kind < exp->BtExp.size(); ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(exp->BtExp[kind]->isEnabled()) << "held behind the box";
    }
    EXPECT_FALSE(exp->BtClose->isEnabled());
}

// The not-saved notice of a refused mix, answered: Ok tapped twice in one
// frame only closes it (the second finds it closing, not the shop's door),
// and the screen behind is live again as it was before the notice, inside
// the lesson as outside it: in the lesson only Mix, its target.
TEST_F(TrainingScene, TheNotSavedNoticeOnlyClosesAndGivesBackWhatWasLive) {
    struct Case {
        const char* what;
        int tutExp;
        std::vector<std::string> liveAfter;
    };
    const Case cases[] = {
        {"outside the lesson",
         0,
         {"close", "honors", "gems", "mix", "item1", "item2", "item3", "item4", "item5", "item6", "slot1", "slot2",
          "slot3", "slot4", "slot5"}},
        {"in the lesson", 1, {"mix"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpScene* exp = open(c.tutExp);
        ASSERT_NE(exp, nullptr);
        if (c.tutExp == 1) {
            lessonUpToMix(exp);
        } else {
            place(exp, 0);
        }
        {
            engine::test::FailingStore full(engine::test::FailingStore::Files::GameDatabase);
            ASSERT_TRUE(tap(exp->BtMix));
        }
        advance(0.35f);
        ExpectNotSavedBox(exp->Message);
        EXPECT_THAT(live(*exp), ::testing::IsEmpty()) << "the notice holds the screen";
        touchNode(exp->Message.Ok);
        touchNode(exp->Message.Ok);
        step();
        advance(0.3f);
        ASSERT_TRUE(runningIs<ExpScene>()) << "no shop";
        EXPECT_FALSE(exp->Message.Panel->isVisible());
        EXPECT_EQ(live(*exp), c.liveAfter);
        EXPECT_EQ(settings().getIntegerForKey(kUserTutExp), c.tutExp);
        if (c.tutExp == 1) {
            EXPECT_EQ(exp->Tutorial.Hint->getString(), "Tap Mix To Upgrade Hero Lv Exp");
            ASSERT_TRUE(tap(exp->BtMix));
            EXPECT_EQ(settings().getIntegerForKey(kUserTutExp), 0) << "the retried mix ends the lesson";
        }
    }
}

// The holders end in either order: the lesson's end (0.2 s after Mix) comes
// while the mix still holds the slots, which come back only at the reset;
// a box opened after it holds all but the items out of stock, and Cancel
// gives back everything.
TEST_F(TrainingScene, TheMixHoldOutlastsTheLessonsEnd) {
    ExpScene* exp = open(1);
    lessonUpToMix(exp);
    ASSERT_TRUE(tap(exp->BtMix));
    advance(0.3f);
    EXPECT_THAT(live(*exp), ::testing::ElementsAre("close", "honors", "gems")) << "lesson over, mix still running";
    EXPECT_THAT(exp->Holds.HeldBy(exp->BtExp[3]), ::testing::ElementsAre("mix"));
    EXPECT_FALSE(tap(exp->BtExp[3]));
    advance(1.2f);
    ASSERT_TRUE(tap(exp->BtExp[3]));
    advance(0.35f);
    EXPECT_THAT(live(*exp), ::testing::ElementsAre("item2", "item3", "item4", "item5", "item6"));
    ASSERT_TRUE(tap(exp->Message.Cancel));
    EXPECT_THAT(live(*exp), ::testing::ElementsAre("close", "honors", "gems", "item1", "item2", "item3", "item4",
                                                   "item5", "item6", "slot1", "slot2", "slot3", "slot4", "slot5"));
}

}  // namespace
