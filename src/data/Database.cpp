/*
 * Runs the game's SQL against one SQLite connection and turns table rows into records. A
 * statement's text goes through the cache, which lends out a prepared statement, and is then
 * stepped to its end: runStatement does this for writes and transactions, forEachRow for reads.
 * Readers find columns by name and note number cells that held no number in a map the whole
 * Database shares. Transactions nest as savepoints counted by Depth, and a connection counter lets
 * a Transaction notice that its connection was closed. A database has to be opened first; without
 * one, calls fail and log a line.
 */
#include "data/Database.h"

#include <sqlite3.h>

#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Recorder.h"
#include "engine/StoreRefusals.h"

namespace {

constexpr const char* kNotOpen = "no open database";

// A statement, commit or open that failed: what was asked is not stored, so
// the line is an error, seen without --verbose.
__attribute__((format(printf, 1, 2))) void logFailure(const char* format, ...) {
    // A longer line is cut to 2047 characters. The finished text is then passed on through "%s",
    // so a percent sign in an SQL text or message isn't taken for a format.
    char text[2048];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    engine::platformLog(engine::LogLevel::Error, "Database", "%s", text);
}

// The double that a float's or double's "%f" text stands for.
double sixDecimals(double value) {
    // The longest finite double needs a sign, 309 digits, a point and 6 decimals, 317 characters
    // in all, so 512 bytes hold it without a cut.
    char text[512];
    std::snprintf(text, sizeof text, "%f", value);
    return std::strtod(text, nullptr);
}

// Outcome of one statement: SQLite's result code and message.
struct StatementResult {
    int code = SQLITE_OK;
    std::string message;
    bool ok() const { return code == SQLITE_OK; }
};

// Tells whether anything follows the first statement of a text. A null or empty tail counts as
// blank, so "select 1; " is a single statement; a trailing SQL comment isn't blank and makes the
// text count as more than one.
bool onlyBlanksOrSemicolons(const char* text) {
    for (; text && *text; ++text) {
        const char c = *text;
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != ';') return false;
    }
    return true;
}

// Binds by the type the value holds and returns SQLite's code. `index` counts from 1, as SQLite
// numbers its parameters.
int bindValue(sqlite3_stmt* statement, int index, const SqlValue& value) {
    return std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The branches are chosen at compile time for each alternative, so a type that is
            // neither int nor double has to offer data() and size().
            if constexpr (std::is_same_v<T, int>) {
                return sqlite3_bind_int(statement, index, v);
            } else if constexpr (std::is_same_v<T, double>) {
                return sqlite3_bind_double(statement, index, v);
            } else {
                // The value outlives the step; the bindings are cleared before the statement is reused.
                return sqlite3_bind_text(statement, index, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
            }
        },
        value.value());
}

}  // namespace

// The prepared statements of one connection, by text. Only texts that hold
// exactly one statement are kept; the cache is bounded, and a text that
// finds it full is prepared for its one use.
class StatementCache {
  public:
    // Nothing is evicted: the first 64 distinct texts stay until Clear, and later ones are
    // prepared again on each use. Values therefore belong in parameters, not in the text, or each
    // value would take a place of its own.
    static constexpr size_t kCapacity = 64;

    StatementCache() = default;
    ~StatementCache() { Clear(); }
    // A copy would hold the same statement pointers, and both destructors would finalize them.
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // One use of a statement: reset and unbound when it goes back to the
    // cache, so it holds no lock and points at no caller's memory.
    class Lease {
      public:
        Lease() = default;
        Lease(sqlite3_stmt* statement, bool cached) : statement_(statement), cached_(cached) {}
        // The source is left null, so its destructor does nothing and the statement is given back
        // once.
        Lease(Lease&& other) noexcept : statement_(std::exchange(other.statement_, nullptr)), cached_(other.cached_) {}
        Lease& operator=(Lease&&) = delete;
        ~Lease() {
            if (!statement_) return;
            if (cached_) {
                // Reset comes first because SQLite accepts no new bindings on a statement that is
                // still being stepped. Its return value only repeats an error the last step
                // already reported.
                sqlite3_reset(statement_);
                sqlite3_clear_bindings(statement_);
            } else {
                // An uncached statement has no other owner, so the lease ends it here.
                sqlite3_finalize(statement_);
            }
        }
        sqlite3_stmt* get() const { return statement_; }

      private:
        sqlite3_stmt* statement_ = nullptr;
        bool cached_ = false;
    };

    // The statement of `sql` on `db`. On failure the lease is empty and
    // `result` says why; `single` is false when the text holds more than one
    // statement (the lease then holds the first one, uncached).
    Lease Acquire(sqlite3* db, const std::string& sql, StatementResult& result, bool& single) {
        single = true;
        // The key is the exact text: a change of spacing or case makes another entry. A second
        // lease of the same text would share the statement of the first, so a query must not be
        // run again from its own row callback. The cached statement belongs to the connection it
        // was prepared on, which is why CloseDB empties the cache.
        if (const auto found = statements_.find(sql); found != statements_.end()) return Lease(found->second, true);
        sqlite3_stmt* statement = nullptr;
        const char* tail = nullptr;
        // `tail` will point into `sql`, just behind the first statement, and is read below while
        // `sql` is still alive.
        const int code = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &statement, &tail);
        if (code != SQLITE_OK) {
            result = {code, sqlite3_errmsg(db)};
            return {};
        }
        // An empty text or one with just a comment prepares without an error but yields no
        // statement, so it is turned into a failure here.
        if (!statement) {
            result = {SQLITE_MISUSE, "no statement to run"};
            return {};
        }
        single = onlyBlanksOrSemicolons(tail);
        // Keeping the first statement of a longer text under the whole text would make the next
        // lookup report it as single.
        if (!single || statements_.size() >= kCapacity) return Lease(statement, false);
        statements_.emplace(sql, statement);
        return Lease(statement, true);
    }

    size_t Size() const { return statements_.size(); }

    // No lease of a cached statement may be alive here, as it would be left with a finalized
    // pointer.
    void Clear() {
        for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
        statements_.clear();
    }

  private:
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

namespace {

// A bound value as a recording shows it: numbers as SQLite stores them,
// texts quoted.
std::string recordedValue(const SqlValue& value) {
    // Doubles show six decimals, matching the rounding SqlValue does, so 0.5 reads as 0.500000.
    // Quotes inside a text aren't doubled: the line is meant for reading, not for running.
    if (const int* number = std::get_if<int>(&value.value())) return std::to_string(*number);
    if (const double* real = std::get_if<double>(&value.value())) {
        char text[64];
        std::snprintf(text, sizeof text, "%.6f", *real);
        return text;
    }
    return "'" + std::get<std::string>(value.value()) + "'";
}

StatementResult stepStatement(sqlite3* db, StatementCache& cache, const std::string& sql, const SqlValues& values);

// Binds `values` to the parameters of exactly one statement, in order, and
// steps it to the end.
StatementResult runStatement(sqlite3* db, StatementCache& cache, const std::string& sql, const SqlValues& values) {
    // The work is done by stepStatement; this wrapper reports the outcome. A failure is noted for
    // the store even when no recorder is active, and one on a null handle counts as a failure too.
    StatementResult result = stepStatement(db, cache, sql, values);
    if (!result.ok()) engine::NoteStoreRefusal(db, result.code, result.message);
    engine::Recorder* recorder = engine::Recorder::active();
    if (recorder == nullptr) return result;
    // Two values 5 and 1 are appended to the SQL text as " [5, 1]". A statement without values
    // gets no brackets, and one that failed ends in " refused". Savepoint statements pass through
    // here as well, so a recording shows where transactions begin and end.
    std::string line = "db " + sql;
    if (!values.empty()) {
        line += " [";
        for (size_t i = 0; i < values.size(); ++i) line += (i ? ", " : "") + recordedValue(values[i]);
        line += "]";
    }
    recorder->note(line + (result.ok() ? "" : " refused"));
    return result;
}

StatementResult stepStatement(sqlite3* db, StatementCache& cache, const std::string& sql, const SqlValues& values) {
    // Checked before the cache is asked, since preparing needs a connection.
    if (!db) return {SQLITE_MISUSE, kNotOpen};
    StatementResult result;
    bool single = true;
    // Lives until the function returns, so each way out resets or finalizes the statement. The
    // returned result copies SQLite's message before that happens.
    const StatementCache::Lease lease = cache.Acquire(db, sql, result, single);
    sqlite3_stmt* statement = lease.get();
    if (!statement) return result;

    const int parameters = sqlite3_bind_parameter_count(statement);
    // Refused before the first step, so not even the first statement of a longer text takes
    // effect.
    if (!single) return {SQLITE_MISUSE, "only one statement may run at a time"};
    // The counts must match exactly. SQLite would treat a parameter left unbound as NULL and store
    // that without complaint.
    if (parameters != static_cast<int>(values.size())) {
        return {SQLITE_RANGE, "the statement takes " + std::to_string(parameters) + " values, " +
                                  std::to_string(values.size()) + " were given"};
    }
    for (size_t i = 0; i < values.size(); ++i) {
        // Values count from 0 and SQLite's parameters from 1, so values[0] goes to parameter 1.
        const int code = bindValue(statement, static_cast<int>(i) + 1, values[i]);
        if (code != SQLITE_OK) return {code, sqlite3_errmsg(db)};
    }
    // Rows are stepped over and dropped, so a statement that returns some still runs to its end.
    // Any code besides a row or the end is a failure.
    for (;;) {
        const int code = sqlite3_step(statement);
        if (code == SQLITE_DONE) return result;
        if (code != SQLITE_ROW) return {code, sqlite3_errmsg(db)};
    }
}

// Runs a query and hands every row to `onRow`; false when the query could
// not run to its end. A step error keeps what was read so far; every failure
// logs one line.
bool forEachRow(sqlite3* db, StatementCache& cache, const char* sql, const std::function<void(sqlite3_stmt*)>& onRow) {
    // Reads take another path than runStatement: they bind no values, write no recorder line and
    // note no store refusal, but log their failures here.
    if (!db) {
        logFailure("error: %s!\n", kNotOpen);
        return false;
    }
    StatementResult result;
    // Filled in by Acquire but not checked: of a text with several statements the first one is
    // run.
    bool single = true;
    const StatementCache::Lease lease = cache.Acquire(db, sql, result, single);
    sqlite3_stmt* statement = lease.get();
    if (!statement) {
        logFailure("error: %s!\n", result.message.c_str());
        return false;
    }
    for (;;) {
        const int code = sqlite3_step(statement);
        if (code == SQLITE_DONE) return true;
        if (code != SQLITE_ROW) {
            logFailure("error: %s!\n", sqlite3_errmsg(db));
            return false;
        }
        // The callback gets the live statement, whose column values last until the next step, so
        // it has to copy what it keeps.
        onRow(statement);
    }
}

// Column readers by the member's type; a NULL text reads as "".
void readColumn(sqlite3_stmt* row, int index, int& out) {
    // SQLite turns a NULL into 0 here, so a missing number can't be told from a stored 0 by the
    // result; noteNumber looks at the cell's type for that.
    out = sqlite3_column_int(row, index);
}
void readColumn(sqlite3_stmt* row, int index, float& out) {
    out = static_cast<float>(sqlite3_column_double(row, index));
}
void readColumn(sqlite3_stmt* row, int index, std::string& out) {
    // The text is fetched before its length, because the byte count refers to the UTF-8 form this
    // call produces. Assigning by length keeps zero bytes inside the text.
    const unsigned char* text = sqlite3_column_text(row, index);
    out.assign(text ? reinterpret_cast<const char*>(text) : "",
               text ? static_cast<size_t>(sqlite3_column_bytes(row, index)) : 0u);
}

// A member and the column it is read from. Rows are read by column name, so
// a table whose columns stand in another order, or that holds columns the
// game does not know, reads the same.
template <class Record, class T>
struct Column {
    const char* name;
    T Record::*member;
};
// A float member filled from an int column (DataSkill::AtkAdd).
template <class Record>
struct IntColumnAsFloat {
    const char* name;
    float Record::*member;
};

// The number columns of the row being read that held no number.
using Unreadable = std::vector<std::string>;

// The index of the result column named `name` (SQLite's names ignore case), -1 when there is none.
int columnIndex(sqlite3_stmt* row, const char* name) {
    // Scans the columns from the left and takes the first match, so of two columns with the same
    // name the left one is read.
    const int count = sqlite3_column_count(row);
    for (int i = 0; i < count; ++i) {
        const char* found = sqlite3_column_name(row, i);
        if (found && sqlite3_stricmp(found, name) == 0) return i;
    }
    return -1;
}

void noteNumber(sqlite3_stmt* row, int index, const char* name, Unreadable& unreadable) {
    // The stored type decides, not the converted value: a NULL or text cell is listed, a stored 0
    // isn't. A lacking column is treated as NULL, so it is listed for each row read.
    const int type = index < 0 ? SQLITE_NULL : sqlite3_column_type(row, index);
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) unreadable.emplace_back(name);
}

// A column the row lacks reads as a NULL does: 0 or "".
template <class Record, class T>
void readMember(sqlite3_stmt* row, int index, Record& record, const Column<Record, T>& column, Unreadable& unreadable) {
    if (index >= 0) {
        readColumn(row, index, record.*(column.member));
    } else {
        // Overwrites the member's default from the record class. DataMap::MapLv starts at 1, for
        // instance, but reads as 0 when the column is lacking.
        record.*(column.member) = T{};
    }
    // Texts aren't checked, since an empty text is an ordinary value.
    if constexpr (!std::is_same_v<T, std::string>) noteNumber(row, index, column.name, unreadable);
}
template <class Record>
void readMember(sqlite3_stmt* row, int index, Record& record, const IntColumnAsFloat<Record>& column,
                Unreadable& unreadable) {
    // Read as an int first, so a cell holding 110.5 gives 110.0f.
    record.*(column.member) = index >= 0 ? static_cast<float>(sqlite3_column_int(row, index)) : 0.0f;
    noteNumber(row, index, column.name, unreadable);
}

// A table as a reader reads it: its name and its columns.
template <class... Columns>
struct Table {
    const char* name;
    std::tuple<Columns...> columns;
};
template <class... Columns>
Table<Columns...> table(const char* name, Columns... columns) {
    return {name, std::make_tuple(columns...)};
}

// Reads every row into a Record, each member from the column of its name.
// A row with numbers it could not read is logged once per read and kept in
// `damaged` by its ID, so no write stores their 0 back; a row read whole
// leaves it. A column the table lacks is logged once per read.
template <class Record, class... Columns>
ReadRows<Record> readRecords(sqlite3* db, StatementCache& cache, const char* sql, const Table<Columns...>& of,
                             Database::DamagedRows& damaged) {
    ReadRows<Record> records;
    records.table = of.name;
    const std::string table = of.name;
    const auto& columns = of.columns;
    // One result index per column, in the order of the tuple. They are looked up once, at the
    // first row, and reused for the rest, because the columns don't change within a query.
    std::array<int, sizeof...(Columns)> indices{};
    bool placed = false;
    const bool read = forEachRow(db, cache, sql, [&](sqlite3_stmt* row) {
        // The lookup needs a row to look at, so an empty table logs no lacking columns.
        if (!placed) {
            placed = true;
            std::string lacking;
            size_t at = 0;
            const auto place = [&](const char* name) {
                indices[at] = columnIndex(row, name);
                if (indices[at++] < 0) lacking += (lacking.empty() ? "" : ", ") + std::string(name);
            };
            // The comma fold visits the columns from left to right, which keeps `at` in step with
            // the tuple.
            std::apply([&](const auto&... column) { (place(column.name), ...); }, columns);
            if (!lacking.empty()) {
                engine::platformLog(engine::LogLevel::Warn, "Database", "%s has no column %s: read as empty",
                                    table.c_str(), lacking.c_str());
            }
        }
        // A new record per row, so a member without a column in the table description keeps its
        // class default and not the value of the row before.
        Record record;
        Unreadable unreadable;
        std::apply(
            [&](const auto&... column) {
                // Counts through `indices` in the same left-to-right order that filled it; another
                // order would read members from the wrong columns.
                size_t at = 0;
                (readMember(row, indices[at++], record, column, unreadable), ...);
            },
            columns);
        // Built after the members are read, because it needs the ID. A row whose ID is itself no
        // number is filed under ID 0.
        const auto key = std::make_pair(table, record.ID);
        if (unreadable.empty()) {
            // Touches just the rows this query returned. A filtered query leaves the entries of
            // other rows as they were.
            damaged.erase(key);
        } else {
            std::string names;
            for (const std::string& name : unreadable) names += (names.empty() ? "" : ", ") + name;
            engine::platformLog(engine::LogLevel::Warn, "Database",
                                "%s row %d: %s held no number; read as 0, and never written back", table.c_str(),
                                record.ID, names.c_str());
            // Replaces an older entry, so the list reflects the latest read. The names were joined
            // for the log line before the vector is moved away.
            damaged[key] = std::move(unreadable);
        }
        records.rows.push_back(std::move(record));
    });
    // False when the query couldn't start or broke off. The rows read until then are still
    // returned, so a caller must check this flag before taking the list as the whole table.
    records.readable = read;
    return records;
}

// Reads the columns `names` of every row, in that order, as one name each; a
// column the table lacks reads as "".
ReadRows<std::string> readNames(sqlite3* db, StatementCache& cache, const char* sql, const char* table,
                                std::initializer_list<const char*> columns) {
    ReadRows<std::string> names;
    names.table = table;
    const bool read = forEachRow(db, cache, sql, [&](sqlite3_stmt* row) {
        // The names of all rows land in one flat list: two rows with four columns give eight
        // names, the second row starting at index 4.
        for (const char* column : columns) {
            const int index = columnIndex(row, column);
            // Added before the lookup, so a lacking column still fills its place and the later
            // names keep their positions.
            std::string& name = names.rows.emplace_back();
            if (index >= 0) readColumn(row, index, name);
        }
    });
    names.readable = read;
    return names;
}

// Deduces record and member type, so the descriptions below name just the column and the member.
template <class Record, class T>
constexpr Column<Record, T> column(const char* name, T Record::*member) {
    return {name, member};
}

// In this and the following descriptions the order is free, since columns are found by name. The
// ID has to be among them because readRecords files damaged rows under it, and a member added to a
// record class needs an entry here to be read.
const auto kMapTable = table("DataMap", column("ID", &DataMap::ID), column("SagaName", &DataMap::SagaName),
                             column("MapName", &DataMap::MapName), column("MapStar", &DataMap::MapStar),
                             column("MapUnlock", &DataMap::MapUnlock), column("MapLv", &DataMap::MapLv),
                             column("MoneyDrop", &DataMap::MoneyDrop), column("ItemTypeDrop", &DataMap::ItemTypeDrop),
                             column("ItemDropLv", &DataMap::ItemDropLv), column("MapExp", &DataMap::MapExp),
                             column("Quest", &DataMap::Quest), column("FreeUnlock", &DataMap::FreeUnlock));
const auto kHeroTable = table(
    "DataHero", column("ID", &DataHero::ID), column("HeroName", &DataHero::HeroName),
    column("HeroStar", &DataHero::HeroStar), column("HeroLv", &DataHero::HeroLv), column("HeroExp", &DataHero::HeroExp),
    column("Atk", &DataHero::Atk), column("Def", &DataHero::Def), column("Hp", &DataHero::Hp),
    column("Ki", &DataHero::Ki), column("Crit", &DataHero::Crit), column("GloveID", &DataHero::GloveID),
    column("ArmorID", &DataHero::ArmorID), column("BootID", &DataHero::BootID),
    column("GlimsorID", &DataHero::GlimsorID), column("EarringID", &DataHero::EarringID),
    column("KiMeterID", &DataHero::KiMeterID), column("Unlock", &DataHero::Unlock),
    column("AtkGrow", &DataHero::AtkGrow), column("DefGrow", &DataHero::DefGrow), column("HpGrow", &DataHero::HpGrow),
    column("KiGrow", &DataHero::KiGrow), column("CritGrow", &DataHero::CritGrow),
    column("HeroUpExp", &DataHero::HeroUpExp), column("HeroTotalExp", &DataHero::HeroTotalExp));
const auto kItemTable =
    table("DataItem", column("ID", &DataItem::ID), column("ItemName", &DataItem::ItemName),
          column("ItemStar", &DataItem::ItemStar), column("ItemLv", &DataItem::ItemLv), column("UpLv", &DataItem::UpLv),
          column("AtkAdd", &DataItem::AtkAdd), column("DefAdd", &DataItem::DefAdd), column("HpAdd", &DataItem::HpAdd),
          column("KiAdd", &DataItem::KiAdd), column("CritAdd", &DataItem::CritAdd), column("Used", &DataItem::Used),
          column("ItemType", &DataItem::ItemType), column("ItemImage", &DataItem::ItemImage),
          column("HeroUsed", &DataItem::HeroUsed));
// AtkAdd is a float in the record but an int in the table, hence the special column type.
const auto kSkillTable =
    table("DataSkill", column("ID", &DataSkill::ID), column("SkillName", &DataSkill::SkillName),
          column("SkillLv", &DataSkill::SkillLv), IntColumnAsFloat<DataSkill>{"AtkAdd", &DataSkill::AtkAdd},
          column("KiCost", &DataSkill::KiCost), column("UpgradeCost", &DataSkill::UpgradeCost),
          column("Unlock", &DataSkill::Unlock), column("HeroUsed", &DataSkill::HeroUsed),
          column("Image", &DataSkill::Image), column("Mode", &DataSkill::Mode));
const auto kEditHeroTable = table("DataEditHero", column("ID", &DataEditHero::ID), column("Hair", &DataEditHero::Hair),
                                  column("Shirt", &DataEditHero::Shirt), column("Pant", &DataEditHero::Pant));
const auto kEditItemTable =
    table("DataEditItem", column("ID", &DataEditItem::ID), column("EditDisplay", &DataEditItem::EditDisplay),
          column("EditName", &DataEditItem::EditName), column("EditType", &DataEditItem::EditType),
          column("EditUnlock", &DataEditItem::EditUnlock), column("EditPrice", &DataEditItem::EditPrice));
const auto kExpTable = table("DataExp", column("ID", &DataExp::ID), column("ExpName", &DataExp::ExpName),
                             column("ExpImage", &DataExp::ExpImage), column("ExpNumber", &DataExp::ExpNumber),
                             column("ExpPrice", &DataExp::ExpPrice), column("Number", &DataExp::Number));
const auto kArenaTable = table("DataArena", column("ID", &DataArena::ID), column("MapLv", &DataArena::MapLv),
                               column("MapsStar", &DataArena::MapsStar), column("MapsLv", &DataArena::MapsLv),
                               column("MoneysDrop", &DataArena::MoneysDrop),
                               column("ItemsDropLv", &DataArena::ItemsDropLv), column("Uplv", &DataArena::Uplv));
const auto kMapTeamTable =
    table("DataMapTeam", column("ID", &DataMapTeam::ID), column("MapName", &DataMapTeam::MapName),
          column("MapLv", &DataMapTeam::MapLv), column("MapStar", &DataMapTeam::MapStar),
          column("MapUnlock", &DataMapTeam::MapUnlock), column("ItemDrop", &DataMapTeam::ItemDrop),
          column("Money", &DataMapTeam::Money), column("ExpDrop", &DataMapTeam::ExpDrop),
          column("ModeMap", &DataMapTeam::ModeMap), column("ItemDropLv", &DataMapTeam::ItemDropLv));

}  // namespace

// 0.1f widens to about 0.10000000149; by way of the text "0.100000" it is bound as 0.1. Digits
// past the sixth decimal are lost, so 0.0000004 is stored as 0.
SqlValue::SqlValue(float value) : value_(sixDecimals(value)) {}
SqlValue::SqlValue(double value) : value_(sixDecimals(value)) {}

// Built on the first call and destroyed at program exit, which closes the connection. The pointer
// isn't the caller's to delete.
Database* Database::sharedDB() {
    static Database instance;
    return &instance;
}

// The cache object lasts as long as the Database; reopening empties it but doesn't replace it.
Database::Database() : Statements(std::make_unique<StatementCache>()) {}

Database::~Database() {
    CloseDB();
}

bool Database::OpenDBWithFileName(const std::string& name) {
    // The two parts are joined as they are, so the writable path has to end in its own separator.
    return OpenPath(engine::FileUtils::getInstance().getWritablePath() + name);
}

bool Database::OpenInMemory() {
    // SQLite's name for a database held in memory, whose contents vanish when the connection
    // closes.
    return OpenPath(":memory:");
}

bool Database::OpenPath(const std::string& path) {
    // The old connection goes first, so a failed open leaves no database open rather than the
    // previous one.
    CloseDB();
    sqlite3* handle = nullptr;
    // Creates the file if there is none. SQLite reads the contents later, so a file that is no
    // database may open well and fail at its first statement.
    const int code = sqlite3_open(path.c_str(), &handle);
    const bool ok = code == SQLITE_OK;
    if (ok) {
        DbHandle = handle;
        engine::log("open db success  ");
    } else {
        engine::log("SQLITE_OK:%d", SQLITE_OK);
        // The message belongs to the handle, so it is used before the close below. The handle is
        // null when SQLite had no memory for it, and the text then comes from the code alone.
        engine::NoteStoreRefusal(handle, code, handle ? sqlite3_errmsg(handle) : sqlite3_errstr(code));
        logFailure("open db failed ，error :%d ，cause: %s ", code,
                   handle ? sqlite3_errmsg(handle) : sqlite3_errstr(code));
        sqlite3_close(handle);  // a failed open still hands out a handle
    }
    engine::log("path = %s", path.c_str());
    return ok;
}

void Database::CloseDB() {
    if (!DbHandle) return;
    // Prepared statements would keep the connection alive behind sqlite3_close_v2, so they are
    // finalized before it.
    Statements->Clear();
    sqlite3_close_v2(DbHandle);  // rolls back what was not committed
    DbHandle = nullptr;
    // Open levels ended with the connection. Raising the counter tells Transaction objects from
    // before that their work is gone: one begun at 3 finds 4 and leaves the new connection alone.
    Depth = 0;
    ++Connection;
}

// Every level is a savepoint of one name: SQLite ends the innermost one of
// that name, and the outermost one is the transaction itself.
namespace {
constexpr const char* kSavepoint = "SAVEPOINT game";
constexpr const char* kRelease = "RELEASE game";
// Undoes the work since the innermost savepoint but leaves that savepoint open, so Rollback has to
// release it afterwards.
constexpr const char* kRollbackTo = "ROLLBACK TO game";
}  // namespace

// At Depth 0 the savepoint starts a transaction, and deeper it adds a level. Depth rises only on
// success, so a failed Begin must not be matched by a Commit or Rollback.
bool Database::Begin() {
    const StatementResult result = runStatement(DbHandle, *Statements, kSavepoint, {});
    if (!result.ok()) {
        logFailure("transaction not begun: %s (%d)", result.message.c_str(), result.code);
        return false;
    }
    ++Depth;
    return true;
}

bool Database::Commit() {
    if (!DbHandle || Depth == 0) {
        logFailure("commit failed: %s", DbHandle ? "no transaction" : kNotOpen);
        return false;
    }
    // SQLite is in autocommit mode when no transaction is open, which contradicts a Depth above 0.
    // All levels are gone then, so Depth drops to 0 and not by one.
    if (sqlite3_get_autocommit(DbHandle)) {
        // An I/O or full-disk error made SQLite roll the whole transaction back.
        logFailure("commit failed: the transaction was already rolled back");
        Depth = 0;
        return false;
    }
    // At Depth 2 this merges the inner work into the outer level, where an outer Rollback can
    // still undo it. Only the release at Depth 1 writes to the database for good.
    const StatementResult result = runStatement(DbHandle, *Statements, kRelease, {});
    if (!result.ok()) {
        logFailure("commit failed: %s (%d)", result.message.c_str(), result.code);
        // A failed release leaves the savepoint open. Undoing it here means the caller has no
        // level left to end after a false return.
        Rollback();
        return false;
    }
    --Depth;
    return true;
}

bool Database::Rollback() {
    if (!DbHandle || Depth == 0) {
        logFailure("rollback failed: %s", DbHandle ? "no transaction" : kNotOpen);
        return false;
    }
    if (sqlite3_get_autocommit(DbHandle)) {  // already undone by SQLite, every level with it
        Depth = 0;
        return true;
    }
    // Both steps are needed to end one level, and the release is tried only if the undo worked;
    // otherwise it would keep the changes. From Depth 2 this leaves Depth 1 with the outer work
    // intact.
    if (runStatement(DbHandle, *Statements, kRollbackTo, {}).ok() &&
        runStatement(DbHandle, *Statements, kRelease, {}).ok()) {
        --Depth;
        return true;
    }
    // The last resort ends every level at once.
    const StatementResult result = runStatement(DbHandle, *Statements, "ROLLBACK", {});
    if (!result.ok()) logFailure("rollback failed: %s (%d)", result.message.c_str(), result.code);
    // Set even if the statement failed, so the count can't keep later calls in a level that is
    // given up. An outer Transaction then finds Depth 0, and its Commit returns false.
    Depth = 0;
    return result.ok();
}

// Holds a reference, so the Database must outlive it. If Begin failed, Active stays false and
// Commit, Rollback and the destructor do nothing.
Database::Transaction::Transaction(Database& db) : Db(db), Connection(db.Connection), Active(db.Begin()) {}

Database::Transaction::~Transaction() {
    // Leaving the scope without a Commit, by an early return or an exception, undoes the work.
    if (Active) Rollback();
}

bool Database::Transaction::Commit() {
    if (!Active) return false;
    // Cleared before the outcome is known, so the destructor won't roll back as well. After a
    // failed commit Database::Commit has dealt with its level, and a second Rollback would end the
    // level around it.
    Active = false;
    if (Db.Connection != Connection) return false;  // the connection it began on is gone, and its work with it
    return Db.Commit();
}

bool Database::Transaction::Rollback() {
    // False here means there was no open transaction of this object: it never began, or was
    // already committed or rolled back.
    if (!Active) return false;
    Active = false;
    // A closed or reopened connection, or a transaction that SQLite ended
    // itself, left nothing to undo.
    if (Db.Connection != Connection || Db.Depth == 0) return true;
    return Db.Rollback();
}

bool Database::CreateTable(const std::string& sql) {
    // Runs as a single statement, so each table needs its own call.
    const StatementResult result = runStatement(DbHandle, *Statements, sql, {});
    if (!result.ok()) {
        logFailure("create table failed ，error :%d ，cause: %s ", result.code, result.message.c_str());
        return false;
    }
    engine::log("create table success ");
    return true;
}

// True means the statement ran to its end, not that it changed anything: an update that matches no
// row succeeds. ExecuteChanging is for callers that need a row to be hit.
bool Database::Execute(const std::string& sql, const SqlValues& values) {
    const StatementResult result = runStatement(DbHandle, *Statements, sql, values);
    if (!result.ok()) {
        logFailure("Execute failed，error :%d ，cause:%s ", result.code, result.message.c_str());
        return false;
    }
    engine::log("Execute success  ");
    return true;
}

bool Database::ExecuteChanging(const std::string& sql, const SqlValues& values) {
    if (!Execute(sql, values)) return false;
    // SQLite keeps the count of the latest insert, update or delete, so `sql` must be one of
    // these; another kind of statement would be judged by the one before it. A row updated to the
    // value it already had still counts as changed.
    if (ChangedRows() > 0) return true;
    logFailure("no row changed by \"%s\"", sql.c_str());
    return false;
}

// Tells what the latest read of the row found. A row that was read whole and one that was never
// read both give an empty list.
std::vector<std::string> Database::UnreadableColumns(const std::string& table, int id) const {
    const auto found = Damaged.find(std::make_pair(table, id));
    return found != Damaged.end() ? found->second : std::vector<std::string>{};
}

int Database::ChangedRows() const {
    return DbHandle != nullptr ? sqlite3_changes(DbHandle) : 0;
}

// This and the other readers set no order, so rows come as SQLite scans them. Without an open
// database the list is empty and marked unreadable.
ReadRows<DataMap> Database::GetDataMap() {
    return readRecords<DataMap>(DbHandle, *Statements, "select * from DataMap ", kMapTable, Damaged);
}
ReadRows<DataHero> Database::GetDataHero() {
    return readRecords<DataHero>(DbHandle, *Statements, "select * from DataHero ", kHeroTable, Damaged);
}
ReadRows<DataSkill> Database::GetDataSkill() {
    return readRecords<DataSkill>(DbHandle, *Statements, "select * from DataSkill ", kSkillTable, Damaged);
}
ReadRows<DataItem> Database::GetDataItem() {
    return readRecords<DataItem>(DbHandle, *Statements, "select * from DataItem ", kItemTable, Damaged);
}
ReadRows<DataExp> Database::GetDataExp() {
    return readRecords<DataExp>(DbHandle, *Statements, "select * from DataExp ", kExpTable, Damaged);
}
ReadRows<DataEditHero> Database::GetDataEditHero() {
    return readRecords<DataEditHero>(DbHandle, *Statements, "select * from DataEditHero ", kEditHeroTable, Damaged);
}
ReadRows<DataEditItem> Database::GetDataEditItem() {
    return readRecords<DataEditItem>(DbHandle, *Statements, "select * from DataEditItem ", kEditItemTable, Damaged);
}
// Compares with the exact text 'No', so a row with NULL or another spelling in Used is left out.
ReadRows<DataItem> Database::GetDataItemByUsed() {
    return readRecords<DataItem>(DbHandle, *Statements, "select * from DataItem Where Used = 'No' ", kItemTable,
                                 Damaged);
}
ReadRows<DataArena> Database::GetDataArena() {
    return readRecords<DataArena>(DbHandle, *Statements, "select * from DataArena ", kArenaTable, Damaged);
}
// Returns four entries per row in the order listed here, not one per row. The query selects all
// columns, but the rest are ignored.
ReadRows<std::string> Database::GetDataTeam() {
    return readNames(DbHandle, *Statements, "select * from DataTeam ", "DataTeam",
                     {"Hero1Name", "Hero2Name", "Hero3Name", "Hero4Name"});
}
ReadRows<DataMapTeam> Database::GetDataMapTeam() {
    return readRecords<DataMapTeam>(DbHandle, *Statements, "select * from DataMapTeam ", kMapTeamTable, Damaged);
}
ReadRows<std::string> Database::GetData2Player() {
    return readNames(DbHandle, *Statements, "select * from Data2Player ", "Data2Player", {"Hero1Name", "Hero2Name"});
}

// As in the inserts below, the ID isn't in the column list, so the table's own definition supplies
// it. Values are bound by position: a wrong count is refused in stepStatement, but two values of
// swapped places would be stored in each other's columns.
bool Database::InsertDataMap(const std::string& SagaName, const std::string& MapName, int MapStar,
                             const std::string& MapUnlock, int MapLv, int MoneyDrop, const std::string& ItemTypeDrop,
                             int ItemDropLv, int MapExp, int Quest, const std::string& FreeUnlock) {
    return Execute(
        "insert into DataMap(SagaName , MapName , MapStar , MapUnlock , MapLv , MoneyDrop , "
        "ItemTypeDrop , ItemDropLv ,MapExp ,Quest , FreeUnlock) values ( ? , ? , ? , ? , ? , ? , "
        "? , ? , ? , ? , ? )",
        {SagaName, MapName, MapStar, MapUnlock, MapLv, MoneyDrop, ItemTypeDrop, ItemDropLv, MapExp, Quest, FreeUnlock});
}

// The floats become SqlValues on the way and are rounded to six decimals. The worn-item IDs are
// stored as given, with no check that such items exist.
bool Database::InsertDataHero(const std::string& HeroName, int HeroStar, int HeroLv, float HeroExp, float Atk,
                              float Def, float Hp, float Ki, float Crit, int GloveID, int ArmorID, int BootID,
                              int GlimsorID, int EarringID, int KiMeterID, const std::string& Unlock, float AtkGrow,
                              float DefGrow, float HpGrow, float KiGrow, float CritGrow, float HeroUpExp,
                              float HeroTotalExp) {
    return Execute(
        "insert into "
        "DataHero(HeroName,HeroStar,HeroLv,HeroExp,Atk,Def,Hp,Ki,Crit,GloveID,ArmorID,BootID,"
        "GlimsorID,EarringID,KiMeterID,Unlock,AtkGrow,DefGrow,HpGrow,KiGrow,CritGrow,HeroUpExp,"
        "HeroTotalExp) values ( ? , ? , ? , ? , ? , ? , ? , ? , ? , ? , ? , ? , ? , ? , ? , ? , ? "
        ", ? , ? , ? , ? , ? , ? ) ",
        {HeroName, HeroStar, HeroLv,  HeroExp, Atk,       Def,       Hp,          Ki,
         Crit,     GloveID,  ArmorID, BootID,  GlimsorID, EarringID, KiMeterID,   Unlock,
         AtkGrow,  DefGrow,  HpGrow,  KiGrow,  CritGrow,  HeroUpExp, HeroTotalExp});
}

// `Used` and `HeroUsed` are stored as passed and not compared, so the caller keeps them in
// agreement. An item stored with "No" is then found by GetDataItemByUsed.
bool Database::InsertDataItem(const std::string& ItemName, int ItemStar, const std::string& ItemLv, int UpLv,
                              float AtkAdd, float DefAdd, float HpAdd, float KiAdd, float CritAdd,
                              const std::string& Used, const std::string& ItemType, const std::string& ItemImage,
                              const std::string& HeroUsed) {
    return Execute(
        "insert into "
        "DataItem(ItemName,ItemStar,ItemLv,UpLv,AtkAdd,DefAdd,HpAdd,KiAdd,CritAdd,Used,ItemType,"
        "ItemImage,HeroUsed ) values ( ? , ? , ? , ? , ? , ? , ? , ? , ? , ? , ? , ? , ? ) ",
        {ItemName, ItemStar, ItemLv, UpLv, AtkAdd, DefAdd, HpAdd, KiAdd, CritAdd, Used, ItemType, ItemImage, HeroUsed});
}

// AtkAdd is an int here, as in the table, though DataSkill holds it as a float.
bool Database::InsertDataSkill(const std::string& SkillName, int SkillLv, int AtkAdd, int KiCost, int UpgradeCost,
                               const std::string& Unlock, const std::string& HeroUsed, const std::string& Image,
                               int Mode) {
    return Execute(
        "insert into DataSkill(SkillName,SkillLv,AtkAdd,KiCost,UpgradeCost,Unlock,HeroUsed,Image,"
        "Mode ) values ( ? , ? , ? , ? , ? , ? , ? , ? , ? )",
        {SkillName, SkillLv, AtkAdd, KiCost, UpgradeCost, Unlock, HeroUsed, Image, Mode});
}

// Forms are told apart by the row's ID, so which form a new row stands for depends on the ID the
// table gives it.
bool Database::InsertDataEditHero(const std::string& Hair, const std::string& Shirt, const std::string& Pant) {
    return Execute("insert into DataEditHero( Hair , Shirt , Pant ) values (? , ? , ? )", {Hair, Shirt, Pant});
}

bool Database::InsertDataEditItem(const std::string& EditDisplay, const std::string& EditName,
                                  const std::string& EditType, const std::string& EditUnlock, int EditPrice) {
    return Execute(
        "insert into DataEditItem(EditDisplay , EditName , EditType , EditUnlock , EditPrice  ) "
        "values (? , ? , ? , ? , ? ) ",
        {EditDisplay, EditName, EditType, EditUnlock, EditPrice});
}

// Adds a row without looking for one of the same name, so raising the number of an owned item
// takes an update, not another insert.
bool Database::InsertDataExp(const std::string& ExpName, const std::string& ExpImage, int ExpNumber, int ExpPrice,
                             int Number) {
    return Execute(
        "insert into DataExp(ExpName,ExpImage,ExpNumber,ExpPrice,Number) values ( ? , ? , ? , ? , "
        "? ) ",
        {ExpName, ExpImage, ExpNumber, ExpPrice, Number});
}

bool Database::InsertDataArena(const std::string& MapLv, int MapsStar, int MapsLv, int MoneysDrop, int ItemsDropLv,
                               int Uplv) {
    return Execute(
        "insert into DataArena(MapLv,MapsStar,MapsLv,MoneysDrop,ItemsDropLv,Uplv) values ( ? , ? "
        ", ? , ? , ? , ? ) ",
        {MapLv, MapsStar, MapsLv, MoneysDrop, ItemsDropLv, Uplv});
}

// The order follows the column list of this statement; a new column needs a name, a question mark
// and a value at the same position.
bool Database::InsertDataMapTeam(const std::string& MapName, int MapLv, int MapStar, const std::string& MapUnlock,
                                 const std::string& ItemDrop, int Money, int ExpDrop, int ModeMap, int ItemDropLv) {
    return Execute(
        "insert into DataMapTeam( MapName , MapLv , MapStar , MapUnlock , ItemDrop , Money "
        ",ExpDrop, ModeMap,ItemDropLv) values ( ? , ? , ? , ? , ? , ? , ? , ? , ? )",
        {MapName, MapLv, MapStar, MapUnlock, ItemDrop, Money, ExpDrop, ModeMap, ItemDropLv});
}
