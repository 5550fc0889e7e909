#pragma once
// The fixture of the Tien len table tests: a table of either screen opened through the table kit, with the
// server's messages built from the wire messages and sent through the real dispatcher.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProtoMessages/v2.game.tlmn.pb.h"
#include "ReadableCards.h"
#include "TableKit.h"
#include "engine/testing/Input.h"
#include "engine/ui/Button.h"
#include "3_table/cards/Card.h"

namespace tienlen_table {

namespace pb = v2::game::message::protobuf::ingame;

inline pb::common::PBPlayerPosition playerAt(int position, int userId, const std::string& name) {
    pb::common::PBPlayerPosition p;
    p.set_position(position);
    p.set_userid(userId);
    p.set_username(name);
    p.set_gold(1'000'000);
    return p;
}

inline table_kit::Player seated(int position, int userId, const std::string& name) {
    table_kit::Player p;
    p.position = position;
    p.userId = userId;
    p.username = name;
    return p;
}

template <class Screen>
class TienLenTableTest : public table_kit::TableTest {
protected:
    // The player (user 1) seated at `mine` with the others at `others` (user 10 + position), waiting.
    Screen* openWaiting(int mine, const std::vector<int>& others) {
        screen = open<Screen>();
        pb::tlmn::PB_TLMN_RoomState state;
        state.set_state(1);
        state.mutable_roomdata()->set_roomstakes(1000);
        *state.add_positions() = playerAt(mine, 1, "me");
        for (int p : others) *state.add_positions() = playerAt(p, 10 + p, "p" + std::to_string(p));
        serverSendsMessage("0", state);
        EXPECT_TRUE(deliver());
        return screen;
    }

    void deal(const std::string& hand, int next) {
        pb::tlmn::PB_TLMN_DealCards d;
        d.set_cards(cards::wire(hand));
        d.set_nextposition(next);
        serverSendsMessage("0d", d);
        ASSERT_TRUE(deliver());
        advance(2);
    }

    void throwFrom(int position, const std::string& set, int next, bool newRound = false) {
        pb::tlmn::PB_TLMN_ThrowCards t;
        t.set_throwcards(cards::wire(set));
        t.set_throwposition(position);
        t.set_nextposition(next);
        if (newRound) t.set_newround(true);
        serverSendsMessage("0t", t);
        ASSERT_TRUE(deliver());
        advance(0.5f);
    }

    // A tap on the strip of the card the next card of the hand leaves uncovered (its left edge).
    void tapCard(const std::string& card) {
        Card* c = screen->cardOf(cards::id(card));
        const engine::Vec2 centre = engine::testing::centreOf(c);
        tapAt(engine::Vec2(centre.x - c->cWidth() * 0.5f + 10, centre.y));
        advance(0.3f);
    }

    std::vector<int> raised() const {
        std::vector<int> up;
        for (int id : screen->getHand()) {
            if (screen->cardOf(id)->getC_SELECT()) up.push_back(id);
        }
        return up;
    }

    bool bright(const char* name) const {
        auto* button = findAs<engine::ui::Button>(name);
        return button && button->isBright();
    }

    engine::Node* arrow() const { return find("arrow"); }

    Screen* screen = nullptr;
};

}  // namespace tienlen_table
