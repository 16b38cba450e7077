#include "maps/StoryMapStore.h"

#include "common/SettingsKeys.h"
#include "data/Database.h"
#include "engine/SettingsStore.h"

namespace {
engine::SettingsStore& settings() {
    return engine::SettingsStore::getInstance();
}
}  // namespace

StoryMapLoad LoadStoryMap() {
    StoryMapLoad load;
    load.isMusic = settings().getBoolForKey(kUserMusic);
    load.tutorialStep = settings().getIntegerForKey(kUserTutorial);
    load.lastStoryMap = settings().getIntegerForKey(kUserLastStoryMap);
    load.modeGame = settings().getIntegerForKey(kUserModeGame);
    load.clickAdv = settings().getIntegerForKey(kUserClickAdv);
    load.maps = ReadMapRows();
    return load;
}

std::vector<DataMap> ReadMapRows() {
    Database* db = Database::sharedDB();
    if (!db->OpenDBWithFileName(kGameDatabaseFile)) return {};
    std::vector<DataMap> maps = db->GetDataMap();
    db->CloseDB();
    return maps;
}

void ApplyStoryFight(std::optional<int> mode, int tutorialBefore, int tutorialAfter, int mapId) {
    if (mode) settings().setIntegerForKey(kUserModeGame, *mode);
    if (tutorialAfter != tutorialBefore) settings().setIntegerForKey(kUserTutorial, tutorialAfter);
    settings().setIntegerForKey(kUserLastStoryMap, mapId);
}
