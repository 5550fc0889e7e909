/*
 * Checks how three-card hands are classified and scored, once by counting over the whole deck and
 * then with readable examples. The label depends on the order in which the categories are tried,
 * so both orders are covered. Cards are plain ids from 0 to 51, which the cards helpers build from
 * readable names, and the wire form is decoded by fromWire before it is judged.
 */
#include "2_games/lieng/LiengHand.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ReadableCards.h"

namespace {

using lieng_hand::Label;
using lieng_hand::Order;

// Every one of the 22,100 three-card hands, labelled in both orders: the count of each label, and the
// points of every hand in 0..9 (and given with the label exactly when the hand is shown by its points).
TEST(LiengHand, EveryThreeCardHand) {
    struct Expected {
        Order order;
        std::map<int, int> counts;
    };
    // Twelve runs, from A-2-3 to Q-K-A, in 4*4*4 suits give 768. Three cards out of the twelve J,
    // Q and K make 220 hands, less 64 that are runs: 156. Of the 52 triples, 12 are J, Q or K;
    // they count as kAnh after a deal, leaving 40 kSap, and as kSap after a return, leaving 144
    // kAnh.
    const Expected expected[] = {
        {Order::AfterDeal,
         {{lieng_hand::kLieng, 768}, {lieng_hand::kAnh, 156}, {lieng_hand::kSap, 40},
          {lieng_hand::kPoints, 22100 - 768 - 156 - 40}}},
        {Order::AfterReturn,
         {{lieng_hand::kSap, 52}, {lieng_hand::kLieng, 768}, {lieng_hand::kAnh, 144},
          {lieng_hand::kPoints, 22100 - 52 - 768 - 144}}},
    };
    for (const Expected& e : expected) {
        std::map<int, int> counts;
        int badPoints = 0;
        for (int a = 0; a < 52; ++a)
            for (int b = a + 1; b < 52; ++b)
                for (int c = b + 1; c < 52; ++c) {
                    // With a < b < c each hand comes up once, 52*51*50/6 = 22,100 times in total.
                    const Label l = lieng_hand::label({a, b, c}, e.order);
                    ++counts[l.category];
                    const int p = lieng_hand::points({a, b, c});
                    if (p < 0 || p > 9) ++badPoints;
                    // A hand with a named category carries -1 instead of its points.
                    if (l.points != (l.category == lieng_hand::kPoints ? p : -1)) ++badPoints;
                }
        EXPECT_EQ(counts, e.counts) << (e.order == Order::AfterDeal ? "after a deal" : "after a return");
        EXPECT_EQ(badPoints, 0);
    }
}

TEST(LiengHand, LabelsOfReadableHands) {
    struct Case {
        const char* hand;
        Order order;
        Label expected;
    };
    // Points are the last digit of the sum: 4+5+9 = 18 gives 8, and 9+9+2 = 20 gives 0. K-A-2 is
    // no run, as the ace does not join both ends, so it scores 0+1+2 = 3.
    const Case cases[] = {
        {"2s 3h Ad", Order::AfterDeal, {lieng_hand::kLieng, -1}},
        {"Ad 2s 3h", Order::AfterDeal, {lieng_hand::kLieng, -1}},
        {"3h Ad 2s", Order::AfterReturn, {lieng_hand::kLieng, -1}},
        {"As Kh Qd", Order::AfterDeal, {lieng_hand::kLieng, -1}},
        {"9c 10d Jh", Order::AfterDeal, {lieng_hand::kLieng, -1}},
        {"Ks As 2h", Order::AfterDeal, {lieng_hand::kPoints, 3}},
        {"Js Jh Jd", Order::AfterDeal, {lieng_hand::kAnh, -1}},
        {"Js Jh Jd", Order::AfterReturn, {lieng_hand::kSap, -1}},
        {"Jc Qd Ks", Order::AfterDeal, {lieng_hand::kLieng, -1}},
        {"Jc Qd Ks", Order::AfterReturn, {lieng_hand::kLieng, -1}},
        {"Jc Jd Ks", Order::AfterReturn, {lieng_hand::kAnh, -1}},
        {"7s 7h 7d", Order::AfterDeal, {lieng_hand::kSap, -1}},
        {"As Ah Ad", Order::AfterReturn, {lieng_hand::kSap, -1}},
        {"9s 9h 2d", Order::AfterDeal, {lieng_hand::kPoints, 0}},
        {"As 10h Kd", Order::AfterDeal, {lieng_hand::kPoints, 1}},
        {"4s 5h 9d", Order::AfterDeal, {lieng_hand::kPoints, 8}},
        {"Qs Kh 2d", Order::AfterDeal, {lieng_hand::kPoints, 2}},
    };
    for (const Case& c : cases) {
        const Label got = lieng_hand::label(cards::ids(c.hand), c.order);
        EXPECT_EQ(got.category, c.expected.category) << c.hand;
        EXPECT_EQ(got.points, c.expected.points) << c.hand;
    }
}

TEST(LiengHand, ShortOrBadHandStringsAreNoHand) {
    const std::string cases[] = {
        "",
        cards::wire("Js Jh"),
        cards::wire("2s 3h"),
        cards::wire("Js Jh") + "~",          // a byte outside the code table
        cards::wire("Js Jh") + cards::wire("Js"),  // a repeated card
    };
    for (const std::string& text : cases) {
        const auto ids = lieng_hand::fromWire(text);
        // The bad byte and the repeated card are dropped, which leaves fewer than three ids.
        EXPECT_LT(ids.size(), 3u);
        EXPECT_FALSE(lieng_hand::isLieng(ids)) << text;
        EXPECT_FALSE(lieng_hand::isAnh(ids)) << text;
        EXPECT_FALSE(lieng_hand::isSap(ids)) << text;
        // Zero is also the score of a real hand such as 9-9-2, so points alone cannot tell a short
        // hand from a full one.
        EXPECT_EQ(lieng_hand::points(ids), 0) << text;
    }
    // A longer string is cut to the first three good cards.
    EXPECT_EQ(lieng_hand::fromWire(cards::wire("2s 3h Ad 9c")), cards::ids("2s 3h Ad"));
}

TEST(LiengHand, CardValuesAndPoints) {
    // The first number ranks the card from 2 at 0 to the ace at 12, while the second is what it
    // adds to the points. The ace is therefore highest in rank but worth 1.
    const std::pair<const char*, std::pair<int, int>> cases[] = {
        {"2s", {0, 2}}, {"9h", {7, 9}}, {"10d", {8, 0}}, {"Jc", {9, 0}},
        {"Qs", {10, 0}}, {"Kh", {11, 0}}, {"Ad", {12, 1}},
    };
    for (const auto& [card, expected] : cases) {
        EXPECT_EQ(lieng_hand::value(cards::id(card)), expected.first) << card;
        EXPECT_EQ(lieng_hand::cardPoints(cards::id(card)), expected.second) << card;
    }
    EXPECT_EQ(cards::names(lieng_hand::sortedByValue(cards::ids("As 2h Kd 2c"))), "2h 2c Kd As");
}

}  // namespace
