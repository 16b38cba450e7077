#include "battle/ControlStore.h"

#include "battle/TutorialRules.h"
#include "common/SettingsKeys.h"
#include "engine/SettingsStore.h"

bool SaveTutorialDone() {
    return engine::SettingsStore::getInstance().setIntegerForKey(kUserTutorial, battle::kTutorialDone);
}

bool SaveBattleLeft() {
    return engine::SettingsStore::getInstance().setIntegerForKey(kUserModeGame, ModeNone);
}
