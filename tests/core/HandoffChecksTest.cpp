// What the server's and the metadata's texts may hand to the device: web addresses for the browser and the
// messenger (the lobby's agency links and the bridges alike), phone numbers for calls and SMS.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "5_services/bridges/handoff_checks.h"

namespace {

using std::nullopt;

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

// The number the device dials or texts: the separators people write are dropped first, so a support number
// written "1900 1234" in the metadata still dials.
TEST(HandoffChecks, NumbersAreDialledWithoutTheirSeparators) {
    struct Dial {
        std::string text;
        std::optional<std::string> number;
    };
    const Dial dials[] = {
        {"19001234", "19001234"},
        {"+84901234567", "+84901234567"},
        {"8799", "8799"},
        {"1900 1234", "19001234"},
        {"0900.000.000", "0900000000"},
        {"0900-000-000", "0900000000"},
        {"+84 (90) 123-45.67", "+84901234567"},
        {" +84 90", "+8490"},
        {"", nullopt},
        {"+", nullopt},
        {" - ", nullopt},
        {"++84901234567", nullopt},
        {"84+901234567", nullopt},
        {"*101#", nullopt},
        {"*8612#", nullopt},
        {"0900000000;", nullopt},
        {"0901234567,1", nullopt},
        {"tel:0900000000", nullopt},
        {"0901abc", nullopt},
        {"090\n123", nullopt},
        {std::string("0900\0" "1", 6), nullopt},
        {"٠١٢٣", nullopt},
    };
    for (const Dial& d : dials) {
        EXPECT_EQ(handoff_checks::dialNumber(d.text), d.number) << "\"" << d.text << "\"";
    }
}

}  // namespace
