/*
 * Turns the pushed daily gift into a Gift with bounded days, and answers what the calendar drawing
 * asks about each day's cell: whether it is lit or starred, where it goes and which picture it
 * shows.
 */
#include "2_lobby/gifts/daily_gift.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace daily_gift {

Gift read(const connection_object& pushed) {
    Gift gift;
    const auto rewards = pushed.get("rewards");
    const auto list = rewards ? rewards->as<std::vector<int32_t>>() : nullptr;
    if (list) {
        gift.rewards = *list;
        if (gift.rewards.size() > kMaxDays) {
            engine::log("daily gift: %zu days, only the first %zu shown", gift.rewards.size(), kMaxDays);
            gift.rewards.resize(kMaxDays);
        }
    } else if (rewards) {
        engine::log("daily gift: \"rewards\" is not a list of integers, no days shown");
    }
    gift.dayNumber = pushed.getInt("dayNumber");
    gift.message = *pushed.getString("message");
    return gift;
}

bool lit(int day, int32_t dayNumber) {
    return day <= dayNumber;
}

bool starred(int day, int32_t dayNumber) {
    return day == dayNumber;
}

// Days count from 0. In a view 800 wide, 5 cells need 1015, so day 0 is at 101.5. Three cells fit:
// the integer count / 2 makes day 1 the middle, at 400, and day 0 is at 197. Two cells straddle
// the middle, at 298.5 and 501.5.
float cellX(int day, int count, float viewWidth) {
    if (count * kCellWidth > viewWidth) return (day + 0.5f) * kCellWidth;
    if (count % 2 == 1) return viewWidth / 2 + (day - count / 2) * kCellWidth;
    return viewWidth / 2 + (day - count / 2.0f + 0.5f) * kCellWidth;
}

std::string dayPicture(int day) {
    return "ngay" + std::to_string(std::min(day + 1, 5)) + ".png";
}

}  // namespace daily_gift
