#pragma once

#include <cstdint>
#include <optional>
#include <string>

class connection_object;

// The server metadata document: the game server's address, the forgotten-password SMS, the support
// contacts, a maintenance notice and a version-update offer. The body is untrusted: a body that does not
// parse gives what was read before the error, and an address is taken only when it names a real server.
namespace server_metadata {

struct VersionUpdate {
    std::string message;
    std::string url;
    bool forced = false;
};

struct Contents {
    // The game server, set only when the body names one: a non-zero IPv4 address and a port of 1..65535.
    std::optional<std::string> host;
    int port = 0;
    std::optional<std::string> maintenance;
    std::optional<VersionUpdate> update;
    std::string forgetPasswordShortcode;
    std::string forgetPasswordCommand;
    std::string phone;
    // The support page: the body's, or the given default when the body has none.
    std::string supportPage;
    // The page id after the messenger prefix, when the support page starts with that prefix.
    std::optional<std::string> pageId;
};

// The four bytes of the 32-bit address, highest first, as "a.b.c.d" (each 0..255).
std::string dottedAddress(int32_t ip);

// Reads the flattened document. `defaultSupportPage` stands in for an empty support page; `messengerPrefix`
// is the link prefix that the page id follows.
Contents read(const connection_object& tree, const std::string& defaultSupportPage,
              const std::string& messengerPrefix);
// Parses the body bytes (all of them, zero bytes included) and reads them.
Contents readBody(const std::string& body, const std::string& defaultSupportPage,
                  const std::string& messengerPrefix);

// Writes the values to game_config: the SMS and support texts always, the page id when there is one, the
// server address and port only when the document named a server.
void store(const Contents& contents);

}  // namespace server_metadata
