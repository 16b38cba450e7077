#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class MusicState { Stopped, Playing, Paused };

// What plays the sounds. Files are asset names. playEffect returns a nonzero
// id for the effect it started, 0 when it could not start one.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() = 0;

    virtual unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
};

// Plays nothing, but keeps the music state and hands out ids (1, 2, 3, ...),
// so the game behaves as if sound were on.
class SilentAudioBackend : public AudioBackend {
  public:
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() override { return musicState_ == MusicState::Playing; }

    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;

    MusicState musicState() const { return musicState_; }

  private:
    MusicState musicState_ = MusicState::Stopped;
    unsigned nextId_ = 1;
};

// The silent backend that also writes down every call, in order, for tests.
class RecordingAudioBackend : public SilentAudioBackend {
  public:
    enum class Kind { PlayMusic, StopMusic, PauseMusic, ResumeMusic, PlayEffect, StopEffect, StopAllEffects };
    struct Call {
        Kind kind = Kind::PlayMusic;
        std::string file;                             // play calls
        bool loop = false;                            // play calls
        float pitch = 1.0f, pan = 0.0f, gain = 1.0f;  // effects
        unsigned id = 0;                              // the id handed out (PlayEffect) or asked to stop (StopEffect)
    };

    // Installs a new recorder as the backend of Audio and returns it; it
    // lives until the next setBackend.
    static RecordingAudioBackend& install();

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;

    const std::vector<Call>& calls() const { return calls_; }
    // The PlayEffect calls, and just their files.
    std::vector<Call> effectCalls() const;
    std::vector<std::string> effectsPlayed() const;
    // The file of the latest PlayMusic call, "" when none.
    std::string lastMusic() const;
    void clear() { calls_.clear(); }

  private:
    Call& add(Kind kind);
    std::vector<Call> calls_;
};

// The game's audio player: background music and sound effects.
class Audio {
  public:
    static Audio& getInstance();

    // Replaces the backend (null brings back the silent one) and returns the one in use.
    AudioBackend& setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying();

    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);
    void stopAllEffects();

    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

  private:
    Audio();
    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
