#include "engine/SettingsStore.h"

#include <sqlite3.h>

#include <charconv>
#include <climits>
#include <filesystem>
#include <optional>

#include "engine/FileUtils.h"
#include "engine/Log.h"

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

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

enum class OpenResult { Ok, Corrupt, Unavailable };

bool isCorruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The table must be there with the three columns and the key as its only primary key.
OpenResult checkSchema(sqlite3* db, std::string& reason) {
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
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(db);
        return isCorruption(rc) ? OpenResult::Corrupt : OpenResult::Unavailable;
    }
    if (!any) {
        Statement create(db, "CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)");
        if (create.step() == SQLITE_DONE) return OpenResult::Ok;
        reason = std::string("cannot create the table: ") + sqlite3_errmsg(db);
        return isCorruption(create.rc()) ? OpenResult::Corrupt : OpenResult::Unavailable;
    }
    if (!key || !type || !value || otherKey) {
        reason = "the settings table has another layout";
        return OpenResult::Corrupt;
    }
    return OpenResult::Ok;
}

OpenResult tryOpen(const std::string& path, sqlite3*& out, std::string& reason) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        return isCorruption(rc) ? OpenResult::Corrupt : OpenResult::Unavailable;
    }
    // The header alone doesn't tell a damaged file; the check is quick on a file this small.
    OpenResult result = OpenResult::Ok;
    {
        Statement check(db, "PRAGMA quick_check");
        const int step = check.step();
        if (step != SQLITE_ROW) {
            reason = sqlite3_errmsg(db);
            result = isCorruption(step) ? OpenResult::Corrupt : OpenResult::Unavailable;
        } else if (check.text(0) != "ok") {
            reason = check.text(0);
            result = OpenResult::Corrupt;
        }
    }
    if (result == OpenResult::Ok) result = checkSchema(db, reason);
    if (result != OpenResult::Ok) {
        sqlite3_close_v2(db);
        return result;
    }
    out = db;
    return OpenResult::Ok;
}

// Renames the file (and any journal beside it) to "<file>.corrupt-<n>" with
// the first free n. Returns the new name, "" when it could not be moved.
std::string moveAside(const std::string& path) {
    std::error_code error;
    std::string target;
    for (int n = 1;; ++n) {
        target = path + ".corrupt-" + std::to_string(n);
        if (!fs::exists(target, error) && !fs::exists(target + "-journal", error)) break;
    }
    fs::rename(path, target, error);
    if (error) {
        platformLog(LogLevel::Error, kTag, "cannot move the damaged %s aside: %s", path.c_str(),
                    error.message().c_str());
        return {};
    }
    // A stale journal must never be played back into the new file.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        if (!fs::exists(path + suffix, error)) continue;
        fs::rename(path + suffix, target + suffix, error);
        if (error) fs::remove(path + suffix, error);
    }
    return target;
}

std::string withSlash(std::string directory) {
    if (!directory.empty() && directory.back() != '/') directory += '/';
    return directory;
}

// One stored value as it goes into or comes out of the file.
struct Stored {
    std::string type;
    long long number = 0;  // bool and int
    std::string text;      // string
};

// False for a missing key and for a read that failed (logged).
bool readValue(sqlite3* db, const std::string& key, Stored& out) {
    Statement select(db, "SELECT type, value FROM settings WHERE key = ?1");
    select.bind(1, key);
    const int rc = select.step();
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) {
        platformLog(LogLevel::Error, kTag, "cannot read \"%s\": %s", key.c_str(), sqlite3_errmsg(db));
        return false;
    }
    out.type = select.text(0);
    if (out.type == kString)
        out.text = select.text(1);
    else
        out.number = select.number(1);
    return true;
}

// One statement, so the value lands whole or not at all.
bool writeValue(sqlite3* db, const std::string& key, const Stored& value) {
    if (!db) {
        platformLog(LogLevel::Error, kTag, "\"%s\" not saved: no settings file", key.c_str());
        return false;
    }
    Statement insert(db, "INSERT OR REPLACE INTO settings(key, type, value) VALUES(?1, ?2, ?3)");
    insert.bind(1, key).bind(2, value.type);
    if (value.type == kString)
        insert.bind(3, value.text);
    else
        insert.bind(3, value.number);
    if (insert.step() != SQLITE_DONE) {
        platformLog(LogLevel::Error, kTag, "\"%s\" not saved: %s", key.c_str(), sqlite3_errmsg(db));
        return false;
    }
    return true;
}

std::string asText(const std::string& type, long long number, const std::string& text) {
    if (type == kString) return text;
    if (type == kBool) return number != 0 ? "true" : "false";
    return std::to_string(number);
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

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) {
    std::lock_guard lock(mutex_);
    Stored stored;
    if (!ensureOpen() || !readValue(db_, key, stored)) return defaultValue;
    if (stored.type != kString) return stored.number != 0;
    if (stored.text == "true" || stored.text == "1") return true;
    if (stored.text == "false" || stored.text == "0") return false;
    return defaultValue;
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) {
    std::lock_guard lock(mutex_);
    Stored stored;
    if (!ensureOpen() || !readValue(db_, key, stored)) return defaultValue;
    const std::optional<long long> value =
        stored.type == kString ? parseInteger(stored.text) : std::optional<long long>(stored.number);
    if (!value || *value < INT_MIN || *value > INT_MAX) return defaultValue;
    return static_cast<int>(*value);
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& defaultValue) {
    std::lock_guard lock(mutex_);
    Stored stored;
    if (!ensureOpen() || !readValue(db_, key, stored)) return defaultValue;
    return asText(stored.type, stored.number, stored.text);
}

bool SettingsStore::hasKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    Stored stored;
    return ensureOpen() && readValue(db_, key, stored);
}

std::vector<SettingsStore::Entry> SettingsStore::entries() {
    std::lock_guard lock(mutex_);
    std::vector<Entry> result;
    if (!ensureOpen()) return result;
    Statement select(db_, "SELECT key, type, value FROM settings ORDER BY key");
    int rc;
    while ((rc = select.step()) == SQLITE_ROW) {
        const std::string type = select.text(1);
        result.push_back({select.text(0), type, asText(type, select.number(2), select.text(2))});
    }
    if (rc != SQLITE_DONE) platformLog(LogLevel::Error, kTag, "cannot list the settings: %s", sqlite3_errmsg(db_));
    return result;
}

// --- writes ---

bool SettingsStore::setBoolForKey(const std::string& key, bool value) {
    std::lock_guard lock(mutex_);
    ensureOpen();
    return writeValue(db_, key, {kBool, value ? 1 : 0, {}});
}

bool SettingsStore::setIntegerForKey(const std::string& key, int value) {
    std::lock_guard lock(mutex_);
    ensureOpen();
    return writeValue(db_, key, {kInt, value, {}});
}

bool SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    ensureOpen();
    return writeValue(db_, key, {kString, 0, value});
}

bool SettingsStore::deleteValueForKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    if (!ensureOpen()) return false;
    Statement remove(db_, "DELETE FROM settings WHERE key = ?1");
    remove.bind(1, key);
    if (remove.step() != SQLITE_DONE) {
        platformLog(LogLevel::Error, kTag, "\"%s\" not deleted: %s", key.c_str(), sqlite3_errmsg(db_));
        return false;
    }
    return true;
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

    std::string reason;
    OpenResult result = tryOpen(path, db_, reason);
    if (result == OpenResult::Corrupt) {
        const std::string aside = moveAside(path);
        if (!aside.empty()) {
            platformLog(LogLevel::Warn, kTag, "%s could not be read (%s); kept it as %s and started new settings",
                        path.c_str(), reason.c_str(), aside.c_str());
            result = tryOpen(path, db_, reason);
        }
    }
    if (result != OpenResult::Ok) {
        // Tried again on the next use; told once.
        if (!openFailureLogged_)
            platformLog(LogLevel::Error, kTag, "cannot open %s (%s): settings read their defaults and are not saved",
                        path.c_str(), reason.c_str());
        openFailureLogged_ = true;
        db_ = nullptr;
        return;
    }
    openFailureLogged_ = false;
    path_ = path;
}

void SettingsStore::closeLocked() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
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

}  // namespace engine
