/*
 * Defines the shared table state, starting with no own seat and no banker.
 */
#include "2_games/xocdia/XDConfig.h"

namespace XDConfig {

int32_t __MY_INDEX__ = -1;
int32_t __MASTER_INDEX__ = -1;
int32_t __ROOM_STAKES__ = 0;
std::array<engine::Vec2, 9> __POSITION__{};
std::string __XD_FIRST_RESULT__;
int32_t __BET_AMOUNT__ = 0;

}  // namespace XDConfig
