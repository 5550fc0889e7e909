/*
 * Checks that a list of input steps survives encoding and decoding unchanged, and that damaged or
 * shortened bytes cost only the steps they touch.
 */
#include "ScreenInput.h"

#include <gtest/gtest.h>

#include "7_wire/connection_object.h"

namespace {

using screen_input::Step;

std::shared_ptr<connection_object> roomState() {
    auto tree = std::make_shared<connection_object>();
    tree->putInt("position", 2);
    tree->putLong("gold", 9'000'000'000LL);
    tree->putString("cards", "0aAP");
    return tree;
}

TEST(ScreenInput, StepsRoundTrip) {
    const std::vector<Step> steps = {
        {Step::Kind::Queue, "0", roomState()},
        {Step::Kind::Advance, "", nullptr, 90},
        {Step::Kind::Dispatch, "0t", std::make_shared<connection_object>()},
        {Step::Kind::Tap, "", nullptr, 3},
    };
    const auto bytes = screen_input::encode(steps);
    const auto back = screen_input::decode(bytes.data(), bytes.size());
    ASSERT_EQ(back.size(), steps.size());
    EXPECT_EQ(back[0].cmd, "0");
    EXPECT_EQ(back[0].tree->getInt("position"), 2);
    EXPECT_EQ(back[0].tree->getLong("gold"), 9'000'000'000LL);
    EXPECT_EQ(*back[0].tree->getString("cards"), "0aAP");
    EXPECT_EQ(back[1].kind, Step::Kind::Advance);
    EXPECT_EQ(back[1].count, 90);
    EXPECT_EQ(back[2].kind, Step::Kind::Dispatch);
    EXPECT_EQ(back[2].cmd, "0t");
    EXPECT_EQ(back[3].count, 3);
    // Encoding the result again covers what is not compared above, such as the empty tree of the
    // dispatch step.
    EXPECT_EQ(screen_input::encode(back), bytes);
}

TEST(ScreenInput, ReadingStopsAtTheFirstRecordThatDoesNotFit) {
    const auto bytes = screen_input::encode({{Step::Kind::Advance, "", nullptr, 5}, {Step::Kind::Queue, "pm", roomState()}});
    // The full length is left out, so the second record is cut short in every round. At most the
    // advance step may come back.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        const auto back = screen_input::decode(bytes.data(), cut);
        EXPECT_LE(back.size(), 1u) << cut;
    }
    // A tree that does not decode is skipped, the steps after it still count.
    const uint8_t broken[] = {0, 1, 'x', 0, 2, 0xff, 0xff, 2, 7};
    const auto back = screen_input::decode(broken, sizeof broken);
    // The one step left is the advance after the broken tree, recognised by its count of 7.
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].count, 7);
}

}  // namespace
