#pragma once

#include <memory>
#include <string>
#include <vector>

#include "7_wire/connection_object.h"

// Presence tests of a received tree that also check the value's type: a key the server sent with another
// type counts as absent, so it never reads as a zero that overwrites a good value.
namespace tree_reading {

bool hasObject(const connection_object& tree, const std::string& key);
// An integer-like value (int32, bool, int16, byte or int64).
bool hasInteger(const connection_object& tree, const std::string& key);
bool hasString(const connection_object& tree, const std::string& key);
// The objects of an object list, null entries dropped, at most `cap` (the rest dropped with a log line);
// empty when absent or of another type.
std::vector<std::shared_ptr<connection_object>> objectList(const connection_object& tree, const std::string& key,
                                                           std::size_t cap);
// The strings of a string list; empty when absent or of another type.
std::vector<std::string> stringList(const connection_object& tree, const std::string& key);
// The numbers of an int32 list; empty when absent or of another type.
std::vector<int32_t> intList(const connection_object& tree, const std::string& key);

}  // namespace tree_reading
