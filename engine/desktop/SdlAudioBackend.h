#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/Audio.h"

typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;

namespace engine {

// Plays the game's music and effects through SDL2_mixer from the asset
// folder. A file the folder lacks (or that can't be decoded) is logged once
// and skipped; the game still sees the music state and effect ids it would
// with sound, as with the silent backend. Without an audio device it stays
// silent. Pitch is not supported by the mixer and is ignored.
class SdlAudioBackend : public SilentAudioBackend {
  public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool hasDevice() const { return open_; }

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;

    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;

    // The mixer channel the effect plays on, or -1 when it is not playing.
    int channelOf(unsigned id) const;

  private:
    // The sound of an asset file, loaded the first time it is asked for;
    // null (logged that first time) when it is missing or can't be decoded.
    template <class Sound, class Load>
    Sound* loadOnce(std::map<std::string, Sound*>& loaded, const std::string& file, Load load);
    void reportOnce(const std::string& file, const std::string& reason);

    bool open_ = false;
    std::map<std::string, Mix_Music*> music_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<int, unsigned> effectOnChannel_;  // the id each channel last started
    std::set<std::string> reported_;
};

}  // namespace engine
