#include "2_lobby/raw_string.h"

#include "5_services/Utils.h"

namespace raw_string {

// The entries themselves are written by the build (raw_string_table.cpp).

std::string text(const std::string& entry) {
    return Utils::outputString(entry.c_str(), static_cast<unsigned>(entry.size()));
}

}  // namespace raw_string
