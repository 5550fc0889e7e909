#pragma once
// The gold receipts ("$") every table takes: who, the gold they now hold and what the match won or lost them.

#include <cstddef>
#include <cstdint>
#include <vector>

class connection_object;

namespace table_receipts {

struct Receipt {
    int userId = 0;
    int64_t gold = 0;
    int64_t goldAmount = 0;
};

// More receipts than this in one list are dropped with a log line (a table seats five at the most).
constexpr std::size_t kMaxReceipts = 16;

// The receipts of a "$" message in the server's order; "sequence" is not read.
std::vector<Receipt> read(const connection_object& obj);

}  // namespace table_receipts
