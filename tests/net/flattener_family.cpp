/*
 * Builds the table through which tests reach each message flattener without naming its type. One
 * macro line per message instantiates a template that wraps the serializer class in a type-erased
 * function taking a plain protobuf Message, and pairs it with the message's default instance as
 * prototype. A test takes the prototype, makes messages with its New() and hands them to flatten,
 * which casts them back to the concrete type. An entry's function and prototype therefore belong
 * together. The table is built on the first call and is shared and read-only from then on.
 */
#include "flattener_family.h"

#include "7_wire/serializers.h"

namespace {

// Fills a Flattener by aggregate initialisation, so the three values must stay in the order of the
// struct's members: name, flatten, prototype. Neither template argument can be deduced from the
// parameter, so both are given explicitly, and a pair that does not belong together fails to
// compile unless the serializer accepts the other message. The name pointer is stored as it is,
// without copying the text, so the text must outlive the table; the string literals made by
// FLATTENER do.
template <typename Serializer, typename MessageType>
Flattener member(const char* name) {
    // The lambda captures nothing, since both types are fixed at compile time. Each instantiation
    // has its own lambda type, and std::function hides that difference so that all entries fit in
    // one vector. What decodeProtoMessages returns must convert to a shared pointer to
    // connection_object, or the entry does not compile. The last member is the address of
    // protobuf's own default instance, which the table does not own and which nobody may delete or
    // change.
    return {name,
            [](const google::protobuf::Message& m) {
                // The reference form of dynamic_cast throws std::bad_cast when m is another
                // message type, so a mix-up stops the test instead of reading the wrong fields.
                // The check is on the C++ class, not on the schema: a DynamicMessage with the same
                // descriptor would be refused too, while a message made by the entry's
                // prototype->New() passes. A new Serializer is made for each call, so no state
                // held in the serializer object carries over from one message to the next.
                return Serializer().decodeProtoMessages(dynamic_cast<const MessageType&>(m));
            },
            &MessageType::default_instance()};
}

}  // namespace

// Takes the namespace apart from the name because the name is used three ways: pasted into the
// serializer's class name, qualified as the message type, and turned into text.
// FLATTENER(game::message::protobuf::jar, PB_Jar_History) becomes a call of member with the types
// PB_Jar_HistorySerializer and game::message::protobuf::jar::PB_Jar_History and the text
// "PB_Jar_History". The serializer is looked up without ns, so its class must be visible here
// unqualified. Name must be a bare identifier, and its text has to equal the schema's message
// name, which the family test compares.
#define FLATTENER(ns, Name) member<Name##Serializer, ns::Name>(#Name)

// The static local is built on the first call, which C++ makes thread-safe, so nothing depends on
// the order in which static objects of different source files are initialised. When the schema
// gains a message, add a line here and raise the count that EveryReceivedMessageHasOne expects,
// now 138: that test compares these names with the schema in both directions. The order is for
// readers only, as the tests walk the whole list or collect the names in a set.
const std::vector<Flattener>& flattenerFamily() {
    // The family file by file, each file's messages in the order the file declares them.
    static const std::vector<Flattener> family = {
        // common.proto
        FLATTENER(game::message::protobuf::common, PBReceipt),
        FLATTENER(game::message::protobuf::common, PBReceiptList),
        FLATTENER(game::message::protobuf::common, PBPublicMessage),
        // freecoin.proto
        FLATTENER(game::message::protobuf::freecoin, PB_FreeCoin_Config),
        FLATTENER(game::message::protobuf::freecoin, PB_FreeCoin_UserDetails),
        FLATTENER(game::message::protobuf::freecoin, PB_FreeCoinInfo),
        FLATTENER(game::message::protobuf::freecoin, PB_FreeCoin_Request),
        // jar.proto
        FLATTENER(game::message::protobuf::jar, PB_Jar_History),
        FLATTENER(game::message::protobuf::jar, PB_Jar_Histories),
        // leaderboard.proto
        FLATTENER(game::message::protobuf::leaderboard, PB_LeaderBoardGoldCoin),
        FLATTENER(game::message::protobuf::leaderboard, PB_LeaderBoardGoldCoinItem),
        // lucky.proto
        FLATTENER(game::message::protobuf::lucky, PB_LR_CardItem),
        FLATTENER(game::message::protobuf::lucky, PB_LR_Config),
        FLATTENER(game::message::protobuf::lucky, PB_LR_History),
        FLATTENER(game::message::protobuf::lucky, PB_LR_Histories),
        // message.proto
        FLATTENER(game::message::protobuf::message, PB_Message),
        FLATTENER(game::message::protobuf::message, PB_Messages),
        // push.proto
        FLATTENER(game::message::protobuf::push, PB_ChatMessage),
        FLATTENER(game::message::protobuf::push, PB_ChatMessages),
        FLATTENER(game::message::protobuf::push, PB_Push_TopupConfigSMSValue),
        FLATTENER(game::message::protobuf::push, PB_Push_TopupConfigSMS),
        FLATTENER(game::message::protobuf::push, PB_Push_TopupConfigCardValue),
        FLATTENER(game::message::protobuf::push, PB_Push_TopupConfigCard),
        FLATTENER(game::message::protobuf::push, PB_Push_TopupConfigIAPGoogleItem),
        FLATTENER(game::message::protobuf::push, PB_Push_TopupConfigIAPGoogle),
        FLATTENER(game::message::protobuf::push, PB_Push_TopupConfigIAPAppleItem),
        FLATTENER(game::message::protobuf::push, PB_Push_TopupConfigIAPApple),
        FLATTENER(game::message::protobuf::push, PB_Push_TopupConfig),
        FLATTENER(game::message::protobuf::push, PB_BuyCoin),
        FLATTENER(game::message::protobuf::push, PB_SMSPlus),
        FLATTENER(game::message::protobuf::push, PB_SMSPlusTelco),
        FLATTENER(game::message::protobuf::push, PB_SMSPlusValue),
        FLATTENER(game::message::protobuf::push, PB_BuyCoinFromSMS),
        FLATTENER(game::message::protobuf::push, PB_BuyCoinFromSMSValue),
        FLATTENER(game::message::protobuf::push, PB_BuyCoinFromGold),
        FLATTENER(game::message::protobuf::push, PB_Push_UserGameStats),
        FLATTENER(game::message::protobuf::push, PB_Push_UserGameStatsList),
        FLATTENER(game::message::protobuf::push, PB_Push_ReceivedBuddyInvitation),
        FLATTENER(game::message::protobuf::push, PB_Push_BuddyInvitations),
        FLATTENER(game::message::protobuf::push, PB_Announcement),
        FLATTENER(game::message::protobuf::push, PB_Push_Announcements),
        FLATTENER(game::message::protobuf::push, PB_ConfigGame),
        FLATTENER(game::message::protobuf::push, PB_ConfigCommon),
        FLATTENER(game::message::protobuf::push, PB_ConfigPhom),
        FLATTENER(game::message::protobuf::push, PB_ConfigTL),
        FLATTENER(game::message::protobuf::push, PB_ConfigSam),
        FLATTENER(game::message::protobuf::push, PB_ConfigLieng),
        FLATTENER(game::message::protobuf::push, PB_ConfigBacay),
        FLATTENER(game::message::protobuf::push, PB_ConfigXD),
        FLATTENER(game::message::protobuf::push, PB_ConfigTX),
        FLATTENER(game::message::protobuf::push, PB_ConfigMauBinh),
        FLATTENER(game::message::protobuf::push, PB_DailyGift),
        FLATTENER(game::message::protobuf::push, PB_Agency),
        FLATTENER(game::message::protobuf::push, PB_Agencies),
        // web.proto
        FLATTENER(game::message::protobuf::web, PB_Server),
        FLATTENER(game::message::protobuf::web, PB_Promotion),
        FLATTENER(game::message::protobuf::web, PB_VersionUpdate),
        FLATTENER(game::message::protobuf::web, PB_SupportInfo),
        FLATTENER(game::message::protobuf::web, PB_Topup),
        FLATTENER(game::message::protobuf::web, PB_TopupHistory),
        FLATTENER(game::message::protobuf::web, PB_SMSInfo),
        FLATTENER(game::message::protobuf::web, PB_ServerMetaData),
        // zone.proto
        FLATTENER(game::message::protobuf::zone, PBRoom),
        FLATTENER(game::message::protobuf::zone, PBRoomList),
        FLATTENER(game::message::protobuf::zone, PB_Error),
        FLATTENER(game::message::protobuf::zone, PB_Auth_Response),
        // v2.game.common.proto
        FLATTENER(v2::game::message::protobuf::ingame::common, PBPlayerPosition),
        FLATTENER(v2::game::message::protobuf::ingame::common, PBCountdown),
        FLATTENER(v2::game::message::protobuf::ingame::common, PBNewPlayer),
        FLATTENER(v2::game::message::protobuf::ingame::common, PBPlayerExit),
        FLATTENER(v2::game::message::protobuf::ingame::common, PBRestartGame),
        FLATTENER(v2::game::message::protobuf::ingame::common, PBUserReady),
        FLATTENER(v2::game::message::protobuf::ingame::common, PBUserUnReady),
        FLATTENER(v2::game::message::protobuf::ingame::common, PB_RoomJoin),
        FLATTENER(v2::game::message::protobuf::ingame::common, PB_NewRoomOwner),
        FLATTENER(v2::game::message::protobuf::ingame::common, PB_RoomData),
        // v2.game.tlmn.proto
        FLATTENER(v2::game::message::protobuf::ingame::tlmn, PB_TLMN_Player),
        FLATTENER(v2::game::message::protobuf::ingame::tlmn, PB_TLMN_Hand),
        FLATTENER(v2::game::message::protobuf::ingame::tlmn, PB_TLMN_RoomState),
        FLATTENER(v2::game::message::protobuf::ingame::tlmn, PB_TLMN_DealCards),
        FLATTENER(v2::game::message::protobuf::ingame::tlmn, PB_TLMN_ThrowCards),
        FLATTENER(v2::game::message::protobuf::ingame::tlmn, PB_TLMN_GiveUp),
        FLATTENER(v2::game::message::protobuf::ingame::tlmn, PB_TLMN_Finish),
        // v2.game.sam.proto
        FLATTENER(v2::game::message::protobuf::ingame::sam, PB_Sam_Hand),
        FLATTENER(v2::game::message::protobuf::ingame::sam, PB_Sam_Player),
        FLATTENER(v2::game::message::protobuf::ingame::sam, PB_Sam_RoomState),
        FLATTENER(v2::game::message::protobuf::ingame::sam, PB_Sam_Announce),
        FLATTENER(v2::game::message::protobuf::ingame::sam, PB_Sam_Cancel),
        FLATTENER(v2::game::message::protobuf::ingame::sam, PB_Sam_DealCards),
        FLATTENER(v2::game::message::protobuf::ingame::sam, PB_Sam_FirstPlayer),
        FLATTENER(v2::game::message::protobuf::ingame::sam, PB_Sam_GiveUp),
        FLATTENER(v2::game::message::protobuf::ingame::sam, PB_Sam_ThrowCards),
        FLATTENER(v2::game::message::protobuf::ingame::sam, PB_Sam_Finish),
        // v2.game.phom.proto
        FLATTENER(v2::game::message::protobuf::ingame::phom, PB_PhomPlayer),
        FLATTENER(v2::game::message::protobuf::ingame::phom, PB_Phom_RoomState),
        FLATTENER(v2::game::message::protobuf::ingame::phom, PB_Phom_DealCards),
        FLATTENER(v2::game::message::protobuf::ingame::phom, PB_Phom_PickCard),
        FLATTENER(v2::game::message::protobuf::ingame::phom, PB_Phom_ThrowCard),
        FLATTENER(v2::game::message::protobuf::ingame::phom, PB_Phom_TakeCard),
        FLATTENER(v2::game::message::protobuf::ingame::phom, PB_Phom),
        FLATTENER(v2::game::message::protobuf::ingame::phom, PB_Phom_Reveal),
        FLATTENER(v2::game::message::protobuf::ingame::phom, PB_Phom_SendCardData),
        FLATTENER(v2::game::message::protobuf::ingame::phom, PB_Phom_SendCard),
        FLATTENER(v2::game::message::protobuf::ingame::phom, PB_Phom_FinishHand),
        FLATTENER(v2::game::message::protobuf::ingame::phom, PB_Phom_Finish),
        FLATTENER(v2::game::message::protobuf::ingame::phom, PB_Phom_ChickenIn),
        // v2.game.maubinh.proto
        FLATTENER(v2::game::message::protobuf::ingame::maubinh, PB_MauBinh_Player),
        FLATTENER(v2::game::message::protobuf::ingame::maubinh, PB_MauBinh_RoomState),
        FLATTENER(v2::game::message::protobuf::ingame::maubinh, PB_MauBinh_Result),
        FLATTENER(v2::game::message::protobuf::ingame::maubinh, PB_MauBinh_1User),
        FLATTENER(v2::game::message::protobuf::ingame::maubinh, PB_MauBinh_2User),
        // v2.game.xocdia.proto
        FLATTENER(v2::game::message::protobuf::ingame::oe, PB_OE_RoomState),
        FLATTENER(v2::game::message::protobuf::ingame::oe, PB_OE_Viewers),
        FLATTENER(v2::game::message::protobuf::ingame::oe, PB_OE_Viewer),
        // v2.game.bacay.proto
        FLATTENER(v2::game::message::protobuf::ingame::bacay, PB_Bacay_Player),
        FLATTENER(v2::game::message::protobuf::ingame::bacay, PB_Bacay_RoomState),
        FLATTENER(v2::game::message::protobuf::ingame::bacay, PB_Bacay_DealCards),
        FLATTENER(v2::game::message::protobuf::ingame::bacay, PB_Bacay_Bet),
        FLATTENER(v2::game::message::protobuf::ingame::bacay, PB_Bacay_Reveal),
        FLATTENER(v2::game::message::protobuf::ingame::bacay, PB_Bacay_SelectChuong_Hand),
        FLATTENER(v2::game::message::protobuf::ingame::bacay, PB_Bacay_SelectChuong),
        FLATTENER(v2::game::message::protobuf::ingame::bacay, PB_Bacay_NewChuong),
        FLATTENER(v2::game::message::protobuf::ingame::bacay, PB_Bacay_Finish_Hand),
        FLATTENER(v2::game::message::protobuf::ingame::bacay, PB_Bacay_Finish),
        FLATTENER(v2::game::message::protobuf::ingame::bacay, PB_Bacay_BienGioi),
        // v2.game.lieng.proto
        FLATTENER(v2::game::message::protobuf::ingame::lieng, PB_Lieng_Player),
        FLATTENER(v2::game::message::protobuf::ingame::lieng, PB_Lieng_RoomState),
        FLATTENER(v2::game::message::protobuf::ingame::lieng, PB_Lieng_Hand),
        FLATTENER(v2::game::message::protobuf::ingame::lieng, PB_Lieng_Finish),
        FLATTENER(v2::game::message::protobuf::ingame::lieng, PB_Lieng_DealCards),
        FLATTENER(v2::game::message::protobuf::ingame::lieng, PB_Lieng_Raise),
        FLATTENER(v2::game::message::protobuf::ingame::lieng, PB_Lieng_Call),
        FLATTENER(v2::game::message::protobuf::ingame::lieng, PB_Lieng_Fold),
        // v2.game.taixiu.proto
        FLATTENER(v2::game::message::protobuf::ingame::taixiu, PB_TX_State),
        FLATTENER(v2::game::message::protobuf::ingame::taixiu, PB_TX_BetResult),
        FLATTENER(v2::game::message::protobuf::ingame::taixiu, PB_TX_Finish),
        FLATTENER(v2::game::message::protobuf::ingame::taixiu, PB_TX_Logs),
        FLATTENER(v2::game::message::protobuf::ingame::taixiu, PB_TX_Log),
    };
    // Hands out the one shared vector, not a copy, so references and pointers to its entries stay
    // valid until static objects are destroyed at exit. It is const and never grows once built.
    return family;
}
