#pragma once
// The requests of the Xoc dia table, sent to the table's room.

namespace XDNet {

// "5a": one byte chip * 8 + door under the empty key.
void sendBet(int chip, int door);
void sendBetReset();      // "5b"
void sendSellOdd();       // "5e"
void sendSellEven();      // "5f"
void sendDefyAll();       // "5g"
void sendEnterMaster();   // "5h"
void sendCancelMaster();  // "5n"

}  // namespace XDNet
