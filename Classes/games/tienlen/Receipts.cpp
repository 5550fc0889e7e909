/*
 * Applies the gold changes that the server reports to the seats at the table and to the player's
 * stored balance. Balances change at once, while the floating amount of each seat is scheduled on
 * the runner node, with a delay that depends on how many messages this object has handled before.
 */
#include "games/tienlen/Receipts.h"

#include <cstdint>

#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/node/Node.h"
#include "lobby/user_info.h"
#include "net/connection_object.h"
#include "table/seat/UserInfo.h"

namespace shedding {
namespace {

constexpr int kSeats = 4;
// No more receipts than two for every seat.
constexpr std::size_t kMostReceipts = 2 * kSeats;

}  // namespace

void Receipts::show(engine::Node* runner, const connection_object& obj, const std::function<UserInfo*(int)>& seatOf) {
    // Calls alternate between the two delays: the first, third and fifth wait 0.8 seconds, the
    // second and fourth do not wait. The counter advances even when the message holds no receipts.
    const float delay = received_++ % 2 == 0 ? 0.8f : 0.0f;
    std::size_t count = 0;
    const auto receipts = obj.getObjectArray("receipts");
    for (const auto& receipt : *receipts) {
        if (!receipt) continue;
        // The test reads the count before raising it, so eight receipts are handled and the ninth
        // ends the loop. Null entries are skipped earlier and do not count.
        if (count++ == kMostReceipts) {
            engine::log("table: receipts cut at %d", static_cast<int>(kMostReceipts));
            break;
        }
        const int userId = receipt->getInt("userId");
        const int64_t gold = receipt->getLong("gold");
        const int64_t amount = receipt->getLong("goldAmount");
        for (int position = 0; position < kSeats; ++position) {
            UserInfo* seat = seatOf(position);
            if (!seat || !seat->getIsPlaying() || seat->getUserId() != userId) continue;
            seat->updateMoney(gold);
            // The seat is looked up again when the delay ends, not captured as a pointer, because
            // the player may have left by then and the old pointer may no longer be valid.
            runner->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                                       engine::CallFunc::create([seatOf, position, amount] {
                                                           if (UserInfo* now = seatOf(position)) now->showGoldRs(amount);
                                                       })));
        }
        // This stands outside the seat loop, so the player's own balance is updated even when no
        // playing seat matched.
        if (userId == user_info::userId) user_info::gold = gold;
    }
}

}  // namespace shedding
