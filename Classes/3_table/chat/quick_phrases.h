#pragma once

#include <string>
#include <vector>

// The quick phrases of a table's chat: the game's list from the server (config_chat), topped up with the
// built-in phrases to 20. A server list of 20 or more is used whole.
namespace quick_phrases {

constexpr std::size_t kListSize = 20;

const std::vector<std::string>& builtIn();
// The server's list for a game type; empty for a type without one.
const std::vector<std::string>& fromServer(int gameType);
std::vector<std::string> forGame(int gameType);

}  // namespace quick_phrases
