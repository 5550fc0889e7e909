/*
 * Builds server objects by hand, passes them to the phom_msg parsers and checks that bad entries
 * are dropped while the rest is kept. playerObject and seatEntry make the nested parts; roomState,
 * take and send turn the finished object into plain structs, and the expectations read those
 * structs. Cards go in through cards::wire and are compared through cards::id and cards::names, so
 * the cases can be written with readable names.
 */
#include "2_games/phom/PhomMessages.h"

#include <gtest/gtest.h>

#include "ReadableCards.h"
#include "7_wire/connection_object.h"

namespace {

std::shared_ptr<connection_object> playerObject(int position, int userId, int64_t gold = 5000) {
    auto p = std::make_shared<connection_object>();
    p->putInt("position", position);
    p->putInt("userid", userId);
    p->putString("username", "u" + std::to_string(userId));
    p->putLong("gold", gold);
    return p;
}

// The hand is passed already in wire form, so a caller can add stray characters to it. A null
// player leaves the "position" object out, which makes an entry that belongs to no seat.
std::shared_ptr<connection_object> seatEntry(std::shared_ptr<connection_object> player, const std::string& hand) {
    auto entry = std::make_shared<connection_object>();
    if (player) entry->putObject("position", *player);
    entry->putString("thrownCards", cards::wire("2s 3h"));
    entry->putString("takenCards", "");
    entry->putString("onHandCards", hand);
    auto meld = std::make_shared<connection_object>();
    meld->putInt("phomId", 4);
    meld->putString("cards", cards::wire("7s 7h 7d"));
    entry->putObjArray("revealedPhoms", {meld});
    return entry;
}

TEST(PhomMessagesTest, RoomStateKeepsValidSeatsAndCards) {
    connection_object state;
    state.putInt("state", 3);
    // Position 9 is no seat and is dropped, so the third player becomes positions[1]. His gold,
    // 9000000000, does not fit in 32 bits and shows that the full value is kept.
    state.putObjArray("positions", {playerObject(0, 11), playerObject(9, 12), playerObject(2, 13, 9000000000LL)});
    state.putObjArray("players", {seatEntry(playerObject(0, 11), cards::wire("Kh Qh") + "#"),
                                  seatEntry(nullptr, "x"),
                                  seatEntry(std::make_shared<connection_object>(), ""),
                                  seatEntry(playerObject(2, 13), "")});
    state.putInt("nocSize", 20);

    const phom_msg::RoomState room = phom_msg::roomState(state);
    ASSERT_EQ(room.positions.size(), 2u);
    EXPECT_EQ(room.positions[1].gold, 9000000000LL);
    ASSERT_EQ(room.players.size(), 2u) << "entries without a position are dropped";
    EXPECT_TRUE(room.players[0].hasHandCards);
    EXPECT_EQ(cards::names(room.players[0].onHand), "Kh Qh");
    EXPECT_FALSE(room.players[1].hasHandCards);
    ASSERT_EQ(room.players[1].melds.size(), 1u);
    EXPECT_EQ(room.players[1].melds[0].phomId, 4);
    EXPECT_FALSE(room.turnType.has_value());
    EXPECT_FALSE(room.hasCountdown);
    EXPECT_EQ(room.nocSize, 20);
}

TEST(PhomMessagesTest, MovesCheckTheirPositionsCardsAndEmbeddedFinish) {
    connection_object take;
    take.putInt("takePosition", 2);
    // The leading "~" stands for no card and is skipped, so 9c is still read. The empty moveCard
    // below gives -1 instead.
    take.putString("takeCard", "~" + cards::wire("9c"));
    take.putString("moveCard", "");
    take.putInt("moveFrom", 0);
    take.putInt("moveTo", 0);
    const phom_msg::Take t = phom_msg::take(take);
    EXPECT_EQ(t.takePosition, 2);
    EXPECT_EQ(t.takeCard, cards::id("9c"));
    EXPECT_EQ(t.moveCard, -1);
    EXPECT_FALSE(t.finish.has_value());

    connection_object send;
    send.putInt("sendPosition", 1);
    auto good = std::make_shared<connection_object>();
    good->putString("cards", cards::wire("8s"));
    good->putInt("toPlayer", 3);
    good->putInt("toPhom", 2);
    auto badSeat = std::make_shared<connection_object>();
    badSeat->putString("cards", cards::wire("8h"));
    badSeat->putInt("toPlayer", -2);
    send.putObjArray("sendCards", {good, badSeat});
    // Position 5 is no seat and reads as -1, without spoiling the rest of the message.
    send.putInt("pickPosition", 5);
    connection_object finish;
    auto seat = std::make_shared<connection_object>();
    seat->putInt("position", 1);
    seat->putInt("rank", 0);
    seat->putString("onHandCards", cards::wire("As 2s"));
    // The second player has no position and is dropped from the finish, which itself stays valid.
    finish.putObjArray("players", {seat, std::make_shared<connection_object>()});
    send.putObject("finish", finish);

    const phom_msg::Send s = phom_msg::send(send);
    ASSERT_EQ(s.sendCards.size(), 1u);
    EXPECT_EQ(s.sendCards[0].toPlayer, 3);
    EXPECT_EQ(s.pickPosition, -1);
    ASSERT_TRUE(s.finish.has_value());
    ASSERT_EQ(s.finish->players.size(), 1u);
    EXPECT_EQ(cards::names(s.finish->players[0].onHand), "As 2s");
}

}  // namespace
