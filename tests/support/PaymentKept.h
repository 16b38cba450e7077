#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/PaymentRecord.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "support/LogChecks.h"

namespace engine::test {

// Only the settings refused a paid change after "db.db" committed it: the
// record holds `key`'s new value, an error line under `tag` says the change
// is stored and its payment waits in "db.db", and the next start's recovery
// (run here, the settings closed first) writes it and removes the record.
// `query` reads "db.db".
inline void ExpectPaymentKeptForTheNextStart(const LogRecorder& log, const std::string& tag, const char* key, int value,
                                             const std::function<std::string(const std::string&)>& query) {
    const std::string recorded = std::string(key) + " " + std::to_string(value);
    EXPECT_EQ(query("SELECT Key || ' ' || Value FROM PendingPayment"), recorded);
    const std::string line = "the change is stored in db.db, but the settings refused its payment (" + recorded + ")";
    EXPECT_TRUE(LoggedBy(log, LogLevel::Error, tag, line)) << line;
    SettingsStore::getInstance().close();
    ASSERT_EQ(ApplyPaymentRecordAtStart(), RecordAtStart::Applied);
    EXPECT_EQ(SettingsStore::getInstance().getIntegerForKey(key), value);
    EXPECT_EQ(query("SELECT count(*) FROM PendingPayment"), "0");
}

}  // namespace engine::test
