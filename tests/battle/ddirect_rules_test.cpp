/*
 * Pins the tip a waiting screen shows and the place it sends the player next, without building a
 * scene. Hero level and game mode pick one of three tip tables, a drawn number picks the entry,
 * and the tutorial step can override that number at level 20 and below. The first test goes
 * through ChooseTip, which joins these steps; the next two call TipTableFor, TipDrawMax and TipOf
 * directly to cover whole tables and numbers beyond them. The last one checks the hand-over, where
 * the end of a battle outranks the mode.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "battle/DDirectRules.h"
#include "common/SettingsKeys.h"

namespace {

// Differs from kCombo by the space before the question mark. The long table uses this spelling and
// the other two use kCombo. Texts are compared exactly, so merging the two constants would break
// cases.
constexpr char kComboLong[] = "Tips : Do You Know Unlock Combo ?";
constexpr char kCombo[] = "Tips : Do You Know Unlock Combo?";
constexpr char kControl[] = "Tips : Do You Know How To Controll Hero?";

TEST(DDirectRules, ChoiceByLevelModeTutorialStepAndDraw) {
    struct Case {
        int level, mode, step, drawn;
        std::string text;
        TipPanel panel;
        float seconds;
    };
    const Case cases[] = {
        // Long table: above level 20, the tutorial step is not consulted.
        {21, ModeStory, 0, 0, "Tips : Use COMBO Attack To Easy Finish Enemy!", TipPanel::None, 0},
        {21, ModeStory, MainTutorialStep::Battle, 1, "Tips : Upgrade Rare Items Are Better Than Normal Items!",
         TipPanel::None, 0},
        {40, ModeFree, 0, 3, "Tips : Play Store Mode To Unlock New Maps!", TipPanel::None, 0},
        {21, ModeBoss6, 0, 9, "Tips : If Hero Have More Ki,Skills Have More Damage!", TipPanel::None, 0},
        {21, ModeStory, 0, 10, kComboLong, TipPanel::Combo, 6},
        {21, ModeArena, 0, 11, kComboLong, TipPanel::Combo, 6},
        {21, ModeStory, MainTutorialStep::Battle, 12, kControl, TipPanel::Control, 6},
        {21, ModeTeam, 0, 12, kComboLong, TipPanel::Combo, 6},
        {21, ModeTeam, MainTutorialStep::Battle, 13, "Tips : Only Tavik And Drasko Can Tranform To Vyx4 And Vyx5!",
         TipPanel::Transform, 6.5f},
        {21, ModeSurvival, 0, 14, kComboLong, TipPanel::Combo, 6},
        // Team table: level 20 or less in mode 8; step 5 forces n = 3.
        {20, ModeTeam, 0, 1, "Tips : Rare Items Are Better Than Normal Items!", TipPanel::None, 0},
        {20, ModeTeam, 0, 2, "Tips : Hero Is More Expensive More Stronger!", TipPanel::None, 0},
        {20, ModeTeam, 0, 4, kCombo, TipPanel::Combo, 6},
        {20, ModeTeam, MainTutorialStep::Battle, 0, kCombo, TipPanel::Combo, 6},
        // Short table: level 20 or less in every other mode (and mode 0).
        {20, ModeStory, MainTutorialStep::Battle, 0, kControl, TipPanel::Control, 6},
        {1, ModeBoss1, MainTutorialStep::Battle, 6, kControl, TipPanel::Control, 6},
        {1, ModeStory, MainTutorialStep::FightPressed, 0, "Tips : Use COMBO Attack To Easy Finish Enemy!",
         TipPanel::None, 0},
        {1, ModeArena, 0, 3, kControl, TipPanel::Control, 6},
        {1, ModeStoryTwo, 0, 4, "Tips : Do You Know How To Defence Skills?", TipPanel::DefSkill, 6},
        {1, ModeNone, 0, 5, kCombo, TipPanel::Combo, 6},
        {1, ModeFree, 0, 6, kCombo, TipPanel::Combo, 6},
    };
    for (const Case& c : cases) {
        const Tip tip = ChooseTip(c.level, c.mode, c.step, c.drawn);
        SCOPED_TRACE(testing::Message() << "level " << c.level << " mode " << c.mode << " step " << c.step << " n "
                                        << c.drawn);
        EXPECT_EQ(tip.Text, c.text);
        EXPECT_EQ(tip.Panel, c.panel);
        EXPECT_FLOAT_EQ(tip.PanelSeconds, c.seconds);
        // The note belongs to the transformation tip alone, so a note on another tip fails just as
        // an empty one does here.
        EXPECT_EQ(tip.Note.empty(), c.panel != TipPanel::Transform);
    }
    // The loop tries draw 13 in team mode; story mode has to reach the same note, and its wording
    // is checked here.
    EXPECT_EQ(ChooseTip(21, ModeStory, 0, 13).Note, "You Need Full 100% Ki To TransForm Vyx.");
}

// The odds the tables give over their whole draw.
TEST(DDirectRules, PanelsOverTheWholeDraw) {
    struct Case {
        int level, mode;
        // Size of the draw counting 0, so the largest number plus one.
        int draws;
        std::map<TipPanel, int> panels;
    };
    const Case cases[] = {
        {21,
         ModeStory,
         15,
         {{TipPanel::None, 10}, {TipPanel::Combo, 3}, {TipPanel::Control, 1}, {TipPanel::Transform, 1}}},
        {21, ModeTeam, 15, {{TipPanel::None, 10}, {TipPanel::Combo, 4}, {TipPanel::Transform, 1}}},
        {20, ModeTeam, 5, {{TipPanel::None, 3}, {TipPanel::Combo, 2}}},
        {20, ModeFree, 7, {{TipPanel::None, 3}, {TipPanel::Combo, 2}, {TipPanel::Control, 1}, {TipPanel::DefSkill, 1}}},
    };
    for (const Case& c : cases) {
        const TipTable table = TipTableFor(c.level, c.mode);
        EXPECT_EQ(TipDrawMax(table) + 1, c.draws) << c.level << "/" << c.mode;
        std::map<TipPanel, int> counted;
        // A key appears in counted when its panel first turns up, and map equality compares keys
        // as well as counts. A panel that a table cannot give must therefore be left out of the
        // expected map, not listed with 0. At level 21, story mode gives Control once, at 12; team
        // mode turns that draw into Combo, which raises its count from 3 to 4.
        for (int n = 0; n <= TipDrawMax(table); ++n) ++counted[TipOf(table, n, c.mode).Panel];
        EXPECT_EQ(counted, c.panels) << c.level << "/" << c.mode;
    }
}

TEST(DDirectRules, NumbersOutsideATableGiveItsFirstTip) {
    for (TipTable table : {TipTable::Long, TipTable::Team, TipTable::Short}) {
        // One below and one above the range, so -1 and 5 for the team table. Both fall back to
        // entry 0.
        for (int n : {-1, TipDrawMax(table) + 1}) {
            EXPECT_EQ(TipOf(table, n, ModeStory).Text, "Tips : Use COMBO Attack To Easy Finish Enemy!");
            EXPECT_EQ(TipOf(table, n, ModeStory).Panel, TipPanel::None);
        }
    }
}

TEST(DDirectRules, HandOver) {
    struct Case {
        bool endgame;
        int mode;
        DDirectExit exit;
    };
    // A finished battle leads to the result screen whatever the mode, even with none stored.
    // Otherwise team mode has its own exit, the other battle modes share one, and ModeNone or a
    // negative number goes home.
    const Case cases[] = {
        {true, ModeStory, DDirectExit::ResultScreen}, {true, ModeTeam, DDirectExit::ResultScreen},
        {true, ModeNone, DDirectExit::ResultScreen},  {false, ModeStory, DDirectExit::Battle},
        {false, ModeArena, DDirectExit::Battle},      {false, ModeBoss1, DDirectExit::Battle},
        {false, ModeBoss6, DDirectExit::Battle},      {false, ModeTeam, DDirectExit::TeamBattle},
        {false, ModeNone, DDirectExit::Home},         {false, -3, DDirectExit::Home},
    };
    for (const Case& c : cases) EXPECT_EQ(HandOverFor(c.endgame, c.mode), c.exit) << c.endgame << "/" << c.mode;
}

}  // namespace
