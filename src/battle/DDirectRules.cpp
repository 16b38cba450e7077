/*
 * Turns hero level, mode and tutorial step into a tip and a following screen. It keeps no state,
 * and the random draw comes in as an argument.
 */
#include "battle/DDirectRules.h"

#include "common/SettingsKeys.h"

TipTable TipTableFor(int heroLv, int mode) {
    // Tested before the mode, so a level 21 hero gets the long table even in a team battle.
    if (heroLv > kLongTipsAboveLevel) return TipTable::Long;
    return mode == ModeTeam ? TipTable::Team : TipTable::Short;
}

int TipNumber(TipTable table, int drawn, int tutorialStep) {
    if (table != TipTable::Long && tutorialStep == MainTutorialStep::Battle) return 3;
    return drawn;
}

Tip ChooseTip(int heroLv, int mode, int tutorialStep, int drawn) {
    const TipTable table = TipTableFor(heroLv, mode);
    return TipOf(table, TipNumber(table, drawn, tutorialStep), mode);
}

DDirectExit HandOverFor(bool endgame, int mode) {
    if (endgame) return DDirectExit::ResultScreen;
    if (mode <= ModeNone) return DDirectExit::Home;
    return mode == ModeTeam ? DDirectExit::TeamBattle : DDirectExit::Battle;
}
