#include "battle/BattleResultStore.h"

#include "common/SettingsKeys.h"
#include "engine/SettingsStore.h"

void StoreWinStar(int value) {
    engine::SettingsStore::getInstance().setIntegerForKey(kUserWinStar, value);
}

int ReadWinStar() {
    return engine::SettingsStore::getInstance().getIntegerForKey(kUserWinStar);
}

bool ReadShowAd() {
    return engine::SettingsStore::getInstance().getBoolForKey(kUserShowAd);
}
