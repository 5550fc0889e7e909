/*
 * Applies a match's end receipts to the seats: the new total is written at once, and the change is
 * shown by an action on the runner node. The message counter belongs to the object, so the same
 * Receipts has to serve successive messages for the delay to alternate.
 */
#include "3_table/shedding/Receipts.h"

#include <cstdint>

#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/node/Node.h"
#include "6_state/user_info.h"
#include "3_table/receipts.h"
#include "3_table/seat/UserInfo.h"

namespace shedding {
namespace {

constexpr int kSeats = 4;

}  // namespace

void Receipts::show(engine::Node* runner, const connection_object& obj, const std::function<UserInfo*(int)>& seatOf) {
    // The old count is tested, so 0 gives 0.8 s, 1 gives 0 and 2 gives 0.8 s; all receipts of one
    // message share the delay.
    const float delay = received_++ % 2 == 0 ? 0.8f : 0.0f;
    for (const table_receipts::Receipt& receipt : table_receipts::read(obj)) {
        const int userId = receipt.userId;
        const int64_t gold = receipt.gold;
        const int64_t amount = receipt.goldAmount;
        for (int position = 0; position < kSeats; ++position) {
            UserInfo* seat = seatOf(position);
            if (!seat || !seat->getIsPlaying() || seat->getUserId() != userId) continue;
            seat->updateMoney(gold);
            // The callback keeps the position and looks the seat up again, because the player may
            // leave during the delay.
            runner->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                                       engine::CallFunc::create([seatOf, position, amount] {
                                                           if (UserInfo* now = seatOf(position)) now->showGoldRs(amount);
                                                       })));
        }
        // This stands outside the seat loop, so the own gold is set even when no playing seat
        // matches.
        if (userId == user_info::userId) user_info::gold = gold;
    }
}

}  // namespace shedding
