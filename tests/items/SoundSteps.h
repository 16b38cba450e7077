#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Audio.h"

// One tap of a visit and the effects it plays, in order.
struct SoundStep {
    const char* name;
    std::function<void()> tap;
    std::vector<std::string> sounds;
};

// Runs the steps in order on one screen; each step must play exactly its
// sounds (none at all when `music` is off).
inline void ExpectSoundSteps(engine::RecordingAudioBackend& audio, const std::vector<SoundStep>& steps,
                             bool music = true) {
    for (const SoundStep& step : steps) {
        SCOPED_TRACE(step.name);
        audio.clear();
        step.tap();
        EXPECT_EQ(audio.effectsPlayed(), music ? step.sounds : std::vector<std::string>{});
    }
}
