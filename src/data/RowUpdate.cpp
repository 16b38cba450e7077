#include "data/RowUpdate.h"

#include "engine/Log.h"

bool UpdateGameRow(const char* screen, const std::string& sql, const SqlValues& values) {
    Database* db = Database::sharedDB();
    if (!db->OpenDBWithFileName(kGameDatabaseFile)) return false;
    const bool changed = db->ExecuteChanging(sql, values);
    db->CloseDB();
    if (!changed) engine::platformLog(engine::LogLevel::Error, "Database", "%s: the write did not land", screen);
    return changed;
}
