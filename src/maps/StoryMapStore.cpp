/*
 * Collects in one call what the story map screen starts from, the stored settings and the map
 * rows, and writes the choice of a fight back as a single batch. Both functions work on the one
 * shared settings store and keep nothing themselves between calls.
 */
#include "maps/StoryMapStore.h"

#include "common/SettingsKeys.h"
#include "common/StoredTutorial.h"
#include "data/Database.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "maps/MapRows.h"

namespace {
engine::SettingsStore& settings() {
    return engine::SettingsStore::getInstance();
}
}  // namespace

StoryMapLoad LoadStoryMap() {
    StoryMapLoad load;
    load.isMusic = settings().getBoolForKey(kUserMusic);
    load.tutorialStep = ReadMainTutorial(settings());
    load.lastStoryMap = settings().getIntegerForKey(kUserLastStoryMap);
    load.modeGame = settings().getIntegerForKey(kUserModeGame);
    load.clickAdv = settings().getIntegerForKey(kUserClickAdv);
    MapRows rows = ReadMapRows("StoryMap");
    load.readable = rows.readable;
    load.maps = std::move(rows.maps);
    return load;
}

bool ApplyStoryFight(std::optional<int> mode, int tutorialBefore, int tutorialAfter, int mapId) {
    // Declared before the first setter so that it covers them; only commit() tells whether the
    // values were stored.
    engine::SettingsStore::Batch batch(settings());
    if (mode) settings().setIntegerForKey(kUserModeGame, *mode);
    // An unmoved step is not written: 5 before and 5 after skips this, 5 and 6 stores 6.
    if (tutorialAfter != tutorialBefore) settings().setIntegerForKey(kUserTutorial, tutorialAfter);
    settings().setIntegerForKey(kUserLastStoryMap, mapId);
    if (batch.commit()) return true;
    engine::platformLog(engine::LogLevel::Error, "StoryMap",
                        "the story map chosen for the battle, its game mode and tutorial step were not stored");
    return false;
}
