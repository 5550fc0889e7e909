#pragma once

#include "5_services/SoundName.h"
#include "engine/base/Ref.h"

// Preloads and plays the sound effects, only while the user's sound setting is on.
class AudioManager : public engine::Ref {
public:
    // The single player, created on first use and kept for the life of the process.
    static AudioManager* getInstance();

    // Preloads every registered effect in registry order.
    void preloadSound();

    // Plays the effect once or looping at pitch 1, pan 0 and gain 1 while lobby_info::__MUSIC__ is true;
    // otherwise does nothing. The playing effect's handle is not kept.
    void playSound(SoundName& name, bool loop);

private:
    AudioManager() = default;
};
