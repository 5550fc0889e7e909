// Refuses to run the wire-message classes on a protobuf runtime older than the headers they were compiled
// with. The check runs while this library loads, before the generated files register themselves (they use
// initialisation priority 102); a mismatch stops the process inside the runtime with its own message.
#include <google/protobuf/stubs/common.h>

namespace {

struct ProtobufRuntimeCheck {
    ProtobufRuntimeCheck() { GOOGLE_PROTOBUF_VERIFY_VERSION; }
};

__attribute__((init_priority(101))) const ProtobufRuntimeCheck protobufRuntimeCheck;

}  // namespace
