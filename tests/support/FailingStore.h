#pragma once

#include <string>

namespace engine::test {

// Makes the real stores fail their writes, as a full disk or a broken drive
// would: SQLite itself refuses, through the same files and statements the game
// uses, so a test sees what a player would see.
//
// It works as SQLite's default file layer: every connection opened after the
// first FailingStore (or Install()) goes through it. While no failure is set it
// passes everything through untouched. A failure makes every write to the
// chosen files (their journals and write-ahead logs included) return SQLITE_FULL
// or SQLITE_IOERR, after `writesBeforeFailing` writes still land, so a
// transaction can be made to fail in its middle. Reads always work.
//
//   FailingStore full(FailingStore::Files::GameDatabase);   // db.db is full
//   ...tap the button, read what the screen shows...
//   full.Stop();                                             // space again
//
// The destructor stops the failure. Only one failure is in force at a time;
// a second FailingStore replaces the first one's.
class FailingStore {
  public:
    enum class Files {
        GameDatabase,  // "db.db"
        Settings,      // "settings.db"
        Both,
    };
    enum class Kind {
        DiskFull,  // SQLITE_FULL: "database or disk is full"
        IoError,   // SQLITE_IOERR_WRITE: "disk I/O error"
    };

    explicit FailingStore(Files files = Files::Both, Kind kind = Kind::DiskFull, int writesBeforeFailing = 0);
    ~FailingStore();
    FailingStore(const FailingStore&) = delete;
    FailingStore& operator=(const FailingStore&) = delete;

    // Writes land again.
    void Stop();
    // Writes that were refused since this failure began.
    int RefusedWrites() const;

    // Puts the pass-through layer in place as SQLite's default (done by every
    // EngineTest and by the first FailingStore; doing it again does nothing).
    // Connections opened before it keep the layer they were opened with.
    static void Install();
    // Whether a sync reaches the disk (the default). A test that plays many
    // short runs and never cuts the power may turn syncs off for speed; what
    // it reads back is the same.
    static void SetSyncs(bool syncs);
};

// Ends the program's file work as a kill would, at a chosen point: of the
// writes, truncations, syncs and deletions of either store ("db.db",
// "settings.db" and their journals), the first `pointsBefore` reach the
// files; that one and every later one are refused without touching them, so
// the files hold what a process killed at that instant leaves behind (a hot
// journal, a log not yet checkpointed). What comes after the kill - SQLite's
// own clean-up included - never lands. Close the stores while it is in force,
// then end it and open them again, as the next start does.
//
// KillPoint counting(-1) kills nothing and counts the points of a run.
//
// Cut::Power is a power cut at that point instead: besides, whatever was
// written to or cut from a store's file since that file's last sync is lost
// (the file reads as it did at that sync) when the KillPoint ends; a run
// that never reaches the point has the power cut there. Creating
// and deleting a file count as durable, as on a file system that journals
// its folders.
class KillPoint {
  public:
    enum class Cut { Kill, Power };
    explicit KillPoint(int pointsBefore, Cut cut = Cut::Kill);
    ~KillPoint();
    KillPoint(const KillPoint&) = delete;
    KillPoint& operator=(const KillPoint&) = delete;

    // The points passed so far (those that landed).
    int Points() const;
    bool Killed() const;
};

}  // namespace engine::test
