// What one tap on a card of a full hand costs: the lowering, the suggestion and both arrow placements the
// table runs on every touch, against each kind of table set.

#include <benchmark/benchmark.h>

#include "ReadableCards.h"
#include "2_games/sam/SamRules.h"
#include "2_games/sam/SamSuggestions.h"
#include "2_games/tienlen/TienLenRules.h"
#include "2_games/tienlen/TienLenSuggestions.h"

namespace {

// The name becomes the last part of the benchmark's name, and the table is card text for
// cards::ids. Both point to string literals, so copies of this struct stay valid for the whole
// run.
struct TableKind {
    const char* name;
    const char* table;
};

// A full Tien len hand that answers most tables in some way, and the tables it is tapped against.
constexpr const char* kTienLenHand = "3s 3h 4s 4h 4d 4c 5s 5h 6d 6c 8s Kh 2d";
// Each entry becomes one benchmark. A set has to be a combination that tienlen::getPackCardType
// accepts, otherwise tapEveryCard reports an error in place of a time.
constexpr TableKind kTienLenTables[] = {
    {"lead", ""},
    {"single", "7d"},
    {"single_two", "2s"},
    {"pair", "7c 7d"},
    {"pair_of_twos", "2s 2c"},
    {"triple", "7s 7c 7d"},
    {"three_twos", "2s 2c 2d"},
    {"straight3", "9s 10h Jd"},
    {"straight5", "7s 8d 9c 10h Jc"},
    {"straight8", "7s 8c 9h 10d Jd Qc Ks Ah"},
    {"four_of_a_kind", "9s 9c 9d 9h"},
    {"three_pairs", "9s 9c 10d 10h Js Jc"},
    {"four_pairs", "9s 9c 10d 10h Js Jc Qd Qh"},
};

// Sam: ten cards.
constexpr const char* kSamHand = "3s 3h 4d 5c 6s 8s 8h 8d 8c Kh";
// The sets are judged by Sam's own rules, so this list can hold "As 2c 3d", a straight that starts
// with a low ace.
constexpr TableKind kSamTables[] = {
    {"lead", ""},
    {"single", "7d"},
    {"single_two", "2s"},
    {"pair", "7c 7d"},
    {"triple", "7s 7c 7d"},
    {"straight3", "9s 10h Jd"},
    {"straight5", "9s 10d Jh Qc Kd"},
    {"ace_low_straight", "As 2c 3d"},
    {"four_of_a_kind", "9s 9c 9d 9h"},
};

// The last field of each entry is true for the tapped card alone. An id that is not in the hand
// would leave no card selected.
shedding::Hand handTapped(const std::vector<int>& cards, int tapped) {
    shedding::Hand hand;
    for (int id : cards) hand.push_back({id, true, id == tapped});
    return hand;
}

// Each iteration taps every card of the hand in turn (nothing else selected) and runs the whole touch.
template <typename Touch>
void tapEveryCard(benchmark::State& state, const char* handText, const char* tableText, int (*packType)(std::vector<int>),
                  Touch touch) {
    const std::vector<int> cards = cards::ids(handText);
    const std::vector<int> table = cards::ids(tableText);
    // A misspelt set would otherwise be timed as a table nobody can meet. The lead case has no set
    // to classify and passes over this test.
    if (!table.empty() && packType(table) == shedding::kInvalid) {
        state.SkipWithError("the table set is not a combination of the game");
        return;
    }
    // One hand per possible tap is made ahead, 13 for Tien len and 10 for Sam, so that building
    // them is not timed. hands[i] is the hand in which cards[i] is tapped, and the loop below
    // relies on that shared index.
    std::vector<shedding::Hand> hands;
    for (int id : cards) hands.push_back(handTapped(cards, id));
    for (auto _ : state) {
        for (std::size_t i = 0; i < cards.size(); ++i) touch(hands[i], table, cards[i]);
    }
    // An iteration covers the whole hand, so its time is that of 13 or 10 taps; counting items
    // gives a rate per tap that can be compared between the two games.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(cards.size()));
    state.SetLabel("per item: one tap");
}

// The results go through DoNotOptimize because nothing else reads them, and the compiler could
// otherwise drop the work.
void tienLenTouch(const shedding::Hand& hand, const std::vector<int>& table, int tapped) {
    benchmark::DoNotOptimize(tienlen::optimizeSuggestFight(hand, table, tapped));
    benchmark::DoNotOptimize(tienlen::showSuggestFight(hand, table));
    benchmark::DoNotOptimize(tienlen::showArrowFight(hand, table));
    benchmark::DoNotOptimize(tienlen::showArrowBoLuot(hand, table));
}

void samTouch(const shedding::Hand& hand, const std::vector<int>& table, int tapped) {
    benchmark::DoNotOptimize(sam::optimizeSuggestFight(hand, table, tapped));
    benchmark::DoNotOptimize(sam::showSuggestFight(hand, table, true));
    benchmark::DoNotOptimize(sam::showArrowFight(hand, table, true));
    benchmark::DoNotOptimize(sam::showArrowBoLuot(hand, table));
}

// The initialiser registers the benchmarks during static initialisation, before main runs them;
// the bool exists only to give the lambda something to initialise. The two lists yield 13 + 9 = 22
// benchmarks, with names such as "TienLenTap/pair".
const bool kRegistered = [] {
    for (const TableKind& kind : kTienLenTables) {
        benchmark::RegisterBenchmark((std::string("TienLenTap/") + kind.name).c_str(),
                                     [kind](benchmark::State& state) {
                                         tapEveryCard(state, kTienLenHand, kind.table, tienlen::getPackCardType, tienLenTouch);
                                     });
    }
    for (const TableKind& kind : kSamTables) {
        benchmark::RegisterBenchmark((std::string("SamTap/") + kind.name).c_str(), [kind](benchmark::State& state) {
            // Hand, classifier and touch function must all belong to the same game, since
            // tapEveryCard cannot tell them apart by type.
            tapEveryCard(state, kSamHand, kind.table, sam::getPackCardType, samTouch);
        });
    }
    return true;
}();

}  // namespace
