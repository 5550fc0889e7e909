#pragma once
// The requests of a Mau binh hand, sent to the table's room.

#include <string>
#include <vector>

namespace MBNet {

// "ry": ready for the next match.
void sendReady();
// "6a": the arrangement under the empty key, 13 one-character card codes in arrangement order. Only an
// arrangement of 13 distinct valid cards is sent; returns whether it was.
bool sendDoneHand(const std::vector<int>& cards);
// "6b": the player arranges again after submitting.
void sendReArrangeCard();

// The wire text of an arrangement of 13 distinct valid cards; empty for anything else.
std::string arrangementText(const std::vector<int>& cards);

}  // namespace MBNet
