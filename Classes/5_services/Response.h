#pragma once

#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "7_wire/connection_object.h"

// One entry of the response queue: a command code (a server's or a local event's) and its content.
// Reference-counted; the queue retains it, and a consumer that takes it over retains it in turn.
class Response : public engine::Ref {
public:
    // A new autoreleased response; null only when memory runs out. A null `obj` is replaced by an empty
    // object, so consumers can always read `obj`.
    static Response* create(const std::string& cmd, std::shared_ptr<connection_object> obj);

    bool init(const std::string& cmd, std::shared_ptr<connection_object> obj);

    std::string cmd;
    std::shared_ptr<connection_object> obj;
};
