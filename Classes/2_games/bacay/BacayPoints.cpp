/*
 * Adds card values and keeps the units: ids 12, 25 and 9 make 30, shown as 10.
 */
#include "2_games/bacay/BacayPoints.h"

#include <algorithm>

namespace bacay_points {

int cardValue(int id) {
    if (id < 0 || id >= 52) return 0;
    return std::min(id % 13 + 1, 10);
}

int points(const std::vector<int>& ids) {
    int sum = 0;
    for (int id : ids) sum += cardValue(id);
    const int units = sum % 10;
    return units == 0 ? 10 : units;
}

}  // namespace bacay_points
