#include "data/PaymentRecord.h"

#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <string_view>

#include "data/Database.h"
#include "data/PaidSettings.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {

const std::string kCreate = std::string("CREATE TABLE IF NOT EXISTS ") + kPaymentRecordTable +
                            " (Key TEXT PRIMARY KEY NOT NULL, Type TEXT NOT NULL, Value)";
const std::string kSelect = std::string("SELECT Key, Type, Value FROM ") + kPaymentRecordTable + " ORDER BY Key";
const std::string kInsert =
    std::string("INSERT OR REPLACE INTO ") + kPaymentRecordTable + " (Key, Type, Value) VALUES (?, ?, ?)";
const std::string kRemove = std::string("DELETE FROM ") + kPaymentRecordTable;

const char* TypeOf(const SettingValue& value) {
    if (std::holds_alternative<int>(value)) return "int";
    if (std::holds_alternative<bool>(value)) return "bool";
    return "string";
}

const char* TypeName(PaidSettingType type) {
    switch (type) {
        case PaidSettingType::Int:
            return "int";
        case PaidSettingType::Bool:
            return "bool";
        case PaidSettingType::String:
            break;
    }
    return "string";
}

// A value of a record's row as the log shows it, whatever SQLite holds.
std::string StoredText(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_NULL:
            return "NULL";
        case SQLITE_BLOB:
            return "a blob";
        case SQLITE_TEXT:
            return "\"" + std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, column))) + "\"";
        default:
            return reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    }
}

// What keeps a value from being one a paid change writes, "" when nothing
// does: a key of its own, the type that key is written with and a value in
// its range.
std::string Misfit(const RecordedSetting& setting) {
    const PaidSetting* paid = FindPaidSetting(setting.key);
    if (paid == nullptr) return "names a key no paid change writes";
    const char* type = TypeName(paid->type);
    if (std::string_view(TypeOf(setting.value)) != type) return std::string("is not of the type ") + type;
    const int* number = std::get_if<int>(&setting.value);
    if (number != nullptr && (*number < paid->low || *number > paid->high))
        return "holds a number outside " + std::to_string(paid->low) + " to " + std::to_string(paid->high);
    return "";
}

// One row of the record as a paid change writes it (Misfit). Fills
// `setting`, or returns what is wrong with the row.
std::string ReadRow(sqlite3_stmt* statement, RecordedSetting& setting) {
    const std::string row =
        "the row " + StoredText(statement, 0) + " (" + StoredText(statement, 1) + ", " + StoredText(statement, 2) + ")";
    const auto text = [&](int column) { return reinterpret_cast<const char*>(sqlite3_column_text(statement, column)); };
    if (sqlite3_column_type(statement, 0) != SQLITE_TEXT || sqlite3_column_type(statement, 1) != SQLITE_TEXT)
        return row + " has no key or no type";
    setting.key = text(0);
    const std::string_view type = text(1);
    const int stored = sqlite3_column_type(statement, 2);
    const long long number = sqlite3_column_int64(statement, 2);
    if (type == "string") {
        if (stored != SQLITE_TEXT) return row + " holds no text";
        setting.value = std::string(text(2));
    } else if (type == "int" || type == "bool") {
        if (stored != SQLITE_INTEGER || number < INT_MIN || number > INT_MAX || (type == "bool" && number >> 1 != 0))
            return row + " holds no " + std::string(type);
        if (type == "bool") {
            setting.value = number != 0;
        } else {
            setting.value = static_cast<int>(number);
        }
    } else {
        return row + " is of no type a paid change writes";
    }
    const std::string misfit = Misfit(setting);
    return misfit.empty() ? "" : row + " " + misfit;
}

// What the schema holds under the record's name, in any case (SQLite's names
// are case-blind): "table", "view", "index" or "". A trigger's name is no
// table's, so it is none of the record's.
std::string KindOfRecord(Database& db) {
    sqlite3_stmt* statement = nullptr;
    std::string kind;
    if (sqlite3_prepare_v2(db.Handle(),
                           "SELECT type FROM sqlite_master WHERE name = ? COLLATE NOCASE AND type <> 'trigger'", -1,
                           &statement, nullptr) == SQLITE_OK &&
        sqlite3_bind_text(statement, 1, kPaymentRecordTable, -1, SQLITE_STATIC) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        kind = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    return kind;
}

// What is wrong with the layout of what holds the record's name, "" when it
// is the table a paid change writes (or there is none).
std::string LayoutFault(Database& db) {
    const std::string kind = KindOfRecord(db);
    if (kind.empty()) return "";
    if (kind != "table") return std::string(kind == "index" ? "it is an " : "it is a ") + kind + ", not a table";
    sqlite3_stmt* statement = nullptr;
    std::vector<std::string> columns;
    if (sqlite3_prepare_v2(db.Handle(), "SELECT name FROM pragma_table_info(?)", -1, &statement, nullptr) ==
            SQLITE_OK &&
        sqlite3_bind_text(statement, 1, kPaymentRecordTable, -1, SQLITE_STATIC) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW)
            columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    }
    sqlite3_finalize(statement);
    const char* const expected[] = {"Key", "Type", "Value"};
    bool same = columns.size() == std::size(expected);
    for (size_t i = 0; same && i < columns.size(); ++i) same = sqlite3_stricmp(columns[i].c_str(), expected[i]) == 0;
    if (same) return "";
    std::string names;
    for (const std::string& column : columns) names += (names.empty() ? "" : ", ") + column;
    return "its columns are (" + names + "), not (Key, Type, Value)";
}

// Whether `name` is free for a new table, in every case of its letters.
bool NameIsFree(Database& db, const std::string& name) {
    sqlite3_stmt* statement = nullptr;
    bool taken = true;
    if (sqlite3_prepare_v2(db.Handle(), "SELECT 1 FROM sqlite_master WHERE name = ? COLLATE NOCASE", -1, &statement,
                           nullptr) == SQLITE_OK &&
        sqlite3_bind_text(statement, 1, name.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK) {
        taken = sqlite3_step(statement) != SQLITE_DONE;
    }
    sqlite3_finalize(statement);
    return !taken;
}

std::string AsideName(int n) {
    return std::string(kPaymentRecordTable) + "_unread_" + std::to_string(n);
}

// Sets what holds the record's name aside under the first free name
// "PendingPayment_unread_<n>", with one line of `level` saying `why` and
// `after`. A view's rows are kept in a table of that name; an index holds
// nothing of its own and is dropped. False, with an error line saying what
// SQLite refused, when it could not be moved.
bool SetRecordAside(Database& db, const char* tag, engine::LogLevel level, const std::string& why, const char* after) {
    int n = 1;
    while (!NameIsFree(db, AsideName(n))) ++n;
    const std::string aside = AsideName(n);
    const std::string kind = KindOfRecord(db);
    bool moved = false;
    std::string kept;
    if (kind == "table") {
        moved = db.Execute(std::string("ALTER TABLE ") + kPaymentRecordTable + " RENAME TO " + aside);
        kept = " as " + aside;
    } else if (kind == "index") {
        moved = db.Execute(std::string("DROP INDEX ") + kPaymentRecordTable);
        kept = " (an index: dropped, its table keeps every row)";
    } else {
        const std::string copy = "CREATE TABLE " + aside + " AS SELECT * FROM " + kPaymentRecordTable;
        const bool copied = sqlite3_exec(db.Handle(), copy.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        moved = db.Execute(std::string("DROP VIEW ") + kPaymentRecordTable);
        kept = copied ? " as " + aside : " (its rows could not be copied)";
    }
    if (!moved) {
        engine::platformLog(engine::LogLevel::Error, tag, "%s: it could not be set aside (%s)%s", why.c_str(),
                            sqlite3_errmsg(db.Handle()), after);
        return false;
    }
    engine::platformLog(level, tag, "%s: set it aside%s%s", why.c_str(), kept.c_str(), after);
    return true;
}

// A record that is not one a paid change writes, set aside.
bool SetForeignRecordAside(Database& db, const char* tag, const std::string& fault) {
    return SetRecordAside(
        db, tag, engine::LogLevel::Error,
        std::string("the payment record in ") + kGameDatabaseFile + " is not one a paid change writes (" + fault + ")",
        ", none of it is applied");
}

// How a read of the record ended.
enum class RecordRead {
    Read,        // the values, none when there is no record (or one was set aside)
    Unreadable,  // SQLite could not read it
    Left,        // it is not what a paid change writes, and could not be set aside
};

// The record as stored, in `values`: empty when there is none. A record that
// is anything else than what a paid change writes is set aside whole: no
// part of a payment is ever applied.
RecordRead ReadRecord(Database& db, const char* tag, std::vector<RecordedSetting>& values) {
    values.clear();
    if (const std::string fault = LayoutFault(db); !fault.empty())
        return SetForeignRecordAside(db, tag, fault) ? RecordRead::Read : RecordRead::Left;
    if (KindOfRecord(db).empty()) return RecordRead::Read;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db.Handle(), kSelect.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        engine::platformLog(engine::LogLevel::Error, tag, "the payment record could not be read (%s)",
                            sqlite3_errmsg(db.Handle()));
        sqlite3_finalize(statement);
        return RecordRead::Unreadable;
    }
    std::string fault;
    int code = SQLITE_ROW;
    while (fault.empty() && (code = sqlite3_step(statement)) == SQLITE_ROW) {
        RecordedSetting setting;
        fault = ReadRow(statement, setting);
        for (const RecordedSetting& earlier : values) {
            if (fault.empty() && earlier.key == setting.key) fault = "the key \"" + setting.key + "\" comes twice";
        }
        values.push_back(std::move(setting));
    }
    if (fault.empty() && code != SQLITE_DONE) {
        engine::platformLog(engine::LogLevel::Error, tag, "the payment record could not be read (%s)",
                            sqlite3_errmsg(db.Handle()));
    }
    sqlite3_finalize(statement);
    if (!fault.empty()) {
        values.clear();
        return SetForeignRecordAside(db, tag, fault) ? RecordRead::Read : RecordRead::Left;
    }
    return code == SQLITE_DONE ? RecordRead::Read : RecordRead::Unreadable;
}

// Rows left in the record's table; -1 when they cannot be counted.
int RecordRows(Database& db) {
    sqlite3_stmt* statement = nullptr;
    int rows = -1;
    const std::string count = std::string("SELECT count(*) FROM ") + kPaymentRecordTable;
    if (sqlite3_prepare_v2(db.Handle(), count.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        rows = sqlite3_column_int(statement, 0);
    }
    sqlite3_finalize(statement);
    return rows;
}

}  // namespace

std::string SettingValueText(const SettingValue& value) {
    if (const int* number = std::get_if<int>(&value)) return std::to_string(*number);
    if (const bool* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
    return "\"" + std::get<std::string>(value) + "\"";
}

bool WriteSettingValues(const std::vector<RecordedSetting>& values) {
    engine::SettingsStore& settings = engine::SettingsStore::getInstance();
    // Synced: "db.db" removes the record once this returns, so a power cut
    // after it must not take the payment away.
    engine::SettingsStore::Batch batch(settings, engine::SettingsStore::Batch::Durability::Synced);
    for (const RecordedSetting& setting : values) {
        if (const int* number = std::get_if<int>(&setting.value)) {
            settings.setIntegerForKey(setting.key, *number);
        } else if (const bool* flag = std::get_if<bool>(&setting.value)) {
            settings.setBoolForKey(setting.key, *flag);
        } else {
            settings.setStringForKey(setting.key, std::get<std::string>(setting.value));
        }
    }
    return batch.commit();
}

std::string SettingValuesText(const std::vector<RecordedSetting>& values) {
    std::string text;
    for (const RecordedSetting& setting : values)
        text += (text.empty() ? "" : ", ") + setting.key + " " + SettingValueText(setting.value);
    return text;
}

bool WritePaymentRecord(Database& db, const std::vector<RecordedSetting>& values) {
    for (const RecordedSetting& setting : values) {
        // The start would set such a record aside and lose the payment.
        if (const std::string misfit = Misfit(setting); !misfit.empty()) {
            engine::platformLog(engine::LogLevel::Error, "GameDatabase", "no payment record is written for %s: it %s",
                                SettingValuesText({setting}).c_str(), misfit.c_str());
            return false;
        }
    }
    if (!db.Execute(kCreate)) return false;
    for (const RecordedSetting& setting : values) {
        SqlValue value = 0;
        if (const int* number = std::get_if<int>(&setting.value)) {
            value = *number;
        } else if (const bool* flag = std::get_if<bool>(&setting.value)) {
            value = *flag ? 1 : 0;
        } else {
            value = std::get<std::string>(setting.value);
        }
        if (!db.Execute(kInsert, {setting.key, TypeOf(setting.value), value})) return false;
    }
    return true;
}

namespace {

// Writes the record's values to the settings and removes it.
RecordAtStart ApplyRecord(Database& db, const char* tag) {
    std::vector<RecordedSetting> record;
    switch (ReadRecord(db, tag, record)) {
        case RecordRead::Read:
            break;
        case RecordRead::Unreadable:
            return RecordAtStart::Unreadable;
        case RecordRead::Left:
            return RecordAtStart::NotSetAside;
    }
    if (record.empty()) return RecordAtStart::Applied;
    const std::string keys = SettingValuesText(record);
    if (!WriteSettingValues(record)) {
        engine::platformLog(engine::LogLevel::Error, tag,
                            "a payment stored in %s could not be written to the settings (%s): it is kept for the "
                            "next try",
                            kGameDatabaseFile, keys.c_str());
        return RecordAtStart::NotWritten;
    }
    engine::platformLog(engine::LogLevel::Warn, tag, "applied a payment that %s held for the settings: %s",
                        kGameDatabaseFile, keys.c_str());
    return RemovePaymentRecord(db, tag) ? RecordAtStart::Applied : RecordAtStart::NotRemoved;
}

}  // namespace

bool ApplyPaymentRecord(Database& db, const char* tag) {
    return db.Execute(kCreate) && ApplyRecord(db, tag) == RecordAtStart::Applied;
}

bool RemovePaymentRecord(Database& db, const char* tag) {
    // A removal is done only when the table is seen empty: a delete can be
    // refused (a full disk, a lock) or come to nothing.
    if (!db.Execute(kRemove)) {
        engine::platformLog(engine::LogLevel::Error, tag,
                            "the applied payment record could not be removed from %s: no currency is written "
                            "until it is",
                            kGameDatabaseFile);
        return false;
    }
    if (RecordRows(db) == 0) return true;
    // Its values are in the settings: a table that keeps them is set aside.
    return SetRecordAside(
        db, tag, engine::LogLevel::Warn,
        std::string("the applied payment record in ") + kGameDatabaseFile + " kept its rows when it was removed", "");
}

RecordLayout CheckPaymentRecordLayout(Database& db) {
    const std::string fault = LayoutFault(db);
    if (fault.empty()) return RecordLayout::Sound;
    return SetForeignRecordAside(db, "GameDatabase", fault) ? RecordLayout::SetAside : RecordLayout::Left;
}

RecordAtStart ApplyPaymentRecordAtStart() {
    // A start with no record to apply leaves "db.db" as it found it: the
    // table comes with the first paid change.
    std::error_code error;
    const std::string path = engine::FileUtils::getInstance().getWritablePath() + kGameDatabaseFile;
    if (!std::filesystem::is_regular_file(path, error)) return RecordAtStart::Applied;
    Database* db = Database::sharedDB();
    if (!db->OpenDBWithFileName(kGameDatabaseFile)) return RecordAtStart::Unreadable;
    const RecordAtStart outcome = ApplyRecord(*db, "GameDatabase");
    db->CloseDB();
    return outcome;
}
