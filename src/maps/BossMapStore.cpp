#include "maps/BossMapStore.h"

#include "common/SettingsKeys.h"
#include "engine/SettingsStore.h"
#include "maps/StoryMapStore.h"

namespace {
engine::SettingsStore& settings() {
    return engine::SettingsStore::getInstance();
}
}  // namespace

BossMapLoad LoadBossMap() {
    BossMapLoad load;
    load.isMusic = settings().getBoolForKey(kUserMusic);
    load.honors = settings().getIntegerForKey(kUserHonors);
    load.modeGame = settings().getIntegerForKey(kUserModeGame);
    load.tutorialStep = settings().getIntegerForKey(kUserTutorial);
    load.clickAdv = settings().getIntegerForKey(kUserClickAdv);
    load.maps = ReadMapRows();
    return load;
}

int StoredHonors() {
    return settings().getIntegerForKey(kUserHonors);
}

void ApplyBossFightMode(int mode) {
    settings().setIntegerForKey(kUserModeGame, mode);
}

void ApplyBossMapClosed() {
    settings().setIntegerForKey(kUserModeGame, ModeNone);
}
