// Writes the seed corpora of the fuzz targets: valid inputs that each target's mutations start from.
//   fuzz_seeds DIR   ->  DIR/<target>/<seed files>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ImageBytes.h"
#include "ServerCodeRows.h"
#include "4_net/Connector.h"
#include "sfs2x/SFSObject.h"
#include "sfs2x/protocol/Message.h"
#include "sfs2x/protocol/ObjectCodec.h"
#include "sfs2x/protocol/Packet.h"

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

namespace {

// Makes the folder with its parents if needed and replaces a file of the same name, so a second
// run overwrites the seeds of the first. Binary mode keeps newline bytes from being translated.
void write(const fs::path& folder, const std::string& name, const Bytes& bytes) {
    fs::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                         static_cast<std::streamsize>(bytes.size()));
}

// Copies the characters unchanged, without a terminating zero.
Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Length, code, the way the rest is carried (see ReceivePathFuzzer.cpp), the rest.
Bytes receiveInput(const std::string& code, unsigned char mode, const Bytes& rest) {
    // The code's length must fit one byte, since the cast keeps only the low eight bits. Code "pm"
    // with mode 0 gives 02 70 6d 00, then the rest.
    Bytes input{static_cast<unsigned char>(code.size())};
    input.insert(input.end(), code.begin(), code.end());
    input.push_back(mode);
    input.insert(input.end(), rest.begin(), rest.end());
    return input;
}

void receivePathSeeds(const fs::path& folder) {
    // One counter runs through both kinds of seed, so with nothing skipped the names go object-0,
    // packet-1, object-2.
    int n = 0;
    std::string error;
    for (const auto& rows : {dispatchtest::everyServerCode(), dispatchtest::conditionalRows()}) {
        for (const auto& row : rows) {
            // A longer code gets neither an object nor a packet seed, which keeps the length byte
            // within 0 to 15.
            if (row.code.size() > 15) continue;
            const auto params = Connector::convertConnectionObjectToSFSObject(row.params());
            std::vector<std::uint8_t> encoded;
            // Parameters that cannot be encoded end the row before anything is written. If only
            // the message fails further down, the object seed already stands.
            if (!Sfs2X::Protocol::EncodeObject(*params, encoded, error)) continue;
            write(folder, "object-" + std::to_string(n++), receiveInput(row.code, 0, encoded));

            // The same response as a packet off the socket.
            auto envelope = Sfs2X::SFSObject::NewInstance();
            // The code travels inside the packet here, under "c" beside its parameters under "p",
            // and not in front of it as in the object seed.
            envelope->PutUtfString("c", row.code);
            envelope->PutSFSObject("p", params);
            Sfs2X::Protocol::Message message;
            message.controller = Sfs2X::Protocol::kExtensionController;
            message.action = Sfs2X::Protocol::kActionCallExtension;
            message.params = envelope;
            std::vector<std::uint8_t> payload, stream;
            if (!Sfs2X::Protocol::EncodeMessage(message, payload, error)) continue;
            Sfs2X::Protocol::AppendPacket(payload, Sfs2X::Protocol::kNoCompression, stream);
            // With an empty code the input starts 00 05, and the framed packet follows directly.
            write(folder, "packet-" + std::to_string(n++), receiveInput("", 5, stream));
        }
    }
}

void plistSeeds(const fs::path& folder) {
    write(folder, "every-type", text(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>s</key><string>chữ &amp; số</string><key>i</key><integer>-42</integer><key>r</key><real>2.5</real>
<key>t</key><true/><key>f</key><false/><key>d</key><date>2026-12-27T10:00:00Z</date>
<key>b</key><data>AAEC</data><key>a</key><array><string>x</string><dict/></array>
</dict></plist>)"));
    write(folder, "frames", text(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict><key>a.png</key><dict>
<key>frame</key><string>{{0,0},{10,12}}</string><key>rotated</key><false/>
<key>sourceSize</key><string>{10,12}</string></dict></dict>
<key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>)"));
}

void imageSeeds(const fs::path& folder) {
    // pngBytes gets a path inside this folder and runs before the body of write, which would
    // otherwise be the first to make the folder.
    fs::create_directories(folder);
    write(folder, "png", testsupport::pngBytes(5, 3, (folder / "png").string()));
    write(folder, "jpeg", testsupport::jpegBytes(16, 8));
    write(folder, "webp", testsupport::webpBytes(5, 3));
}

void cardSeeds(const fs::path& folder) {
    // The literals are split after the escape because a hex escape takes every hex digit that
    // follows: unsplit, \x0d would swallow the 0 and the a of the hand as well.
    write(folder, "hand", text("\x0d" "0aAP5bQ"));
    write(folder, "deck", text("\x34" "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOP"));
}

// Trend payloads (5-bit sums, most significant bit first, the last byte padded with zeros): 12 and 4 in
// two bytes, and eight sums (a run of tài then xỉu) in five.
void diceSeeds(const fs::path& folder) {
    write(folder, "two-sums", Bytes{0x61, 0x00});
    // In bits this is 01100 four times, 00101 three times and 01010, so 12, 12, 12, 12, 5, 5, 5,
    // 10. Eight sums of five bits are exactly 40 bits and need no padding.
    write(folder, "eight-sums", Bytes{0x63, 0x18, 0xC2, 0x94, 0xAA});
}

// The decoder's number (0 bet list, 1 events, 2 own echo, 3 bytes), then the payload.
void xocDiaSeeds(const fs::path& folder) {
    write(folder, "bet-list", Bytes{0, 3, 2, 0x00, 0x52, 0x00, 0x09, 5, 1, 0x01, 0x03});
    write(folder, "events", Bytes{1, 0x13, 0x1a, 0x45, 0x22, 0x18, 0x26});
    write(folder, "echo", Bytes{2, 0x1a, 0x13, 0x11, 0x45});
    // The target decodes each byte after the first on its own; 0 and 6 lie just outside the
    // results 1 to 5.
    write(folder, "bytes", Bytes{3, 0, 1, 5, 6, 8, 9, 0xff});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds DIR\n");
        return 2;
    }
    const fs::path root = argv[1];
    receivePathSeeds(root / "receive_path_fuzzer");
    plistSeeds(root / "plist_fuzzer");
    imageSeeds(root / "image_fuzzer");
    cardSeeds(root / "card_string_fuzzer");
    diceSeeds(root / "taixiu_decoder_fuzzer");
    xocDiaSeeds(root / "xocdia_payload_fuzzer");
    // This seed and the next share a folder, so their names must differ or the second would
    // replace the first.
    write(root / "sfs2x_decoder_fuzzer", "example",
          Bytes{0x12, 0x00, 0x02, 0x00, 0x01, 0x69, 0x04, 0x00, 0x00, 0x00, 0x05, 0x00, 0x01,
                0x6f, 0x12, 0x00, 0x01, 0x00, 0x01, 0x78, 0x04, 0x00, 0x00, 0x00, 0x01});
    write(root / "sfs2x_decoder_fuzzer", "message",
          Bytes{0x80, 0x00, 0x19, 0x12, 0x00, 0x03, 0x00, 0x01, 0x61, 0x03, 0x00, 0x0d, 0x00, 0x01, 0x63,
                0x02, 0x01, 0x00, 0x01, 0x70, 0x12, 0x00, 0x01, 0x00, 0x01, 0x78, 0x01, 0x01});
    return 0;
}
