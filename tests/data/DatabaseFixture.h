#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/Database.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "support/QueryRows.h"
#include "support/WritableDirTest.h"

// Records the text of every statement run on a connection while it lives,
// exactly as it was prepared (the '?' left in place, nothing expanded).
class StatementRecorder {
  public:
    explicit StatementRecorder(sqlite3* db) : db_(db) {
        sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &StatementRecorder::onTrace, this);
    }
    ~StatementRecorder() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
    StatementRecorder(const StatementRecorder&) = delete;
    StatementRecorder& operator=(const StatementRecorder&) = delete;

    const std::vector<std::string>& texts() const { return texts_; }
    // The texts that begin with `head` (say "insert into DataMap("), in order.
    std::vector<std::string> startingWith(const std::string& head) const {
        std::vector<std::string> found;
        for (const std::string& text : texts_) {
            if (text.rfind(head, 0) == 0) found.push_back(text);
        }
        return found;
    }
    void clear() { texts_.clear(); }

  private:
    static int onTrace(unsigned, void* self, void* statement, void*) {
        const char* text = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        static_cast<StatementRecorder*>(self)->texts_.emplace_back(text ? text : "");
        return 0;
    }

    sqlite3* db_;
    std::vector<std::string> texts_;
};

// Another program's connection to the same file.
class OtherConnection {
  public:
    explicit OtherConnection(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
    ~OtherConnection() { sqlite3_close_v2(db_); }
    int run(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    sqlite3* handle() const { return db_; }

  private:
    sqlite3* db_ = nullptr;
};

// Every test gets a fresh writable directory of its own (so a fresh
// "db.db"), a quiet log and a closed shared connection at the end.
class DatabaseTest : public engine::test::WritableDirTest {
  protected:
    void TearDown() override {
        db()->CloseDB();
        WritableDirTest::TearDown();
    }

    static Database* db() { return Database::sharedDB(); }
    static bool open() { return db()->OpenDBWithFileName("db.db"); }
    std::string dbPath() const { return (dir() / "db.db").string(); }
    // Opens "db.db" and stores the rows of a new game in it; the connection
    // stays open for the caller's reads. Check HasFatalFailure() after it.
    static void openSeeded() {
        ASSERT_TRUE(open());
        ASSERT_TRUE(db()->CreateAllTables());
    }

    // One value of a query on the open connection, as text (NULL -> nothing).
    static std::optional<std::string> queryText(const std::string& sql) {
        const std::vector<std::optional<std::string>> rows = engine::test::QueryRows(db()->Handle(), sql);
        return rows.empty() ? std::nullopt : rows.front();
    }
    static double queryDouble(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        double result = -1.0;
        if (sqlite3_prepare_v2(db()->Handle(), sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            result = sqlite3_column_double(statement, 0);
        }
        sqlite3_finalize(statement);
        return result;
    }
    static int countRows(const std::string& table) {
        return std::stoi(queryText("select count(*) from " + table).value_or("-1"));
    }
};
