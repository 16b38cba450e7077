#include <gmock/gmock.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>

#include "common/SettingsKeys.h"
#include "data/Database.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/TypewriterLabel.h"
#include "heroes/CharacterScene.h"
#include "heroes/ExpScene.h"
#include "shop/ShopScene.h"
#include "tests/heroes/HeroScreenTest.h"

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

    pressBack();
    step();
    EXPECT_TRUE(runningIs<CharacterScene>());
    EXPECT_EQ(query("select Number from DataExp where ID = 1"), "3") << "leaving without a mix stores nothing";
}

}  // namespace
