#include "maps/ArenaMapStore.h"

#include <algorithm>

#include "common/SettingsKeys.h"
#include "common/StoredTutorial.h"
#include "data/GameTables.h"
#include "data/RowUpdate.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "maps/MapNotSaved.h"

namespace {
engine::SettingsStore& settings() {
    return engine::SettingsStore::getInstance();
}
}  // namespace

ArenaMapLoad LoadArenaMap() {
    ArenaMapLoad load;
    load.isMusic = settings().getBoolForKey(kUserMusic);
    load.tutorial = ReadMainTutorial(settings());
    load.lastArenaMap = settings().getIntegerForKey(kUserLastArenaMap);
    load.clickAdv = settings().getIntegerForKey(kUserClickAdv);
    load.readable =
        ReadGameTables("ArenaMap", [&](Database& db, ReadCheck& read) { read(load.rows, db.GetDataArena()); });
    // A stored honors base below 0 is read as 0. (Star counts out of range
    // are shown by their own rules, and the star-up holds them.)
    for (DataArena& row : load.rows) row.MoneysDrop = std::max(row.MoneysDrop, 0);
    return load;
}

bool ApplyLastArenaMap(int id) {
    return WriteMapSetting(kUserLastArenaMap, id, "ArenaMap", "the arena difficulty chosen");
}

bool ApplyArenaStar(int row, int stars) {
    Database* db = Database::sharedDB();
    bool written = db->OpenDBWithFileName(kGameDatabaseFile);
    // The difficulty is named by its place in the table: row 0 is ID 1.
    // A star count that could not be read when the screen was made is left
    // as it is stored.
    written = written && ExecuteRowWrite(*db, "UPDATE DataArena SET  MapsStar = ? WHERE ID = ? ", {stars, row + 1},
                                         db->UnreadableColumns("DataArena", row + 1));
    db->CloseDB();
    if (!written) {
        engine::platformLog(engine::LogLevel::Error, "ArenaMap",
                            "the arena star shown was not stored: it stays due for the next visit");
    }
    return written;
}
