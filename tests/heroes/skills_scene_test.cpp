/*
 * Plays the skills screen like a player: taps its buttons, lets scene time pass, and compares what
 * is shown with what "db.db" and the settings hold. Each test goes through open(), which stores
 * the hero and the tutorial step, runs a new scene and returns it. Rows and balances are mostly
 * written before that call, because the screen works on the values it loaded. The fixture's query
 * helpers then read the database directly, so a level or skill that is merely displayed does not
 * pass as stored. The tests go from paging and payment through messages, sounds and the tutorial
 * to writes that the store refuses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/DesignSize.h"
#include "common/SettingsKeys.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TypewriterLabel.h"
#include "heroes/CharacterScene.h"
#include "heroes/SkillScene.h"
#include "shop/ShopScene.h"
#include "support/FailingStore.h"
#include "support/LiveButtons.h"
#include "support/PaymentKept.h"
#include "support/RefusedWrites.h"
#include "support/RowName.h"
#include "tests/heroes/HeroScreenTest.h"
#include "tests/heroes/ScreenChecks.h"

namespace {

// The skills screen on a new game's "db.db", tutorial done unless asked.
class SkillsScene : public HeroScreenTest {
  protected:
    SkillScene* open(const std::string& hero = "Tavik", int tutSkill = 0) {
        // The screen takes the hero and the tutorial step from the settings, so both are stored
        // before the scene is made. Each call runs a new scene, so callers go on with the returned
        // pointer and drop an earlier one.
        settings().setStringForKey(kUserLastHero, hero);
        settings().setIntegerForKey(kUserTutSkill, tutSkill);
        runScene(SkillScene::createScene());
        step();
        return screenAs<SkillScene>();
    }
    // Puts the visible rows into one string with a "|" after each name, so a single comparison
    // covers which skills are shown, in what order and how many. A hidden row adds nothing, and a
    // screen without skills gives "".
    std::string names(SkillScene* skills) const {
        std::string text;
        for (engine::Label* label : skills->LbSkillName) {
            if (label->isVisible()) text += label->getString() + "|";
        }
        return text;
    }
    // Asks the database and not the screen. std::stoi throws when the answer is no number, so a
    // missing row cannot pass as level 0.
    int storedLv(int id) { return std::stoi(query("SELECT SkillLv FROM DataSkill WHERE ID = " + std::to_string(id))); }
    std::string storedUnlock(int id) { return query("SELECT Unlock FROM DataSkill WHERE ID = " + std::to_string(id)); }
    // Every button of the screen but the box's own, by name.
    static std::vector<std::string> live(const SkillScene& s) {
        // Expected lists in the tests follow this order. The message box's own buttons are left
        // out, so the list can be empty while a box waits for its Ok.
        return engine::test::LiveOf({{"close", s.BtClose},
                                     {"up", s.BtTapUp},
                                     {"down", s.BtTapDown},
                                     {"upgrade1", s.BtUpgradeSkill[0]},
                                     {"upgrade2", s.BtUpgradeSkill[1]},
                                     {"upgrade3", s.BtUpgradeSkill[2]},
                                     {"gems price", s.BtGemCost},
                                     {"honors price", s.BtMoneyCost},
                                     {"early form", s.BtBuySkillVyx},
                                     {"honors plate", dynamic_cast<engine::MenuItem*>(s.Money.HonorBar)},
                                     {"gems plate", dynamic_cast<engine::MenuItem*>(s.Money.GemBar)}});
    }
    // Row 1 chosen and paid with honors, then the message box's growth.
    void upgradeRow1ByHonors(SkillScene* skills) {
        // A failed ASSERT here ends just this helper, and the calling test runs on to its own
        // checks.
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
    // A down tap moves the three rows on by one skill and not by a page, so nine skills need 9 - 3
    // = 6 taps to the end and seven need 4.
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
        // Going down once and up again shows the up arrow appear and go, and leaves the list at
        // its start, which the tap count below relies on.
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
    // With his skills above mode 2 given to another hero, Rellan keeps two attacks, so the third
    // row has nothing to show and its plate is hidden.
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
    // Both balances are exactly the first price: 100 honors, or 100 / 10 = 10 gems. The honors are
    // spent first, and the 10 gems are then too few for the second price.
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
    // A paid upgrade ends the choice of the row and hides its prices, which is why Upgrade is
    // tapped again before the next payment.
    EXPECT_FALSE(skills->BtMoneyCost->isVisible());

    // The next price is 200 honors or 20 gems: 0 honors fall short, 10 gems too.
    ASSERT_TRUE(tap(skills->BtUpgradeSkill[0]));
    ASSERT_TRUE(tap(skills->BtGemCost));
    advance(0.4f);
    EXPECT_EQ(skills->Message.Line1->getString(), "Not Enough Gems !!!");
    EXPECT_TRUE(shown(skills->Message.Cancel));
    ASSERT_TRUE(tap(skills->Message.Cancel));
    settings().setIntegerForKey(kUserGems, 20);
    // The open screen keeps its own copy of the balance, so the test raises that together with the
    // setting.
    skills->Gems = 20;
    // The row need not be chosen again: a shortage closed with Cancel leaves the row and its
    // prices as they were.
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
    // The box disables nothing behind it: the prices stay, the close works.
    EXPECT_TRUE(shown(skills->BtMoneyCost));
    EXPECT_TRUE(skills->BtClose->isEnabled());
    EXPECT_TRUE(skills->BtTapDown->isEnabled());
    ASSERT_TRUE(tap(skills->Message.Ok));
    ASSERT_TRUE(runningIs<ShopScene>());
}

TEST_F(SkillsScene, AFailingDatabaseTakesNothing) {
    settings().setIntegerForKey(kUserHonors, 5000);
    SkillScene* skills = open();
    // The trigger aborts an UPDATE of SkillLv while reads go on working, so the payment gets as
    // far as the write and fails there. The honors have to be untouched in the screen's copy and
    // in the settings alike.
    execute("CREATE TRIGGER NoLevel BEFORE UPDATE OF SkillLv ON DataSkill BEGIN SELECT RAISE(ABORT, 'no'); END");
    upgradeRow1ByHonors(skills);
    EXPECT_EQ(storedLv(24), 1);
    EXPECT_EQ(skills->ListSkillHero[0].SkillLv, 1);
    EXPECT_EQ(skills->Honors, 5000);
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 5000);
    EXPECT_TRUE(shown(skills->BtUpgradeSkill[0]));

    // No row chosen: the price buttons do nothing even when reached.
    skills->ResetClickUpgrade();
    // The handler is called directly because a price button that is not shown cannot be tapped.
    // Without a chosen row it must return before it charges anything.
    skills->MoneyCostClick();
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 5000);
}

TEST_F(SkillsScene, LockAndFullMarksAndTheEarlyPurchase) {
    // One gem below the 400 that the early purchase costs.
    settings().setIntegerForKey(kUserGems, 399);
    execute("UPDATE DataSkill SET SkillLv = 10 WHERE ID = 24");
    execute("UPDATE DataSkill SET SkillLv = 10, Unlock = 'No' WHERE ID = 30");  // KethariVyx3
    SkillScene* skills = open();
    // Unlocked first: Zanthera (10), Elsar Ken, KethariVyx3 (10), then the locked rows.
    EXPECT_TRUE(skills->SpriteLockSkill[0]->isVisible());
    EXPECT_EQ(skills->SpriteLockSkill[0]->getResourceName(), "FullSlot.png");
    EXPECT_TRUE(shown(skills->BtUpgradeSkill[1]));
    EXPECT_EQ(skills->SpriteLockSkill[2]->getResourceName(), "FullSlot.png");
    // One tap down shows positions 1 to 3 of the list: Elsar Ken, KethariVyx3 and Sombrix, the
    // first of the locked skills.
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
    // The offer takes the place of the lock, so the two are not drawn over each other in row 2.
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
    // The list keeps the order it was loaded with. Sorted anew with open skills first, row 2 would
    // now hold KethariVyx2 and its lock instead of the form just bought.
    EXPECT_TRUE(shown(skills->BtUpgradeSkill[1]));  // the bought form, now open at level 1
}

TEST_F(SkillsScene, LevelTenOpensTheNextSkillOrAsksForHeroLevel) {
    settings().setIntegerForKey(kUserHonors, 100000);
    // One level below the top, so a single payment reaches level 10 and starts the rule for the
    // next skill.
    execute("UPDATE DataSkill SET SkillLv = 9 WHERE ID = 24");
    execute("UPDATE DataSkill SET SkillLv = 9, Unlock = 'No' WHERE ID = 28");  // KethariVyx1
    // One level short of the 20 that KethariVyx2 asks of the hero.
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
    // The upgrade to level 10 counts although the next form stays locked: the missing hero level
    // holds back the opening and not the level just paid for.
    EXPECT_EQ(storedLv(28), 10);
    EXPECT_EQ(storedUnlock(29), "Yes");
    EXPECT_EQ(skills->Message.Line1->getString(), "Your Hero Up To Lv.20");
    EXPECT_EQ(skills->Message.Line2->getString(), "To Get Next Skill !");
    EXPECT_FALSE(skills->Message.Cancel->isVisible());
}

// A first form in row 1 (the hero's only open skill) reaching level 10 below
// hero level 20 names the level it needs.
TEST_F(SkillsScene, TheHeroLevelMessageOfTheFirstRow) {
    settings().setIntegerForKey(kUserHonors, 100000);
    execute("UPDATE DataSkill SET Unlock = 'Yes' WHERE HeroUsed = 'Tavik'");
    execute("UPDATE DataSkill SET SkillLv = 9, Unlock = 'No' WHERE ID = 28");  // KethariVyx1
    execute("UPDATE DataHero SET HeroLv = 19 WHERE HeroName = 'Tavik'");
    SkillScene* skills = open();
    // Being the only open skill, the form sorts to the front. The helper below taps row 1, so the
    // test means nothing if another skill stands there.
    ASSERT_EQ(skills->ListSkillHero[0].ID, 28);
    upgradeRow1ByHonors(skills);
    EXPECT_EQ(storedLv(28), 10);
    EXPECT_EQ(skills->Message.Line1->getString(), "Your Hero Up To Lv.20");
    EXPECT_EQ(storedUnlock(29), "Yes");
}

TEST_F(SkillsScene, EachKindOfMessageHasItsLayout) {
    SkillScene* skills = open();
    using Reason = SkillScene::BoxReason;
    struct Case {
        Reason reason;
        const char* line1;
        bool cancel;
        bool line2;
    };
    // The layout follows from Reason alone. NewSkill writes its own first line and the other kinds
    // here keep the text already set; Cancel appears for the shortages, and None is laid out as
    // one of them.
    const Case cases[] = {
        {Reason::NewSkill, "You Have New Skill!!!", false, false},
        {Reason::ShortKi, "ki", false, true},
        {Reason::NeedMaxSkill, "max", false, true},
        {Reason::NeedHeroLv, "shortage", false, true},  // no row chosen: the line keeps its text
        {Reason::None, "shortage", true, true},
        {Reason::HonorsShort, "shortage", true, true},
    };
    for (const Case& c : cases) {
        skills->Message.Line1->setString(c.reason == Reason::ShortKi        ? "ki"
                                         : c.reason == Reason::NeedMaxSkill ? "max"
                                                                            : "shortage");
        // Reason is set before ShowMessage because the box picks its layout from it, and closing
        // the box puts it back to None.
        skills->Reason = c.reason;
        skills->ShowMessage(true);
        advance(0.4f);
        EXPECT_EQ(skills->Message.Line1->getString(), c.line1);
        EXPECT_EQ(skills->Message.Cancel->isVisible(), c.cancel) << c.line1;
        EXPECT_EQ(skills->Message.Line2->isVisible(), c.line2) << c.line1;
        // Ok of a shortage leaves for the shop; every other kind only closes.
        if (c.reason == Reason::HonorsShort) break;
        ASSERT_TRUE(tap(skills->Message.Ok));
        advance(0.2f);
        EXPECT_EQ(skills->Reason, Reason::None);
    }
    // A real ki shortage names the full cost of the upgraded skill.
    execute("UPDATE DataHero SET Ki = 120.7 WHERE HeroName = 'Tavik'");
    // The hero's 120 whole ki are measured against 100 + 50 = 150, the cost at the next level. The
    // message names that whole need and not the 30 that are missing.
    skills = open();
    ASSERT_TRUE(tap(skills->BtUpgradeSkill[0]));
    advance(0.4f);
    EXPECT_EQ(skills->Message.Line1->getString(), "You Need 150 Ki");
    EXPECT_FALSE(skills->BtMoneyCost->isVisible());
}

// Opening the box again while it is open grows nothing and runs the last
// step again with the kind then pending; that step shows what its kind adds
// and hides nothing, so the Cancel and the second line of the shortage shown
// first stay until the box closes.
TEST_F(SkillsScene, ABoxOpenedAgainWhileOpenHidesNothing) {
    struct Case {
        const char* what;
        bool newSkill, shortKi;
    };
    const Case cases[] = {{"ki too low over a shortage", false, true}, {"new skill over a shortage", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings().setIntegerForKey(kUserHonors, 0);
        SkillScene* skills = open();
        ASSERT_NE(skills, nullptr);
        upgradeRow1ByHonors(skills);
        ASSERT_EQ(skills->Message.Line1->getString(), "Not Enough Honors !!!");
        ASSERT_TRUE(shown(skills->Message.Cancel));
        // Set by hand to stand for a second kind of message raised while the shortage is still on
        // the screen.
        skills->Reason = c.newSkill ? SkillScene::BoxReason::NewSkill : SkillScene::BoxReason::ShortKi;
        skills->ShowMessage(true);
        advance(0.1f);
        // Growth starts from scale 0, so a box that began again would still be smaller than 1.1
        // after a tenth of a second.
        EXPECT_EQ(skills->Message.Panel->getScaleX(), 1.1f) << "already grown";
        advance(0.25f);
        EXPECT_TRUE(shown(skills->Message.Cancel)) << "the first opening's Cancel stays";
        EXPECT_TRUE(skills->Message.Line2->isVisible());
        // This is the place Ok has when it stands alone. The later kind moves it there although
        // the Cancel of the shortage is still visible beside it.
        EXPECT_EQ(skills->Message.Ok->getPosition(), engine::Vec2(797, 294));
        ASSERT_TRUE(tap(skills->Message.Cancel));
        // Closing is what clears the leftovers, so the next opening starts without a Cancel or
        // second line it did not ask for.
        EXPECT_FALSE(skills->Message.Cancel->isVisible());
        EXPECT_FALSE(skills->Message.Line2->isVisible());
    }
}

// A second kind raised under an open box: the earlier in the order new skill,
// ki, previous form, hero level, shortage keeps the box, lines and all, and
// Ok answers the kind shown: only a shortage leads to the shop.
TEST_F(SkillsScene, TheEarlierKindKeepsTheOpenBoxAndOkAnswersIt) {
    struct Case {
        const char* name;
        bool newSkillFirst;  // else row 1's price is shown first
        bool kiFirst;        // row 2 (ki short) before the honors price
        const char* line1;
    };
    // The cases share one database and their order matters. The first takes skill 24 to level 10,
    // which opens Sombrix, so from then on row 2 holds Sombrix and not Elsar Ken. Its need is 4900
    // plus the 100 of a mode 2 skill at level 1, which is the 5000 in the two later messages.
    const Case cases[] = {
        {"NewSkillThenKi", true, false, "You Have New Skill!!!"},
        {"KiThenShortage", false, true, "You Need 5000 Ki"},
        {"ShortageThenKi", false, false, "You Need 5000 Ki"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A cost of 4900 against the hero's 1000 ki makes each row but the first fail its ki
        // check, while row 1 still passes and can open its prices.
        execute("UPDATE DataSkill SET KiCost = 4900 WHERE HeroUsed = 'Tavik' AND ID <> 24");
        execute(std::string("UPDATE DataSkill SET SkillLv = ") + (c.newSkillFirst ? "9" : "1") + " WHERE ID = 24");
        execute("UPDATE DataHero SET Ki = 1000 WHERE HeroName = 'Tavik'");
        // Plenty of honors lets level 9 be paid up to 10 and brings the new skill; 0 honors makes
        // the same tap a shortage.
        settings().setIntegerForKey(kUserHonors, c.newSkillFirst ? 100000 : 0);
        SkillScene* skills = open();
        ASSERT_NE(skills, nullptr);
        ASSERT_TRUE(tap(skills->BtUpgradeSkill[0]));
        if (c.kiFirst) {
            // A row that fails the ki check does not take over the choice, so row 1's honors price
            // can still be tapped under the message.
            ASSERT_TRUE(tap(skills->BtUpgradeSkill[1]));
            advance(0.4f);
            ASSERT_TRUE(tap(skills->BtMoneyCost));
        } else {
            ASSERT_TRUE(tap(skills->BtMoneyCost));
            advance(0.4f);
            ASSERT_TRUE(skills->Message.IsOpen());
            // Row 2 is tapped while the first box is open. The box does not block the buttons
            // behind it, which is how a second kind can arise at all.
            ASSERT_TRUE(tap(skills->BtUpgradeSkill[1]));
        }
        advance(0.4f);
        EXPECT_EQ(skills->Message.Line1->getString(), c.line1);
        ASSERT_TRUE(tap(skills->Message.Ok));
        advance(0.2f);
        EXPECT_TRUE(runningIs<SkillScene>()) << "Ok under a message that is no shortage opened the shop";
        // The screen is fetched again because a wrong Ok would have put the shop in its place; the
        // pointer is then null and the last check is skipped.
        skills = screenAs<SkillScene>();
        if (skills != nullptr) {
            EXPECT_FALSE(skills->Message.IsOpen());
        }
    }
}

// Each handler's own sound: the click for the row's upgrade button, none for
// the price buttons themselves, then the coin for a paid level or the
// warning for a shortage; nothing with the music off.
TEST_F(SkillsScene, EachTapPlaysItsOwnSound) {
    struct Case {
        const char* what;
        bool music;
        int honors, gems;
        bool payGems;
        std::vector<std::string> pay;  // the effects of the price tap
    };
    // Paid cases leave the level raised for the next one, so the price goes from 100 to 200 to 300
    // honors. The balances of 1000 honors and 500 gems cover each of these.
    const Case cases[] = {
        {"honors paid", true, 1000, 500, false, {"PaidCoin.mp3"}},
        {"honors short", true, 0, 500, false, {"Warning.mp3"}},
        {"gems paid", true, 1000, 500, true, {"PaidCoin.mp3"}},
        {"gems short", true, 1000, 0, true, {"Warning.mp3"}},
        {"honors paid, music off", false, 1000, 500, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings().setBoolForKey(kUserMusic, c.music);
        settings().setIntegerForKey(kUserHonors, c.honors);
        settings().setIntegerForKey(kUserGems, c.gems);
        SkillScene* skills = open();
        ASSERT_NE(skills, nullptr);
        // What the opening of the screen played is dropped here, and the upgrade click is dropped
        // below, so each comparison holds the sounds of one tap.
        audio().clear();
        ASSERT_TRUE(tap(skills->BtUpgradeSkill[0]));
        EXPECT_EQ(audio().effectsPlayed(),
                  c.music ? std::vector<std::string>{"BtClick.mp3"} : std::vector<std::string>{});
        audio().clear();
        ASSERT_TRUE(tap(c.payGems ? skills->BtGemCost : skills->BtMoneyCost));
        EXPECT_EQ(audio().effectsPlayed(), c.pay);
    }
}

// What a purchase that opens a skill (or cannot) sounds: the coin for a paid
// level, the warning for a new skill, a shortage and a form bought early;
// nothing with the music off.
enum class SkillBuy { EarlyForm, RowToLevelTen };
// A case of the sound test: the rows to write, the purchase to make and the effects expected in
// order. An empty list means silence.
struct PurchaseSound {
    const char* name;
    bool music;
    SkillBuy buy;
    int gems;
    std::vector<std::string> setUp;  // rows written before the screen opens
    std::vector<std::string> heard;
};
using Rows = std::vector<std::string>;
// Skill 30 is KethariVyx3; open and at level 10 it puts the fourth form, skill 31, on sale. In the
// next set 31 is open and at the top as well, which moves the offer on to the fifth.
const Rows kVyx4Offered = {"UPDATE DataSkill SET SkillLv = 10 WHERE ID IN (24, 30)",
                           "UPDATE DataSkill SET Unlock = 'No' WHERE ID = 30"};
const Rows kVyx5Offered = {"UPDATE DataSkill SET SkillLv = 10 WHERE ID IN (24, 30, 31)",
                           "UPDATE DataSkill SET Unlock = 'No' WHERE ID IN (30, 31)"};
const Rows kNextSkillOpens = {"UPDATE DataSkill SET SkillLv = 9 WHERE ID = 24"};
// Only KethariVyx1 is open, so it stands in row 1. One upgrade takes it to level 10, but a hero at
// 19 lacks one level for the next form, so no skill opens and the coin is heard alone.
const Rows kHeroTooLow = {"UPDATE DataSkill SET Unlock = 'Yes' WHERE HeroUsed = 'Tavik'",
                          "UPDATE DataSkill SET SkillLv = 9, Unlock = 'No' WHERE ID = 28",
                          "UPDATE DataHero SET HeroLv = 19 WHERE HeroName = 'Tavik'"};
const PurchaseSound kPurchaseSounds[] = {
    {"the fourth form bought", true, SkillBuy::EarlyForm, 400, kVyx4Offered, {"Warning.mp3"}},
    {"the fifth form bought", true, SkillBuy::EarlyForm, 400, kVyx5Offered, {"Warning.mp3"}},
    {"the fourth form a gem short", true, SkillBuy::EarlyForm, 399, kVyx4Offered, {"Warning.mp3"}},
    {"the fourth form bought music off", false, SkillBuy::EarlyForm, 400, kVyx4Offered, {}},
    {"level ten opens the next skill",
     true,
     SkillBuy::RowToLevelTen,
     0,
     kNextSkillOpens,
     {"PaidCoin.mp3", "Warning.mp3"}},
    {"level ten the hero too low", true, SkillBuy::RowToLevelTen, 0, kHeroTooLow, {"PaidCoin.mp3"}},
    {"level ten opens the next skill music off", false, SkillBuy::RowToLevelTen, 0, kNextSkillOpens, {}},
};
// GoogleTest finds this overload by the type of its argument and prints the case's name in its
// messages instead of the bytes of the struct.
void PrintTo(const PurchaseSound& row, std::ostream* out) {
    *out << row.name;
}
// The fixture already brings the Test base, so the parameter comes through WithParamInterface;
// TestWithParam would bring that base in a second time.
class SkillsPurchaseSound : public SkillsScene, public ::testing::WithParamInterface<PurchaseSound> {};

TEST_P(SkillsPurchaseSound, SoundsItsOutcome) {
    const PurchaseSound& c = GetParam();
    settings().setBoolForKey(kUserMusic, c.music);
    settings().setIntegerForKey(kUserGems, c.gems);
    settings().setIntegerForKey(kUserHonors, 100000);
    // The rows are written before open(), because the screen loads and sorts its list as it
    // starts.
    for (const std::string& row : c.setUp) execute(row);
    SkillScene* skills = open();
    ASSERT_NE(skills, nullptr);
    if (c.buy == SkillBuy::EarlyForm) {
        // Goes down one skill at a time until the offer comes into view. Nine skills need at most
        // six taps, so the bound of eight is there to stop the loop if the offer does not come.
        for (int i = 0; i < 8 && !shown(skills->BtBuySkillVyx); ++i) ASSERT_TRUE(tap(skills->BtTapDown));
        ASSERT_TRUE(shown(skills->BtBuySkillVyx));
        // Cleared at the last moment, so that taps on the way to the offer are not counted as
        // sounds of the purchase.
        audio().clear();
        ASSERT_TRUE(tap(skills->BtBuySkillVyx));
    } else {
        ASSERT_TRUE(tap(skills->BtUpgradeSkill[0]));
        audio().clear();
        ASSERT_TRUE(tap(skills->BtMoneyCost));
    }
    advance(0.4f);
    EXPECT_EQ(audio().effectsPlayed(), c.heard);
}

INSTANTIATE_TEST_SUITE_P(Skills, SkillsPurchaseSound, ::testing::ValuesIn(kPurchaseSounds), RowName<PurchaseSound>);

// A hurried player: a door (or the back key) and a price tapped in one
// frame. The door wins and the price is not heard: the equipment screen or
// the shop opened next shows the stored level and currency.
TEST_F(SkillsScene, ADoorAndAPriceInOneFrameBuyNothing) {
    struct Case {
        const char* what;
        std::function<void(SkillScene&)> door;
        bool gems;
        std::function<bool()> leftFor;
    };
    // Each case pairs a way out with a price button and names the screen that must run afterwards.
    // The doors are functions because the back key has no node to touch.
    const Case cases[] = {
        {"Close, then the honors price", [this](SkillScene& s) { touchNode(s.BtClose); }, false,
         [this] { return runningIs<CharacterScene>(); }},
        {"the back key, then the gems price", [this](SkillScene&) { pressBack(); }, true,
         [this] { return runningIs<CharacterScene>(); }},
        {"the honors plate, then the honors price", [this](SkillScene& s) { touchNode(s.Money.HonorBar); }, false,
         [this] { return runningIs<ShopScene>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both balances cover the first price of 100 honors or 10 gems, so a purchase that does
        // not happen was stopped by the door and not by a shortage.
        settings().setIntegerForKey(kUserHonors, 1000);
        settings().setIntegerForKey(kUserGems, 500);
        SkillScene* skills = open();
        ASSERT_NE(skills, nullptr);
        ASSERT_TRUE(tap(skills->BtUpgradeSkill[0]));
        engine::MenuItemImage* price = c.gems ? skills->BtGemCost : skills->BtMoneyCost;
        ASSERT_TRUE(shown(price));
        c.door(*skills);
        // No frame runs between the two touches; both wait for the one step() below, with the door
        // first.
        touchNode(price);
        step();
        EXPECT_TRUE(c.leftFor());
        EXPECT_EQ(storedLv(24), 1);
        EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 1000);
        EXPECT_EQ(settings().getIntegerForKey(kUserGems), 500);
    }
}

TEST_F(SkillsScene, TutorialTeachesOneFreeUpgrade) {
    // With 0 honors an ordinary upgrade would end in a shortage, so reaching level 2 below proves
    // that the lesson's upgrade is free.
    settings().setIntegerForKey(kUserHonors, 0);
    SkillScene* skills = open("Tavik", 1);
    EXPECT_FALSE(skills->BtClose->isEnabled());
    EXPECT_FALSE(skills->BtUpgradeSkill[0]->isEnabled());
    // The lesson points at row 1 after 2.7 s, so this is just past the moment when that button
    // comes alive.
    advance(2.8f);
    EXPECT_TRUE(shown(skills->BtUpgradeSkill[0]));
    EXPECT_FALSE(skills->BtClose->isEnabled());
    ASSERT_TRUE(tap(skills->BtUpgradeSkill[0]));
    EXPECT_TRUE(shown(skills->BtMoneyCost));
    // Gems stay out of reach during the lesson, so the honors button is the one way to take the
    // free upgrade.
    EXPECT_FALSE(skills->BtGemCost->isEnabled());
    ASSERT_TRUE(tap(skills->BtMoneyCost));
    EXPECT_EQ(storedLv(24), 2);
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 0);
    EXPECT_EQ(settings().getIntegerForKey(kUserTutSkill), 0);
    // The end of the lesson is stored at once, but the other buttons return with its finish step a
    // moment later.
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
    // 149.5 is cut to 149, one short of the 150 that the first upgrade needs.
    SkillScene* skills = open("Tavik", 1);
    advance(2.8f);
    // Remembered before the tap, so the check after the refusal can show that the tour stayed on
    // its step.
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
    EXPECT_EQ(live(*skills), std::vector<std::string>{"upgrade1"}) << "the lesson outlasts its box";
    pressBack();
    step();
    // Passes on the stored step instead of a fixed 1, so the tour comes back only if the refusal
    // really left the lesson stored as open.
    skills = open("Tavik", settings().getIntegerForKey(kUserTutSkill));
    EXPECT_TRUE(skills->Tutorial.IsBuilt()) << "the tour plays again on the next visit";

    // Row 1 at level 10 has no button to point at: the tour ends by itself.
    execute("UPDATE DataSkill SET SkillLv = 10 WHERE ID = 24");
    skills = open("Tavik", 1);
    // Covers the 2.7 s up to the step that looks for the button and the short closing after it.
    // Without this way out the lesson would keep the close button disabled.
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

// The ki check against the hero's whole ki, through row 1's upgrade button.
TEST_F(SkillsScene, TheKiCheckCutsTheHerosKiFirst) {
    struct Case {
        int skillLv;
        float heroKi;
        const char* message;  // "" when the prices open
    };
    // The need is 100 + 50 = 150 at level 1 and 100 + 200 = 300 at level 4. The hero's ki is cut
    // and not rounded: 299.9 counts as 299 and is refused, while 150.2 counts as 150 and passes.
    const Case cases[] = {
        {1, 149.5f, "You Need 150 Ki"}, {1, 150.0f, ""}, {1, 150.2f, ""}, {4, 250.7f, "You Need 300 Ki"},
        {4, 299.9f, "You Need 300 Ki"}, {4, 300.0f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heroKi);
        execute("UPDATE DataSkill SET SkillLv = " + std::to_string(c.skillLv) + ", KiCost = 100 WHERE ID = 24");
        // std::to_string writes 250.7f as 250.699997, which still cuts to 250, so the way through
        // SQL text does not change a case.
        execute("UPDATE DataHero SET Ki = " + std::to_string(c.heroKi) + " WHERE HeroName = 'Tavik'");
        SkillScene* skills = open();
        ASSERT_TRUE(tap(skills->BtUpgradeSkill[0]));
        advance(0.4f);
        const bool refused = std::string(c.message) != "";
        EXPECT_EQ(skills->IsShortKi(), refused);
        EXPECT_EQ(skills->BtMoneyCost->isVisible(), !refused);
        EXPECT_EQ(skills->Message.Line1->isVisible(), refused);
        if (refused) {
            EXPECT_EQ(skills->Message.Line1->getString(), c.message);
            EXPECT_EQ(skills->Message.Line2->getString(), "To Use This Skill");
            EXPECT_FALSE(skills->Message.Cancel->isVisible());
        }
    }
}

TEST_F(SkillsScene, TheTutorialsTimelineAndSteps) {
    // The tour belongs to step 1 alone; a value below or above it opens the ordinary screen.
    for (int step : {0, 2}) {
        SkillScene* skills = open("Tavik", step);
        EXPECT_FALSE(skills->Tutorial.IsBuilt()) << step;
        EXPECT_TRUE(skills->BtClose->isEnabled());
    }
    settings().setIntegerForKey(kUserHonors, 0);
    SkillScene* skills = open("Tavik", 1);
    ASSERT_TRUE(skills->Tutorial.IsBuilt());
    // The helper follows the tour up to its pointing step and calls the last function with whether
    // row 1's Upgrade should be live yet. Close, down and row 2's Upgrade have to be off the whole
    // time.
    ExpectTourTimeline(
        skills->Tutorial, [this] { step(); }, kFrameTime, "Upgrade Skill Hero To Easy Defeat Enemy.",
        "Tap Here To Upgrade Hero Skill.",
        [&](bool row1On) {
            EXPECT_EQ(skills->BtUpgradeSkill[0]->isEnabled(), row1On);
            for (engine::MenuItemImage* off : {skills->BtClose, skills->BtTapDown, skills->BtUpgradeSkill[1]}) {
                EXPECT_FALSE(off->isEnabled());
            }
        });
    // The hand stands 30 to the right of and 30 below row 1's button at 1157, 572. With the hint
    // it is drawn at 201, above the screen's other parts, while the dimming and the target mark
    // lie low at 1.
    EXPECT_EQ(skills->Tutorial.Hand->getPosition(), engine::Vec2(1187, 542));
    EXPECT_EQ(skills->Tutorial.Hand->getLocalZOrder(), 201);
    EXPECT_EQ(skills->Tutorial.Hint->getLocalZOrder(), 201);
    EXPECT_EQ(skills->Tutorial.Dim->getLocalZOrder(), 1);
    EXPECT_EQ(skills->Tutorial.Target->getLocalZOrder(), 1);
    EXPECT_EQ(skills->Tutorial.Bar->getPosition(), engine::Vec2(667, 124));
    EXPECT_EQ(skills->Tutorial.Target->getPosition(), engine::Vec2(1157, 572));
    EXPECT_GT(skills->Tutorial.Target->getOpacity(), 0);

    ASSERT_TRUE(tap(skills->BtUpgradeSkill[0]));
    // Row 1's prices have opened, so the hand drops by 30 to stand below the honors price at 540,
    // and the mark around the old target goes.
    EXPECT_EQ(skills->Tutorial.Hand->getPosition(), engine::Vec2(1187, 512));
    EXPECT_FALSE(skills->Tutorial.Target->isVisible());
    EXPECT_EQ(skills->Tutorial.Hint->getString(), "Select Price Upgrade Skill");
    EXPECT_TRUE(shown(skills->BtMoneyCost));
    EXPECT_FALSE(skills->BtGemCost->isEnabled());
    EXPECT_FALSE(skills->BtClose->isEnabled());
    EXPECT_FALSE(skills->BtTapDown->isEnabled());

    ASSERT_TRUE(tap(skills->BtMoneyCost));
    EXPECT_EQ(settings().getIntegerForKey(kUserTutSkill), 0) << "stored as the closing starts";
    EXPECT_EQ(skills->TutSkill, 0);
    EXPECT_EQ(storedLv(24), 2);
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 0);
    EXPECT_FALSE(skills->BtClose->isEnabled()) << "the screen comes back with the finish step";
    advance(0.25f);
    EXPECT_TRUE(skills->BtClose->isEnabled());
    EXPECT_TRUE(skills->BtTapDown->isEnabled());
    EXPECT_FALSE(skills->Tutorial.Hint->isVisible());
}

TEST_F(SkillsScene, DoorsLeadToTheirScreensAndTabs) {
    struct Case {
        const char* what;
        int door;  // 0 close, 1 honors plate, 2 gems plate, 3 Ok after honors short, 4 Ok after gems short, 5 back
        bool shop;
        int tab;
        bool hidesBanner;
    };
    // Tab 2 is for honors and tab 1 for gems, so a plate and a shortage of the same currency lead
    // to the same tab. With a banner reported as showing, the back key hides it and the other ways
    // out leave it alone.
    const Case cases[] = {
        {"close", 0, false, 0, false},
        {"honors plate", 1, true, 2, false},
        {"gems plate", 2, true, 1, false},
        {"Ok of an honors shortage", 3, true, 2, false},
        {"Ok of a gems shortage", 4, true, 1, false},
        {"back key", 5, false, 0, true},
    };
    // Half of the first price in either currency, 100 honors or 10 gems, so cases 3 and 4 run into
    // a shortage.
    settings().setIntegerForKey(kUserHonors, 50);
    settings().setIntegerForKey(kUserGems, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkillScene* skills = open();
        ASSERT_NE(skills, nullptr);
        // Made after the screen has opened, so it records the calls of leaving and none of the
        // opening.
        RecordingAdHost host;
        host.trueQueries.insert("IsShowBanner");
        switch (c.door) {
            case 0:
                ASSERT_TRUE(tap(skills->BtClose));
                break;
            case 1:
                ASSERT_TRUE(tap(skills->Money.HonorBar));
                break;
            case 2:
                ASSERT_TRUE(tap(skills->Money.GemBar));
                break;
            case 3:
            case 4:
                ASSERT_TRUE(tap(skills->BtUpgradeSkill[0]));
                ASSERT_TRUE(tap(c.door == 3 ? skills->BtMoneyCost : skills->BtGemCost));
                advance(0.4f);
                EXPECT_TRUE(shown(skills->Message.Cancel));
                // With Cancel shown beside it Ok moves left to 707; alone it stands at 797.
                EXPECT_EQ(skills->Message.Ok->getPosition(), engine::Vec2(707, 294));
                ASSERT_TRUE(tap(skills->Message.Ok));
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
    }
}

TEST_F(SkillsScene, BannerAndGiftLabelRules) {
    struct Case {
        const char* what;
        int tutSkill;
        bool showAd;
        int clicks;
        bool loaded;
        bool banner;
        bool label;
    };
    // Both the banner and the label need ads switched on and at most 40 clicks. Beyond that the
    // tutorial holds back the banner alone, and a banner not yet loaded holds back the label
    // alone.
    const Case cases[] = {
        {"all hold at 40 clicks", 0, true, 40, true, true, true},
        {"41 clicks", 0, true, 41, true, false, false},
        {"tutorial: no banner, the label still", 1, true, 0, true, false, true},
        {"ads off", 0, false, 0, true, false, false},
        {"no banner loaded", 0, true, 0, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings().setBoolForKey(kUserShowAd, c.showAd);
        settings().setIntegerForKey(kUserClickAdv, c.clicks);
        settings().setBoolForKey(kUserLbClickAd, true);
        // The recorder has to exist before open(), because the banner is asked for while the
        // screen starts.
        RecordingAdHost host;
        if (c.loaded) host.trueQueries.insert("IsLoadedBanner");
        SkillScene* skills = open("Tavik", c.tutSkill);
        EXPECT_EQ(CallsOf(host, "loadBannerBot"), c.banner ? 1 : 0);
        ExpectGiftLabel(skills->LbAdGift, c.label, true);
    }
}

// The fixed nodes, at the places and scales the screen is drawn with.
TEST_F(SkillsScene, LayoutOfRowsMenusAndBox) {
    SkillScene* skills = open();
    // These are the places before a row is chosen and while the box is closed. The box has scale 0
    // because opening grows it, and the two prices stand at 598 and 536, which differs from where
    // they go once row 1 is chosen.
    std::vector<NodePlace> rows = {
        {"panel", skills->BgMenu, 812, 416, 1, 1, 0},
        {"title", skills->LbTitle, 462, 736, 0.8f, 0.65f, 0, -1, "fonts/GoldFont.fnt"},
        {"close", skills->BtClose, 1292, 729, 0.75f, 0.75f, -1},
        {"up", skills->BtTapUp, 837, 684, 0.9f, 0.9f, -1},
        {"down", skills->BtTapDown, 837, 109, 0.9f, 0.9f, -1},
        {"cost menu", skills->CostMenu, 0, 0, 1, 1, 100},
        {"gems price", skills->BtGemCost, 1157, 598, 1.05f, 1.05f, -1},
        {"honors price", skills->BtMoneyCost, 1157, 536, 1.05f, 1.05f, -1},
        {"offer gem", skills->SpriteVyxGemBar, 1212, 397, 0.9f, 0.9f, 120},
        {"offer price", skills->LbVyxGemPrice, 1182, 396, 0.8f, 0.75f, 120, -1, "fonts/GreenFont.fnt"},
        {"message menu", skills->Message.Menu, 0, 0, 1, 1, 110},
        {"dim", skills->Message.Dim, 667, 384, 1, 20, 100},
        {"box", skills->Message.Panel, 797, 404, 0, 0, 100},
        {"sign", skills->Message.Sign, 797, 539, 0.65f, 0.65f, 100},
        {"line 1", skills->Message.Line1, 807, 444, 0.8f, 0.7f, 100},
        {"line 2", skills->Message.Line2, 807, 374, 0.8f, 0.7f, 100},
        {"ok", skills->Message.Ok, 707, 294, 1, 1, -1},
        {"cancel", skills->Message.Cancel, 912, 294, 1, 1, -1},
        {"honors counter", skills->Money.LbHonors, 1027, 734, 0.6f, 0.65f, -1},
        {"gems icon", skills->Money.IconGem, 1232, 736, 0.75f, 0.75f, -1},
    };
    // The rows lie 175 apart, and most parts sit at a fixed distance from their row. The gem icon
    // and gem price do not: the icon is 32, 30 and 32 above its row, so their heights are listed
    // one by one.
    const float rowY[kSkillRows] = {572, 397, 222};
    const float gemIconY[kSkillRows] = {604, 427, 254};
    const float gemPriceY[kSkillRows] = {598, 424, 250};
    for (size_t k = 0; k < kSkillRows; ++k) {
        const float y = rowY[k];
        rows.push_back({"plate", skills->BgSkillRow[k], 812, y, 1, 1.05f, 0});
        rows.push_back({"picture", skills->SkillImage[k], 432, y, 0.94f, 0.94f, 0});
        rows.push_back({"name", skills->LbSkillName[k], 502, y + 46, 0.85f, 0.75f, 0, -1, "fonts/GoldFont.fnt"});
        rows.push_back({"level", skills->LbSkillLv[k], 502, y + 9, 0.7f, 0.6f, 0, -1, "fonts/PinkFont.fnt"});
        rows.push_back({"effect", skills->LbSkillEffect[k], 502, y - 24, 0.65f, 0.55f, 0, -1, "fonts/GrayFont.fnt"});
        rows.push_back({"unlock", skills->LbSkillUnlock[k], 502, y - 58, 0.65f, 0.55f, 0, -1, "fonts/GrayFont.fnt"});
        rows.push_back({"honors icon", skills->SpriteHonorCost[k], 1212, y - 32, 0.9f, 0.9f, 120});
        rows.push_back({"gem icon", skills->SpriteGemCost[k], 1212, gemIconY[k], 0.9f, 0.9f, 120});
        rows.push_back(
            {"gem price", skills->LbGemCost[k], 1182, gemPriceY[k], 0.8f, 0.75f, 120, -1, "fonts/GreenFont.fnt"});
        rows.push_back(
            {"honors price", skills->LbHonorCost[k], 1182, y - 36, 0.8f, 0.75f, 120, -1, "fonts/GoldFont.fnt"});
        rows.push_back({"lock", skills->SpriteLockSkill[k], 1156, y, 1, 1, 150});
        rows.push_back({"upgrade", skills->BtUpgradeSkill[k], 1157, y, 1.05f, 1.05f, -1});
    }
    ExpectPlaces(rows);
    EXPECT_EQ(skills->Message.Dim->getOpacity(), 60);
    // Choosing row 2 moves the price buttons beside it.
    ASSERT_TRUE(tap(skills->BtUpgradeSkill[1]));
    EXPECT_FALSE(skills->BtUpgradeSkill[1]->isVisible()) << "the chosen row shows its prices instead";
    EXPECT_TRUE(skills->LbHonorCost[1]->isVisible());
    // The chosen row sets the height: gems go 30 above its middle and honors 32 below. Row 2 at
    // 397 gives 427 and 365, and row 1 at 572 gives 602 and 540.
    EXPECT_EQ(skills->BtGemCost->getPosition(), engine::Vec2(1157, 427));
    EXPECT_EQ(skills->BtMoneyCost->getPosition(), engine::Vec2(1157, 365));
    ASSERT_TRUE(tap(skills->BtUpgradeSkill[0]));
    EXPECT_EQ(skills->BtGemCost->getPosition(), engine::Vec2(1157, 602));
    EXPECT_EQ(skills->BtMoneyCost->getPosition(), engine::Vec2(1157, 540));
    EXPECT_TRUE(shown(skills->BtUpgradeSkill[1])) << "the row chosen before gets its button back";
    EXPECT_FALSE(skills->BtUpgradeSkill[0]->isVisible());
    EXPECT_FALSE(skills->LbHonorCost[1]->isVisible());
}

// Every write of the screen under a store that refuses it: no level, skill
// or payment is shown that was not stored, the box says so, the log names
// it, and a later start with space again finds what was there.
enum class SkillPayPath { Honors, Gems, EarlyPurchase, TutorialUpgrade };
// A way to pay combined with the store that refuses it. The case names also tell the runs apart in
// the test output.
struct SkillRefusal {
    const char* name;
    SkillPayPath path;
    // Left empty, this stands for a full "db.db", as the cases named DbFull use it.
    RefusedWrite how;
};

class SkillsRefusedWrite : public SkillsScene, public ::testing::WithParamInterface<SkillRefusal> {};

TEST_P(SkillsRefusedWrite, ShowsNothingThatWasNotStored) {
    const SkillRefusal& c = GetParam();
    settings().setIntegerForKey(kUserHonors, 1000);
    settings().setIntegerForKey(kUserGems, 500);
    execute("UPDATE DataSkill SET SkillLv = 10, Unlock = 'No' WHERE ID = 30");  // KethariVyx3: Vyx4 offered
    const bool tour = c.path == SkillPayPath::TutorialUpgrade;
    SkillScene* skills = open("Tavik", tour ? 1 : 0);
    ASSERT_NE(skills, nullptr);
    if (tour) advance(2.8f);
    if (c.path == SkillPayPath::EarlyPurchase) {
        // With nine skills the offer of the fourth form is on the last page, six taps down.
        for (int i = 0; i < 6; ++i) ASSERT_TRUE(tap(skills->BtTapDown));
        ASSERT_TRUE(shown(skills->BtBuySkillVyx));
    } else {
        ASSERT_TRUE(tap(skills->BtUpgradeSkill[0]));
    }
    engine::MenuItemImage* pay = c.path == SkillPayPath::Gems            ? skills->BtGemCost
                                 : c.path == SkillPayPath::EarlyPurchase ? skills->BtBuySkillVyx
                                                                         : skills->BtMoneyCost;
    // Started before the payment so that the error line written during the refusal is caught.
    engine::LogRecorder log;
    // The result must be above 0, so a case cannot pass because nothing was refused.
    EXPECT_GT(UnderRefusingStore(c.how,
                                 [&] {
                                     ASSERT_TRUE(tap(pay));
                                     advance(0.4f);
                                 }),
              0);
    ExpectNotSavedBox(skills->Message);
    EXPECT_FALSE(skills->Message.Cancel->isVisible()) << "Ok alone";
    EXPECT_TRUE(skills->Message.Line2->isVisible());
    // The notice is no shortage and leads nowhere, so Ok stands alone in the middle.
    EXPECT_EQ(skills->Message.Ok->getPosition(), engine::Vec2(797, 294));
    EXPECT_EQ(skills->Money.LbHonors->getString(), "1000");
    EXPECT_EQ(skills->Money.LbGems->getString(), "500");
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 1000);
    EXPECT_EQ(settings().getIntegerForKey(kUserGems), 500);
    EXPECT_EQ(storedLv(24), 1);
    EXPECT_EQ(storedUnlock(31), "Yes");
    // The screen's own list must not run ahead of the database, or the next upgrade would start
    // from a level that was not stored.
    EXPECT_EQ(skills->ListSkillHero[0].SkillLv, 1);
    // The early purchase happens on the last page, where row 1 shows another skill, so the level
    // label is compared on the other paths alone.
    if (c.path == SkillPayPath::EarlyPurchase) {
        EXPECT_TRUE(shown(skills->BtBuySkillVyx)) << "still offered";
    } else {
        EXPECT_EQ(skills->LbSkillLv[0]->getString(), "Lv.1");
    }
    EXPECT_EQ(skills->TutSkill, tour ? 1 : 0) << "a lesson without its upgrade does not end";
    EXPECT_TRUE(LoggedErrorNaming(log, "SkillScene", "was not stored"));
    ASSERT_TRUE(tap(skills->Message.Ok));
    advance(0.2f);
    EXPECT_TRUE(runningIs<SkillScene>());

    // With space again a later start finds what was there.
    settings().close();
    // After the close the balance and the lesson's step have to come from what was stored and not
    // from values held in memory.
    skills = open("Tavik", settings().getIntegerForKey(kUserTutSkill));
    EXPECT_EQ(skills->Money.LbHonors->getString(), "1000");
    EXPECT_EQ(skills->LbSkillLv[0]->getString(), "Lv.1");
    EXPECT_EQ(settings().getIntegerForKey(kUserTutSkill), tour ? 1 : 0);
}

using Files = engine::test::FailingStore::Files;
using Kind = engine::test::FailingStore::Kind;
// A refusal by the settings alone is left out of this list because it ends differently: the
// upgrade is then already committed, as the next test shows.
INSTANTIATE_TEST_SUITE_P(
    EachWrite, SkillsRefusedWrite,
    ::testing::Values(SkillRefusal{"HonorsUpgradeWithDbFull", SkillPayPath::Honors, {}},
                      SkillRefusal{
                          "HonorsUpgradeWithDbBroken", SkillPayPath::Honors, {Files::GameDatabase, Kind::IoError}},
                      SkillRefusal{"HonorsUpgradeWithBothFull", SkillPayPath::Honors, {Files::Both}},
                      SkillRefusal{"GemsUpgradeWithDbFull", SkillPayPath::Gems, {}},
                      SkillRefusal{"GemsUpgradeWithBothFull", SkillPayPath::Gems, {Files::Both}},
                      SkillRefusal{"EarlyPurchaseWithDbFull", SkillPayPath::EarlyPurchase, {}},
                      SkillRefusal{"EarlyPurchaseWithBothFull", SkillPayPath::EarlyPurchase, {Files::Both}},
                      SkillRefusal{"TutorialsFreeUpgradeWithDbFull", SkillPayPath::TutorialUpgrade, {}}),
    RowName<SkillRefusal>);

// Only the settings refuse, after "db.db" committed the upgrade with the
// record of its payment: the skill is upgraded, and the screen shows the new
// level and the honors the record holds, as the next start stores them; the
// error line says the change is stored and its payment waits in "db.db".
TEST_F(SkillsScene, AnUpgradeWhosePaymentTheSettingsRefuseIsShownAsStoredAndPaidAtTheNextStart) {
    settings().setIntegerForKey(kUserHonors, 1000);
    // Read from the row so that the test follows the seeded price; at 100 honors the balance
    // afterwards is 900. The check below makes sure the purchase is not a shortage.
    const int price = std::stoi(query("SELECT UpgradeCost FROM DataSkill WHERE ID = 24"));
    ASSERT_LE(price, 1000);
    const std::string after = std::to_string(1000 - price);
    SkillScene* skills = open("Tavik", 0);
    ASSERT_NE(skills, nullptr);
    ASSERT_TRUE(tap(skills->BtUpgradeSkill[0]));
    engine::LogRecorder log;
    EXPECT_GT(UnderRefusingStore({Files::Settings},
                                 [&] {
                                     ASSERT_TRUE(tap(skills->BtMoneyCost));
                                     advance(0.4f);
                                 }),
              0);
    // Unlike the refusals above, the level has moved on in the database, so the screen must show
    // the upgrade and the reduced honors even though the settings did not take the payment.
    EXPECT_EQ(storedLv(24), 2);
    EXPECT_EQ(skills->LbSkillLv[0]->getString(), "Lv.2");
    EXPECT_EQ(skills->Money.LbHonors->getString(), after);
    engine::test::ExpectPaymentKeptForTheNextStart(log, "SkillScene", kUserHonors, 1000 - price,
                                                   [this](const std::string& sql) { return query(sql); });
    // A new screen has to show the same honors as before it was opened; the full 1000 here would
    // mean that the level was free.
    skills = open("Tavik", 0);
    ASSERT_NE(skills, nullptr);
    EXPECT_EQ(skills->Money.LbHonors->getString(), after);
    EXPECT_EQ(skills->LbSkillLv[0]->getString(), "Lv.2");
}

// The lesson's live buttons step by step: none while it opens, row 1's
// Upgrade alone when it points there, the honors price alone at the price
// step (the other rows' Upgrade are back on their rows but wait, so neither
// gems nor the free upgrade can go elsewhere), everything after its end.
TEST_F(SkillsScene, TheLessonLeavesOnlyItsTargetLive) {
    // Enough gems for several upgrades, so the gems price is refused below because of the lesson
    // and not for want of gems.
    settings().setIntegerForKey(kUserGems, 5000);
    SkillScene* skills = open("Tavik", 1);
    EXPECT_TRUE(live(*skills).empty());
    // Together with the 0.2 s further down this puts one look before and one after the target step
    // at 2.7 s.
    advance(2.6f);
    EXPECT_TRUE(live(*skills).empty()) << "before the target step at 2.7 s";
    advance(0.2f);
    EXPECT_EQ(live(*skills), std::vector<std::string>{"upgrade1"});
    ASSERT_TRUE(tap(skills->BtUpgradeSkill[0]));
    EXPECT_TRUE(skills->BtUpgradeSkill[1]->isVisible());
    EXPECT_EQ(live(*skills), std::vector<std::string>{"honors price"});
    // tap() gives false for a button that is not live. Row 2's Upgrade is visible at this point
    // but disabled, so visibility alone would not catch a mistake here.
    EXPECT_FALSE(tap(skills->BtUpgradeSkill[1]));
    EXPECT_FALSE(tap(skills->BtGemCost));
    EXPECT_EQ(settings().getIntegerForKey(kUserGems), 5000);
    ASSERT_TRUE(tap(skills->BtMoneyCost));
    EXPECT_EQ(storedLv(24), 2) << "the free upgrade goes to the row the lesson teaches";
    EXPECT_EQ(storedLv(25), 1);
    advance(0.3f);
    // There is no "up" at the start of the list, no "upgrade3" because row 3 holds a locked skill,
    // and no prices because the payment ended the choice.
    EXPECT_EQ(live(*skills),
              (std::vector<std::string>{"close", "down", "upgrade1", "upgrade2", "honors plate", "gems plate"}));
}

// The lesson's free upgrade refused by the store: the notice says so, no
// level and no lesson's end are stored, and after its Ok the lesson is back
// on row 1's Upgrade, the only live button, its hint and hand there; the
// retried upgrade ends the lesson once.
TEST_F(SkillsScene, ARefusedLessonUpgradeKeepsTheLesson) {
    SkillScene* skills = open("Tavik", 1);
    advance(2.8f);
    ASSERT_TRUE(tap(skills->BtUpgradeSkill[0]));
    {
        // The refusal lasts until the end of this block. Writes work again before Ok is touched,
        // so the retry further down can succeed.
        engine::test::FailingStore full(engine::test::FailingStore::Files::Both);
        ASSERT_TRUE(tap(skills->BtMoneyCost));
    }
    advance(0.4f);
    ExpectNotSavedBox(skills->Message);
    EXPECT_TRUE(live(*skills).empty()) << "nothing behind the notice";
    EXPECT_EQ(storedLv(24), 1);
    EXPECT_EQ(settings().getIntegerForKey(kUserTutSkill), 1);
    // Ok is touched twice before a frame runs, as by a quick double tap. The lesson must still
    // come back just once, on its first target.
    touchNode(skills->Message.Ok);
    touchNode(skills->Message.Ok);
    step();
    advance(0.3f);
    ASSERT_TRUE(runningIs<SkillScene>());
    EXPECT_EQ(live(*skills), std::vector<std::string>{"upgrade1"});
    EXPECT_EQ(skills->Tutorial.Hint->getString(), "Tap Here To Upgrade Hero Skill.");
    EXPECT_EQ(skills->Tutorial.Hand->getPosition(), DesignSize::Current().Point(1187, 542));
    EXPECT_EQ(skills->Tutorial.Target->getOpacity(), 255);
    ASSERT_TRUE(tap(skills->BtUpgradeSkill[0]));
    // The same two taps now succeed, which shows that the refused attempt left neither the row nor
    // the free price in a state that blocks a retry.
    ASSERT_TRUE(tap(skills->BtMoneyCost));
    EXPECT_EQ(storedLv(24), 2);
    EXPECT_EQ(settings().getIntegerForKey(kUserTutSkill), 0);
    skills = open("Tavik", settings().getIntegerForKey(kUserTutSkill));
    EXPECT_FALSE(skills->Tutorial.IsBuilt()) << "one free upgrade, not one per visit";
}

}  // namespace
