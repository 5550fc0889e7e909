// Random deals with a fixed seed: invariants of the sorts, the types and the suggestions of both games.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>

#include "HandFixture.h"
#include "ReadableCards.h"
#include "2_games/sam/SamRules.h"
#include "2_games/sam/SamSuggestions.h"
#include "2_games/tienlen/DemLaSuggestions.h"
#include "2_games/tienlen/TienLenRules.h"
#include "2_games/tienlen/TienLenSuggestions.h"

namespace {

using cards::names;
using Cards = std::vector<int>;

constexpr int kDeals = 3000;

struct Deal {
    Cards hand;
    Cards rest;
};

Deal deal(std::mt19937& rng, std::size_t handSize) {
    Cards deck(52);
    std::iota(deck.begin(), deck.end(), 0);
    std::shuffle(deck.begin(), deck.end(), rng);
    return {Cards(deck.begin(), deck.begin() + static_cast<long>(handSize)),
            Cards(deck.begin() + static_cast<long>(handSize), deck.end())};
}

int pick(std::mt19937& rng, int below) { return std::uniform_int_distribution<int>(0, below - 1)(rng); }

// The cards of `pool` by key value, each list in the pool's (random) order.
std::array<Cards, 13> byKey(const Cards& pool, int (*key)(int)) {
    std::array<Cards, 13> buckets;
    for (int id : pool) buckets[static_cast<std::size_t>(key(id))].push_back(id);
    return buckets;
}

int rankKey(int id) { return id % 13; }

// `count` cards from each of `length` consecutive keys starting at `start`, or nothing when the pool lacks one.
Cards run(const std::array<Cards, 13>& buckets, int start, int length, std::size_t count) {
    Cards found;
    for (int k = start; k < start + length; ++k) {
        const Cards& bucket = buckets[static_cast<std::size_t>(k)];
        if (bucket.size() < count) return {};
        found.insert(found.end(), bucket.begin(), bucket.begin() + static_cast<long>(count));
    }
    return found;
}

// A random valid combination from the cards the hand does not hold, as the server would put on the table.
Cards tableSet(std::mt19937& rng, const Cards& rest, bool tienLen) {
    const auto values = byKey(rest, shedding::orderValueCard);
    const auto ranks = byKey(rest, rankKey);
    for (int attempt = 0; attempt < 50; ++attempt) {
        Cards set;
        switch (pick(rng, tienLen ? 7 : 6)) {
            case 0:
            case 1: {
                const std::size_t size = static_cast<std::size_t>(1 + pick(rng, 4));
                set = run(values, pick(rng, 13), 1, size);
                break;
            }
            case 2: {
                const int length = 3 + pick(rng, 6);
                set = run(values, pick(rng, 12 - length + 1), length, 1);  // three up to ace
                break;
            }
            case 3: {
                if (tienLen) {
                    set = run(values, pick(rng, 12), 1, 1);
                } else {
                    const int length = 3 + pick(rng, 4);
                    set = run(ranks, pick(rng, 13 - length + 1), length, 1);  // ace low up to king
                }
                break;
            }
            case 4:
                set = run(values, 12, 1, static_cast<std::size_t>(1 + pick(rng, 3)));  // twos
                break;
            case 5:
                set = run(values, pick(rng, 12), 1, 4);
                break;
            default: {
                const int pairs = 3 + pick(rng, 2);
                set = run(values, pick(rng, 12 - pairs + 1), pairs, 2);
                break;
            }
        }
        if (!set.empty()) {
            std::shuffle(set.begin(), set.end(), rng);
            return set;
        }
    }
    return {rest.front()};
}

bool contains(const Cards& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

bool distinctCardsOf(const Cards& found, const Cards& hand) {
    Cards sorted = found;
    std::sort(sorted.begin(), sorted.end());
    return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end() &&
           std::all_of(found.begin(), found.end(), [&hand](int id) { return contains(hand, id); });
}

// The one place a found set leaves the tapped card out: a triple from four of a rank, the tapped card
// being the fourth in hand order.
bool isFourthOfItsRank(const Cards& hand, int h) {
    Cards sameRank;
    for (int id : hand) {
        if (id % 13 == h % 13) sameRank.push_back(id);
    }
    return sameRank.size() == 4 && sameRank.back() == h;
}

shedding::Hand handWithSelected(const Cards& hand, int selected) {
    shedding::Hand result;
    for (int id : hand) result.push_back({id, true, id == selected});
    return result;
}

TEST(RandomHands, SortsArePermutationsInOrder) {
    std::mt19937 rng(21);
    using Sort = Cards (*)(Cards);
    const std::pair<Sort, int (*)(int)> sorts[] = {{tienlen::sortListCard, shedding::orderValueCard},
                                                   {tienlen::sortListCard234, shedding::orderValue234},
                                                   {sam::sortListCardNormal, rankKey}};
    for (int i = 0; i < kDeals; ++i) {
        const Cards hand = deal(rng, static_cast<std::size_t>(pick(rng, 14))).hand;
        for (const auto& [sort, key] : sorts) {
            const Cards sorted = sort(hand);
            ASSERT_TRUE(std::is_permutation(sorted.begin(), sorted.end(), hand.begin(), hand.end())) << names(hand);
            for (std::size_t j = 1; j < sorted.size(); ++j) {
                const int a = sorted[j - 1], b = sorted[j];
                ASSERT_TRUE(key(a) < key(b) || (key(a) == key(b) && a / 13 < b / 13)) << names(sorted);
            }
        }
    }
}

TEST(RandomHands, TypeAndRulingDoNotDependOnOrder) {
    std::mt19937 rng(2101);
    for (int i = 0; i < kDeals; ++i) {
        const bool tienLen = i % 2 == 0;
        const Deal d = deal(rng, 13);
        Cards selection = pick(rng, 2) == 0 ? tableSet(rng, d.hand, tienLen)
                                            : Cards(d.hand.begin(), d.hand.begin() + 1 + pick(rng, 8));
        Cards table = pick(rng, 6) == 0 ? Cards{} : tableSet(rng, d.rest, tienLen);
        const auto type = tienLen ? tienlen::getPackCardType : sam::getPackCardType;
        const auto check = tienLen ? tienlen::checkFightCards : sam::checkFightCards;
        const int kind = type(selection);
        const bool ruling = check(selection, table);
        std::shuffle(selection.begin(), selection.end(), rng);
        std::shuffle(table.begin(), table.end(), rng);
        ASSERT_EQ(type(selection), kind) << names(selection);
        ASSERT_EQ(check(selection, table), ruling) << names(selection) << " on " << names(table);
        if (!table.empty()) {
            ASSERT_GT(type(table), 0) << names(table);
        }
    }
}

// One game's suggestion functions, and the table sets where its suggestions may be refused by its own check.
struct Game {
    bool tienLen;
    std::size_t handSize;
    Cards (*suggestionFor)(const Cards& hand, const Cards& selection, const Cards& tableSet);
    Cards (*answerFor)(const Cards& hand, int h, const Cards& tableSet);
    bool (*checkFightCards)(Cards selection, Cards tableSet);
    shedding::Arrow (*showArrowBoLuot)(const shedding::Hand& hand, const Cards& tableSet);
    bool (*mayRefuse)(const Cards& tableSet);
};

// Every non-empty suggestion and answer is a set of distinct hand cards holding the tapped card (but for the
// triple from four of a rank), that the game's own check accepts; the pass arrow shows exactly when no held
// card has an answer. Returns how many deals had an answer.
int playRandomDeals(const Game& game, unsigned seed) {
    std::mt19937 rng(seed);
    int answered = 0;
    for (int i = 0; i < kDeals; ++i) {
        const Deal d = deal(rng, game.handSize);
        const Cards table = tableSet(rng, d.rest, game.tienLen);
        bool anyAnswer = false;
        for (int h : d.hand) {
            const Cards suggestion = game.suggestionFor(d.hand, {h}, table);
            const Cards answer = game.answerFor(d.hand, h, table);
            for (const Cards& found : {suggestion, answer}) {
                if (found.empty()) continue;
                EXPECT_TRUE(distinctCardsOf(found, d.hand)) << names(found) << " from " << names(d.hand);
                EXPECT_TRUE(contains(found, h) || (found.size() == 3 && isFourthOfItsRank(d.hand, h)))
                    << names(found) << " tapped " << cards::name(h);
                if (!game.mayRefuse(table)) {
                    EXPECT_TRUE(game.checkFightCards(found, table)) << names(found) << " on " << names(table);
                }
            }
            anyAnswer = anyAnswer || !answer.empty();
        }
        const bool pass = game.showArrowBoLuot(cards::hand(names(d.hand)), table) == shedding::Arrow::kOverPass;
        EXPECT_EQ(pass, !anyAnswer) << names(d.hand) << " against " << names(table);
        if (::testing::Test::HasFailure()) return answered;
        answered += anyAnswer;
    }
    return answered;
}

bool tienLenNeverRefuses(const Cards&) { return false; }

// Sam raises sets its throw check refuses in two cases kept as they are: any four of a kind against a four of
// a kind, and straights against a straight topped by a two (A-2-3, 2-3-4, ...), which the finder reads in
// the two-to-ace order.
bool samMayRefuse(const Cards& table) {
    const int type = sam::getPackCardType(table);
    return type == sam::kFourOfAKind ||
           (type == sam::kStraight && std::any_of(table.begin(), table.end(), shedding::isTwo));
}

Cards demLaInTurn(const Cards& hand, const Cards& selection, const Cards& tableSet) {
    return tienlen::dem_la::suggestionFor(hand, selection, tableSet, true).cards;
}

// The dem la table offers any four of a kind against a four of a kind.
bool demLaMayRefuse(const Cards& table) { return tienlen::getPackCardType(table) == tienlen::kFourOfAKind; }

TEST(RandomHands, SuggestionsAreThrowsOfHandCards) {
    const Game games[] = {
        {true, 13, tienlen::suggestionFor, tienlen::answerFor, tienlen::checkFightCards, tienlen::showArrowBoLuot,
         tienLenNeverRefuses},
        {true, 13, demLaInTurn, tienlen::dem_la::answerFor, tienlen::checkFightCards, tienlen::dem_la::showArrowBoLuot,
         demLaMayRefuse},
        {false, 10, sam::suggestionFor, sam::answerFor, sam::checkFightCards, sam::showArrowBoLuot, samMayRefuse},
    };
    unsigned seed = 2101;
    for (const Game& game : games) {
        SCOPED_TRACE(seed);
        const int answered = playRandomDeals(game, seed++);
        // Both outcomes occur often enough for the checks to mean something.
        EXPECT_GT(answered, kDeals / 10);
        EXPECT_LT(answered, kDeals - kDeals / 10);
    }
}

TEST(RandomHands, TienLenTapRaisesOnlySuggestedCards) {
    std::mt19937 rng(2102);
    for (int i = 0; i < kDeals; ++i) {
        const Deal d = deal(rng, 13);
        const Cards table = tableSet(rng, d.rest, true);
        for (int h : d.hand) {
            const shedding::Hand hand = handWithSelected(d.hand, h);
            const Cards suggestion = tienlen::suggestionFor(d.hand, {h}, table);
            for (int raised : tienlen::showSuggestFight(hand, table).raise) {
                ASSERT_TRUE(contains(suggestion, raised) && raised != h) << cards::name(raised);
            }
            for (int lowered : tienlen::optimizeSuggestFight(hand, table, h)) ASSERT_TRUE(contains(d.hand, lowered));
        }
    }
}

}  // namespace
