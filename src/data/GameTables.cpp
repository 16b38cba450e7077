/*
 * Runs a caller's batch of table reads over the shared database connection as one unit: check the
 * file, open, read, close, then give one verdict for the whole batch.
 */
#include "data/GameTables.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

bool ReadGameTables(const char* tag, const std::function<void(Database&, ReadCheck&)>& reads) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (!files.isFileExist(files.getWritablePath() + kGameDatabaseFile)) {
        engine::platformLog(engine::LogLevel::Error, tag, "the game database %s is not there: nothing was read",
                            kGameDatabaseFile);
        return false;
    }
    Database* db = Database::sharedDB();
    if (!db->OpenDBWithFileName(kGameDatabaseFile)) {
        engine::platformLog(engine::LogLevel::Error, tag, "the game database %s did not open: nothing was read",
                            kGameDatabaseFile);
        return false;
    }
    ReadCheck read;
    reads(*db, read);
    // The connection is closed before the verdict, so a failed read leaves it closed just as a
    // good one does.
    db->CloseDB();
    if (read.AllReadable()) return true;
    engine::platformLog(engine::LogLevel::Error, tag,
                        "%s of the game database %s could not be read: none of it is used", read.Unreadable().c_str(),
                        kGameDatabaseFile);
    // The lists were filled during the callback, so tables that did read well are emptied here
    // too.
    read.ClearAll();
    return false;
}
