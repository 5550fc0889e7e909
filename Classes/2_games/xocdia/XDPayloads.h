#pragma once
// The byte payloads of the Xoc dia table, decoded without trusting a single byte: the bet lists of the
// room state and of the refunds, the bet events, the own bet echo, the result and the banker's position.
// Every record is checked against the bytes that remain; decoding stops, with a log line, at the first
// record that needs more than remain. A position outside 0..8 or a door outside 1..6 drops its record or
// event (logged) before anything is counted; a chip kind outside 2..4 is read as kind 1.

#include <cstdint>
#include <optional>
#include <vector>

namespace xd_payloads {

constexpr int kPositions = 9;
constexpr int kDoors = 6;
constexpr int kChipKinds = 4;

constexpr bool validPosition(int position) { return position >= 0 && position < kPositions; }
constexpr bool validDoor(int door) { return door >= 1 && door <= kDoors; }
constexpr bool validChip(int chip) { return chip >= 1 && chip <= kChipKinds; }

using Bytes = std::vector<std::uint8_t>;

// Stake units on one door.
struct DoorUnits {
    int door = 0;
    int units = 0;
    bool operator==(const DoorUnits& other) const { return door == other.door && units == other.units; }
};

// One player's bets: [position, n, n pairs (high, low)], each pair high * 256 + low = units * 8 + door.
struct BetRecord {
    int position = 0;
    std::vector<DoorUnits> bets;
    bool operator==(const BetRecord& other) const { return position == other.position && bets == other.bets; }
};

enum class EventKind { Bet, Reset };

// A bet event: kind in the high four bits of its first byte, position in the low four; a bet carries one
// more byte chip * 8 + door.
struct BetEvent {
    EventKind kind = EventKind::Bet;
    int position = 0;
    int chip = 0;  // Bet only
    int door = 0;  // Bet only
    bool operator==(const BetEvent& other) const {
        return kind == other.kind && position == other.position && chip == other.chip && door == other.door;
    }
};

// A chip on a door, from one byte chip * 8 + door.
struct ChipBet {
    int chip = 0;
    int door = 0;
    bool operator==(const ChipBet& other) const { return chip == other.chip && door == other.door; }
};

// The own bet echo ("5c"): the own chip bet (absent when its byte is bad or missing), then bet events.
struct BetEcho {
    std::optional<ChipBet> own;
    std::vector<BetEvent> events;
};

std::vector<BetRecord> decodeBetList(const Bytes& bytes);
std::vector<BetEvent> decodeBetEvents(const Bytes& bytes, std::size_t from = 0);
BetEcho decodeBetEcho(const Bytes& bytes);
// A chip byte (any chip kind outside 2..4 read as kind 1), or nothing (logged) when its door is not one
// of the table's.
std::optional<ChipBet> decodeChipBet(std::uint8_t byte);
// The result byte (number of red coins + 1, 1..5), or nothing (logged) for any other value.
std::optional<int> decodeResult(std::uint8_t byte);
// The banker's position, or nothing (logged) outside 0..8.
std::optional<int> decodeBankerPosition(std::uint8_t byte);

}  // namespace xd_payloads
