/*
 * Decides what a set of Sam cards is and whether it beats the set on the table. checkFightCards()
 * passes this file's comparison, straight test and classifier to the shared judgeFight(), then
 * settles the cases left over.
 */
#include "2_games/sam/SamRules.h"

#include "3_table/shedding/FightRuling.h"
#include "3_table/card_code.h"

namespace sam {
namespace {

using shedding::isTwo;

int rankOf(int id) { return card_id::rank(id); }

// Each card's key exactly one above the card before it.
bool consecutive(const std::vector<int>& sorted, int (*key)(int)) {
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        if (key(sorted[i]) != key(sorted[i - 1]) + 1) return false;
    }
    return true;
}

}  // namespace

std::vector<int> sortListCardNormal(std::vector<int> list) { return shedding::sortByKey(std::move(list), rankOf); }

bool card1HonCard2(int a, int b) { return orderValueCard(a) > orderValueCard(b); }

bool checkSanh(std::vector<int> list) {
    if (list.size() < 3) return false;
    // Tries rank order first, where a two may take part, then value order, where twos are refused.
    // A repeated rank fails: 5, 5, 6 needs a 6 second.
    if (consecutive(sortListCardNormal(list), rankOf)) return true;
    const std::vector<int> byValue = sortListCard(std::move(list));
    for (int id : byValue) {
        if (isTwo(id)) return false;
    }
    return consecutive(byValue, orderValueCard);
}

int getPackCardType(std::vector<int> list) {
    if (checkSanh(list)) return kStraight;
    list = sortListCard(std::move(list));
    return shedding::sameValueGroup(list);
}

bool checkFightCards(std::vector<int> selection, std::vector<int> tableSet) {
    const FightRuling r = judgeFight(std::move(selection), std::move(tableSet), {card1HonCard2, checkSanh, getPackCardType});
    if (r.higherStraight) return true;
    const std::vector<int>& m = r.selection;
    const std::vector<int>& t = r.table;
    const int type = r.type;
    switch (t.size()) {
        case 0:
            return type > kInvalid;
        case 1:
            // A lone two also falls to four of a kind, which beats no other single card.
            return (m.size() == 1 && card1HonCard2(m[0], t[0])) || (isTwo(t[0]) && type == kFourOfAKind);
        case 2:
            return type == kPair && card1HonCard2(m[1], t[1]);
        case 3:
            return type == kTriple && r.topBeats;
        case 4:
            return type == kFourOfAKind && r.topBeats;
        default:
            // Tables of five or more cards can only be beaten by the higher straight accepted
            // above.
            return false;
    }
}

}  // namespace sam
