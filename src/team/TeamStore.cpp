/*
 * Gathers the settings and tables of a team battle into one struct and brings them into range
 * before handing them out, and stores the stars at the end. Levels are clamped after the tables
 * are read, and the map ID is checked last because it needs the map list.
 */
#include "team/TeamStore.h"

#include <algorithm>

#include "common/EnemyLevel.h"
#include "common/LevelCurves.h"
#include "common/SettingsKeys.h"
#include "data/GameTables.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

TeamGameInputs LoadTeamGame() {
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    TeamGameInputs in;
    in.IsMusic = store.getBoolForKey(kUserMusic);
    in.MapId = store.getIntegerForKey(kUserLastTeamMap);
    in.ClickAdv = store.getIntegerForKey(kUserClickAdv);
    in.ShowAd = store.getBoolForKey(kUserShowAd);
    in.ModeGame = store.getIntegerForKey(kUserModeGame);

    in.readable = ReadGameTables("TeamGame", [&](Database& db, ReadCheck& read) {
        read(in.AllHeroes, db.GetDataHero());
        read(in.PlayerNames, db.GetDataTeam());
        read(in.DataMapTeams, db.GetDataMapTeam());
    });
    // A hero's level ends where the level curve ends, a map's is an enemy
    // level (the seeds reach 310), held only so far that the stats and the
    // level gaps of the exchanges stay in range.
    for (DataMapTeam& map : in.DataMapTeams) map.MapLv = ClampEnemyLevel(map.MapLv);
    for (DataHero& hero : in.AllHeroes) hero.HeroLv = ClampHeroLevel(hero.HeroLv);
    // Without fighter rows, Rows keeps its default value and loading goes on.
    if (auto rows = LoadFighterRows()) in.Rows = std::move(*rows);

    bool known = false;
    for (const DataMapTeam& map : in.DataMapTeams) known = known || map.ID == in.MapId;
    // An unknown ID would pass through rules that take the ID alone: EnemySkillLevelFor(99) gives
    // 3 although MapRowIndex falls back to row 0. The stored setting is left as it is, and with no
    // maps at all the ID stays unchanged.
    if (!known && !in.DataMapTeams.empty()) {
        engine::platformLog(engine::LogLevel::Warn, "TeamGame", "team map %d unknown, the first map is fought",
                            in.MapId);
        in.MapId = in.DataMapTeams.front().ID;
    }
    return in;
}

bool ReadTeamShowAd() {
    return engine::SettingsStore::getInstance().getBoolForKey(kUserShowAd);
}

bool SaveTeamWinStar(int stars) {
    if (engine::SettingsStore::getInstance().setIntegerForKey(kUserWinStar, stars)) return true;
    engine::platformLog(engine::LogLevel::Error, "TeamGame", "the %d stars of the team battle were not stored", stars);
    return false;
}
