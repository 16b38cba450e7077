#include "engine/StoreRefusals.h"

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <mutex>

namespace engine {
namespace {

std::atomic<unsigned> fullDiskRefusals{0};
std::mutex lastMutex;
std::string& lastRefusal() {
    static std::string message;
    return message;
}

// SQLite says "disk I/O error" when the file of its shared memory or a
// journal cannot be made or grown: the system call's own error tells a full
// disk from a broken one.
bool forWantOfRoom(sqlite3* db, int code) {
    const int primary = code & 0xff;
    if (primary == SQLITE_FULL) return true;
    if (db == nullptr || (primary != SQLITE_IOERR && primary != SQLITE_CANTOPEN)) return false;
    const int system = sqlite3_system_errno(db);
    return system == ENOSPC || system == EDQUOT;
}

}  // namespace

void NoteStoreRefusal(sqlite3* db, int code, const std::string& message) {
    if (forWantOfRoom(db, code)) ++fullDiskRefusals;
    const std::lock_guard lock(lastMutex);
    lastRefusal() = message;
}

unsigned FullDiskRefusals() {
    return fullDiskRefusals;
}

std::string LastStoreRefusal() {
    const std::lock_guard lock(lastMutex);
    return lastRefusal();
}

}  // namespace engine
