/*
 * Checks the audio engine's record of calls and its background music state. The engine is one
 * shared instance, so each test begins with reset(); otherwise calls made earlier would upset the
 * counts and indexes. The tests then make calls in a fixed order and compare getCalls() entry by
 * entry, in that same order.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"

namespace {

using engine::AudioEngine;
using Op = AudioEngine::Operation;

TEST(AudioEngine, RecordsEveryCallWithItsArguments) {
    AudioEngine* audio = AudioEngine::getInstance();
    audio->reset();
    audio->preloadEffect("sounds/pop.mp3");
    const unsigned first = audio->playEffect("sounds/pop.mp3", false, 1.0f, 0.0f, 1.0f);
    const unsigned second = audio->playEffect("sounds/clock.mp3", true, 0.5f, -1.0f, 0.25f);
    audio->stopEffect(second);

    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    const std::vector<AudioEngine::Call> calls = audio->getCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].operation, Op::PRELOAD_EFFECT);
    EXPECT_EQ(calls[0].path, "sounds/pop.mp3");
    // Entry 1 is the first play; entry 2 is the second, whose arguments all differ from the first,
    // so mixed-up fields would show.
    EXPECT_EQ(calls[2].operation, Op::PLAY_EFFECT);
    EXPECT_EQ(calls[2].path, "sounds/clock.mp3");
    EXPECT_EQ(calls[2].id, second);
    EXPECT_TRUE(calls[2].loop);
    EXPECT_EQ(calls[2].pitch, 0.5f);
    EXPECT_EQ(calls[2].pan, -1.0f);
    EXPECT_EQ(calls[2].gain, 0.25f);
    EXPECT_EQ(calls[3].operation, Op::STOP_EFFECT);
    EXPECT_EQ(calls[3].id, second);
}

TEST(AudioEngine, BackgroundMusicPausesAndResumes) {
    AudioEngine* audio = AudioEngine::getInstance();
    audio->reset();
    audio->pauseBackgroundMusic();  // nothing playing: still recorded, still not playing
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic("sounds/theme.mp3");
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    const auto calls = audio->getCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[2].operation, Op::PAUSE_MUSIC);
    EXPECT_EQ(calls[3].operation, Op::RESUME_MUSIC);
    // Resuming takes no path, yet the entry carries that of the music started earlier.
    EXPECT_EQ(calls[3].path, "sounds/theme.mp3");
}

}  // namespace
