/*
 * Holds a room's id and name, both set at construction and read through const accessors.
 */
#pragma once

#include "sfs2x/Room.h"

namespace Sfs2X {

class SFSRoom : public Room {
public:
    SFSRoom(std::int32_t id, std::string name) : id_(id), name_(std::move(name)) {}

    std::int32_t Id() const override { return id_; }
    const std::string& Name() const override { return name_; }

private:
    std::int32_t id_;
    std::string name_;
};

}  // namespace Sfs2X
