#include "data/PaymentRecord.h"

#include <sqlite3.h>

#include <filesystem>
#include <optional>

#include "data/Database.h"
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

// The record as stored; nullopt when it cannot be read. A row of a type this
// game does not write is read as nothing to apply and logged.
std::optional<std::vector<RecordedSetting>> ReadRecord(Database& db, const char* tag) {
    if (!db.Execute(kCreate)) return std::nullopt;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db.Handle(), kSelect.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        engine::platformLog(engine::LogLevel::Error, tag, "the payment record could not be read (%s)",
                            sqlite3_errmsg(db.Handle()));
        sqlite3_finalize(statement);
        return std::nullopt;
    }
    std::vector<RecordedSetting> values;
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        const std::string kind = type ? type : "";
        if (!key) continue;
        if (kind == "int") {
            values.push_back({key, sqlite3_column_int(statement, 2)});
        } else if (kind == "bool") {
            values.push_back({key, sqlite3_column_int(statement, 2) != 0});
        } else if (kind == "string") {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
            values.push_back({key, std::string(text ? text : "")});
        } else {
            engine::platformLog(engine::LogLevel::Warn, tag, "the payment record of %s has the type \"%s\": skipped",
                                key, kind.c_str());
        }
    }
    if (code != SQLITE_DONE) {
        engine::platformLog(engine::LogLevel::Error, tag, "the payment record could not be read (%s)",
                            sqlite3_errmsg(db.Handle()));
    }
    sqlite3_finalize(statement);
    if (code != SQLITE_DONE) return std::nullopt;
    return values;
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

bool ApplyPaymentRecord(Database& db, const char* tag) {
    const std::optional<std::vector<RecordedSetting>> record = ReadRecord(db, tag);
    if (!record) return false;
    if (record->empty()) return true;
    const std::string keys = SettingValuesText(*record);
    if (!WriteSettingValues(*record)) {
        engine::platformLog(engine::LogLevel::Error, tag,
                            "a payment stored in %s could not be written to the settings (%s): it is kept for the "
                            "next try",
                            kGameDatabaseFile, keys.c_str());
        return false;
    }
    engine::platformLog(engine::LogLevel::Warn, tag, "applied a payment that %s held for the settings: %s",
                        kGameDatabaseFile, keys.c_str());
    RemovePaymentRecord(db, tag);
    return true;
}

void RemovePaymentRecord(Database& db, const char* tag) {
    if (!db.Execute(kRemove)) {
        engine::platformLog(engine::LogLevel::Warn, tag, "the applied payment record could not be removed yet");
    }
}

bool ApplyPaymentRecordAtStart() {
    // A start with no record to apply leaves "db.db" as it found it: the
    // table comes with the first paid change.
    std::error_code error;
    const std::string path = engine::FileUtils::getInstance().getWritablePath() + kGameDatabaseFile;
    if (!std::filesystem::is_regular_file(path, error)) return true;
    Database* db = Database::sharedDB();
    if (!db->OpenDBWithFileName(kGameDatabaseFile)) return false;
    sqlite3_stmt* statement = nullptr;
    bool present = false;
    if (sqlite3_prepare_v2(db->Handle(), "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", -1,
                           &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, kPaymentRecordTable, -1, SQLITE_STATIC);
        present = sqlite3_step(statement) == SQLITE_ROW;
    }
    sqlite3_finalize(statement);
    const bool applied = !present || ApplyPaymentRecord(*db, "GameDatabase");
    db->CloseDB();
    return applied;
}
