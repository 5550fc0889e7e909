#pragma once

#include <string>

// Display texts of the lobby, kept enciphered in the binary (the build writes them from
// tools/raw_strings/raw_strings.txt with the build tree's string key) and shown through text(). Each entry is
// named by its role.
namespace raw_string {

extern const std::string __TNHAN__;       // revenue kind of a top-up by SMS
extern const std::string __TCAO__;        // revenue kind of a top-up by prepaid card
extern const std::string __CV_R__;        // the start of a gold-transfer confirmation
extern const std::string ERRCODE2;        // not enough gold: an invitation to buy some
extern const std::string __NOTI_NT_1_;    // a paid cash-out card: the text before its value
extern const std::string __NOTI_NT_2_;    // ... and after it
extern const std::string __NOTI_NT_3_;    // a cash-out request is being processed
extern const std::string FORGET_PASSWORD_TEXT;
extern const std::string __DT__;                 // the cash-out button's title
extern const std::string __C_K__;                // the gold-transfer buttons (profile, transfer form)
extern const std::string MARQUEE_DEFAULT_TITLE;  // the marquee line before any announcement  // how to get a forgotten password by SMS

// The money layers.
extern const std::string __UU_DAI_TC__;         // the note on the card top-up bonus
extern const std::string __NV__;                // the buy-gold layer's title
extern const std::string __T_CAO__;             // the card tab's title
extern const std::string COST;                  // left header of the card value lists
extern const std::string __CHON_NM__;           // the telco chooser's caption
extern const std::string __CODE__;              // placeholder of the card code field
extern const std::string SERI;                  // placeholder of the card serial field
extern const std::string __BUYC__;              // the card submit button's title
extern const std::string VND;                   // the currency word after money amounts
extern const std::string PLEASE_CHOICE_TELCOS;  // warning: no telco chosen
extern const std::string PLEASE_TYPE_CODE;      // warning: no card code
extern const std::string PLEASE_TYPE_SERI;      // warning: no card serial
extern const std::string __DT1__;               // the cash-out layer's title
extern const std::string __DLY1__;              // the agency tab and the agency list's first column
extern const std::string CHOICECARD;            // the amount chooser's caption
extern const std::string GOLDLIMIT;             // the gold cost caption
extern const std::string PLEASE_CHOICE_AMOUNT;  // warning: no card value chosen
extern const std::string __A_NV__;              // placeholder of the transfer receiver field
extern const std::string __P_GD__;              // caption of the transfer fee line
extern const std::string __DLY__;               // the transfer form's agency button
extern const std::string __TK_N__;              // warning: no receiver
extern const std::string __TK_N_RE__;           // warning: receiver not repeated
extern const std::string __V_C__;               // warning: no amount, or one too large to send
extern const std::string __LD_C__;              // warning: no reason
extern const std::string __TC__;                // status word of a paid cash-out

// The plain text of an entry.
std::string text(const std::string& entry);

}  // namespace raw_string
