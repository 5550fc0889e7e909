// Dispatching one extension response to the queue: a four-seat Tien len room state (parse and flatten), a
// signal, and a code at the far end of the table; each queued response is taken off again.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "4_net/GameTransition.h"
#include "engine/base/AutoreleasePool.h"
#include "4_net/ExtensionDispatcher.h"
#include "7_wire/connection_object.h"
#include "7_wire/wire_messages.h"

namespace {

// Builds the parameters once for the whole run, so filling and serialising the message stay
// outside the timed loop, while the dispatcher still has to parse the same bytes on each pass.
std::shared_ptr<connection_object> roomStateParams() {
    wire::PB_TLMN_RoomState state;
    state.set_state(2);
    state.set_onhandcards("0123456789abc");
    state.set_lastthrowncards("3aB");
    for (int seat = 0; seat < 4; ++seat) {
        auto* position = state.add_positions();
        position->set_position(seat);
        position->set_userid(100000 + seat);
        position->set_username("người chơi " + std::to_string(seat));
        // The amounts run from 1234567890123 for seat 0 to 4938271560492 for seat 3, beyond 32
        // bits, so they are encoded as long varints.
        position->set_gold(1234567890123LL * (seat + 1));
        position->set_avatar("https://127.0.0.1/avatars/" + std::to_string(seat) + ".png");
        state.add_readyplayers(seat);
    }
    const std::string bytes = state.SerializeAsString();
    auto params = std::make_shared<connection_object>();
    // The serialised message is binary and may contain zero bytes, so it is copied by its full
    // length into a byte vector and stored as a byte array, not as text.
    params->put("m", std::vector<uint8_t>(bytes.begin(), bytes.end()),
                connection_data_wrapper::TYPE_BYTE_ARRAY);
    return params;
}

void dispatchAndTake(benchmark::State& state, const std::string& cmd,
                     const std::shared_ptr<connection_object>& params) {
    // The hub is the shared instance, so whatever one benchmark left queued would be met by the
    // next.
    GameTransition* transition = GameTransition::getInstance();
    const auto takeAll = [](const char*, std::shared_ptr<connection_object>) { return true; };
    for (auto _ : state) {
        dispatchExtensionResponse(cmd, params);
        // Taking the entry off again in the same pass keeps the queue from growing with the
        // iteration count, which would make later passes slower than early ones. This cost is part
        // of the measured time.
        transition->consumeResponse(takeAll);
        // No director loop runs here to drain the pool, so objects released into it would pile up
        // for the whole run.
        engine::AutoreleasePool::getInstance()->clear();
    }
}

void BM_RoomState(benchmark::State& state) {
    dispatchAndTake(state, "0", roomStateParams());
}
BENCHMARK(BM_RoomState);

void BM_Signal(benchmark::State& state) {
    dispatchAndTake(state, "3n", std::make_shared<connection_object>());
}
BENCHMARK(BM_Signal);

void BM_LastCodeOfTheTable(benchmark::State& state) {
    auto params = std::make_shared<connection_object>();
    params->putByte("", 3);
    dispatchAndTake(state, "3p", params);
}
BENCHMARK(BM_LastCodeOfTheTable);

}  // namespace
