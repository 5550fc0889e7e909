#pragma once
// The rules of a Xoc dia match as plain data: chip values, what each result shows and pays, the result
// history string and the choice of chips that a refund takes back.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace xd_outcome {

// Stake units of a chip kind: 1, 5, 10, 20 for kinds 1..4; any other kind counts as 1.
int chipMultiplier(int chip);

// Result r (1..5, the number of red coins + 1): which of the four coins show red, in coin order.
std::array<bool, 4> redCoins(int result);
// The doors that win on result r.
std::vector<int> winningDoors(int result);
// The three-character history code of result r ("001" .. "101"); empty for any other r.
std::string historyCode(int result);

// The history string of a room state's result value: its binary digits, most significant first,
// padded at the front to a multiple of three; 0 gives "".
std::string convertToBase(int64_t value);

constexpr std::size_t kHistoryLimit = 78;
// The history as drawn: over the limit, the oldest match (the last three characters) goes.
std::string trimHistory(const std::string& history);
// The matches to draw, oldest first: the number of red coins of each group of three counted from the
// end; a group that is no result is left out.
std::vector<int> historyMatches(const std::string& history);

// A refund of `units` on a door holding chips of these values: the indices of the chips it takes back,
// highest value first, each taken while it still fits in what is left.
std::vector<std::size_t> refundChips(const std::vector<int>& values, int64_t units);

}  // namespace xd_outcome
