#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "support/FailingStore.h"
#include "support/RowName.h"

// The refusals every purchase, sale, craft and mix is tried under: the one
// store it writes first refusing, the other one, and both.
struct RefusedWrite {
    const char* name;
    engine::test::FailingStore::Files files;
    engine::test::FailingStore::Kind kind;
};
inline const std::vector<RefusedWrite>& RefusedWrites() {
    using engine::test::FailingStore;
    static const std::vector<RefusedWrite> cases = {
        {"db.db full", FailingStore::Files::GameDatabase, FailingStore::Kind::DiskFull},
        {"db.db broken", FailingStore::Files::GameDatabase, FailingStore::Kind::IoError},
        {"settings.db full (the payment)", FailingStore::Files::Settings, FailingStore::Kind::DiskFull},
        {"both full", FailingStore::Files::Both, FailingStore::Kind::DiskFull},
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

// How a row shows in a failure: by its name.
inline void PrintTo(const RefusedWrite& refused, std::ostream* out) {
    *out << refused.name;
}

// A test-name form of the refusal's name ("db.db full" -> "DbDbFull"), for
// named rows of a parameterised test.
inline std::string RefusedWriteName(const RefusedWrite& refused) { return TestRowName(refused.name); }

// Whether an error line of `log` holds `text`.
inline bool LoggedError(const engine::LogRecorder& log, const std::string& text) {
    return log.contains(engine::LogLevel::Error, text);
}
