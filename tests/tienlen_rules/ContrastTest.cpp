// The same throws judged by the two games' rules: Tien len breaks ties by suit, has no ace-low straights and
// cuts twos with consecutive pairs; Sam compares values only, lets A-2-3 top a straight and has no pairs runs.

#include <gtest/gtest.h>

#include "ReadableCards.h"
#include "2_games/sam/SamRules.h"
#include "2_games/tienlen/TienLenRules.h"

namespace {

using cards::ids;

TEST(TienLenAgainstSam, SameThrowTwoRulings) {
    struct Case {
        const char* selection;
        const char* table;
        bool tienLen;
        bool sam;
    };
    const Case cases[] = {
        {"7h", "7d", true, false},
        {"7h 7s", "7d 7c", true, false},
        {"Ah 2s 3d", "Qs Kh Ad", false, true},
        {"2s 3d 4h", "Js Qh Kd", false, true},
        {"8s 8h 8d", "5s 6h 7d", true, true},  // the size of the table set decides, not its type
        {"4s 4h 5d 5c 6s 6h 7s 7h", "2s 2c 2d", true, false},
        {"4s 4h 5d 5c 6s 6h", "2h", true, false},
        {"5s 5c 5d 5h", "2s 2c", true, false},
        {"5s 5c 5d 5h", "2s", true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tienlen::checkFightCards(ids(c.selection), ids(c.table)), c.tienLen) << c.selection << " on " << c.table;
        EXPECT_EQ(sam::checkFightCards(ids(c.selection), ids(c.table)), c.sam) << c.selection << " on " << c.table;
    }
    EXPECT_EQ(tienlen::getPackCardType(ids("4s 4h 5d 5c 6s 6h")), tienlen::kThreePairs);
    EXPECT_EQ(sam::getPackCardType(ids("4s 4h 5d 5c 6s 6h")), sam::kInvalid);
    EXPECT_EQ(tienlen::getPackCardType(ids("Ah 2s 3d")), tienlen::kInvalid);
    EXPECT_EQ(sam::getPackCardType(ids("Ah 2s 3d")), sam::kStraight);
}

}  // namespace
