#pragma once

#include <string>

// The rules of the transition screen between the maps and a battle: which tip
// it shows and which screen follows it. Plain values only.

// The three tip tables: heroes above level 20 draw from the long one, the
// others from the team one in team battles and from the short one elsewhere.
enum class TipTable { Long, Team, Short };

// The tutorial panel a tip comes with.
enum class TipPanel { None, Combo, Control, Transform, DefSkill };

struct Tip {
    std::string Text;  // the tip line
    std::string Note;  // the second line, "" for none
    TipPanel Panel = TipPanel::None;
    float PanelSeconds = 0.0f;  // from the panel's show to its hide
};

// Heroes above this level draw from the long table.
inline constexpr int kLongTipsAboveLevel = 20;

TipTable TipTableFor(int heroLv, int mode);
// The largest number drawn for a table (the draw is 0 to this, both included).
int TipDrawMax(TipTable table);
// The drawn number after the tutorial: at the first battle (step 5) the short
// and team tables always give 3; the long table ignores the step.
int TipNumber(TipTable table, int drawn, int tutorialStep);
// The tip of number n of a table; n outside the table gives its tip 0.
Tip TipOf(TipTable table, int n, int mode);

// The whole choice, with `drawn` as the number the generator gave for the table.
Tip ChooseTip(int heroLv, int mode, int tutorialStep, int drawn);

// The screen that follows the transition screen.
enum class DDirectExit { ResultScreen, Battle, TeamBattle, Home };

// After a battle the result screen follows whatever the mode; before one the
// mode decides. A mode of 0 or below has no battle to open: the player goes
// back to the home menu.
DDirectExit HandOverFor(bool endgame, int mode);

// The time line, in seconds after the screen is shown.
inline constexpr float kPanelShowAt = 0.5f;
inline constexpr float kBarStep1At = 0.5f;
inline constexpr float kBarStep2At = 5.0f;
inline constexpr float kTipsHideAt = 7.5f;
inline constexpr float kHandOverAt = 8.5f;
