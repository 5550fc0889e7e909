/*
 * Keeps a log of audio requests and a small music state. Methods that touch either hold mutex_ for
 * their whole body, so a state change and its log entry are seen together. Music counts as playing
 * while music_ is non-empty and not paused.
 */
#include "engine/audio/AudioEngine.h"

namespace engine {

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine instance;
    return &instance;
}

// The caller must already hold mutex_. It is not recursive, so locking it again here would
// deadlock.
void AudioEngine::record(Call call) {
    calls_.push_back(std::move(call));
}

void AudioEngine::preloadEffect(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    record({Operation::PRELOAD_EFFECT, path});
}

void AudioEngine::unloadEffect(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    record({Operation::UNLOAD_EFFECT, path});
}

unsigned int AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Incremented before use, so the first handle is 1. reset leaves the counter alone, so handles
    // from before and after it stay distinct.
    const unsigned int id = ++lastEffectId_;
    record({Operation::PLAY_EFFECT, path, id, loop, pitch, pan, gain});
    return id;
}

void AudioEngine::stopEffect(unsigned int id) {
    std::lock_guard<std::mutex> lock(mutex_);
    record({Operation::STOP_EFFECT, std::string(), id});
}

void AudioEngine::stopAllEffects() {
    std::lock_guard<std::mutex> lock(mutex_);
    record({Operation::STOP_ALL_EFFECTS, std::string()});
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    std::lock_guard<std::mutex> lock(mutex_);
    music_ = path;
    // New music starts unpaused even if the previous piece was paused.
    musicPaused_ = false;
    Call call{Operation::PLAY_MUSIC, path};
    call.loop = loop;
    record(std::move(call));
}

void AudioEngine::stopBackgroundMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    music_.clear();
    musicPaused_ = false;
    record({Operation::STOP_MUSIC, std::string()});
}

void AudioEngine::pauseBackgroundMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    musicPaused_ = true;
    record({Operation::PAUSE_MUSIC, music_});
}

void AudioEngine::resumeBackgroundMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    // After a stop music_ is empty, so resuming is recorded but does not make music count as
    // playing.
    musicPaused_ = false;
    record({Operation::RESUME_MUSIC, music_});
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !music_.empty() && !musicPaused_;
}

std::vector<AudioEngine::Call> AudioEngine::getCalls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Returns a copy, which the caller can read without the lock while further calls are recorded.
    return calls_;
}

void AudioEngine::reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
    music_.clear();
    musicPaused_ = false;
}

}  // namespace engine
