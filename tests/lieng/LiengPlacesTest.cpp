/*
 * Checks how table positions become the five places on screen. With an own seat in the arrival
 * list, that seat takes place 0 and the others follow by rising position, wrapping around; a
 * watcher keeps the arrival order. The number seated then decides which places are filled.
 */
#include "2_games/lieng/LiengPlaces.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Case {
    const char* what;
    int own;
    std::vector<int> arrival;
    std::vector<int> places;  // the place of each arrival entry, in arrival order
};

TEST(LiengPlaces, PlacesAroundTheTable) {
    // With own 1 and arrival {3, 0, 1, 4} the arrangement is 1, 3, 4, 0, laid on places 0, 1, 2,
    // 4, so position 0 gets place 4.
    const Case cases[] = {
        {"alone", 2, {2}, {0}},
        {"two players: the other sits at the top right", 3, {1, 3}, {2, 0}},
        {"third at a two-player table: the others right and left by arrangement", 2, {4, 0, 2}, {1, 4, 0}},
        {"four seated", 1, {3, 0, 1, 4}, {1, 4, 0, 2}},
        {"five seated, own seat 3", 3, {0, 1, 2, 3, 4}, {2, 3, 4, 0, 1}},
        {"watcher at a two-player table", -1, {3, 1}, {1, 4}},
        {"watcher, three players", -1, {4, 0, 2}, {1, 3, 4}},
        {"watcher, four players", -1, {4, 0, 2, 1}, {1, 2, 3, 4}},
        {"watcher, five players", -1, {4, 0, 2, 1, 3}, {0, 1, 2, 3, 4}},
        {"own seat left the table: seen as a watcher", 2, {4, 0}, {1, 4}},
    };
    for (const Case& c : cases) {
        std::vector<int> got;
        for (int p : c.arrival) got.push_back(lieng_places::placeOf(p, c.own, c.arrival));
        EXPECT_EQ(got, c.places) << c.what;
    }
}

TEST(LiengPlaces, ArrangementAndUnknownPositions) {
    EXPECT_EQ(lieng_places::arrange(2, {4, 0, 2, 3, 1}), (std::vector<int>{2, 3, 4, 0, 1}));
    EXPECT_EQ(lieng_places::arrange(-1, {4, 0, 2}), (std::vector<int>{4, 0, 2}));
    EXPECT_EQ(lieng_places::placeOf(1, 2, {2, 4}), -1);
    EXPECT_EQ(lieng_places::placeOf(7, -1, {0, 1, 2, 3, 4}), -1);
}

}  // namespace
