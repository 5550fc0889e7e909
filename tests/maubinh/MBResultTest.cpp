/*
 * Builds result messages by hand and checks how decodeMBResult turns them into totals and lists.
 * Small builders make one entry each, putList stores them under a key, and the decoded struct is
 * compared with sums worked out beforehand. The inputs mix good entries with positions outside 0
 * to 3, repeated cards, absent lists and an overlong one, so the cases show what is dropped and
 * what survives.
 */
#include "2_games/maubinh/MBResult.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "ReadableCards.h"
#include "7_wire/connection_object.h"

namespace {

using Entry = std::shared_ptr<connection_object>;

Entry chiCount(int position, int count) {
    auto entry = std::make_shared<connection_object>();
    entry->putInt("position", position);
    entry->putInt("chiCount", count);
    return entry;
}

Entry chiWin(int winner, int loser, int count) {
    auto entry = std::make_shared<connection_object>();
    entry->putInt("winnerPosition", winner);
    entry->putInt("loserPosition", loser);
    entry->putInt("chiCount", count);
    return entry;
}

Entry seatCards(int position, const std::string& cards) {
    auto entry = std::make_shared<connection_object>();
    entry->putInt("position", position);
    entry->putString("onHandCards", cards);
    return entry;
}

void putList(connection_object& result, const char* key, std::initializer_list<Entry> entries) {
    result.putObjArray(key, connection_object::object_list(entries));
}

TEST(MBResult, ChiListsAreSummedPerPositionEachOnItsOwn) {
    connection_object result;
    // A win adds to the winner and takes from the loser: position 2 loses 1 to position 0 and wins
    // 1 from position 1, ending at 0, while position 1 loses twice and ends at -2.
    putList(result, "chi1", {chiWin(0, 1, 1), chiWin(0, 2, 1), chiWin(2, 1, 1)});
    putList(result, "chi2", {chiWin(1, 0, 2)});
    putList(result, "sapHo", {chiWin(2, 0, 6)});
    result.putObject("sapLang", *chiCount(0, 0));

    const MBResult decoded = decodeMBResult(result);
    EXPECT_TRUE(decoded.chi1.present);
    EXPECT_EQ(decoded.chi1.total, (std::array<int64_t, 4>{2, -2, 0, 0}));
    EXPECT_EQ(decoded.chi2.total, (std::array<int64_t, 4>{-2, 2, 0, 0}));
    EXPECT_FALSE(decoded.chi3.present);
    EXPECT_EQ(decoded.chi3.total, (std::array<int64_t, 4>{}));
    EXPECT_EQ(decoded.sapHo.total, (std::array<int64_t, 4>{-6, 0, 6, 0}));
    EXPECT_EQ(decoded.sapLang.chiCount, 0);
}

TEST(MBResult, SeatCardsAndCountsAreChecked) {
    connection_object result;
    // The entry for position 9 is dropped whole, leaving two players. At position 1 the twenty '1'
    // characters all decode to 2s, which is kept once.
    putList(result, "players", {seatCards(0, cards::wire("As 2s 3s")), seatCards(9, cards::wire("Kh")),
                                seatCards(1, cards::wire("Kh Kh Qd") + "\x7f" + std::string(20, '1'))});
    putList(result, "maubinh", {chiCount(3, 6), chiCount(-1, 6)});
    putList(result, "binhlung", {chiCount(1, -3)});
    // An entry with one bad position counts for neither side: position 0 gets nothing for beating
    // position 4 and ends at 1, not 2.
    putList(result, "chi1", {chiWin(0, 4, 1), chiWin(0, 1, 1)});
    result.putObject("sapLang", *chiCount(7, 3));

    const MBResult decoded = decodeMBResult(result);
    ASSERT_EQ(decoded.players.size(), 2u);
    EXPECT_EQ(cards::names(decoded.players[0].cards), "As 2s 3s");
    EXPECT_EQ(decoded.players[1].position, 1);
    EXPECT_EQ(cards::names(decoded.players[1].cards), "Kh Qd 2s");  // repeats and bad bytes skipped
    ASSERT_EQ(decoded.maubinh.size(), 1u);
    EXPECT_EQ(decoded.maubinh[0].position, 3);
    ASSERT_EQ(decoded.binhlung.size(), 1u);
    EXPECT_EQ(decoded.binhlung[0].chiCount, -3);
    EXPECT_TRUE(decoded.chiAt.empty());
    EXPECT_EQ(decoded.chi1.total, (std::array<int64_t, 4>{1, -1, 0, 0}));
    EXPECT_EQ(decoded.sapLang.chiCount, 0);  // a sap lang outside the table is dropped
}

TEST(MBResult, LongListsAreCut) {
    connection_object result;
    // The vector holds 1000 pointers to one shared entry. Just 16 of them are counted, so the
    // winner's total stops at 16 * 1.
    connection_object::object_list wins(1000, chiWin(0, 1, 1));
    result.putObjArray("chi3", wins);
    const MBResult decoded = decodeMBResult(result);
    EXPECT_EQ(decoded.chi3.total[0], 16);
    EXPECT_EQ(decoded.chi3.total[1], -16);
}

}  // namespace
