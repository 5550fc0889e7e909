/*
 * Sends one of three free-gold claims, which differ only in request code and event code, and
 * queues a local event with an empty payload right behind it. The event does not wait for the
 * server: it tells the screens that the claim was handed to the session, not that gold was
 * granted.
 */
#include <string>
#include <vector>

#include <boost/make_shared.hpp>

#include "ProtoMessages/freecoin.pb.h"
#include "4_net/GameTransition.h"
#include "engine/settings/UserDefault.h"
#include "4_net/Connector.h"
#include "5_services/Response.h"
#include "4_net/extcmd.h"
#include "sfs2x/ByteArray.h"
#include "sfs2x/SFSObject.h"

namespace {

// The social-network id that the last social-network login remembered.
constexpr char kFacebookIdKey[] = "t53fbid";

void claim(Connector& connector, const char* requestCode, const std::string& eventCode) {
    // With no remembered id the default applies, and the claim still goes out with an empty token.
    const std::string facebookId = engine::UserDefault::getInstance()->getStringForKey(kFacebookIdKey, "");
    game::message::protobuf::freecoin::PB_FreeCoin_Request request;
    request.set_fbtoken(facebookId);
    std::string bytes;
    request.SerializeToString(&bytes);

    auto params = Sfs2X::SFSObject::NewInstance();
    // Serialized protobuf is binary and may hold zero bytes, so it travels as a byte array rather
    // than as text.
    params->PutByteArray(
        "m", boost::make_shared<Sfs2X::ByteArray>(std::vector<uint8_t>(bytes.begin(), bytes.end())));
    connector.sendSFSObject(requestCode, params, false);

    GameTransition::getInstance()->addResponse(
        Response::create(eventCode, std::make_shared<connection_object>()));
}

}  // namespace

void Connector::processLikeFacebook() {
    claim(*this, "fcl", extcmd::__FB_LIKE__);
}

void Connector::processShareFacebook() {
    claim(*this, "fcs", extcmd::__FB_SHARE__);
}

void Connector::processRateAppstore() {
    claim(*this, "fcr", extcmd::__FB_RATE__);
}
