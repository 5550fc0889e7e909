/*
 * Follows Utils::loadAvatar from an address to the picture on a sprite, against a local server
 * that gives one settable reply for any path. The tests start a load and run frames until the
 * sprite's picture or reference count shows that it has ended. Scale and request count then tell
 * whether the picture was fitted to the size and how often the server was asked.
 */
#include <gtest/gtest.h>

#include <map>
#include <mutex>

#include "5_services/Utils.h"
#include "5_services/images/crosspromotion.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrame.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/FileUtils.h"
#include "engine/image/Image.h"
#include "support/FramesUntil.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempDir.h"

namespace {

using testsupport::LoopbackHttpServer;

class LoadAvatarTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->setWritablePath(writable.path());
        sprite = engine::Sprite::create();
        ASSERT_NE(sprite, nullptr);
        // The test's own reference, released in TearDown; the counts of 2 and 1 in the failed
        // download test include it.
        sprite->retain();
    }
    void TearDown() override { sprite->release(); }

    void serve(int status, const std::string& body) {
        std::lock_guard<std::mutex> guard(lock);
        // The type is image/png whatever the body holds, so a page of HTML has to fail by its
        // content.
        reply = {status, body, {"Content-Type: image/png"}};
    }
    static std::string png(int width, int height) {
        auto* image = new engine::Image();
        std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4, 0xC0);
        EXPECT_TRUE(image->initWithRGBAData(std::move(rgba), width, height, true));
        std::string bytes;
        {
            testsupport::TempDir folder;
            EXPECT_TRUE(image->saveToFile(folder.file("p.png"), false));
            bytes = engine::FileUtils::getInstance()->getStringFromFile(folder.file("p.png"));
        }
        image->release();
        return bytes;
    }
    bool shows(float width, float height) const {
        const engine::SpriteFrame* frame = sprite->getSpriteFrame();
        // Exact comparison works because these small whole numbers have exact float values.
        return frame && frame->getRect().size.width == width && frame->getRect().size.height == height;
    }

    testsupport::TempDir writable;
    std::mutex lock;
    LoopbackHttpServer::Reply reply{404, "", {}};
    // Declared after lock and reply, which its handler uses, so it is destroyed before them.
    LoopbackHttpServer server{[this](const LoopbackHttpServer::Request&) {
        std::lock_guard<std::mutex> guard(lock);
        return reply;
    }};
    engine::Sprite* sprite = nullptr;
};

TEST_F(LoadAvatarTest, PictureIsShownScaledToTheSize) {
    serve(200, png(4, 2));
    Utils::loadAvatar(sprite, 100, server.url("/uk7/u/ann128.jpg"));
    ASSERT_TRUE(testsupport::runFramesUntil([&] { return shows(4, 2); }));
    // 100 / 4 = 25: the width, here the longer side, is fitted to the size; the height would give
    // 50.
    EXPECT_FLOAT_EQ(sprite->getScale(), 25.0f);
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(LoadAvatarTest, ShortAddressLeavesTheSpriteAndAsksNothing) {
    for (const char* address : {"", "x"}) {
        Utils::loadAvatar(sprite, 100, address);
        engine::testing::stepFrames(3);
        EXPECT_EQ(sprite->getSpriteFrame(), nullptr);
        EXPECT_FLOAT_EQ(sprite->getScale(), 1.0f);
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(LoadAvatarTest, FailedDownloadKeepsWhatTheSpriteShowed) {
    serve(200, png(2, 2));
    Utils::loadAvatar(sprite, 50, server.url("/a.jpg"));
    ASSERT_TRUE(testsupport::runFramesUntil([&] { return shows(2, 2); }));
    serve(200, "<html>gone</html>");
    Utils::loadAvatar(sprite, 80, server.url("/b.jpg"));
    EXPECT_EQ(sprite->getReferenceCount(), 2u);  // kept alive by the cache until the answer has run
    // A failure changes nothing visible on the sprite, so the dropped reference is the sign that
    // the answer has run.
    ASSERT_TRUE(testsupport::runFramesUntil([&] { return sprite->getReferenceCount() == 1; }));
    EXPECT_TRUE(shows(2, 2));
    // Still 50 / 2 = 25 from the first picture; the size of the failed call would give 80 / 2 =
    // 40.
    EXPECT_FLOAT_EQ(sprite->getScale(), 25.0f);
}

// A stored picture that does not load (damaged on disk) is removed and downloaded once more.
TEST_F(LoadAvatarTest, DamagedCachedPictureIsDownloadedAgain) {
    const std::string address = server.url("/uk7/u/bob128.jpg");
    const std::string cached = crosspromotion::getLocalUrl("j53_ava/", address);
    // The PNG signature is right but no picture follows, so the file is present in the cache and
    // fails only when it is loaded.
    ASSERT_TRUE(engine::writeFileAtomically(cached, std::string("\x89PNG\r\n\x1a\n damaged", 17)));
    serve(200, png(8, 4));
    Utils::loadAvatar(sprite, 16, address);
    ASSERT_TRUE(testsupport::runFramesUntil([&] { return shows(8, 4); }));
    EXPECT_FLOAT_EQ(sprite->getScale(), 2.0f);
    // The damaged file costs no request; the one counted is the new download, which has to end up
    // at the same path.
    EXPECT_EQ(server.requests().size(), 1u);
    auto* stored = new engine::Image();
    EXPECT_TRUE(stored->initWithImageFile(cached));
    stored->release();
}

}  // namespace
