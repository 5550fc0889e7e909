/*
 * Supplies the card orders of the shedding games: key functions turn an id into a rank or suit
 * number, and the sorting and group checks are built on those keys.
 */
#include "3_table/shedding/CardOrder.h"

#include <algorithm>

#include "3_table/card_code.h"

namespace shedding {

int orderSuitCard(int id) { return id / 13; }

// Ids 0, 1 and 2 (ace, two, three) give 11, 12 and 0.
int orderValueCard(int id) { return (id + 11) % 13; }

// Here id 0 gives 12 and id 1 gives 0.
int orderValue234(int id) { return (id + 12) % 13; }

bool isTwo(int id) { return orderValueCard(id) == 12; }

int sameValueGroup(const std::vector<int>& list) {
    if (list.empty() || list.size() > 4) return 0;
    for (int id : list) {
        // The key ignores the suit: ids 2 and 15 both give 0 and match.
        if (orderValueCard(id) != orderValueCard(list.front())) return 0;
    }
    return static_cast<int>(list.size());
}

std::vector<int> sortByKey(std::vector<int> list, int (*key)(int)) {
    std::stable_sort(list.begin(), list.end(), [key](int a, int b) {
        const int ka = key(a), kb = key(b);
        // Equal keys fall back to the suit, so 15 and 2 sort as 2, 15.
        return ka != kb ? ka < kb : orderSuitCard(a) < orderSuitCard(b);
    });
    return list;
}

std::vector<int> sortListCard(std::vector<int> list) { return sortByKey(std::move(list), orderValueCard); }

std::vector<int> sortListCard234(std::vector<int> list) { return sortByKey(std::move(list), orderValue234); }

std::string getSortByValue(std::string_view codes) {
    return encode_card::codes(sortListCard(decode_card::list(codes)));
}

bool checkL1ContainL2(const std::vector<int>& l1, const std::vector<int>& l2) {
    // Repeats are not counted: {5, 5} is contained in {5}.
    return std::all_of(l2.begin(), l2.end(), [&l1](int x) { return checkIndexRoom(l1, x) >= 0; });
}

int checkIndexRoom(const std::vector<int>& list, int x) {
    const auto it = std::find(list.begin(), list.end(), x);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

}  // namespace shedding
