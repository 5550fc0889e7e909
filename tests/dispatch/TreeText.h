#pragma once

#include <string>

#include "7_wire/connection_object.h"

namespace dispatchtest {

// A tree as one line of text, keys sorted, every value with its type code, so that two trees are equal
// exactly when their texts are and a failing comparison shows where they differ:
// {"a"=0:5,"o"=8:{"b"=7:"x"},"l"=13:[1,2]}
std::string treeText(const connection_object& tree);

}  // namespace dispatchtest
