/*
 * Checks the SDL audio backend with real files in a scratch asset folder: effects get ids and
 * channels, unusable files are reported once, and a missing device is logged. The fixture selects
 * SDL's dummy driver and points the shared asset root at its folder before a test makes its
 * backend, then puts the old root back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/desktop/SdlAudioBackend.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

// Half a second of 16-bit mono silence as a WAV file.
void writeWav(const fs::path& file) {
    const std::uint32_t rate = 22050;
    // Half of 22050 is 11025 samples, at two bytes each 22050 bytes of data.
    const std::uint32_t samples = rate / 2;
    const std::uint32_t dataBytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    // The bytes go out as they lie in memory, which is WAV's order on a little-endian machine.
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    u32(36 + dataBytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(dataBytes);
    out << std::string(dataBytes, '\0');
}

class SdlAudio : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set again for each test, since the no-device test below leaves another driver in the
        // environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_FALSE(scratch_.path().empty()) << "no temporary folder";
        assets_ = scratch_.path();
        writeWav(assets_ / "hit.wav");
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test plays it.
        std::ofstream(assets_ / "broken.wav") << "not a sound";
        previous_ = engine::FileUtils::getInstance().assetRoot();
        engine::FileUtils::getInstance().setAssetRoot(assets_.string());
    }
    void TearDown() override { engine::FileUtils::getInstance().setAssetRoot(previous_); }
    const engine::test::ScratchDir scratch_;
    fs::path assets_;
    std::string previous_;
};

TEST_F(SdlAudio, PlaysAndStopsAnEffectThatExists) {
    engine::SdlAudioBackend audio;
    ASSERT_TRUE(audio.hasDevice());
    const unsigned id = audio.playEffect("hit.wav", true, 1.0f, -0.5f, 0.8f);
    EXPECT_NE(id, 0u);
    EXPECT_GE(audio.channelOf(id), 0);
    const unsigned second = audio.playEffect("hit.wav", false, 1.0f, 0.0f, 1.0f);
    // The ids must differ, so that stopping the first effect leaves the second on its channel.
    EXPECT_NE(second, id);
    audio.stopEffect(id);
    EXPECT_EQ(audio.channelOf(id), -1);
    EXPECT_GE(audio.channelOf(second), 0);
    audio.stopAllEffects();
    EXPECT_EQ(audio.channelOf(second), -1);
}

TEST_F(SdlAudio, MissingOrBrokenFilesAreLoggedOnceAndSkipped) {
    engine::LogRecorder log;
    engine::SdlAudioBackend audio;
    // Three rounds ask for the same bad files, while the counts below allow one line for each
    // file.
    for (int i = 0; i < 3; ++i) {
        const unsigned id = audio.playEffect("missing.wav", false, 1.0f, 0.0f, 1.0f);
        EXPECT_NE(id, 0u);  // the game still gets an id to stop later
        EXPECT_EQ(audio.channelOf(id), -1);
        audio.playEffect("broken.wav", false, 1.0f, 0.0f, 1.0f);
        audio.playMusic("theme.mp3", true);
    }
    // The music counts as playing although its file is missing.
    EXPECT_TRUE(audio.isMusicPlaying());
    const auto texts = log.texts();
    const auto count = [&](const std::string& start) {
        // rfind from position 0 can match only at the start, so this counts the lines that begin
        // with `start`.
        return std::count_if(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(start, 0) == 0; });
    };
    EXPECT_EQ(count("audio: missing.wav is not in the asset folder"), 1);
    EXPECT_EQ(count("audio: theme.mp3 is not in the asset folder"), 1);
    EXPECT_EQ(count("audio: broken.wav cannot be played"), 1);
}

// With no sound device the line says so and which drivers looked, not what
// the last driver SDL tried lacked (a library of a sound server not
// installed); a driver named alone tells its own reason.
TEST_F(SdlAudio, NoSoundDeviceIsToldAsNoDevice) {
    const struct {
        const char* drivers;
        std::string line;
    } rows[] = {
        {"pipewire,pulseaudio",
         "audio: no sound device: none of SDL's drivers (pipewire,pulseaudio) found a sound server or card; playing "
         "silently"},
        {"nosuchdriver",
         "audio: no sound device: SDL's driver nosuchdriver found none (Audio target 'nosuchdriver' not available); "
         "playing silently"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.drivers);
        setenv("SDL_AUDIODRIVER", row.drivers, 1);
        // The recorder is made before the backend, so it catches what the constructor logs.
        engine::LogRecorder log;
        engine::SdlAudioBackend audio;
        if (audio.hasDevice()) GTEST_SKIP() << "a sound server answers on this machine";
        // The whole log is compared, so a second line would fail the test too.
        EXPECT_EQ(log.texts(), std::vector<std::string>{row.line});
    }
}

}  // namespace
