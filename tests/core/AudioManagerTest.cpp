/*
 * Checks AudioManager through the calls it makes on the engine's AudioEngine, which records each
 * operation with its path and playback values. Every test starts from an empty record, so counts
 * and indexes refer to that test's calls alone. The sound switch in lobby_info is global and has
 * to be set back after each test.
 */
#include "5_services/AudioManager.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "6_state/lobby_info.h"

namespace {

using Operation = engine::AudioEngine::Operation;

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::AudioEngine::getInstance()->reset(); }
    void TearDown() override {
        // One test turns the switch off; restoring it here keeps later tests audible even if that
        // test stops halfway.
        lobby_info::__MUSIC__ = true;
        engine::AudioEngine::getInstance()->reset();
    }
};

TEST_F(AudioManagerTest, OnePlayerForTheWholeProcess) {
    AudioManager* player = AudioManager::getInstance();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(AudioManager::getInstance(), player);
    EXPECT_GE(player->getReferenceCount(), 1u);
}

TEST_F(AudioManagerTest, PreloadsEveryEffectInTableOrder) {
    AudioManager::getInstance()->preloadSound();
    const auto calls = engine::AudioEngine::getInstance()->getCalls();
    // Asserting the count first keeps the loop's index within the 39 sounds it expects in
    // bagSound.
    ASSERT_EQ(calls.size(), 39u);
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].operation, Operation::PRELOAD_EFFECT);
        EXPECT_EQ(calls[i].path, SoundName::bagSound[i]->path);
    }
    EXPECT_EQ(calls.front().path, "sounds/an_quan.mp3");
    EXPECT_EQ(calls.back().path, "sounds/xepbai_tuquy_01.mp3");
}

TEST_F(AudioManagerTest, PlaysAtUnitPitchCentredAndFullGain) {
    AudioManager::getInstance()->playSound(SoundName::CHANGE_SCREEN, false);
    AudioManager::getInstance()->playSound(SoundName::CLOCK, true);
    const auto calls = engine::AudioEngine::getInstance()->getCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].operation, Operation::PLAY_EFFECT);
    EXPECT_EQ(calls[0].path, "sounds/change_screen.mp3");
    EXPECT_FALSE(calls[0].loop);
    EXPECT_EQ(calls[0].pitch, 1.0f);
    EXPECT_EQ(calls[0].pan, 0.0f);
    EXPECT_EQ(calls[0].gain, 1.0f);
    EXPECT_EQ(calls[1].path, "sounds/clock.mp3");
    EXPECT_TRUE(calls[1].loop);
}

TEST_F(AudioManagerTest, SilentWhileTheSoundSettingIsOff) {
    lobby_info::__MUSIC__ = false;
    AudioManager::getInstance()->playSound(SoundName::POP, false);
    // Silence means that the engine is not called at all, not that it plays at zero gain.
    EXPECT_TRUE(engine::AudioEngine::getInstance()->getCalls().empty());
    lobby_info::__MUSIC__ = true;
    AudioManager::getInstance()->playSound(SoundName::POP, false);
    EXPECT_EQ(engine::AudioEngine::getInstance()->getCalls().size(), 1u);
}

}  // namespace
