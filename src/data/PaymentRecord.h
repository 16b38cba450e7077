#pragma once

// The record of a payment, kept in "db.db" beside what it pays for.
//
// "db.db" and the settings are two files that commit apart. A paid change
// writes its rows and the settings' new values (never deltas) in one
// transaction of "db.db"; the settings are written afterwards and the record
// is removed. Whatever instant the program is killed at, the record commits
// with the rows or neither does, and a record left behind is applied to the
// settings by the next start (or by the next paid change, whichever comes
// first). Applying a record twice writes the same values twice.
//
// The record lives in its own table, which is not one of the game's eleven
// seeded tables: the first paid change creates it, in its own transaction.
// While a record is left (its removal was refused), no currency is written
// around it: every paid change, the ad rewards included, applies and
// removes it first, or is refused.

#include <string>
#include <variant>
#include <vector>

class Database;

// A setting's value after a paid change, in the type it is stored with.
using SettingValue = std::variant<int, bool, std::string>;
struct RecordedSetting {
    std::string key;
    SettingValue value;
    bool operator==(const RecordedSetting&) const = default;
};

// The record's table in "db.db".
inline constexpr char kPaymentRecordTable[] = "PendingPayment";

// Writes the values into the record on the open connection, inside the
// caller's transaction; a key already in the record takes the new value.
// A value no paid change writes (PaidSettings.h) is refused with an error
// line: the start would never apply it.
bool WritePaymentRecord(Database& db, const std::vector<RecordedSetting>& values);

// Removes the record once the settings hold its values; true when the
// table is seen empty afterwards, or, when the removal did not take, the
// table was set aside. False (with an error line) while the record is left:
// no currency may then be written until it is gone.
bool RemovePaymentRecord(Database& db, const char* tag);

// Writes every value of the record to the settings in one batch, then removes
// the record. True when no record is left: none was there, or its values
// landed and it was removed. `tag` names the caller in the log.
//
// A record holds only the keys a paid change writes (PaidSettings.h), each
// with its type and a value in its range, once each, in a table of the
// columns (Key, Type, Value). Anything else under its name, in any case of
// its letters (a record with a row of another kind, a table of another
// layout, a view, an index), was not written by a paid change: it is set
// aside whole as "PendingPayment_unread_<n>" (the first n free in every
// case), with an error line naming what is wrong, and none of it is applied.
// One that cannot be moved (a full disk) is left, with an error line saying
// what SQLite refused, and refuses every paid change while it stays.
bool ApplyPaymentRecord(Database& db, const char* tag);

enum class RecordLayout {
    Sound,     // the record's table has its layout, or there is none
    SetAside,  // a table of another layout or a view stood under its name: set aside
    Left,      // such a one could not be set aside
};

// The start's layout check of the record (beside the eleven tables'): what
// stands under its name is a table of the columns (Key, Type, Value), or it
// is set aside as ApplyPaymentRecord says, with an error line.
RecordLayout CheckPaymentRecordLayout(Database& db);

enum class RecordAtStart {
    Applied,      // no record is left that the settings lack (or none was there)
    Unreadable,   // "db.db" or its record could not be read
    NotSetAside,  // a record no paid change wrote could not be set aside: none of it is applied
    NotWritten,   // the settings refused the record's values: it is kept
    NotRemoved,   // the settings hold its values, but it could not be removed
};

// The start's part: applies a record an interrupted paid change left in
// "db.db", and changes nothing when there is none.
RecordAtStart ApplyPaymentRecordAtStart();

// Writes the values to the settings in one batch: all of them land or none,
// and once it returns true a power cut cannot take them back.
bool WriteSettingValues(const std::vector<RecordedSetting>& values);

// The values as log text ("kUserGems 3650, kUserDayOffer \"...\"").
std::string SettingValuesText(const std::vector<RecordedSetting>& values);

// The record's text of a value, for the log ("true", 12, "a text").
std::string SettingValueText(const SettingValue& value);
