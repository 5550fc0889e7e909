/*
 * Forwards sound effects to the engine's audio player through one process-wide instance built on
 * the first call. Preloading ignores the sound setting, while playback tests it on each call.
 */
#include "5_services/AudioManager.h"

#include <new>

#include "engine/audio/AudioEngine.h"
#include "6_state/lobby_info.h"

AudioManager* AudioManager::getInstance() {
    static AudioManager* instance = [] {
        AudioManager* created = new (std::nothrow) AudioManager();
        // The added reference outlasts the one that the autorelease pool gives back.
        if (created != nullptr) {
            created->autorelease();
            created->retain();
        }
        return created;
    }();
    return instance;
}

void AudioManager::preloadSound() {
    for (const SoundName* sound : SoundName::bagSound) {
        engine::AudioEngine::getInstance()->preloadEffect(sound->path);
    }
}

void AudioManager::playSound(SoundName& name, bool loop) {
    if (!lobby_info::__MUSIC__) return;
    engine::AudioEngine::getInstance()->playEffect(name.path, loop, 1.0f, 0.0f, 1.0f);
}
