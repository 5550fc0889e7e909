#pragma once

#include <string>
#include <vector>

// The quick-chat phrases of each game, replaced whole by each entry of the chat-phrase message "p6".
namespace config_chat {

extern std::vector<std::string> phomChatList;    // game 1
extern std::vector<std::string> tlmnChatList;    // game 2
extern std::vector<std::string> tldlChatList;    // game 2
extern std::vector<std::string> bacayChatList;   // game 3
extern std::vector<std::string> samChatList;     // game 4
extern std::vector<std::string> liengChatList;   // game 8
extern std::vector<std::string> xocdiaChatList;  // game 9
extern std::vector<std::string> binhChatList;    // game 11

}  // namespace config_chat
