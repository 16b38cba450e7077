#pragma once

#include <mutex>
#include <string>
#include <vector>

struct sqlite3;

namespace engine {

// The typed key-value store of the game (bool, int and text values under text
// keys), kept in "settings.db" in the writable directory:
//   settings(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)
// with type "bool", "int" or "string".
//
// Every write is one statement, so it either lands whole or not at all; a
// failed write returns false, logs why, and the old value stays readable.
// A missing key reads the default given by the caller.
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
// damaged pages, another schema) is moved aside as "settings.db.corrupt-<n>"
// with a log line, and the game starts as a new install. While the directory
// can't hold a database at all, reads give their defaults and writes fail;
// each use tries the file again.
//
// There is no cache: every read asks the file, so what is read is what a
// restart would find. The store may be used from any thread.
class SettingsStore {
  public:
    static SettingsStore& getInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    bool setBoolForKey(const std::string& key, bool value);
    bool setIntegerForKey(const std::string& key, int value);
    bool setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key);
    // True when the key is gone afterwards (also when it never existed).
    bool deleteValueForKey(const std::string& key);

    // One stored value, its value as text (bools as "true"/"false").
    struct Entry {
        std::string key;
        std::string type;
        std::string value;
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

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

  private:
    SettingsStore() = default;
    ~SettingsStore();

    bool ensureOpen();
    void openLocked();
    void closeLocked();

    std::mutex mutex_;
    std::string directory_;  // "" = FileUtils' writable path
    std::string path_;
    sqlite3* db_ = nullptr;
    bool openFailureLogged_ = false;  // a file that can't be opened is retried on each use, logged once
};

}  // namespace engine
