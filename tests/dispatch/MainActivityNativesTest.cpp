// The native methods of the main activity called from a Java thread of a real virtual machine, with the
// requests they cause read back by the local game server.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "ConnectorFixture.h"
#include "ProtoMessages/freecoin.pb.h"
#include "TestJavaVM.h"
#include "6_state/game_config.h"
#include "desktop/CredentialStore.h"
#include "engine/settings/UserDefault.h"
#include "jni/DesktopJavaVM.h"
#include "jni/JniHelper.h"
#include "4_net/Connector.h"
#include "4_net/MainActivityNatives.h"

namespace {

using namespace std::chrono_literals;
using localserver::ReceivedRequest;

// Adds a running Java virtual machine and a connected client to the connector fixture. Tests play
// Java reports with report(), step a frame, and then compare the queue, the settings and the
// requests that the server received.
class MainActivityNatives : public connectortest::ConnectorFixture {
protected:
    void SetUp() override {
        // The virtual machine has to run before the natives can be registered with it. A failed
        // ASSERT leaves SetUp at once, and GoogleTest then skips the test body.
        ASSERT_TRUE(engine::startDesktopJavaVM(DISPATCH_JAVA_CLASS_PATH,
                                               {"-Xcheck:jni", "-Xmx64m", "-XX:+UseSerialGC", "-Xss1m"}));
        ASSERT_TRUE(registerMainActivityNatives());
        ConnectorFixture::SetUp();
        // The flag is global and would keep the value an earlier test in the same process gave it,
        // so it is cleared before each test.
        game_config::__GET_DEEP_LINK__ = false;
        localserver::Scenario scenario;
        scenario.acceptAnyLogin = true;
        startServer(std::move(scenario));
        connectAndWait();
    }

    // Plays the Java side's reports, in order, on a Java thread of its own; returns when that thread ended.
    static void report(const std::vector<const char*>& steps) {
        // The signature stands for a static method that takes an array of strings and returns
        // nothing. Each string is one report, with its fields separated by '|'.
        auto found = engine::JniHelper::findStaticMethod(engine::JniHelper::mainActivityClassName(), "report",
                                                         "([Ljava/lang/String;)V");
        ASSERT_TRUE(found);
        auto array = testing_jni::newStringArray(found->env, steps);
        found->env->CallStaticVoidMethod(found->owner.get(), found->method, array.get());
        // A pending Java exception would make most further JNI calls on this thread invalid, so it
        // is cleared here and reported as a test failure.
        EXPECT_FALSE(engine::JniHelper::clearPendingException(found->env, "report"));
    }

    // The extension requests the server received so far, oldest first.
    std::vector<ReceivedRequest> extensionRequests() const {
        std::vector<ReceivedRequest> requests;
        for (const auto& request : server->Received()) {
            // Extension requests are told apart by controller 1; the login, which uses controller
            // 0, is left out of the counts the tests make.
            if (request.controller == 1) requests.push_back(request);
        }
        return requests;
    }
    // Waits until the server has `count` extension requests and returns them.
    std::vector<ReceivedRequest> waitForExtensionRequests(std::size_t count) const {
        // The result of the wait is not looked at: after five seconds the caller gets whatever has
        // arrived. Tests therefore assert the size before they index into the list.
        server->WaitFor([](const ReceivedRequest& r) { return r.controller == 1; }, 5s, count);
        return extensionRequests();
    }
    // A login is the request with controller 0 and action 1. The list is taken at once, without
    // waiting, so an empty result only describes this moment.
    std::vector<ReceivedRequest> logins() const {
        std::vector<ReceivedRequest> found;
        for (const auto& request : server->Received()) {
            if (request.controller == 0 && request.action == 1) found.push_back(request);
        }
        return found;
    }

    // A missing key, or a request without parameters, gives "<absent>", so it cannot be mistaken
    // for a key that was sent with an empty value.
    static std::string text(const ReceivedRequest& request, const std::string& key) {
        auto value = request.params ? request.params->GetUtfString(key) : nullptr;
        return value ? *value : "<absent>";
    }
    // Unlike text(), this gives the same empty vector for a missing key and for an empty array.
    static std::vector<uint8_t> bytes(const ReceivedRequest& request, const std::string& key) {
        auto value = request.params ? request.params->GetByteArray(key) : nullptr;
        return value ? *value->Bytes() : std::vector<uint8_t>{};
    }
    // The expected payload of a claim, built with protobuf itself: the id goes into fbtoken. For a
    // nine-character id that is a tag byte, the length 9 and the nine characters.
    static std::vector<uint8_t> claimBytes(const std::string& facebookId) {
        game::message::protobuf::freecoin::PB_FreeCoin_Request request;
        request.set_fbtoken(facebookId);
        const std::string serialised = request.SerializeAsString();
        return {serialised.begin(), serialised.end()};
    }

    static engine::UserDefault* settings() { return engine::UserDefault::getInstance(); }
};

// Four reports are made before any frame runs, so their effects must all wait for the step below.
TEST_F(MainActivityNatives, NothingHappensBeforeTheNextFrameAndTheOrderIsKept) {
    report({"iap|order-1|receipt-1", "iap|order-2|receipt-2", "like", "deeplink"});
    EXPECT_TRUE(GameTransition::getInstance()->getResponseQueue().empty());
    EXPECT_FALSE(game_config::__GET_DEEP_LINK__);
    EXPECT_TRUE(extensionRequests().empty());

    engine::testing::stepFrames(1);
    EXPECT_TRUE(game_config::__GET_DEEP_LINK__);
    // Only the like queues an event. The purchases show up as requests alone and the deep link as
    // the flag alone.
    EXPECT_EQ(queuedCodes(), std::vector<std::string>{"likefb"});
    // Three requests come from four reports, since the deep link sends nothing. Their order is
    // that of the reports, although purchases and claims are different commands.
    const auto requests = waitForExtensionRequests(3);
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].command, "iapG");
    EXPECT_EQ(text(requests[0], "s"), "order-1");
    EXPECT_EQ(text(requests[0], "r"), "receipt-1");
    EXPECT_EQ(requests[1].command, "iapG");
    EXPECT_EQ(text(requests[1], "s"), "order-2");
    EXPECT_EQ(text(requests[1], "r"), "receipt-2");
    EXPECT_EQ(requests[2].command, "fcl");
    // Room -1 is what a request sent outside a room carries.
    for (const auto& request : requests) EXPECT_EQ(request.roomId, -1) << request.command;
}

TEST_F(MainActivityNatives, ClaimsSendTheRememberedIdAsExactBytesAndQueueTheirEvents) {
    // The like gets a frame of its own before the id is stored. Reported together with the others
    // after the store, it would carry the id and the empty case would go untested.
    report({"like"});
    engine::testing::stepFrames(1);
    settings()->setStringForKey("t53fbid", "100004512");
    report({"share", "rate"});
    engine::testing::stepFrames(1);
    // The lobby claims through the Connector the same way.
    Connector::getInstance()->processShareFacebook();

    const auto requests = waitForExtensionRequests(4);
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].command, "fcl");
    // 0x0a is the tag of field 1 with a length-delimited value and 0x00 is its length: the field
    // is written even though there is no id yet.
    EXPECT_EQ(bytes(requests[0], "m"), (std::vector<uint8_t>{0x0a, 0x00}));
    EXPECT_EQ(requests[1].command, "fcs");
    EXPECT_EQ(bytes(requests[1], "m"), claimBytes("100004512"));
    EXPECT_EQ(requests[2].command, "fcr");
    EXPECT_EQ(bytes(requests[2], "m"), claimBytes("100004512"));
    EXPECT_EQ(requests[3].command, "fcs");
    EXPECT_EQ(bytes(requests[3], "m"), claimBytes("100004512"));
    for (const auto& request : requests) EXPECT_EQ(request.params->Size(), 1u) << request.command;
    // "sharefb" appears twice, once for the report from Java and once for the direct call on the
    // Connector.
    EXPECT_EQ(queuedCodes(), (std::vector<std::string>{"likefb", "sharefb", "ratefb", "sharefb"}));
}

TEST_F(MainActivityNatives, SocialLoginKeepsTheIdAndTheTokenApartAndLogsIn) {
    // The report holds the token first and the id second. The checks below would fail if the two
    // were swapped on the way to the login or to storage.
    report({"facebook|EAAB-token-77|100004512"});
    EXPECT_TRUE(logins().empty());
    engine::testing::stepFrames(1);

    const auto login = connectortest::waitForLogin(*server);
    ASSERT_TRUE(login && login->params);
    EXPECT_EQ(login->userName, "100004512");
    EXPECT_EQ(login->password, "");
    EXPECT_EQ(*login->params->GetUtfString("$"), "2");
    EXPECT_EQ(*login->params->GetUtfString("6"), "EAAB-token-77");
    EXPECT_EQ(*login->params->GetUtfString("4"), "356938035643809");
    EXPECT_EQ(settings()->getStringForKey("t53fbid", ""), "100004512");
    // The default of -1 makes a setting that was never written distinguishable from a stored login
    // type.
    EXPECT_EQ(settings()->getIntegerForKey("t53logintype", -1), 3);
    EXPECT_EQ(platform::CredentialStore::getInstance()->getSecret("t53token").value_or(""), "EAAB-token-77");
    // The settings are written out first; otherwise the token could be missing from the file
    // merely because nothing had been saved yet.
    settings()->flush();
    EXPECT_EQ(settingsFileText().find("EAAB-token-77"), std::string::npos);
}

TEST_F(MainActivityNatives, NullStringsReadAsEmpty) {
    // The marker "<null>" stands for a null Java string, which the natives must accept in place of
    // the id, the order and the receipt.
    report({"facebook|token-1|<null>", "iap|<null>|<null>"});
    engine::testing::stepFrames(1);
    const auto login = connectortest::waitForLogin(*server);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->userName, "");
    // Without an id the stored login type is 0, where the login with an id above stored 3.
    EXPECT_EQ(settings()->getIntegerForKey("t53logintype", -1), 0);
    const auto requests = waitForExtensionRequests(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(text(requests[0], "s"), "");
    EXPECT_EQ(text(requests[0], "r"), "");
}

// "ombrout" and "ombrerr" stand in for a token when the user left the login or the SDK failed: they reach
// the lobby as events and change nothing else.
TEST_F(MainActivityNatives, LoginOutcomeTextsQueueTheirEventAndSendNothing) {
    // A complete earlier login is planted first, so that the checks at the end can tell untouched
    // values from ones that were never there.
    settings()->setStringForKey("t53fbid", "100004512");
    settings()->setIntegerForKey("t53logintype", 3);
    platform::CredentialStore::getInstance()->setSecret("t53token", "EAAB-token-77");

    // The purchase report comes last and serves as a marker: once its request has arrived, the
    // effects of the two reports before it can be judged.
    report({"facebook|ombrout|100004512", "facebook|ombrerr|<null>", "iap|after|outcome"});
    engine::testing::stepFrames(1);
    EXPECT_EQ(queuedCodes(), (std::vector<std::string>{"ombrout", "ombrerr"}));
    for (Response* response : GameTransition::getInstance()->getResponseQueue()) {
        // The id that came with "ombrout" is not passed on: both events carry an empty tree.
        EXPECT_TRUE(response->obj->entries->empty());
    }
    // The purchase report after them arrives, so a login sent before it would have arrived too.
    ASSERT_EQ(waitForExtensionRequests(1).size(), 1u);
    EXPECT_TRUE(logins().empty());
    EXPECT_EQ(settings()->getStringForKey("t53fbid", ""), "100004512");
    EXPECT_EQ(settings()->getIntegerForKey("t53logintype", -1), 3);
    EXPECT_EQ(platform::CredentialStore::getInstance()->getSecret("t53token").value_or(""), "EAAB-token-77");
}

}  // namespace
