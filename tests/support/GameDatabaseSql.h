#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/Database.h"
#include "support/QueryRows.h"

namespace engine::test {

// Runs one set-up statement on "db.db" through the game's own connection and
// closes it again, so the screen under test reads the changed rows; a
// statement that does not run fails the test.
inline void RunGameSql(const std::string& statement, const SqlValues& values = {}) {
    Database* db = Database::sharedDB();
    ASSERT_TRUE(db->OpenDBWithFileName(kGameDatabaseFile));
    ASSERT_TRUE(db->Execute(statement, values)) << statement;
    db->CloseDB();
}

// A column of a stored table: its name and how its CREATE TABLE text declares it.
struct TableColumn {
    std::string name;
    std::string definition;  // "MapLv int", "ID integer primary key autoincrement"
};
using TableColumns = std::vector<TableColumn>;

// The columns of `table` in "db.db", in their stored order.
inline TableColumns GameTableColumns(const std::string& table) {
    Database* db = Database::sharedDB();
    TableColumns columns;
    if (!db->OpenDBWithFileName(kGameDatabaseFile)) return columns;
    const std::string info = "from pragma_table_info('" + table + "') order by cid";
    const auto names = QueryRows(db->Handle(), "select name " + info);
    const auto definitions =
        QueryRows(db->Handle(), "select name || ' ' || type || iif(pk, ' primary key autoincrement', '') " + info);
    db->CloseDB();
    for (size_t i = 0; i < names.size() && i < definitions.size(); ++i)
        columns.push_back({names[i].value_or(""), definitions[i].value_or("")});
    return columns;
}

// Rebuilds `table` of "db.db" with the columns `reshape` makes of its own,
// in that order: every row keeps the values of the columns it still has, a
// new column is left empty. A file of an earlier or a later layout.
inline void ReshapeGameTable(const std::string& table, const std::function<TableColumns(TableColumns)>& reshape) {
    const TableColumns before = GameTableColumns(table);
    ASSERT_FALSE(before.empty()) << table;
    const TableColumns after = reshape(before);
    std::string definitions;
    std::string kept;
    for (const TableColumn& column : after) {
        definitions += (definitions.empty() ? "" : ", ") + column.definition;
        const bool old =
            std::any_of(before.begin(), before.end(), [&](const TableColumn& c) { return c.name == column.name; });
        if (old) kept += (kept.empty() ? "" : ", ") + column.name;
    }
    RunGameSql("CREATE TABLE Reshaped(" + definitions + ")");
    RunGameSql("INSERT INTO Reshaped(" + kept + ") SELECT " + kept + " FROM " + table);
    RunGameSql("DROP TABLE " + table);
    RunGameSql("ALTER TABLE Reshaped RENAME TO " + table);
}

// The usual reshapes: a column dropped, one the game does not know put in
// after `after`, and the columns in the opposite order.
inline std::function<TableColumns(TableColumns)> WithoutColumn(std::string name) {
    return [name](TableColumns columns) {
        std::erase_if(columns, [&](const TableColumn& c) { return c.name == name; });
        return columns;
    };
}
inline std::function<TableColumns(TableColumns)> WithColumnAfter(std::string after, TableColumn added) {
    return [after, added](TableColumns columns) {
        const auto at =
            std::find_if(columns.begin(), columns.end(), [&](const TableColumn& c) { return c.name == after; });
        columns.insert(at == columns.end() ? at : at + 1, added);
        return columns;
    };
}
inline TableColumns Reversed(TableColumns columns) {
    std::reverse(columns.begin(), columns.end());
    return columns;
}

}  // namespace engine::test
