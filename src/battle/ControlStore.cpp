/*
 * Writes two integer settings and hands the store's success flag back to the caller. Both writes
 * pass through one helper, so a refused write is logged in the same form wherever it happens.
 */
#include "battle/ControlStore.h"

#include "battle/TutorialRules.h"
#include "common/SettingsKeys.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {

// Returns its argument unchanged, so a caller can log and return in one expression.
bool Stored(bool stored, const char* what) {
    if (!stored) engine::platformLog(engine::LogLevel::Error, "GameScene", "%s was not stored", what);
    return stored;
}

}  // namespace

bool SaveTutorialDone() {
    return Stored(engine::SettingsStore::getInstance().setIntegerForKey(kUserTutorial, BattleTutorialStep::Over),
                  "the end of the battle tutorial (kUserTutorial 10)");
}

bool SaveBattleLeft() {
    return Stored(engine::SettingsStore::getInstance().setIntegerForKey(kUserModeGame, ModeNone),
                  "leaving the battle (kUserModeGame 0)");
}
