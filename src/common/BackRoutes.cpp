#include "common/BackRoutes.h"

#include "common/ScreenFrame.h"
#include "common/SettingsKeys.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

BackStep PlanBack(BackRule rule, bool isCharacter, int modeGame) {
    switch (rule) {
        case BackRule::EndGame:
            return {BackDestination::EndGame, {}, {}};
        case BackRule::ToHome:
            return {BackDestination::Home, {}, {}};
        case BackRule::ToEquipment:
            return {BackDestination::Equipment, {}, {}};
        case BackRule::ByIsCharacter:
            if (isCharacter) return {BackDestination::Equipment, false, {}};
            return {BackDestination::Home, {}, {}};
        case BackRule::ToHomeEndingBossMode:
            if (modeGame > ModeTeam) return {BackDestination::Home, {}, ModeNone};
            return {BackDestination::Home, {}, {}};
        case BackRule::ToHeroSelectionAsTeam:
            return {BackDestination::HeroSelection, {}, ModeTeam};
    }
    return {BackDestination::Home, {}, {}};
}

void FollowBack(BackRule rule, const SceneFor& sceneFor) {
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    const BackStep step = PlanBack(rule, store.getBoolForKey(kUserIsCharacter), store.getIntegerForKey(kUserModeGame));
    if (step.isCharacter || step.modeGame) {
        // The way back is taken even when this did not land: the screen it
        // leads to is the right one, and it reads what the store holds.
        engine::SettingsStore::Batch batch(store);
        if (step.isCharacter) store.setBoolForKey(kUserIsCharacter, *step.isCharacter);
        if (step.modeGame) store.setIntegerForKey(kUserModeGame, *step.modeGame);
        if (!batch.commit())
            engine::platformLog(engine::LogLevel::Error, "BackKey",
                                "the settings of the way back (%s%s%s) were not stored",
                                step.isCharacter ? kUserIsCharacter : "", step.isCharacter && step.modeGame ? ", " : "",
                                step.modeGame ? kUserModeGame : "");
    }
    if (step.destination == BackDestination::EndGame) {
        engine::Director::getInstance()->end();
        return;
    }
    if (sceneFor) ReplaceScene(sceneFor(step.destination));
}
