#pragma once

#include <cstddef>
#include <string>

#include "engine/base/Value.h"

namespace engine {

// Reads an XML property list. dict gives a map, array a vector, string and date their text, data its
// decoded bytes as a string, integer an int (an unsigned, or a double, when it does not fit), real a double,
// true and false a bool. Texts keep their characters exactly (entities decoded, UTF-8 untouched).
// A malformed document gives Value::Null; a malformed entry inside a good document is dropped. Both are
// logged with `name`.
Value readPlist(const char* data, size_t size, const std::string& name);

}  // namespace engine
