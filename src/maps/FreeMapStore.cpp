/*
 * Reads the screen's settings directly from the settings store, and leaves the map rows and the
 * one write to ReadMapRows and WriteMapSetting.
 */
#include "maps/FreeMapStore.h"

#include "common/SettingsKeys.h"
#include "common/StoredTutorial.h"
#include "data/Database.h"
#include "engine/SettingsStore.h"
#include "maps/MapNotSaved.h"
#include "maps/MapRows.h"

FreeMapSettings LoadFreeMapSettings() {
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    FreeMapSettings settings;
    settings.IsMusic = store.getBoolForKey(kUserMusic);
    settings.TutorialStep = ReadMainTutorial(store);
    settings.LastFreeMap = store.getIntegerForKey(kUserLastFreeMap);
    settings.ClickAdv = store.getIntegerForKey(kUserClickAdv);
    return settings;
}

MapRows LoadFreeMapRows() {
    return ReadMapRows("FreeMap");
}

// FightClick goes on to hero selection only on true; on false it stays and shows a notice.
bool ApplyLastFreeMap(int mapId) {
    return WriteMapSetting(kUserLastFreeMap, mapId, "FreeMap", "the free map chosen for the battle");
}
