// The consumption step over a queue that holds many entries no live consumer takes: one scan that stops at
// the first accepted entry, then the removal that moves the later ones down; and the pump's trim of such a
// queue once a frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "4_net/GameTransition.h"
#include "engine/base/AutoreleasePool.h"
#include "5_services/Response.h"
#include "5_services/ResponseQueue.h"
#include "7_wire/connection_object.h"

namespace {

void queue(const std::string& cmd) {
    GameTransition::getInstance()->addResponse(Response::create(cmd, std::make_shared<connection_object>()));
}

// Each code its own: the queue keeps only a few untaken entries of one code.
std::string distinctCode(const char* prefix, int n) {
    return prefix + std::to_string(n);
}

// `range(0)` unclaimed entries in front, then one that the consumer takes; it is put back after each take.
void BM_TakeBehindUnclaimedEntries(benchmark::State& state) {
    GameTransition* hub = GameTransition::getInstance();
    for (int i = 0; i < state.range(0); ++i) queue(distinctCode("unclaimed", i));
    const auto accept = [](const char* cmd, std::shared_ptr<connection_object>) {
        return cmd[0] == 't';  // "taken"
    };
    for (auto _ : state) {
        state.PauseTiming();
        engine::AutoreleasePool::getInstance()->clear();
        queue("taken");
        state.ResumeTiming();
        benchmark::DoNotOptimize(hub->consumeResponse(accept));
    }
    while (hub->consumeResponse([](const char*, std::shared_ptr<connection_object>) { return true; })) {
    }
    engine::AutoreleasePool::getInstance()->clear();
}
BENCHMARK(BM_TakeBehindUnclaimedEntries)->Arg(0)->Arg(100)->Arg(10000);

// The oldest entry taken from the front of a long queue: the removal moves every later entry.
void BM_TakeFrontOfLongQueue(benchmark::State& state) {
    GameTransition* hub = GameTransition::getInstance();
    int pushed = 0;
    for (; pushed < state.range(0); ++pushed) queue(distinctCode("x", pushed));
    const auto acceptAll = [](const char*, std::shared_ptr<connection_object>) { return true; };
    for (auto _ : state) {
        state.PauseTiming();
        engine::AutoreleasePool::getInstance()->clear();
        queue(distinctCode("x", pushed++));
        state.ResumeTiming();
        benchmark::DoNotOptimize(hub->consumeResponse(acceptAll));
    }
    while (hub->consumeResponse(acceptAll)) {
    }
    engine::AutoreleasePool::getInstance()->clear();
}
BENCHMARK(BM_TakeFrontOfLongQueue)->Arg(100)->Arg(10000);

// The pump's trim once a frame over `range(0)` waiting entries of 40 codes, each code at its cap of untaken
// entries or below it, with one consumer that passes over all of them: nothing is cut, every entry is judged.
void BM_TrimAFrameAtTheCap(benchmark::State& state) {
    ResponseQueue queue;
    for (int i = 0; i < state.range(0); ++i) {
        queue.add(Response::create(distinctCode("c", i % 40), std::make_shared<connection_object>()));
    }
    engine::AutoreleasePool::getInstance()->clear();
    const auto declineAll = [](const char*, std::shared_ptr<connection_object>) { return false; };
    for (auto _ : state) {
        queue.consume(declineAll);
        queue.trim(1.0f / 60);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TrimAFrameAtTheCap)->Arg(100)->Arg(1280);

// A table working through a backlog of `range(0)` bet echoes with dice results among them and 32 in front
// of it: each take also counts the dice results behind it as declined, a pass over the whole backlog.
void BM_TakeFromABacklogBehindDeclinedEntries(benchmark::State& state) {
    ResponseQueue queue;
    for (int i = 0; i < 32; ++i) queue.add(Response::create("tx", std::make_shared<connection_object>()));
    for (int i = 0; i < state.range(0); ++i) {
        queue.add(Response::create(i % 10 == 0 ? "tx" : "5c", std::make_shared<connection_object>()));
    }
    engine::AutoreleasePool::getInstance()->clear();
    const auto table = [](const char* cmd, std::shared_ptr<connection_object>) { return cmd[0] == '5'; };
    for (auto _ : state) {
        state.PauseTiming();
        queue.add(Response::create("5c", std::make_shared<connection_object>()));
        engine::AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
        benchmark::DoNotOptimize(queue.consume(table));
    }
}
BENCHMARK(BM_TakeFromABacklogBehindDeclinedEntries)->Arg(100)->Arg(4000);

}  // namespace
