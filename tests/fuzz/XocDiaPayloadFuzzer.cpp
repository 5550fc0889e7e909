// libFuzzer target of the Xoc dia payload decoders: any bytes give only records and events of real seats,
// doors and chips, and what was decoded encodes back to bytes that decode to the same.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"
#include "2_games/xocdia/XDPayloads.h"

namespace {

using namespace xd_payloads;

// Each record becomes its position, its number of bets and two bytes per bet. The count has one
// byte, so check rejects more than 255 bets before it calls this.
Bytes encode(const std::vector<BetRecord>& records) {
    Bytes bytes;
    for (const auto& record : records) {
        bytes.push_back(static_cast<std::uint8_t>(record.position));
        bytes.push_back(static_cast<std::uint8_t>(record.bets.size()));
        for (const auto& bet : record.bets) {
            // The door takes the low three bits and the units the rest, high byte first: 10 units
            // on door 2 give 82, bytes 00 52. The most that fits is 0xffff / 8 = 8191 units.
            const int value = bet.units * 8 + bet.door;
            bytes.push_back(static_cast<std::uint8_t>(value >> 8));
            bytes.push_back(static_cast<std::uint8_t>(value & 0xff));
        }
    }
    return bytes;
}

Bytes encode(const std::vector<BetEvent>& events) {
    Bytes bytes;
    for (const auto& event : events) {
        if (event.kind == EventKind::Bet) {
            // The high four bits tell the kind and the low four the position. A bet at position 3
            // with chip 3 on door 2 gives 13 1a, as 3 * 8 + 2 = 26.
            bytes.push_back(static_cast<std::uint8_t>(0x10 | event.position));
            bytes.push_back(static_cast<std::uint8_t>(event.chip * 8 + event.door));
        } else {
            // The other kind is a single byte; chip and door are not carried.
            bytes.push_back(static_cast<std::uint8_t>(0x40 | event.position));
        }
    }
    return bytes;
}

void check(const std::vector<BetRecord>& records, std::size_t size) {
    // A record needs at least its position and count bytes, so 7 bytes can give 3 records at most.
    if (records.size() > size / 2) std::abort();
    for (const auto& record : records) {
        if (!validPosition(record.position) || record.bets.size() > 255) std::abort();
        for (const auto& bet : record.bets)
            if (!validDoor(bet.door) || bet.units < 0 || bet.units > 0xffff / 8) std::abort();
    }
    // Compares decoded values and not bytes, so input that the decoder passes over does not count
    // as a difference.
    if (decodeBetList(encode(records)) != records) std::abort();
}

void check(const std::vector<BetEvent>& events, std::size_t size) {
    // The shortest event is one byte long.
    if (events.size() > size) std::abort();
    for (const auto& event : events) {
        if (!validPosition(event.position)) std::abort();
        if (event.kind == EventKind::Bet && (!validChip(event.chip) || !validDoor(event.door))) std::abort();
    }
    if (decodeBetEvents(encode(events)) != events) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte picks the decoder, so an empty input has nothing to choose by.
    if (size == 0) return 0;
    const Bytes bytes(data + 1, data + size);
    // The remainder gives every byte value a decoder: 7 picks the default branch, as 3 does.
    switch (data[0] % 4) {
        case 0:
            check(decodeBetList(bytes), bytes.size());
            break;
        case 1:
            check(decodeBetEvents(bytes), bytes.size());
            break;
        case 2: {
            const BetEcho echo = decodeBetEcho(bytes);
            if (echo.own && (!validChip(echo.own->chip) || !validDoor(echo.own->door))) std::abort();
            // The whole payload's size is the bound here, own bet included, so the limit on events
            // is a loose one.
            check(echo.events, bytes.size());
            break;
        }
        default:
            for (std::uint8_t byte : bytes) {
                // An empty result is a valid answer for a byte; only a value outside the range
                // aborts.
                const auto result = decodeResult(byte);
                if (result && (*result < 1 || *result > 5)) std::abort();
                const auto banker = decodeBankerPosition(byte);
                if (banker && !validPosition(*banker)) std::abort();
            }
            break;
    }
    return 0;
}
