// The byte payloads of the Xoc dia table, as the server could send them: valid ones, cut ones and ones
// naming seats, doors and chips that do not exist.
#include "2_games/xocdia/XDPayloads.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace xd_payloads;

// Picks the payload decoder a table row runs. Bet list, event and echo rows hand over their whole
// byte sequence, while result and banker rows use just the first byte.
enum class Decoder { BetList, Events, Echo, Result, Banker };

// Joins events in their decoded order with "; ", so a row checks order as well as content. An
// empty list gives "", and an event of a kind other than Bet is written as a reset. Echo rows
// reuse this for the events behind the own bet.
std::string describe(const std::vector<BetEvent>& events) {
    std::string text;
    for (const auto& event : events) {
        if (!text.empty()) text += "; ";
        if (event.kind == EventKind::Bet) {
            text += "bet p" + std::to_string(event.position) + " c" + std::to_string(event.chip) + " d" +
                    std::to_string(event.door);
        } else {
            text += "reset p" + std::to_string(event.position);
        }
    }
    return text;
}

// Flattens whatever the chosen decoder returns into one string, so that a single table can compare
// decoders with different return types. Bytes that a decoder drops leave no text, which is how the
// rows show that they were ignored.
std::string decoded(Decoder decoder, const Bytes& bytes) {
    std::string text;
    switch (decoder) {
        case Decoder::BetList:
            for (const auto& record : decodeBetList(bytes)) {
                if (!text.empty()) text += " | ";
                // The position is written before the bets, so a record that kept no bets would
                // still show, as "p4" for example, and could not pass for a dropped record.
                text += "p" + std::to_string(record.position);
                for (const auto& bet : record.bets)
                    text += " d" + std::to_string(bet.door) + "x" + std::to_string(bet.units);
            }
            return text;
        case Decoder::Events:
            return describe(decodeBetEvents(bytes));
        case Decoder::Echo: {
            const BetEcho echo = decodeBetEcho(bytes);
            // The own bet is optional and its absence is spelled out: an empty payload and a
            // dropped door both read "own none". With 0x1a, 26 = 3 * 8 + 2 gives "own c3 d2".
            text = echo.own ? "own c" + std::to_string(echo.own->chip) + " d" + std::to_string(echo.own->door)
                            : "own none";
            const std::string events = describe(echo.events);
            return events.empty() ? text : text + "; " + events;
        }
        case Decoder::Result: {
            // at(0) needs a byte, so result and banker rows can't have an empty payload.
            const auto result = decodeResult(bytes.at(0));
            return result ? std::to_string(*result) : "none";
        }
        case Decoder::Banker: {
            const auto position = decodeBankerPosition(bytes.at(0));
            return position ? std::to_string(*position) : "none";
        }
    }
    // Reached only by a value outside the enumerators, since each case returns.
    return text;
}

struct PayloadCase {
    const char* name;
    Decoder decoder;
    Bytes bytes;
    const char* expected;
};

// Worked pair: 0x00 0x52 is 82 = 10 * 8 + 2, hence "d2x10". Worked bet: 0x13 is kind 1 at position
// 3, and 0x2a is 42 = 5 * 8 + 2, chip kind 5 on door 2, shown as c1. A record short of its
// announced pairs is lost whole, complete pairs included, but records before it stay.
const PayloadCase kCases[] = {
    // Bet lists: [position, n, n pairs (high, low)], each pair units * 8 + door.
    {"list: two records", Decoder::BetList, {3, 2, 0x00, 0x52, 0x00, 0x09, 5, 1, 0x01, 0x03},
     "p3 d2x10 d1x1 | p5 d3x32"},
    {"list: the largest pair", Decoder::BetList, {0, 1, 0xff, 0xfe}, "p0 d6x8191"},
    {"list: a record cut after its position", Decoder::BetList, {3, 1, 0x00, 0x52, 4}, "p3 d2x10"},
    {"list: fewer pairs than announced", Decoder::BetList, {3, 2, 0x00, 0x52}, ""},
    {"list: a valid record, then a short pair list", Decoder::BetList, {1, 1, 0x00, 0x0a, 2, 3, 0x00, 0x0a, 0x00},
     "p1 d2x1"},
    {"list: position 9 skipped, the next record read", Decoder::BetList, {9, 1, 0x00, 0x52, 2, 1, 0x00, 0x0c},
     "p2 d4x1"},
    {"list: doors 0 and 7 dropped", Decoder::BetList, {4, 3, 0x00, 0x50, 0x00, 0x57, 0x00, 0x0d}, "p4 d5x1"},
    {"list: no bytes", Decoder::BetList, {}, ""},
    // Bet events: kind << 4 | position, a bet followed by chip * 8 + door.
    {"events: a bet of chip 3 on chan", Decoder::Events, {0x13, 0x1a}, "bet p3 c3 d2"},
    {"events: a reset", Decoder::Events, {0x45}, "reset p5"},
    {"events: kinds 2 and 3 take no second byte", Decoder::Events, {0x22, 0x37, 0x13, 0x1a}, "bet p3 c3 d2"},
    {"events: a bet without its chip byte", Decoder::Events, {0x45, 0x13}, "reset p5"},
    {"events: position 9 (bet and reset) dropped", Decoder::Events, {0x19, 0x0a, 0x49, 0x45}, "reset p5"},
    {"events: doors 0 and 7 dropped", Decoder::Events, {0x13, 0x18, 0x13, 0x1f, 0x11, 0x0a}, "bet p1 c1 d2"},
    {"events: chip kinds 0 and 5 count as chip 1", Decoder::Events, {0x13, 0x02, 0x13, 0x2a, 0x18, 0x26},
     "bet p3 c1 d2; bet p3 c1 d2; bet p8 c4 d6"},
    {"events: chip kind 31 on door 7 dropped", Decoder::Events, {0x13, 0xff}, ""},
    {"events: no bytes", Decoder::Events, {}, ""},
    // The own bet echo: one chip byte, then events.
    {"echo: own bet and a reset", Decoder::Echo, {0x1a, 0x45}, "own c3 d2; reset p5"},
    {"echo: own door 7 dropped, the events kept", Decoder::Echo, {0x1f, 0x13, 0x11}, "own none; bet p3 c2 d1"},
    {"echo: own chip kind 0 counts as chip 1", Decoder::Echo, {0x03}, "own c1 d3"},
    {"echo: no bytes", Decoder::Echo, {}, "own none"},
    // The result, an unsigned byte 1..5.
    {"result: two red coins", Decoder::Result, {3}, "3"},
    {"result: 0", Decoder::Result, {0}, "none"},
    {"result: 6", Decoder::Result, {6}, "none"},
    {"result: 255 (a negative byte)", Decoder::Result, {0xff}, "none"},
    {"banker: position 8", Decoder::Banker, {8}, "8"},
    {"banker: position 9", Decoder::Banker, {9}, "none"},
};

TEST(XDPayloads, DecodesEveryPayloadOfTheTable) {
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports each failing row by its
    // name.
    for (const auto& row : kCases) EXPECT_EQ(decoded(row.decoder, row.bytes), row.expected) << row.name;
}

}  // namespace
