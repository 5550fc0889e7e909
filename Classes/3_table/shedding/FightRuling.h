#pragma once
// What the throw checks of the family read from a selection and the table set, each game passing its own rules.

#include <vector>

namespace shedding {

struct FightRuling {
    std::vector<int> selection;  // sorted by value
    std::vector<int> table;      // sorted by value
    int type = 0;                // the selection's combination type
    bool topBeats = false;       // the selection's top card beats the table set's top card
    bool higherStraight = false;  // a straight of the table straight's length with a higher top
};

struct GameRules {
    bool (*beats)(int a, int b);
    bool (*isStraight)(std::vector<int> list);
    int (*packType)(std::vector<int> list);
};

FightRuling judgeFight(std::vector<int> selection, std::vector<int> tableSet, const GameRules& rules);

}  // namespace shedding
