/*
 * Pins the addresses that game_config builds from the deployment hosts, and the way server_profile
 * selects and redirects the current ones. Overrides come from the environment a process starts
 * with, so those tests run the probe program as a child with chosen variables and compare the
 * lines it prints. The game_config values are globals shared by the tests of one process: the
 * first test expects the current metadata address to be empty and so has to run before the
 * redirect test fills it.
 */
#include "6_state/game_config.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "6_state/DeploymentSettings.h"
#include "6_state/ServerProfile.h"
#include "5_services/StringCipher.h"

namespace {

// Hosts are taken from deployment, so overridden hosts are followed, while paths and queries are
// pinned as literals. The ":80" after the test host is right only while that host carries no port
// of its own.
TEST(GameConfig, ProductMetadataCarriesTheStartPackageAndVersion) {
    EXPECT_EQ(game_config::__PRODUCT_META_K7__,
              "http://" + deployment::productHost() + "/k7/meta?d=a&i=com.lomvarisketundax.w518&&v=10901");
    EXPECT_EQ(game_config::__PRODUCT_META__,
              "http://" + deployment::siblingHost() + "/r73/meta?d=a&i=com.lomvarisketundax.w518&&v=10901");
    EXPECT_EQ(game_config::__TEST_META__,
              "http://" + deployment::productTestHost() + ":80/k7/meta?d=i&v=10001&i=velk.atelier.k7");
    EXPECT_EQ(game_config::__LOCAL_META__, "http://" + deployment::localMetaHost() +
                                               "/k7/meta?d=a&i=sg.gamelomvarisketundax.r73&&v=10000");
    EXPECT_EQ(game_config::__PRODUCT_URL_DOWNLOAD_AVATAR_K7__,
              "http://" + deployment::productHost() + "/uk7/u/");
    EXPECT_EQ(game_config::__TEST_URL_UPLOAD_AVATAR__,
              "http://" + deployment::siblingTestHost() + "/r73/account/upload-avatar");
    EXPECT_EQ(game_config::__LOCAL_URL_UPLOAD_AVATAR__,
              "http://" + deployment::productTestHost() + "/k7/account/upload-avatar");
    EXPECT_TRUE(game_config::__CURRENT_META__.empty());
    EXPECT_TRUE(game_config::__HOST__.empty());
    EXPECT_EQ(game_config::__PORT__, 443);
}

TEST(GameConfig, ARedirectSendsTheCurrentAndEveryLaterAddressToTheOriginKeepingTheirPaths) {
    using namespace game_config;
    // The arguments are the metadata, avatar download and avatar upload addresses, in that order.
    // The redirect replaces scheme, host and port and keeps the rest from the first slash after
    // the host, here "/k7/meta?d=a&v=1". "no-scheme" has no such part, so only the origin remains.
    server_profile::useAddresses("http://meta.example:80/k7/meta?d=a&v=1", "http://a.example/uk7/u/", "no-scheme");
    server_profile::redirectTo("http://127.0.0.1:9000");
    EXPECT_EQ(__CURRENT_META__, "http://127.0.0.1:9000/k7/meta?d=a&v=1");
    EXPECT_EQ(__CURRENT_URL_DOWNLOAD_AVATAR__, "http://127.0.0.1:9000/uk7/u/");
    EXPECT_EQ(__CURRENT_URL_UPLOAD_AVATAR__, "http://127.0.0.1:9000");
    ASSERT_TRUE(server_profile::select(1));  // a fallback or a profile switch stays on the origin
    EXPECT_EQ(__CURRENT_META__, "http://127.0.0.1:9000" + __PRODUCT_META__.substr(__PRODUCT_META__.find('/', 7)));
    // An empty origin ends the redirect, and the select that follows rebuilds the current address
    // without it. This also keeps the redirect from reaching later tests.
    server_profile::redirectTo("");
    ASSERT_TRUE(server_profile::select(1));
    EXPECT_EQ(__CURRENT_META__, __PRODUCT_META__);
}

TEST(GameConfig, SetupRestoresTheZone) {
    game_config::__ZONE__ = "other";
    game_config::setup();
    EXPECT_EQ(game_config::__ZONE__, "1w");
}

TEST(DeploymentSettings, ProfileSwitchNamesDefaultToTheReservedNames) {
    if (std::getenv("TOLVAREK_SWITCH_TEST_NAME") != nullptr) GTEST_SKIP() << "overridden in this environment";
    EXPECT_EQ(deployment::profileSwitchName(0), "/sw/test");
    EXPECT_EQ(deployment::profileSwitchName(1), "/sw/product");
    EXPECT_EQ(deployment::profileSwitchName(2), "/sw/local");
    // Indexes on both sides of the range 0 to 2 give an empty name.
    EXPECT_EQ(deployment::profileSwitchName(3), "");
    EXPECT_EQ(deployment::profileSwitchName(-1), "");
}

TEST(DeploymentSettings, KeyIsTenDigits) {
    const std::string& key = deployment::stringCipherKey();
    EXPECT_EQ(key.size(), 10u);
    EXPECT_EQ(key.find_first_not_of("0123456789"), std::string::npos);
}

// Runs the probe with the given environment assignments and returns its "name=value" lines.
std::map<std::string, std::string> probe(const std::string& environment, const std::string& argument = "") {
    // The two host variables are removed first, so values from the caller's shell can't leak in,
    // and the assignments in environment then apply. Both parameters reach the shell as they are,
    // so callers quote special characters themselves. Standard error joins the pipe because the
    // log lines are wanted too.
    const std::string command = "env -u TOLVAREK_PRODUCT_HOST -u TOLVAREK_PRODUCT_TEST_HOST " + environment +
                                " '" CONFIG_PROBE_PATH "' " + argument + " 2>&1";
    // The deleter is pclose, which also waits for the child to end, on every way out of the
    // function.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::map<std::string, std::string> values;
    if (!pipe) return values;
    char line[1024];
    while (std::fgets(line, sizeof line, pipe.get()) != nullptr) {
        std::string text = line;
        if (!text.empty() && text.back() == '\n') text.pop_back();
        const size_t equals = text.find('=');
        if (equals == std::string::npos) {
            values["log"] += text;
        } else {
            values[text.substr(0, equals)] = text.substr(equals + 1);
        }
    }
    return values;
}

TEST(DeploymentSettings, EnvironmentOverridesTheBuiltInValues) {
    auto values = probe(
        "TOLVAREK_PRODUCT_HOST=meta.example.test:8080 TOLVAREK_SWITCH_TEST_NAME=/sw/qa "
        "TOLVAREK_PRODUCT_TEST_HOST=qa.example.test");
    EXPECT_EQ(values["product_meta_k7"],
              "http://meta.example.test:8080/k7/meta?d=a&i=com.lomvarisketundax.w518&&v=10901");
    EXPECT_EQ(values["test_meta"], "http://qa.example.test:80/k7/meta?d=i&v=10001&i=velk.atelier.k7");
    EXPECT_EQ(values["switch_test"], "/sw/qa");
}

TEST(DeploymentSettings, TestHostWithItsOwnPortKeepsIt) {
    auto values = probe("TOLVAREK_PRODUCT_TEST_HOST=127.0.0.1:8081");
    EXPECT_EQ(values["test_meta"], "http://127.0.0.1:8081/k7/meta?d=i&v=10001&i=velk.atelier.k7");
}

// A host with a slash or a question mark is refused. The log has to name the variable but must not
// repeat the rejected value.
TEST(DeploymentSettings, MalformedOverrideFallsBackAndIsLoggedByNameOnly) {
    auto values = probe("'TOLVAREK_PRODUCT_HOST=evil.test/x?y' 'TOLVAREK_STRING_KEY=12ab56'");
    const std::string fallback = probe("")["product_meta_k7"];
    EXPECT_EQ(values["product_meta_k7"], fallback);
    EXPECT_NE(values["log"].find("TOLVAREK_PRODUCT_HOST"), std::string::npos);
    EXPECT_EQ(values["log"].find("evil.test"), std::string::npos);
}

TEST(DeploymentSettings, CipherKeyComesFromTheEnvironment) {
    const std::string plain = "Nap the";
    int length = 0;
    // "Nap the" has 7 bytes, which encrypt to two data words and a length word, 12 bytes, and so
    // to 16 base64 characters without padding. The probe can only recover the text if it took the
    // same key from its environment.
    std::unique_ptr<unsigned char, decltype(&std::free)> cipher(
        coffee_encrypt(plain.data(), static_cast<unsigned>(plain.size()), "5550001234", &length), std::free);
    ASSERT_TRUE(cipher);
    std::unique_ptr<char, decltype(&std::free)> text(
        base64_encode(cipher.get(), static_cast<unsigned>(length)), std::free);
    auto values = probe("TOLVAREK_STRING_KEY=5550001234", text.get());
    EXPECT_EQ(values["plain"], plain);
    EXPECT_EQ(values["log"], "");
}

}  // namespace
