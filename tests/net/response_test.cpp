/*
 * Checks who owns a Response and its content: create hands out an object that needs a retaining
 * container to outlive the frame, and null content is replaced by an empty object.
 */
#include "5_services/Response.h"

#include <gtest/gtest.h>

#include "engine/base/Vector.h"
#include "engine/testing/FrameClock.h"

namespace {

TEST(Response, TheQueueKeepsItPastTheFrameAndItsLastReleaseFreesTheContent) {
    auto content = std::make_shared<connection_object>();
    content->putInt("k", 1);
    engine::Vector<Response*> queue;
    Response* response = Response::create("0t", content);
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->cmd, "0t");
    EXPECT_EQ(response->obj, content);
    queue.pushBack(response);
    // One reference is the queue's and the other goes when the frame ends, so the count drops from
    // 2 to 1 after stepFrames.
    EXPECT_EQ(response->getReferenceCount(), 2u);

    engine::testing::stepFrames(1);
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue.front()->getReferenceCount(), 1u);
    EXPECT_EQ(queue.front()->obj->getInt("k"), 1);
    EXPECT_EQ(content.use_count(), 2);

    queue.clear();
    EXPECT_EQ(content.use_count(), 1);
}

TEST(Response, ANullContentBecomesAnEmptyObject) {
    Response* response = Response::create("connection_lost", nullptr);
    ASSERT_NE(response, nullptr);
    ASSERT_NE(response->obj, nullptr);
    EXPECT_TRUE(response->obj->entries->empty());
    engine::testing::stepFrames(1);
}

}  // namespace
