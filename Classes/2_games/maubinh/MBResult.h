#pragma once
// The result of a Mau binh match as the server sends it ("6d", or "result" in the room state), read
// into checked values: every position is one of the table's four, card strings hold valid distinct
// cards, and every list is capped.

#include <array>
#include <cstdint>
#include <vector>

class connection_object;

struct MBSeatCards {
    int position = -1;
    std::vector<int> cards;  // in chi order: chi 1, chi 2, chi 3
};

struct MBChiCount {
    int position = -1;
    int chiCount = 0;
};

// A list of chi wins: the per-position totals, each winner gaining and each loser losing its chi count.
struct MBChiTotals {
    bool present = false;
    std::array<int64_t, 4> total{};
};

struct MBResult {
    std::vector<MBSeatCards> players;
    std::vector<MBChiCount> maubinh;   // special hands
    std::vector<MBChiCount> binhlung;
    std::vector<MBChiCount> chiAt;
    MBChiTotals chi1, chi2, chi3, sapHo;
    MBChiCount sapLang;  // position 0 and count 0 when nobody lost every chi to everyone
};

MBResult decodeMBResult(const connection_object& result);
