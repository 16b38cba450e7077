#include "app/Loading.h"

#include <variant>

#include "app/SettingsKeys.h"
#include "data/Database.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"

namespace {

constexpr char kLogTag[] = "Loading";
constexpr char kDatabaseFile[] = "db.db";

// The settings of a new game, in the order they are written. kUserUpdate
// comes after them, once the database is complete.
struct DefaultSetting {
    const char* key;
    std::variant<bool, int, const char*> value;
};
const DefaultSetting kFirstRunDefaults[] = {
    {kUserDayOffer, kNeverTimeStamp},
    {kUserDataReward, kFreshDailyReward},
    {kUserLastHero, kCustomHeroName},
    {kUserMusic, true},
    {kUserIsCharacter, true},
    {kUserShowAd, true},
    {kUserLbClickAd, false},
    {kUserSalesOffer, false},
    {kUserDayClickAdv, 1},
    {kUserClickAdv, 0},
    {kUserHonors, 1200},
    {kUserGems, 10},
    {kUserVote, 1},
    {kUserTutorial, TutorialHomeStory},
    {kUserTutExp, 1},
    {kUserTutSkill, 1},
    {kUserTutItem, 1},
    {kUserTutMixItem, 1},
    {kUserTutCraftItem, 1},
    {kUserLastStoryMap, 1},
    {kUserLastFreeMap, 1},
    {kUserLastArenaMap, 1},
    {kUserModeGame, ModeNone},
    {kUserWinStar, 0},
    {kUserReward, 0},
};

bool writeSetting(engine::SettingsStore& store, const DefaultSetting& setting) {
    struct Writer {
        engine::SettingsStore& store;
        const char* key;
        bool operator()(bool value) const { return store.setBoolForKey(key, value); }
        bool operator()(int value) const { return store.setIntegerForKey(key, value); }
        bool operator()(const char* value) const { return store.setStringForKey(key, value); }
    };
    return std::visit(Writer{store, setting.key}, setting.value);
}

// Creates and seeds the eleven tables; true when all of them are in place.
bool createGameDatabase() {
    Database* db = Database::sharedDB();
    if (!db->OpenDBWithFileName(kDatabaseFile)) {
        engine::platformLog(engine::LogLevel::Error, kLogTag, "cannot open %s: no tables created", kDatabaseFile);
        return false;
    }
    const bool complete = db->CreateAllTables();
    db->CloseDB();
    if (!complete) engine::platformLog(engine::LogLevel::Error, kLogTag, "the game database is incomplete");
    return complete;
}

}  // namespace

bool Loading::FirstRunSetup(int update) {
    if (update != 0) return false;
    const bool tablesReady = createGameDatabase();

    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    bool settingsWritten = true;
    for (const DefaultSetting& setting : kFirstRunDefaults) {
        if (!writeSetting(store, setting)) {
            engine::platformLog(engine::LogLevel::Error, kLogTag, "cannot write the default of %s", setting.key);
            settingsWritten = false;
        }
    }
    if (!tablesReady || !settingsWritten) {
        engine::platformLog(engine::LogLevel::Warn, kLogTag, "new game incomplete: the setup runs again next start");
        return false;
    }
    return store.setIntegerForKey(kUserUpdate, 1);
}
