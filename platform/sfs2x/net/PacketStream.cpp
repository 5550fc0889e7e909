/*
 * Moves protocol messages over a socket through two buffers. ReadAvailable feeds received bytes to
 * reader_, from which NextMessage takes one decoded message at a time. QueueMessage and QueueBytes
 * append to writeBuffer_, and WritePending sends from writePos_ onwards. The caller polls the
 * socket and repeats the calls, as each does only what is possible now.
 */
#include "sfs2x/net/PacketStream.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Sfs2X {
namespace Net {

PacketStream::ReadStatus PacketStream::ReadAvailable(std::string& error) {
    std::uint8_t chunk[65536];
    // At most this many chunks per call, so that the messages read are handled before more is buffered.
    for (int chunks = 0; chunks < 16;) {
        // The socket has to be non-blocking: after an exactly full chunk the loop reads again,
        // perhaps with nothing there. A shorter read is taken as the end of the available data.
        // The cap is 16 * 65536 = 1048576 bytes, and poll reports the rest again.
        const ssize_t count = ::recv(fd_.get(), chunk, sizeof chunk, 0);
        if (count > 0) {
            reader_.Feed(chunk, static_cast<std::size_t>(count));
            if (static_cast<std::size_t>(count) < sizeof chunk) return ReadStatus::kOk;
            ++chunks;
            continue;
        }
        if (count == 0) return ReadStatus::kClosed;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return ReadStatus::kOk;
        error = std::string("recv: ") + std::strerror(errno);
        return ReadStatus::kError;
    }
    return ReadStatus::kOk;
}

// False with `failed` unset only means that the next packet is incomplete.
bool PacketStream::NextMessage(Protocol::Message& message, bool& failed, std::string& error) {
    failed = false;
    std::vector<std::uint8_t> payload;
    switch (reader_.Next(payload)) {
        case Protocol::PacketReader::Status::kNeedMore:
            return false;
        case Protocol::PacketReader::Status::kError:
            failed = true;
            error = reader_.error();
            return false;
        case Protocol::PacketReader::Status::kPacket:
            break;
    }
    if (!Protocol::DecodeMessage(payload, message, error)) {
        failed = true;
        return false;
    }
    return true;
}

bool PacketStream::QueueMessage(const Protocol::Message& message, std::size_t compressAbove,
                                std::size_t maxSize, std::string& error) {
    std::vector<std::uint8_t> payload;
    if (!Protocol::EncodeMessage(message, payload, error)) return false;
    // The limit applies to the encoded payload before AppendPacket may compress it.
    if (payload.size() > maxSize) {
        error = "message of " + std::to_string(payload.size()) + " bytes exceeds the maximum " +
                std::to_string(maxSize);
        return false;
    }
    // Space is reclaimed only when everything was sent, so unsent bytes never move to a wrong
    // position.
    if (writePos_ == writeBuffer_.size()) {
        writeBuffer_.clear();
        writePos_ = 0;
    }
    Protocol::AppendPacket(payload, compressAbove, writeBuffer_);
    return true;
}

void PacketStream::QueueBytes(const std::vector<std::uint8_t>& bytes) {
    if (writePos_ == writeBuffer_.size()) {
        writeBuffer_.clear();
        writePos_ = 0;
    }
    writeBuffer_.insert(writeBuffer_.end(), bytes.begin(), bytes.end());
}

bool PacketStream::WritePending(std::string& error) {
    while (writePos_ < writeBuffer_.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a
        // SIGPIPE that could end the process.
        const ssize_t count =
            ::send(fd_.get(), writeBuffer_.data() + writePos_, writeBuffer_.size() - writePos_, MSG_NOSIGNAL);
        if (count > 0) {
            writePos_ += static_cast<std::size_t>(count);
            continue;
        }
        if (count < 0 && errno == EINTR) continue;
        // A full socket buffer is no failure: the rest stays queued until poll reports POLLOUT.
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        error = std::string("send: ") + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace Net
}  // namespace Sfs2X
