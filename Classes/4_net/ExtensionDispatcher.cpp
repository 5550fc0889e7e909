#include "4_net/ExtensionDispatcher.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "4_net/GameTransition.h"
#include "engine/base/Log.h"
#include "5_services/Response.h"
#include "7_wire/connection_object.h"
#include "4_net/extcmd.h"
#include "7_wire/wire_messages.h"

namespace {

using W = connection_data_wrapper;
using Tree = std::shared_ptr<connection_object>;

// How a code carries its payload.
enum class Kind {
    Protobuf,        // a serialised message as a byte list under the payload key
    Parameters,      // the parameters themselves
    Signal,          // nothing: an empty object
    ByteList,        // the byte list under the empty key, moved to the route's key
    Byte,            // the byte under the empty key, moved to the route's key
    TransferAnswer,  // "tg": the receiver's name, or an error text made from bytes
};

// What a route does when its payload is missing (or of another type, which counts as missing).
enum class WhenAbsent {
    UseDefault,        // a message: the flattening of an empty message; a byte list: an empty list; a byte: 0
    QueueNothing,      // the response is dropped
    QueueEmptyObject,  // an empty object is queued
    QueueEmptyCards,   // an object whose only entry is "cards" = the empty string
};

// Parses `size` bytes as Message and flattens the message, also when the bytes parse only in part (the
// fields read before the fault are kept). `complete` tells whether the whole payload parsed.
using Decoder = Tree (*)(const uint8_t* data, int size, bool& complete);

template <typename Message, typename Serializer>
Tree decode(const uint8_t* data, int size, bool& complete) {
    Message parsed;
    complete = parsed.ParseFromArray(data, size);
    return Serializer().decodeProtoMessages(std::move(parsed));
}

struct Route {
    Kind kind;
    std::string key;  // the payload key (Protobuf), or the key the value is moved to (ByteList, Byte)
    WhenAbsent whenAbsent = WhenAbsent::UseDefault;
    Decoder decoder = nullptr;
};

template <typename Message, typename Serializer>
Route protobuf(const char* key, WhenAbsent whenAbsent = WhenAbsent::UseDefault) {
    return Route{Kind::Protobuf, key, whenAbsent, &decode<Message, Serializer>};
}

#define UNDER_M(Message) protobuf<Message, Message##Serializer>("m")
#define UNDER_EMPTY(Message) protobuf<Message, Message##Serializer>("")

using Routes = std::unordered_map<std::string, Route>;

void add(Routes& routes, const std::string& code, const Route& route) {
    if (!routes.emplace(code, route).second)
        engine::log("Dispatcher: code \"%s\" routed twice", code.c_str());
}

// The routes of the 118 server codes. Built on the first response, after the command globals exist.
Routes buildRoutes() {
    using namespace extcmd;
    using namespace wire;
    Routes r;
    r.reserve(128);

    // Protobuf under "m".
    add(r, __ER__, UNDER_M(PB_Error));
    add(r, __ADMIN_MESSAGE__, UNDER_M(PB_Error));
    add(r, __DAILY_GIFT__, UNDER_M(PB_DailyGift));
    add(r, __AUTH__, UNDER_M(PB_Auth_Response));
    add(r, __LEADBOARD__,
        protobuf<PB_LeaderBoardGoldCoin, PB_LeaderBoardGoldCoinSerializer>("m", WhenAbsent::QueueNothing));
    add(r, __CARD_CASHOUT__, UNDER_M(PB_LR_History));
    add(r, __CARD_CASHOUT_CANCEL__, UNDER_M(PB_LR_History));
    add(r, __CASHOUT_CONFIG__, UNDER_M(PB_LR_Config));
    add(r, __CASHOUT_HISTORIES__, UNDER_M(PB_LR_Histories));
    add(r, __TOPUP_CONFIG__, UNDER_M(PB_Push_TopupConfig));
    add(r, __TOPUP_HISTORY__, UNDER_M(PB_Topup));
    add(r, __MESSAGES__, UNDER_M(PB_Messages));
    add(r, __NEW_MESSAGE__, UNDER_M(PB_Messages));
    add(r, __ANNOUNCEMENTS__, UNDER_M(PB_Push_Announcements));
    add(r, __ROOM_JOIN__, UNDER_M(PB_RoomJoin));
    add(r, __ROOM_MESSAGE__, UNDER_M(PBPublicMessage));
    add(r, __FREECOIN_CF__, UNDER_M(PB_FreeCoinInfo));
    add(r, __CHAT_MESSAGE__, UNDER_M(PB_ChatMessages));
    add(r, __NEW_PLAYER__, UNDER_M(PBNewPlayer));
    add(r, __PLAYER_LEAVE__, UNDER_M(PBPlayerExit));
    add(r, __DOLA__, UNDER_M(PBReceiptList));
    add(r, __MB_READY__, UNDER_M(PBUserReady));
    for (const std::string* code : {&__RESTART__, &__PHOM_RESTART__, &__LIENG_RESTART__, &__SAM_RESTART__,
                                    &__MB_RESTART__, &__XD_RESTART__, &__BC_RESTART__}) {
        add(r, *code, UNDER_M(PBRestartGame));
    }
    add(r, __ROOM_STATE__, UNDER_M(PB_TLMN_RoomState));
    add(r, __DEAL_CARDS__, UNDER_M(PB_TLMN_DealCards));
    add(r, __GIVE_UP__, UNDER_M(PB_TLMN_GiveUp));
    add(r, __THROW_CARDS__, UNDER_M(PB_TLMN_ThrowCards));
    add(r, __GAME_FINISHED__, UNDER_M(PB_TLMN_Finish));
    add(r, __PHOM_ROOM_STATE__, UNDER_M(PB_Phom_RoomState));
    add(r, __PHOM_DEAL_CARDS__, UNDER_M(PB_Phom_DealCards));
    add(r, __PHOM_PICK_CARD__, UNDER_M(PB_Phom_PickCard));
    add(r, __PHOM_THROW_CARD__, UNDER_M(PB_Phom_ThrowCard));
    add(r, __PHOM_TAKE_CARD__, UNDER_M(PB_Phom_TakeCard));
    add(r, __PHOM_REVEAL__, UNDER_M(PB_Phom_Reveal));
    add(r, __PHOM_SEND_CARDS__, UNDER_M(PB_Phom_SendCard));
    add(r, __PHOM_FINISH__, UNDER_M(PB_Phom_Finish));
    add(r, __LIENG_ROOM_STATE__, UNDER_M(PB_Lieng_RoomState));
    add(r, __LIENG_DEAL_CARDS__, UNDER_M(PB_Lieng_DealCards));
    add(r, __LIENG_TO__, UNDER_M(PB_Lieng_Raise));
    add(r, __LIENG_THEO__, UNDER_M(PB_Lieng_Call));
    add(r, __LIENG_UP__, UNDER_M(PB_Lieng_Fold));
    add(r, __SAM_ROOM_STATE__, UNDER_M(PB_Sam_RoomState));
    add(r, __SAM_DEAL_CARD__,
        protobuf<PB_Sam_DealCards, PB_Sam_DealCardsSerializer>("m", WhenAbsent::QueueEmptyCards));
    add(r, __SAM_PLAYER_FIRST__, UNDER_M(PB_Sam_FirstPlayer));
    add(r, __SAM_ANNOUNCE__, UNDER_M(PB_Sam_Announce));
    add(r, __SAM_CANCEL__, UNDER_M(PB_Sam_Cancel));
    add(r, __SAM_THROW_CARDS__, UNDER_M(PB_Sam_ThrowCards));
    add(r, __SAM_GIVE_UP__, UNDER_M(PB_Sam_GiveUp));
    add(r, __SAM_FINISHED__, UNDER_M(PB_Sam_Finish));
    add(r, __BC_ROOM_STATE__, UNDER_M(PB_Bacay_RoomState));
    add(r, __BC_USER_BET__, UNDER_M(PB_Bacay_Bet));
    add(r, __BC_SELECT_MASTER__, UNDER_M(PB_Bacay_SelectChuong));
    add(r, __BC_NEW_MASTER__, UNDER_M(PB_Bacay_NewChuong));
    add(r, __BC_DEAL_CARD__, UNDER_M(PB_Bacay_DealCards));
    add(r, __BC_FINISH__, UNDER_M(PB_Bacay_Finish));
    add(r, __BC_REVEAL_ALL_CARD__, UNDER_M(PB_Bacay_Reveal));
    add(r, __BC_REVEAL_ONE__, UNDER_M(PB_Bacay_Reveal));
    add(r, __BC_INVITE_BODER__, UNDER_M(PB_Bacay_BienGioi));
    add(r, __BC_REPLY_BODER__, UNDER_M(PB_Bacay_BienGioi));

    // Protobuf under the empty key.
    add(r, __AGENCIES__, UNDER_EMPTY(PB_Agencies));
    add(r, __JAR_HISTORY__, UNDER_EMPTY(PB_Jar_Histories));
    add(r, __GAME_CONFIG__,
        protobuf<PB_ConfigGame, PB_ConfigGameSerializer>("", WhenAbsent::QueueEmptyObject));
    add(r, __TAI_XIU_JOIN__, UNDER_EMPTY(PB_TX_State));
    add(r, __TAI_XIU_UPDATE__, UNDER_EMPTY(PB_TX_State));
    add(r, __TAI_XIU_NEW_GAME__, UNDER_EMPTY(PB_TX_State));
    add(r, __TAI_XIU_BET__, UNDER_EMPTY(PB_TX_BetResult));
    add(r, __TAI_XIU_FINISH_GAME__, UNDER_EMPTY(PB_TX_Finish));
    add(r, __TAI_XIU_LOGS__, UNDER_EMPTY(PB_TX_Logs));
    add(r, __MB_ROOM_STATE__, UNDER_EMPTY(PB_MauBinh_RoomState));
    add(r, __MB_RESULT__, UNDER_EMPTY(PB_MauBinh_Result));
    add(r, __XD_ROOM_STATE__, UNDER_EMPTY(PB_OE_RoomState));
    add(r, __XD_USER_SITDOWN__, UNDER_EMPTY(PBPlayerPosition));

    // Protobuf under "c".
    add(r, __ROOM_SIZE__, protobuf<PBRoomList, PBRoomListSerializer>("c", WhenAbsent::QueueEmptyObject));

    // The parameters as they are.
    for (const std::string* code :
         {&__JAR_EXPLODED__, &__MESSAGE_SEEN__, &__MESSAGE_DELETE__, &__TAI_XIU_SOICAU__, &__MB_DEAL_CARD__,
          &__MB_DONE_HAND__, &__MB_UNDONE_HAND__}) {
        add(r, *code, Route{Kind::Parameters, ""});
    }

    // Signals.
    for (const std::string* code :
         {&__CHANGEPASS__, &__LOBBY_JOIN__, &__LEAVE_LOBBY__, &__START_COUNT__, &__END_COUNT__,
          &__ROOM_LEAVE_O__, &__ROOM_LEAVE_C__, &__MB__FINISH__, &__XD_GAME_START__, &__XD_BET_START__,
          &__XD_STOP_BET__, &__XD_SELL_EVEN__, &__XD_SELL_ODD__, &__XD_ALL_IN__, &__XD_MASTER_REQUEST__,
          &__XD_MASTER_CANCEL__, &__XD_NO_MASTER__, &__XD_GAME_END__, &__BC_GAME_START__}) {
        add(r, *code, Route{Kind::Signal, ""});
    }

    // One byte or byte list under the empty key, moved to a key of its game.
    for (const std::string* code :
         {&__XD_USER_BET__, &__XD_USER_BET_PREVIOUS__, &__XD_USER_BET_X2__, &__XD_UPDATE_BET__,
          &__XD_RETURN_BET__, &__XD_INVITE_BORDER__, &__XD_REPLY_BORDER__}) {
        add(r, *code, Route{Kind::ByteList, "xocdia"});
    }
    add(r, __XD_USER_BET_RESET__, Route{Kind::ByteList, "xocdia", WhenAbsent::QueueEmptyObject});
    add(r, __XD_NEW_MASTER__, Route{Kind::Byte, "xocdia", WhenAbsent::QueueEmptyObject});
    add(r, __XD_RESULT_MATCH__, Route{Kind::Byte, "xocdia", WhenAbsent::QueueEmptyObject});
    add(r, __BC_BET_START__, Route{Kind::Byte, "3cay"});
    add(r, __BC__CHICKEN__, Route{Kind::Byte, "3cay"});

    add(r, __TRANFER_GOLD__, Route{Kind::TransferAnswer, "", WhenAbsent::QueueNothing});
    return r;
}

#undef UNDER_M
#undef UNDER_EMPTY

const Routes& routes() {
    static const Routes table = buildRoutes();
    return table;
}

// The code as it may appear in a log line: at most 32 characters, anything unprintable escaped.
std::string printable(const std::string& text) {
    static const char digits[] = "0123456789abcdef";
    std::string shown;
    for (std::size_t i = 0; i < text.size() && i < 32; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\' && c != '"') {
            shown += static_cast<char>(c);
        } else {
            shown += "\\x";
            shown += digits[c >> 4];
            shown += digits[c & 0xf];
        }
    }
    if (text.size() > 32) shown += "...";
    return shown;
}

// Whether the parameters hold `key` with the type the code expects. A value of another type is logged and
// counts as missing, so it is never read as something it is not.
bool holds(const connection_object& params, const std::string& cmd, const std::string& key, W::type code) {
    auto entry = params.get(key);
    if (!entry) return false;
    if (entry->code == code) return true;
    engine::log("Dispatcher: \"%s\" carries type %d under \"%s\" where type %d belongs; read as absent",
                printable(cmd).c_str(), static_cast<int>(entry->code), printable(key).c_str(),
                static_cast<int>(code));
    return false;
}

Tree emptyCards() {
    auto tree = std::make_shared<connection_object>();
    tree->putString("cards", "");
    return tree;
}

// The tree of a route whose payload is missing; null when nothing is to be queued.
Tree treeWhenAbsent(WhenAbsent whenAbsent) {
    switch (whenAbsent) {
        case WhenAbsent::QueueEmptyObject:
            return std::make_shared<connection_object>();
        case WhenAbsent::QueueEmptyCards:
            return emptyCards();
        case WhenAbsent::QueueNothing:
        case WhenAbsent::UseDefault:
            break;
    }
    return nullptr;
}

Tree decodeProtobuf(const std::string& cmd, const Route& route, const connection_object& params) {
    static const std::vector<uint8_t> none;
    const bool present = holds(params, cmd, route.key, W::TYPE_BYTE_ARRAY);
    if (!present && route.whenAbsent != WhenAbsent::UseDefault) return treeWhenAbsent(route.whenAbsent);
    const std::shared_ptr<std::vector<uint8_t>> bytes = present ? params.getByteArray(route.key) : nullptr;
    const std::vector<uint8_t>& payload = bytes ? *bytes : none;
    if (payload.size() > static_cast<std::size_t>(INT_MAX)) {
        engine::log("Dispatcher: \"%s\" payload of %zu bytes is too large; dropped", printable(cmd).c_str(),
                    payload.size());
        return nullptr;
    }
    bool complete = false;
    Tree tree = route.decoder(payload.data(), static_cast<int>(payload.size()), complete);
    if (!complete) {
        engine::log(
            "Dispatcher: \"%s\" payload of %zu bytes did not parse completely; queued with the fields "
            "read before the fault",
            printable(cmd).c_str(), payload.size());
    }
    return tree;
}

// The byte list (T a list of bytes) or byte (T a byte) under the empty key, put again under the route's key.
template <typename T>
Tree moveValue(const std::string& cmd, const Route& route, const connection_object& params, W::type code) {
    const bool present = holds(params, cmd, "", code);
    if (!present && route.whenAbsent != WhenAbsent::UseDefault) return treeWhenAbsent(route.whenAbsent);
    auto tree = std::make_shared<connection_object>();
    tree->put(route.key, present ? *params.get("")->as<T>() : T{}, code);
    return tree;
}

// "tg": the receiver's name under "n"; else the error text under "e", sent as bytes and cut at the first
// zero byte; else nothing.
Tree transferAnswer(const std::string& cmd, const connection_object& params) {
    if (holds(params, cmd, "n", W::TYPE_STRING)) {
        auto tree = std::make_shared<connection_object>();
        tree->putString("n", *params.getString("n"));
        return tree;
    }
    if (holds(params, cmd, "e", W::TYPE_BYTE_ARRAY)) {
        const auto bytes = params.getByteArray("e");
        std::string text;
        for (uint8_t byte : *bytes) {
            if (byte == 0) break;
            text += static_cast<char>(byte);
        }
        auto tree = std::make_shared<connection_object>();
        tree->putString("e", text);
        return tree;
    }
    return nullptr;
}

Tree treeOf(const std::string& cmd, const Route& route, const std::shared_ptr<connection_object>& params) {
    switch (route.kind) {
        case Kind::Protobuf:
            return decodeProtobuf(cmd, route, *params);
        case Kind::Parameters:
            return params;
        case Kind::Signal:
            return std::make_shared<connection_object>();
        case Kind::ByteList:
            return moveValue<std::vector<uint8_t>>(cmd, route, *params, W::TYPE_BYTE_ARRAY);
        case Kind::Byte:
            return moveValue<uint8_t>(cmd, route, *params, W::TYPE_BYTE);
        case Kind::TransferAnswer:
            return transferAnswer(cmd, *params);
    }
    return nullptr;
}

}  // namespace

void dispatchExtensionResponse(const std::string& cmd, const std::shared_ptr<connection_object>& params) {
    const auto& table = routes();
    const auto found = table.find(cmd);
    if (found == table.end()) {
        engine::log("Dispatcher: unknown server code \"%s\" dropped", printable(cmd).c_str());
        return;
    }
    const auto received = params ? params : std::make_shared<connection_object>();
    Tree tree = treeOf(cmd, found->second, received);
    if (!tree) return;
    GameTransition::getInstance()->addResponse(Response::create(cmd, std::move(tree)));
}
