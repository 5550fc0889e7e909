#pragma once

#include <string>

#include <boost/shared_ptr.hpp>

#include "sfs2x/IRequest.h"
#include "sfs2x/Room.h"

namespace Sfs2X {

// Logs into a zone: "zn" zone, "un" user name, "pw" the password hashed with the session token
// (LoginPasswordHash; empty when the password is), "p" custom parameters. The password itself is never
// part of the parameters.
class LoginRequest : public IRequest {
public:
    LoginRequest(std::string userName, std::string password, std::string zoneName,
                 boost::shared_ptr<ISFSObject> parameters = nullptr);
    std::uint8_t Controller() const override;
    std::int16_t Action() const override;
    // As sent in a session without a token.
    boost::shared_ptr<ISFSObject> Parameters() const override;
    boost::shared_ptr<ISFSObject> SessionParameters(const std::string& sessionToken) const override;

private:
    std::string userName_;
    std::string password_;
    std::string zoneName_;
    boost::shared_ptr<ISFSObject> parameters_;
};

class LogoutRequest : public IRequest {
public:
    std::uint8_t Controller() const override;
    std::int16_t Action() const override;
    boost::shared_ptr<ISFSObject> Parameters() const override;
};

// Calls a server extension command: "c" command, "r" room id (-1 when addressed to the zone), "p" params.
class ExtensionRequest : public IRequest {
public:
    ExtensionRequest(std::string extCmd, boost::shared_ptr<ISFSObject> parameters = nullptr,
                     boost::shared_ptr<Room> room = nullptr);
    std::uint8_t Controller() const override;
    std::int16_t Action() const override;
    boost::shared_ptr<ISFSObject> Parameters() const override;

private:
    std::string command_;
    boost::shared_ptr<ISFSObject> parameters_;
    boost::shared_ptr<Room> room_;
};

// Joins a room by id ("r") or by name ("n"), with an optional password ("p").
class JoinRoomRequest : public IRequest {
public:
    explicit JoinRoomRequest(boost::shared_ptr<Room> room, std::string password = "");
    explicit JoinRoomRequest(std::int32_t roomId, std::string password = "");
    explicit JoinRoomRequest(std::string roomName, std::string password = "");
    std::uint8_t Controller() const override;
    std::int16_t Action() const override;
    boost::shared_ptr<ISFSObject> Parameters() const override;

private:
    std::int32_t roomId_ = -1;
    std::string roomName_;
    bool byName_ = false;
    std::string password_;
};

// Leaves a room ("r" its id); without a room, the server picks the user's last joined room.
class LeaveRoomRequest : public IRequest {
public:
    explicit LeaveRoomRequest(boost::shared_ptr<Room> room = nullptr);
    std::uint8_t Controller() const override;
    std::int16_t Action() const override;
    boost::shared_ptr<ISFSObject> Parameters() const override;

private:
    boost::shared_ptr<Room> room_;
};

}  // namespace Sfs2X
