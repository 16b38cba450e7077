/*
 * Prepares the team map rows and settings for the screen and carries out its writes, each of which
 * reports whether it was stored. In a fight the chosen map is stored first and the fee is taken
 * later, on Ok; the mode is written on the way back to hero selection. The rule for the fee stays
 * in TeamMapRules, and this code only applies it and translates the outcome.
 */
#include "maps/TeamMapStore.h"

#include <algorithm>

#include "common/SettingsKeys.h"
#include "common/StoredTutorial.h"
#include "data/GameTables.h"
#include "data/PaidWrite.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "maps/MapNotSaved.h"
#include "maps/TeamMapRules.h"

namespace {
engine::SettingsStore& settings() {
    return engine::SettingsStore::getInstance();
}
}  // namespace

TeamMapLoad LoadTeamMap() {
    TeamMapLoad load;
    load.isMusic = settings().getBoolForKey(kUserMusic);
    load.tutorial = ReadMainTutorial(settings());
    load.honors = ShownAmount(kUserHonors);
    load.lastTeamMap = settings().getIntegerForKey(kUserLastTeamMap);
    load.modeGame = settings().getIntegerForKey(kUserModeGame);
    load.readable =
        ReadGameTables("TeamMap", [&](Database& db, ReadCheck& read) { read(load.rows, db.GetDataMapTeam()); });
    // Taken by reference because the loop corrects the row in place; with no rows it does nothing
    // and offered stays empty too.
    for (DataMapTeam& row : load.rows) {
        const bool readable = IsTeamFeeReadable(row.Money);
        if (!readable) {
            engine::platformLog(engine::LogLevel::Warn, "TeamMap",
                                "team map %d has a stored fee of %d honors: not offered", row.ID, row.Money);
        }
        // Pushed for refused rows as well, so entry k keeps matching row k. A row with a fee of -5
        // stays in the list with false, and the maps after it keep their cards.
        load.offered.push_back(readable);
        // Said once, when the rows are read; the pages draw what they can.
        if (!IsPlainName(row.MapName) || !IsPlainName(row.ItemDrop)) {
            engine::platformLog(engine::LogLevel::Warn, "TeamMap", "team map %d names no plain picture", row.ID);
        }
        // A stored -10 is shown as 0; only the loaded copy changes here.
        row.ExpDrop = std::max(row.ExpDrop, 0);
    }
    return load;
}

int LoadClickAdv() {
    return settings().getIntegerForKey(kUserClickAdv);
}

bool ApplyLastTeamMap(int id) {
    return WriteMapSetting(kUserLastTeamMap, id, "TeamMap", "the team map chosen");
}

TeamFeeResult ApplyTeamFee(int fee) {
    // The rule is applied to the amount held at payment, not to the honors loaded with the screen.
    // With a fee of 50, 120 held leaves 70 to store, while 40 held yields nullopt, the refusal
    // that comes back as Short.
    const PaidWriteResult paid = DeliverThenPay({"TeamMap",
                                                 "the honors paid for the team map",
                                                 kUserHonors,
                                                 [fee](int held) { return HonorsAfterFee(held, fee); },
                                                 {},
                                                 nullptr});
    switch (paid.status) {
        case PaidWriteStatus::Paid:
            return {TeamFeeStatus::Paid, paid.held};
        case PaidWriteStatus::NotEnough:
            return {TeamFeeStatus::Short, paid.held};
        case PaidWriteStatus::WriteFailed:
            break;
    }
    // A status without its own return above ends here, so the fee counts as paid only when Paid
    // was reported.
    return {TeamFeeStatus::NotSaved, paid.held};
}

bool ApplyTeamMode(int mode) {
    return WriteMapSetting(kUserModeGame, mode, "TeamMap", "the team mode for hero selection");
}
