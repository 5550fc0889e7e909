/*
 * Copies the "receipts" array of a message into plain Receipt values, up to a fixed cap.
 */
#include "3_table/receipts.h"

#include "engine/base/Log.h"
#include "7_wire/connection_object.h"

namespace table_receipts {

std::vector<Receipt> read(const connection_object& obj) {
    std::vector<Receipt> out;
    const auto entries = obj.getObjectArray("receipts");
    for (const auto& entry : *entries) {
        if (!entry) continue;
        // Tested after the null check, so null entries take no room; a seventeenth real entry logs
        // once and ends the loop.
        if (out.size() == kMaxReceipts) {
            engine::log("receipts cut at %zu", kMaxReceipts);
            break;
        }
        out.push_back({entry->getInt("userId"), entry->getLong("gold"), entry->getLong("goldAmount")});
    }
    return out;
}

}  // namespace table_receipts
