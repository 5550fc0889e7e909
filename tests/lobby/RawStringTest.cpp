// The lobby's string table is stored enciphered and reads back as its texts.
#include <gtest/gtest.h>

#include <string>

#include "2_lobby/raw_string.h"

namespace {

TEST(RawString, EntriesAreStoredEncipheredAndReadBackAsTheirTexts) {
    struct Case {
        const std::string* entry;
        const char* text;
    };
    const Case cases[] = {
        {&raw_string::__TNHAN__, "SMS"},
        {&raw_string::__TCAO__, "CARD"},
        {&raw_string::ERRCODE2, "Bạn không đủ vàng. Bạn có muốn nạp thêm vàng không?"},
        {&raw_string::__DT__, "ĐỔI THƯỞNG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A search rather than a comparison, so a stored form that merely wraps the readable text
        // in other characters fails too.
        EXPECT_EQ(c.entry->find(c.text), std::string::npos) << "not in clear";
        EXPECT_EQ(raw_string::text(*c.entry), c.text);
    }
    // No expected text is spelled out for these entries. They must read back as something, and as
    // something other than their stored form, which a text() that returned its input would fail.
    for (const std::string* entry :
         {&raw_string::__CV_R__, &raw_string::__NOTI_NT_1_, &raw_string::__NOTI_NT_2_, &raw_string::__NOTI_NT_3_,
          &raw_string::FORGET_PASSWORD_TEXT, &raw_string::MARQUEE_DEFAULT_TITLE}) {
        EXPECT_FALSE(raw_string::text(*entry).empty());
        EXPECT_NE(raw_string::text(*entry), *entry);
    }
}

}  // namespace
