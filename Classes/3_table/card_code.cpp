/*
 * Translates card ids 0 to 51 to single characters and back, using digits, then a to z, then A to
 * P. Reading a whole list also drops unreadable and repeated cards and limits its length.
 */
#include "3_table/card_code.h"

#include <bitset>

#include "engine/base/Log.h"

namespace encode_card {

std::string code(int id) {
    if (id >= 0 && id <= 9) return std::string(1, static_cast<char>('0' + id));
    if (id >= 10 && id <= 35) return std::string(1, static_cast<char>('a' + id - 10));
    if (id >= 36 && id <= 51) return std::string(1, static_cast<char>('A' + id - 36));
    // An id out of range adds nothing to the joined text, which then has fewer characters than
    // there were ids.
    return "";
}

std::string codes(const std::vector<int>& ids) {
    std::string text;
    text.reserve(ids.size());
    for (int id : ids) text += code(id);
    return text;
}

}  // namespace encode_card

namespace decode_card {

int code(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= '0' && byte <= '9') return byte - '0';
    if (byte >= 'a' && byte <= 'z') return byte - 'a' + 10;
    if (byte >= 'A' && byte <= 'P') return byte - 'A' + 36;
    return -1;
}

std::vector<int> list(std::string_view text, std::size_t cap) {
    std::vector<int> ids;
    std::bitset<card_id::kCount> seen;
    for (char c : text) {
        const int id = code(c);
        if (id < 0) {
            engine::log("cards: skipped byte %u, not a card code", static_cast<unsigned>(static_cast<unsigned char>(c)));
            continue;
        }
        if (seen.test(static_cast<std::size_t>(id))) {
            engine::log("cards: skipped card %d listed twice", id);
            continue;
        }
        // Tested after the other two checks, so only a new, valid card triggers the cut: with cap
        // 1, "aab" keeps 10, skips the second a and stops at b.
        if (ids.size() >= cap) {
            engine::log("cards: hand cut at %zu cards", cap);
            break;
        }
        seen.set(static_cast<std::size_t>(id));
        ids.push_back(id);
    }
    return ids;
}

}  // namespace decode_card
