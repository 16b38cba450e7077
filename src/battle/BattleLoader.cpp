#include "battle/BattleLoader.h"

#include "battle/BattleModes.h"
#include "common/SettingsKeys.h"
#include "common/StoredTutorial.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {
constexpr const char* kLogTag = "GameScene";
}

BattleSettings ReadBattleSettings() {
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    BattleSettings settings;
    settings.music = store.getBoolForKey(kUserMusic);
    settings.lastHero = store.getStringForKey(kUserLastHero);
    settings.mode = store.getIntegerForKey(kUserModeGame);
    settings.tutorial = ReadMainTutorial(store);
    settings.storyMap = store.getIntegerForKey(kUserLastStoryMap);
    settings.freeMap = store.getIntegerForKey(kUserLastFreeMap);
    settings.arenaMap = store.getIntegerForKey(kUserLastArenaMap);
    settings.lastTeamMap = store.getIntegerForKey(kUserLastTeamMap);
    return settings;
}

std::optional<BattleRecords> ReadBattleRecords(int mode) {
    // Opening would make an empty file where none is: a missing database is
    // left missing.
    engine::FileUtils& files = engine::FileUtils::getInstance();
    Database* db = Database::sharedDB();
    if (!files.isFileExist(files.getWritablePath() + kGameDatabaseFile) || !db->OpenDBWithFileName(kGameDatabaseFile)) {
        engine::platformLog(engine::LogLevel::Error, kLogTag, "the game database did not open: no battle");
        return std::nullopt;
    }
    BattleRecords records;
    records.heroes = db->GetDataHero();
    records.maps = db->GetDataMap();
    records.fighterRows = FighterRows{db->GetDataSkill(), db->GetDataEditHero()};
    if (battle::IsTwoHeroMode(mode)) {
        records.players = db->GetData2Player();
    } else if (battle::IsArenaMode(mode)) {
        records.arenas = db->GetDataArena();
    }
    db->CloseDB();
    if (records.heroes.empty() || records.maps.empty()) {
        engine::platformLog(engine::LogLevel::Error, kLogTag, "the game database gave %zu heroes and %zu maps: no battle",
                            records.heroes.size(), records.maps.size());
        return std::nullopt;
    }
    return records;
}
