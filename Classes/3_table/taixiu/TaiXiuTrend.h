#pragma once

#include <cstdint>
#include <vector>

// The trend chart ("soi cầu") of the dice sums of recent matches: the payload's 5-bit groups, the
// columns of runs and where each sum is drawn on the board.
namespace tx_trend {

// The sums in order: the bytes read as one bit string (most significant bit first), 5 bits a sum; a group
// outside 3..18 (such as the zero bits that pad the last byte) is dropped with a log line, and fewer than
// 5 bits left at the end are ignored.
std::vector<int> sums(const std::vector<uint8_t>& payload);

bool isTai(int sum);

// The sums split into columns: a change of side starts a column; a run longer than 6 goes on with a
// column of its own for each further sum.
using Column = std::vector<int>;
std::vector<Column> columns(const std::vector<int>& sums);

// A drawn cell: the column on the board (0 the first drawn) and the row (0 at the top).
struct Cell {
    int sum;
    int column;
    int row;
};
constexpr int kDrawnColumns = 15;
constexpr int kColumnHeight = 6;
constexpr int kTailRow = 5;
// The cells of the last 15 columns. A column after the first drawn one stands on the bottom row when it
// goes on the run of the previous column (same side as its last sum) and that column is full or the
// column holds one sum.
std::vector<Cell> cells(const std::vector<Column>& columns);

}  // namespace tx_trend
