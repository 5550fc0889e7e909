/*
 * Gives the declared command codes their values. The include does more than check the names: a
 * const object at namespace scope has internal linkage unless an extern declaration comes first,
 * so without the header these strings would stay private to this unit and their users would not
 * link. No two constants hold the same text, which lets a screen recognise an entry of the shared
 * queue by its code alone; a new value has to keep that.
 */
#include "4_net/extcmd.h"

namespace extcmd {

// Account, lobby and top-up
const std::string __ER__ = "er";
const std::string __ADMIN_MESSAGE__ = "am";
const std::string __AUTH__ = "auth";
const std::string __CHANGEPASS__ = "pp";
const std::string __TRANFER_GOLD__ = "tg";
const std::string __AGENCIES__ = "ag";
const std::string __DAILY_GIFT__ = "p7";
// This is the text "-1", compared as a string like the other codes; it is no error number.
const std::string __LEADBOARD__ = "-1";
const std::string __GAME_CONFIG__ = "cfg";
const std::string __MESSAGES__ = "mm";
const std::string __NEW_MESSAGE__ = "mw";
const std::string __MESSAGE_SEEN__ = "mn";
const std::string __MESSAGE_DELETE__ = "me";
const std::string __MESSAGE_SEND__ = "md";
const std::string __TOPUP_CONFIG__ = "p3";
const std::string __TOPUP_HISTORY__ = "t1";
const std::string __ANNOUNCEMENTS__ = "p4";
const std::string __CARD_CASHOUT__ = "co";
const std::string __CARD_CASHOUT_CANCEL__ = "lrc";
const std::string __CASHOUT_CONFIG__ = "lr1";
const std::string __CASHOUT_HISTORIES__ = "lrh";
const std::string __FREECOIN_CF__ = "p5";
const std::string __CHAT_MESSAGE__ = "p6";
const std::string __DOLA__ = "$";
const std::string __SELECT_GAME__ = "sg";
const std::string __UN_SELECT_GAME__ = "ug";
const std::string __LOBBY_JOIN__ = "lj";
const std::string __LEAVE_LOBBY__ = "ll";
const std::string __ROOM_SIZE__ = "rs";
// A prefix of the next code: "pl" also begins "pls". Codes have to be compared whole, not by how
// they start.
const std::string __PLAY_NOW__ = "pl";
const std::string __CREATE_ROOM__ = "pls";
// The same letters as the next code in the other order; "jr" and "rj" are two separate codes.
const std::string __JOIN_ROOM__ = "jr";
const std::string __ROOM_JOIN__ = "rj";

// Every table
const std::string __ROOM_MESSAGE__ = "pm";
// A complete code of one character, although Phỏm's codes also begin with 1. A test on the first
// character alone would take "10" or "1a" for this one.
const std::string __NEW_PLAYER__ = "1";
const std::string __PLAYER_LEAVE__ = "pe";
// This and "3m" start with 3 like Ba cây's codes but belong to every table. Ba cây uses "3a" to
// "3l" and "3p", so a new code there must step around these two.
const std::string __START_COUNT__ = "3n";
const std::string __END_COUNT__ = "3m";
const std::string __ROOM_LEAVE_O__ = "rlo";
const std::string __ROOM_LEAVE_C__ = "rlc";
const std::string __JAR_EXPLODED__ = "je";
const std::string __JAR_HISTORY__ = "jh";

// Tiến lên (game types 2 and 5)
const std::string __ROOM_STATE__ = "0";
const std::string __DEAL_CARDS__ = "0d";
const std::string __GIVE_UP__ = "0g";
const std::string __THROW_CARDS__ = "0t";
const std::string __GAME_FINISHED__ = "0f";
// Does not follow the leading 0 of its group, and is the first character of Sâm's codes, such as
// "20" and "2h".
const std::string __RESTART__ = "2";

// Phỏm (game type 1)
const std::string __PHOM_ROOM_STATE__ = "10";
const std::string __PHOM_DEAL_CARDS__ = "1a";
const std::string __PHOM_PICK_CARD__ = "1d";
const std::string __PHOM_THROW_CARD__ = "1e";
const std::string __PHOM_TAKE_CARD__ = "1g";
const std::string __PHOM_REVEAL__ = "1i";
const std::string __PHOM_SEND_CARDS__ = "1j";
const std::string __PHOM_FINISH__ = "1k";
const std::string __PHOM_RESTART__ = "1l";

// Liêng (game type 8)
const std::string __LIENG_ROOM_STATE__ = "40";
const std::string __LIENG_DEAL_CARDS__ = "4a";
const std::string __LIENG_TO__ = "4b";
const std::string __LIENG_THEO__ = "4c";
const std::string __LIENG_UP__ = "4d";
const std::string __LIENG_RESTART__ = "4z";

// Sâm (game type 4)
const std::string __SAM_ROOM_STATE__ = "20";
const std::string __SAM_DEAL_CARD__ = "2a";
const std::string __SAM_PLAYER_FIRST__ = "2c";
// The letters do not follow the order of the list: "2b" stands after "2c", and "2i" comes before
// "2f". Look through the whole group before picking a free letter.
const std::string __SAM_ANNOUNCE__ = "2b";
const std::string __SAM_CANCEL__ = "2i";
const std::string __SAM_THROW_CARDS__ = "2f";
const std::string __SAM_GIVE_UP__ = "2e";
const std::string __SAM_FINISHED__ = "2g";
const std::string __SAM_RESTART__ = "2h";

// Tài xỉu (the dice mini-game)
const std::string __TAI_XIU_JOIN__ = "j";
// The dice game's codes are single letters without a leading digit, so nothing in the text itself
// points to the game.
const std::string __TAI_XIU_BET__ = "b";
const std::string __TAI_XIU_UPDATE__ = "u";
const std::string __TAI_XIU_FINISH_GAME__ = "f";
const std::string __TAI_XIU_NEW_GAME__ = "n";
const std::string __TAI_XIU_LOGS__ = "o";
const std::string __TAI_XIU_SOICAU__ = "s";

// Mậu binh (game type 11)
const std::string __MB_READY__ = "ry";
const std::string __MB_ROOM_STATE__ = "60";
const std::string __MB_DEAL_CARD__ = "6a";
const std::string __MB_UNDONE_HAND__ = "6b";
const std::string __MB_DONE_HAND__ = "6c";
const std::string __MB_RESULT__ = "6d";
const std::string __MB_RESTART__ = "6f";
const std::string __MB__FINISH__ = "6e";

// Xóc đĩa (game type 9)
const std::string __XD_ROOM_STATE__ = "50";
const std::string __XD_GAME_START__ = "5a";
const std::string __XD_BET_START__ = "5b";
const std::string __XD_USER_BET__ = "5c";
const std::string __XD_USER_BET_PREVIOUS__ = "5d";
const std::string __XD_USER_BET_RESET__ = "5e";
const std::string __XD_USER_BET_X2__ = "5f";
const std::string __XD_UPDATE_BET__ = "5u";
const std::string __XD_STOP_BET__ = "5g";
const std::string __XD_SELL_ODD__ = "5h";
const std::string __XD_SELL_EVEN__ = "5i";
const std::string __XD_ALL_IN__ = "5v";
const std::string __XD_RETURN_BET__ = "5x";
const std::string __XD_RESULT_MATCH__ = "5j";
// The one code of this group without the leading 5, so a filter on that digit would miss it.
const std::string __XD_USER_SITDOWN__ = "sd";
const std::string __XD_GAME_END__ = "5l";
const std::string __XD_RESTART__ = "5k";
const std::string __XD_NEW_MASTER__ = "5q";
const std::string __XD_MASTER_REQUEST__ = "5r";
const std::string __XD_MASTER_CANCEL__ = "5s";
const std::string __XD_NO_MASTER__ = "5t";
const std::string __XD_ASK_MASTER__ = "5m";
const std::string __XD_INVITE_BORDER__ = "5n";
const std::string __XD_REPLY_BORDER__ = "5o";
const std::string __XD_VIEWER__ = "5p";

// Ba cây (game type 3)
const std::string __BC_ROOM_STATE__ = "30";
const std::string __BC_GAME_START__ = "3a";
const std::string __BC_BET_START__ = "3b";
const std::string __BC_USER_BET__ = "3c";
const std::string __BC_SELECT_MASTER__ = "3f";
// "3d" is listed after "3f"; as in the Sâm group, the letters give no order of play.
const std::string __BC_NEW_MASTER__ = "3d";
const std::string __BC_DEAL_CARD__ = "3e";
const std::string __BC_REVEAL_ALL_CARD__ = "3g";
const std::string __BC_REVEAL_ONE__ = "3j";
const std::string __BC_FINISH__ = "3h";
const std::string __BC_RESTART__ = "3i";
const std::string __BC_INVITE_BODER__ = "3k";
const std::string __BC_REPLY_BODER__ = "3l";
const std::string __BC__CHICKEN__ = "3p";

// Local events
const std::string __CONNECTION_SUCCESS__ = "connection_success";
const std::string __CONNECTION_ERROR__ = "connection_error";
const std::string __CONNECTION_LOST__ = "connection_lost";
const std::string __LOGIN_ERR__ = "login_err";
// This and the next two are queued by the free-gold claims themselves; the matching requests go
// out under other codes, "fcl", "fcs" and "fcr".
const std::string __FB_LIKE__ = "likefb";
const std::string __FB_SHARE__ = "sharefb";
const std::string __FB_RATE__ = "ratefb";
// This and "ombrerr" are also compared with the token handed over by the Java side. Changed here
// alone, the outcome text would no longer be recognised and would be sent as a login token.
const std::string __FB_OUT__ = "ombrout";
const std::string __FB_ERR__ = "ombrerr";
const std::string __UPDATE_MONEY__ = "ombrupdate";
const std::string __TAI_XIU_NOT_LOGIN__ = "tx_not_login";
const std::string __TAI_XIU_LEAVE_ROOM__ = "tai_xiu_leave_room";
const std::string __TAI_XIU_ACTION_BT__ = "action_button";

}  // namespace extcmd
