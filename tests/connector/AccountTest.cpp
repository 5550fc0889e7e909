// Logins as the server receives them, with the device's identity from the Java side (a real virtual machine
// with the test main activity), and where the account's secrets are kept.

#include <gtest/gtest.h>

#include "ConnectorFixture.h"
#include "TestJavaVM.h"
#include "6_state/ServerProfile.h"
#include "6_state/game_config.h"
#include "desktop/CredentialStore.h"
#include "engine/settings/UserDefault.h"

namespace connectortest {
namespace {

using Sfs2X::ISFSObject;

// The test main activity's device values.
constexpr char kImei[] = "356938035643809";
constexpr char kModel[] = "Pixel 7";

// Runs a connector against a local server while a Java virtual machine supplies the device values,
// so a test can compare what the server received with what the Java side reported.
class ConnectorAccount : public ConnectorFixture {
protected:
    void SetUp() override {
        // A failed assertion returns from SetUp at once, so neither the base fixture nor the
        // server starts without the virtual machine, and the test body is skipped.
        ASSERT_NE(testing_jni::startJavaVM(), nullptr);
        ConnectorFixture::SetUp();
        localserver::Scenario scenario;
        // Lets the tests use made-up names, and even an empty user name or password, without
        // preparing accounts.
        scenario.acceptAnyLogin = true;
        startServer(std::move(scenario));
    }

    // The login parameters as strings keyed as sent, with "3" (the only integer) written as "INT n".
    static std::map<std::string, std::string> flat(const ISFSObject& params) {
        // Tries each value as a string, then as an integer, and otherwise records its type id. An
        // unexpected type therefore shows up as a mismatch instead of vanishing, and the integer
        // 10901 becomes "INT 10901", which a string "10901" would not equal.
        std::map<std::string, std::string> result;
        const auto keys = params.GetKeys();
        for (const auto& key : *keys) {
            if (auto text = params.GetUtfString(key)) {
                result[key] = *text;
            } else if (auto number = params.GetInt(key)) {
                result[key] = "INT " + std::to_string(*number);
            } else {
                result[key] = "type " + std::to_string(params.GetData(key)->GetTypeId());
            }
        }
        return result;
    }

    static engine::UserDefault* settings() { return engine::UserDefault::getInstance(); }
};

TEST_F(ConnectorAccount, LoginAndRegistrationSendTheirKindWithTheDevicesIdentity) {
    connectAndWait();
    connector()->login("alice", "pw-1");
    const auto login = waitForLogin(*server);
    ASSERT_TRUE(login && login->params);
    EXPECT_EQ(login->userName, "alice");
    // The expected password field is worked out from the received login together with the typed
    // password, whereas parameter "7" is compared with the typed text directly.
    EXPECT_EQ(login->password, sentPassword(*login, "pw-1"));
    EXPECT_EQ(login->zone, "1w");
    // Comparing the whole map makes an extra parameter fail the test as much as a missing or
    // changed one.
    EXPECT_EQ(flat(*login->params), (std::map<std::string, std::string>{{"$", "1"},
                                                                        {"1", "a"},
                                                                        {"7", "pw-1"},
                                                                        {"3", "INT 10901"},
                                                                        {"2", game_config::PACKAGE_NAME},
                                                                        {"4", kImei},
                                                                        {"5", kModel},
                                                                        {"9", "1"}}));

    connector()->registerID("binh", "pw-2", "0912345678");
    // The 2 asks for the second login this server has received, since the first one is still on
    // record. Registration goes out without another call to connect.
    const auto registration = waitForLogin(*server, 2);
    ASSERT_TRUE(registration && registration->params);
    EXPECT_EQ(registration->userName, "binh");
    EXPECT_EQ(registration->password, sentPassword(*registration, "pw-2"));
    const auto params = flat(*registration->params);
    EXPECT_EQ(params.at("$"), "3");
    EXPECT_EQ(params.at("7"), "pw-2");
    EXPECT_EQ(params.at("8"), "0912345678");
    EXPECT_EQ(params.at("4"), kImei);
    // The eight parameters of a plain login plus "8", the phone number, make nine.
    EXPECT_EQ(params.size(), 9u);
}

TEST_F(ConnectorAccount, TheTestProfileLogsInWithItsVersionAndPackage) {
    // The profile is selected before connecting, and the login then carries 10000 and a different
    // package name where the previous test expects 10901 and game_config::PACKAGE_NAME.
    ASSERT_TRUE(server_profile::select(0));
    connectAndWait();
    connector()->login("alice", "pw-1");
    const auto login = waitForLogin(*server);
    ASSERT_TRUE(login && login->params);
    EXPECT_EQ(*login->params->GetInt("3"), 10000);
    EXPECT_EQ(*login->params->GetUtfString("2"), "sg.gamelomvarisketundax.r73");
}

TEST_F(ConnectorAccount, SocialNetworkLoginStartsOnTheJavaSide) {
    // Empties the record of activity calls first, so the comparison below sees only what
    // loginFacebook() causes. No connection is needed for this step.
    testing_jni::takeActivityCalls();
    connector()->loginFacebook();
    EXPECT_EQ(testing_jni::takeActivityCalls(), std::vector<std::string>{"loginByFacebook()"});
}

TEST_F(ConnectorAccount, SocialNetworkLoginSendsTheTokenUnderTheIdWithoutPassword) {
    connectAndWait();
    // The token comes first and the id second. The id becomes the user name, and the token travels
    // as parameter "6".
    connector()->loginWithFacebookToken("EAAB-token", "100042");
    const auto login = waitForLogin(*server);
    ASSERT_TRUE(login && login->params);
    EXPECT_EQ(login->userName, "100042");
    EXPECT_EQ(login->password, "");
    const auto params = flat(*login->params);
    EXPECT_EQ(params.at("$"), "2");
    EXPECT_EQ(params.at("6"), "EAAB-token");
    // The keys for password and phone must be absent altogether, not merely empty, hence count()
    // instead of a comparison of values.
    EXPECT_EQ(params.count("7"), 0u);
    EXPECT_EQ(params.count("8"), 0u);
    EXPECT_EQ(params.at("5"), kModel);

    EXPECT_EQ(settings()->getStringForKey("t53fbid"), "100042");
    // The remembered type has its own numbering: this login is stored as 3 although "$" was sent
    // as "2".
    EXPECT_EQ(settings()->getIntegerForKey("t53logintype"), 3);
    EXPECT_EQ(Connector::getRememberedToken(), "EAAB-token");
    // Searching the raw text of the settings file catches the token under whatever key it might
    // have been written.
    EXPECT_EQ(settingsFileText().find("EAAB-token"), std::string::npos);

    // With an empty id the login is still sent, under an empty user name, but the remembered type
    // drops from 3 to 0.
    connector()->loginWithFacebookToken("EAAB-other", "");
    const auto withoutId = waitForLogin(*server, 2);
    ASSERT_TRUE(withoutId);
    EXPECT_EQ(withoutId->userName, "");
    EXPECT_EQ(settings()->getIntegerForKey("t53logintype"), 0);
}

TEST_F(ConnectorAccount, SecretsLeftInTheSettingsMoveToTheCredentialStoreOnce) {
    settings()->setStringForKey("t53pass", "old password");
    settings()->setStringForKey("t53token", "old token");
    // init() performs the move, so the old values must be in the settings before it is called.
    connector()->init();
    EXPECT_EQ(Connector::getRememberedPassword(), "old password");
    EXPECT_EQ(Connector::getRememberedToken(), "old token");
    // The default "absent" comes back only if the key is gone; a key left behind with an empty
    // value would fail here.
    EXPECT_EQ(settings()->getStringForKey("t53pass", "absent"), "absent");
    EXPECT_EQ(settings()->getStringForKey("t53token", "absent"), "absent");
    EXPECT_EQ(settingsFileText().find("old password"), std::string::npos);

    // A newer secret in the credential store wins over one found later in the settings, which still goes.
    connector()->login("alice", "new password");
    // Written after the login, which has already made "new password" the remembered one, so the
    // second init() meets a secret in both places.
    settings()->setStringForKey("t53pass", "stale");
    connector()->init();
    EXPECT_EQ(Connector::getRememberedPassword(), "new password");
    EXPECT_EQ(settings()->getStringForKey("t53pass", "absent"), "absent");
}

}  // namespace
}  // namespace connectortest
