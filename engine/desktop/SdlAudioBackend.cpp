/*
 * Mirrors each playback call onto SDL_mixer after passing it to SilentAudioBackend, which keeps
 * the music state and hands out effect ids whether or not anything is heard. The constructor sets
 * open_ only once the mixer is ready, and playback goes no further than the silent base while it
 * is false. Sounds are loaded on first use and kept until the destructor. effectOnChannel_ links
 * the base's ids to mixer channels, so that an effect can later be stopped by id.
 */
#include "engine/desktop/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {

// The sound drivers SDL tries, in its order: those named by SDL_AUDIODRIVER
// (or its hint), else every one it was built with.
std::string driversTried() {
    if (const char* named = SDL_GetHint(SDL_HINT_AUDIODRIVER); named != nullptr && *named != '\0') return named;
    std::string drivers;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i)
        drivers += (drivers.empty() ? "" : ",") + std::string(SDL_GetAudioDriver(i));
    return drivers;
}

}  // namespace

SdlAudioBackend::SdlAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        // SDL's error is the last driver's only: with several tried, it
        // names whatever that one lacked, not why there is no sound.
        const std::string drivers = driversTried();
        if (drivers.find(',') == std::string::npos)
            log("audio: no sound device: SDL's driver %s found none (%s); playing silently", drivers.c_str(),
                SDL_GetError());
        else
            log("audio: no sound device: none of SDL's drivers (%s) found a sound server or card; playing silently",
                drivers.c_str());
        return;
    }
    // Stereo output with a buffer of 1024 sample frames. On failure the audio subsystem is
    // released here, because the destructor does nothing while open_ is false.
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio: cannot open the mixer (%s); playing silently", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (SDL_WasInit(0) == 0) SDL_Quit();
        return;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    // At most 32 effects sound at once; music is played apart from these channels.
    Mix_AllocateChannels(32);
    open_ = true;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!open_) return;
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    // Null entries stand for files that failed to load. The rest are freed while the mixer is
    // still open.
    for (auto& [file, music] : music_) {
        if (music) Mix_FreeMusic(music);
    }
    for (auto& [file, chunk] : chunks_) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // The last part of SDL to go frees what SDL itself still holds.
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

// Music and effects share reported_, so a file that fails as both is logged once.
void SdlAudioBackend::reportOnce(const std::string& file, const std::string& reason) {
    if (reported_.insert(file).second) log("audio: %s %s; it is skipped", file.c_str(), reason.c_str());
}

// A failure is stored as null too, so later requests neither search nor decode again, and a file
// added afterwards is not noticed.
template <class Sound, class Load>
Sound* SdlAudioBackend::loadOnce(std::map<std::string, Sound*>& loaded, const std::string& file, Load load) {
    auto found = loaded.find(file);
    if (found != loaded.end()) return found->second;
    Sound* sound = nullptr;
    if (const std::string path = FileUtils::getInstance().fullPathForFilename(file); path.empty()) {
        reportOnce(file, "is not in the asset folder");
    } else if (sound = load(path.c_str()); !sound) {
        reportOnce(file, std::string("cannot be played (") + Mix_GetError() + ")");
    }
    return loaded.emplace(file, sound).first->second;
}

void SdlAudioBackend::playMusic(const std::string& file, bool loop) {
    SilentAudioBackend::playMusic(file, loop);
    if (!open_) return;
    // Halting before the load means a missing file leaves silence, not the previous tune.
    Mix_HaltMusic();
    if (Mix_Music* music = loadOnce(music_, file, Mix_LoadMUS)) Mix_PlayMusic(music, loop ? -1 : 1);
}

void SdlAudioBackend::stopMusic() {
    SilentAudioBackend::stopMusic();
    if (open_) Mix_HaltMusic();
}

void SdlAudioBackend::pauseMusic() {
    SilentAudioBackend::pauseMusic();
    if (open_) Mix_PauseMusic();
}

void SdlAudioBackend::resumeMusic() {
    SilentAudioBackend::resumeMusic();
    if (open_) Mix_ResumeMusic();
}

unsigned SdlAudioBackend::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    const unsigned id = SilentAudioBackend::playEffect(file, loop, pitch, pan, gain);
    if (!open_) return id;
    // The lambda is needed because Mix_LoadWAV can be a macro, which cannot be passed as a
    // function.
    Mix_Chunk* chunk = loadOnce(chunks_, file, [](const char* path) { return Mix_LoadWAV(path); });
    if (!chunk) return id;
    // Here 0 plays once, where Mix_PlayMusic takes 1. With no free channel the result is negative,
    // and the caller still gets its id.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return id;
    effectOnChannel_[channel] = id;
    // A channel keeps its last volume, so it is set on every play: gain 0.5 gives 64 of 128.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // Pan -1 (left) .. 1 (right): the far side fades out.
    const float clamped = std::clamp(pan, -1.0f, 1.0f);
    // Pan 0.5 gives left 128 and right 255; pan 0 leaves both at 255.
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - clamped)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + clamped)));
    Mix_SetPanning(channel, left, right);
    return id;
}

// Entries outlive their effects, so Mix_Playing tells whether the id is still heard. A reused
// channel holds only the newer id, so stopping an old one cannot cut off its successor.
int SdlAudioBackend::channelOf(unsigned id) const {
    for (const auto& [channel, effect] : effectOnChannel_) {
        if (effect == id && open_ && Mix_Playing(channel)) return channel;
    }
    return -1;
}

void SdlAudioBackend::stopEffect(unsigned id) {
    SilentAudioBackend::stopEffect(id);
    if (const int channel = channelOf(id); channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudioBackend::stopAllEffects() {
    SilentAudioBackend::stopAllEffects();
    if (open_) Mix_HaltChannel(-1);
}

}  // namespace engine
