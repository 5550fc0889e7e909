/*
 * Turns each request into the controller, action and parameter object it is sent with.
 * Constructors only store their arguments; the parameter object is built anew on each call, so one
 * request can be sent more than once. Only the login depends on the session, so it alone overrides
 * SessionParameters, and the others fall back on Parameters().
 */
#include "sfs2x/Requests.h"

#include "sfs2x/LoginPassword.h"
#include "sfs2x/SFSObject.h"
#include "sfs2x/protocol/Message.h"

namespace Sfs2X {

using namespace Protocol;

LoginRequest::LoginRequest(std::string userName, std::string password, std::string zoneName,
                           boost::shared_ptr<ISFSObject> parameters)
    : userName_(std::move(userName)),
      password_(std::move(password)),
      zoneName_(std::move(zoneName)),
      parameters_(std::move(parameters)) {}
std::uint8_t LoginRequest::Controller() const {
    return kSystemController;
}
std::int16_t LoginRequest::Action() const {
    return kActionLogin;
}
// Relies on the override below: the base SessionParameters calls Parameters(), so without the
// override the two would call each other endlessly.
boost::shared_ptr<ISFSObject> LoginRequest::Parameters() const {
    return SessionParameters(std::string());
}
boost::shared_ptr<ISFSObject> LoginRequest::SessionParameters(const std::string& sessionToken) const {
    auto params = SFSObject::NewInstance();
    params->PutUtfString("zn", zoneName_);
    params->PutUtfString("un", userName_);
    // Hashed here rather than in the constructor because the token differs by session and is known
    // only after the handshake.
    params->PutUtfString("pw", LoginPasswordHash(sessionToken, password_));
    // "p" is sent even without custom parameters, as an empty object. Otherwise the caller's own
    // object is shared, not copied.
    params->PutSFSObject("p", parameters_ ? parameters_ : SFSObject::NewInstance());
    return params;
}

std::uint8_t LogoutRequest::Controller() const {
    return kSystemController;
}
std::int16_t LogoutRequest::Action() const {
    return kActionLogout;
}
boost::shared_ptr<ISFSObject> LogoutRequest::Parameters() const {
    return SFSObject::NewInstance();
}

ExtensionRequest::ExtensionRequest(std::string extCmd, boost::shared_ptr<ISFSObject> parameters,
                                   boost::shared_ptr<Room> room)
    : command_(std::move(extCmd)), parameters_(std::move(parameters)), room_(std::move(room)) {}
std::uint8_t ExtensionRequest::Controller() const {
    return kExtensionController;
}
std::int16_t ExtensionRequest::Action() const {
    return kActionCallExtension;
}
boost::shared_ptr<ISFSObject> ExtensionRequest::Parameters() const {
    auto params = SFSObject::NewInstance();
    params->PutUtfString("c", command_);
    // The id is read from the room at each call, not when the request is made.
    params->PutInt("r", room_ ? room_->Id() : -1);
    params->PutSFSObject("p", parameters_ ? parameters_ : SFSObject::NewInstance());
    return params;
}

// Takes only the id, so the room is not kept alive. A null room gives -1, which is still sent as
// "r".
JoinRoomRequest::JoinRoomRequest(boost::shared_ptr<Room> room, std::string password)
    : roomId_(room ? room->Id() : -1), password_(std::move(password)) {}
JoinRoomRequest::JoinRoomRequest(std::int32_t roomId, std::string password)
    : roomId_(roomId), password_(std::move(password)) {}
JoinRoomRequest::JoinRoomRequest(std::string roomName, std::string password)
    : roomName_(std::move(roomName)), byName_(true), password_(std::move(password)) {}
std::uint8_t JoinRoomRequest::Controller() const {
    return kSystemController;
}
std::int16_t JoinRoomRequest::Action() const {
    return kActionJoinRoom;
}
boost::shared_ptr<ISFSObject> JoinRoomRequest::Parameters() const {
    auto params = SFSObject::NewInstance();
    // The flag decides, not the text, so an empty room name is still sent as "n".
    if (byName_) {
        params->PutUtfString("n", roomName_);
    } else {
        params->PutInt("r", roomId_);
    }
    // A string, unlike the "p" object of login and extension requests, and present even when
    // empty.
    params->PutUtfString("p", password_);
    return params;
}

LeaveRoomRequest::LeaveRoomRequest(boost::shared_ptr<Room> room) : room_(std::move(room)) {}
std::uint8_t LeaveRoomRequest::Controller() const {
    return kSystemController;
}
std::int16_t LeaveRoomRequest::Action() const {
    return kActionLeaveRoom;
}
boost::shared_ptr<ISFSObject> LeaveRoomRequest::Parameters() const {
    auto params = SFSObject::NewInstance();
    // Without a room "r" is left out altogether, where ExtensionRequest would send -1.
    if (room_) params->PutInt("r", room_->Id());
    return params;
}

}  // namespace Sfs2X
