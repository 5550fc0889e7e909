/*
 * Splits raw message bytes into bets, events, results and positions whose seats and doors are
 * already range-checked for the screen. Bet events and the own echo share decodeChipBet, while bet
 * lists hold units rather than chips and unpack their pairs directly. Bad input shows as a shorter
 * list or an empty optional.
 */
#include "2_games/xocdia/XDPayloads.h"

#include "engine/base/Log.h"

namespace xd_payloads {

namespace {

constexpr int kKindBet = 1;
constexpr int kKindReset = 4;

}  // namespace

std::optional<ChipBet> decodeChipBet(std::uint8_t byte) {
    // Byte 38 splits into chip 4 and door 6; a remainder of 0 or 7 is no door and drops the bet.
    ChipBet bet{byte / 8, byte % 8};
    if (!validDoor(bet.door)) {
        engine::log("xocdia: chip byte %d dropped (chip %d, door %d)", byte, bet.chip, bet.door);
        return std::nullopt;
    }
    // A chip kind the bar does not have counts as the smallest chip.
    if (bet.chip < 2 || bet.chip > kChipKinds) bet.chip = 1;
    return bet;
}

std::vector<BetRecord> decodeBetList(const Bytes& bytes) {
    std::vector<BetRecord> records;
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < 2) {
            engine::log("xocdia: bet list cut at byte %zu: a record needs its position and count", at);
            break;
        }
        const int position = bytes[at];
        const std::size_t count = bytes[at + 1];
        // The check above left at least two bytes, so this unsigned subtraction cannot wrap below
        // zero.
        if (bytes.size() - at - 2 < count * 2) {
            engine::log("xocdia: bet list cut at byte %zu: %zu pairs announced, %zu bytes left", at, count,
                        bytes.size() - at - 2);
            break;
        }
        BetRecord record{position, {}};
        for (std::size_t i = 0; i < count; ++i) {
            // The pair 0, 83 gives 83 = 10 * 8 + 3, that is 10 units on door 3.
            const int value = bytes[at + 2 + 2 * i] * 256 + bytes[at + 3 + 2 * i];
            const DoorUnits bet{value % 8, value / 8};
            if (!validDoor(bet.door)) {
                engine::log("xocdia: bet of position %d on door %d dropped", position, bet.door);
                continue;
            }
            record.bets.push_back(bet);
        }
        // Moves on before the position is checked, so a dropped record is still skipped whole and
        // the next one starts at its own first byte.
        at += 2 + count * 2;
        if (!validPosition(position)) {
            engine::log("xocdia: bet record of position %d dropped, not a seat of the table", position);
            continue;
        }
        records.push_back(std::move(record));
    }
    return records;
}

std::vector<BetEvent> decodeBetEvents(const Bytes& bytes, std::size_t from) {
    std::vector<BetEvent> events;
    std::size_t at = from;
    while (at < bytes.size()) {
        // 0x13 is kind 1 at position 3.
        const int kind = bytes[at] >> 4;
        const int position = bytes[at] & 0x0f;
        ++at;
        if (kind == kKindBet) {
            if (at == bytes.size()) {
                engine::log("xocdia: bet event of position %d cut: its chip byte is missing", position);
                break;
            }
            // The chip byte is consumed before any check, so dropping a bad bet does not make its
            // chip byte look like the next event.
            const std::uint8_t chipByte = bytes[at++];
            const auto chip = decodeChipBet(chipByte);
            if (!chip) continue;
            if (!validPosition(position)) {
                engine::log("xocdia: bet event of position %d dropped, not a seat of the table", position);
                continue;
            }
            events.push_back({EventKind::Bet, position, chip->chip, chip->door});
        } else if (kind == kKindReset) {
            if (!validPosition(position)) {
                engine::log("xocdia: reset event of position %d dropped, not a seat of the table", position);
                continue;
            }
            events.push_back({EventKind::Reset, position, 0, 0});
        }
        // Any other kind carries no further byte and means nothing here.
    }
    return events;
}

BetEcho decodeBetEcho(const Bytes& bytes) {
    BetEcho echo;
    if (bytes.empty()) return echo;
    echo.own = decodeChipBet(bytes[0]);
    // Starts after the own chip byte, and runs even when that byte was refused.
    echo.events = decodeBetEvents(bytes, 1);
    return echo;
}

std::optional<int> decodeResult(std::uint8_t byte) {
    if (byte < 1 || byte > 5) {
        engine::log("xocdia: result %d is none of the five outcomes", byte);
        return std::nullopt;
    }
    return static_cast<int>(byte);
}

// A byte cannot carry -1, so having no banker is not expressible here.
std::optional<int> decodeBankerPosition(std::uint8_t byte) {
    if (!validPosition(byte)) {
        engine::log("xocdia: banker at position %d refused, not a seat of the table", byte);
        return std::nullopt;
    }
    return static_cast<int>(byte);
}

}  // namespace xd_payloads
