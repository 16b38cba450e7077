/*
 * Gathers what a battle needs before it starts: the player's stored choices from the settings, and
 * the hero, map, skill and outfit rows from the game database. ReadBattleSettings hands its values
 * on as stored, while ReadBattleRecords takes the mode, adds the rows that mode needs, refuses a
 * battle without heroes or maps, and pulls levels, stars and arena money into range before
 * returning.
 */
#include "battle/BattleLoader.h"

#include <algorithm>
#include <climits>

#include "battle/BattleModes.h"
#include "common/EnemyLevel.h"
#include "common/LevelCurves.h"
#include "common/SettingsKeys.h"
#include "common/StoredTutorial.h"
#include "data/GameTables.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {
constexpr const char* kLogTag = "GameScene";

// A stored value outside its range is read as the nearest value inside it,
// with a log line naming it.
void HoldTo(int& value, long long lowest, long long highest, const char* what, int id) {
    // With a range of 0 to 3, a stored 7 is held to 3 and a -2 to 0. std::clamp requires that
    // lowest is not above highest, so TopLevel() must be at least 1.
    const long long held = std::clamp<long long>(value, lowest, highest);
    if (held == value) return;
    engine::platformLog(engine::LogLevel::Warn, kLogTag, "%s %d of row %d is outside %lld..%lld: read as %lld", what,
                        value, id, lowest, highest, held);
    value = static_cast<int>(held);
}

constexpr int kTopMapStar = 3;
constexpr int kTopArenaStar = 5;

// Corrects only the copies in memory; nothing is written back to the database. Where the upper
// bound is INT_MAX, only negative values change. Outside the arena modes the arena list is empty
// and its loop does nothing.
void HoldToRanges(BattleRecords& records) {
    for (DataHero& hero : records.heroes) {
        HoldTo(hero.HeroLv, 1, TopLevel(), "HeroLv", hero.ID);
        HoldTo(hero.HeroStar, 0, INT_MAX, "HeroStar", hero.ID);
    }
    for (DataMap& map : records.maps) {
        HoldTo(map.MapLv, kLowestEnemyLevel, kHighestEnemyLevel, "MapLv", map.ID);
        HoldTo(map.MapStar, 0, kTopMapStar, "MapStar", map.ID);
    }
    for (DataArena& arena : records.arenas) {
        HoldTo(arena.MapsLv, kLowestEnemyLevel, kHighestEnemyLevel, "MapsLv", arena.ID);
        HoldTo(arena.MapsStar, 0, kTopArenaStar, "MapsStar", arena.ID);
        HoldTo(arena.MoneysDrop, 0, INT_MAX, "MoneysDrop", arena.ID);
    }
}
}  // namespace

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
    BattleRecords records;
    const bool readable = ReadGameTables(kLogTag, [&](Database& db, ReadCheck& read) {
        read(records.heroes, db.GetDataHero());
        read(records.maps, db.GetDataMap());
        read(records.fighterRows.skills, db.GetDataSkill());
        read(records.fighterRows.outfits, db.GetDataEditHero());
        // A mode that passed both tests would get only the players. Either list may come back
        // empty without stopping the battle here, unlike heroes and maps.
        if (battle::IsTwoHeroMode(mode)) {
            read(records.players, db.GetData2Player());
        } else if (battle::IsArenaMode(mode)) {
            read(records.arenas, db.GetDataArena());
        }
    });
    // A failed read drops everything, including tables that were already filled, so the caller
    // never gets a partial set.
    if (!readable) return std::nullopt;
    if (records.heroes.empty() || records.maps.empty()) {
        engine::platformLog(engine::LogLevel::Error, kLogTag,
                            "the game database gave %zu heroes and %zu maps: no battle", records.heroes.size(),
                            records.maps.size());
        return std::nullopt;
    }
    // Done last, once the rows are known to be there, so every set returned has been held to its
    // ranges.
    HoldToRanges(records);
    return records;
}
