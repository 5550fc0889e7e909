/*
 * Defines the joined table's shared values, all -1 before the first join.
 */
#include "6_state/room_info.h"

namespace room_info {

int roomId = -1;
int gameType = -1;
int roomNumber = -1;
int roomType = -1;
int roomState = -1;
int64_t gold = -1;

}  // namespace room_info
