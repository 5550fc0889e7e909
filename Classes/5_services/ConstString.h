/*
 * Maps key strings to UI texts behind one shared object. The texts come in with setup(), which
 * getInstance() does not call, so it has to run before the first lookup that needs a text. After
 * that getString() only reads the table and hands out strings by value. A missing key gives the
 * same empty string as an entry whose text is empty, so a caller cannot tell the two apart.
 */
#pragma once

#include <string>

#include "engine/base/Value.h"

// The table of fixed UI texts, loaded once from "strings_vn.plist". Callers never spell a key: they pass the
// member named like the key, which holds the key's own name.
class ConstString {
public:
    // Creates the object on the first call and returns the same pointer afterwards. It returns
    // null when the allocation fails, and the next call then tries again. The table of a new
    // object is empty, because the constructor loads nothing.
    static ConstString* getInstance();

    // Replaces the whole table with the dictionary of "strings_vn.plist"; a missing file gives an empty
    // table.
    void setup();

    // The text stored under the key; empty when the table lacks it.
    std::string getString(const char* key) const;

    // The keys are initialised in the class, so they are ready as soon as the object exists, even
    // before setup(). They are instance members, so a caller needs the object for both halves of a
    // lookup: with s = getInstance(), s->getString(s->SUGGESTTEXT) searches the table for
    // "SUGGESTTEXT". A new text needs a member here and an entry under the same key in the plist;
    // with the member alone, getString() returns an empty string.
    const char* const SUGGESTTEXT = "SUGGESTTEXT";
    const char* const EMOTIONS = "EMOTIONS";
    const char* const ACCOUNT = "ACCOUNT";
    const char* const CHANGEPASS = "CHANGEPASS";
    const char* const OLDPASS = "OLDPASS";
    const char* const NEWPASS = "NEWPASS";
    const char* const CHANGEPASS_SUCCESS = "CHANGEPASS_SUCCESS";
    const char* const CHANGEAVATAR = "CHANGEAVATAR";
    const char* const INFOOTHER = "INFOOTHER";
    const char* const DISCONNECT = "DISCONNECT";
    const char* const DISCONNECT_CONTENT = "DISCONNECT_CONTENT";
    const char* const FB_OUT = "FB_OUT";
    const char* const FB_ERR = "FB_ERR";
    const char* const LOGOUT = "LOGOUT";
    const char* const XACNHAN = "XACNHAN";
    const char* const CLOSE = "CLOSE";
    const char* const SYSTEM = "SYSTEM";
    const char* const SETTING = "SETTING";
    const char* const MAKEROOM = "MAKEROOM";
    const char* const SOUND = "SOUND";
    const char* const VIBRATION = "VIBRATION";
    const char* const SUPPORT = "SUPPORT";
    const char* const BOXMESSAGE = "BOXMESSAGE";
    // Keys match letter for letter, so the plist entry has to use this same spelling. Changing the
    // string on one side only turns the text empty, and getString() reports nothing.
    const char* const NOTIFYCATION = "NOTIFYCATION";
    const char* const DELETE = "DELETE";
    const char* const COOMINGSOON = "COOMINGSOON";
    const char* const USER_NAME_PLACE_HOLDER = "USER_NAME_PLACE_HOLDER";
    const char* const PASSWORD_PLACE_HOLDER = "PASSWORD_PLACE_HOLDER";
    const char* const PHONE_PLACE_HOLDER = "PHONE_PLACE_HOLDER";
    const char* const NOTICE_REGISTER = "NOTICE_REGISTER";
    const char* const REGISTER = "REGISTER";
    const char* const LOGIN = "LOGIN";
    const char* const FORGET_PASSWORD = "FORGET_PASSWORD";
    const char* const NO_LOGIN_NAME = "NO_LOGIN_NAME";
    const char* const CHAR_6_20 = "CHAR_6_20";
    const char* const NO_PASSWORD = "NO_PASSWORD";
    const char* const CHAR_MIN_6 = "CHAR_MIN_6";
    const char* const NETWORK_ERROR = "NETWORK_ERROR";
    const char* const READY = "READY";
    const char* const TABLE = "TABLE";
    const char* const PLAYER_COUNT = "PLAYER_COUNT";
    const char* const STATUS_TABLE = "STATUS_TABLE";
    const char* const WAITING_TABLE = "WAITING_TABLE";
    const char* const ROUND_TIME = "ROUND_TIME";
    const char* const TAKE_DOWN = "TAKE_DOWN";
    const char* const SURRENDER = "SURRENDER";
    const char* const STATUS_PLAYING = "STATUS_PLAYING";
    const char* const STATUS_WAITING = "STATUS_WAITING";
    const char* const STATUS_FULLROOM = "STATUS_FULLROOM";
    const char* const WAITING_TO_PLAY = "WAITING_TO_PLAY";
    const char* const RLC = "RLC";
    const char* const RLO = "RLO";
    const char* const FIGHT_CARDS_ERROR = "FIGHT_CARDS_ERROR";
    const char* const LOADING = "LOADING";
    const char* const FIGHT = "FIGHT";
    const char* const PICKCARD = "PICKCARD";
    const char* const REVEALPHOMS = "REVEALPHOMS";
    const char* const SENDCARDS = "SENDCARDS";
    const char* const ARRANGECARDS = "ARRANGECARDS";
    const char* const LIENGRAISE = "LIENGRAISE";
    const char* const LIENGCALL = "LIENGCALL";
    const char* const LIENGFOLD = "LIENGFOLD";
    const char* const POINT = "POINT";
    const char* const BAO_SAM = "BAO_SAM";
    const char* const HUY_SAM = "HUY_SAM";
    const char* const TIME_SAM = "TIME_SAM";
    const char* const ONE_CARD = "ONE_CARD";
    const char* const HUY = "HUY";
    const char* const DONG_Y = "DONG_Y";
    const char* const T = "T";
    const char* const X = "X";
    const char* const PICK_T = "PICK_T";
    const char* const PICK_X = "PICK_X";
    const char* const TX_HISTORY = "TX_HISTORY";
    const char* const LUOT_HS = "LUOT_HS";
    const char* const THOIGIAN_HS = "THOIGIAN_HS";
    const char* const KETQUA_HS = "KETQUA_HS";
    const char* const TRALAI_HS = "TRALAI_HS";
    const char* const TT_HS = "TT_HS";
    const char* const WIN = "WIN";
    const char* const RETURN = "RETURN";
    const char* const ARRANGEDONE = "ARRANGEDONE";
    const char* const SWAPBRANCH = "SWAPBRANCH";
    const char* const REARRANGE = "REARRANGE";
    const char* const STRAIGHTFLUSH = "STRAIGHTFLUSH";
    const char* const FOUROFAKIND = "FOUROFAKIND";
    const char* const FULLHOUSE = "FULLHOUSE";
    const char* const FLUSH = "FLUSH";
    const char* const STRAIGHT = "STRAIGHT";
    const char* const THREEOFAKIND = "THREEOFAKIND";
    const char* const TWOPAIRS = "TWOPAIRS";
    const char* const PAIR = "PAIR";
    const char* const HIGHCARD = "HIGHCARD";
    const char* const PHOM = "PHOM";
    const char* const SAM = "SAM";
    const char* const LIENG = "LIENG";
    const char* const BACAY = "BACAY";
    const char* const XOCDIA = "XOCDIA";
    const char* const RESET_BET = "RESET_BET";
    const char* const MASTER_REQUEST = "MASTER_REQUEST";
    const char* const MASTER_CANCEL = "MASTER_CANCEL";
    const char* const NEW_MASTER = "NEW_MASTER";
    // Looked up as a whole key of its own: when its entry is missing, the result is empty and not
    // the text of NEW_MASTER.
    const char* const NEW_MASTER_BC = "NEW_MASTER_BC";
    const char* const SELL_EVEN = "SELL_EVEN";
    const char* const SELL_ODD = "SELL_ODD";
    const char* const CAN_ALL = "CAN_ALL";
    const char* const SELECT_MASTER = "SELECT_MASTER";
    const char* const BET = "BET";
    const char* const BET_ACTION = "BET_ACTION";
    const char* const TURN_CARD = "TURN_CARD";
    const char* const TURN_ALL_CARD = "TURN_ALL_CARD";
    const char* const BODER_BET = "BODER_BET";
    const char* const FINISH_MATCH = "FINISH_MATCH";
    const char* const RULE_TX_TITLE = "RULE_TX_TITLE";
    const char* const RULE_COMMON_TITLE = "RULE_COMMON_TITLE";

    // Null until getInstance() is first called, so code that reads this pointer directly has to
    // expect null.
    static ConstString* instance;

private:
    ConstString() = default;

    // Values are converted with asString() at each lookup and returned by value, so a text already
    // handed out stays valid when setup() runs again.
    engine::ValueMap texts_;
};
