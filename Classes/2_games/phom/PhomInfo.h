#pragma once

#include <vector>

// One meld laid down at a seat: its cards and the id the server gave it (lay-offs name the meld by it).
struct PhomInfo {
    PhomInfo() = default;
    PhomInfo(std::vector<int> meldCards, int id) : cards(std::move(meldCards)), phomId(id) {}

    std::vector<int> cards;
    int phomId = 0;
};
