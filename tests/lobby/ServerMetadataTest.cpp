// The metadata body as the loading scene reads it: one table of bodies and what each gives.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "6_state/game_config.h"
#include "2_lobby/LoadingGame.h"
#include "2_lobby/loading/server_metadata.h"
#include "7_wire/serializers.h"

namespace {

using Meta = ::game::message::protobuf::web::PB_ServerMetaData;

// Each call fills a new message, so a field that the callback leaves alone is absent from the
// bytes.
std::string body(const std::function<void(Meta&)>& fill) {
    Meta message;
    fill(message);
    return message.SerializeAsString();
}

void server(Meta& m, int32_t ip, int32_t port) {
    m.mutable_server()->set_ip(ip);
    m.mutable_server()->set_port(port);
}

constexpr int32_t kLanAddress = 0x0A010203;  // 10.1.2.3

struct Case {
    const char* name;
    std::string body;
    // No value when the address is unusable: an ip of 0, or a port outside 1 to 65535. Port 65535
    // is the last one accepted.
    std::optional<std::string> host;
    // Compared only when a host is expected; the 0 in the other rows is a filler.
    int port;
    // Optional, so that a notice with no text stays distinct from no notice at all.
    std::optional<std::string> maintenance;
    std::optional<bool> forcedUpdate;  // absent: no update offer
    std::string supportPage;
    // The built-in id when the body names no support page, the rest of the link when it starts
    // with the messenger prefix, and no value for another link.
    std::optional<std::string> pageId;
};

TEST(ServerMetadata, BodiesGiveTheirAddressNoticesAndSupportPage) {
    const std::string fallbackPage = LoadingGame::kDefaultSupportPage;
    const std::string prefix = LoadingGame::kMessengerPrefix;
    ASSERT_EQ(prefix.size(), 13u);
    const std::string builtInId = fallbackPage.substr(prefix.size());

    std::string truncated = body([](Meta& m) {
        server(m, kLanAddress, 9933);
        m.mutable_supportinfo()->set_phone("0900123456");
        m.set_mainternancemessage("Bảo trì");
    });
    // The length that the last field declares now runs past the end of the body, so parsing fails
    // there. The row that uses this body expects the address and the notice read before that point
    // to be kept.
    truncated.resize(truncated.size() - 3);

    const Case cases[] = {
        {"good address", body([](Meta& m) { server(m, kLanAddress, 9933); }), "10.1.2.3", 9933, {}, {},
         fallbackPage, builtInId},
        {"zero ip", body([](Meta& m) { server(m, 0, 9933); }), {}, 0, {}, {}, fallbackPage, builtInId},
        {"negative ip keeps its four bytes",
         body([](Meta& m) { server(m, static_cast<int32_t>(0xC0A80114u), 443); }),
         "192.168.1.20", 443, {}, {}, fallbackPage, builtInId},
        {"top bit ip", body([](Meta& m) { server(m, static_cast<int32_t>(0x8A000001u), 443); }), "138.0.0.1",
         443, {}, {}, fallbackPage, builtInId},
        {"port 0", body([](Meta& m) { server(m, kLanAddress, 0); }), {}, 0, {}, {}, fallbackPage, builtInId},
        {"port 65536", body([](Meta& m) { server(m, kLanAddress, 65536); }), {}, 0, {}, {}, fallbackPage,
         builtInId},
        {"port 65535", body([](Meta& m) { server(m, kLanAddress, 65535); }), "10.1.2.3", 65535, {}, {},
         fallbackPage, builtInId},
        {"negative port", body([](Meta& m) { server(m, kLanAddress, -443); }), {}, 0, {}, {}, fallbackPage,
         builtInId},
        {"empty body", "", {}, 0, {}, {}, fallbackPage, builtInId},
        {"truncated body keeps what came before the cut", truncated, "10.1.2.3", 9933, "Bảo trì", {},
         fallbackPage, builtInId},
        {"maintenance with an address",
         body([](Meta& m) {
             server(m, kLanAddress, 9933);
             m.set_mainternancemessage("Máy chủ đang bảo trì");
         }),
         "10.1.2.3", 9933, "Máy chủ đang bảo trì", {}, fallbackPage, builtInId},
        {"maintenance without an address", body([](Meta& m) { m.set_mainternancemessage("Bảo trì"); }), {}, 0,
         "Bảo trì", {}, fallbackPage, builtInId},
        {"empty maintenance notice still counts",
         body([](Meta& m) {
             server(m, kLanAddress, 9933);
             m.set_mainternancemessage("");
         }),
         "10.1.2.3", 9933, "", {}, fallbackPage, builtInId},
        {"optional update",
         body([](Meta& m) {
             server(m, kLanAddress, 9933);
             // The force flag is left unset, so the offer exists and must read as not forced,
             // which differs from no offer.
             m.mutable_versionupdate()->set_versionupdatemessage("Có bản mới");
             m.mutable_versionupdate()->set_updateurl("https://store.example/app");
         }),
         "10.1.2.3", 9933, {}, false, fallbackPage, builtInId},
        {"forced update without an address",
         body([](Meta& m) { m.mutable_versionupdate()->set_forceupdate(true); }), {}, 0, {}, true,
         fallbackPage, builtInId},
        {"maintenance and forced update together",
         body([](Meta& m) {
             server(m, kLanAddress, 9933);
             m.set_mainternancemessage("Bảo trì");
             m.mutable_versionupdate()->set_forceupdate(true);
         }),
         "10.1.2.3", 9933, "Bảo trì", true, fallbackPage, builtInId},
        {"messenger link gives the whole page id",
         body([](Meta& m) {
             server(m, kLanAddress, 9933);
             // The id is everything after the prefix, here abc123.
             m.mutable_supportinfo()->set_fbsupport("https://m.me/abc123");
         }),
         "10.1.2.3", 9933, {}, {}, "https://m.me/abc123", "abc123"},
        {"other link keeps the page id",
         body([](Meta& m) {
             server(m, kLanAddress, 9933);
             // The prefix counts only at the start of the link. Here it stands in the middle, so
             // the page is taken over but gives no id.
             m.mutable_supportinfo()->set_fbsupport("https://example.org/help/https://m.me/x");
         }),
         "10.1.2.3", 9933, {}, {}, "https://example.org/help/https://m.me/x", {}},
        {"bare prefix has no page id",
         body([](Meta& m) {
             server(m, kLanAddress, 9933);
             // Nothing follows the prefix, so there is no id to take, while the page itself is
             // still used.
             m.mutable_supportinfo()->set_fbsupport("https://m.me/");
         }),
         "10.1.2.3", 9933, {}, {}, "https://m.me/", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const server_metadata::Contents got = server_metadata::readBody(c.body, fallbackPage, prefix);
        EXPECT_EQ(got.host, c.host);
        if (c.host) {
            EXPECT_EQ(got.port, c.port);
        }
        EXPECT_EQ(got.maintenance, c.maintenance);
        // Presence is compared first and on its own. The condition below then keeps a mismatch a
        // reported failure instead of a read from an empty optional.
        EXPECT_EQ(got.update.has_value(), c.forcedUpdate.has_value());
        if (got.update && c.forcedUpdate) {
            EXPECT_EQ(got.update->forced, *c.forcedUpdate);
        }
        EXPECT_EQ(got.supportPage, c.supportPage);
        EXPECT_EQ(got.pageId, c.pageId);
    }
}

TEST(ServerMetadata, BodyIsReadWholeAcrossZeroBytes) {
    // Field 2 of the server (its name) holds zero bytes; the port after it must still be read.
    const std::string withZeros = body([](Meta& m) {
        server(m, kLanAddress, 9933);
        // The length 5 is given because construction from a bare literal would stop at the first
        // zero byte and store only "a".
        m.mutable_server()->set_name(std::string("a\0b\0c", 5));
        // The literal is split because an octal escape takes up to three digits: "\000" in one
        // piece would be a single zero byte. As written, the bytes are 0, 9, zero, 0, 0.
        m.mutable_supportinfo()->set_phone(std::string("09\0" "00", 5));
    });
    // Makes sure the zero bytes really reached the body; without them the checks below would prove
    // nothing.
    ASSERT_NE(withZeros.find('\0'), std::string::npos);
    const auto got = server_metadata::readBody(withZeros, "", LoadingGame::kMessengerPrefix);
    EXPECT_EQ(got.host, "10.1.2.3");
    EXPECT_EQ(got.port, 9933);
    EXPECT_EQ(got.phone, std::string("09\0" "00", 5));
}

TEST(ServerMetadata, StoreWritesTheAddressOnlyWhenOneCame) {
    // store writes to globals that other tests share, so the three values changed here are saved
    // and put back at the end. The checks in between are EXPECT, not ASSERT, because a failed
    // ASSERT would return before the restore.
    const std::string host = game_config::__HOST__;
    const int port = game_config::__PORT__;
    const std::string pageId = game_config::__FB_PAGEID__;
    game_config::__HOST__ = "";
    game_config::__PORT__ = 443;
    // Recognisable starting values: 443 and "kept" must survive a store that brings neither a host
    // nor a page id.
    game_config::__FB_PAGEID__ = "kept";

    server_metadata::Contents noServer;
    noServer.phone = "0900";
    noServer.supportPage = "https://example.org";
    noServer.forgetPasswordShortcode = "8x77";
    noServer.forgetPasswordCommand = "MK";
    server_metadata::store(noServer);
    EXPECT_EQ(game_config::__HOST__, "") << "the lobby's empty-host guard must still see no server";
    EXPECT_EQ(game_config::__PORT__, 443);
    EXPECT_EQ(game_config::__PHONE__, "0900");
    EXPECT_EQ(game_config::__FBSUPPORT__, "https://example.org");
    EXPECT_EQ(game_config::__FB_PAGEID__, "kept");
    EXPECT_EQ(game_config::__FORGETPASS_SHORCODE__, "8x77");
    EXPECT_EQ(game_config::__FORGETPASS_COMMAND__, "MK");

    // Starts from the same contents and adds only host, port and page id, so these additions alone
    // account for the three globals that change now.
    server_metadata::Contents withServer = noServer;
    withServer.host = "10.0.0.7";
    withServer.port = 9933;
    withServer.pageId = "page";
    server_metadata::store(withServer);
    EXPECT_EQ(game_config::__HOST__, "10.0.0.7");
    EXPECT_EQ(game_config::__PORT__, 9933);
    EXPECT_EQ(game_config::__FB_PAGEID__, "page");

    game_config::__HOST__ = host;
    game_config::__PORT__ = port;
    game_config::__FB_PAGEID__ = pageId;
}

}  // namespace
