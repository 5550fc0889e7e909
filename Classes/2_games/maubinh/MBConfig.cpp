/*
 * Defines the table's globals, starting as a watcher without a bet.
 */
#include "2_games/maubinh/MBConfig.h"

namespace MBConfig {

int32_t __MY_INDEX__ = -1;
std::array<engine::Vec2, 4> __POSITION__{};
float __TIME_COMPARE__ = 4.0f;
int32_t __BET_AMOUNT__ = 0;

}  // namespace MBConfig
