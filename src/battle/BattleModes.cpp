/*
 * Sorts a mode number into the groups, stage width and clock kind the battle screen works with,
 * each answer resting on that number alone.
 */
#include "battle/BattleModes.h"

#include "common/SettingsKeys.h"
#include "fighter/FighterTables.h"

namespace battle {

bool IsStoryMode(int mode) {
    // This is a range test, so the story modes must stay next to each other in GameMode, from
    // ModeStory up to ModeStoryTwoTimed.
    return mode >= ModeStory && mode <= ModeStoryTwoTimed;
}

bool IsFreeMode(int mode) {
    return mode == ModeFree;
}

bool IsSurvivalMode(int mode) {
    return mode == ModeSurvival;
}

bool IsArenaMode(int mode) {
    return mode == ModeArena;
}

bool IsBattleMode(int mode) {
    return IsStoryMode(mode) || IsFreeMode(mode) || IsSurvivalMode(mode) || IsArenaMode(mode) || IsBossMode(mode);
}

bool IsWideStageMode(int mode) {
    // A number below the story modes counts as narrow too.
    return !(mode <= ModeStoryTwoTimed || IsSurvivalMode(mode));
}

bool HasHeroMarker(int mode) {
    return mode == ModeStoryTwo || mode == ModeStoryTwoTimed;
}

bool HasOverheadEnemyBar(int mode) {
    // The fighter adds its HP bar to the layers by the same rule.
    return fighter::EnemyHpBarOverHead(mode);
}

BattleClock ClockOf(int mode) {
    switch (mode) {
        case ModeStoryTimed:
        case ModeStoryTwoTimed:
        case ModeFree:
        case ModeArena:
            return BattleClock::CountDown;
        case ModeSurvival:
            return BattleClock::CountUp;
        default:
            return BattleClock::None;
    }
}

}  // namespace battle
