/*
 * Turns the server metadata body into a Contents value and copies most of it into game_config.
 * readBody parses the bytes and flattens the message into a keyed tree, read picks the values out
 * of that tree, and store writes them to the globals that the login forms use. Nothing global
 * changes before store runs. The maintenance notice and the update offer stay in Contents for the
 * caller.
 */
#include "2_lobby/loading/server_metadata.h"

#include <cstdio>

#include "6_state/game_config.h"
#include "engine/base/Log.h"
#include "7_wire/connection_object.h"
#include "7_wire/serializers.h"

namespace server_metadata {

namespace {

constexpr int kLowestPort = 1;
constexpr int kHighestPort = 65535;

}  // namespace

std::string dottedAddress(int32_t ip) {
    const uint32_t bits = static_cast<uint32_t>(ip);
    // The longest result, four three-digit numbers with three dots, is 15 characters, so 16 leaves
    // room for the final zero. For example 0x01020304 gives 1, 2, 3 and 4 in that order.
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", (bits >> 24) & 0xFFu, (bits >> 16) & 0xFFu,
                  (bits >> 8) & 0xFFu, bits & 0xFFu);
    return text;
}

Contents read(const connection_object& tree, const std::string& defaultSupportPage,
              const std::string& messengerPrefix) {
    Contents contents;
    if (tree.containsKey("mainternanceMessage")) contents.maintenance = *tree.getString("mainternanceMessage");

    const auto sms = tree.getObject("forgetPasswordSMS");
    contents.forgetPasswordShortcode = *sms->getString("shorcode");
    contents.forgetPasswordCommand = *sms->getString("command");

    const auto support = tree.getObject("supportInfo");
    contents.phone = *support->getString("phone");
    contents.supportPage = *support->getString("fbSupport");
    if (contents.supportPage.empty()) contents.supportPage = defaultSupportPage;
    // The default page has already been filled in, so it can yield a page id too. A page equal to
    // the prefix yields none: with a prefix of 10 characters, a page of 14 gives an id of 4.
    if (!messengerPrefix.empty() && contents.supportPage.size() > messengerPrefix.size() &&
        contents.supportPage.compare(0, messengerPrefix.size(), messengerPrefix) == 0) {
        contents.pageId = contents.supportPage.substr(messengerPrefix.size());
    }

    const auto server = tree.getObject("server");
    const int32_t ip = server->getInt("ip");
    const int32_t port = server->getInt("port");
    if (ip != 0 && port >= kLowestPort && port <= kHighestPort) {
        contents.host = dottedAddress(ip);
        contents.port = port;
    } else {
        engine::log("metadata: no usable game server (ip %s, port %d)", dottedAddress(ip).c_str(), port);
    }

    if (tree.containsKey("versionUpdate")) {
        const auto update = tree.getObject("versionUpdate");
        contents.update = VersionUpdate{*update->getString("versionUpdateMessage"),
                                        *update->getString("updateUrl"), update->getBool("forceUpdate")};
    }
    return contents;
}

Contents readBody(const std::string& body, const std::string& defaultSupportPage,
                  const std::string& messengerPrefix) {
    ::game::message::protobuf::web::PB_ServerMetaData message;
    if (!message.ParseFromArray(body.data(), static_cast<int>(body.size()))) {
        engine::log("metadata: the body (%zu bytes) does not parse whole; what was read is used", body.size());
    }
    const auto tree = PB_ServerMetaDataSerializer().decodeProtoMessages(message);
    return read(tree ? *tree : connection_object(), defaultSupportPage, messengerPrefix);
}

void store(const Contents& contents) {
    game_config::__FORGETPASS_SHORCODE__ = contents.forgetPasswordShortcode;
    game_config::__FORGETPASS_COMMAND__ = contents.forgetPasswordCommand;
    game_config::__PHONE__ = contents.phone;
    game_config::__FBSUPPORT__ = contents.supportPage;
    if (contents.pageId) game_config::__FB_PAGEID__ = *contents.pageId;
    // Host and port change together. Without a host both keep their earlier values.
    if (contents.host) {
        game_config::__HOST__ = *contents.host;
        game_config::__PORT__ = contents.port;
    }
}

}  // namespace server_metadata
