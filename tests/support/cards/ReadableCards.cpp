/*
 * Converts between readable card text and integer card ids in both directions. Parsing rests on
 * id, which ids applies to each word of a hand and whose results wire turns into card codes; name
 * and names lead back from ids to text.
 */
#include "ReadableCards.h"

#include <stdexcept>

#include "3_table/card_code.h"

namespace cards {
namespace {

constexpr std::string_view kRanks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
constexpr std::string_view kSuits = "scdh";

}  // namespace

// The last character is the suit and everything before it the rank, so "10d" and "Td" both give 2
// * 13 + 9 = 35. Matching is case-sensitive.
int id(std::string_view card) {
    if (card.size() >= 2) {
        const auto suit = kSuits.find(card.back());
        std::string_view rank = card.substr(0, card.size() - 1);
        if (rank == "T") rank = "10";
        for (int r = 0; r < 13 && suit != std::string_view::npos; ++r) {
            if (kRanks[r] == rank) return static_cast<int>(suit) * 13 + r;
        }
    }
    throw std::invalid_argument("not a readable card: " + std::string(card));
}

std::vector<int> ids(std::string_view hand) {
    std::vector<int> out;
    std::size_t pos = 0;
    while (pos < hand.size()) {
        // Blanks are skipped one at a time, so leading, trailing or repeated ones add no card.
        if (hand[pos] == ' ') {
            ++pos;
            continue;
        }
        const auto end = hand.find(' ', pos);
        const auto len = end == std::string_view::npos ? hand.size() - pos : end - pos;
        out.push_back(id(hand.substr(pos, len)));
        pos += len;
    }
    return out;
}

std::string name(int id) {
    if (!card_id::valid(id)) return "?";
    return std::string(kRanks[card_id::rank(id)]) + kSuits[static_cast<std::size_t>(card_id::suit(id))];
}

std::string names(const std::vector<int>& list) {
    std::string out;
    for (int card : list) {
        if (!out.empty()) out += ' ';
        out += name(card);
    }
    return out;
}

std::string wire(std::string_view hand) { return encode_card::codes(ids(hand)); }

}  // namespace cards
