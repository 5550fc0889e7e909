// What the server's texts may hand to the device: web addresses for the browser and the messenger, phone
// numbers for calls and SMS.
#include <gtest/gtest.h>

#include <string>

#include "5_services/bridges/handoff_checks.h"

namespace {

struct Case {
    std::string text;
    bool accepted;
};

TEST(HandoffChecks, OnlyHttpAndHttpsAddressesOpen) {
    const Case cases[] = {
        {"https://m.me/tolvarek", true},
        {"http://tolvarek.test/tet?a=1", true},
        {"HTTPS://TOLVAREK.TEST", true},
        {"https://", false},
        {"", false},
        {"m.me/tolvarek", false},
        {"javascript:alert(1)", false},
        {"intent://scan#Intent;scheme=zxing;end", false},
        {"file:///data/data/app/shared_prefs.xml", false},
        {"market://details?id=app", false},
        {"tel:19001234", false},
        {" https://m.me/tolvarek", false},
        {"https://m.me/a b", false},
        {"https://m.me/a\nb", false},
        {std::string("https://m.me/a\0b", 16), false},
        {"https://m.me/a\x7f", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(handoff_checks::isWebAddress(c.text), c.accepted) << "\"" << c.text << "\"";
    }
}

TEST(HandoffChecks, OnlyDigitsWithAnOptionalLeadingPlusAreDialled) {
    const Case cases[] = {
        {"19001234", true},
        {"+84901234567", true},
        {"8799", true},
        {"", false},
        {"+", false},
        {"++84901234567", false},
        {"84+901234567", false},
        {"*101#", false},
        {"0900 000 000", false},
        {"0900-000-000", false},
        {"0900000000;", false},
        {"tel:0900000000", false},
        {std::string("0900\0" "1", 6), false},
        {"٠١٢٣", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(handoff_checks::isPhoneNumber(c.text), c.accepted) << "\"" << c.text << "\"";
    }
}

}  // namespace
