#include "engine/SettingsStore.h"

#include <sqlite3.h>

#include <cctype>
#include <charconv>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <optional>
#include <utility>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Recorder.h"
#include "engine/StoreRefusals.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kTag = "SettingsStore";
constexpr const char* kFileName = "settings.db";
constexpr const char* kBool = "bool";
constexpr const char* kInt = "int";
constexpr const char* kString = "string";

// A prepared statement, finalized when it goes out of scope.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return rc_ == SQLITE_OK || rc_ == SQLITE_ROW || rc_ == SQLITE_DONE; }
    int rc() const { return rc_; }

    Statement& bind(int index, const std::string& text) {
        if (ok()) rc_ = sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int index, long long number) {
        if (ok()) rc_ = sqlite3_bind_int64(stmt_, index, number);
        return *this;
    }
    // SQLITE_ROW while rows come, SQLITE_DONE at the end, an error code otherwise.
    int step() {
        if (ok()) rc_ = sqlite3_step(stmt_);
        return rc_;
    }
    std::string text(int column) const {
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return data ? std::string(data, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }
    long long number(int column) const { return sqlite3_column_int64(stmt_, column); }
    bool isInteger(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_INTEGER; }
    const char* storageClass(int column) const {
        switch (sqlite3_column_type(stmt_, column)) {
            case SQLITE_INTEGER:
                return "integer";
            case SQLITE_FLOAT:
                return "real";
            case SQLITE_TEXT:
                return "text";
            case SQLITE_BLOB:
                return "blob";
            default:
                return "NULL";
        }
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

enum class OpenResult { Ok, Corrupt, Unavailable };

bool isCorruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// How a try to open the file ended.
struct Opened {
    OpenResult result = OpenResult::Ok;
    int code = SQLITE_OK;
    std::string reason;
};

Opened failure(sqlite3* db, int code, std::string reason = {}) {
    if (reason.empty()) reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    NoteStoreRefusal(db, code, reason);
    return {isCorruption(code) ? OpenResult::Corrupt : OpenResult::Unavailable, code, std::move(reason)};
}

enum class Layout { Settings, NoTable };

// The table must be there with the three columns and the key as its only
// primary key, or not be there at all.
Opened checkSchema(sqlite3* db, Layout& layout) {
    Statement info(db, "PRAGMA table_info(settings)");
    bool key = false, type = false, value = false, otherKey = false, any = false;
    int rc;
    while ((rc = info.step()) == SQLITE_ROW) {
        any = true;
        const std::string name = info.text(1);
        const bool primary = info.number(5) != 0;
        if (name == "key")
            key = primary;
        else if (primary)
            otherKey = true;
        if (name == "type") type = true;
        if (name == "value") value = true;
    }
    if (rc != SQLITE_DONE) return failure(db, rc);
    layout = any ? Layout::Settings : Layout::NoTable;
    if (any && (!key || !type || !value || otherKey))
        return {OpenResult::Corrupt, SQLITE_OK, "the settings table has another layout"};
    return {};
}

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Reads every row into `values`.
Opened loadValues(sqlite3* db, std::map<std::string, SettingsStore::Value, std::less<>>& values) {
    Statement select(db, "SELECT key, type, value FROM settings");
    int rc;
    while ((rc = select.step()) == SQLITE_ROW) {
        SettingsStore::Value stored;
        stored.type = select.text(1);
        if (stored.type == kString)
            stored.text = select.text(2);
        else
            stored.number = select.number(2);
        stored.whole = stored.type == kString || select.isInteger(2);
        if (!stored.whole) {
            stored.held = select.storageClass(2);
            stored.text = select.text(2);
        }
        values.insert_or_assign(select.text(0), std::move(stored));
    }
    if (rc != SQLITE_DONE) return failure(db, rc);
    return {};
}

// The settings connection, its two writing statements and the values it holds.
struct Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    std::map<std::string, SettingsStore::Value, std::less<>> values;

    void close() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
        sqlite3_close_v2(db);
        *this = {};
    }
};

// Whether a write of the game can land in the table, whatever else its shape
// holds (a column more that is NOT NULL without a default, a CHECK, a
// trigger): every value it holds written again through the game's own
// statement, and one new key, then all of it rolled back. A table that
// refuses is no settings table the game can keep its values in. Only
// SQLite's verdict on the rows counts: a lock or an I/O error at this moment
// says nothing of the table, and a write then tells for itself.
Opened checkWrites(Connection& c) {
    if (!exec(c.db, "BEGIN")) return {};
    int rc = SQLITE_DONE;
    const auto write = [&](const std::string& key, const SettingsStore::Value& value) {
        sqlite3_bind_text(c.upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(c.upsert, 2, value.type.data(), static_cast<int>(value.type.size()), SQLITE_STATIC);
        if (value.type == kString)
            sqlite3_bind_text(c.upsert, 3, value.text.data(), static_cast<int>(value.text.size()), SQLITE_STATIC);
        else
            sqlite3_bind_int64(c.upsert, 3, value.number);
        rc = sqlite3_step(c.upsert);
        sqlite3_reset(c.upsert);
        sqlite3_clear_bindings(c.upsert);
    };
    for (auto at = c.values.begin(); rc == SQLITE_DONE && at != c.values.end(); ++at) write(at->first, at->second);
    const std::string probe = " write check";
    if (rc == SQLITE_DONE && c.values.find(probe) == c.values.end()) {
        SettingsStore::Value text;
        text.type = kString;
        text.text = probe;
        write(probe, text);
    }
    const std::string why = sqlite3_errmsg(c.db);
    // A rollback writes nothing, so it ends the check on a full disk too.
    exec(c.db, "ROLLBACK");
    const int primary = rc & 0xff;
    if (primary == SQLITE_CONSTRAINT || primary == SQLITE_ERROR || primary == SQLITE_MISMATCH)
        return {OpenResult::Corrupt, SQLITE_OK, "the settings table refuses writes (" + why + ")"};
    return {};
}

// A "file:" name that opens `path` for reading only, as a file nobody
// changes: SQLite then needs no lock file beside it, which a folder we may
// not write can't hold.
std::string readOnlyUri(const std::string& path) {
    std::string uri = "file:";
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?mode=ro&immutable=1";
}

// Opens the file, checks it and reads its values. `existed` tells a new
// install (no file yet: the table is made) from a file that lost its table.
Opened tryOpen(const std::string& path, bool existed, bool readOnly, Connection& out) {
    Connection c;
    const int flags = readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(readOnly ? readOnlyUri(path).c_str() : path.c_str(), &c.db, flags, nullptr);
    Opened opened;
    if (rc != SQLITE_OK) opened = failure(c.db, rc);
    // Until the file has passed the checks, closing must not copy its log
    // into it: a damaged file is kept aside as it was, with its log beside it.
    if (opened.result == OpenResult::Ok) sqlite3_db_config(c.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // The header alone doesn't tell a damaged file; the check is quick on a file this small.
    if (opened.result == OpenResult::Ok) {
        Statement check(c.db, "PRAGMA quick_check");
        const int step = check.step();
        if (step != SQLITE_ROW)
            opened = failure(c.db, step);
        else if (check.text(0) != "ok")
            opened = {OpenResult::Corrupt, SQLITE_CORRUPT, check.text(0)};
    }
    Layout layout = Layout::Settings;
    if (opened.result == OpenResult::Ok) opened = checkSchema(c.db, layout);
    if (opened.result == OpenResult::Ok && layout == Layout::NoTable && existed) {
        std::error_code error;
        opened = {OpenResult::Corrupt, SQLITE_OK,
                  fs::file_size(path, error) == 0 ? "the file is empty" : "it holds no settings table"};
    }
    // A commit lands in the log with one write and no sync; the log is synced
    // only when its pages are copied back into the file.
    if (opened.result == OpenResult::Ok && !readOnly &&
        !(exec(c.db, "PRAGMA journal_mode=WAL") && exec(c.db, "PRAGMA synchronous=NORMAL")))
        opened = failure(c.db, sqlite3_errcode(c.db));
    if (opened.result == OpenResult::Ok && layout == Layout::NoTable &&
        !exec(c.db, "CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)"))
        opened = failure(c.db, sqlite3_errcode(c.db), std::string("cannot create the table: ") + sqlite3_errmsg(c.db));
    if (opened.result == OpenResult::Ok) opened = loadValues(c.db, c.values);
    if (opened.result == OpenResult::Ok) {
        const int prepared =
            sqlite3_prepare_v2(c.db,
                               "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
                               "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                               -1, &c.upsert, nullptr);
        if (prepared != SQLITE_OK ||
            sqlite3_prepare_v2(c.db, "DELETE FROM settings WHERE key = ?1", -1, &c.remove, nullptr) != SQLITE_OK)
            opened = failure(c.db, sqlite3_errcode(c.db));
    }
    if (opened.result == OpenResult::Ok && !readOnly) opened = checkWrites(c);
    if (opened.result != OpenResult::Ok) {
        c.close();
        return opened;
    }
    sqlite3_db_config(c.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    out = std::move(c);
    return opened;
}

constexpr const char* kJournals[] = {"-journal", "-wal", "-shm"};

// Renames the file (and any journal beside it) to "<file>.corrupt-<n>" with
// the first free n. Returns the new name, "" when it could not be moved.
std::string moveAside(const std::string& path) {
    std::error_code error;
    std::string target;
    for (int n = 1;; ++n) {
        target = path + ".corrupt-" + std::to_string(n);
        bool free = !fs::exists(target, error);
        for (const char* suffix : kJournals) free = free && !fs::exists(target + suffix, error);
        if (free) break;
    }
    fs::rename(path, target, error);
    if (error) {
        platformLog(LogLevel::Error, kTag, "cannot move the damaged %s aside: %s", path.c_str(),
                    error.message().c_str());
        return {};
    }
    // A stale journal must never be played back into the new file.
    for (const char* suffix : kJournals) {
        if (!fs::exists(path + suffix, error)) continue;
        fs::rename(path + suffix, target + suffix, error);
        if (error) fs::remove(path + suffix, error);
    }
    return target;
}

// Removes the file and the journals beside it that were not there before
// (`before` says which were: the file first, then each journal).
void removeCreated(const std::string& path, const std::vector<bool>& before) {
    std::error_code error;
    if (!before[0]) fs::remove(path, error);
    for (size_t i = 0; i < std::size(kJournals); ++i) {
        if (!before[i + 1]) fs::remove(path + kJournals[i], error);
    }
}

// Which of the file and its journals are there now.
std::vector<bool> presentFiles(const std::string& path) {
    std::error_code error;
    std::vector<bool> present{fs::exists(path, error)};
    for (const char* suffix : kJournals) present.push_back(fs::exists(path + suffix, error));
    return present;
}

// Puts a file moved aside back where it was, with its journals.
void moveBack(const std::string& aside, const std::string& path) {
    std::error_code error;
    fs::rename(aside, path, error);
    if (error)
        platformLog(LogLevel::Error, kTag, "cannot move %s back to %s: %s", aside.c_str(), path.c_str(),
                    error.message().c_str());
    for (const char* suffix : kJournals) {
        if (fs::exists(aside + suffix, error)) fs::rename(aside + suffix, path + suffix, error);
    }
}

std::string withSlash(std::string directory) {
    if (!directory.empty() && directory.back() != '/') directory += '/';
    return directory;
}

std::string asText(const SettingsStore::Value& value) {
    if (value.type == kString) return value.text;
    if (value.type == kBool) return value.number != 0 ? "true" : "false";
    return std::to_string(value.number);
}

std::optional<long long> parseInteger(const std::string& text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || next != end) return std::nullopt;
    return value;
}

}  // namespace

SettingsStore& SettingsStore::getInstance() {
    static SettingsStore instance;
    return instance;
}

SettingsStore::~SettingsStore() {
    closeLocked();
}

// --- reads ---

const SettingsStore::Value* SettingsStore::find(const std::string& key) {
    if (!ensureOpen()) return nullptr;
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) {
    std::lock_guard lock(mutex_);
    const Value* stored = find(key);
    if (!stored) return defaultValue;
    if (stored->type != kString) return stored->number != 0;
    if (stored->text == "true" || stored->text == "1") return true;
    if (stored->text == "false" || stored->text == "0") return false;
    return defaultValue;
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) {
    std::lock_guard lock(mutex_);
    const Value* stored = find(key);
    if (!stored) return defaultValue;
    const std::optional<long long> value =
        stored->type == kString ? parseInteger(stored->text) : std::optional<long long>(stored->number);
    if (!value || *value < INT_MIN || *value > INT_MAX) return defaultValue;
    return static_cast<int>(*value);
}

std::optional<long long> SettingsStore::getWholeNumberForKey(const std::string& key, long long defaultValue) {
    std::lock_guard lock(mutex_);
    const Value* stored = find(key);
    if (!stored) return defaultValue;
    if (stored->type == kString) return parseInteger(stored->text);
    if (stored->type != kInt || !stored->whole) return std::nullopt;
    return stored->number;
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& defaultValue) {
    std::lock_guard lock(mutex_);
    const Value* stored = find(key);
    return stored ? asText(*stored) : defaultValue;
}

bool SettingsStore::hasKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    return find(key) != nullptr;
}

std::vector<SettingsStore::Entry> SettingsStore::entries() {
    std::lock_guard lock(mutex_);
    std::vector<Entry> result;
    if (!ensureOpen()) return result;
    for (const auto& [key, value] : values_) {
        if (value.whole)
            result.push_back({key, value.type, asText(value), {}});
        else
            result.push_back({key, value.type, value.held == "blob" ? "" : value.text, value.held});
    }
    return result;
}

// --- writes ---

// Steps one of the prepared writing statements, bound by the caller, and
// leaves it ready for the next use.
bool SettingsStore::run(sqlite3_stmt* statement, const std::string& key, const char* failure) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) return true;
    NoteStoreRefusal(db_, rc, sqlite3_errmsg(db_));
    platformLog(LogLevel::Error, kTag, "\"%s\" not %s: %s", key.c_str(), failure, sqlite3_errmsg(db_));
    if (batchDepth_ > 0) batchFailed_ = true;
    return false;
}

namespace {

void stored(const std::string& key, const std::string& value, bool ok) {
    if (Recorder* recorder = Recorder::active())
        recorder->note("setting " + key + " = " + value + (ok ? "" : " refused"));
}

}  // namespace

bool SettingsStore::write(const std::string& key, Value value) {
    if (Recorder::active() != nullptr) {
        const std::string shown =
            value.type + " " + (value.type == kString ? value.text : std::to_string(value.number));
        const bool ok = writeValue(key, std::move(value));
        stored(key, shown, ok);
        return ok;
    }
    return writeValue(key, std::move(value));
}

bool SettingsStore::writeValue(const std::string& key, Value value) {
    ensureOpen();
    if (!db_) {
        platformLog(LogLevel::Error, kTag, "\"%s\" not saved: no settings file", key.c_str());
        return false;
    }
    if (batchDepth_ > 0 && batchFailed_) {
        platformLog(LogLevel::Error, kTag, "\"%s\" not saved: its batch has failed", key.c_str());
        return false;
    }
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 2, value.type.data(), static_cast<int>(value.type.size()), SQLITE_STATIC);
    if (value.type == kString)
        sqlite3_bind_text(upsert_, 3, value.text.data(), static_cast<int>(value.text.size()), SQLITE_STATIC);
    else
        sqlite3_bind_int64(upsert_, 3, value.number);
    if (!run(upsert_, key, "saved")) return false;
    values_.insert_or_assign(key, std::move(value));
    return true;
}

bool SettingsStore::setBoolForKey(const std::string& key, bool value) {
    std::lock_guard lock(mutex_);
    return write(key, {kBool, value ? 1 : 0, {}, true, {}});
}

bool SettingsStore::setIntegerForKey(const std::string& key, int value) {
    std::lock_guard lock(mutex_);
    return write(key, {kInt, value, {}, true, {}});
}

bool SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    return write(key, {kString, 0, value, true, {}});
}

bool SettingsStore::deleteValueForKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    if (!ensureOpen()) return false;
    if (batchDepth_ > 0 && batchFailed_) return false;
    sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const bool ok = run(remove_, key, "deleted");
    stored(key, "deleted", ok);
    if (!ok) return false;
    values_.erase(key);
    return true;
}

// --- batches ---

SettingsStore::Batch::Batch(SettingsStore& store, Durability durability) : store_(store), lock_(store.mutex_) {
    store_.beginBatch(durability);
}

SettingsStore::Batch::~Batch() {
    if (open_) store_.endBatch(false);
}

bool SettingsStore::Batch::commit() {
    if (!open_) return false;
    open_ = false;
    return store_.endBatch(true);
}

void SettingsStore::beginBatch(Batch::Durability durability) {
    const bool synced = durability == Batch::Durability::Synced;
    if (batchDepth_++ > 0) {
        // The transaction is open: its level of sync can no longer change,
        // so the log is synced by a checkpoint after the commit.
        if (synced && batchSync_ == BatchSync::None) batchSync_ = BatchSync::AfterCommit;
        return;
    }
    ensureOpen();
    batchSync_ = BatchSync::None;
    // FULL syncs the log at this batch's commit only; every other commit
    // keeps NORMAL's single write.
    if (synced && db_ && exec(db_, "PRAGMA synchronous=FULL")) batchSync_ = BatchSync::AtCommit;
    if (synced && batchSync_ == BatchSync::None) batchSync_ = BatchSync::AfterCommit;
    batchSnapshot_ = values_;
    batchSnapshotValid_ = true;
    batchFailed_ = !db_ || !exec(db_, "BEGIN IMMEDIATE");
    if (db_ && batchFailed_) {
        NoteStoreRefusal(db_, sqlite3_errcode(db_), sqlite3_errmsg(db_));
        platformLog(LogLevel::Error, kTag, "cannot begin a batch of settings: %s", sqlite3_errmsg(db_));
    }
}

bool SettingsStore::endBatch(bool commit) {
    if (!commit) batchFailed_ = true;  // an inner batch abandoned fails the whole one
    if (--batchDepth_ > 0) return commit && !batchFailed_;
    const BatchSync sync = std::exchange(batchSync_, BatchSync::None);
    if (!batchFailed_) {
        bool committed = exec(db_, "COMMIT");
        const std::string why = committed ? "" : sqlite3_errmsg(db_);
        if (!committed) NoteStoreRefusal(db_, sqlite3_errcode(db_), why);
        if (sync == BatchSync::AtCommit) exec(db_, "PRAGMA synchronous=NORMAL");
        // A checkpoint syncs the log before it copies it back.
        if (committed && sync == BatchSync::AfterCommit && !exec(db_, "PRAGMA wal_checkpoint")) {
            NoteStoreRefusal(db_, sqlite3_errcode(db_), sqlite3_errmsg(db_));
            platformLog(LogLevel::Error, kTag, "the batch of settings (%s) is saved but could not be synced: %s",
                        changedKeys().c_str(), sqlite3_errmsg(db_));
            return false;
        }
        if (committed) {
            if (Recorder* recorder = Recorder::active()) recorder->note("setting batch committed");
            return true;
        }
        platformLog(LogLevel::Error, kTag, "the batch of settings (%s) was not saved: %s", changedKeys().c_str(),
                    why.c_str());
    }
    if (db_ && !sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
    if (sync == BatchSync::AtCommit && db_) exec(db_, "PRAGMA synchronous=NORMAL");
    if (Recorder* recorder = Recorder::active()) recorder->note("setting batch rolled back");
    if (batchSnapshotValid_) values_ = std::move(batchSnapshot_);
    batchSnapshot_.clear();
    return false;
}

// The keys the open batch has written or deleted, joined by ", ".
std::string SettingsStore::changedKeys() const {
    std::string keys;
    auto add = [&keys](const std::string& key) { keys += (keys.empty() ? "" : ", ") + key; };
    for (const auto& [key, value] : values_) {
        const auto before = batchSnapshot_.find(key);
        if (before == batchSnapshot_.end() || before->second.type != value.type ||
            before->second.number != value.number || before->second.text != value.text)
            add(key);
    }
    for (const auto& [key, value] : batchSnapshot_) {
        if (values_.find(key) == values_.end()) add(key);
    }
    return keys;
}

// --- the file ---

bool SettingsStore::ensureOpen() {
    if (!db_) openLocked();
    return db_ != nullptr;
}

void SettingsStore::openLocked() {
    closeLocked();
    std::string directory = directory_.empty() ? FileUtils::getInstance().getWritablePath() : withSlash(directory_);
    std::error_code error;
    fs::create_directories(directory, error);
    const std::string path = directory + kFileName;
    // What was there before: a start that cannot keep settings leaves the
    // folder as it found it, so it removes what it made and moves nothing aside.
    const std::vector<bool> before = presentFiles(path);
    const bool existed = before[0];

    Connection connection;
    Opened opened = tryOpen(path, existed, false, connection);
    if (opened.result == OpenResult::Corrupt) {
        const std::string aside = moveAside(path);
        if (!aside.empty()) {
            const Opened fresh = tryOpen(path, false, false, connection);
            if (fresh.result == OpenResult::Ok) {
                platformLog(LogLevel::Warn, kTag, "%s could not be read (%s); kept it as %s and started new settings",
                            path.c_str(), opened.reason.c_str(), aside.c_str());
            } else {
                // No new settings can be made: the old file is no use aside.
                removeCreated(path, std::vector<bool>(before.size(), false));
                moveBack(aside, path);
                if (!openFailureLogged_)
                    platformLog(LogLevel::Warn, kTag,
                                "%s could not be read (%s), and no new settings can be made beside it; it is left "
                                "as it was",
                                path.c_str(), opened.reason.c_str());
            }
            opened = fresh;
        }
    }
    const int primary = opened.code & 0xff;
    std::string readOnlyReason;
    if (opened.result == OpenResult::Unavailable && existed &&
        (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM)) {
        // A file we may read but not write: its values, and no writes.
        if (tryOpen(path, true, true, connection).result == OpenResult::Ok) {
            platformLog(LogLevel::Warn, kTag, "%s can only be read (%s): settings are not saved", path.c_str(),
                        opened.reason.c_str());
            readOnlyReason = path + " can only be read (" + opened.reason + ")";
            opened = {};
        }
    }
    if (opened.result != OpenResult::Ok) {
        // A new file this try could not set up is no damaged game to keep
        // aside at the next try: it goes, with the journals made for it.
        if (!existed) removeCreated(path, before);
        // Tried again on the next use; told once.
        if (!openFailureLogged_)
            platformLog(LogLevel::Error, kTag, "cannot open %s (%s): settings read their defaults and are not saved",
                        path.c_str(), opened.reason.c_str());
        openFailureLogged_ = true;
        openProblem_ = "cannot open " + path + " (" + opened.reason + ")";
        return;
    }
    openFailureLogged_ = false;
    openProblem_ = readOnlyReason;
    db_ = connection.db;
    upsert_ = connection.upsert;
    remove_ = connection.remove;
    values_ = std::move(connection.values);
    path_ = path;
}

void SettingsStore::closeLocked() {
    if (batchDepth_ > 0) {
        // Closing rolls the batch's transaction back; the values come from the file again.
        batchFailed_ = true;
        batchSnapshotValid_ = false;
    }
    Connection{db_, upsert_, remove_, {}}.close();
    db_ = nullptr;
    upsert_ = remove_ = nullptr;
    values_.clear();
    path_.clear();
}

void SettingsStore::open(const std::string& directory) {
    std::lock_guard lock(mutex_);
    directory_ = directory;
    openFailureLogged_ = false;
    openLocked();
}

void SettingsStore::open() {
    std::lock_guard lock(mutex_);
    directory_.clear();
    openFailureLogged_ = false;
    openLocked();
}

void SettingsStore::close() {
    std::lock_guard lock(mutex_);
    closeLocked();
}

std::string SettingsStore::path() {
    std::lock_guard lock(mutex_);
    return path_;
}

std::string SettingsStore::whyWritesFail() {
    std::lock_guard lock(mutex_);
    ensureOpen();
    return openProblem_;
}

}  // namespace engine
