#include "maps/BossMapStore.h"

#include "common/SettingsKeys.h"
#include "data/Database.h"
#include "engine/SettingsStore.h"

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
    Database* db = Database::sharedDB();
    if (db->OpenDBWithFileName(kGameDatabaseFile)) {
        load.maps = db->GetDataMap();
        db->CloseDB();
    }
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
