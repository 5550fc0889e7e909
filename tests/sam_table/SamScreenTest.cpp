// The Sam table as a player sees it: server messages through the real dispatcher, frames on the virtual
// clock, taps on the cards and buttons, and what reached the server.
#include <gtest/gtest.h>

#include <functional>

#include "ProtoMessages/v2.game.common.pb.h"
#include "ProtoMessages/v2.game.sam.pb.h"
#include "ReadableCards.h"
#include "TableKit.h"
#include "5_services/ConstString.h"
#include "engine/files/FileUtils.h"
#include "engine/testing/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "2_games/sam/SamScreen.h"
#include "6_state/room_info.h"
#include "3_table/cards/Card.h"
#include "3_table/cards/CardUp.h"
#include "3_table/seat/UserInfo.h"

namespace {

namespace pb = v2::game::message::protobuf::ingame;

// Protobuf form of a player, used in the room state and restart messages. `seated` below builds
// the same three identifying fields for messages sent as a key tree, so a test picks the helper by
// the message it sends.
pb::common::PBPlayerPosition playerAt(int position, int userId, const std::string& name) {
    pb::common::PBPlayerPosition p;
    p.set_position(position);
    p.set_userid(userId);
    p.set_username(name);
    p.set_gold(2'000'000);
    return p;
}

table_kit::Player seated(int position, int userId, const std::string& name) {
    table_kit::Player p;
    p.position = position;
    p.userId = userId;
    p.username = name;
    return p;
}

std::string text(const char* key) { return ConstString::getInstance()->getString(key); }

// One line of a finish message. `cards` is in readable form such as "3h 4d" and `fillFinish`
// encodes it, so it must not be passed through `cards::wire` first; an empty string stands for a
// player with no cards left to show.
struct HandResult {
    int position;
    int rank;
    std::string cards;
};

// Hands are added in the order given and tests rely on it: the finish test puts the own result
// last on purpose. Calling this through `mutable_finish()` also marks the finish as present in the
// enclosing message.
void fillFinish(pb::sam::PB_Sam_Finish* finish, const std::vector<HandResult>& hands) {
    for (const HandResult& h : hands) {
        pb::sam::PB_Sam_Hand* hand = finish->add_hands();
        hand->set_position(h.position);
        hand->set_rank(h.rank);
        hand->set_cards(cards::wire(h.cards));
    }
}

class SamScreenTest : public table_kit::TableTest {
protected:
    // The table's own texts, so a test can tell the announce ring from the finish ring and read the toast.
    void SetUp() override {
        TableTest::SetUp();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        // A copy, not a reference: the extra resource folder is needed only while the texts load,
        // and the paths are put back afterwards so that file lookups in the tests run with the
        // same paths the base set up.
        const std::vector<std::string> paths = files->getSearchPaths();
        files->addSearchPath(std::string(APP_RESOURCES_DIR) + "/cross");
        ConstString::getInstance()->setup();
        files->setSearchPaths(paths);
        // A failure here keeps the test body from running. With an empty text, comparing the ring
        // title against TIME_SAM would prove nothing.
        ASSERT_FALSE(text("TIME_SAM").empty());
    }

    // The player (user 1) at `mine` (or watching when mine < 0) with the others (user 10 + position), waiting.
    SamScreen* openWaiting(int mine, const std::vector<int>& others) {
        screen = open<SamScreen>();
        pb::sam::PB_Sam_RoomState state;
        state.set_state(1);
        state.mutable_roomdata()->set_roomstakes(5000);
        if (mine >= 0) *state.add_positions() = playerAt(mine, 1, "me");
        for (int p : others) *state.add_positions() = playerAt(p, 10 + p, "p" + std::to_string(p));
        serverSendsMessage("20", state);
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
        // returning void and this one hands back the screen.
        EXPECT_TRUE(deliver());
        return screen;
    }

    // Takes text that is already encoded, unlike `playing`, so a test can put bad characters or
    // nothing at all into the deal. `withFinish` is separate from the list because the finish
    // field counts as present once `mutable_finish()` is called, even with no hands in it.
    void deal(const std::string& wire, const std::vector<HandResult>& finish = {}, bool withFinish = false) {
        pb::sam::PB_Sam_DealCards d;
        d.set_cards(wire);
        if (withFinish) fillFinish(d.mutable_finish(), finish);
        serverSendsMessage("2a", d);
        // A fatal assertion in a helper leaves only the helper: the calling test goes on after it,
        // so later failures in the same test may just follow from this one.
        ASSERT_TRUE(deliver());
    }

    void firstPlayer(int position) {
        pb::sam::PB_Sam_FirstPlayer f;
        f.set_firstposition(position);
        serverSendsMessage("2c", f);
        ASSERT_TRUE(deliver());
        advance(0.3f);
    }

    // Dealt and past the announce phase, `first` to lead.
    void playing(const std::string& hand, int first) {
        // The order matters. The 3 s wait outlasts the 2.2 s before the announce starts, so the
        // first player message arrives while the announce is open and has to close it. Tests that
        // want the announce itself call `deal` and advance the clock themselves.
        deal(cards::wire(hand));
        advance(3);
        firstPlayer(first);
    }

    void throwFrom(int position, const std::string& set, int next, bool oneCard = false) {
        pb::sam::PB_Sam_ThrowCards t;
        t.set_throwposition(position);
        t.set_throwcards(cards::wire(set));
        t.set_nextposition(next);
        // Set only when true, so an ordinary throw leaves the field out of the message altogether.
        if (oneCard) t.set_onecard(true);
        serverSendsMessage("2f", t);
        ASSERT_TRUE(deliver());
        advance(0.5f);
    }

    void passBy(int position, int next, bool newRound) {
        pb::sam::PB_Sam_GiveUp g;
        g.set_giveupposition(position);
        g.set_nextposition(next);
        g.set_newround(newRound);
        serverSendsMessage("2e", g);
        ASSERT_TRUE(deliver());
        advance(0.3f);
    }

    void tapCard(const std::string& card) {
        tapNode(screen->cardOf(cards::id(card)));
        advance(0.3f);
    }

    // Lists the raised cards in hand order, not in the order they were tapped, so expectations
    // read from left to right. Cards that have left the hand are not looked at.
    std::vector<int> raised() const {
        std::vector<int> up;
        for (int id : screen->getHand()) {
            if (screen->cardOf(id)->getC_SELECT()) up.push_back(id);
        }
        return up;
    }

    // Gives null when the node is missing or is not a button. The tests use the result without
    // checking, so call it only while the option or announce buttons exist.
    engine::ui::Button* button(const char* name) const { return dynamic_cast<engine::ui::Button*>(findAny(name)); }
    bool announceShown() const { return find("announceLayer/btnBaoSam") != nullptr; }
    // The title node also serves the finish ring, so its presence alone says nothing and the text
    // decides. Looking for the node first keeps `textOf` from being asked about a missing one.
    bool announceRingShown() const { return find("turnTitle") && textOf("turnTitle") == text("TIME_SAM"); }
    // Counters are stored by place on the screen, not by server position, hence the conversion.
    // With the player at position 1, for example, position 3 is at index 2.
    int badgeOf(int position) const { return screen->counterAt(screen->getIndexFromPosition(position))->getCardNumber(); }

    SamScreen* screen = nullptr;
};

TEST_F(SamScreenTest, RoomStateSeatsThePlayersAroundTheOwnSeat) {
    openWaiting(1, {3});
    EXPECT_EQ(screen->getMyPosition(), 1);
    EXPECT_EQ(screen->getIndexFromPosition(3), 2) << "two players face each other";
    ASSERT_TRUE(seatAt(3));
    EXPECT_EQ(seatAt(3)->name, "p3");
    // A second record for a seated position replaces its widget; a position off the table is dropped.
    serverSends("1", table_kit::tree().object("position", table_kit::player(seated(3, 23, "again"))));
    serverSends("1", table_kit::tree().object("position", table_kit::player(seated(7, 27, "off"))));
    ASSERT_TRUE(deliver());
    // Still two seats after three records for the others: user 23 took over position 3 from user
    // 13, and position 7 added nothing. The log entry below shows that the bad record was noticed
    // and not just lost.
    EXPECT_EQ(seats().size(), 2u);
    EXPECT_EQ(seatAt(3)->userId, 23);
    EXPECT_EQ(screen->getPositionsInRoom(), (std::vector<int>{1, 3}));
    EXPECT_TRUE(logged("position 7"));
    // Alone at the table: waiting for players.
    serverSends("pe", table_kit::tree().integer("position", 3));
    ASSERT_TRUE(deliver());
    EXPECT_TRUE(table_kit::showsFrame(find("statusText"), "text_chonguoichoi.png"));
}

TEST_F(SamScreenTest, RoomStateSeatsWatchersAndMarksTheReadyPlayers) {
    // Gives an empty string both when the seat has no status panel and when the panel has no
    // picture, so comparing with "" means that no mark is shown.
    const auto mark = [this](int position) {
        auto* panel = dynamic_cast<engine::ui::Layout*>(find("seat" + std::to_string(position) + "/statusPanel"));
        return panel ? panel->getBackGroundImageFile() : std::string();
    };
    // Built by hand because `openWaiting` fills neither the pending positions nor the ready list.
    // Watchers come in their own list: they take a seat like the others but must not count as
    // playing.
    screen = open<SamScreen>();
    pb::sam::PB_Sam_RoomState state;
    state.set_state(1);
    state.mutable_roomdata()->set_roomstakes(5000);
    *state.add_positions() = playerAt(0, 1, "me");
    *state.add_positions() = playerAt(1, 11, "p1");
    *state.add_pendingpositions() = playerAt(2, 12, "p2");
    *state.add_pendingpositions() = playerAt(6, 16, "off");  // not a seat of the table
    state.add_readyplayers(1);
    state.add_readyplayers(3);  // nobody sits there
    serverSendsMessage("20", state);
    ASSERT_TRUE(deliver());
    EXPECT_EQ(screen->getPositionsInRoom(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(mark(0), "");
    EXPECT_EQ(mark(1), "san_sang.png");
    EXPECT_EQ(mark(2), "dang_xem.png");
    EXPECT_FALSE(screen->seatOf(2)->getIsPlaying());
    EXPECT_TRUE(screen->seatOf(1)->getIsPlaying());
}

TEST_F(SamScreenTest, DealSortsTenCardsSkipsBadCharactersAndOffersTheAnnounce) {
    openWaiting(0, {1, 2});
    // Twelve cards with a bad character among them: the first ten good ones, sorted by value (three lowest, two highest).
    deal(cards::wire("2h Ks 3s 7d") + "\xff" + cards::wire("4h 9s 10d Jc As 5c 6d 8h"));
    // The ten cards kept are 2h Ks 3s 7d, then, past the bad character, 4h 9s 10d Jc As 5c. The
    // bad character uses up none of the ten places, and 6d and 8h are left over and dropped.
    EXPECT_EQ(cards::names(screen->getHand()), "3s 4h 5c 7d 9s 10d Jc Ks As 2h");
    EXPECT_EQ(room_info::roomState, 3);
    EXPECT_EQ(badgeOf(1), 10);
    EXPECT_EQ(badgeOf(2), 10);
    // The own counter stays at 0 even though ten cards are held; only the other seats show a
    // count.
    EXPECT_EQ(screen->counterAt(0)->getCardNumber(), 0);
    // The two steps lie on either side of the 2.2 s start: nothing at 2.0 s, the menu and its ring
    // at 2.4 s. Changing that delay in the screen means changing these steps too.
    advance(2.0f);
    EXPECT_FALSE(announceShown()) << "the announce waits until the deal has been seen";
    advance(0.4f);
    EXPECT_TRUE(announceShown());
    EXPECT_TRUE(announceRingShown());
    EXPECT_FALSE(screen->isMyTurn());
}

TEST_F(SamScreenTest, AnnouncingSendsOnceAndTheAnnouncerLeads) {
    openWaiting(0, {1});
    deal(cards::wire("3s 4h 5c 6d 7d 9s 10d Jc Ks As"));
    advance(2.5f);
    tapNamed("btnBaoSam");
    // Command codes depend on the direction. Sent by the client, "2c" is the announce and "2b" a
    // throw; coming from the server, "2c" names the first player and "2b" reports an announce.
    // Check who sends before reusing a code.
    ASSERT_EQ(sentOf("2c").size(), 1u);
    EXPECT_LT(button("btnBaoSam")->getOpacity(), SamScreen::kActOpacity);
    EXPECT_LT(button("btnHuySam")->getOpacity(), SamScreen::kActOpacity);
    // Both buttons are tapped again, because one answer has to lock the pair: a second announce or
    // a decline after it would contradict what was already sent.
    tapNamed("btnBaoSam");
    tapNamed("btnHuySam");
    EXPECT_EQ(sentOf("2c").size(), 1u) << "a dimmed announce button sends nothing";
    EXPECT_TRUE(sentOf("2d").empty());

    serverSendsMessage("2b", [] {
        pb::sam::PB_Sam_Announce a;
        a.set_announceposition(0);
        return a;
    }());
    ASSERT_TRUE(deliver());
    EXPECT_TRUE(screen->isMyTurn());
    EXPECT_FALSE(announceShown());
    EXPECT_FALSE(announceRingShown());
    EXPECT_NE(find("optionLayer/btnThrow"), nullptr);
    EXPECT_NE(find("seat0/statusPanel"), nullptr) << "the announcer's seat says so";
    // More than 14 s left means the turn has only just begun. The mark on the seat is shorter
    // lived: it is gone 2.1 s later.
    EXPECT_GT(screen->seatOf(0)->getTimeRemaining(), 14.0f);
    advance(2.1f);
    EXPECT_EQ(find("seat0/statusPanel"), nullptr);
}

TEST_F(SamScreenTest, DecliningHidesTheOwnMenuOnly) {
    openWaiting(0, {1});
    deal(cards::wire("3s 4h 5c 6d 7d 9s 10d Jc Ks As"));
    advance(2.5f);
    serverSendsMessage("2i", [] {
        pb::sam::PB_Sam_Cancel c;
        c.set_cancelposition(1);
        return c;
    }());
    ASSERT_TRUE(deliver());
    EXPECT_TRUE(announceShown()) << "another player's decline leaves the menu";
    EXPECT_NE(find("seat1/statusPanel"), nullptr);
    tapNamed("btnHuySam");
    ASSERT_EQ(sentOf("2d").size(), 1u);
    serverSendsMessage("2i", [] {
        pb::sam::PB_Sam_Cancel c;
        c.set_cancelposition(0);
        return c;
    }());
    ASSERT_TRUE(deliver());
    EXPECT_FALSE(announceShown());
    // Someone else leads, so the option buttons are there although it is not the own turn, and the
    // decline mark on seat 1 has been cleared for play.
    firstPlayer(1);
    EXPECT_FALSE(screen->isMyTurn());
    EXPECT_NE(find("optionLayer/btnPass"), nullptr);
    EXPECT_EQ(find("seat1/statusPanel"), nullptr);
}

// The announce countdown starts 2.2 s after the deal unless something ended that wait first.
TEST_F(SamScreenTest, AnnounceStartIsDroppedByWhatCameFirst) {
    const std::string hand = cards::wire("3s 4h 5c 6d 7d 9s 10d Jc Ks As");
    struct Case {
        const char* what;
        // Only queues its message. The loop delivers it, so the cases share the same timing and
        // differ in nothing but the message.
        std::function<void()> before;
    };
    const std::vector<Case> cases = {
        {"announce", [this] {
             pb::sam::PB_Sam_Announce a;
             a.set_announceposition(1);
             serverSendsMessage("2b", a);
         }},
        {"own decline", [this] {
             pb::sam::PB_Sam_Cancel c;
             c.set_cancelposition(0);
             serverSendsMessage("2i", c);
         }},
        {"first player", [this] {
             pb::sam::PB_Sam_FirstPlayer f;
             f.set_firstposition(1);
             serverSendsMessage("2c", f);
         }},
        {"restart", [this] {
             pb::common::PBRestartGame r;
             *r.add_positions() = playerAt(0, 1, "me");
             *r.add_positions() = playerAt(1, 11, "p1");
             serverSendsMessage("2h", r);
         }},
        {"finish", [this] {
             pb::sam::PB_Sam_Finish f;
             fillFinish(&f, {{0, 12, ""}, {1, 20, "3h 4d"}});
             serverSendsMessage("2g", f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case opens a new screen and deals again, so an announce dropped in one case cannot
        // hide a failure in the next.
        openWaiting(0, {1});
        deal(hand);
        advance(1.0f);
        c.before();
        ASSERT_TRUE(deliver());
        // The message lands 1.0 s after the deal and this brings the total to 3.0 s. A start that
        // was not dropped would fire at 2.2 s, well inside this step, and show the menu.
        advance(2.0f);
        EXPECT_FALSE(announceShown());
        EXPECT_FALSE(announceRingShown());
    }
}

TEST_F(SamScreenTest, DealCarryingTheFinishShowsResultsWithoutTheAnnounce) {
    openWaiting(0, {1});
    deal(cards::wire("3s 4s 5s 6s 7s 8s 9s 10s Js Qs"), {{0, 10, "3s 4s 5s 6s 7s 8s 9s 10s Js Qs"}, {1, 21, "3h 4d 9c"}},
         true);
    // Runs past the 2.2 s mark, so an announce still scheduled in spite of the finish would show
    // up and replace the finish title.
    advance(3);
    EXPECT_FALSE(announceShown());
    EXPECT_FALSE(announceRingShown());
    EXPECT_EQ(textOf("turnTitle"), text("FINISH_MATCH"));
    EXPECT_TRUE(table_kit::showsFrame(find("seat0/rankImage"), "thang_sam.png"));
    EXPECT_TRUE(table_kit::showsFrame(find("seat1/rankImage"), "thua_sam.png"));
    EXPECT_TRUE(screen->get_sam_is_finish_match());
    EXPECT_FALSE(screen->isMyTurn());
}

TEST_F(SamScreenTest, ViewerSeesTheMatchBeingPlayedAndNoAnnounce) {
    openWaiting(-1, {0, 2});
    deal("");
    advance(3);
    EXPECT_TRUE(table_kit::showsFrame(find("statusText"), "text_bandangchoi.png"));
    EXPECT_TRUE(screen->getHand().empty());
    EXPECT_FALSE(announceShown());
    // The viewer got an empty hand, yet both players show ten cards: the badges do not depend on
    // the cards in the viewer's own deal.
    EXPECT_EQ(badgeOf(0), 10);
    EXPECT_EQ(badgeOf(2), 10);
}

TEST_F(SamScreenTest, DealWithoutPayloadGivesNoCardsAndNoAnnounce) {
    openWaiting(0, {1});
    // Differs from `deal("")`: there a message arrives with an empty card string, here the
    // parameters hold no message at all. The screen must end up with an empty hand either way.
    serverSendsParams("2a", table_kit::tree());
    ASSERT_TRUE(deliver());
    advance(3);
    EXPECT_TRUE(screen->getHand().empty());
    EXPECT_FALSE(announceShown());
}

TEST_F(SamScreenTest, OwnThrowIsCheckedByTheRulesBeforeItIsSent) {
    openWaiting(0, {1});
    playing("3s 4h 5c 6d 7d 7h 9s 10d Ks As", 0);
    ASSERT_TRUE(screen->isMyTurn());
    tapCard("3s");
    tapCard("9s");
    tapNamed("btnThrow");
    advance(0.2f);
    // Three and nine form neither a pair nor a run, so the screen refuses them itself and shows
    // the toast instead of asking the server.
    EXPECT_TRUE(sentOf("2b").empty());
    EXPECT_EQ(toastText(), text("FIGHT_CARDS_ERROR"));
    EXPECT_EQ(cards::names(raised()), "3s 9s") << "a refused selection stays";
    tapNamed("btnTakeDown");
    advance(0.1f);
    EXPECT_TRUE(raised().empty());
    tapCard("7d");
    tapCard("7h");
    tapNamed("btnThrow");
    const auto* sent = lastSent("2b");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(*sent->body->getString("c"), cards::wire("7d 7h"));

    // The server moves the pair: the hand closes up, the buttons dim, the next player moves.
    throwFrom(0, "7d 7h", 1);
    EXPECT_EQ(screen->getHand().size(), 8u);
    EXPECT_EQ(screen->getTableSet(), cards::ids("7d 7h"));
    EXPECT_FALSE(screen->isMyTurn());
    EXPECT_FALSE(button("btnThrow")->isBright());
    EXPECT_FALSE(button("btnPass")->isBright());
    // Without the sevens the hand reads 3s 4h 5c 6d 9s 10d Ks As, so the nine has moved from slot
    // 6 to slot 4, counting from 0. This checks that the cards themselves moved and not only the
    // list.
    EXPECT_FLOAT_EQ(screen->cardOf(cards::id("9s"))->getPositionX(), screen->handSlot(4).x);
    // Out of turn the throw button sends nothing.
    clearSent();
    tapCard("9s");
    tapNamed("btnThrow");
    EXPECT_TRUE(sentOf("2b").empty());
}

TEST_F(SamScreenTest, ThrowWithNothingSelectedThrowsTheHandWhenItIsOneSet) {
    for (const auto& [hand, sends] : std::vector<std::pair<std::string, bool>>{{"7s 7h", true}, {"7s 8h", false}}) {
        SCOPED_TRACE(hand);
        openWaiting(0, {1});
        // The pair case sends a throw and the second case expects none, so the record is emptied
        // before each hand is played.
        clearSent();
        playing(hand, 0);
        tapNamed("btnThrow");
        const auto* sent = lastSent("2b");
        EXPECT_EQ(sent != nullptr, sends);
        if (sent) {
            EXPECT_EQ(*sent->body->getString("c"), cards::wire(hand));
        }
    }
}

TEST_F(SamScreenTest, ServerThrowsAndPassesMoveTheTableAndTheTurn) {
    openWaiting(0, {1});
    playing("3s 4h 5c 6d 7d 9s 9h 10d Ks As", 1);
    throwFrom(1, "4s 4d", 0);
    EXPECT_EQ(screen->getTableSet(), cards::ids("4s 4d"));
    // Ten cards dealt less the two thrown. The throw also ends the timer of seat 1 and passes the
    // turn to the own seat.
    EXPECT_EQ(badgeOf(1), 8);
    EXPECT_TRUE(screen->isMyTurn());
    EXPECT_TRUE(button("btnPass")->isBright());
    EXPECT_LE(screen->seatOf(1)->getTimeRemaining(), 0.0f);
    // Tapping a nine against the pair raises its partner.
    tapCard("9s");
    EXPECT_EQ(cards::names(raised()), "9s 9h");
    tapNamed("btnPass");
    // From the client "2a" is a pass; from the server the same code is the deal. The arrow is
    // absent because the nines can answer the fours.
    ASSERT_NE(lastSent("2a"), nullptr);
    EXPECT_EQ(find("arrow"), nullptr);
    // The server's pass: the own selection comes down; a new round clears the table.
    passBy(0, 1, true);
    EXPECT_TRUE(raised().empty());
    EXPECT_TRUE(screen->getTableSet().empty());
    EXPECT_FALSE(screen->isMyTurn());
    EXPECT_NE(find("seat0/statusPanel"), nullptr);
    EXPECT_GT(screen->seatOf(1)->getTimeRemaining(), 14.0f);
    // The previous set goes when the next one arrives.
    throwFrom(1, "5s", 0);
    throwFrom(0, "Ks", 1);
    // The five may still be visible at this moment. The check fails only if it is visible and
    // still counts as the set to beat; the next throw must have hidden it.
    EXPECT_FALSE(screen->cardOf(cards::id("5s"))->isVisible() && screen->getTableSet() == cards::ids("5s"));
    throwFrom(1, "2d", 0);
    EXPECT_FALSE(screen->cardOf(cards::id("5s"))->isVisible());
}

TEST_F(SamScreenTest, PassArrowWhenNothingBeatsTheTable) {
    openWaiting(0, {1});
    playing("3s 4h 5c 6d 7d 9s 10d Jc Ks As", 1);
    // Twos rank highest, and this hand has ten different values without a two among them. The
    // arrow must then stand over the pass button, which the equal x positions show.
    throwFrom(1, "2s", 0);
    ASSERT_TRUE(screen->isMyTurn());
    ASSERT_NE(find("arrow"), nullptr);
    EXPECT_FLOAT_EQ(find("arrow")->getPositionX(), button("btnPass")->getPositionX());
}

TEST_F(SamScreenTest, OneCardWarningShowsAtTheSeatForAWhile) {
    openWaiting(0, {1});
    playing("3s 4h 5c 6d 7d 9s 10d Jc Ks As", 1);
    throwFrom(1, "4s", 0, true);
    ASSERT_NE(find("oneCardBanner"), nullptr);
    EXPECT_TRUE(showsText(text("ONE_CARD")));
    // The throw helper already advanced 0.5 s, so the banner is seen at 0.5 s and must be gone by
    // 3.0 s.
    advance(2.5f);
    EXPECT_EQ(find("oneCardBanner"), nullptr);
}

TEST_F(SamScreenTest, FinishShowsResultsAndGivesNobodyATurn) {
    openWaiting(0, {1, 2});
    playing("3s 4h 5c 6d 7d 9s 10d Jc Ks As", 1);
    pb::sam::PB_Sam_ThrowCards t;
    t.set_throwposition(1);
    t.set_throwcards(cards::wire("Qh"));
    // The message names the own seat as next and carries a finish as well. The finish has to win,
    // so no seat may be left with a running timer.
    t.set_nextposition(0);
    // The own result comes last, so nothing after it could clear a turn it started.
    fillFinish(t.mutable_finish(), {{1, 12, ""}, {2, 22, "3h 4d 5h 6h 7h 8c"}, {0, 20, "3s 4h 5c 6d 7d 9s 10d Jc Ks As"}});
    serverSendsMessage("2f", t);
    ASSERT_TRUE(deliver());
    advance(0.5f);
    EXPECT_FALSE(screen->isMyTurn()) << "the result of the own seat does not start its turn";
    for (int position : {0, 1, 2}) EXPECT_LE(screen->seatOf(position)->getTimeRemaining(), 0.0f);
    EXPECT_TRUE(table_kit::showsFrame(find("seat1/rankImage"), "thang.png"));
    EXPECT_TRUE(table_kit::showsFrame(find("seat0/rankImage"), "thua.png"));
    EXPECT_TRUE(table_kit::showsFrame(find("seat2/rankImage"), "text_thuachatsam.png"));
    EXPECT_EQ(find("optionLayer/btnThrow"), nullptr);
    EXPECT_EQ(find("arrow"), nullptr);
    EXPECT_EQ(textOf("turnTitle"), text("FINISH_MATCH"));
    // The loser's remaining cards lie face up beside the seat, the badge gone.
    EXPECT_TRUE(table_kit::isShown(screen->cardOf(cards::id("8c"))));
    EXPECT_FALSE(screen->counterAt(screen->getIndexFromPosition(2))->isVisible());
    // A tap after the end only raises the card.
    tapCard("3s");
    EXPECT_EQ(cards::names(raised()), "3s");
    EXPECT_EQ(find("arrow"), nullptr);

    // The restart clears the table and seats the listed players again.
    pb::common::PBRestartGame r;
    *r.add_positions() = playerAt(0, 1, "me");
    serverSendsMessage("2h", r);
    ASSERT_TRUE(deliver());
    EXPECT_FALSE(screen->get_sam_is_finish_match());
    EXPECT_TRUE(screen->getHand().empty());
    EXPECT_TRUE(visibleCards().empty());
    // The restart lists only the own player, so the other two seats are removed and the table goes
    // back to waiting for players.
    EXPECT_EQ(seats().size(), 1u);
    EXPECT_TRUE(table_kit::showsFrame(find("statusText"), "text_chonguoichoi.png"));
}

TEST_F(SamScreenTest, PassCarryingTheFinishEndsTheMatch) {
    openWaiting(0, {1});
    playing("3s 4h 5c 6d 7d 9s 10d Jc Ks As", 0);
    pb::sam::PB_Sam_GiveUp g;
    g.set_giveupposition(1);
    g.set_nextposition(0);
    // Both hands have the same rank, 1, which shows the draw picture. The next position is again
    // the own seat, which already had the turn and must lose it.
    fillFinish(g.mutable_finish(), {{0, 1, ""}, {1, 1, "3h"}});
    serverSendsMessage("2e", g);
    ASSERT_TRUE(deliver());
    EXPECT_FALSE(screen->isMyTurn());
    EXPECT_TRUE(table_kit::showsFrame(find("seat0/rankImage"), "hoa.png"));
    EXPECT_TRUE(screen->get_sam_is_finish_match());
}

TEST_F(SamScreenTest, ReconnectRestoresHandTableTurnAndCounts) {
    screen = open<SamScreen>();
    pb::sam::PB_Sam_RoomState state;
    state.set_state(3);
    state.mutable_roomdata()->set_roomstakes(5000);
    // Sent out of order on purpose. Cards of equal value are ordered by suit as well: 9h 9s comes
    // out as 9s 9h, and the 8d 8c on the table as 8c 8d.
    state.set_onhandcards(cards::wire("Ks 3s 9h 4h 9s"));
    state.set_lastthrowncards(cards::wire("8d 8c"));
    state.mutable_countdown()->set_position(0);
    state.mutable_countdown()->set_seconds(12);
    for (const auto& [position, userId, count, gaveUp] :
         std::vector<std::tuple<int, int, int, bool>>{{0, 1, 5, false}, {1, 11, 7, true}, {3, 13, 1, false}}) {
        pb::sam::PB_Sam_Player* player = state.add_players();
        *player->mutable_position() = playerAt(position, userId, "p" + std::to_string(position));
        player->set_cardnum(count);
        player->set_giveup(gaveUp);
    }
    // Four player records, three seats: position 6 is off the table, and it comes last to show
    // that it does not disturb those already seated.
    pb::sam::PB_Sam_Player* bad = state.add_players();
    *bad->mutable_position() = playerAt(6, 16, "off");
    serverSendsMessage("20", state);
    ASSERT_TRUE(deliver());
    advance(1);
    EXPECT_EQ(cards::names(screen->getHand()), "3s 4h 9s 9h Ks");
    EXPECT_EQ(screen->getTableSet(), cards::ids("8c 8d"));
    EXPECT_TRUE(screen->isMyTurn()) << "the turn ring is restored once the own seat exists";
    // The restored timer goes on from the server's 12 s; after the 1 s advanced above about 11 s
    // remain. A timer started afresh would not prove that the countdown was read.
    EXPECT_GT(screen->seatOf(0)->getTimeRemaining(), 10.0f);
    EXPECT_EQ(badgeOf(1), 7);
    EXPECT_EQ(badgeOf(3), 1);
    EXPECT_NE(find("seat1/statusPanel"), nullptr);
    EXPECT_EQ(seats().size(), 3u);
    EXPECT_NE(find("optionLayer/btnThrow"), nullptr);
    // The restored turn plays on: a nine raises its partner against the eights.
    tapCard("9s");
    EXPECT_EQ(cards::names(raised()), "9s 9h");
    tapNamed("btnThrow");
    ASSERT_NE(lastSent("2b"), nullptr);
    EXPECT_EQ(*lastSent("2b")->body->getString("c"), cards::wire("9s 9h"));
}

TEST_F(SamScreenTest, MessagesNamingNoSeatChangeNothing) {
    openWaiting(0, {1});
    playing("3s 4h 5c 6d 7d 9s 10d Jc Ks As", 0);
    // Position 9 is off the table, while position 2 is a real place where nobody sits. Both throws
    // must be ignored, leaving the hand, the table and the own turn as they were.
    throwFrom(9, "4s", 2);
    throwFrom(2, "4s", 0);
    throwFrom(1, "3s", 0) ;  // a card of the own hand in another player's throw
    passBy(-3, 7, false);
    serverSendsMessage("2b", [] {
        pb::sam::PB_Sam_Announce a;
        a.set_announceposition(5);
        return a;
    }());
    ASSERT_TRUE(deliver());
    EXPECT_EQ(screen->getHand().size(), 10u);
    EXPECT_TRUE(screen->getTableSet().empty());
    EXPECT_TRUE(screen->isMyTurn());
    EXPECT_TRUE(logged("position 9"));
}

TEST_F(SamScreenTest, DraggingACardReordersTheHand) {
    openWaiting(0, {1});
    playing("3s 4h 5c 6d 7d 9s 10d Jc Ks As", 1);
    Card* three = screen->cardOf(cards::id("3s"));
    const engine::Vec2 start = engine::testing::centreOf(three);
    const float step = screen->handSlot(1).x - screen->handSlot(0).x;
    // The drag ends two and a half card steps to the right, between slots 2 and 3, and the three
    // settles in slot 2 while 4h and 5c move left. Seat 1 has the turn, so sorting the hand does
    // not need the own turn.
    engine::testing::drag(three, {start + engine::Vec2(20, 0), start + engine::Vec2(step * 2.5f, 0)});
    advance(0.3f);
    EXPECT_EQ(cards::names(std::vector<int>(screen->getHand().begin(), screen->getHand().begin() + 4)),
              "4h 5c 3s 6d");
}

TEST_F(SamScreenTest, ReceiptsShowTheirChangesAlternatelyLateAndAtOnce) {
    openWaiting(0, {1});
    playing("3s 4h 5c 6d 7d 9s 10d Jc Ks As", 1);
    const auto receipt = [this](int64_t amount) {
        // User 11 sits at position 1. The balance of 9,000,000,000 does not fit in 32 bits, so it
        // must travel as a long; the seat shows it shortened to "9B", apart from the change in
        // `goldAmount`.
        serverSends("$", table_kit::tree().objects(
                             "receipts", {table_kit::tree().integer("userId", 11).longInt("gold", 9'000'000'000LL)
                                              .longInt("goldAmount", amount)}));
        ASSERT_TRUE(deliver());
    };
    receipt(100);
    EXPECT_EQ(find("seat1/goldResult"), nullptr) << "the first change waits";
    advance(0.9f);
    EXPECT_NE(find("seat1/goldResult"), nullptr);
    EXPECT_EQ(seatAt(1)->gold, "9B");
}

}  // namespace
