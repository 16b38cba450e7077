#pragma once

#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

namespace engine::test {

// The first column of every row of a query on an open connection, as text
// (NULL as nothing); empty when the query does not run.
inline std::vector<std::optional<std::string>> QueryRows(sqlite3* db, const std::string& sql) {
    std::vector<std::optional<std::string>> rows;
    sqlite3_stmt* statement = nullptr;
    if (db != nullptr && sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            rows.push_back(text ? std::optional<std::string>(reinterpret_cast<const char*>(text)) : std::nullopt);
        }
    }
    sqlite3_finalize(statement);
    return rows;
}

// The same on an SQLite file, opened read-only for it, NULL read as "";
// empty when the file or the query fails.
inline std::vector<std::string> QueryFileRows(const std::string& file, const std::string& sql) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        for (const std::optional<std::string>& row : QueryRows(db, sql)) rows.push_back(row.value_or(""));
    }
    sqlite3_close(db);
    return rows;
}

}  // namespace engine::test
