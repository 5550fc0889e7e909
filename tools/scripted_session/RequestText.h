#pragma once

#include <optional>
#include <string>

namespace Sfs2X {
class ISFSObject;
class SFSDataWrapper;
}  // namespace Sfs2X

// Requests in words, for the trace and for expectations.
namespace scripted_session {

// Whether a parameter key carries a secret (a password, an access token, a session id): its value never
// appears in a trace. The login's "7" (password) and "6" (access token), and every key that names a
// password, token, session or "pw".
bool isSecretKey(const std::string& key);

// A short summary of a request's parameters: `key=value` pairs in key order, strings quoted and cut at
// 40 bytes, byte arrays and lists by their size, nested objects in braces, secrets as ***; at most
// `maxLength` characters.
std::string summarizeParams(const Sfs2X::ISFSObject& params, std::size_t maxLength = 160);

// The text of a plain value, for `key = value` expectations: strings as they are, numbers in decimal,
// booleans as true/false; nullopt for lists and objects.
std::optional<std::string> valueText(const Sfs2X::SFSDataWrapper& value);

}  // namespace scripted_session
