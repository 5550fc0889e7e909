#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace engine {

// The sound player. There is no audio device on this platform: it plays nothing, keeps the state a real
// player would report (music playing or paused) and records every call so tests can see what was asked.
class AudioEngine {
public:
    enum class Operation {
        PRELOAD_EFFECT,
        UNLOAD_EFFECT,
        PLAY_EFFECT,
        STOP_EFFECT,
        STOP_ALL_EFFECTS,
        PLAY_MUSIC,
        STOP_MUSIC,
        PAUSE_MUSIC,
        RESUME_MUSIC,
    };

    struct Call {
        Operation operation;
        std::string path;     // effect or music file, where the call has one
        unsigned int id = 0;  // the effect handle given or named
        bool loop = false;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
    };

    static AudioEngine* getInstance();

    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    // Returns the handle of the playing effect: a new non-zero number for every call.
    unsigned int playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                            float gain = 1.0f);
    void stopEffect(unsigned int id);
    void stopAllEffects();

    void playBackgroundMusic(const std::string& path, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;

    std::vector<Call> getCalls() const;
    // Forgets the recorded calls and the music state (between tests).
    void reset();

private:
    AudioEngine() = default;
    void record(Call call);

    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    unsigned int lastEffectId_ = 0;
    std::string music_;
    bool musicPaused_ = false;
};

}  // namespace engine
