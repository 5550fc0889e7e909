#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "localserver/Scenario.h"

namespace localserver {

// Why an encoder refused its text: what is wrong, and the line of the text it is on (counted from 1,
// 0 when the fault has no line). The parser turns that line into the scenario file's line.
struct PayloadError {
    std::string message;
    int line = 0;
};

// Turns the text of a byte payload into bytes: `BYTE_ARRAY <encoder> [<name>] "<text>"` or
// `... [<name>] { <text> }`. `name` is the optional word after the encoder (the message name of a
// protobuf encoder); `text` is the string, or the block's text verbatim. "hex" is built in; the protobuf
// text-format encoder `proto` comes from localserver/ProtoTextEncoder.h.
using PayloadEncoder = std::function<bool(const std::string& name, const std::string& text,
                                          std::vector<std::uint8_t>& out, PayloadError& error)>;

struct ParseOptions {
    std::map<std::string, PayloadEncoder> encoders;
    // Folder against which `file "<path>"` sources are read; the scenario file's own folder when loaded.
    std::string baseDirectory = ".";
};

// Parses a scenario in the text format of tools/localserver/README.md. On an error returns false with
// `error` naming the line.
bool ParseScenario(const std::string& text, const ParseOptions& options, Scenario& scenario,
                   std::string& error);
bool LoadScenario(const std::string& path, ParseOptions options, Scenario& scenario, std::string& error);

// One typed value in the same syntax (for example `INT 5` or `SFS_OBJECT { a: BOOL true }`).
boost::shared_ptr<Sfs2X::SFSDataWrapper> ParseValue(const std::string& text, std::string& error);

}  // namespace localserver
