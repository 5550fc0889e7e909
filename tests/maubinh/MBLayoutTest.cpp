/*
 * Checks the layout arithmetic of a thirteen-card hand against numbers worked out for a 1280 by
 * 720 screen. One helper builds the geometry of screen, player, card and seats, and the slot
 * functions are then asked for positions from it. Hand positions 0-4 form chi 1, 5-9 chi 2 and
 * 10-12 chi 3; both the arranging rows and the rows at a seat build upwards from chi 1.
 */
#include "2_games/maubinh/MBLayout.h"

#include <gtest/gtest.h>

namespace {

using namespace MBLayout;

Geometry designGeometry() {
    Geometry geometry;
    geometry.screen = {1280, 720};
    geometry.player = {140, 180};
    geometry.card = {120, 147.8f};
    // The seats are derived from the screen and player sizes, so both must be set before this
    // call.
    geometry.seat = seatPositions(geometry.screen, geometry.player);
    return geometry;
}

TEST(MBLayout, ChiAndZOrderOfHandPositions) {
    const int chis[13] = {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3};
    // The hundreds are 4 minus the chi, so lower rows draw over higher ones: position 5, in chi 2,
    // gets 200 + 5.
    const int zOrders[13] = {300, 301, 302, 303, 304, 205, 206, 207, 208, 209, 110, 111, 112};
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(chiOfPosition(i), chis[i]) << i;
        EXPECT_EQ(handZOrder(i), zOrders[i]) << i;
    }
}

TEST(MBLayout, SeatsOfTheDesignScreen) {
    const auto seats = seatPositions({1280, 720}, {140, 180});
    EXPECT_EQ(seats[0], engine::Vec2(490, 180 * 0.52f));
    EXPECT_EQ(seats[1], engine::Vec2(1280 - 84, 410));
    EXPECT_EQ(seats[2], engine::Vec2(790, 720 - 108));
    EXPECT_EQ(seats[3], engine::Vec2(84, 310));
}

TEST(MBLayout, ArrangingRowsAreCentredWithChiOneAtTheBottom) {
    const Geometry geometry = designGeometry();
    // Position 2 is the middle of five columns and position 5 the leftmost: 640 - 2 * 120 = 400.
    // Chi 3 keeps those columns, so position 12 is in the middle one.
    EXPECT_EQ(arrangingSlot(geometry, 2, 1.0f), engine::Vec2(640, 147.8f * 0.5f));
    EXPECT_EQ(arrangingSlot(geometry, 5, 1.0f), engine::Vec2(400, 147.8f * 1.5f));
    EXPECT_EQ(arrangingSlot(geometry, 12, 1.0f), engine::Vec2(640, 147.8f * 2.5f));
    EXPECT_EQ(arrangingSlot(geometry, 4, 0.5f), engine::Vec2(760, 147.8f * 0.25f));
}

TEST(MBLayout, AtEverySeatChiThreeIsTheTopRowAndColumnsStepByPartOfACard) {
    const Geometry geometry = designGeometry();
    const float scale = 0.6f, step = 0.6f * 120 * scale, rise = 0.5f * 147.8f * scale;
    for (int seat = 0; seat < 4; ++seat) {
        for (bool own : {false, true}) {
            const engine::Vec2 first = seatSlot(geometry, seat, 0, scale, own);
            EXPECT_NEAR(seatSlot(geometry, seat, 1, scale, own).x - first.x, step, 1e-3) << seat;
            EXPECT_NEAR(seatSlot(geometry, seat, 5, scale, own).y - first.y, rise, 1e-3) << seat;
            EXPECT_NEAR(seatSlot(geometry, seat, 12, scale, own).y - first.y, 2 * rise, 1e-3) << seat;
            EXPECT_EQ(seatSlot(geometry, seat, 12, scale, own).x, seatSlot(geometry, seat, 7, scale, own).x);
        }
    }
    // The own cards closed by the result stand closer together.
    EXPECT_NEAR(seatSlot(geometry, 0, 1, 1.0f, true, 0.9f).x - seatSlot(geometry, 0, 0, 1.0f, true, 0.9f).x,
                0.9f * 0.6f * 120, 1e-3);
    EXPECT_EQ(seatSlot(geometry, 0, 0, 1.0f, true).x, geometry.seat[0].x + 0.55f * 140 + 0.6f * 120 * 0.5f);
    // Chi 3 lies one card height above chi 1 and its top edge half a card further, hence 1.5
    // heights below a margin of 10: 710 - 221.7 = 488.3.
    EXPECT_EQ(seatSlot(geometry, 2, 0, 1.0f, false).y, 720 - 10 - 1.5f * 147.8f);
}

}  // namespace
