#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

namespace Sfs2X {

// The value of a BYTE_ARRAY: a plain buffer of bytes (protobuf payloads travel this way).
class ByteArray {
public:
    ByteArray() : bytes_(boost::make_shared<std::vector<std::uint8_t>>()) {}
    explicit ByteArray(std::vector<std::uint8_t> bytes)
        : bytes_(boost::make_shared<std::vector<std::uint8_t>>(std::move(bytes))) {}
    explicit ByteArray(boost::shared_ptr<std::vector<std::uint8_t>> bytes)
        : bytes_(bytes ? bytes : boost::make_shared<std::vector<std::uint8_t>>()) {}

    boost::shared_ptr<std::vector<std::uint8_t>> Bytes() const { return bytes_; }
    std::size_t Length() const { return bytes_->size(); }

private:
    boost::shared_ptr<std::vector<std::uint8_t>> bytes_;
};

}  // namespace Sfs2X
