#pragma once

#include <gtest/gtest.h>

#include <string>

#include "data/Database.h"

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

}  // namespace engine::test
