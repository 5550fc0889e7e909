#pragma once

#include <cstdint>
#include <string>

namespace Sfs2X {

// A room of the server, known by its id and name.
class Room {
public:
    virtual ~Room() = default;
    virtual std::int32_t Id() const = 0;
    virtual const std::string& Name() const = 0;
};

}  // namespace Sfs2X
