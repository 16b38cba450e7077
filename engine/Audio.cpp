/*
 * Passes the game's music and effect calls to a replaceable backend and writes them as text to the
 * active Recorder, if there is one. Audio starts with a silent backend, so calls work before
 * another is installed. The silent backend only moves a music state between stopped, playing and
 * paused and hands out effect ids. The recording backend runs that silent behaviour first, then
 * appends a Call to its list, which the query methods filter. Recorder text does not depend on
 * which backend is in use.
 */
#include "engine/Audio.h"

#include <cstdio>

#include "engine/Recorder.h"

namespace engine {

// --- SilentAudioBackend ---

void SilentAudioBackend::playMusic(const std::string&, bool) {
    musicState_ = MusicState::Playing;
}

void SilentAudioBackend::stopMusic() {
    musicState_ = MusicState::Stopped;
}

void SilentAudioBackend::pauseMusic() {
    // Pausing while stopped changes nothing, so a later resume cannot start music that was
    // stopped.
    if (musicState_ == MusicState::Playing) musicState_ = MusicState::Paused;
}

void SilentAudioBackend::resumeMusic() {
    if (musicState_ == MusicState::Paused) musicState_ = MusicState::Playing;
}

unsigned SilentAudioBackend::playEffect(const std::string&, bool, float, float, float) {
    const unsigned id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;  // 0 means "not started"
    return id;
}

void SilentAudioBackend::stopEffect(unsigned) {}

void SilentAudioBackend::stopAllEffects() {}

// --- RecordingAudioBackend ---

RecordingAudioBackend& RecordingAudioBackend::install() {
    auto recorder = std::make_unique<RecordingAudioBackend>();
    // The reference is taken before the move, which leaves recorder empty; Audio owns the object
    // from then on.
    RecordingAudioBackend& installed = *recorder;
    Audio::getInstance().setBackend(std::move(recorder));
    return installed;
}

void RecordingAudioBackend::playMusic(const std::string& file, bool loop) {
    SilentAudioBackend::playMusic(file, loop);
    // The reference points into calls_ and is good only until the next call is added.
    Call& call = add(Kind::PlayMusic);
    call.file = file;
    call.loop = loop;
}

void RecordingAudioBackend::stopMusic() {
    SilentAudioBackend::stopMusic();
    add(Kind::StopMusic);
}

void RecordingAudioBackend::pauseMusic() {
    SilentAudioBackend::pauseMusic();
    add(Kind::PauseMusic);
}

void RecordingAudioBackend::resumeMusic() {
    SilentAudioBackend::resumeMusic();
    add(Kind::ResumeMusic);
}

unsigned RecordingAudioBackend::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    const unsigned id = SilentAudioBackend::playEffect(file, loop, pitch, pan, gain);
    // A positional list: its values must stay in the order of Call's fields.
    calls_.push_back({Kind::PlayEffect, file, loop, pitch, pan, gain, id});
    return id;
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    SilentAudioBackend::stopEffect(id);
    add(Kind::StopEffect).id = id;
}

void RecordingAudioBackend::stopAllEffects() {
    SilentAudioBackend::stopAllEffects();
    add(Kind::StopAllEffects);
}

RecordingAudioBackend::Call& RecordingAudioBackend::add(Kind kind) {
    Call& call = calls_.emplace_back();
    call.kind = kind;
    return call;
}

std::vector<RecordingAudioBackend::Call> RecordingAudioBackend::effectCalls() const {
    std::vector<Call> effects;
    for (const Call& call : calls_)
        if (call.kind == Kind::PlayEffect) effects.push_back(call);
    return effects;
}

std::vector<std::string> RecordingAudioBackend::effectsPlayed() const {
    std::vector<std::string> files;
    for (const Call& call : calls_)
        if (call.kind == Kind::PlayEffect) files.push_back(call.file);
    return files;
}

std::string RecordingAudioBackend::lastMusic() const {
    // Walks back from the newest call, so a later StopMusic does not hide the file.
    for (auto call = calls_.rbegin(); call != calls_.rend(); ++call)
        if (call->kind == Kind::PlayMusic) return call->file;
    return {};
}

// --- Audio ---

Audio& Audio::getInstance() {
    static Audio instance;
    return instance;
}

Audio::Audio() : backend_(std::make_unique<SilentAudioBackend>()) {}

AudioBackend& Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    // Assigning destroys the previous backend, so references to it from install() or backend() end
    // here.
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    return *backend_;
}

namespace {

void heard(const std::string& call) {
    if (Recorder* recorder = Recorder::active()) recorder->note("sound " + call);
}

std::string effectText(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // The labels take 18 characters, which leaves 45 for the three numbers; snprintf cuts longer
    // text instead of overrunning the array. For "hit" looped at 1, 0 and 0.5 the result is "hit
    // loop pitch=1.00 pan=0.00 gain=0.50".
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, " pitch=%.2f pan=%.2f gain=%.2f", static_cast<double>(pitch),
                  static_cast<double>(pan), static_cast<double>(gain));
    return file + (loop ? " loop" : "") + numbers;
}

}  // namespace

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    heard("music " + file + (loop ? " loop" : ""));
    backend_->playMusic(file, loop);
}
void Audio::stopBackgroundMusic() {
    heard("music stop");
    backend_->stopMusic();
}
void Audio::pauseBackgroundMusic() {
    heard("music pause");
    backend_->pauseMusic();
}
void Audio::resumeBackgroundMusic() {
    heard("music resume");
    backend_->resumeMusic();
}
bool Audio::isBackgroundMusicPlaying() {
    return backend_->isMusicPlaying();
}

unsigned Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // The effect starts before the note is written because the note carries the id the backend
    // returns.
    const unsigned id = backend_->playEffect(file, loop, pitch, pan, gain);
    if (Recorder::active() != nullptr)
        heard("effect " + effectText(file, loop, pitch, pan, gain) + " id=" + std::to_string(id));
    return id;
}
void Audio::stopEffect(unsigned id) {
    if (Recorder::active() != nullptr) heard("stop effect id=" + std::to_string(id));
    backend_->stopEffect(id);
}
void Audio::stopAllEffects() {
    heard("stop every effect");
    backend_->stopAllEffects();
}

}  // namespace engine
