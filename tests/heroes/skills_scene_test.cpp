#include <gtest/gtest.h>

#include <string>

#include "common/SettingsKeys.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TypewriterLabel.h"
#include "heroes/CharacterScene.h"
#include "heroes/SkillScene.h"
#include "shop/ShopScene.h"
#include "tests/heroes/HeroScreenTest.h"

namespace {

// The skills screen on a new game's "db.db", tutorial done unless asked.
class SkillsScene : public HeroScreenTest {
  protected:
    SkillScene* open(const std::string& hero = "Tavik", int tutSkill = 0) {
        settings().setStringForKey(kUserLastHero, hero);
        settings().setIntegerForKey(kUserTutSkill, tutSkill);
        runScene(SkillScene::createScene());
        step();
        return screenAs<SkillScene>();
    }
    std::string names(SkillScene* skills) const {
        std::string text;
        for (engine::Label* label : skills->LbSkillName) {
            if (label->isVisible()) text += label->getString() + "|";
        }
        return text;
    }
    int storedLv(int id) { return std::stoi(query("SELECT SkillLv FROM DataSkill WHERE ID = " + std::to_string(id))); }
    std::string storedUnlock(int id) { return query("SELECT Unlock FROM DataSkill WHERE ID = " + std::to_string(id)); }
    // Row 1 chosen and paid with honors, then the message box's growth.
    void upgradeRow1ByHonors(SkillScene* skills) {
        ASSERT_TRUE(tap(skills->BtUpgradeSkill[0]));
        ASSERT_TRUE(tap(skills->BtMoneyCost));
        advance(0.4f);
    }
};

TEST_F(SkillsScene, PagesFollowTheListForNineSevenAndFewerSkills) {
    struct Case {
        const char* hero;
        int taps;  // down taps until the down arrow goes
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {"Tavik", 6, "Zanthera|Elsar Ken|Sombrix|", "KethariVyx3|KethariVyx4|KethariVyx5|"},
        {"Rellan", 4, "Lumiret|Elsar Ken|Sombrak|", "KethariVyx1|KethariVyx2|KethariVyx3|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero);
        SkillScene* skills = open(c.hero);
        ASSERT_NE(skills, nullptr);
        EXPECT_EQ(names(skills), c.first);
        EXPECT_FALSE(skills->BtTapUp->isVisible());
        ASSERT_TRUE(tap(skills->BtTapDown));
        EXPECT_TRUE(shown(skills->BtTapUp));
        ASSERT_TRUE(tap(skills->BtTapUp));
        EXPECT_FALSE(skills->BtTapUp->isVisible());
        for (int i = 0; i < c.taps; ++i) {
            EXPECT_TRUE(shown(skills->BtTapDown)) << i;
            ASSERT_TRUE(tap(skills->BtTapDown));
        }
        EXPECT_FALSE(skills->BtTapDown->isVisible());
        EXPECT_EQ(names(skills), c.last);
    }

    // Two skills: two rows, one page. No skills at all: empty rows, close works.
    execute("UPDATE DataSkill SET HeroUsed = 'Gone' WHERE HeroUsed = 'Rellan' AND Mode > 2");
    SkillScene* few = open("Rellan");
    EXPECT_EQ(names(few), "Lumiret|Sombrak|");
    EXPECT_FALSE(few->BtTapDown->isVisible());
    EXPECT_FALSE(few->BgSkillRow[2]->isVisible());
    SkillScene* none = open("Nobody");
    EXPECT_EQ(names(none), "");
    EXPECT_FALSE(none->BtUpgradeSkill[0]->isVisible());
    ASSERT_TRUE(tap(none->BtClose));
    EXPECT_TRUE(runningIs<CharacterScene>());
}

TEST_F(SkillsScene, HonorsAndGemsAtExactlyThePriceAndBelow) {
    settings().setIntegerForKey(kUserHonors, 100);
    settings().setIntegerForKey(kUserGems, 10);
    SkillScene* skills = open();
    ASSERT_TRUE(tap(skills->BtUpgradeSkill[0]));
    EXPECT_TRUE(shown(skills->BtMoneyCost));
    EXPECT_EQ(skills->LbHonorCost[0]->getString(), "100");
    EXPECT_EQ(skills->LbGemCost[0]->getString(), "10");
    ASSERT_TRUE(tap(skills->BtMoneyCost));
    EXPECT_EQ(storedLv(24), 2);
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 0);
    EXPECT_EQ(skills->Money.LbHonors->getString(), "0");
    EXPECT_EQ(skills->LbSkillLv[0]->getString(), "Lv.2");
    EXPECT_FALSE(skills->BtMoneyCost->isVisible());

    // The next price is 200 honors or 20 gems: 0 honors fall short, 10 gems too.
    ASSERT_TRUE(tap(skills->BtUpgradeSkill[0]));
    ASSERT_TRUE(tap(skills->BtGemCost));
    advance(0.4f);
    EXPECT_EQ(skills->Message.Line1->getString(), "Not Enough Gems !!!");
    EXPECT_TRUE(shown(skills->Message.Cancel));
    ASSERT_TRUE(tap(skills->Message.Cancel));
    settings().setIntegerForKey(kUserGems, 20);
    skills->Gems = 20;
    ASSERT_TRUE(tap(skills->BtGemCost));
    EXPECT_EQ(storedLv(24), 3);
    EXPECT_EQ(settings().getIntegerForKey(kUserGems), 0);
    // The gems path hands 20 x 10 on: the next price is 200 + 100.
    EXPECT_EQ(query("SELECT UpgradeCost FROM DataSkill WHERE ID = 24"), "300");

    ASSERT_TRUE(tap(skills->BtUpgradeSkill[0]));
    ASSERT_TRUE(tap(skills->BtMoneyCost));
    advance(0.4f);
    EXPECT_EQ(skills->Message.Line1->getString(), "Not Enough Honors !!!");
    EXPECT_EQ(storedLv(24), 3);
    ASSERT_TRUE(tap(skills->Message.Ok));
    ASSERT_TRUE(runningIs<ShopScene>());
}

TEST_F(SkillsScene, AFailingDatabaseTakesNothing) {
    settings().setIntegerForKey(kUserHonors, 5000);
    SkillScene* skills = open();
    execute("CREATE TRIGGER NoLevel BEFORE UPDATE OF SkillLv ON DataSkill BEGIN SELECT RAISE(ABORT, 'no'); END");
    upgradeRow1ByHonors(skills);
    EXPECT_EQ(storedLv(24), 1);
    EXPECT_EQ(skills->ListSkillHero[0].SkillLv, 1);
    EXPECT_EQ(skills->Honors, 5000);
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 5000);
    EXPECT_TRUE(shown(skills->BtUpgradeSkill[0]));

    // No row chosen: the price buttons do nothing even when reached.
    skills->ResetClickUpgrade();
    skills->MoneyCostClick();
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 5000);
}

TEST_F(SkillsScene, LockAndFullMarksAndTheEarlyPurchase) {
    settings().setIntegerForKey(kUserGems, 399);
    execute("UPDATE DataSkill SET SkillLv = 10 WHERE ID = 24");
    execute("UPDATE DataSkill SET SkillLv = 10, Unlock = 'No' WHERE ID = 30");  // KethariVyx3
    SkillScene* skills = open();
    // Unlocked first: Zanthera (10), Elsar Ken, KethariVyx3 (10), then the locked rows.
    EXPECT_TRUE(skills->SpriteLockSkill[0]->isVisible());
    EXPECT_EQ(skills->SpriteLockSkill[0]->getResourceName(), "FullSlot.png");
    EXPECT_TRUE(shown(skills->BtUpgradeSkill[1]));
    EXPECT_EQ(skills->SpriteLockSkill[2]->getResourceName(), "FullSlot.png");
    ASSERT_TRUE(tap(skills->BtTapDown));
    EXPECT_EQ(skills->SpriteLockSkill[2]->getResourceName(), "LockSkill.png");
    EXPECT_TRUE(skills->SpriteLockSkill[2]->isVisible());
    EXPECT_EQ(skills->LbSkillEffect[2]->getString(), "Skill Is Locked");
    EXPECT_EQ(skills->LbSkillUnlock[2]->getString(), "Max Skill Zanthera To Unlock");

    // The last page shows Vyx4 in row 2 with its offer.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(tap(skills->BtTapDown));
    EXPECT_EQ(names(skills), "KethariVyx2|KethariVyx4|KethariVyx5|");
    EXPECT_TRUE(shown(skills->BtBuySkillVyx));
    EXPECT_TRUE(skills->IsBuyVyx4);
    EXPECT_EQ(skills->LbVyxGemPrice->getString(), "400");
    EXPECT_FALSE(skills->SpriteLockSkill[1]->isVisible());

    ASSERT_TRUE(tap(skills->BtBuySkillVyx));
    advance(0.4f);
    EXPECT_EQ(skills->Message.Line1->getString(), "Not Enough Gems !!!");
    EXPECT_EQ(storedUnlock(31), "Yes");
    ASSERT_TRUE(tap(skills->Message.Cancel));
    advance(0.2f);

    settings().setIntegerForKey(kUserGems, 400);
    skills->Gems = 400;
    ASSERT_TRUE(tap(skills->BtBuySkillVyx));
    advance(0.4f);
    EXPECT_EQ(storedUnlock(31), "No");
    EXPECT_EQ(settings().getIntegerForKey(kUserGems), 0);
    EXPECT_EQ(skills->Message.Line1->getString(), "You Have New Skill!!!");
    EXPECT_FALSE(skills->Message.Line2->isVisible());
    EXPECT_TRUE(shown(skills->BtUpgradeSkill[1]));  // the bought form, now open at level 1
}

TEST_F(SkillsScene, LevelTenOpensTheNextSkillOrAsksForHeroLevel) {
    settings().setIntegerForKey(kUserHonors, 100000);
    execute("UPDATE DataSkill SET SkillLv = 9 WHERE ID = 24");
    execute("UPDATE DataSkill SET SkillLv = 9, Unlock = 'No' WHERE ID = 28");  // KethariVyx1
    execute("UPDATE DataHero SET HeroLv = 19 WHERE HeroName = 'Tavik'");
    SkillScene* skills = open();
    upgradeRow1ByHonors(skills);
    EXPECT_EQ(storedLv(24), 10);
    EXPECT_EQ(storedUnlock(25), "No");
    EXPECT_EQ(skills->Message.Line1->getString(), "You Have New Skill!!!");
    ASSERT_TRUE(tap(skills->Message.Ok));
    advance(0.2f);

    // KethariVyx1 is the third skill (unlocked rows first); hero level 19.
    ASSERT_TRUE(tap(skills->BtUpgradeSkill[2]));
    ASSERT_TRUE(tap(skills->BtMoneyCost));
    advance(0.4f);
    EXPECT_EQ(storedLv(28), 10);
    EXPECT_EQ(storedUnlock(29), "Yes");
    EXPECT_EQ(skills->Message.Line1->getString(), "Your Hero Up To Lv.20");
    EXPECT_EQ(skills->Message.Line2->getString(), "To Get Next Skill !");
    EXPECT_FALSE(skills->Message.Cancel->isVisible());
}

TEST_F(SkillsScene, MessagesTakeTheFirstKindInOrder) {
    SkillScene* skills = open();
    struct Case {
        bool newSkill, shortKi, needMax, needLv;
        const char* line1;
        bool cancel;
        bool line2;
    };
    const Case cases[] = {
        {true, true, true, true, "You Have New Skill!!!", false, false},
        {false, true, true, true, "ki", false, true},
        {false, false, true, true, "max", false, true},
        {false, false, false, true, "shortage", false, true},  // no row chosen: the line keeps its text
        {false, false, false, false, "shortage", true, true},
    };
    for (const Case& c : cases) {
        skills->Message.Line1->setString(c.shortKi ? "ki" : c.needMax ? "max" : "shortage");
        skills->IsNewSkill = c.newSkill;
        skills->IsShortKi = c.shortKi;
        skills->IsNeedMaxSkill = c.needMax;
        skills->IsNeedHeroLv = c.needLv;
        skills->ShowMessage(true);
        advance(0.4f);
        EXPECT_EQ(skills->Message.Line1->getString(), c.line1);
        EXPECT_EQ(skills->Message.Cancel->isVisible(), c.cancel) << c.line1;
        EXPECT_EQ(skills->Message.Line2->isVisible(), c.line2) << c.line1;
        ASSERT_TRUE(tap(skills->Message.Ok));
        advance(0.2f);
        EXPECT_FALSE(skills->IsNewSkill || skills->IsShortKi || skills->IsNeedMaxSkill || skills->IsNeedHeroLv);
    }
    // A real ki shortage names the full cost of the upgraded skill.
    execute("UPDATE DataHero SET Ki = 120.7 WHERE HeroName = 'Tavik'");
    skills = open();
    ASSERT_TRUE(tap(skills->BtUpgradeSkill[0]));
    advance(0.4f);
    EXPECT_EQ(skills->Message.Line1->getString(), "You Need 150 Ki");
    EXPECT_FALSE(skills->BtMoneyCost->isVisible());
}

TEST_F(SkillsScene, TutorialTeachesOneFreeUpgrade) {
    settings().setIntegerForKey(kUserHonors, 0);
    SkillScene* skills = open("Tavik", 1);
    EXPECT_FALSE(skills->BtClose->isEnabled());
    EXPECT_FALSE(skills->BtUpgradeSkill[0]->isEnabled());
    advance(2.8f);
    EXPECT_TRUE(shown(skills->BtUpgradeSkill[0]));
    EXPECT_FALSE(skills->BtClose->isEnabled());
    ASSERT_TRUE(tap(skills->BtUpgradeSkill[0]));
    EXPECT_TRUE(shown(skills->BtMoneyCost));
    EXPECT_FALSE(skills->BtGemCost->isEnabled());
    ASSERT_TRUE(tap(skills->BtMoneyCost));
    EXPECT_EQ(storedLv(24), 2);
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 0);
    EXPECT_EQ(settings().getIntegerForKey(kUserTutSkill), 0);
    advance(0.3f);
    EXPECT_TRUE(skills->BtClose->isEnabled());

    // Reopened: no tour.
    skills = open("Tavik", settings().getIntegerForKey(kUserTutSkill));
    EXPECT_TRUE(skills->BtClose->isEnabled());
    EXPECT_FALSE(skills->Tutorial.IsBuilt());
}

TEST_F(SkillsScene, TutorialWaitsForAnUpgradeRowOneCanPayInKi) {
    // A failed ki check shows its message; the tour neither moves to the
    // price nor ends, so no lesson is over without its upgrade.
    execute("UPDATE DataHero SET Ki = 149.5 WHERE HeroName = 'Tavik'");
    SkillScene* skills = open("Tavik", 1);
    advance(2.8f);
    const engine::Vec2 hand = skills->Tutorial.Hand->getPosition();
    ASSERT_TRUE(tap(skills->BtUpgradeSkill[0]));
    advance(0.4f);
    EXPECT_EQ(skills->Message.Line1->getString(), "You Need 150 Ki");
    EXPECT_EQ(skills->TutSkill, 1);
    EXPECT_EQ(settings().getIntegerForKey(kUserTutSkill), 1);
    EXPECT_EQ(skills->Tutorial.Hint->getString(), "Tap Here To Upgrade Hero Skill.");
    EXPECT_EQ(skills->Tutorial.Hand->getPosition(), hand);
    EXPECT_FALSE(skills->BtMoneyCost->isVisible());
    EXPECT_EQ(storedLv(24), 1);
    ASSERT_TRUE(tap(skills->Message.Ok));
    EXPECT_TRUE(skills->BtClose->isEnabled());
    ASSERT_TRUE(tap(skills->BtClose));
    skills = open("Tavik", settings().getIntegerForKey(kUserTutSkill));
    EXPECT_TRUE(skills->Tutorial.IsBuilt()) << "the tour plays again on the next visit";

    // Row 1 at level 10 has no button to point at: the tour ends by itself.
    execute("UPDATE DataSkill SET SkillLv = 10 WHERE ID = 24");
    skills = open("Tavik", 1);
    advance(3.2f);
    EXPECT_EQ(settings().getIntegerForKey(kUserTutSkill), 0);
    EXPECT_TRUE(skills->BtClose->isEnabled());
}

TEST_F(SkillsScene, BackKeyAndDoorsLead) {
    open();
    pressBack();
    step();
    EXPECT_TRUE(runningIs<CharacterScene>());
    SkillScene* skills = open();
    ASSERT_TRUE(tap(static_cast<engine::Node*>(skills->Money.GemBar)));
    EXPECT_TRUE(runningIs<ShopScene>());
}

}  // namespace
