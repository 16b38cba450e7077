/*
 * Checks the Audio singleton through two backends: a recorder that keeps the calls it receives,
 * and the silent default. Tests call the playing functions on the singleton, then compare the
 * recorder's list, its music state and the returned effect ids with what was asked. The backend is
 * shared by the whole process, so a test installs its recorder before the first call it wants
 * recorded, and the fixture takes the backend away afterwards.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/Audio.h"

namespace {
using engine::Audio;
using engine::MusicState;
using engine::RecordingAudioBackend;
using Kind = RecordingAudioBackend::Kind;

class AudioTest : public ::testing::Test {
  protected:
    // Goes back to the default backend, or the next test would begin with this one's recorder and
    // its music state.
    void TearDown() override { audio.setBackend(nullptr); }
    Audio& audio = Audio::getInstance();
};

TEST_F(AudioTest, RecorderKeepsEveryCallInOrderWithItsArguments) {
    RecordingAudioBackend& recorder = RecordingAudioBackend::install();
    audio.playBackgroundMusic("MorvaneIG.mp3");
    const unsigned logo = audio.playEffect("logo.wav");
    const unsigned aura = audio.playEffect("aura.wav", true, 1.5f, -0.5f, 0.25f);
    audio.stopEffect(aura);
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.stopAllEffects();
    audio.stopBackgroundMusic();

    EXPECT_NE(logo, 0u);
    EXPECT_NE(aura, logo);
    const auto& calls = recorder.calls();
    const std::vector<Kind> kinds = {Kind::PlayMusic,  Kind::PlayEffect,  Kind::PlayEffect,     Kind::StopEffect,
                                     Kind::PauseMusic, Kind::ResumeMusic, Kind::StopAllEffects, Kind::StopMusic};
    // Asserted rather than expected, because the loop and the fixed indexes below would read past
    // the end of a shorter list.
    ASSERT_EQ(calls.size(), kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(calls[i].kind, kinds[i]) << "call " << i;
    EXPECT_EQ(calls[0].file, "MorvaneIG.mp3");
    EXPECT_TRUE(calls[0].loop);  // music loops unless asked not to

    // Only the two PlayEffect calls are in this list, so effects[0] is calls[1] and effects[1] is
    // calls[2].
    const auto effects = recorder.effectCalls();
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0].file, "logo.wav");
    EXPECT_FALSE(effects[0].loop);
    EXPECT_FLOAT_EQ(effects[0].pitch, 1.0f);
    EXPECT_FLOAT_EQ(effects[0].pan, 0.0f);
    EXPECT_FLOAT_EQ(effects[0].gain, 1.0f);
    EXPECT_EQ(effects[0].id, logo);
    EXPECT_TRUE(effects[1].loop);
    EXPECT_FLOAT_EQ(effects[1].pitch, 1.5f);
    EXPECT_FLOAT_EQ(effects[1].pan, -0.5f);
    EXPECT_FLOAT_EQ(effects[1].gain, 0.25f);
    EXPECT_EQ(calls[3].id, aura);  // the stop names the effect it stops
    EXPECT_EQ(recorder.effectsPlayed(), (std::vector<std::string>{"logo.wav", "aura.wav"}));
    EXPECT_EQ(recorder.lastMusic(), "MorvaneIG.mp3");

    // Comes last, since it empties what the checks above read, the last music name included.
    recorder.clear();
    EXPECT_TRUE(recorder.calls().empty());
    EXPECT_EQ(recorder.lastMusic(), "");
}

TEST_F(AudioTest, MusicStateFollowsPlayPauseResumeAndStop) {
    RecordingAudioBackend& recorder = RecordingAudioBackend::install();
    struct Step {
        const char* what;
        std::function<void()> call;
        MusicState state;
    };
    audio.pauseBackgroundMusic();  // nothing playing: nothing to pause
    EXPECT_EQ(recorder.musicState(), MusicState::Stopped);
    audio.playBackgroundMusic("nhacnen3.mp3", false);
    // Reading the last call finds the play whether or not the pause before it left an entry.
    EXPECT_FALSE(recorder.calls().back().loop);
    // The order matters, as each step starts from the state the one before left. The repeated
    // steps must change nothing, and a resume after a stop must not bring the music back.
    const Step steps[] = {
        {"pause", [&] { audio.pauseBackgroundMusic(); }, MusicState::Paused},
        {"pause again", [&] { audio.pauseBackgroundMusic(); }, MusicState::Paused},
        {"resume", [&] { audio.resumeBackgroundMusic(); }, MusicState::Playing},
        {"resume again", [&] { audio.resumeBackgroundMusic(); }, MusicState::Playing},
        {"stop", [&] { audio.stopBackgroundMusic(); }, MusicState::Stopped},
        {"resume after stop", [&] { audio.resumeBackgroundMusic(); }, MusicState::Stopped},
    };
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.call();
        EXPECT_EQ(recorder.musicState(), step.state);
        EXPECT_EQ(audio.isBackgroundMusicPlaying(), step.state == MusicState::Playing);
    }
}

TEST_F(AudioTest, TheDefaultBackendIsSilentButHandsOutIds) {
    audio.setBackend(nullptr);
    // The same file is played twice on purpose: an id belongs to one playing of an effect, not to
    // its file, and is not 0.
    const unsigned first = audio.playEffect("BtClick.mp3");
    const unsigned second = audio.playEffect("BtClick.mp3");
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    audio.playBackgroundMusic("MorvaneIG.mp3");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

}  // namespace
