/*
 * Turns a back key press into a destination plus settings to store. PlanBack decides from plain
 * values and touches nothing; FollowBack reads the live settings, asks it for the step and carries
 * that out under the screen's latch.
 */
#include "common/BackRoutes.h"

#include "common/BossFights.h"
#include "common/ScreenFrame.h"
#include "common/SettingsKeys.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

BackStep PlanBack(BackRule rule, bool isCharacter, int modeGame) {
    switch (rule) {
        case BackRule::EndGame:
            return {std::nullopt, {}, {}};
        case BackRule::ToHome:
            return {Screen::Home, {}, {}};
        case BackRule::ToEquipment:
            return {Screen::Equipment, {}, {}};
        case BackRule::ByIsCharacter:
            // Clearing the flag makes this detour happen once: the next back under the same rule
            // finds it false and goes home.
            if (isCharacter) return {Screen::Equipment, false, {}};
            return {Screen::Home, {}, {}};
        case BackRule::ToHomeEndingBossMode:
            // For example, mode 11 goes home and stores ModeNone, while mode 8 goes home with the
            // setting untouched.
            if (IsBossMode(modeGame)) return {Screen::Home, {}, ModeNone};
            return {Screen::Home, {}, {}};
        case BackRule::ToHeroSelectionAsTeam:
            return {Screen::HeroSelection, {}, ModeTeam};
    }
    // Reached only by a value outside the enumerators; home is the fallback.
    return {Screen::Home, {}, {}};
}

void FollowBack(BackRule rule, ActOnce& latch, const std::function<void()>& tellNotSaved) {
    if (latch.Taken()) return;
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    const BackStep step = PlanBack(rule, store.getBoolForKey(kUserIsCharacter), store.getIntegerForKey(kUserModeGame));
    if (!step.destination) {
        // Ending the application bypasses LeaveOnce, so the latch is taken here to stop other
        // handlers from acting meanwhile.
        latch.Take();
        engine::Director::getInstance()->end();
        return;
    }
    // The callback decides whether leaving may go on: true leaves, false stays. It borrows step
    // and store by reference, so it must run before FollowBack returns.
    LeaveOnce(latch, *step.destination, [&] {
        if (!step.isCharacter && !step.modeGame) return true;
        engine::SettingsStore::Batch batch(store);
        if (step.isCharacter) store.setBoolForKey(kUserIsCharacter, *step.isCharacter);
        if (step.modeGame) store.setIntegerForKey(kUserModeGame, *step.modeGame);
        if (batch.commit()) return true;
        engine::platformLog(engine::LogLevel::Error, "BackKey", "the settings of the way back (%s%s%s) were not stored",
                            step.isCharacter ? kUserIsCharacter : "", step.isCharacter && step.modeGame ? ", " : "",
                            step.modeGame ? kUserModeGame : "");
        // The callback is optional, and calling an empty std::function would throw.
        if (tellNotSaved) tellNotSaved();
        return false;
    });
}
