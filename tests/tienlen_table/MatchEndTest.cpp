// The end of a Tien len match as a player sees it: the rank pictures and sounds on the seats, the remaining
// cards laid out beside the seats, players going out with a throw, and a match that ends at the deal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReadableCards.h"
#include "TienLenTableTest.h"
#include "5_services/SoundName.h"
#include "6_state/game_config.h"
#include "engine/audio/AudioEngine.h"
#include "engine/settings/UserDefault.h"
#include "2_games/tienlen/TLDLScreen.h"
#include "2_games/tienlen/TLMNScreen.h"
#include "3_table/cards/Card.h"
#include "3_table/cards/CardUp.h"
#include "3_table/seat/UserInfo.h"

namespace {

using namespace tienlen_table;

// One seat's entry in a finish list. The cards are in the readable notation, and an empty string
// stands for a seat that has none left or whose cards do not matter to the test.
struct Hand {
    int position;
    int rank;
    std::string cards;
};

// A template, so one helper fills both a finish message sent alone and the finish nested in a
// deal. It appends to the list and clears nothing, so a message filled twice would hold both sets
// of hands.
template <class Message>
void addHands(Message* finish, const std::vector<Hand>& hands) {
    for (const Hand& h : hands) {
        auto* hand = finish->add_hands();
        hand->set_position(h.position);
        hand->set_rank(h.rank);
        hand->set_cards(cards::wire(h.cards));
    }
}

// Reads the stored total, with 0 for a key that was never written. The expectations of exactly 0
// or 1 therefore need a test to start with no count stored.
int playedMatches() { return engine::UserDefault::getInstance()->getIntegerForKey("enable_count_match", 0); }

// Counts the effects of this one sound since the audio engine was last reset; recorded calls of
// other kinds are ignored.
int timesPlayed(SoundName& sound) {
    int n = 0;
    for (const auto& call : engine::AudioEngine::getInstance()->getCalls()) {
        if (call.operation == engine::AudioEngine::Operation::PLAY_EFFECT && call.path == sound.getPath()) ++n;
    }
    return n;
}

using MatchEndTest = TienLenTableTest<TLMNScreen>;

// Both seats get the same rank in each round. A sound played for the other seat too would be
// counted twice, so an expected 1 also proves that the opponent's rank stays silent.
TEST_F(MatchEndTest, RankPicturesOnEverySeatAndSoundsForTheOwnOnly) {
    struct Case {
        int rank;
        const char* picture;  // null: nothing is shown
        int wins;             // own sounds of the rank
        int losses;
    };
    // Ranks 1 and 5 play the winning sound, ranks 4, 6 and 7 the losing one, and 2 and 3 show a
    // picture without a sound. Rank 8 lies past the known ranks and must give neither.
    const Case cases[] = {
        {1, "nhat.png", 1, 0}, {2, "nhi.png", 0, 0},       {3, "ba.png", 0, 0},  {4, "bet.png", 0, 1},
        {5, "toi_thang.png", 1, 0}, {6, "thua.png", 0, 1}, {7, "cong.png", 0, 1}, {8, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("rank " + std::to_string(c.rank));
        openWaiting(0, {1});
        // The reset comes after the table is open, so sounds from the opening and from the
        // previous rank do not enter the counts.
        engine::AudioEngine::getInstance()->reset();
        pb::tlmn::PB_TLMN_Finish finish;
        addHands(&finish, {{0, c.rank, ""}, {1, c.rank, ""}});
        serverSendsMessage("0f", finish);
        ASSERT_TRUE(deliver());
        for (int position : {0, 1}) {
            engine::Node* picture = find("seat" + std::to_string(position) + "/rankImage");
            if (c.picture) {
                EXPECT_TRUE(table_kit::showsFrame(picture, c.picture)) << position;
            } else {
                // With no picture expected, the image node may or may not exist, so the check is
                // that it shows none of the known rank pictures.
                for (const Case& other : cases) {
                    if (other.picture) {
                        EXPECT_FALSE(table_kit::showsFrame(picture, other.picture)) << position;
                    }
                }
            }
        }
        EXPECT_EQ(timesPlayed(SoundName::WIN), c.wins);
        EXPECT_EQ(timesPlayed(SoundName::THUA_FINISH), c.losses);
    }
}

// Thirteen remaining cards lie in rows of five, five and three beside the seat: to its left at the right
// seat (index 1), to its right elsewhere, each row covering the one above at the right seat.
TEST_F(MatchEndTest, RemainingCardsInRowsBesideTheSeats) {
    // Spades, hearts and the clubs dealt below keep the three hands disjoint. cardOf looks a card
    // up by its id, so a card in two hands could not be checked at two places.
    const std::string thirteen = "3s 4s 5s 6s 7s 8s 9s 10s Js Qs Ks As 2s";
    const std::string six = "3h 4h 5h 6h 7h 8h";
    openWaiting(0, {1, 2, 3});
    deal("3c 4c 5c 6c 7c 8c 9c 10c Jc Qc Kc Ac 2c", 1);
    pb::tlmn::PB_TLMN_Finish finish;
    // The own seat is listed with cards too, so that the last expectation can show they are not
    // laid out beside it.
    addHands(&finish, {{1, 2, thirteen}, {3, 3, six}, {0, 4, "3c 4c"}});
    serverSendsMessage("0f", finish);
    ASSERT_TRUE(deliver());

    const float pw = game_config::__PLAYER_CONTENTSIZE__.width;
    const float cw = game_config::__CARD_SIZE__.width;
    const float ch = game_config::__CARD_SIZE__.height;
    // The hand is held by reference, so the vectors must be declared before the table of cases and
    // outlive it.
    struct Expect {
        int position;
        const std::vector<int>& hand;
        int i;       // card of the hand
        float side;  // -1 left of the seat, +1 right
        int k;       // place in its row
        int row;
        int z;
    };
    const std::vector<int> right = cards::ids(thirteen);
    const std::vector<int> left = cards::ids(six);
    // Place and row follow from the card's index in rows of five: card 7 is row 1, place 2, and
    // card 12 is row 2, place 2. At the right seat the z order fits 30 - 10 * row - place, giving
    // 18 and 8 for these two.
    const Expect expects[] = {
        {1, right, 0, -1, 0, 0, 30}, {1, right, 7, -1, 2, 1, 18}, {1, right, 12, -1, 2, 2, 8},
        {3, left, 0, 1, 0, 0, 30},   {3, left, 5, 1, 0, 1, 25},
    };
    for (const Expect& e : expects) {
        SCOPED_TRACE("position " + std::to_string(e.position) + " card " + std::to_string(e.i));
        const engine::Vec2 seat = screen->seatOf(e.position)->getPosition();
        Card* card = screen->cardOf(e.hand[static_cast<std::size_t>(e.i)]);
        EXPECT_TRUE(table_kit::isShown(card));
        EXPECT_FLOAT_EQ(card->getScale(), 0.65f);
        // Cards are 0.4 of a card width apart, starting 0.55 of a seat width from the seat's
        // position. Place 2 is centred 2.5 * 0.4 = 1 card width beyond that start. Row 1 is level
        // with the seat, with rows 0 and 2 shifted by 0.3 of a card height either way.
        EXPECT_FLOAT_EQ(card->getPositionX(), seat.x + e.side * (pw * 0.55f + (e.k + 0.5f) * cw * 0.4f));
        EXPECT_FLOAT_EQ(card->getPositionY(), seat.y + ch * 0.3f * static_cast<float>(e.row - 1));
        EXPECT_EQ(card->getLocalZOrder(), e.z);
    }
    EXPECT_FALSE(table_kit::isShown(screen->counterAt(1))) << "the counter gives way to the cards";
    EXPECT_FALSE(table_kit::isShown(screen->counterAt(3)));
    EXPECT_NE(screen->cardOf(cards::id("3c"))->getScale(), 0.65f) << "the player's own cards stay in the hand";
}

// No listed player is the viewer, so the bottom seat belongs to someone else and its cards must be
// laid out like the others.
TEST_F(MatchEndTest, AWatcherSeesTheEndCardsAtTheBottomSeatToo) {
    screen = open<TLMNScreen>();
    pb::tlmn::PB_TLMN_RoomState state;
    state.set_state(3);
    for (int p : {0, 1, 2, 3}) {
        auto* player = state.add_players();
        *player->mutable_position() = playerAt(p, 20 + p, "p" + std::to_string(p));
        player->set_cardnum(13);
    }
    serverSendsMessage("0", state);
    ASSERT_TRUE(deliver());
    // The rest proves something about the bottom seat only if position 0 really sits there.
    ASSERT_EQ(screen->getIndexFromPosition(0), 0);
    pb::tlmn::PB_TLMN_Finish finish;
    addHands(&finish, {{0, 4, "9d 10d"}});
    serverSendsMessage("0f", finish);
    ASSERT_TRUE(deliver());
    const engine::Vec2 seat = screen->seatOf(0)->getPosition();
    Card* ten = screen->cardOf(cards::id("10d"));
    EXPECT_TRUE(table_kit::isShown(ten));
    // The ten is the second card, place 1, hence 1.5 steps; the sign is positive because the cards
    // lie to the right of this seat.
    EXPECT_FLOAT_EQ(ten->getPositionX(), seat.x + game_config::__PLAYER_CONTENTSIZE__.width * 0.55f +
                                             1.5f * game_config::__CARD_SIZE__.width * 0.4f);
}

TEST_F(MatchEndTest, APlayerGoneOutWithAThrowGetsNoMoreTurns) {
    openWaiting(0, {1, 2});
    deal("3s 4h 5c 6d 7c 8d 9s 10d Jc Qh Ks As 2d", 0);
    pb::tlmn::PB_TLMN_ThrowCards t;
    t.set_throwcards(cards::wire("2d"));
    t.set_throwposition(0);
    t.set_nextposition(1);
    // The entry for the empty position 3 must be passed over without disturbing the one for
    // position 0.
    for (const Hand& h : std::vector<Hand>{{0, 1, ""}, {3, 2, ""}}) {  // nobody sits at 3
        auto* hand = t.add_finishedhands();
        hand->set_position(h.position);
        hand->set_rank(h.rank);
    }
    serverSendsMessage("0t", t);
    ASSERT_TRUE(deliver());
    UserInfo* own = screen->seatOf(0);
    EXPECT_TRUE(own->getU_FINISH_MATCH());
    EXPECT_TRUE(table_kit::showsFrame(find("seat0/rankImage"), "nhat.png"));
    EXPECT_EQ(find("optionLayer"), nullptr);
    EXPECT_EQ(find("arrow"), nullptr);
    EXPECT_FALSE(screen->get_tl_is_finish_match()) << "the others play on";

    // The server names position 0 as next although that player is already out, which sets its word
    // against the finish flag.
    pb::tlmn::PB_TLMN_GiveUp g;
    g.set_giveupposition(1);
    g.set_nextposition(0);
    serverSendsMessage("0g", g);
    ASSERT_TRUE(deliver());
    EXPECT_FALSE(screen->isMyTurn()) << "the finish flag decides, not the server's next position";
}

// The match is counted where it ends, at the deal or a throw; the finish message that follows only shows it.
TEST_F(MatchEndTest, AFinishMessageAloneCountsNoMatch) {
    openWaiting(0, {1});
    deal("3s 4h 5c 6d 7c 8d 9s 10d Jc Qh Ks As 2d", 1);
    pb::tlmn::PB_TLMN_Finish finish;
    addHands(&finish, {{0, 2, "3s 4h"}, {1, 1, ""}});
    serverSendsMessage("0f", finish);
    ASSERT_TRUE(deliver());
    // Without this check a message that was dropped would also leave the count at 0 and the test
    // would pass for the wrong reason.
    EXPECT_TRUE(screen->get_tl_is_finish_match()) << "the finish was taken";
    EXPECT_EQ(playedMatches(), 0);
}

template <class Screen>
class DealFinishTest : public TienLenTableTest<Screen> {};
using BothScreens = ::testing::Types<TLMNScreen, TLDLScreen>;
// The base class depends on the screen type, so the tests below reach its members through this->.
TYPED_TEST_SUITE(DealFinishTest, BothScreens);

// A hand that wins at once (four twos, say) ends the match at the deal.
TYPED_TEST(DealFinishTest, AMatchEndingAtTheDealIsCountedAndShown) {
    this->openWaiting(0, {1});
    pb::tlmn::PB_TLMN_DealCards d;
    d.set_cards(cards::wire("2s 2h 2d 2c 3s 4h 5c 6d 7c 8d 9s 10d Jc"));
    // The deal names the own position as next, yet the finish it carries must win: no option
    // buttons may appear.
    d.set_nextposition(0);
    addHands(d.mutable_finish(), {{0, 5, ""}, {1, 6, "3h 4d 5s"}});
    this->serverSendsMessage("0d", d);
    ASSERT_TRUE(this->deliver());
    EXPECT_EQ(playedMatches(), 1);
    EXPECT_TRUE(table_kit::showsFrame(this->find("seat0/rankImage"), "toi_thang.png"));
    EXPECT_TRUE(table_kit::showsFrame(this->find("seat1/rankImage"), "thua.png"));
    EXPECT_EQ(this->find("optionLayer"), nullptr);
    EXPECT_TRUE(table_kit::isShown(this->screen->cardOf(cards::id("4d"))));

    // The finish message that follows does not count the match again.
    pb::tlmn::PB_TLMN_Finish finish;
    addHands(&finish, {{0, 5, ""}});
    this->serverSendsMessage("0f", finish);
    ASSERT_TRUE(this->deliver());
    EXPECT_EQ(playedMatches(), 1);
}

}  // namespace
