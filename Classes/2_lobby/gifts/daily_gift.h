#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "7_wire/connection_object.h"

// The daily gift as the server pushes it: the gold of each day of the calendar, the current day (0-based)
// and a message. The current day is only compared with a cell's day: a day outside the calendar lights every
// cell before it and puts the star nowhere.
namespace daily_gift {

constexpr float kCellWidth = 203;
constexpr float kCellHeight = 237;
constexpr std::size_t kMaxDays = 62;

struct Gift {
    std::vector<int32_t> rewards;
    int32_t dayNumber = 0;
    std::string message;
};

// The payload read; "rewards" of another type count as none, more than kMaxDays are dropped.
Gift read(const connection_object& pushed);

// A cell of day k is lit when k <= dayNumber and carries the star when k == dayNumber.
bool lit(int day, int32_t dayNumber);
bool starred(int day, int32_t dayNumber);
// The centre x of day k's cell of n in a view of width `viewWidth`: left to right from the view's start
// when the cells are wider than it, else centred.
float cellX(int day, int count, float viewWidth);
// The day's picture: "ngay1.png" .. "ngay5.png", and "ngay5.png" for every later day.
std::string dayPicture(int day);

}  // namespace daily_gift
