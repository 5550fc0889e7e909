#pragma once

#include <cstdint>
#include <vector>

#include <google/protobuf/message.h>

namespace dispatchtest {

// Gives every field of the message a value that differs from its default (64-bit fields beyond 32 bits,
// one element in each repeated field, nested messages filled two levels deep).
void fillMessage(google::protobuf::Message& message, int depth = 0);

// A filled message of type M.
template <typename M>
M filled() {
    M message;
    fillMessage(message);
    return message;
}

// The serialised bytes of a message, as the server sends them.
std::vector<uint8_t> wireBytes(const google::protobuf::Message& message);

}  // namespace dispatchtest
