#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sfs2x/net/Socket.h"
#include "sfs2x/protocol/Message.h"
#include "sfs2x/protocol/Packet.h"

namespace Sfs2X {
namespace Net {

// Messages over one non-blocking socket: bytes read are framed into messages, messages to send are framed
// into a write buffer that drains as the socket accepts it. Used by one thread at a time.
class PacketStream {
public:
    enum class ReadStatus { kOk, kClosed, kError };

    explicit PacketStream(Fd fd) : fd_(std::move(fd)) {}

    int fd() const { return fd_.get(); }
    Protocol::PacketReader& reader() { return reader_; }

    // Reads what the socket has. kClosed when the peer closed its side, kError on a socket error.
    ReadStatus ReadAvailable(std::string& error);
    // The next complete message read; false when none is complete. A framing or decoding fault sets
    // `failed` and `error`: the connection is then to be closed.
    bool NextMessage(Protocol::Message& message, bool& failed, std::string& error);

    // Frames a message; false when its parameters cannot be encoded or it exceeds `maxSize`.
    bool QueueMessage(const Protocol::Message& message, std::size_t compressAbove, std::size_t maxSize,
                      std::string& error);
    // Adds bytes that are already framed.
    void QueueBytes(const std::vector<std::uint8_t>& bytes);
    bool HasPendingWrite() const { return writePos_ < writeBuffer_.size(); }
    std::size_t PendingWriteBytes() const { return writeBuffer_.size() - writePos_; }
    // Writes what the socket accepts; false on a socket error.
    bool WritePending(std::string& error);

private:
    Fd fd_;
    Protocol::PacketReader reader_;
    std::vector<std::uint8_t> writeBuffer_;
    std::size_t writePos_ = 0;
};

}  // namespace Net
}  // namespace Sfs2X
