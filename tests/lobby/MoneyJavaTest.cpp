// The money layers' device actions, reaching the main activity of a real Java VM: the SMS buttons, the SMS
// Plus catalogue of the player's operator, and an agency's number and link, each checked before it goes.
#include <string>
#include <vector>

#include "JavaActivityFixture.h"

namespace lobbytest {
namespace {

// Feeds the lobby a configuration or an agency list, taps the money layers' buttons and compares
// the calls that reach the Java activity with their exact text. The configuration built first
// carries both SMS catalogues, so the operator alone decides which SMS tab shows. Reading
// actions() yields just the calls made since the previous reading, so a refused tap shows up as
// nothing recorded. A plain short code and one with dialling signs stand side by side, and both
// get tapped.
std::shared_ptr<connection_object> smsPlusConfig() {
    auto offer = std::make_shared<connection_object>();
    // The blank at the end belongs to the command: SMS Plus joins command and player name
    // directly, giving "V10 alice", while plain SMS puts a blank of its own after "NAP".
    offer->putString("command", "V10 ");
    offer->putInt("smsValue", 10000);
    offer->putInt("gameValue", 12000);
    auto group = std::make_shared<connection_object>();
    // Number 1 is what the operator "viettel" resolves to; the other operators tried below find no
    // group here.
    group->put<std::vector<int32_t>>("telcos", {1}, connection_data_wrapper::TYPE_INT_ARRAY);
    group->putObjArray("values", {offer});
    auto smsPlus = std::make_shared<connection_object>();
    smsPlus->putString("shortcode", "9029");
    smsPlus->putObjArray("telcos", {group});
    auto code = std::make_shared<connection_object>();
    code->putString("shortCode", "8612");
    code->putInt("gold", 10000);
    auto unsafe = std::make_shared<connection_object>();
    unsafe->putString("shortCode", "*8612#");
    unsafe->putInt("gold", 10000);
    auto sms = std::make_shared<connection_object>();
    sms->putString("command", "NAP");
    sms->putObjArray("values", {code, unsafe});
    auto config = std::make_shared<connection_object>();
    config->putObject("sms", *sms);
    config->putObject("smsPlus", *smsPlus);
    return config;
}

using MoneyJavaTest = JavaActivityFixture;

TEST_F(MoneyJavaTest, SmsPlusFollowsTheOperatorAndEachButtonSendsItsText) {
    testing_jni::setActivityOperator("viettel");
    answer("p3", smsPlusConfig());
    lobby_->showBuyGoldLayer(true);
    EXPECT_TRUE(named<engine::Node>("tabTopupSmsPlus")->isVisible()) << "a Viettel subscriber";
    EXPECT_FALSE(named<engine::Node>("tabTopupSms")->isVisible());
    ASSERT_TRUE(tapNamed("tabTopupSmsPlus"));
    EXPECT_EQ(labelIn("btnSmsPlus0", "lbUpper"), "12K");
    ASSERT_TRUE(tapNamed("btnSmsPlus0"));
    EXPECT_EQ(actions(), std::vector<std::string>{"sendSMSAuto(9029,V10 alice)"}) << "command and name, no blank";

    // Matching the operator is case-sensitive, so "Viettel" falls back to plain SMS. The
    // configuration is answered anew after each change, and the tabs are read without reopening
    // the layer.
    for (const char* other : {"vinaphone", "Viettel", ""}) {
        testing_jni::setActivityOperator(other);
        answer("p3", smsPlusConfig());
        EXPECT_FALSE(named<engine::Node>("tabTopupSmsPlus")->isVisible()) << other;
        EXPECT_TRUE(named<engine::Node>("tabTopupSms")->isVisible()) << other;
    }
    ASSERT_TRUE(tapNamed("tabTopupSms"));
    ASSERT_TRUE(tapNamed("btnSms0"));
    ASSERT_TRUE(tapNamed("btnSms1"));
    EXPECT_EQ(actions(), std::vector<std::string>{"sendSMSAuto(8612,NAP alice)"}) << "a code of digits only";
}

TEST_F(MoneyJavaTest, AgencyNumberAndLinkReachTheDeviceOnlyWhenSound) {
    struct Agency {
        const char* mobile;
        const char* link;
        const char* call;  // nullptr: refused
        const char* opened;
    };
    // Blanks, brackets, hyphens and dots are stripped from a number while its leading plus stays,
    // as the first row shows. The signs *, # and ; are not stripped: they make the whole number
    // refused.
    const Agency agencies[] = {
        {"+84 (90) 123-45.67", "https://www.facebook.com/agent0", "CallMobileSupport(+84901234567)",
         "OpenUrl(https://www.facebook.com/agent0)"},
        {"*101#", "javascript:alert(1)", nullptr, nullptr},
        {"0901234567;1", "", nullptr, nullptr},
        // The device opens only http and https addresses.
        {"", "market://details?id=vn.agent", nullptr, nullptr},
    };
    connection_object::object_list list;
    for (const Agency& a : agencies) {
        auto agency = std::make_shared<connection_object>();
        agency->putString("username", "agent");
        agency->putString("mobile", a.mobile);
        agency->putString("facebook", a.link);
        list.push_back(agency);
    }
    answer("ag", MoneyFixture::list("agencies", list));
    lobby_->showTransactionLayer(true, SelectScreen::kCashoutAgencies);
    for (std::size_t i = 0; i < std::size(agencies); ++i) {
        engine::Node* row = named<engine::Node>("agencyRow" + std::to_string(i));
        ASSERT_NE(row, nullptr);
        engine::testing::tap(row->getChildByName("agencyMobile"));
        engine::testing::tap(row->getChildByName("btnAgencyFacebook"));
        std::vector<std::string> expected;
        if (agencies[i].call) expected.push_back(agencies[i].call);
        if (agencies[i].opened) expected.push_back(agencies[i].opened);
        EXPECT_EQ(actions(), expected) << "agency " << i;
    }
    // The "ag" answer switches this global on, and it outlives the test; later tests would
    // otherwise start with the agencies enabled.
    lobby_info::__ENABLE_DAILY__ = false;
}

}  // namespace
}  // namespace lobbytest
