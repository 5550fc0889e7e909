#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <google/protobuf/message.h>

#include "7_wire/connection_object.h"

// Every message flattener, reachable by its message for tests that walk the whole family.
struct Flattener {
    const char* name;
    std::function<std::shared_ptr<connection_object>(const google::protobuf::Message&)> flatten;
    const google::protobuf::Message* prototype;
};

const std::vector<Flattener>& flattenerFamily();
