// libFuzzer target of the card-string decoder: a server's hand string gives distinct valid cards, at most
// the cap, in the order they were listed, and re-encodes to the valid characters of the input.
#include <bitset>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "3_table/card_code.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t cap = data[0] % 54;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto ids = decode_card::list(text, cap);
    if (ids.size() > cap) std::abort();
    std::bitset<52> seen;
    for (int id : ids) {
        if (!card_id::valid(id) || seen.test(static_cast<std::size_t>(id))) std::abort();
        seen.set(static_cast<std::size_t>(id));
    }
    // The kept cards are the first distinct valid characters of the text, in order.
    std::string expected;
    std::bitset<52> listed;
    for (char c : text) {
        const int id = decode_card::code(c);
        if (id < 0 || listed.test(static_cast<std::size_t>(id)) || expected.size() == cap) continue;
        listed.set(static_cast<std::size_t>(id));
        expected += c;
    }
    if (encode_card::codes(ids) != expected) std::abort();
    return 0;
}
