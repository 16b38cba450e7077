/*
 * Passes the battle's result and the advertisement switch through the settings store, one key for
 * each, and keeps no copy, so every read asks the store again.
 */
#include "battle/BattleResultStore.h"

#include "common/SettingsKeys.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

bool StoreWinStar(int value) {
    if (engine::SettingsStore::getInstance().setIntegerForKey(kUserWinStar, value)) return true;
    engine::platformLog(engine::LogLevel::Error, "GameScene",
                        "the result of the battle (kUserWinStar %d) was not stored", value);
    return false;
}

int ReadWinStar() {
    return engine::SettingsStore::getInstance().getIntegerForKey(kUserWinStar);
}

bool ReadShowAd() {
    return engine::SettingsStore::getInstance().getBoolForKey(kUserShowAd);
}
