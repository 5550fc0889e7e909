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
extern const std::string __C_K__;                // the profile's gold-transfer button
extern const std::string MARQUEE_DEFAULT_TITLE;  // the marquee line before any announcement  // how to get a forgotten password by SMS

// The plain text of an entry.
std::string text(const std::string& entry);

}  // namespace raw_string
