#pragma once

#include "common/SettingsKeys.h"

namespace engine {
class SettingsStore;
}

// The step of the main tutorial as the screens read it from kUserTutorial.
// Only the steps of MainTutorialStep are ever stored; any other value (a
// damaged or foreign settings file) counts as the finished tutorial, so no
// stored number can lock doors that no step would open again.
MainTutorialStep KnownTutorialStep(int stored);

// kUserTutorial read through KnownTutorialStep; every screen reads it so.
MainTutorialStep ReadMainTutorial(engine::SettingsStore& store);
MainTutorialStep ReadMainTutorial();

// The opening lesson: from the new game's first step on the home menu to the
// first battle, which teaches (steps 1 to 5).
constexpr bool IsOpeningLesson(int step) {
    return step >= MainTutorialStep::HomeStory && step <= MainTutorialStep::Battle;
}
