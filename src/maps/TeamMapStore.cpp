#include "maps/TeamMapStore.h"

#include "common/SettingsKeys.h"
#include "data/Database.h"
#include "engine/SettingsStore.h"
#include "maps/TeamMapRules.h"

namespace {
engine::SettingsStore& settings() {
    return engine::SettingsStore::getInstance();
}
}  // namespace

TeamMapLoad LoadTeamMap() {
    TeamMapLoad load;
    load.isMusic = settings().getBoolForKey(kUserMusic);
    load.tutorial = settings().getIntegerForKey(kUserTutorial);
    load.honors = settings().getIntegerForKey(kUserHonors);
    load.lastTeamMap = settings().getIntegerForKey(kUserLastTeamMap);
    load.modeGame = settings().getIntegerForKey(kUserModeGame);
    Database* db = Database::sharedDB();
    if (db->OpenDBWithFileName(kGameDatabaseFile)) {
        load.rows = db->GetDataMapTeam();
        db->CloseDB();
    }
    return load;
}

int LoadClickAdv() {
    return settings().getIntegerForKey(kUserClickAdv);
}

void ApplyLastTeamMap(int id) {
    settings().setIntegerForKey(kUserLastTeamMap, id);
}

std::optional<int> ApplyTeamFee(int fee) {
    const std::optional<int> left = HonorsAfterFee(settings().getIntegerForKey(kUserHonors), fee);
    if (left) settings().setIntegerForKey(kUserHonors, *left);
    return left;
}

void ApplyTeamMode(int mode) {
    settings().setIntegerForKey(kUserModeGame, mode);
}
