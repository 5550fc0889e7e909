// The status of the own arrangement, evaluated after every drag and swap while the player arranges: a
// valid arrangement (both chi comparisons run), a binh lung one (the first comparison fails) and a special
// hand (found before any comparison), and one status step over random arrangements of a fixed seed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "ReadableCards.h"
#include "2_games/maubinh/MBHandRules.h"

namespace {

void statusOf(benchmark::State& state, const char* arrangement) {
    const std::vector<int> cards = cards::ids(arrangement);
    for (auto _ : state) benchmark::DoNotOptimize(MBHandRules::arrangementStatus(cards));
}

void BM_StatusValid(benchmark::State& state) { statusOf(state, "9s 9h 9d 2c 4s 5s 5h Kd Qc 7s Ah 3d 8c"); }
BENCHMARK(BM_StatusValid);

void BM_StatusBinhLung(benchmark::State& state) { statusOf(state, "5s 5h Kd Qc 7s 9s 9h 9d 2c 4s Ah 3d 8c"); }
BENCHMARK(BM_StatusBinhLung);

void BM_StatusSpecial(benchmark::State& state) { statusOf(state, "2s 3h 4d 5c 6s 2h 3d 4c 5s 6h Qd Kc As"); }
BENCHMARK(BM_StatusSpecial);

void BM_StatusRandomDeals(benchmark::State& state) {
    std::mt19937 random(26);
    std::vector<int> deck(52);
    std::iota(deck.begin(), deck.end(), 0);
    std::vector<std::vector<int>> hands(256);
    for (auto& hand : hands) {
        std::shuffle(deck.begin(), deck.end(), random);
        hand.assign(deck.begin(), deck.begin() + 13);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MBHandRules::arrangementStatus(hands[next]));
        next = (next + 1) % hands.size();
    }
}
BENCHMARK(BM_StatusRandomDeals);

}  // namespace
