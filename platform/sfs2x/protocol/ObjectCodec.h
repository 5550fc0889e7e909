#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "sfs2x/ISFSObject.h"

namespace Sfs2X {
namespace Protocol {

// Objects and arrays nest at most this deep; the outermost object is level 1. Deeper input is a protocol
// error on the way in and an encoding error on the way out (which also stops an object that holds itself).
constexpr int kMaxNestingDepth = 32;

// One decoded message holds at most this many values in all, whatever their nesting, so a small payload
// of NULL elements cannot make the decoder allocate without bound.
constexpr std::size_t kMaxValuesPerObject = 1u << 20;

// Decodes one serialised object that fills exactly `size` bytes. On any fault (a length or count beyond the
// bytes that remain, an unknown or unsupported type id, a BOOL other than 0 or 1, nesting beyond the cap,
// bytes left over) returns null and sets `error` to a description that carries no value.
boost::shared_ptr<ISFSObject> DecodeObject(const std::uint8_t* data, std::size_t size, std::string& error);

// Appends the encoding of `object` to `out`. Fails (returning false, `out` unchanged) when a string, key,
// array or object is longer than its length field can express, or when nesting exceeds the cap.
bool EncodeObject(const ISFSObject& object, std::vector<std::uint8_t>& out, std::string& error);

}  // namespace Protocol
}  // namespace Sfs2X
