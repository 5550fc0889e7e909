#pragma once

#include <cstdint>

// The table the user joined, set from the room-join response "rj"; nothing resets it when the table is left.
namespace room_info {

extern int roomId;  // the room of in-room requests
extern int gameType;
extern int roomNumber;
extern int roomType;
extern int roomState;  // kept by the table screens
extern int64_t gold;   // money: 64-bit

}  // namespace room_info
