#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneDump.h"
#include "support/EngineTest.h"

// The engine fixture with the log kept off stderr: the screens log what a
// test provokes on purpose (a missing database, a failed write).
class QuietEngineTest : public engine::test::EngineTest {
  protected:
    using EngineTest::EngineTest;
    void SetUp() override {
        EngineTest::SetUp();
        engine::setLogToStderr(false);
    }
    void TearDown() override {
        engine::setLogToStderr(true);
        EngineTest::TearDown();
    }
};

// The class of the screen a scene holds ("Loading", "Home"), "" for none.
inline std::string screenOf(const engine::Scene* scene) {
    if (scene == nullptr || scene->getChildren().empty()) return "";
    return engine::classNameOf(scene->getChildren().at(0));
}

// Rows of a one-column query on an SQLite file, as text; empty when the file
// or the query fails.
inline std::vector<std::string> queryColumn(const std::string& file, const std::string& sql) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(statement, 0);
                rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}
