#pragma once
// Every server code with a representative payload, and the tree the dispatcher must queue for it; shared by
// the dispatcher's table test and the seeds of the receive path's fuzzer.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "7_wire/connection_object.h"

namespace dispatchtest {

using Tree = std::shared_ptr<connection_object>;

// One server response and what it must queue: `expected` null means nothing.
struct Row {
    std::string code;
    std::function<Tree()> params;
    std::function<Tree()> expected;
};

// The 118 server codes, each with a payload of its kind present.
std::vector<Row> everyServerCode();
// The rows whose payload is missing, of another type, or chosen by a condition of the code.
std::vector<Row> conditionalRows();

// An empty tree, and trees of one entry.
Tree tree();
Tree withBytes(const std::string& key, const std::vector<uint8_t>& bytes);
Tree withByte(const std::string& key, uint8_t byte);
Tree withString(const std::string& key, const std::string& text);
// The server's parameters, with values of several types, including one under the empty key.
Tree serverParameters();

}  // namespace dispatchtest
