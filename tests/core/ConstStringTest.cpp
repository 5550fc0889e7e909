/*
 * Loads the ConstString text table from plist files and checks which text each key gives back. The
 * fixture points the shared FileUtils at a folder, setup() reads strings_vn.plist from there, and
 * the tests then ask getString for texts. FileUtils and ConstString are both process-wide
 * singletons: the fixture puts the file paths back after each test, but the loaded table stays
 * until the next setup(). A test therefore has to load its own table before it relies on a text.
 */
#include "5_services/ConstString.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/files/FileUtils.h"
#include "support/TempDir.h"

namespace {

// gtest builds a new fixture object for each test, so folder_ is a separate temporary folder each
// time, while files_ points at the one FileUtils that the whole process shares.
class ConstStringTest : public ::testing::Test {
protected:
    // Copies the root and the search paths before a test changes them. TearDown can only restore
    // what was read here.
    void SetUp() override {
        files_ = engine::FileUtils::getInstance();
        savedRoot_ = files_->getDefaultResourceRootPath();
        savedPaths_ = files_->getSearchPaths();
    }
    // gtest runs this after a failed ASSERT too, so a test that stops early doesn't leave later
    // tests looking in its temporary folder.
    void TearDown() override {
        files_->setDefaultResourceRootPath(savedRoot_);
        files_->setSearchPaths(savedPaths_);
    }

    // Loads the text table from a folder holding only this plist text.
    void setupFrom(const std::string& plist) {
        // The stream is a temporary that is destroyed at the end of this statement, which flushes
        // and closes the file. A named stream would still be open, with text possibly in its
        // buffer, when setup() reads the plist.
        std::ofstream(folder_.file("strings_vn.plist")) << plist;
        useFolder(folder_.path());
        ConstString::getInstance()->setup();
    }

    // Clears the search paths as well as moving the root. Otherwise an entry set earlier, such as
    // "cross", could still take part in the lookup of strings_vn.plist.
    void useFolder(const std::string& folder) {
        files_->setDefaultResourceRootPath(folder);
        files_->setSearchPaths({});
    }

    // Writes one key element and one string element per pair, in the order given. Keys and values
    // go in unescaped, so a caller has to write an ampersand or an angle bracket as its XML
    // entity, or the plist no longer parses.
    static std::string plistOf(const std::vector<std::pair<std::string, std::string>>& entries) {
        std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
        for (const auto& [key, value] : entries) {
            text += "<key>" + key + "</key><string>" + value + "</string>\n";
        }
        return text + "</dict></plist>\n";
    }

    // Not owned: it is the shared instance, null until SetUp has run.
    engine::FileUtils* files_ = nullptr;
    testsupport::TempDir folder_;

private:
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};

// Each member is a C string that serves as the key for getString, and it must spell the member's
// own name. If CLOSE held "SYSTEM", the lookup would still succeed but give another label's text,
// which only the comparison of the spellings reveals.
TEST_F(ConstStringTest, EveryMemberHoldsItsOwnKeyAndTheAssetHasATextForIt) {
    ConstString* strings = ConstString::getInstance();
    ASSERT_EQ(strings, ConstString::getInstance());
    ASSERT_EQ(strings, ConstString::instance);
    // Every row names the member twice, once as an access and once as a literal, so the expected
    // spelling doesn't depend on the class. The pointers are taken before setup() and used after
    // it, so setup() has to leave those strings in place.
    const struct {
        const char* member;
        const char* key;
    } members[] = {
        {strings->SUGGESTTEXT, "SUGGESTTEXT"},
        {strings->EMOTIONS, "EMOTIONS"},
        {strings->ACCOUNT, "ACCOUNT"},
        {strings->CHANGEPASS, "CHANGEPASS"},
        {strings->OLDPASS, "OLDPASS"},
        {strings->NEWPASS, "NEWPASS"},
        {strings->CHANGEPASS_SUCCESS, "CHANGEPASS_SUCCESS"},
        {strings->CHANGEAVATAR, "CHANGEAVATAR"},
        {strings->INFOOTHER, "INFOOTHER"},
        {strings->DISCONNECT, "DISCONNECT"},
        {strings->DISCONNECT_CONTENT, "DISCONNECT_CONTENT"},
        {strings->FB_OUT, "FB_OUT"},
        {strings->FB_ERR, "FB_ERR"},
        {strings->LOGOUT, "LOGOUT"},
        {strings->XACNHAN, "XACNHAN"},
        {strings->CLOSE, "CLOSE"},
        {strings->SYSTEM, "SYSTEM"},
        {strings->SETTING, "SETTING"},
        {strings->MAKEROOM, "MAKEROOM"},
        {strings->SOUND, "SOUND"},
        {strings->VIBRATION, "VIBRATION"},
        {strings->SUPPORT, "SUPPORT"},
        {strings->BOXMESSAGE, "BOXMESSAGE"},
        {strings->NOTIFYCATION, "NOTIFYCATION"},
        {strings->DELETE, "DELETE"},
        {strings->COOMINGSOON, "COOMINGSOON"},
        {strings->USER_NAME_PLACE_HOLDER, "USER_NAME_PLACE_HOLDER"},
        {strings->PASSWORD_PLACE_HOLDER, "PASSWORD_PLACE_HOLDER"},
        {strings->PHONE_PLACE_HOLDER, "PHONE_PLACE_HOLDER"},
        {strings->NOTICE_REGISTER, "NOTICE_REGISTER"},
        {strings->REGISTER, "REGISTER"},
        {strings->LOGIN, "LOGIN"},
        {strings->FORGET_PASSWORD, "FORGET_PASSWORD"},
        {strings->NO_LOGIN_NAME, "NO_LOGIN_NAME"},
        {strings->CHAR_6_20, "CHAR_6_20"},
        {strings->NO_PASSWORD, "NO_PASSWORD"},
        {strings->CHAR_MIN_6, "CHAR_MIN_6"},
        {strings->NETWORK_ERROR, "NETWORK_ERROR"},
        {strings->READY, "READY"},
        {strings->TABLE, "TABLE"},
        {strings->PLAYER_COUNT, "PLAYER_COUNT"},
        {strings->STATUS_TABLE, "STATUS_TABLE"},
        {strings->WAITING_TABLE, "WAITING_TABLE"},
        {strings->ROUND_TIME, "ROUND_TIME"},
        {strings->TAKE_DOWN, "TAKE_DOWN"},
        {strings->SURRENDER, "SURRENDER"},
        {strings->STATUS_PLAYING, "STATUS_PLAYING"},
        {strings->STATUS_WAITING, "STATUS_WAITING"},
        {strings->STATUS_FULLROOM, "STATUS_FULLROOM"},
        {strings->WAITING_TO_PLAY, "WAITING_TO_PLAY"},
        {strings->RLC, "RLC"},
        {strings->RLO, "RLO"},
        {strings->FIGHT_CARDS_ERROR, "FIGHT_CARDS_ERROR"},
        {strings->LOADING, "LOADING"},
        {strings->FIGHT, "FIGHT"},
        {strings->PICKCARD, "PICKCARD"},
        {strings->REVEALPHOMS, "REVEALPHOMS"},
        {strings->SENDCARDS, "SENDCARDS"},
        {strings->ARRANGECARDS, "ARRANGECARDS"},
        {strings->LIENGRAISE, "LIENGRAISE"},
        {strings->LIENGCALL, "LIENGCALL"},
        {strings->LIENGFOLD, "LIENGFOLD"},
        {strings->POINT, "POINT"},
        {strings->BAO_SAM, "BAO_SAM"},
        {strings->HUY_SAM, "HUY_SAM"},
        {strings->TIME_SAM, "TIME_SAM"},
        {strings->ONE_CARD, "ONE_CARD"},
        {strings->HUY, "HUY"},
        {strings->DONG_Y, "DONG_Y"},
        {strings->T, "T"},
        {strings->X, "X"},
        {strings->PICK_T, "PICK_T"},
        {strings->PICK_X, "PICK_X"},
        {strings->TX_HISTORY, "TX_HISTORY"},
        {strings->LUOT_HS, "LUOT_HS"},
        {strings->THOIGIAN_HS, "THOIGIAN_HS"},
        {strings->KETQUA_HS, "KETQUA_HS"},
        {strings->TRALAI_HS, "TRALAI_HS"},
        {strings->TT_HS, "TT_HS"},
        {strings->WIN, "WIN"},
        {strings->RETURN, "RETURN"},
        {strings->ARRANGEDONE, "ARRANGEDONE"},
        {strings->SWAPBRANCH, "SWAPBRANCH"},
        {strings->REARRANGE, "REARRANGE"},
        {strings->STRAIGHTFLUSH, "STRAIGHTFLUSH"},
        {strings->FOUROFAKIND, "FOUROFAKIND"},
        {strings->FULLHOUSE, "FULLHOUSE"},
        {strings->FLUSH, "FLUSH"},
        {strings->STRAIGHT, "STRAIGHT"},
        {strings->THREEOFAKIND, "THREEOFAKIND"},
        {strings->TWOPAIRS, "TWOPAIRS"},
        {strings->PAIR, "PAIR"},
        {strings->HIGHCARD, "HIGHCARD"},
        {strings->PHOM, "PHOM"},
        {strings->SAM, "SAM"},
        {strings->LIENG, "LIENG"},
        {strings->BACAY, "BACAY"},
        {strings->XOCDIA, "XOCDIA"},
        {strings->RESET_BET, "RESET_BET"},
        {strings->MASTER_REQUEST, "MASTER_REQUEST"},
        {strings->MASTER_CANCEL, "MASTER_CANCEL"},
        {strings->NEW_MASTER, "NEW_MASTER"},
        {strings->NEW_MASTER_BC, "NEW_MASTER_BC"},
        {strings->SELL_EVEN, "SELL_EVEN"},
        {strings->SELL_ODD, "SELL_ODD"},
        {strings->CAN_ALL, "CAN_ALL"},
        {strings->SELECT_MASTER, "SELECT_MASTER"},
        {strings->BET, "BET"},
        {strings->BET_ACTION, "BET_ACTION"},
        {strings->TURN_CARD, "TURN_CARD"},
        {strings->TURN_ALL_CARD, "TURN_ALL_CARD"},
        {strings->BODER_BET, "BODER_BET"},
        {strings->FINISH_MATCH, "FINISH_MATCH"},
        {strings->RULE_TX_TITLE, "RULE_TX_TITLE"},
        {strings->RULE_COMMON_TITLE, "RULE_COMMON_TITLE"},
    };
    // Catches a row lost in an edit. The number counts the rows of this array, so a new member
    // needs both a row above and a higher count here.
    ASSERT_EQ(std::size(members), 115u);

    // From here on the texts come from the shipped resources instead of folder_, with "cross" as
    // the only search path passed in.
    files_->setDefaultResourceRootPath(RESOURCES_DIR);
    files_->setSearchPaths({"cross"});
    strings->setup();
    // EXPECT rather than ASSERT lets the loop go on, so one run lists every key that lacks a text.
    for (const auto& m : members) {
        EXPECT_STREQ(m.member, m.key);
        EXPECT_FALSE(strings->getString(m.member).empty()) << m.key << " has no text in strings_vn.plist";
    }
    // Exact accented texts show that the UTF-8 bytes of the asset arrive intact, which the check
    // for non-empty texts can't tell.
    EXPECT_EQ(strings->getString(strings->DONG_Y), "Đồng ý");
    EXPECT_EQ(strings->getString(strings->HUY), "Hủy");
    // Texts that screens follow with a name keep their trailing space.
    EXPECT_EQ(strings->getString(strings->NEW_MASTER), "Nhà cái mới: ");
}

// The ampersand entity in the plist must come back as a single plain ampersand: the XML is
// unescaped once and the text is otherwise left alone. EXTRA matches no member in the list above
// and must not disturb the other entries. X has no entry here, so its lookup gives an empty
// string, as a null key does.
TEST_F(ConstStringTest, TextsComeFromTheTableUnchanged) {
    setupFrom(plistOf({{"NETWORK_ERROR", "Lỗi mạng &amp; máy chủ"}, {"T", "Tài"}, {"EXTRA", "x"}}));
    ConstString* strings = ConstString::getInstance();
    EXPECT_EQ(strings->getString(strings->NETWORK_ERROR), "Lỗi mạng & máy chủ");
    EXPECT_EQ(strings->getString(strings->T), "Tài");
    EXPECT_EQ(strings->getString(strings->X), "");
    EXPECT_EQ(strings->getString(nullptr), "");
}

// LOGOUT is only in the first plist. Its empty text after the second load shows that setup() drops
// the old entries instead of merging the new ones into them.
TEST_F(ConstStringTest, ASecondSetupReplacesTheWholeTable) {
    setupFrom(plistOf({{"LOGIN", "Đăng nhập"}, {"LOGOUT", "Đăng xuất"}}));
    setupFrom(plistOf({{"LOGIN", "Vào game"}}));
    ConstString* strings = ConstString::getInstance();
    EXPECT_EQ(strings->getString(strings->LOGIN), "Vào game");
    EXPECT_EQ(strings->getString(strings->LOGOUT), "");
}

// A good table is loaded first, so an empty LOGIN afterwards proves that the failed load cleared
// it, not merely that nothing was ever there.
TEST_F(ConstStringTest, AMissingOrBrokenAssetGivesAnEmptyTable) {
    setupFrom(plistOf({{"LOGIN", "Đăng nhập"}}));
    testsupport::TempDir empty;
    useFolder(empty.path());
    ConstString::getInstance()->setup();
    EXPECT_EQ(ConstString::getInstance()->getString("LOGIN"), "");

    // setupFrom goes back to folder_ and overwrites the good plist written there. The text breaks
    // off inside the LOGIN value, and not even the part already read, "cut off", may end up in the
    // table.
    setupFrom("<plist><dict><key>LOGIN</key><string>cut off");
    EXPECT_EQ(ConstString::getInstance()->getString("LOGIN"), "");
}

}  // namespace
