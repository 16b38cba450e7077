/*
 * Wraps SQLite's default file layer so that store files can refuse changes, stop taking them at a
 * chosen point, or fall back to their last sync. Open marks a file by its name and opens the real
 * one behind it; Write and Truncate ask PastKill, Refuses and KeepUnsynced, in that order, before
 * they forward. Sync and Delete ask PastKill alone and drop the file's undo record. FailingStore
 * and KillPoint hold no data themselves: they set shared globals that the wrapped files read. A
 * store must be opened after the layer is registered and closed before a KillPoint ends.
 */
#include "FailingStore.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine::test {
namespace {

enum class Target { None, GameDatabase, Settings, Both };

std::atomic<Target> gTarget{Target::None};
std::atomic<int> gErrorCode{SQLITE_FULL};
std::atomic<int> gWritesLeft{0};
std::atomic<int> gRefused{0};

// The kill point: -1 while none is set; how many points may still land.
std::atomic<bool> gKillSet{false};
std::atomic<int> gKillLeft{0};
std::atomic<int> gKillPassed{0};
std::atomic<bool> gKilled{false};

// A power cut's bookkeeping, per store file by path: its size at its last
// sync and the bytes each later write or truncation replaced, in order, so
// the cut can put the file back as it was at that sync.
struct Unsynced {
    sqlite3_int64 syncedSize = 0;
    std::vector<std::pair<sqlite3_int64, std::string>> replaced;
};
std::atomic<bool> gPowerCut{false};
std::mutex gUnsyncedMutex;
// Holds an entry only for a store file changed since its last sync: KeepUnsynced adds it, Sync and
// Delete erase it, all under gUnsyncedMutex.
std::map<std::string, Unsynced> gUnsynced;

sqlite3_vfs* gReal = nullptr;
sqlite3_vfs gVfs;
sqlite3_io_methods gMethods;

// A file of ours: the real file follows it in the same block.
struct File {
    // Has to stay the first member: SQLite knows a file only by its sqlite3_file pointer, and the
    // casts back to File need both at one address.
    sqlite3_file base;
    bool gameDatabase;
    bool settings;
    sqlite3_file* real;
    const char* path;  // the name SQLite opened it by, kept by SQLite while open
};

// The store a file belongs to, by its name: the database itself, its journal,
// its write-ahead log and its shared-memory index all count.
bool NameStartsWith(const char* path, std::string_view stem) {
    if (!path) return false;
    std::string_view name(path);
    if (const auto slash = name.find_last_of('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
    // The name must end after the stem or go on with a dash: for the stem "db.db", "db.db-wal"
    // matches and "db.db2" does not.
    return name.substr(0, stem.size()) == stem && (name.size() == stem.size() || name[stem.size()] == '-');
}

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<File*>(file)->real;
}

// Whether this write is refused; counts it when it is.
bool Refuses(sqlite3_file* file) {
    const auto* own = reinterpret_cast<File*>(file);
    const Target target = gTarget.load();
    const bool chosen = (target == Target::Both && (own->gameDatabase || own->settings)) ||
                        (target == Target::GameDatabase && own->gameDatabase) ||
                        (target == Target::Settings && own->settings);
    if (!chosen) return false;
    // With 2 writes to spare, the calls find 2, 1 and 0 here: two pass and the third is refused.
    // The count goes on below zero, so later ones are refused too.
    if (gWritesLeft.fetch_sub(1) > 0) return false;
    gRefused.fetch_add(1);
    return true;
}

// Whether a write, sync or deletion of a store's file is past the kill
// point; counts it when it lands.
bool PastKill(bool storeFile) {
    if (!gKillSet.load() || !storeFile) return false;
    if (gKilled.load()) return true;
    // With gKillLeft at 2, two calls find 2 and 1 and land; the third finds 0 and sets gKilled. At
    // -1 the countdown is skipped and calls are only counted.
    if (gKillLeft.load() >= 0 && gKillLeft.fetch_sub(1) <= 0) {
        gKilled = true;
        return true;
    }
    gKillPassed.fetch_add(1);
    return false;
}
bool StoreFile(sqlite3_file* file) {
    const auto* own = reinterpret_cast<File*>(file);
    return own->gameDatabase || own->settings;
}

// Before a write or truncation of a store's file during a power cut's run:
// keeps what [offset, end) holds now, so the cut can restore it.
void KeepUnsynced(sqlite3_file* file, sqlite3_int64 offset, sqlite3_int64 end) {
    const auto* own = reinterpret_cast<File*>(file);
    if (!gPowerCut.load() || !gKillSet.load() || !own->path || !StoreFile(file)) return;
    sqlite3_int64 size = 0;
    if (own->real->pMethods->xFileSize(own->real, &size) != SQLITE_OK) return;
    std::lock_guard lock(gUnsyncedMutex);
    auto [entry, fresh] = gUnsynced.try_emplace(own->path);
    // The first change since a sync meets the file at its synced size; later changes find the
    // entry there and must not overwrite that size.
    if (fresh) entry->second.syncedSize = size;
    std::string old;
    if (offset < size) {
        // Only bytes that exist can be kept: a write of 80 to 120 in a file of 100 bytes keeps 20,
        // from 80 on. The part past the end needs no copy, as the cut shortens the file to
        // syncedSize.
        old.resize(static_cast<size_t>(std::min(end, size) - offset));
        own->real->pMethods->xRead(own->real, old.data(), static_cast<int>(old.size()), offset);
    }
    entry->second.replaced.emplace_back(offset, std::move(old));
}
void ForgetUnsynced(const char* path) {
    if (!path) return;
    std::lock_guard lock(gUnsyncedMutex);
    gUnsynced.erase(path);
}
// The power cut: every store file back as it was at its last sync.
void LoseUnsynced() {
    std::lock_guard lock(gUnsyncedMutex);
    for (const auto& [path, unsynced] : gUnsynced) {
        const int fd = ::open(path.c_str(), O_WRONLY);
        if (fd < 0) continue;
        // Newest first, because a later change may have replaced bytes an earlier one wrote, so
        // the oldest copy has to go in last. Setting the size after that drops whatever the file
        // had grown by.
        for (auto at = unsynced.replaced.rbegin(); at != unsynced.replaced.rend(); ++at) {
            if (!at->second.empty()) (void)::pwrite(fd, at->second.data(), at->second.size(), at->first);
        }
        (void)::ftruncate(fd, unsynced.syncedSize);
        ::close(fd);
    }
    gUnsynced.clear();
}

int Close(sqlite3_file* file) {
    sqlite3_file* real = Real(file);
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}
int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return Real(file)->pMethods->xRead(Real(file), buffer, amount, offset);
}
int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    // The kill is asked first, so a write after it is not counted as refused and uses up none of
    // gWritesLeft. KeepUnsynced has to run before the real write, while the old bytes are still
    // there.
    if (PastKill(StoreFile(file))) return SQLITE_IOERR_WRITE;
    if (Refuses(file)) return gErrorCode.load() == SQLITE_FULL ? SQLITE_FULL : SQLITE_IOERR_WRITE;
    KeepUnsynced(file, offset, offset + amount);
    return Real(file)->pMethods->xWrite(Real(file), buffer, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    if (PastKill(StoreFile(file))) return SQLITE_IOERR_TRUNCATE;
    if (Refuses(file)) return gErrorCode.load() == SQLITE_FULL ? SQLITE_FULL : SQLITE_IOERR_TRUNCATE;
    // Only shrinking loses bytes: going from 100 to 60 keeps 60 to 100.
    if (sqlite3_int64 now = 0; Real(file)->pMethods->xFileSize(Real(file), &now) == SQLITE_OK && size < now)
        KeepUnsynced(file, size, now);
    return Real(file)->pMethods->xTruncate(Real(file), size);
}
// Off for the tests that play thousands of short runs and never pull the plug.
std::atomic<bool> gSyncs{true};
int Sync(sqlite3_file* file, int flags) {
    if (PastKill(StoreFile(file))) return SQLITE_IOERR_FSYNC;
    // From here a power cut leaves the file's present content, so its undo record goes, even when
    // gSyncs is off and the real sync is skipped.
    ForgetUnsynced(reinterpret_cast<File*>(file)->path);
    if (!gSyncs.load()) return SQLITE_OK;
    return Real(file)->pMethods->xSync(Real(file), flags);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return Real(file)->pMethods->xFileSize(Real(file), size);
}
int Lock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xLock(Real(file), level);
}
int Unlock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xUnlock(Real(file), level);
}
int CheckReservedLock(sqlite3_file* file, int* out) {
    return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
}
int FileControl(sqlite3_file* file, int op, void* arg) {
    return Real(file)->pMethods->xFileControl(Real(file), op, arg);
}
int SectorSize(sqlite3_file* file) {
    return Real(file)->pMethods->xSectorSize(Real(file));
}
int DeviceCharacteristics(sqlite3_file* file) {
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    return Real(file)->pMethods->xShmMap(Real(file), region, size, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return Real(file)->pMethods->xShmLock(Real(file), offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) {
    Real(file)->pMethods->xShmBarrier(Real(file));
}
int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
}
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    return Real(file)->pMethods->xFetch(Real(file), offset, amount, out);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* pointer) {
    return Real(file)->pMethods->xUnfetch(Real(file), offset, pointer);
}

// Rounds the size of File up to a multiple of 8, so the real file behind it starts aligned: 36
// would give 40, and 32 stays 32.
constexpr int kRealOffset = (sizeof(File) + 7) & ~7;

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* own = reinterpret_cast<File*>(file);
    own->base.pMethods = nullptr;
    own->gameDatabase = NameStartsWith(name, "db.db");
    own->settings = NameStartsWith(name, "settings.db");
    own->path = name;
    own->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kRealOffset);
    const int code = gReal->xOpen(gReal, name, own->real, flags, outFlags);
    // SQLite calls xClose on a file whose pMethods is set even when the open failed, so ours is
    // set just when the real layer set its own.
    if (own->real->pMethods) own->base.pMethods = &gMethods;
    return code;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    if (PastKill(NameStartsWith(name, "db.db") || NameStartsWith(name, "settings.db"))) return SQLITE_IOERR_DELETE;
    // A file made later under the same name must not get the deleted one's old bytes back at a
    // power cut.
    ForgetUnsynced(name);
    return gReal->xDelete(gReal, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return gReal->xAccess(gReal, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return gReal->xFullPathname(gReal, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) {
    return gReal->xDlOpen(gReal, name);
}
void DlError(sqlite3_vfs*, int size, char* out) {
    gReal->xDlError(gReal, size, out);
}
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return gReal->xDlSym(gReal, handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle) {
    gReal->xDlClose(gReal, handle);
}
int Randomness(sqlite3_vfs*, int size, char* out) {
    return gReal->xRandomness(gReal, size, out);
}
int Sleep(sqlite3_vfs*, int micros) {
    return gReal->xSleep(gReal, micros);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return gReal->xCurrentTime(gReal, out);
}
int GetLastError(sqlite3_vfs*, int size, char* out) {
    return gReal->xGetLastError(gReal, size, out);
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return gReal->xCurrentTimeInt64(gReal, out);
}

void Register() {
    // Has to be looked up before gVfs becomes the default; afterwards the search would find gVfs,
    // and each call would forward to itself.
    gReal = sqlite3_vfs_find(nullptr);
    // Version 2 brings xCurrentTimeInt64, which is forwarded; without it nothing is registered and
    // SQLite keeps its own default.
    if (!gReal || gReal->iVersion < 2) return;

    gMethods = {};
    gMethods.iVersion = 3;
    gMethods.xClose = Close;
    gMethods.xRead = Read;
    gMethods.xWrite = Write;
    gMethods.xTruncate = Truncate;
    gMethods.xSync = Sync;
    gMethods.xFileSize = FileSize;
    gMethods.xLock = Lock;
    gMethods.xUnlock = Unlock;
    gMethods.xCheckReservedLock = CheckReservedLock;
    gMethods.xFileControl = FileControl;
    gMethods.xSectorSize = SectorSize;
    gMethods.xDeviceCharacteristics = DeviceCharacteristics;
    gMethods.xShmMap = ShmMap;
    gMethods.xShmLock = ShmLock;
    gMethods.xShmBarrier = ShmBarrier;
    gMethods.xShmUnmap = ShmUnmap;
    gMethods.xFetch = Fetch;
    gMethods.xUnfetch = Unfetch;

    gVfs = {};
    gVfs.iVersion = 2;
    // SQLite allocates this many bytes per file, so it must hold File with its padding and then
    // the real layer's own file.
    gVfs.szOsFile = kRealOffset + gReal->szOsFile;
    gVfs.mxPathname = gReal->mxPathname;
    gVfs.zName = "vantorel-failing-store";
    gVfs.xOpen = Open;
    gVfs.xDelete = Delete;
    gVfs.xAccess = Access;
    gVfs.xFullPathname = FullPathname;
    gVfs.xDlOpen = DlOpen;
    gVfs.xDlError = DlError;
    gVfs.xDlSym = DlSym;
    gVfs.xDlClose = DlClose;
    gVfs.xRandomness = Randomness;
    gVfs.xSleep = Sleep;
    gVfs.xCurrentTime = CurrentTime;
    gVfs.xGetLastError = GetLastError;
    gVfs.xCurrentTimeInt64 = CurrentTimeInt64;
    sqlite3_vfs_register(&gVfs, 1);
}

Target ToTarget(FailingStore::Files files) {
    switch (files) {
        case FailingStore::Files::GameDatabase:
            return Target::GameDatabase;
        case FailingStore::Files::Settings:
            return Target::Settings;
        case FailingStore::Files::Both:
            return Target::Both;
    }
    return Target::None;
}

}  // namespace

void FailingStore::SetSyncs(bool syncs) {
    gSyncs.store(syncs);
}

void FailingStore::Install() {
    static std::once_flag once;
    std::call_once(once, Register);
}

FailingStore::FailingStore(Files files, Kind kind, int writesBeforeFailing) {
    Install();
    gErrorCode = kind == Kind::DiskFull ? SQLITE_FULL : SQLITE_IOERR;
    gWritesLeft = writesBeforeFailing;
    gRefused = 0;
    // Goes in last: Refuses looks at the target first, so when no failure was in force, no write
    // can meet a half-set count.
    gTarget = ToTarget(files);
}

FailingStore::~FailingStore() {
    Stop();
}

void FailingStore::Stop() {
    // Leaves gRefused alone, so the count can still be read afterwards. The target is shared, so
    // the end of one FailingStore lifts whichever failure is in force.
    gTarget = Target::None;
}

KillPoint::KillPoint(int pointsBefore, Cut cut) {
    FailingStore::Install();
    {
        std::lock_guard lock(gUnsyncedMutex);
        gUnsynced.clear();
    }
    gPowerCut = cut == Cut::Power;
    gKillLeft = pointsBefore;
    gKillPassed = 0;
    gKilled = false;
    // Set after the rest, since PastKill and KeepUnsynced do nothing until then and so find fresh
    // counters and an empty record.
    gKillSet = true;
}

KillPoint::~KillPoint() {
    // LoseUnsynced locks gUnsyncedMutex itself, so it must run before the block below, which also
    // empties the record it needs. It changes the files without SQLite knowing, so no store may
    // still be open.
    if (gPowerCut.load()) LoseUnsynced();
    gPowerCut = false;
    {
        std::lock_guard lock(gUnsyncedMutex);
        gUnsynced.clear();
    }
    gKillSet = false;
    gKilled = false;
}

int KillPoint::Points() const {
    return gKillPassed.load();
}

bool KillPoint::Killed() const {
    return gKilled.load();
}

int FailingStore::RefusedWrites() const {
    return gRefused.load();
}

}  // namespace engine::test
