/*
 * Frames payloads for a byte stream and takes them apart again. A packet is one header byte of
 * flags, a big-endian length of two or four bytes, then the body, which may be a zlib stream.
 * AppendPacket writes that form. On the reading side Feed buffers bytes as they arrive and Next
 * cuts out at most one packet a call, so it has to be called again until it stops returning
 * kPacket. Both share buffer_, the mark consumed_ for the part already handed out, and error_,
 * whose being non-empty is the failed state.
 */
#include "sfs2x/protocol/Packet.h"

#include <zlib.h>

namespace Sfs2X {
namespace Protocol {
namespace {

bool Deflate(const std::vector<std::uint8_t>& input, std::vector<std::uint8_t>& out) {
    // compressBound gives the worst-case size, so compress has room even for data that does not
    // shrink. length goes in as the capacity and comes back as the size written, hence the second
    // resize.
    uLongf length = compressBound(static_cast<uLong>(input.size()));
    out.resize(length);
    if (compress(out.data(), &length, input.data(), static_cast<uLong>(input.size())) != Z_OK) return false;
    out.resize(length);
    return true;
}

}  // namespace

void AppendPacket(const std::vector<std::uint8_t>& payload, std::size_t compressAbove,
                  std::vector<std::uint8_t>& out) {
    std::uint8_t header = kFlagBinary;
    const std::vector<std::uint8_t>* body = &payload;
    std::vector<std::uint8_t> compressed;
    // A payload exactly as long as the threshold goes out raw. So does one that fails to deflate
    // or does not get smaller, since body and header are changed only inside this branch.
    if (compressAbove != kNoCompression && payload.size() > compressAbove && Deflate(payload, compressed) &&
        compressed.size() < payload.size()) {
        header |= kFlagCompressed;
        body = &compressed;
    }
    const std::size_t length = body->size();
    // The length is that of the body as sent: 70000 bytes deflated to 300 take the short form, 01
    // 2C. 65535 still fits two bytes; 65536 becomes 00 01 00 00.
    if (length > 0xFFFF) {
        header |= kFlagBigSized;
        out.push_back(header);
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<std::uint8_t>(length >> shift));
    } else {
        out.push_back(header);
        out.push_back(static_cast<std::uint8_t>(length >> 8));
        out.push_back(static_cast<std::uint8_t>(length));
    }
    out.insert(out.end(), body->begin(), body->end());
}

// On failure `out` may still hold the part inflated so far, so use it only after true.
bool Inflate(const std::uint8_t* data, std::size_t size, std::size_t limit, std::vector<std::uint8_t>& out,
             std::string& error) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        error = "zlib cannot start";
        return false;
    }
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    out.clear();
    std::uint8_t chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = sizeof chunk - stream.avail_out;
        if (status != Z_OK && status != Z_STREAM_END) break;
        // Checked before the append, so `out` never exceeds the limit. With a limit of 20000 a
        // first full chunk of 16384 is kept, and a second one would make 32768 and is refused.
        if (out.size() + produced > limit) {
            inflateEnd(&stream);
            error = "compressed payload inflates beyond the maximum message size";
            return false;
        }
        out.insert(out.end(), chunk, chunk + produced);
        if (status == Z_OK && produced == 0 && stream.avail_in == 0) break;  // input ended mid-stream
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        error = "compressed payload is broken or incomplete";
        return false;
    }
    // The input must be exactly one stream: avail_in counts what zlib left unread after the
    // stream's end.
    if (stream.avail_in != 0) {
        error = "bytes left over after the compressed payload";
        return false;
    }
    return true;
}

void PacketReader::Feed(const std::uint8_t* data, std::size_t size) {
    if (!error_.empty()) return;
    // Once everything has been handed out the buffer can restart at zero without moving any bytes.
    if (consumed_ > 0 && consumed_ == buffer_.size()) {
        buffer_.clear();
        consumed_ = 0;
    }
    buffer_.insert(buffer_.end(), data, data + size);
}

// The message must not be empty, because error_ doubles as the failed flag. Clearing buffer_
// invalidates pointers into it, so Next returns straight after calling this.
PacketReader::Status PacketReader::Fail(std::string what) {
    error_ = std::move(what);
    buffer_.clear();
    consumed_ = 0;
    return Status::kError;
}

// Every kNeedMore return leaves consumed_ alone, so the next call parses the same header again
// with more bytes behind it.
PacketReader::Status PacketReader::Next(std::vector<std::uint8_t>& payload) {
    if (!error_.empty()) return Status::kError;
    const std::size_t available = buffer_.size() - consumed_;
    if (available < 1) return Status::kNeedMore;
    const std::uint8_t* start = buffer_.data() + consumed_;
    const std::uint8_t header = start[0];
    if (!(header & kFlagBinary)) return Fail("packet header without the binary flag");
    if (header & (kFlagEncrypted | kFlagBlueBoxed)) return Fail("encrypted or blue-boxed packet");
    if (header & ~(kFlagBinary | kFlagCompressed | kFlagBigSized))
        return Fail("packet header with unknown flags");
    const std::size_t lengthBytes = (header & kFlagBigSized) ? 4 : 2;
    if (available < 1 + lengthBytes) return Status::kNeedMore;
    std::size_t length = 0;
    for (std::size_t i = 0; i < lengthBytes; ++i) length = (length << 8) | start[1 + i];
    if (length == 0) return Fail("packet of length 0");
    // Tested before waiting for the body, so an oversized packet fails on its header alone instead
    // of being buffered first.
    if (length > maxMessageSize_) {
        return Fail("packet length " + std::to_string(length) + " above the maximum " +
                    std::to_string(maxMessageSize_));
    }
    if (available < 1 + lengthBytes + length) return Status::kNeedMore;
    const std::uint8_t* body = start + 1 + lengthBytes;
    if (header & kFlagCompressed) {
        std::string error;
        if (!Inflate(body, length, maxMessageSize_, payload, error)) return Fail(error);
    } else {
        payload.assign(body, body + length);
    }
    consumed_ += 1 + lengthBytes + length;
    // Keep the buffer from growing without bound while a peer streams many packets.
    if (consumed_ > (64u << 10) && consumed_ * 2 > buffer_.size()) {
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(consumed_));
        consumed_ = 0;
    }
    return Status::kPacket;
}

}  // namespace Protocol
}  // namespace Sfs2X
