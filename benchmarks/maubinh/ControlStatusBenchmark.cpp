// controlStatusMe on the own-hand layer, as it runs after every drop and chi swap while the player
// arranges: the arrangement's status and the warning sprites it updates; and one drop (swapCard), which
// also reclassifies a chi and relabels the chi panel.
#include <benchmark/benchmark.h>

#include <string>

#include "ReadableCards.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "2_games/maubinh/MBCardCommon.h"
#include "2_games/maubinh/MBConfig.h"

namespace {

engine::RefPtr<MBCardCommon> arrangingLayer(const char* hand) {
    MBConfig::__MY_INDEX__ = 0;
    engine::RefPtr<MBCardCommon> layer(MBCardCommon::createCardCommon());
    layer->showMyCards(cards::wire(hand), 50);
    engine::AutoreleasePool::getInstance()->clear();
    return layer;
}

void statusOf(benchmark::State& state, const char* hand) {
    const auto layer = arrangingLayer(hand);
    for (auto _ : state) layer->controlStatusMe();
}

void BM_ControlStatusMeValid(benchmark::State& state) { statusOf(state, "9s 9h 9d 2c 4s 5s 5h Kd Qc 7s Ah 3d 8c"); }
BENCHMARK(BM_ControlStatusMeValid);

void BM_ControlStatusMeBinhLung(benchmark::State& state) {
    statusOf(state, "5s 5h Kd Qc 7s 9s 9h 9d 2c 4s Ah 3d 8c");
}
BENCHMARK(BM_ControlStatusMeBinhLung);

void BM_ControlStatusMeSpecial(benchmark::State& state) {
    statusOf(state, "2s 3h 4d 5c 6s 2h 3d 4c 5s 6h Qd Kc As");
}
BENCHMARK(BM_ControlStatusMeSpecial);

void BM_SwapCard(benchmark::State& state) {
    const auto layer = arrangingLayer("9s 9h 9d 2c 4s 5s 5h Kd Qc 7s Ah 3d 8c");
    const int a = cards::id("4s"), b = cards::id("7s");
    for (auto _ : state) {
        layer->swapCard(a, b);
        engine::AutoreleasePool::getInstance()->clear();
    }
}
BENCHMARK(BM_SwapCard);

}  // namespace
