/*
 * Copies stored settings and one hero row into plain structs, so a loaded value does not follow
 * later changes in the store. The two Now functions go back to the store on each call.
 */
#include "battle/DDirectStore.h"

#include <algorithm>

#include "common/SettingsKeys.h"
#include "common/StoredTutorial.h"
#include "data/GameTables.h"
#include "engine/SettingsStore.h"

DDirectSettings LoadDDirectSettings() {
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    DDirectSettings settings;
    settings.TutorialStep = ReadMainTutorial(store);
    settings.LastHero = store.getStringForKey(kUserLastHero);
    settings.ClickAdv = store.getIntegerForKey(kUserClickAdv);
    settings.ModeGame = store.getIntegerForKey(kUserModeGame);
    settings.IsMusic = store.getBoolForKey(kUserMusic);
    return settings;
}

DDirectHero LoadDDirectHero(const std::string& heroName) {
    DDirectHero load;
    std::vector<DataHero> heroes;
    load.readable = ReadGameTables("DDirect", [&](Database& db, ReadCheck& read) { read(heroes, db.GetDataHero()); });
    const auto found =
        std::find_if(heroes.begin(), heroes.end(), [&](const DataHero& hero) { return hero.HeroName == heroName; });
    // The first row wins if a name occurs twice. Without a match, hero keeps its defaults while
    // readable still reports the read, so a missing name can be told from a failed read.
    if (found != heroes.end()) load.hero = *found;
    return load;
}

int ReadTutorialNow() {
    return ReadMainTutorial(engine::SettingsStore::getInstance());
}

bool ReadShowAdNow() {
    return engine::SettingsStore::getInstance().getBoolForKey(kUserShowAd);
}
