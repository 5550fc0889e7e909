// libFuzzer target of the property-list reader: any bytes give a value or Null, never a crash.
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/files/PlistReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::readPlist(reinterpret_cast<const char*>(data), size, "fuzz");
    return 0;
}
