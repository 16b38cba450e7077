#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The typed key-value store of the game (bool, int and text values under text
// keys), kept in "settings.db" in the writable directory:
//   settings(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)
// with type "bool", "int" or "string".
//
// A write that returns true is in the file: it survives the program being
// killed right after it. A power loss may take the last writes with it but
// never damages the file (SQLite's write-ahead log, synced at checkpoints).
// A batch committed with Batch::Durability::Synced survives a power loss too.
// Each write lands whole or not at all; a failed write returns false, logs
// why, and the old value stays readable. A missing key reads the default
// given by the caller.
//
// Reading a key stored with another type converts where the meaning is plain:
//   int    read as bool   -> nonzero is true
//   bool   read as int    -> 1 or 0
//   string read as bool   -> "true"/"1" true, "false"/"0" false, else default
//   string read as int    -> the text when it is a whole decimal int, else default
//   bool   read as string -> "true" or "false"
//   int    read as string -> the decimal text
//
// The file opens on first use, in the directory given to open() or else in
// FileUtils' writable path. A file that is not a settings database (garbage,
// damaged pages, another schema, an empty file, no settings table, a table
// that refuses a write of its own rows or of a new key: a column more that
// is NOT NULL without a default, a CHECK, a trigger) is moved
// aside as "settings.db.corrupt-<n>", with its journal files, and a log line,
// and the game starts as a new install. A file that can only be read gives
// its values and refuses writes. While the directory can't hold a database at
// all (a full disk, say), reads give their defaults and writes fail; each use
// tries the file again, and a try that fails leaves the folder as it found
// it: the file and journals it made are removed, and a damaged file it moved
// aside is put back.
//
// The values are read from the file once, when it opens, and kept in memory;
// each write goes to the file first and to memory once it landed. The file
// stays the truth for the next start. The store may be used from any thread.
class SettingsStore {
  public:
    static SettingsStore& getInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    // The whole number a key holds, as stored (not held to the int range),
    // for a value that is counted and written back (a currency): an int, or
    // a text of a whole decimal number. Nothing when the key holds something
    // else (a bool, a NULL, a real, a text or a blob where an int belongs);
    // `defaultValue` when it is missing.
    std::optional<long long> getWholeNumberForKey(const std::string& key, long long defaultValue = 0);

    bool setBoolForKey(const std::string& key, bool value);
    bool setIntegerForKey(const std::string& key, int value);
    bool setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key);
    // True when the key is gone afterwards (also when it never existed).
    bool deleteValueForKey(const std::string& key);

    // One stored value, its value as text (bools as "true"/"false"). A bool
    // or int that holds no whole number is told by `held`, the kind of what
    // the file holds instead ("text", "real", "NULL" or "blob"), with the
    // text or the real as `value` ("" for the other two).
    struct Entry {
        std::string key;
        std::string type;
        std::string value;
        std::string held;  // "" for a value that reads as its type says
    };
    // Every stored value, sorted by key.
    std::vector<Entry> entries();

    // Opens (or reopens) the store in this directory; later lazy opens use
    // it too, until open() without a directory goes back to FileUtils'
    // writable path.
    void open(const std::string& directory);
    void open();
    // Closes the file. The next use opens it again from disk, as a restart would.
    void close();

    // The file in use, or "" while closed.
    std::string path();

    // Why a write can't be kept now, in a few words; "" when it can. Opens
    // the file when it is closed. Not "" while no file could be opened (every
    // read then gives its default, whatever an earlier run stored) or while
    // the file can only be read.
    std::string whyWritesFail();

    // Groups the writes of one operation (say the settings of a new game) in
    // one transaction of the file, begun by the constructor: they land
    // together when commit() returns true, or none of them does. Reads see
    // the pending values meanwhile. A write that fails makes the whole batch
    // fail; so does leaving the scope without commit(). The thread that holds
    // a batch has the store to itself until it ends; a batch inside a batch
    // joins it, and only the outermost commit() writes the file.
    class Batch {
      public:
        // Ordinary: in the file once committed, a power loss may still take
        // it. Synced: the log is synced before commit() returns, so a power
        // loss never takes it; for a batch that another file already counts
        // on having landed (a payment whose record is removed after it). A
        // synced batch inside a batch makes the outer commit synced.
        enum class Durability { Ordinary, Synced };
        explicit Batch(SettingsStore& store = getInstance(), Durability durability = Durability::Ordinary);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

        // True when every write of the batch is in the file (for an inner
        // batch: none of them has failed so far).
        bool commit();

      private:
        SettingsStore& store_;
        std::unique_lock<std::recursive_mutex> lock_;
        bool open_ = true;
    };

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // One stored value: bool and int in `number`, string in `text`.
    struct Value {
        std::string type;
        long long number = 0;
        std::string text;
        // False for a bool or an int whose stored value is no whole number;
        // then `held` names what the file holds instead, and `text` is
        // SQLite's text of it.
        bool whole = true;
        std::string held;
    };

  private:
    SettingsStore() = default;
    ~SettingsStore();

    bool ensureOpen();
    void openLocked();
    void closeLocked();
    const Value* find(const std::string& key);
    bool write(const std::string& key, Value value);
    bool writeValue(const std::string& key, Value value);
    bool run(sqlite3_stmt* statement, const std::string& key, const char* failure);
    void beginBatch(Batch::Durability durability);
    bool endBatch(bool commit);
    std::string changedKeys() const;

    std::recursive_mutex mutex_;
    std::string directory_;  // "" = FileUtils' writable path
    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;  // prepared once per open file
    sqlite3_stmt* remove_ = nullptr;
    std::map<std::string, Value, std::less<>> values_;  // what the file holds, once open
    bool openFailureLogged_ = false;  // a file that can't be opened is retried on each use, logged once
    std::string openProblem_;         // why the last open gave no writable file, "" when it did

    int batchDepth_ = 0;
    bool batchFailed_ = false;
    // How the open batch's commit reaches the disk: as any commit, with a
    // sync of the log (FULL for that commit), or with a checkpoint after it
    // (a synced batch that joined an ordinary one).
    enum class BatchSync { None, AtCommit, AfterCommit };
    BatchSync batchSync_ = BatchSync::None;
    bool batchSnapshotValid_ = false;                          // false once the file was closed during the batch
    std::map<std::string, Value, std::less<>> batchSnapshot_;  // the values before the batch
};

}  // namespace engine
