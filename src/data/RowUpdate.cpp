#include "data/RowUpdate.h"

#include <sqlite3.h>

#include "engine/Log.h"

bool UpdateGameRow(const char* screen, const std::string& sql, const SqlValues& values) {
    Database* db = Database::sharedDB();
    if (!db->OpenDBWithFileName(kGameDatabaseFile)) return false;
    const bool ran = db->Execute(sql, values);
    const bool changed = ran && sqlite3_changes(db->Handle()) > 0;
    db->CloseDB();
    if (ran && !changed) engine::log("%s: no row changed by \"%s\"", screen, sql.c_str());
    return changed;
}
