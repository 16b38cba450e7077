/*
 * Turns a tip number into its text, an optional second line, and the help panel to show with its
 * duration. TipDrawMax gives the highest number with an entry of its own in a table, and TipOf
 * finds the tip for a number in that same table. The two must agree, so a tip added to a table
 * also needs its maximum raised. Numbers outside a table fall back to its first tip, so callers
 * get a usable text in every case.
 */
#include <array>

#include "battle/DDirectRules.h"
#include "common/SettingsKeys.h"

namespace {

constexpr float kPanelSeconds = 6.0f;
constexpr float kTransformPanelSeconds = 6.5f;

constexpr char kUseCombo[] = "Tips : Use COMBO Attack To Easy Finish Enemy!";
constexpr char kControl[] = "Tips : Do You Know How To Controll Hero?";
// The long table writes the combo question with a blank before the mark.
constexpr char kComboLong[] = "Tips : Do You Know Unlock Combo ?";
constexpr char kCombo[] = "Tips : Do You Know Unlock Combo?";

// The index is the tip number. LongTip tests this array before its switch, so an eleventh entry
// would take number 10 away from the combo panel.
constexpr std::array<const char*, 10> kLongPlain = {
    kUseCombo,
    "Tips : Upgrade Rare Items Are Better Than Normal Items!",
    "Tips : Upgrade Item Make Hero Stronger!",
    "Tips : Play Store Mode To Unlock New Maps!",
    "Tips : Play Free Mode To Get More Rare Items!",
    "Tips : Play Arena Mode To Get More Honors And Gems!",
    "Tips : Try Survival Mode To Get More Exps!",
    "Tips : Play Team Mode To Get More Exp For All Heroes!",
    "Tips : Play Boss Mode To Get Unique Items!",
    "Tips : If Hero Have More Ki,Skills Have More Damage!",
};

// The three plain tips the team and short tables share.
constexpr std::array<const char*, 3> kShortPlain = {
    kUseCombo,
    "Tips : Rare Items Are Better Than Normal Items!",
    "Tips : Hero Is More Expensive More Stronger!",
};

// No panel goes with a duration of 0.
Tip Plain(const char* text) {
    return Tip{text, "", TipPanel::None, 0.0f};
}
Tip WithPanel(const char* text, TipPanel panel) {
    return Tip{text, "", panel, kPanelSeconds};
}

// Numbers 0 to 9 are plain text and 10 to 14 bring a panel. Only number 12 looks at the mode: in
// ModeTeam it is a fourth combo tip, otherwise the control tip.
Tip LongTip(int n, int mode) {
    if (n >= 0 && n < static_cast<int>(kLongPlain.size())) return Plain(kLongPlain[static_cast<size_t>(n)]);
    switch (n) {
        case 10:
        case 11:
        case 14:
            return WithPanel(kComboLong, TipPanel::Combo);
        case 12:
            return mode == ModeTeam ? WithPanel(kComboLong, TipPanel::Combo) : WithPanel(kControl, TipPanel::Control);
        case 13:
            // This is the one tip with a second line, and its panel has the slightly longer
            // duration.
            return Tip{"Tips : Only Tavik And Drasko Can Tranform To Vyx4 And Vyx5!",
                       "You Need Full 100% Ki To TransForm Vyx.", TipPanel::Transform, kTransformPanelSeconds};
        default:
            return Plain(kLongPlain[0]);
    }
}

// Numbers 3 and 4 both give the combo tip, while 5 or -1 falls back to the first one.
Tip TeamTip(int n) {
    if (n >= 0 && n < 3) return Plain(kShortPlain[static_cast<size_t>(n)]);
    if (n == 3 || n == 4) return WithPanel(kCombo, TipPanel::Combo);
    return Plain(kShortPlain[0]);
}

Tip ShortTip(int n) {
    // The lower bound matters as well: a negative number would turn into a huge index after the
    // cast to size_t.
    if (n >= 0 && n < 3) return Plain(kShortPlain[static_cast<size_t>(n)]);
    switch (n) {
        case 3:
            return WithPanel(kControl, TipPanel::Control);
        case 4:
            return WithPanel("Tips : Do You Know How To Defence Skills?", TipPanel::DefSkill);
        case 5:
        case 6:
            return WithPanel(kCombo, TipPanel::Combo);
        default:
            return Plain(kShortPlain[0]);
    }
}

}  // namespace

// The maximum is itself a valid number, so the long table has 15 numbers, the team table 5 and the
// short one 7.
int TipDrawMax(TipTable table) {
    switch (table) {
        case TipTable::Long:
            return 14;
        case TipTable::Team:
            return 4;
        case TipTable::Short:
            break;
    }
    return 6;
}

Tip TipOf(TipTable table, int n, int mode) {
    switch (table) {
        case TipTable::Long:
            return LongTip(n, mode);
        case TipTable::Team:
            return TeamTip(n);
        case TipTable::Short:
            // Short leaves the switch and is answered below, which also gives a value outside the
            // enum the short table, as in TipDrawMax.
            break;
    }
    return ShortTip(n);
}
