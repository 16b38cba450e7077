/*
 * Reads what the boss map needs from the settings and the map rows in one go, and writes back only
 * the game mode. Both writes go through WriteMapSetting and pass its result on.
 */
#include "maps/BossMapStore.h"

#include "common/SettingsKeys.h"
#include "common/StoredTutorial.h"
#include "data/PaidTransaction.h"
#include "engine/SettingsStore.h"
#include "maps/MapNotSaved.h"
#include "maps/MapRows.h"

namespace {
engine::SettingsStore& settings() {
    return engine::SettingsStore::getInstance();
}
}  // namespace

BossMapLoad LoadBossMap() {
    BossMapLoad load;
    load.isMusic = settings().getBoolForKey(kUserMusic);
    load.honors = ShownAmount(kUserHonors);
    load.modeGame = settings().getIntegerForKey(kUserModeGame);
    load.tutorialStep = ReadMainTutorial(settings());
    load.clickAdv = settings().getIntegerForKey(kUserClickAdv);
    // If the rows cannot be read, the settings read above are still returned, and every page then
    // counts as locked.
    MapRows rows = ReadMapRows("BossMap");
    load.readable = rows.readable;
    load.maps = std::move(rows.maps);
    return load;
}

int StoredHonors() {
    return ShownAmount(kUserHonors);
}

bool ApplyBossFightMode(int mode) {
    return WriteMapSetting(kUserModeGame, mode, "BossMap", "the boss mode chosen for the fight");
}

bool ApplyBossMapClosed() {
    return WriteMapSetting(kUserModeGame, ModeNone, "BossMap", "the end of the boss mode");
}
