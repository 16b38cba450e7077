/*
 * Checks how the battle screen's buttons, covers, banners and panels react to hero state, by
 * setting fields on a live scene, calling one of its show or check methods, moving a simulated
 * clock with advance, and reading the nodes back. Most tests share a fixture that starts a story
 * battle and keeps its first hero; the wide effect test starts a battle in another mode itself.
 * The times passed to advance sit just before or just after a moment when something must change,
 * so they add up along a test and cannot be altered one at a time. Tests that loop over a table
 * reuse one scene, so they put back whatever the previous row may have changed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BattleSceneTest.h"
#include "battle/HudRules.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"

using namespace battle;

namespace {

// Each test gets a new fixture object and so a new battle; only the rows inside one test share
// state.
class HudPanels : public BattleSceneTest {
  protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // checked here before a battle is started on a half-built scene.
        if (HasFatalFailure()) return;
        battle = Start(ModeStory);
        ASSERT_NE(battle, nullptr);
        // at() throws on an empty roster instead of handing out a bad pointer.
        hero = battle->Heroes.at(0);
    }

    // Opens (or locks) the hero's second and third technique.
    void UnlockSkills(bool second, bool third) {
        // The list is edited as a local copy, so nothing reaches the hero until setDataHeroSkill
        // hands it back. The size check leaves only this helper when it fails; the calling test
        // carries on.
        std::vector<DataSkill> skills = hero->getDataHeroSkill();
        ASSERT_GE(skills.size(), 3u);
        // The flag reads backwards: "No" makes the technique usable and "Yes" locks it. With
        // second true and 67 ki, the second button comes up enabled.
        skills[1].Unlock = second ? "No" : "Yes";
        skills[2].Unlock = third ? "No" : "Yes";
        hero->setDataHeroSkill(skills);
    }

    // Both pointers are filled in by SetUp and are not deleted by the fixture.
    GameScene* battle = nullptr;
    Character* hero = nullptr;
};

}  // namespace

TEST_F(HudPanels, SkillMenuCoversShowTheMissingKiWithATwentyPercentFloor) {
    struct Case {
        float ki;
        bool second, third;
        float coverB, coverC;
        bool enabledB, enabledC;
    };
    const Case cases[] = {
        {60.0f, true, true, 20.0f, 40.0f, false, false},   {66.5f, true, true, 0.25f, 33.5f, false, false},
        {67.0f, true, true, 0.0f, 33.0f, true, false},     {99.5f, true, true, 0.0f, 0.5f, true, false},
        {100.0f, true, true, 0.0f, 0.0f, true, true},      {100.0f, false, false, 100.0f, 100.0f, false, false},
        {0.0f, false, true, 100.0f, 100.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ki " << c.ki << " unlocked " << c.second << c.third);
        // Covers go back to full and all three buttons to disabled before each row, so an enabled
        // button or a smaller cover can only come from the ShowMenuSkill call below.
        battle->SkillBCool->setPercentage(100.0f);
        battle->SkillCCool->setPercentage(100.0f);
        battle->Holds.Own(battle->BtSkillB, false);
        battle->Holds.Own(battle->BtSkillC, false);
        battle->Holds.Own(battle->BtSkillA, false);
        UnlockSkills(c.second, c.third);
        hero->BarKi->setPercentage(c.ki);

        battle->ShowMenuSkill(true);
        EXPECT_TRUE(battle->BtSkillA->isVisible());
        EXPECT_TRUE(battle->BtSkillA->isEnabled()) << "the first technique is always offered";
        EXPECT_FLOAT_EQ(battle->SkillBCool->getPercentage(), c.coverB);
        EXPECT_FLOAT_EQ(battle->SkillCCool->getPercentage(), c.coverC);
        EXPECT_EQ(battle->BtSkillB->isEnabled(), c.enabledB);
        EXPECT_EQ(battle->BtSkillC->isEnabled(), c.enabledC);
        // A cover is visible exactly when its button is disabled, so a usable technique has no
        // cover left over it.
        EXPECT_EQ(battle->SkillBCool->isVisible(), !c.enabledB);
        EXPECT_EQ(battle->SkillCCool->isVisible(), !c.enabledC);
    }
}

// The second technique's place (1077, 254) is home for the whole menu. On opening, the first moves
// by (+160, +50) and the third by (-40, -160), while the second stays put. At 50 ki the third is
// still short of its cost, which shows that unusable techniques are laid out too.
TEST_F(HudPanels, SkillMenuOpensOutwardAndClosesBackHome) {
    hero->BarKi->setPercentage(50.0f);
    battle->ShowMenuSkill(true);
    advance(0.12f);
    EXPECT_EQ(battle->BtSkillA->getPosition(), engine::Vec2(1237, 304));
    EXPECT_EQ(battle->BtSkillC->getPosition(), engine::Vec2(1037, 94));
    // The cover has to travel with its button, or it would be left at home while the button sits
    // elsewhere.
    EXPECT_EQ(battle->SkillCCool->getPosition(), engine::Vec2(1037, 94));
    EXPECT_EQ(battle->BtSkillB->getPosition(), engine::Vec2(1077, 254));
    EXPECT_EQ(battle->BtSkillA->getOpacity(), 255);

    battle->ShowMenuSkill(false);
    advance(0.1f);
    EXPECT_TRUE(battle->BtSkillA->isVisible()) << "the buttons wait 0.1 s before they fade";
    advance(0.1f);
    // The casts give the braced list a single element type, which the loop needs because buttons
    // and covers are of different classes. Covers must go home as well, so that the next opening
    // starts from the same place.
    for (engine::Node* node :
         {static_cast<engine::Node*>(battle->BtSkillA), static_cast<engine::Node*>(battle->BtSkillB),
          static_cast<engine::Node*>(battle->BtSkillC), static_cast<engine::Node*>(battle->SkillBCool),
          static_cast<engine::Node*>(battle->SkillCCool)}) {
        EXPECT_FALSE(node->isVisible());
        EXPECT_EQ(node->getPosition(), engine::Vec2(1077, 254));
    }
}

// Steps 12 to 15 map to buttons 0 to 3, and each needs a long enough chain: step 13 shows nothing
// with a maximum of 3 but its button with 4. Step 15 also needs the combo bar at 100, so 99 shows
// nothing. Step 11 shows nothing even with the longest chain and a full bar.
TEST_F(HudPanels, ComboButtonByChainStepAndLength) {
    engine::MenuItemImage* const buttons[] = {battle->BtCombo1, battle->BtCombo2, battle->BtCombo3,
                                              battle->BtComboSpec};
    struct Case {
        int state, maxCombo;
        float bar;
        int shown;  // index into buttons, -1 none
    };
    const Case cases[] = {{12, 3, 0, 0},   {13, 3, 0, -1},  {13, 4, 0, 1},   {14, 5, 0, 2},
                          {15, 6, 99, -1}, {15, 6, 100, 3}, {11, 6, 100, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " max " << c.maxCombo << " bar " << c.bar);
        // Clears the button of the previous row, which would otherwise still be within its display
        // time.
        battle->ShowComboBt(false, 0);
        hero->setcomboState(c.state);
        hero->setMaxCombo(c.maxCombo);
        hero->BarCombo->setPercentage(c.bar);
        battle->ShowComboBt(true, 255);
        for (int i = 0; i < 4; ++i) {
            // With shown at -1 no index matches, so all four buttons must be hidden and disabled.
            // No time is advanced first: both flags have to be right as soon as the call returns.
            EXPECT_EQ(buttons[i]->isVisible(), i == c.shown) << "button " << i;
            EXPECT_EQ(buttons[i]->isEnabled(), i == c.shown) << "button " << i;
        }
        if (c.shown >= 0) {
            // The four buttons share one spot, the same one the third technique takes in the open
            // menu, so two showing at once would overlap.
            EXPECT_EQ(buttons[c.shown]->getPosition(), engine::Vec2(1037, 94));
        }
    }
}

// A combo button is shown 1.75 s and live until its fade-out begins.
TEST_F(HudPanels, AComboButtonLivesOneSeventyFiveAndALongerChainReplacesIt) {
    // Sets up an enemy attack with the guard button up. Offering a combo must end that attack and
    // disable the guard at once, while the guard's picture may take up to 0.07 s to go.
    battle->Gate.BeginEnemyAttack();
    battle->BtDef->setVisible(true);
    battle->Holds.Own(battle->BtDef, true);
    hero->setcomboState(12);
    hero->setMaxCombo(6);
    battle->ShowComboBt(true, 255);
    EXPECT_FALSE(battle->IsEnemyAttack());
    EXPECT_FALSE(battle->BtDef->isEnabled());
    advance(0.07f);
    EXPECT_FALSE(battle->BtDef->isVisible());

    advance(1.15f);  // 1.22 s: shown and live until its fade-out begins at 1.25 s
    EXPECT_TRUE(battle->BtCombo1->isVisible());
    EXPECT_TRUE(battle->BtCombo1->isEnabled());
    advance(0.45f);  // 1.67 s: still fading out, and no longer live
    EXPECT_TRUE(battle->BtCombo1->isVisible());
    EXPECT_FALSE(battle->BtCombo1->isEnabled());
    advance(0.1f);  // 1.77 s
    EXPECT_FALSE(battle->BtCombo1->isVisible());
    EXPECT_FALSE(battle->BtCombo1->isEnabled());

    // The chain step is still 12, so the first button comes back with a fresh life. Half a second
    // later step 13 replaces it, and the old button must be hidden with opacity 0 in the same
    // call, not faded out.
    battle->ShowComboBt(true, 255);
    advance(0.5f);
    hero->setcomboState(13);
    battle->ShowComboBt(true, 255);
    EXPECT_FALSE(battle->BtCombo1->isVisible());
    EXPECT_EQ(battle->BtCombo1->getOpacity(), 0);
    EXPECT_TRUE(battle->BtCombo2->isVisible());
    // The first button's timer had 1.25 s left when it was replaced. If it still ran, or were
    // shared, the second button would be gone by now; it leaves between 1.7 s and 1.8 s after its
    // own start.
    advance(1.7f);
    EXPECT_TRUE(battle->BtCombo2->isVisible()) << "the new button has a life of its own";
    advance(0.1f);
    EXPECT_FALSE(battle->BtCombo2->isVisible());
}

// Only the call with false acts: it hides all six marks and gives those at index 3 to 5 the
// picture F.png and scale 0.37 again. The test checks nothing but visibility for the first three.
TEST_F(HudPanels, ActionBarResetHidesAllAndRestoresTheLastThree) {
    // Every mark gets a picture and scale that differ from the expected ones, so the reset has
    // something to undo.
    for (engine::Sprite* mark : battle->ActionBar) {
        mark->setVisible(true);
        mark->setTexture("C.png");
        mark->setScale(2.0f);
    }
    battle->ShowActionBar(true);
    EXPECT_TRUE(battle->ActionBar[0]->isVisible()) << "showing does nothing";
    battle->ShowActionBar(false);
    for (size_t i = 0; i < battle->ActionBar.size(); ++i) {
        EXPECT_FALSE(battle->ActionBar[i]->isVisible());
        if (i >= 3) {
            EXPECT_EQ(battle->ActionBar[i]->getResourceName(), "F.png");
            EXPECT_FLOAT_EQ(battle->ActionBar[i]->getScaleX(), 0.37f);
        }
    }
}

// The skill button needs at least 33 ki and no round change in progress: 32.5 hides it, and so
// does a round change at 50. The ki cover blinks only with 100 ki and an open form, so the last
// row, full but with the form closed, shows the skill button alone.
TEST_F(HudPanels, SkillButtonAndTransformationSignalAfterTheKiButtonFadesIn) {
    struct Case {
        float ki;
        bool nextRound;
        bool formOpen;
        bool skillShown, blinks;
    };
    const Case cases[] = {{33.0f, false, false, true, false},
                          {32.5f, false, true, false, false},
                          {50.0f, true, false, false, false},
                          {100.0f, false, true, true, true},
                          {100.0f, false, false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ki " << c.ki << " round change " << c.nextRound << " form " << c.formOpen);
        // The fourth row leaves the cover visible with actions running. Without this reset the
        // fifth row, which expects no blinking, would inherit them.
        battle->BtSkill->setVisible(false);
        battle->KiCoolDown->stopAllActions();
        battle->KiCoolDown->setVisible(false);
        std::vector<DataSkill> skills = hero->getDataHeroSkill();
        ASSERT_GT(skills.size(), 4u);
        // The form is governed by the fifth entry of the skill list, with the same reversed flag
        // as in UnlockSkills.
        skills[4].Unlock = c.formOpen ? "No" : "Yes";
        hero->setDataHeroSkill(skills);
        hero->BarKi->setPercentage(c.ki);
        // The gate keeps its state between rows, so it is set explicitly either way.
        if (c.nextRound)
            battle->Gate.BeginRoundChange();
        else
            battle->Gate.EndRoundChange();

        battle->CheckMenuSkillAndTrans();
        EXPECT_TRUE(battle->BtKi->isVisible());
        advance(0.15f);
        EXPECT_FALSE(battle->BtSkill->isVisible()) << "the skill button shows 0.2 s after the call";
        advance(0.07f);
        EXPECT_EQ(battle->BtSkill->isVisible(), c.skillShown);
        EXPECT_EQ(battle->KiCoolDown->isVisible(), c.blinks);
        // Visibility alone would also pass for a cover that stands still; a running action shows
        // that it is being animated.
        EXPECT_EQ(battle->KiCoolDown->getNumberOfRunningActions() > 0, c.blinks);
    }
}

// Hiding takes the attack and ki buttons off the screen, but the ki cover stays visible at opacity
// 0, so its visible flag does not tell whether a player can see it.
TEST_F(HudPanels, ActionButtonsGoAndComeBack) {
    battle->ShowActionButton(false);
    advance(0.12f);
    EXPECT_FALSE(battle->BtAttack->isVisible());
    EXPECT_FALSE(battle->BtAttack->isEnabled());
    EXPECT_FALSE(battle->BtKi->isVisible());
    EXPECT_TRUE(battle->KiCoolDown->isVisible()) << "the ki cover only fades";
    EXPECT_EQ(battle->KiCoolDown->getOpacity(), 0);

    battle->ShowActionButton(true);
    advance(0.12f);
    EXPECT_TRUE(battle->BtAttack->isVisible());
    EXPECT_TRUE(battle->BtAttack->isEnabled());
    EXPECT_EQ(battle->BtAttack->getOpacity(), 255);
    EXPECT_TRUE(battle->BtKi->isVisible());
}

// Pausing has two stages. The panel appears at once, but fighters and scene freeze only between
// 0.15 s and 0.22 s later, when the panel is up. Resuming is the reverse: the battle runs again
// immediately while the panel takes up to 0.17 s to close.
TEST_F(HudPanels, PauseFreezesWhenThePanelIsUpAndResumes) {
    Character* fallen = battle->Enemies[1];
    fallen->setheroActionState(HeroStateDead);
    hero->setcomboState(12);
    battle->ShowComboBt(true, 255);
    // A hidden button with its enabled flag set, as a contrast to the visible combo button: the
    // pause must disable the latter and leave this one alone.
    battle->BtSkillA->setVisible(false);
    battle->Holds.Own(battle->BtSkillA, true);
    battle->BtPause->setVisible(true);
    battle->Holds.Own(battle->BtPause, true);

    battle->ShowPauseMenu(true);
    EXPECT_TRUE(battle->BgPause->isVisible());
    EXPECT_TRUE(battle->BgPauseMessage->isVisible());
    advance(0.15f);
    EXPECT_FALSE(battle->IsPauseGame()) << "the battle runs on while the panel opens";
    EXPECT_FALSE(battle->LbPause->isVisible());
    EXPECT_FALSE(hero->isPaused());
    advance(0.07f);
    EXPECT_TRUE(battle->IsPauseGame());
    EXPECT_TRUE(battle->isPaused());
    EXPECT_TRUE(hero->isPaused());
    EXPECT_TRUE(battle->Enemies[0]->isPaused());
    EXPECT_FALSE(fallen->isPaused()) << "a dead fighter stays as it is";
    EXPECT_TRUE(battle->LbPause->isVisible());
    EXPECT_FLOAT_EQ(battle->BgPauseMessage->getScaleY(), 0.9f);
    EXPECT_FALSE(battle->BtPause->isVisible());
    EXPECT_FALSE(battle->BtPause->isEnabled());
    for (engine::MenuItemImage* button : {battle->BtResume, battle->BtReplay, battle->BtHome}) {
        EXPECT_TRUE(button->isVisible());
        EXPECT_TRUE(button->isEnabled());
    }
    EXPECT_FALSE(battle->BtCombo1->isEnabled()) << "visible buttons are disabled while paused";
    EXPECT_TRUE(battle->BtSkillA->isEnabled()) << "a hidden button keeps its flag";

    // Nothing is advanced before the checks that follow, so the running battle, the pause button
    // and the combo button must all be back when the call returns. The background alone is still
    // expected on screen.
    battle->ShowPauseMenu(false);
    EXPECT_FALSE(battle->IsPauseGame());
    EXPECT_FALSE(battle->isPaused());
    EXPECT_FALSE(hero->isPaused());
    EXPECT_FALSE(battle->LbPause->isVisible());
    EXPECT_TRUE(battle->BtPause->isVisible());
    EXPECT_TRUE(battle->BtPause->isEnabled());
    EXPECT_FALSE(battle->BtResume->isVisible());
    EXPECT_TRUE(battle->BtCombo1->isEnabled());
    EXPECT_TRUE(battle->BgPause->isVisible());
    advance(0.17f);
    EXPECT_FALSE(battle->BgPause->isVisible());
    EXPECT_FALSE(battle->BgPauseMessage->isVisible());
    // The message box is flattened to zero height again, ready to grow to 0.9 at the next opening.
    EXPECT_FLOAT_EQ(battle->BgPauseMessage->getScaleY(), 0.0f);
}

// Whichever choice button the battle shows when it is paused, the panel
// holds it: no finger reaches it behind the panel, and Resume gives it back.
TEST_F(HudPanels, ThePauseHoldsEveryChoiceButtonTheBattleShows) {
    struct Row {
        const char* RowName;
        engine::MenuItemImage* button;
    };
    const Row rows[] = {
        {"skill A", battle->BtSkillA},      {"skill B", battle->BtSkillB},
        {"skill C", battle->BtSkillC},      {"special combo", battle->BtComboSpec},
        {"combo 1", battle->BtCombo1},      {"combo 2", battle->BtCombo2},
        {"combo 3", battle->BtCombo3},      {"higher form", battle->BtHighTrans},
        {"lower form", battle->BtLowTrans}, {"guard", battle->BtDef},
    };
    // The pause button is put in its in-battle state once; resuming restores it for the rows that
    // follow.
    battle->BtPause->setVisible(true);
    battle->Holds.Own(battle->BtPause, true);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.RowName);
        engine::MenuItemImage* button = row.button;
        // Stops any animation left on the button, which could otherwise hide or fade it in the
        // middle of the row.
        button->stopAllActions();
        button->setVisible(true);
        button->setOpacity(255);
        battle->Holds.Own(button, true);
        // Without this precondition, the later check that the button is out of reach would pass
        // for one that was never reachable.
        ASSERT_TRUE(engine::IsReachable(*button));
        battle->ShowPauseMenu(true);
        // Long enough for the freeze, which comes within 0.22 s of opening the panel.
        advance(0.25f);
        ASSERT_TRUE(battle->IsPauseGame());
        EXPECT_FALSE(engine::IsReachable(*button)) << "live behind the pause panel";
        battle->ShowPauseMenu(false);
        EXPECT_TRUE(engine::IsReachable(*button)) << "Resume gives it back";
        // Lets the panel finish closing before the next row opens it again; the button is then put
        // away so that it does not stay up for the next row.
        advance(0.2f);
        button->setVisible(false);
        battle->Holds.Own(button, false);
    }
}

// The buttons the pause leaves enabled (attack, ki, the skill menu) answer
// no finger behind the panel: the hero stays as it stood, nothing charges
// and no menu opens; once the attack's own 0.22 s lockout has run on the
// resumed screen, it strikes again.
TEST_F(HudPanels, ThePausedBattleHearsNoneOfTheButtonsThePanelLeavesEnabled) {
    battle->Gate.FreezeEnemies();
    advance(2.5f);  // the intro hands control over at 2.3 s
    // 50 ki is above the 33 the skill button needs, and far enough below 100 that a charge getting
    // through the panel would show in the bar.
    hero->BarKi->setPercentage(50.0f);
    battle->CheckMenuSkillAndTrans();
    // The skill button appears 0.2 s after the check, so this wait makes it a real target for the
    // touches behind the panel.
    advance(0.3f);
    ASSERT_TRUE(engine::IsReachable(*battle->BtAttack));
    ASSERT_TRUE(battle->BtSkill->isVisible());
    battle->ShowPauseMenu(true);
    advance(0.25f);
    ASSERT_TRUE(battle->IsPauseGame());
    // Read once the pause has taken hold, so any difference afterwards comes from the touches and
    // not from the time before the freeze.
    const int state = hero->getheroActionState();
    touchNode(battle->BtAttack);
    touchNode(battle->BtSkill);
    engine::EventDispatcher& touches = *director()->getEventDispatcher();
    // Press and release are sent separately so that the finger stays down while time passes; both
    // use the same touch number so that they form one hold.
    touches.touchBegan(battle->BtKi->getPosition(), 1);  // a ki charge held for half a second
    advance(0.5f);
    touches.touchEnded(battle->BtKi->getPosition(), 1);
    EXPECT_EQ(hero->getheroActionState(), state);
    EXPECT_FLOAT_EQ(hero->BarKi->getPercentage(), 50.0f);
    EXPECT_FALSE(battle->BtSkillA->isVisible()) << "no skill menu behind the panel";
    battle->ShowPauseMenu(false);
    advance(0.25f);  // the press behind the panel held the attack for 0.22 s of the running screen
    ASSERT_TRUE(touchNode(battle->BtAttack));
    EXPECT_NE(hero->getheroActionState(), state) << "the attack strikes once the battle runs";
}

TEST_F(HudPanels, NarrowEffectUsesOneBandAndTwoStrips) {
    // Noted before the effect starts, because the narrow form sets the height of the band and
    // strips but must leave their horizontal place alone.
    const float stripX = battle->SpecEffect1->getPositionX();
    battle->ShowEffectSkill(true, 300.0f);
    EXPECT_FLOAT_EQ(battle->SpecialBg1->getPositionY(), 300.0f);
    EXPECT_FLOAT_EQ(battle->SpecEffect2->getPositionY(), 300.0f);
    EXPECT_FLOAT_EQ(battle->SpecEffect1->getPositionX(), stripX);
    // Positions are set within the call, but the dark background and the strips come in only once
    // the band has opened to 0.3.
    EXPECT_FALSE(battle->BgBlackSkill->isVisible());
    advance(0.07f);
    EXPECT_FLOAT_EQ(battle->SpecialBg1->getScaleY(), 0.3f);
    EXPECT_TRUE(battle->BgBlackSkill->isVisible());
    EXPECT_TRUE(battle->SpecEffect1->isVisible());
    EXPECT_TRUE(battle->SpecEffect2->isVisible());

    // Closing runs in the other order: background and strips vanish at once, and the band stays
    // visible until it has shrunk.
    battle->ShowEffectSkill(false, 0.0f);
    EXPECT_FALSE(battle->BgBlackSkill->isVisible());
    EXPECT_FALSE(battle->SpecEffect1->isVisible());
    EXPECT_TRUE(battle->SpecialBg1->isVisible());
    advance(0.07f);
    EXPECT_FALSE(battle->SpecialBg1->isVisible());
}

// The strips start at the hero's x shifted by the straight-line distance to the enemy, towards the
// side given by the hero's -1. Offsets of 300 and 400 make a distance of 500, so the first strip
// lies at 900 - 500 = 400, and the others follow in steps of 1456: 1856, 3312 and 4768.
TEST_F(BattleSceneTest, WideEffectLinesTheStripsUpFromTheEnemysSide) {
    GameScene* battle = Start(ModeFree);
    ASSERT_NE(battle, nullptr);
    Character* hero = battle->Heroes[0];
    hero->setPosition(900.0f, 200.0f);
    hero->setHuongHero(-1);
    battle->Enemies[0]->setPosition(1200.0f, 600.0f);  // 500 away
    battle->ShowEffectSkill(true, 250.0f);
    const float xs[] = {400.0f, 400.0f + 1456.0f, 400.0f + 2 * 1456.0f, 400.0f + 3 * 1456.0f};
    engine::Sprite* strips[] = {battle->SpecEffect1, battle->SpecEffect2, battle->SpecEffect3, battle->SpecEffect4};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(strips[i]->getPositionX(), xs[i]) << i;
        EXPECT_FLOAT_EQ(strips[i]->getPositionY(), 250.0f) << i;
    }
    advance(0.07f);
    EXPECT_TRUE(battle->SpecialBg2->isVisible());
    // The same -1 mirrors the wide band, which is why its horizontal scale is negative.
    EXPECT_FLOAT_EQ(battle->SpecialBg2->getScaleX(), -1.1f);
    EXPECT_TRUE(battle->SpecEffect4->isVisible());

    // With the roster empty there is no distance to measure, so the shift is zero, and the call
    // must cope without an enemy.
    battle->Roster.ClearEnemies();
    battle->ShowEffectSkill(true, 250.0f);
    EXPECT_FLOAT_EQ(battle->SpecEffect1->getPositionX(), hero->getPositionX())
        << "no enemy: the strips start at the hero";
}

// The name reaches its place within 0.25 s and the bar behind it is full by 0.65 s. Closing has to
// restore scale 20 and an empty bar, or the next banner would start from its end state and have
// nothing to animate.
TEST_F(HudPanels, SkillNameBannerSlamsInAndGoesBackToScaleTwenty) {
    battle->ShowNameSkill(true);
    EXPECT_TRUE(battle->LbNameSkill->isVisible());
    advance(0.25f);
    EXPECT_EQ(battle->LbNameSkill->getPosition(), engine::Vec2(667, 504));
    advance(0.4f);
    EXPECT_FLOAT_EQ(battle->SkillNameBar->getPercentage(), 100.0f);

    battle->ShowNameSkill(false);
    advance(0.32f);
    EXPECT_FALSE(battle->LbNameSkill->isVisible());
    EXPECT_FLOAT_EQ(battle->LbNameSkill->getScaleX(), 20.0f);
    EXPECT_FLOAT_EQ(battle->SkillNameBar->getPercentage(), 0.0f);
}

// No time is advanced before these checks, so they describe the screen before its opening
// animations. Several nodes are already visible yet cannot be seen, as they have scale 0 or
// opacity 0; the visible flag alone says little here.
TEST_F(HudPanels, StartStatesOfTheHud) {
    EXPECT_TRUE(battle->BtAttack->isVisible());
    EXPECT_TRUE(battle->BtAttack->isEnabled());
    EXPECT_FLOAT_EQ(battle->BtAttack->getScaleX(), 0.0f);
    EXPECT_TRUE(battle->GamePad->isVisible());
    EXPECT_FLOAT_EQ(battle->GamePad->getScaleX(), 0.0f);
    EXPECT_EQ(battle->GamePad->getLocalZOrder(), 9999);
    EXPECT_EQ(battle->PadButton->getLocalZOrder(), 9998);
    EXPECT_TRUE(battle->ImgBattle->isVisible());
    EXPECT_EQ(battle->ImgBattle->getOpacity(), 0);
    EXPECT_TRUE(battle->SpecialBg1->isVisible());
    EXPECT_FLOAT_EQ(battle->SpecialBg1->getScaleY(), 0.0f);
    EXPECT_FALSE(battle->BtPause->isVisible());
    EXPECT_FALSE(battle->BtPause->isEnabled());
    EXPECT_FLOAT_EQ(battle->SkillBCool->getPercentage(), 100.0f);
    EXPECT_EQ(battle->ActionBar.size(), 6u);
    EXPECT_EQ(battle->ActionBar[5]->getResourceName(), "C.png");
    // The count is anchored at its right edge and the word at its left, so each grows away from
    // the other and a longer number does not run into the word.
    EXPECT_EQ(battle->LbHitCount->getAnchorPoint(), engine::Vec2(1.0f, 0.5f));
    EXPECT_EQ(battle->LbHits->getAnchorPoint(), engine::Vec2(0.0f, 0.5f));
    // The pause panel lies under the HUD menu at the same depth.
    const auto& children = battle->getChildren();
    // Gives a node's place in the child list; a node that is not a child yields the size of the
    // list, which is larger than any real place.
    const auto indexOf = [&children](const engine::Node* node) {
        return std::find(children.begin(), children.end(), node) - children.begin();
    };
    EXPECT_LT(indexOf(battle->BgPauseMessage), indexOf(battle->MenuGame));
    const std::string graph = dump();
    for (const char* picture : {"Battle.png", "GamePad.png", "F.png", "PauseBt.png", "BgMessage.png"}) {
        EXPECT_NE(graph.find(picture), std::string::npos) << picture;
    }

    // Brings the pad from scale 0 to its playing size of 0.7 and puts the stick at its centre, the
    // rest position from which a move is made.
    battle->ResetMovePad();
    advance(0.16f);
    EXPECT_FLOAT_EQ(battle->GamePad->getScaleX(), 0.7f);
    EXPECT_EQ(battle->PadButton->getPosition(), battle->GamePad->getPosition());
}
