/*
 * Updates the cached cash-out list with a single entry from the server. Both edits copy the list
 * out of the history, change the copy and store it back under the same key, so the history changes
 * only at the final put. Entries are matched by "code", and null entries in the list are passed
 * over.
 */
#include "2_lobby/responses/cashout_history.h"

#include <algorithm>

#include "2_lobby/responses/tree_reading.h"
#include "7_wire/connection_object.h"

namespace cashout_history {

namespace {

constexpr const char* kList = "histories";

connection_object::object_list::iterator findCode(connection_object::object_list& list,
                                                  const std::string& code) {
    return std::find_if(list.begin(), list.end(), [&code](const std::shared_ptr<connection_object>& item) {
        return item && *item->getString("code") == code;
    });
}

bool hasList(const connection_object& history) {
    const auto value = history.get(kList);
    return value && value->code == connection_data_wrapper::TYPE_OBJECT_ARRAY;
}

}  // namespace

bool moveToEnd(connection_object& history, const std::shared_ptr<connection_object>& entry) {
    // The list's presence and type are tested first because the next line dereferences it.
    if (!entry || !hasList(history)) return false;
    connection_object::object_list list = *history.getObjectArray(kList);
    auto found = findCode(list, *entry->getString("code"));
    if (found == list.end()) return false;
    list.erase(found);
    // With codes A, B, C, an entry for B gives A, C, B; the stored entry is the new one, not the
    // one erased.
    list.push_back(entry);
    history.putObjArray(kList, list);
    return true;
}

void putFirst(connection_object& history, const std::shared_ptr<connection_object>& entry) {
    if (!entry) return;
    connection_object::object_list list;
    if (hasList(history)) {
        list = *history.getObjectArray(kList);
        auto found = findCode(list, *entry->getString("code"));
        // Only the first match is erased. With codes A, B, C, an entry for B gives B, A, C, and an
        // unknown D gives D, A, B, C.
        if (found != list.end()) list.erase(found);
    }
    list.insert(list.begin(), entry);
    history.putObjArray(kList, list);
}

}  // namespace cashout_history
