#include "battle/DDirectStore.h"

#include "common/SettingsKeys.h"
#include "common/StoredTutorial.h"
#include "data/Database.h"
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

DataHero LoadDDirectHero(const std::string& heroName) {
    Database* db = Database::sharedDB();
    if (!db->OpenDBWithFileName(kGameDatabaseFile)) return DataHero{};
    const std::vector<DataHero> heroes = db->GetDataHero();
    db->CloseDB();
    for (const DataHero& hero : heroes) {
        if (hero.HeroName == heroName) return hero;
    }
    return DataHero{};
}

int ReadTutorialNow() {
    return ReadMainTutorial(engine::SettingsStore::getInstance());
}

bool ReadShowAdNow() {
    return engine::SettingsStore::getInstance().getBoolForKey(kUserShowAd);
}
