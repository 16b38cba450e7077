#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "data/DataArena.h"
#include "data/DataEditHero.h"
#include "data/DataEditItem.h"
#include "data/DataExp.h"
#include "data/DataHero.h"
#include "data/DataItem.h"
#include "data/DataMap.h"
#include "data/DataMapTeam.h"
#include "data/DataSkill.h"

struct sqlite3;
class StatementCache;

// The four heroes of the team battle (DataTeam) and the two of the two-hero
// modes (Data2Player), column by column; "Unknow" marks an empty slot.
using TeamNames = std::vector<std::string>;
using TwoPlayerNames = std::vector<std::string>;

// What a reader gives: the rows, whether the table could be read, and its
// name. A read fails on a closed connection, a missing table or a step
// SQLite refuses; the rows read before a refused step are kept, but they are
// not the whole table, so a screen tells "could not be read" (readable
// false) from "empty" (readable and no rows). The rows are a member, not a
// base: whoever takes them out of here takes the flag's answer with them, or
// hands both to a ReadCheck.
template <class Row>
struct ReadRows {
    std::vector<Row> rows;
    bool readable = true;
    const char* table = "";  // as the log names it
};

// Takes each read's rows into a list of the caller and notes whether all of
// them could be read, for a loader that reads several tables (through
// ReadGameTables, which clears every list it was handed when one failed):
//
//   read(load.heroes, db.GetDataHero());
//   read(load.maps, db.GetDataMap());
class ReadCheck {
  public:
    template <class Row>
    void operator()(std::vector<Row>& into, ReadRows<Row> read) {
        into = std::move(read.rows);
        clears_.emplace_back([&into] { into.clear(); });
        if (!read.readable) unreadable_ += (unreadable_.empty() ? "" : ", ") + std::string(read.table);
    }
    bool AllReadable() const { return unreadable_.empty(); }
    // The tables that could not be read, as "DataHero, DataMap".
    const std::string& Unreadable() const { return unreadable_; }
    // Empties every list handed to it.
    void ClearAll() {
        for (const auto& clear : clears_) clear();
    }

  private:
    std::string unreadable_;
    std::vector<std::function<void()>> clears_;
};

// One value bound to a '?' of a statement. Floats and doubles are kept as
// the double that their six-decimal text gives, so 2.1f is stored as 2.1.
class SqlValue {
  public:
    using Storage = std::variant<int, double, std::string>;

    SqlValue(int value) : value_(value) {}
    SqlValue(float value);
    SqlValue(double value);
    SqlValue(std::string value) : value_(std::move(value)) {}
    SqlValue(std::string_view value) : value_(std::string(value)) {}
    SqlValue(const char* value) : value_(std::string(value ? value : "")) {}
    SqlValue(bool) = delete;  // a flag is a "Yes"/"No" text in this database

    const Storage& value() const { return value_; }
    bool operator==(const SqlValue&) const = default;

  private:
    Storage value_;
};
using SqlValues = std::vector<SqlValue>;

// The file of the game database in the writable directory.
inline constexpr char kGameDatabaseFile[] = "db.db";

// The one access object of the game database "db.db". Every use opens the
// file, reads or writes, and closes it again within one handler:
//
//   Database* db = Database::sharedDB();
//   if (db->OpenDBWithFileName(kGameDatabaseFile)) {
//       db->Execute("UPDATE DataMap SET MapStar = ? WHERE ID = ?", {stars, id});
//       db->CloseDB();
//   }
//
// Values always travel as bound parameters, never pasted into the text.
// Failures are reported by the result and a log line; a read on a closed
// connection or of a missing table gives an empty list marked unreadable.
//
// Each statement text is prepared once per open connection and kept until
// the connection closes, so a screen that runs the same UPDATE for several
// rows pays for the parsing once.
//
// Several writes that must land together go in one transaction:
//
//   Database::Transaction transaction(*db);
//   bool ok = db->Execute(...) && db->Execute(...);
//   ok = ok && transaction.Commit();   // leaving the scope uncommitted rolls back
class Database {
  public:
    static Database* sharedDB();

    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens `name` in the writable directory (created when missing). A
    // connection still open is closed first.
    bool OpenDBWithFileName(const std::string& name);
    // Opens a database of its own in memory, gone when it closes: where the
    // first rows of a table are made to be read, not stored.
    bool OpenInMemory();
    void CloseDB();
    bool IsOpen() const { return DbHandle != nullptr; }
    // The open connection, or null.
    sqlite3* Handle() const { return DbHandle; }

    // Transactions. Begin opens one, or nests a savepoint in the one that is
    // open: an inner Rollback undoes only the statements since its own Begin,
    // and only the outermost Commit makes the work durable. Each returns
    // false with a log line when there is no open connection, no transaction
    // to end, or SQLite refuses; a Commit that fails rolls its work back.
    // Closing the connection rolls back whatever was not committed.
    bool Begin();
    bool Commit();
    bool Rollback();
    // The number of Begins not yet ended by a Commit or Rollback.
    int TransactionDepth() const { return Depth; }

    // A transaction bound to a scope: begun by the constructor, rolled back
    // by the destructor unless Commit() ended it first.
    class Transaction {
      public:
        explicit Transaction(Database& db);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        // False when Begin failed, or once Commit() or Rollback() ended it.
        bool IsActive() const { return Active; }
        bool Commit();
        bool Rollback();

      private:
        Database& Db;
        unsigned Connection;  // the connection it began on; a close ends it
        bool Active;
    };

    // Runs one CREATE TABLE text.
    bool CreateTable(const std::string& sql);
    // Runs one statement (every UPDATE and DELETE of the game), its '?'
    // bound to `values` in order. Only one statement per call.
    bool Execute(const std::string& sql, const SqlValues& values = {});
    // Execute for a write that must find its row: true only when the statement
    // ran and changed at least one row. One that ran but matched nothing is
    // logged and counts as a failed write, so nobody pays for a row that is
    // not there.
    bool ExecuteChanging(const std::string& sql, const SqlValues& values = {});
    // The rows the last statement on this connection changed (0 when closed).
    int ChangedRows() const;

    // Readers: the whole table, by ascending ID, and whether it could be read.
    ReadRows<DataMap> GetDataMap();
    ReadRows<DataHero> GetDataHero();
    ReadRows<DataSkill> GetDataSkill();
    ReadRows<DataItem> GetDataItem();
    ReadRows<DataExp> GetDataExp();
    ReadRows<DataEditHero> GetDataEditHero();
    ReadRows<DataEditItem> GetDataEditItem();
    ReadRows<DataItem> GetDataItemByUsed();  // items no hero wears
    ReadRows<DataArena> GetDataArena();
    ReadRows<std::string> GetDataTeam();  // TeamNames
    ReadRows<DataMapTeam> GetDataMapTeam();
    ReadRows<std::string> GetData2Player();  // TwoPlayerNames

    // The number columns (by name) that held no number (NULL, text) when the
    // row of `table` with this ID was last read: they read as 0, and a write
    // never stores that 0 back (RowUpdate.h). Empty for a row read whole.
    std::vector<std::string> UnreadableColumns(const std::string& table, int id) const;
    using DamagedRows = std::map<std::pair<std::string, int>, std::vector<std::string>>;

    // Inserts of one row each; the table assigns the ID.
    bool InsertDataMap(const std::string& SagaName, const std::string& MapName, int MapStar,
                       const std::string& MapUnlock, int MapLv, int MoneyDrop, const std::string& ItemTypeDrop,
                       int ItemDropLv, int MapExp, int Quest, const std::string& FreeUnlock);
    bool InsertDataHero(const std::string& HeroName, int HeroStar, int HeroLv, float HeroExp, float Atk, float Def,
                        float Hp, float Ki, float Crit, int GloveID, int ArmorID, int BootID, int GlimsorID,
                        int EarringID, int KiMeterID, const std::string& Unlock, float AtkGrow, float DefGrow,
                        float HpGrow, float KiGrow, float CritGrow, float HeroUpExp, float HeroTotalExp);
    bool InsertDataItem(const std::string& ItemName, int ItemStar, const std::string& ItemLv, int UpLv, float AtkAdd,
                        float DefAdd, float HpAdd, float KiAdd, float CritAdd, const std::string& Used,
                        const std::string& ItemType, const std::string& ItemImage, const std::string& HeroUsed);
    bool InsertDataSkill(const std::string& SkillName, int SkillLv, int AtkAdd, int KiCost, int UpgradeCost,
                         const std::string& Unlock, const std::string& HeroUsed, const std::string& Image, int Mode);
    bool InsertDataEditHero(const std::string& Hair, const std::string& Shirt, const std::string& Pant);
    bool InsertDataEditItem(const std::string& EditDisplay, const std::string& EditName, const std::string& EditType,
                            const std::string& EditUnlock, int EditPrice);
    bool InsertDataExp(const std::string& ExpName, const std::string& ExpImage, int ExpNumber, int ExpPrice,
                       int Number);
    bool InsertDataArena(const std::string& MapLv, int MapsStar, int MapsLv, int MoneysDrop, int ItemsDropLv, int Uplv);
    bool InsertDataMapTeam(const std::string& MapName, int MapLv, int MapStar, const std::string& MapUnlock,
                           const std::string& ItemDrop, int Money, int ExpDrop, int ModeMap, int ItemDropLv);

    // Table creators of the first run: each creates its table and writes its
    // seed rows in one transaction. A table that already holds rows is left
    // as it is; an existing empty one is seeded. True when the table is in
    // place with its rows; on failure nothing of it is kept.
    bool CreateDataMap();
    bool CreateDataHero();
    bool CreateDataEditHero();
    bool CreateDataEditItem();
    bool CreateDataItem();
    bool CreateDataExp();
    bool CreateDataSkill();
    bool CreateDataArena();
    bool CreateDataTeam();
    bool CreateDataMapTeam();
    bool CreateData2Player();
    // All eleven, in the first run's fixed order; a failure does not stop
    // the others. True only when all eleven are in place.
    bool CreateAllTables();

  private:
    Database();
    ~Database();
    bool OpenPath(const std::string& path);

    sqlite3* DbHandle = nullptr;
    std::unique_ptr<StatementCache> Statements;
    DamagedRows Damaged;  // kept across connections: a screen reads, closes, and writes later
    int Depth = 0;
    unsigned Connection = 0;  // counts the connections opened, so a guard knows its own
};
