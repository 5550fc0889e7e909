#pragma once

#include <memory>

class connection_object;

// Edits of the cached cash-out history ("histories", a list of entries named by their "code") by the
// single entries the server sends back.
namespace cashout_history {

// A cancelled request: the first entry with the same code is taken out and `entry` appended at the end.
// False, and the history unchanged, when the history has no list or no entry of that code.
bool moveToEnd(connection_object& history, const std::shared_ptr<connection_object>& entry);
// Any other answer: the entry with the same code is taken out and `entry` put first; a history without a
// list gets a list of `entry` alone.
void putFirst(connection_object& history, const std::shared_ptr<connection_object>& entry);

}  // namespace cashout_history
