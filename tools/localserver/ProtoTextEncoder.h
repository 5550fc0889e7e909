#pragma once

#include <string>
#include <vector>

#include "localserver/ScenarioParser.h"

namespace google::protobuf {
class DescriptorPool;
}  // namespace google::protobuf

namespace localserver {

// The `proto` payload encoder: `BYTE_ARRAY proto <Message> { <text format> }` parses the block as protobuf
// text format of the named message and gives the message's serialised bytes. <Message> is a full name
// (`v2.game.message.protobuf.ingame.tlmn.PB_TLMN_ThrowCards`) or a bare one (`PB_TLMN_ThrowCards`) when
// exactly one of `files` declares it. The messages are those of `files` in `pool`, which must outlive the
// encoder.
PayloadEncoder MakeProtoTextEncoder(const google::protobuf::DescriptorPool& pool,
                                    const std::vector<std::string>& files);

// The encoder over the game's wire schemas (Classes/ProtoMessages), registered with the protobuf runtime.
PayloadEncoder WireSchemaEncoder();

// Scenario parse options with WireSchemaEncoder() as `proto`: what the program and the tests load
// scenario files with.
ParseOptions ProtoParseOptions();

}  // namespace localserver
