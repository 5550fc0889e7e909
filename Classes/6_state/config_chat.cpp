/*
 * Holds the storage for the quick-chat phrase lists that the header only declares; each list
 * starts out empty.
 */
#include "6_state/config_chat.h"

namespace config_chat {

std::vector<std::string> phomChatList;
std::vector<std::string> tlmnChatList;
std::vector<std::string> tldlChatList;
std::vector<std::string> bacayChatList;
std::vector<std::string> samChatList;
std::vector<std::string> liengChatList;
std::vector<std::string> xocdiaChatList;
std::vector<std::string> binhChatList;

}  // namespace config_chat
