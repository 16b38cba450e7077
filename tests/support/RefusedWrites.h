#pragma once

// What every screen owes the player when a write does not land: the tap runs
// under a store that refuses writes, the screen's box says "Could Not Save !!!"
// over "Nothing Was Changed." with Ok, an error line names what was lost, and
// nothing is shown that was not stored. A screen's table of such writes runs
// as named rows (TEST_P), each on a fresh screen.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "common/MessageBox.h"
#include "common/NotSaved.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "support/FailingStore.h"
#include "support/LogChecks.h"
#include "support/RowName.h"

// How one write is refused: which store, how, after how many writes that
// still land; and the refusal's description where a table names it.
struct RefusedWrite {
    engine::test::FailingStore::Files files = engine::test::FailingStore::Files::GameDatabase;
    engine::test::FailingStore::Kind kind = engine::test::FailingStore::Kind::DiskFull;
    int writesBefore = 0;
    const char* name = nullptr;
};

// The refusals every purchase, sale, craft and mix is tried under: the one
// store it writes first refusing, the other one, and both.
inline const std::vector<RefusedWrite>& RefusedWrites() {
    using engine::test::FailingStore;
    static const std::vector<RefusedWrite> cases = {
        {FailingStore::Files::GameDatabase, FailingStore::Kind::DiskFull, 0, "db.db full"},
        {FailingStore::Files::GameDatabase, FailingStore::Kind::IoError, 0, "db.db broken"},
        {FailingStore::Files::Settings, FailingStore::Kind::DiskFull, 0, "settings.db full (the payment)"},
        {FailingStore::Files::Both, FailingStore::Kind::DiskFull, 0, "both full"},
    };
    return cases;
}

// The refusals that stop a change delivered in db.db. Once db.db has taken
// it, settings that refuse its payment only delay that payment to the next
// start (which the paid-change crash test shows), so they refuse nothing.
inline std::vector<RefusedWrite> DeliveryRefusals() {
    std::vector<RefusedWrite> cases;
    for (const RefusedWrite& refused : RefusedWrites()) {
        if (refused.files != engine::test::FailingStore::Files::Settings) cases.push_back(refused);
    }
    return cases;
}

// How a refusal shows in a failure: by its name.
inline void PrintTo(const RefusedWrite& refused, std::ostream* out) {
    *out << (refused.name != nullptr ? refused.name : "a refused write");
}

// Runs `act` while `how` refuses writes; the number of writes refused.
inline int UnderRefusingStore(const RefusedWrite& how, const std::function<void()>& act) {
    engine::test::FailingStore failing(how.files, how.kind, how.writesBefore);
    act();
    return failing.RefusedWrites();
}

// The box, grown, says the write did not land, both lines shown, and offers
// Ok alone, under the middle of its panel.
inline void ExpectNotSavedBox(const MessageBox& box) {
    ASSERT_NE(box.Line1, nullptr);
    EXPECT_TRUE(box.Line1->isVisible());
    EXPECT_TRUE(box.Line2->isVisible());
    EXPECT_EQ(box.Line1->getString(), kNotSavedLine1);
    EXPECT_EQ(box.Line2->getString(), kNotSavedLine2);
    ASSERT_NE(box.Ok, nullptr);
    EXPECT_TRUE(engine::IsReachable(*box.Ok)) << "a finger reaches its Ok";
    if (box.Cancel != nullptr) {
        EXPECT_FALSE(engine::IsReachable(*box.Cancel)) << "the notice answers with Ok alone";
    }
    if (box.Panel != nullptr) {
        EXPECT_FLOAT_EQ(box.Ok->getPositionX(), box.Panel->getPositionX()) << "Ok off the middle";
    }
}

// Whether an error line of `log` holds `text`; with a tag, one under `tag`.
inline bool LoggedError(const engine::LogRecorder& log, const std::string& text) {
    return log.contains(engine::LogLevel::Error, text);
}
inline bool LoggedErrorNaming(const engine::LogRecorder& log, const std::string& tag, const std::string& fragment) {
    return LoggedBy(log, engine::LogLevel::Error, tag, fragment);
}
