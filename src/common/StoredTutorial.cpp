/*
 * Turns the stored tutorial number into a known step, with Done for anything else, and logs a
 * damaged value without repeating itself on each read. The stored value is left as it is; only the
 * returned step is corrected.
 */
#include "common/StoredTutorial.h"

#include <optional>

#include "engine/Log.h"
#include "engine/SettingsStore.h"

MainTutorialStep KnownTutorialStep(int stored) {
    // The steps have gaps, so a range check would not do: 6 to 9, 13 and negative numbers all fall
    // to the default.
    switch (stored) {
        case MainTutorialStep::HomeStory:
        case MainTutorialStep::StoryPressed:
        case MainTutorialStep::FightPressed:
        case MainTutorialStep::HeroUnlocked:
        case MainTutorialStep::Battle:
        case MainTutorialStep::BattleDone:
        case MainTutorialStep::HeroButton:
        case MainTutorialStep::Equipment:
        case MainTutorialStep::ItemUpgraded:
            return static_cast<MainTutorialStep>(stored);
        default:
            return MainTutorialStep::Done;
    }
}

MainTutorialStep ReadMainTutorial(engine::SettingsStore& store) {
    // Every screen reads the step, several times a visit: a damaged value is
    // said once, and again only after a sound value or another damage.
    static std::optional<int> told;
    const int stored = store.getIntegerForKey(kUserTutorial);
    const MainTutorialStep step = KnownTutorialStep(stored);
    // A stored 0 equals Done and counts as sound, while 7 also gives Done but differs from it, so
    // it is logged. Reads of 7, 7, 3, 7 log twice, because the 3 clears the memory.
    if (step == stored) {
        told.reset();
    } else if (told != stored) {
        engine::platformLog(engine::LogLevel::Warn, "Settings", "%s holds %d, no step of the tutorial: read as done",
                            kUserTutorial, stored);
        told = stored;
    }
    return step;
}

MainTutorialStep ReadMainTutorial() {
    return ReadMainTutorial(engine::SettingsStore::getInstance());
}
