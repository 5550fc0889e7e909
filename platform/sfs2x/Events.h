#pragma once

#include <functional>
#include <map>
#include <string>

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

namespace Sfs2X {

// The parameters of an event by name; each value points to the type its event documents.
using EventParams = std::map<std::string, boost::shared_ptr<void>>;

class BaseEvent {
public:
    BaseEvent(std::string type, boost::shared_ptr<EventParams> params)
        : type_(boost::make_shared<std::string>(std::move(type))),
          params_(params ? std::move(params) : boost::make_shared<EventParams>()) {}
    virtual ~BaseEvent() = default;

    boost::shared_ptr<std::string> Type() const { return type_; }
    boost::shared_ptr<EventParams> Params() const { return params_; }

private:
    boost::shared_ptr<std::string> type_;
    boost::shared_ptr<EventParams> params_;
};

// The client's events and their parameters (the pointed-to type in brackets).
class SFSEvent : public BaseEvent {
public:
    using BaseEvent::BaseEvent;

    // "success" [bool]; on failure also "errorMessage" [std::string].
    static constexpr const char* CONNECTION = "connection";
    // "reason" [std::string]: "protocol error", "closed by the server", "idle" or "network error".
    static constexpr const char* CONNECTION_LOST = "connectionLost";
    // "zone", "userName" [std::string], "userId" [std::int32_t].
    static constexpr const char* LOGIN = "login";
    // "errorMessage" [std::string], "errorCode" [std::int16_t].
    static constexpr const char* LOGIN_ERROR = "loginError";
    // "room" [Room].
    static constexpr const char* ROOM_JOIN = "roomJoin";
    // "errorMessage" [std::string], "errorCode" [std::int16_t].
    static constexpr const char* ROOM_JOIN_ERROR = "roomJoinError";
    // "cmd" [std::string], "params" [ISFSObject]; "room" [Room] when the response names one.
    static constexpr const char* EXTENSION_RESPONSE = "extensionResponse";
    // "message" [std::string], "senderId" [std::int32_t], "data" [ISFSObject]; "room" [Room].
    static constexpr const char* PUBLIC_MESSAGE = "publicMessage";
};

// Events of the transport layer under the client.
class BitSwarmEvent : public BaseEvent {
public:
    using BaseEvent::BaseEvent;

    // The socket of an established session closed; "reason" [std::string] as for CONNECTION_LOST.
    static constexpr const char* DISCONNECT = "disconnect";
};

// A listener: a function called with the context it was registered with and the event.
using EventListenerCallback =
    std::function<void(unsigned long long context, boost::shared_ptr<BaseEvent> event)>;

class EventListenerDelegate {
public:
    explicit EventListenerDelegate(EventListenerCallback callback, unsigned long long context = 0)
        : callback_(std::move(callback)), context_(context) {}

    void Invoke(const boost::shared_ptr<BaseEvent>& event) const {
        if (callback_) callback_(context_, event);
    }

private:
    EventListenerCallback callback_;
    unsigned long long context_;
};

}  // namespace Sfs2X
