/*
 * Supplies the table of server codes, pairing the parameters a response arrives with and the tree
 * that must be queued for it. Most rows come from small builders, one for each way a payload is
 * treated: flattened from a message, passed through, dropped, or moved to another key. Both sides
 * of a row are functions, so trees are built when a row is used. The second list covers payloads
 * that are missing, of the wrong type, or chosen by a condition.
 */
#include "ServerCodeRows.h"

#include "MessageFill.h"
#include "7_wire/wire_messages.h"

namespace dispatchtest {

using W = connection_data_wrapper;
using Bytes = std::vector<uint8_t>;

Tree tree() {
    return std::make_shared<connection_object>();
}
Tree withBytes(const std::string& key, const Bytes& bytes) {
    auto t = tree();
    // The type code is given explicitly because the generic put() is used here, unlike the typed
    // calls in the helpers below.
    t->put(key, bytes, W::TYPE_BYTE_ARRAY);
    return t;
}
Tree withByte(const std::string& key, uint8_t byte) {
    auto t = tree();
    t->putByte(key, byte);
    return t;
}
Tree withString(const std::string& key, const std::string& text) {
    auto t = tree();
    t->putString(key, text);
    return t;
}

// The values are chosen to show damage: a number beyond 32 bits, text with non-ASCII letters, and
// bytes with a zero in the middle.
Tree serverParameters() {
    auto t = tree();
    t->putLong("j", 9000000000LL);
    t->putString("u", "ngọc");
    t->putInt("+", 250000);
    t->put("", Bytes{7, 0, 9}, W::TYPE_BYTE_ARRAY);
    return t;
}
namespace {

// A code whose payload is message M under `key`: the filled message's bytes, flattened by S.
template <typename M, typename S>
Row proto(const std::string& code, const std::string& key) {
    // The key is captured by value because the function runs long after the parameter is gone. The
    // two sides fill separate but equal messages: one goes through serialisation, the other
    // straight to the flattener, so a wrong key, message type or flattener makes them differ.
    return {code, [key] { return withBytes(key, wireBytes(filled<M>())); },
            [] { return S().decodeProtoMessages(filled<M>()); }};
}
// Pastes the flattener's name from the message's, so it works only for a message M that has a
// class named MSerializer in scope.
#define M_ROW(code, M) proto<M, M##Serializer>(code, "m")
#define EMPTY_KEY_ROW(code, M) proto<M, M##Serializer>(code, "")

// The same builder serves as payload and as expectation: each entry must arrive unchanged, with
// its key and type.
Row passedThrough(const std::string& code) {
    return {code, serverParameters, serverParameters};
}
// Parameters are sent although the code needs none, which shows that they are dropped and an empty
// tree is queued.
Row signal(const std::string& code) {
    return {code, serverParameters, tree};
}
// The payload must come out under the given key. The zero would cut the bytes short if they were
// handled as C text, and 200 would turn negative as a signed byte.
Row bytesMoved(const std::string& code, const std::string& key) {
    return {code, [] { return withBytes("", {3, 0, 200}); }, [key] { return withBytes(key, {3, 0, 200}); }};
}
// The single-byte counterpart of bytesMoved: the value 15 keeps its byte type and changes its key.
Row byteMoved(const std::string& code, const std::string& key) {
    return {code, [] { return withByte("", 15); }, [key] { return withByte(key, 15); }};
}

}  // namespace

std::vector<Row> everyServerCode() {
    using namespace wire;
    // The list holds 80 rows and the loops below add 38 (7 passed through, 19 signals, 8 byte
    // arrays, 4 single bytes), which makes the 118 codes the header promises. A new code has to
    // change that number too.
    std::vector<Row> rows = {
        M_ROW("er", PB_Error),
        M_ROW("am", PB_Error),
        M_ROW("p7", PB_DailyGift),
        M_ROW("auth", PB_Auth_Response),
        M_ROW("-1", PB_LeaderBoardGoldCoin),
        M_ROW("co", PB_LR_History),
        M_ROW("lrc", PB_LR_History),
        M_ROW("lr1", PB_LR_Config),
        M_ROW("lrh", PB_LR_Histories),
        M_ROW("p3", PB_Push_TopupConfig),
        M_ROW("t1", PB_Topup),
        M_ROW("mm", PB_Messages),
        M_ROW("mw", PB_Messages),
        M_ROW("p4", PB_Push_Announcements),
        M_ROW("rj", PB_RoomJoin),
        M_ROW("pm", PBPublicMessage),
        M_ROW("p5", PB_FreeCoinInfo),
        M_ROW("p6", PB_ChatMessages),
        M_ROW("1", PBNewPlayer),
        M_ROW("pe", PBPlayerExit),
        M_ROW("$", PBReceiptList),
        M_ROW("ry", PBUserReady),
        M_ROW("2", PBRestartGame),
        M_ROW("1l", PBRestartGame),
        M_ROW("4z", PBRestartGame),
        M_ROW("2h", PBRestartGame),
        M_ROW("6f", PBRestartGame),
        M_ROW("5k", PBRestartGame),
        M_ROW("3i", PBRestartGame),
        M_ROW("0", PB_TLMN_RoomState),
        M_ROW("0d", PB_TLMN_DealCards),
        M_ROW("0g", PB_TLMN_GiveUp),
        M_ROW("0t", PB_TLMN_ThrowCards),
        M_ROW("0f", PB_TLMN_Finish),
        M_ROW("10", PB_Phom_RoomState),
        M_ROW("1a", PB_Phom_DealCards),
        M_ROW("1d", PB_Phom_PickCard),
        M_ROW("1e", PB_Phom_ThrowCard),
        M_ROW("1g", PB_Phom_TakeCard),
        M_ROW("1i", PB_Phom_Reveal),
        M_ROW("1j", PB_Phom_SendCard),
        M_ROW("1k", PB_Phom_Finish),
        M_ROW("40", PB_Lieng_RoomState),
        M_ROW("4a", PB_Lieng_DealCards),
        M_ROW("4b", PB_Lieng_Raise),
        M_ROW("4c", PB_Lieng_Call),
        M_ROW("4d", PB_Lieng_Fold),
        M_ROW("20", PB_Sam_RoomState),
        M_ROW("2a", PB_Sam_DealCards),
        M_ROW("2c", PB_Sam_FirstPlayer),
        M_ROW("2b", PB_Sam_Announce),
        M_ROW("2i", PB_Sam_Cancel),
        M_ROW("2f", PB_Sam_ThrowCards),
        M_ROW("2e", PB_Sam_GiveUp),
        M_ROW("2g", PB_Sam_Finish),
        M_ROW("30", PB_Bacay_RoomState),
        M_ROW("3c", PB_Bacay_Bet),
        M_ROW("3f", PB_Bacay_SelectChuong),
        M_ROW("3d", PB_Bacay_NewChuong),
        M_ROW("3e", PB_Bacay_DealCards),
        M_ROW("3h", PB_Bacay_Finish),
        M_ROW("3g", PB_Bacay_Reveal),
        M_ROW("3j", PB_Bacay_Reveal),
        M_ROW("3k", PB_Bacay_BienGioi),
        M_ROW("3l", PB_Bacay_BienGioi),

        EMPTY_KEY_ROW("ag", PB_Agencies),
        EMPTY_KEY_ROW("jh", PB_Jar_Histories),
        EMPTY_KEY_ROW("cfg", PB_ConfigGame),
        EMPTY_KEY_ROW("j", PB_TX_State),
        EMPTY_KEY_ROW("u", PB_TX_State),
        EMPTY_KEY_ROW("n", PB_TX_State),
        EMPTY_KEY_ROW("b", PB_TX_BetResult),
        EMPTY_KEY_ROW("f", PB_TX_Finish),
        EMPTY_KEY_ROW("o", PB_TX_Logs),
        EMPTY_KEY_ROW("60", PB_MauBinh_RoomState),
        EMPTY_KEY_ROW("6d", PB_MauBinh_Result),
        EMPTY_KEY_ROW("50", PB_OE_RoomState),
        EMPTY_KEY_ROW("sd", PBPlayerPosition),

        proto<PBRoomList, PBRoomListSerializer>("rs", "c"),

        {"tg", [] { return withString("n", "bac_si"); }, [] { return withString("n", "bac_si"); }},
    };
    // These codes deliver the server's parameters as they are, with no message to decode.
    for (const char* code : {"je", "mn", "me", "s", "6a", "6c", "6b"}) rows.push_back(passedThrough(code));
    // For these codes the arrival itself is the news.
    for (const char* code : {"pp", "lj", "ll", "3n", "3m", "rlo", "rlc", "6e", "5a", "5b", "5g", "5i", "5h",
                             "5v", "5r", "5s", "5t", "5l", "3a"}) {
        rows.push_back(signal(code));
    }
    for (const char* code : {"5c", "5d", "5e", "5f", "5u", "5x", "5n", "5o"}) {
        rows.push_back(bytesMoved(code, "xocdia"));
    }
    // The single-byte codes are split over two loops because the target key differs between the
    // two games.
    for (const char* code : {"5q", "5j"}) rows.push_back(byteMoved(code, "xocdia"));
    for (const char* code : {"3b", "3p"}) rows.push_back(byteMoved(code, "3cay"));
    return rows;
}

std::vector<Row> conditionalRows() {
    using namespace wire;
    // A null tree means that no event is queued, whereas `tree` means that an event with no
    // entries is queued. The rows below rely on this difference.
    auto nothing = [] { return Tree(); };
    // A missing payload has no common outcome, so each code's row must be read by itself: "-1"
    // queues nothing, "rs" and "5e" queue an empty tree, "5c" an empty byte array and "3b" a byte
    // of 0. The last rows show that codes match exactly: neither "0T" nor "0t " with a trailing
    // space counts as "0t".
    return {
        // Without its payload a message is flattened from an empty message...
        {"auth", tree, [] { return PB_Auth_ResponseSerializer().decodeProtoMessages({}); }},
        {"0t", tree, [] { return PB_TLMN_ThrowCardsSerializer().decodeProtoMessages({}); }},
        // ...and so is a payload of another type than bytes, which is never read as bytes.
        {"0t",
         [] {
             // Read as bytes this text would be a well-formed field 1 with the two characters
             // "ab", so an empty result proves it was not decoded. The literal is split because
             // the hex escape \x02 would otherwise take 'a' and 'b' as further digits.
             return withString("m",
                               "\x0a\x02"
                               "ab");
         },
         [] { return PB_TLMN_ThrowCardsSerializer().decodeProtoMessages({}); }},
        // "-1" needs "m", "cfg" the empty key, "rs" "c", "2a" "m".
        {"-1", tree, nothing},
        {"-1", [] { return withString("m", "x"); }, nothing},
        {"cfg",
         [] {
             // The bytes are present but under a key that "cfg" does not read. It still queues an
             // event with an empty tree, unlike "-1" above, which queues nothing.
             return withBytes("m", {8, 1});
         },
         tree},
        {"rs", tree, tree},
        {"2a", tree, [] { return withString("cards", ""); }},
        {"2a", [] { return withByte("m", 1); }, [] { return withString("cards", ""); }},
        // The byte payloads of Xoc dia and Ba cay.
        {"5c", tree, [] { return withBytes("xocdia", {}); }},
        {"5o", [] { return withByte("", 4); }, [] { return withBytes("xocdia", {}); }},
        {"5e", tree, tree},
        {"5q", tree, tree},
        {"5j", tree, tree},
        {"5j", [] { return withBytes("", {4}); }, tree},
        {"3b", tree, [] { return withByte("3cay", 0); }},
        {"3p", [] { return withString("", "15"); }, [] { return withByte("3cay", 0); }},
        // "tg": "n" wins over "e"; "e" is text up to its first zero byte; neither queues nothing.
        {"tg",
         [] {
             // Both keys are present and usable here, so the row shows the precedence and that "e"
             // is left out of the result.
             auto t = withString("n", "me_ky");
             t->put("e", Bytes{'x'}, W::TYPE_BYTE_ARRAY);
             return t;
         },
         [] { return withString("n", "me_ky"); }},
        {"tg",
         [] {
             // The zero is the third byte: "Kh" is kept, and the 'Z' behind it is dropped.
             return withBytes("e", {'K', 'h', 0, 'Z'});
         },
         [] { return withString("e", "Kh"); }},
        {"tg",
         [] {
             // Without a zero byte the whole array becomes the text.
             return withBytes("e", {'o', 'k'});
         },
         [] { return withString("e", "ok"); }},
        {"tg",
         [] {
             // Here "n" is present but is a number and not text, so it does not win and "e" is
             // used.
             auto t = withBytes("e", {'e', 'r', 'r'});
             t->putInt("n", 5);
             return t;
         },
         [] { return withString("e", "err"); }},
        {"tg", tree, nothing},
        // Codes the screens test for but the server never has queued, and codes nobody knows.
        {"5m", serverParameters, nothing},
        {"5p", serverParameters, nothing},
        {"md", serverParameters, nothing},
        {"", serverParameters, nothing},
        {"0T", serverParameters, nothing},
        {"0t ", serverParameters, nothing},
    };
}

}  // namespace dispatchtest
