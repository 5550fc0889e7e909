/*
 * Checks the command codes, the short strings that name each message, against a hand-written
 * table. Each row ties the address of one global to the literal it must hold, and both tests walk
 * that same table. The first compares contents row by row; the second collects the strings and the
 * addresses in sets and compares the set sizes with a fixed count. They complement each other: a
 * code typed identically in the table and in the global passes the first test, but if another
 * global already uses it the second one fails.
 */
#include "4_net/extcmd.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// One row of the table: a global and the literal it is held against. The literal is written out
// again here on purpose, because a row built from the global itself would agree with any change
// made to it.
struct CommandCode {
    // Used only in the failure message. The comparison sees nothing but the two strings, so
    // without the name a mismatch would not tell which row it came from.
    const char* name;
    // A pointer instead of a copy. Taking the address does not read the string, so the table can
    // be set up before the globals of another source file are constructed; the contents are read
    // later, when the tests run. The address also gives each global an identity that does not
    // depend on its text, which the distinctness test needs.
    const std::string* global;
    // Codes are text even when they look like numbers: "-1", "0" and "10" are compared character
    // by character, so "0" and "00" would be different codes.
    const char* code;
};

// Every global with the code the server and the screens agree on.
const CommandCode kCodes[] = {
    {"__ER__", &extcmd::__ER__, "er"},
    {"__ADMIN_MESSAGE__", &extcmd::__ADMIN_MESSAGE__, "am"},
    {"__AUTH__", &extcmd::__AUTH__, "auth"},
    {"__CHANGEPASS__", &extcmd::__CHANGEPASS__, "pp"},
    {"__TRANFER_GOLD__", &extcmd::__TRANFER_GOLD__, "tg"},
    {"__AGENCIES__", &extcmd::__AGENCIES__, "ag"},
    {"__DAILY_GIFT__", &extcmd::__DAILY_GIFT__, "p7"},
    {"__LEADBOARD__", &extcmd::__LEADBOARD__, "-1"},
    {"__GAME_CONFIG__", &extcmd::__GAME_CONFIG__, "cfg"},
    {"__MESSAGES__", &extcmd::__MESSAGES__, "mm"},
    {"__NEW_MESSAGE__", &extcmd::__NEW_MESSAGE__, "mw"},
    {"__MESSAGE_SEEN__", &extcmd::__MESSAGE_SEEN__, "mn"},
    {"__MESSAGE_DELETE__", &extcmd::__MESSAGE_DELETE__, "me"},
    {"__MESSAGE_SEND__", &extcmd::__MESSAGE_SEND__, "md"},
    {"__TOPUP_CONFIG__", &extcmd::__TOPUP_CONFIG__, "p3"},
    {"__TOPUP_HISTORY__", &extcmd::__TOPUP_HISTORY__, "t1"},
    {"__ANNOUNCEMENTS__", &extcmd::__ANNOUNCEMENTS__, "p4"},
    {"__CARD_CASHOUT__", &extcmd::__CARD_CASHOUT__, "co"},
    {"__CARD_CASHOUT_CANCEL__", &extcmd::__CARD_CASHOUT_CANCEL__, "lrc"},
    {"__CASHOUT_CONFIG__", &extcmd::__CASHOUT_CONFIG__, "lr1"},
    {"__CASHOUT_HISTORIES__", &extcmd::__CASHOUT_HISTORIES__, "lrh"},
    {"__FREECOIN_CF__", &extcmd::__FREECOIN_CF__, "p5"},
    {"__CHAT_MESSAGE__", &extcmd::__CHAT_MESSAGE__, "p6"},
    {"__DOLA__", &extcmd::__DOLA__, "$"},
    {"__SELECT_GAME__", &extcmd::__SELECT_GAME__, "sg"},
    {"__UN_SELECT_GAME__", &extcmd::__UN_SELECT_GAME__, "ug"},
    {"__LOBBY_JOIN__", &extcmd::__LOBBY_JOIN__, "lj"},
    {"__LEAVE_LOBBY__", &extcmd::__LEAVE_LOBBY__, "ll"},
    {"__ROOM_SIZE__", &extcmd::__ROOM_SIZE__, "rs"},
    {"__PLAY_NOW__", &extcmd::__PLAY_NOW__, "pl"},
    {"__CREATE_ROOM__", &extcmd::__CREATE_ROOM__, "pls"},
    {"__JOIN_ROOM__", &extcmd::__JOIN_ROOM__, "jr"},
    {"__ROOM_JOIN__", &extcmd::__ROOM_JOIN__, "rj"},
    {"__ROOM_MESSAGE__", &extcmd::__ROOM_MESSAGE__, "pm"},
    {"__NEW_PLAYER__", &extcmd::__NEW_PLAYER__, "1"},
    {"__PLAYER_LEAVE__", &extcmd::__PLAYER_LEAVE__, "pe"},
    {"__START_COUNT__", &extcmd::__START_COUNT__, "3n"},
    {"__END_COUNT__", &extcmd::__END_COUNT__, "3m"},
    {"__ROOM_LEAVE_O__", &extcmd::__ROOM_LEAVE_O__, "rlo"},
    {"__ROOM_LEAVE_C__", &extcmd::__ROOM_LEAVE_C__, "rlc"},
    {"__JAR_EXPLODED__", &extcmd::__JAR_EXPLODED__, "je"},
    {"__JAR_HISTORY__", &extcmd::__JAR_HISTORY__, "jh"},
    {"__ROOM_STATE__", &extcmd::__ROOM_STATE__, "0"},
    {"__DEAL_CARDS__", &extcmd::__DEAL_CARDS__, "0d"},
    {"__GIVE_UP__", &extcmd::__GIVE_UP__, "0g"},
    {"__THROW_CARDS__", &extcmd::__THROW_CARDS__, "0t"},
    {"__GAME_FINISHED__", &extcmd::__GAME_FINISHED__, "0f"},
    {"__RESTART__", &extcmd::__RESTART__, "2"},
    {"__PHOM_ROOM_STATE__", &extcmd::__PHOM_ROOM_STATE__, "10"},
    {"__PHOM_DEAL_CARDS__", &extcmd::__PHOM_DEAL_CARDS__, "1a"},
    {"__PHOM_PICK_CARD__", &extcmd::__PHOM_PICK_CARD__, "1d"},
    {"__PHOM_THROW_CARD__", &extcmd::__PHOM_THROW_CARD__, "1e"},
    {"__PHOM_TAKE_CARD__", &extcmd::__PHOM_TAKE_CARD__, "1g"},
    {"__PHOM_REVEAL__", &extcmd::__PHOM_REVEAL__, "1i"},
    {"__PHOM_SEND_CARDS__", &extcmd::__PHOM_SEND_CARDS__, "1j"},
    {"__PHOM_FINISH__", &extcmd::__PHOM_FINISH__, "1k"},
    {"__PHOM_RESTART__", &extcmd::__PHOM_RESTART__, "1l"},
    {"__LIENG_ROOM_STATE__", &extcmd::__LIENG_ROOM_STATE__, "40"},
    {"__LIENG_DEAL_CARDS__", &extcmd::__LIENG_DEAL_CARDS__, "4a"},
    {"__LIENG_TO__", &extcmd::__LIENG_TO__, "4b"},
    {"__LIENG_THEO__", &extcmd::__LIENG_THEO__, "4c"},
    {"__LIENG_UP__", &extcmd::__LIENG_UP__, "4d"},
    {"__LIENG_RESTART__", &extcmd::__LIENG_RESTART__, "4z"},
    {"__SAM_ROOM_STATE__", &extcmd::__SAM_ROOM_STATE__, "20"},
    {"__SAM_DEAL_CARD__", &extcmd::__SAM_DEAL_CARD__, "2a"},
    {"__SAM_PLAYER_FIRST__", &extcmd::__SAM_PLAYER_FIRST__, "2c"},
    {"__SAM_ANNOUNCE__", &extcmd::__SAM_ANNOUNCE__, "2b"},
    {"__SAM_CANCEL__", &extcmd::__SAM_CANCEL__, "2i"},
    {"__SAM_THROW_CARDS__", &extcmd::__SAM_THROW_CARDS__, "2f"},
    {"__SAM_GIVE_UP__", &extcmd::__SAM_GIVE_UP__, "2e"},
    {"__SAM_FINISHED__", &extcmd::__SAM_FINISHED__, "2g"},
    {"__SAM_RESTART__", &extcmd::__SAM_RESTART__, "2h"},
    {"__TAI_XIU_JOIN__", &extcmd::__TAI_XIU_JOIN__, "j"},
    {"__TAI_XIU_BET__", &extcmd::__TAI_XIU_BET__, "b"},
    {"__TAI_XIU_UPDATE__", &extcmd::__TAI_XIU_UPDATE__, "u"},
    {"__TAI_XIU_FINISH_GAME__", &extcmd::__TAI_XIU_FINISH_GAME__, "f"},
    {"__TAI_XIU_NEW_GAME__", &extcmd::__TAI_XIU_NEW_GAME__, "n"},
    {"__TAI_XIU_LOGS__", &extcmd::__TAI_XIU_LOGS__, "o"},
    {"__TAI_XIU_SOICAU__", &extcmd::__TAI_XIU_SOICAU__, "s"},
    {"__MB_READY__", &extcmd::__MB_READY__, "ry"},
    {"__MB_ROOM_STATE__", &extcmd::__MB_ROOM_STATE__, "60"},
    {"__MB_DEAL_CARD__", &extcmd::__MB_DEAL_CARD__, "6a"},
    {"__MB_UNDONE_HAND__", &extcmd::__MB_UNDONE_HAND__, "6b"},
    {"__MB_DONE_HAND__", &extcmd::__MB_DONE_HAND__, "6c"},
    {"__MB_RESULT__", &extcmd::__MB_RESULT__, "6d"},
    {"__MB_RESTART__", &extcmd::__MB_RESTART__, "6f"},
    {"__MB__FINISH__", &extcmd::__MB__FINISH__, "6e"},
    {"__XD_ROOM_STATE__", &extcmd::__XD_ROOM_STATE__, "50"},
    {"__XD_GAME_START__", &extcmd::__XD_GAME_START__, "5a"},
    {"__XD_BET_START__", &extcmd::__XD_BET_START__, "5b"},
    {"__XD_USER_BET__", &extcmd::__XD_USER_BET__, "5c"},
    {"__XD_USER_BET_PREVIOUS__", &extcmd::__XD_USER_BET_PREVIOUS__, "5d"},
    {"__XD_USER_BET_RESET__", &extcmd::__XD_USER_BET_RESET__, "5e"},
    {"__XD_USER_BET_X2__", &extcmd::__XD_USER_BET_X2__, "5f"},
    {"__XD_UPDATE_BET__", &extcmd::__XD_UPDATE_BET__, "5u"},
    {"__XD_STOP_BET__", &extcmd::__XD_STOP_BET__, "5g"},
    {"__XD_SELL_ODD__", &extcmd::__XD_SELL_ODD__, "5h"},
    {"__XD_SELL_EVEN__", &extcmd::__XD_SELL_EVEN__, "5i"},
    {"__XD_ALL_IN__", &extcmd::__XD_ALL_IN__, "5v"},
    {"__XD_RETURN_BET__", &extcmd::__XD_RETURN_BET__, "5x"},
    {"__XD_RESULT_MATCH__", &extcmd::__XD_RESULT_MATCH__, "5j"},
    {"__XD_USER_SITDOWN__", &extcmd::__XD_USER_SITDOWN__, "sd"},
    {"__XD_GAME_END__", &extcmd::__XD_GAME_END__, "5l"},
    {"__XD_RESTART__", &extcmd::__XD_RESTART__, "5k"},
    {"__XD_NEW_MASTER__", &extcmd::__XD_NEW_MASTER__, "5q"},
    {"__XD_MASTER_REQUEST__", &extcmd::__XD_MASTER_REQUEST__, "5r"},
    {"__XD_MASTER_CANCEL__", &extcmd::__XD_MASTER_CANCEL__, "5s"},
    {"__XD_NO_MASTER__", &extcmd::__XD_NO_MASTER__, "5t"},
    {"__XD_ASK_MASTER__", &extcmd::__XD_ASK_MASTER__, "5m"},
    {"__XD_INVITE_BORDER__", &extcmd::__XD_INVITE_BORDER__, "5n"},
    {"__XD_REPLY_BORDER__", &extcmd::__XD_REPLY_BORDER__, "5o"},
    {"__XD_VIEWER__", &extcmd::__XD_VIEWER__, "5p"},
    {"__BC_ROOM_STATE__", &extcmd::__BC_ROOM_STATE__, "30"},
    {"__BC_GAME_START__", &extcmd::__BC_GAME_START__, "3a"},
    {"__BC_BET_START__", &extcmd::__BC_BET_START__, "3b"},
    {"__BC_USER_BET__", &extcmd::__BC_USER_BET__, "3c"},
    {"__BC_SELECT_MASTER__", &extcmd::__BC_SELECT_MASTER__, "3f"},
    {"__BC_NEW_MASTER__", &extcmd::__BC_NEW_MASTER__, "3d"},
    {"__BC_DEAL_CARD__", &extcmd::__BC_DEAL_CARD__, "3e"},
    {"__BC_REVEAL_ALL_CARD__", &extcmd::__BC_REVEAL_ALL_CARD__, "3g"},
    {"__BC_REVEAL_ONE__", &extcmd::__BC_REVEAL_ONE__, "3j"},
    {"__BC_FINISH__", &extcmd::__BC_FINISH__, "3h"},
    {"__BC_RESTART__", &extcmd::__BC_RESTART__, "3i"},
    {"__BC_INVITE_BODER__", &extcmd::__BC_INVITE_BODER__, "3k"},
    {"__BC_REPLY_BODER__", &extcmd::__BC_REPLY_BODER__, "3l"},
    {"__BC__CHICKEN__", &extcmd::__BC__CHICKEN__, "3p"},
    {"__CONNECTION_SUCCESS__", &extcmd::__CONNECTION_SUCCESS__, "connection_success"},
    {"__CONNECTION_ERROR__", &extcmd::__CONNECTION_ERROR__, "connection_error"},
    {"__CONNECTION_LOST__", &extcmd::__CONNECTION_LOST__, "connection_lost"},
    {"__LOGIN_ERR__", &extcmd::__LOGIN_ERR__, "login_err"},
    {"__FB_LIKE__", &extcmd::__FB_LIKE__, "likefb"},
    {"__FB_SHARE__", &extcmd::__FB_SHARE__, "sharefb"},
    {"__FB_RATE__", &extcmd::__FB_RATE__, "ratefb"},
    {"__FB_OUT__", &extcmd::__FB_OUT__, "ombrout"},
    {"__FB_ERR__", &extcmd::__FB_ERR__, "ombrerr"},
    {"__UPDATE_MONEY__", &extcmd::__UPDATE_MONEY__, "ombrupdate"},
    {"__TAI_XIU_NOT_LOGIN__", &extcmd::__TAI_XIU_NOT_LOGIN__, "tx_not_login"},
    {"__TAI_XIU_LEAVE_ROOM__", &extcmd::__TAI_XIU_LEAVE_ROOM__, "tai_xiu_leave_room"},
    {"__TAI_XIU_ACTION_BT__", &extcmd::__TAI_XIU_ACTION_BT__, "action_button"},
};

// Changing a code means changing its row too, which makes the change a deliberate one. A new
// global is covered once it has a row here, and it then raises both counts in the next test.
TEST(CommandCodes, EveryGlobalHoldsItsCode) {
    for (const auto& c : kCodes) {
        // Comparing a std::string with a C string compares the characters, not the pointers.
        // EXPECT lets the loop go on after a mismatch, so one run lists every row that differs.
        EXPECT_EQ(*c.global, c.code) << c.name;
    }
}

// Two globals with one code could not be told apart by a receiver that looks at the code alone.
// Many codes differ in a single character, such as "3m", "3n" and "3l", or "pl" and "pls", so a
// clash is easy to introduce when adding one.
TEST(CommandCodes, AllOneHundredThirtyNineAreDistinct) {
    // Ordered by content, so two globals holding the same text collapse into one element.
    std::set<std::string> codes;
    // Ordered by address, so two rows naming the same global collapse into one element even though
    // their names differ.
    std::set<const std::string*> globals;
    for (const auto& c : kCodes) {
        // Takes the text from the global and not from the row's literal, so the set reflects what
        // the program really uses.
        codes.insert(*c.global);
        globals.insert(c.global);
    }
    // Checked first because it validates the table itself: a row pasted twice, or one whose
    // pointer was left on its neighbour, leaves fewer than 139 addresses. Adding or removing a row
    // means changing this number as well.
    EXPECT_EQ(globals.size(), 139u);
    // With 139 distinct globals established, a smaller number here means that some of them share a
    // code. For example, two globals both holding "5a" would give 138 codes for 139 addresses.
    EXPECT_EQ(codes.size(), 139u);
}

}  // namespace
