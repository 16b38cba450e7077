#pragma once

// What every hero screen owes the player when a write does not land: the
// tap runs under a store that refuses writes, the screen's box says
// "Could Not Save !!!" over "Nothing Was Changed." with Ok, an error
// line names what was lost, and Ok only closes the box. Each screen's table
// of such writes runs as named rows (TEST_P), each on a fresh screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "common/MessageBox.h"
#include "common/NotSaved.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "support/FailingStore.h"
#include "support/LogChecks.h"
#include "support/PaymentKept.h"

// How one write is refused.
struct RefusedWrite {
    engine::test::FailingStore::Files files = engine::test::FailingStore::Files::GameDatabase;
    engine::test::FailingStore::Kind kind = engine::test::FailingStore::Kind::DiskFull;
    int writesBefore = 0;  // writes that still land before the refusals begin
};

inline const char* FilesName(engine::test::FailingStore::Files files) {
    switch (files) {
        case engine::test::FailingStore::Files::GameDatabase:
            return "db.db";
        case engine::test::FailingStore::Files::Settings:
            return "settings.db";
        case engine::test::FailingStore::Files::Both:
            return "both files";
    }
    return "?";
}

// Runs `act` while `how` refuses writes; the number of writes refused.
inline int UnderRefusingStore(const RefusedWrite& how, const std::function<void()>& act) {
    engine::test::FailingStore failing(how.files, how.kind, how.writesBefore);
    act();
    return failing.RefusedWrites();
}

// The box, grown, says the write did not land and offers Ok.
inline void ExpectNotSavedBox(const MessageBox& box) {
    ASSERT_NE(box.Line1, nullptr);
    EXPECT_TRUE(box.Line1->isVisible());
    EXPECT_EQ(box.Line1->getString(), kNotSavedLine1);
    EXPECT_EQ(box.Line2->getString(), kNotSavedLine2);
    EXPECT_TRUE(box.Ok->isVisible() && box.Ok->isEnabled());
}

// Some error-level line under `tag` holds `fragment`.
inline bool LoggedErrorNaming(const engine::LogRecorder& log, const std::string& tag, const std::string& fragment) {
    return LoggedBy(log, engine::LogLevel::Error, tag, fragment);
}

// The row's name as the test's name.
template <class Row>
std::string RowName(const ::testing::TestParamInfo<Row>& info) {
    return info.param.name;
}
