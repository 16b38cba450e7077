/*
 * Adds two story modes to whatever IsBossMode accepts.
 */
#include "common/GameModes.h"

#include "common/SettingsKeys.h"

bool IsTwoHeroMode(int mode) {
    return mode == ModeStoryTwo || mode == ModeStoryTwoTimed || IsBossMode(mode);
}
