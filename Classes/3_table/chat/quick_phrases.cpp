/*
 * Picks the server's phrase list by game type and fills a copy of it from a fixed list, in order,
 * until it holds kListSize phrases.
 */
#include "3_table/chat/quick_phrases.h"

#include "6_state/config_chat.h"

namespace quick_phrases {

const std::vector<std::string>& builtIn() {
    // The list is built on the first call and lives until the program ends, so the returned
    // reference stays valid. Its 20 entries match kListSize: a shorter list would leave a game
    // without server phrases below the full size.
    static const std::vector<std::string> phrases = {
        "Dám ra chơi bàn to hơn ko?",
        "Tao không đau đâu. Ahuhu",
        "Cho con chó cắn 1 cái",
        "Thua đi cưng",
        "Bài mày đẹp thôi. Đánh thì ngu",
        "Anh về trước nhé",
        "Đi ăn cơm đi rồi vào đánh tiếp",
        "Đánh thì đánh không thì cút",
        "Nhanh lên đồ con lợn",
        "Tạo lại sợ mày quá cơ",
        "Đỡ nè",
        "Ăn thì ăn cmm đi",
        "Tất tay luôn không",
        "Ăn chốt nè",
        "Lên!",
        "Mưa rơi trên cuộc tình",
        "Con lạc đà bị lạc trên xa mạc",
        "I love you. Pặc pặc",
        "Kiss me",
        "Chào cưng",
    };
    return phrases;
}

const std::vector<std::string>& fromServer(int gameType) {
    // The function returns references, so the empty result needs an object that outlives the call.
    static const std::vector<std::string> none;
    switch (gameType) {
        case 1: return config_chat::phomChatList;
        case 2: return config_chat::tlmnChatList;
        case 3: return config_chat::bacayChatList;
        case 4: return config_chat::samChatList;
        case 5: return config_chat::tldlChatList;
        case 8: return config_chat::liengChatList;
        case 9: return config_chat::xocdiaChatList;
        case 11: return config_chat::binhChatList;
        default: return none;
    }
}

std::vector<std::string> forGame(int gameType) {
    std::vector<std::string> phrases = fromServer(gameType);
    // A server list of 15 gains the first five built-in phrases, and an empty one gains all 20.
    // Repeats are not filtered out.
    for (std::size_t i = 0; phrases.size() < kListSize && i < builtIn().size(); ++i)
        phrases.push_back(builtIn()[i]);
    return phrases;
}

}  // namespace quick_phrases
