#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Sfs2X {
namespace Protocol {

// Header byte flags of a packet.
constexpr std::uint8_t kFlagBinary = 0x80;
constexpr std::uint8_t kFlagEncrypted = 0x40;
constexpr std::uint8_t kFlagCompressed = 0x20;
constexpr std::uint8_t kFlagBlueBoxed = 0x10;
constexpr std::uint8_t kFlagBigSized = 0x08;

// The largest payload accepted until the peer announces its own maximum, and the ceiling on any maximum
// a peer announces.
constexpr std::size_t kDefaultMaxMessageSize = 1u << 20;
constexpr std::size_t kMaxMessageSizeCeiling = 16u << 20;

// Never compress: the threshold a client uses.
constexpr std::size_t kNoCompression = static_cast<std::size_t>(-1);

// Appends one packet carrying `payload`: zlib-compressed when it is longer than `compressAbove` (and the
// compressed form is smaller), big-sized when the length needs 32 bits.
void AppendPacket(const std::vector<std::uint8_t>& payload, std::size_t compressAbove,
                  std::vector<std::uint8_t>& out);

// Splits a byte stream into packet payloads, inflating compressed ones. Any fault of framing (a header
// without the binary flag or with the encrypted or blue-boxed flag, a length of zero or above the
// maximum, a payload that does not inflate or inflates beyond the maximum) is final: the reader stays
// failed and the connection is to be closed.
class PacketReader {
public:
    enum class Status { kNeedMore, kPacket, kError };

    explicit PacketReader(std::size_t maxMessageSize = kDefaultMaxMessageSize)
        : maxMessageSize_(maxMessageSize) {}

    void SetMaxMessageSize(std::size_t size) { maxMessageSize_ = size; }
    std::size_t MaxMessageSize() const { return maxMessageSize_; }

    void Feed(const std::uint8_t* data, std::size_t size);
    // The next complete payload, if one has arrived.
    Status Next(std::vector<std::uint8_t>& payload);
    const std::string& error() const { return error_; }

private:
    Status Fail(std::string what);

    std::size_t maxMessageSize_;
    std::vector<std::uint8_t> buffer_;
    std::size_t consumed_ = 0;
    std::string error_;
};

// Inflates an RFC 1950 stream into at most `limit` bytes; false when the stream is broken, incomplete,
// followed by more bytes, or would grow past the limit.
bool Inflate(const std::uint8_t* data, std::size_t size, std::size_t limit, std::vector<std::uint8_t>& out,
             std::string& error);

}  // namespace Protocol
}  // namespace Sfs2X
