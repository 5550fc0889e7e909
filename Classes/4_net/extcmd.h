/*
 * Names the codes by which requests, responses and local events are told apart, in blocks by
 * feature and game. Only declarations stand here; the texts are defined once in the source file,
 * so all users share one object per code and a changed value does not touch this header. The
 * constants are strings, so they cannot be case labels: handlers receive the code as a const char*
 * and compare it with ==, which compares the text because one side is a std::string.
 */
#pragma once

#include <string>

// Command codes of the extension requests and responses, and of the local events that share the response
// queue. A code is read together with its direction: "2a" from the server is the Sam deal, from the client
// the Sam pass. Every value is fixed before start-up and never changes; code that needs a table built from
// these globals builds it on first use, never during static initialisation.
namespace extcmd {

// Account, lobby and top-up
extern const std::string __ER__;
extern const std::string __ADMIN_MESSAGE__;
extern const std::string __AUTH__;
extern const std::string __CHANGEPASS__;
// The dispatcher handles this answer in a way of its own, apart from the protobuf payloads. The
// name is spelled without the S, and users have to write it so.
extern const std::string __TRANFER_GOLD__;
extern const std::string __AGENCIES__;
extern const std::string __DAILY_GIFT__;
extern const std::string __LEADBOARD__;
extern const std::string __GAME_CONFIG__;
extern const std::string __MESSAGES__;
extern const std::string __NEW_MESSAGE__;
extern const std::string __MESSAGE_SEEN__;
extern const std::string __MESSAGE_DELETE__;
extern const std::string __MESSAGE_SEND__;
extern const std::string __TOPUP_CONFIG__;
extern const std::string __TOPUP_HISTORY__;
extern const std::string __ANNOUNCEMENTS__;
extern const std::string __CARD_CASHOUT__;
extern const std::string __CARD_CASHOUT_CANCEL__;
extern const std::string __CASHOUT_CONFIG__;
extern const std::string __CASHOUT_HISTORIES__;
extern const std::string __FREECOIN_CF__;
extern const std::string __CHAT_MESSAGE__;
extern const std::string __DOLA__;
// game_config has a flag of the same name. That one is a bool for the lobby's starting view, this
// one the code "sg"; keep the namespace in front, since using both namespaces at once makes the
// bare name ambiguous.
extern const std::string __SELECT_GAME__;
extern const std::string __UN_SELECT_GAME__;
extern const std::string __LOBBY_JOIN__;
extern const std::string __LEAVE_LOBBY__;
extern const std::string __ROOM_SIZE__;
extern const std::string __PLAY_NOW__;
extern const std::string __CREATE_ROOM__;
extern const std::string __JOIN_ROOM__;
extern const std::string __ROOM_JOIN__;

// Every table
extern const std::string __ROOM_MESSAGE__;
// Used at every table, unlike the codes of the game blocks below, so a screen for one game has to
// look at this block as well as at its own.
extern const std::string __NEW_PLAYER__;
extern const std::string __PLAYER_LEAVE__;
extern const std::string __START_COUNT__;
extern const std::string __END_COUNT__;
extern const std::string __ROOM_LEAVE_O__;
extern const std::string __ROOM_LEAVE_C__;
extern const std::string __JAR_EXPLODED__;
extern const std::string __JAR_HISTORY__;

// Tiến lên (game types 2 and 5)
extern const std::string __ROOM_STATE__;
extern const std::string __DEAL_CARDS__;
extern const std::string __GIVE_UP__;
extern const std::string __THROW_CARDS__;
extern const std::string __GAME_FINISHED__;
// Also Tiến lên's alone; the other games' restart codes carry the game in their names.
extern const std::string __RESTART__;

// Phỏm (game type 1)
extern const std::string __PHOM_ROOM_STATE__;
extern const std::string __PHOM_DEAL_CARDS__;
// Not to be confused with __PHOM_TAKE_CARD__: picking is "1d" and taking is "1g", two separate
// codes.
extern const std::string __PHOM_PICK_CARD__;
extern const std::string __PHOM_THROW_CARD__;
extern const std::string __PHOM_TAKE_CARD__;
extern const std::string __PHOM_REVEAL__;
extern const std::string __PHOM_SEND_CARDS__;
extern const std::string __PHOM_FINISH__;
extern const std::string __PHOM_RESTART__;

// Liêng (game type 8)
extern const std::string __LIENG_ROOM_STATE__;
extern const std::string __LIENG_DEAL_CARDS__;
extern const std::string __LIENG_TO__;
extern const std::string __LIENG_THEO__;
extern const std::string __LIENG_UP__;
extern const std::string __LIENG_RESTART__;

// Sâm (game type 4)
extern const std::string __SAM_ROOM_STATE__;
extern const std::string __SAM_DEAL_CARD__;
extern const std::string __SAM_PLAYER_FIRST__;
extern const std::string __SAM_ANNOUNCE__;
extern const std::string __SAM_CANCEL__;
extern const std::string __SAM_THROW_CARDS__;
extern const std::string __SAM_GIVE_UP__;
extern const std::string __SAM_FINISHED__;
extern const std::string __SAM_RESTART__;

// Tài xỉu (the dice mini-game)
extern const std::string __TAI_XIU_JOIN__;
extern const std::string __TAI_XIU_BET__;
extern const std::string __TAI_XIU_UPDATE__;
extern const std::string __TAI_XIU_FINISH_GAME__;
extern const std::string __TAI_XIU_NEW_GAME__;
extern const std::string __TAI_XIU_LOGS__;
extern const std::string __TAI_XIU_SOICAU__;

// Mậu binh (game type 11)
extern const std::string __MB_READY__;
extern const std::string __MB_ROOM_STATE__;
extern const std::string __MB_DEAL_CARD__;
extern const std::string __MB_UNDONE_HAND__;
extern const std::string __MB_DONE_HAND__;
extern const std::string __MB_RESULT__;
extern const std::string __MB_RESTART__;
// Has a doubled underscore after MB, as __BC__CHICKEN__ has after BC. The form with a single one
// is not declared and does not compile.
extern const std::string __MB__FINISH__;

// Xóc đĩa (game type 9)
extern const std::string __XD_ROOM_STATE__;
extern const std::string __XD_GAME_START__;
extern const std::string __XD_BET_START__;
extern const std::string __XD_USER_BET__;
extern const std::string __XD_USER_BET_PREVIOUS__;
extern const std::string __XD_USER_BET_RESET__;
extern const std::string __XD_USER_BET_X2__;
extern const std::string __XD_UPDATE_BET__;
extern const std::string __XD_STOP_BET__;
extern const std::string __XD_SELL_ODD__;
extern const std::string __XD_SELL_EVEN__;
extern const std::string __XD_ALL_IN__;
extern const std::string __XD_RETURN_BET__;
extern const std::string __XD_RESULT_MATCH__;
// Its value "sd" lacks the digit that the other codes of this block start with.
extern const std::string __XD_USER_SITDOWN__;
extern const std::string __XD_GAME_END__;
extern const std::string __XD_RESTART__;
extern const std::string __XD_NEW_MASTER__;
extern const std::string __XD_MASTER_REQUEST__;
extern const std::string __XD_MASTER_CANCEL__;
extern const std::string __XD_NO_MASTER__;
extern const std::string __XD_ASK_MASTER__;
// Spelled BORDER here and BODER in the Ba cây block. The pairs are different codes, "5n" and "5o"
// against "3k" and "3l", so correcting the spelling while copying code between the games names
// something undeclared.
extern const std::string __XD_INVITE_BORDER__;
extern const std::string __XD_REPLY_BORDER__;
extern const std::string __XD_VIEWER__;

// Ba cây (game type 3)
extern const std::string __BC_ROOM_STATE__;
extern const std::string __BC_GAME_START__;
extern const std::string __BC_BET_START__;
extern const std::string __BC_USER_BET__;
extern const std::string __BC_SELECT_MASTER__;
extern const std::string __BC_NEW_MASTER__;
extern const std::string __BC_DEAL_CARD__;
// Differs from the next code by one word in the name, but they are separate codes: "3g" for all
// cards and "3j" for one.
extern const std::string __BC_REVEAL_ALL_CARD__;
extern const std::string __BC_REVEAL_ONE__;
extern const std::string __BC_FINISH__;
extern const std::string __BC_RESTART__;
extern const std::string __BC_INVITE_BODER__;
extern const std::string __BC_REPLY_BODER__;
extern const std::string __BC__CHICKEN__;

// Local events
extern const std::string __CONNECTION_SUCCESS__;
extern const std::string __CONNECTION_ERROR__;
extern const std::string __CONNECTION_LOST__;
extern const std::string __LOGIN_ERR__;
// Queued as soon as the claim has been handed to the session, so a handler must not read this
// event or the next two as the server's consent.
extern const std::string __FB_LIKE__;
extern const std::string __FB_SHARE__;
extern const std::string __FB_RATE__;
// Arrives with an empty payload, as __FB_ERR__ does; the code alone tells the lobby how the login
// ended.
extern const std::string __FB_OUT__;
extern const std::string __FB_ERR__;
extern const std::string __UPDATE_MONEY__;
extern const std::string __TAI_XIU_NOT_LOGIN__;
extern const std::string __TAI_XIU_LEAVE_ROOM__;
extern const std::string __TAI_XIU_ACTION_BT__;

}  // namespace extcmd
