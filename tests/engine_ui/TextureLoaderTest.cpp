/*
 * Checks that the texture cache loads files asynchronously: a request returns at once, and its
 * callback runs later, on the thread that steps the frames. The tests therefore step frames until
 * the result they wait for has arrived.
 */
#include <thread>

#include "UiFixture.h"

namespace {

using engine::Texture2D;

// Asynchronous loads: the file is read on the cache's loader thread, the result handed to the GL thread.
class TextureLoaderTest : public uitest::UiFixture {};

TEST_F(TextureLoaderTest, AsynchronousLoadsCallBackOnTheGLThreadInOrder) {
    writePng("bg.png", 20, 10);
    writePng("dialog2.png", 601, 306);
    engine::TextureCache* cache = director_->getTextureCache();
    const std::thread::id glThread = std::this_thread::get_id();
    std::vector<std::string> calls;
    auto record = [&](const std::string& name) {
        // Copies the name, which is gone by the time the callback runs, but refers to calls, which
        // outlives the wait below.
        return [&, name](Texture2D* texture) {
            EXPECT_EQ(std::this_thread::get_id(), glThread);
            calls.push_back(name + (texture ? ":" + std::to_string(texture->getPixelsWide()) : ":null"));
        };
    };
    cache->addImageAsync("bg.png", record("bg"));
    cache->addImageAsync("nothing.png", record("nothing"));
    cache->addImageAsync("dialog2.png", record("dialog2"));
    cache->addImageAsync("bg.png", record("bg again"));
    EXPECT_TRUE(calls.empty());  // never from inside the call

    ASSERT_TRUE(stepFramesUntil([&] { return calls.size() >= 4; }));
    // A missing file reports null in its turn, and the repeated request waits for its own turn
    // too.
    EXPECT_EQ(calls, (std::vector<std::string>{"bg:20", "nothing:null", "dialog2:601", "bg again:20"}));
    EXPECT_NE(cache->getTextureForKey("dialog2.png"), nullptr);
}

TEST_F(TextureLoaderTest, UnboundAsynchronousLoadStillFillsTheCache) {
    writePng("bg_play.png", 8, 8);
    engine::TextureCache* cache = director_->getTextureCache();
    bool called = false;
    cache->addImageAsync("bg_play.png", [&](Texture2D*) { called = true; });
    // No frame has run since the request, so the callback can't have fired yet. Unbinding drops
    // the callback, not the load.
    cache->unbindImageAsync("bg_play.png");
    ASSERT_TRUE(stepFramesUntil([&] { return cache->getTextureForKey("bg_play.png") != nullptr; }));
    EXPECT_FALSE(called);
}

}  // namespace
