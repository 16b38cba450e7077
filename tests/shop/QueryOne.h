#pragma once

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <string>

#include "data/Database.h"

// The first column of the first row of `sql` on "db.db", opened and closed
// for it, as text; "(none)" when there is no such row.
inline std::string QueryOne(const std::string& sql) {
    Database* db = Database::sharedDB();
    EXPECT_TRUE(db->OpenDBWithFileName(kGameDatabaseFile));
    std::string text = "(none)";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db->Handle(), sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0) != nullptr) {
        text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    db->CloseDB();
    return text;
}
