#pragma once

#include <functional>
#include <memory>
#include <string>

#include <boost/shared_ptr.hpp>

#include "7_wire/connection_object.h"
#include "sfs2x/Events.h"
#include "sfs2x/ISFSArray.h"
#include "sfs2x/ISFSObject.h"
#include "sfs2x/SmartFox.h"

// The only link to the game server. It wraps one client of the server API, opens the session to the
// address and port of the server metadata, logs in, sends extension requests and turns every client event
// the game cares about into a Response on GameTransition's queue. GL thread only: the client is used in its
// queued mode and its events are dispatched from update(), inside the per-frame pump.
class Connector {
public:
    // The single instance, created on first use and never freed. Creating it makes no client; init() does.
    static Connector* getInstance();
    static Connector* _connector;

    // Replaces the client by a new, unconnected one with fresh listeners; the old one and the events it
    // still holds are dropped. Also moves secrets left in the settings store by older versions into the
    // credential store.
    void init();
    // Dispatches the events the client's network thread queued; their handlers run inside this call.
    void update(float dt);

    // Opens the session to game_config::__HOST__ and __PORT__ as they are now; returns at once. The outcome
    // is queued as "connection_success" or "connection_error".
    void connect();
    // Closes the session and starts over with a fresh client (init()).
    void disconnect();

    // Remembers the account (user name and login type in the settings, the password in the credential
    // store) and sends the login: kind "1" for a user name, "3" for a registration with its phone number.
    void login(std::string userName, std::string password);
    void registerID(std::string userName, std::string password, std::string phone);
    // Asks the Java side for the social-network login; its result arrives through loginWithFacebookToken.
    void loginFacebook();
    // The social network's answer: remembers the id (settings) and the token (credential store), sets the
    // login type (3 with an id, 0 without) and sends the login of kind "2" under the id with no password.
    void loginWithFacebookToken(const std::string& accessToken, const std::string& facebookId);

    // Claims of the free gold earned by an action on the social network or the store. Each sends its claim
    // ("fcl", "fcs", "fcr") to the zone with a serialised PB_FreeCoin_Request under "m" that names the
    // remembered social-network id, then queues its local event ("likefb", "sharefb", "ratefb") for the
    // lobby. The server's answer, if any, arrives later as the free-gold state "p5".
    void processLikeFacebook();
    void processShareFacebook();
    void processRateAppstore();

    // Sends the extension request `cmd` with `obj` to the current table (room_info::roomId) when inRoom,
    // else to the zone. Handed to the client whatever the state of the session.
    void send(std::string cmd, std::shared_ptr<connection_object> obj, bool inRoom);
    // The same with a body already in the client's format.
    void sendSFSObject(const std::string& cmd, boost::shared_ptr<Sfs2X::ISFSObject> params, bool inRoom);

    // Watches the extension requests handed to send(): the observer sees the command, the body as the
    // screen built it and the room it goes to (room_info::roomId, or -1 for the zone), before the request
    // is handed to the client, connected or not. Used by the desktop trace and by the table tests' request
    // log; nothing in the request's road depends on it. One observer at a time; an empty one removes it.
    using SendObserver =
        std::function<void(const std::string& cmd, const connection_object& body, int roomId)>;
    static void setSendObserver(SendObserver observer);

    // The remembered secrets for an automatic login, from the credential store; empty when there are none.
    static std::string getRememberedPassword();
    // Replaces the remembered password (a password change the server accepted).
    static void rememberPassword(const std::string& password);
    static std::string getRememberedToken();

    // ---- Conversion to and from the client's objects (no state of the Connector is used) ---------------
    // The entries of `obj` that can travel (scalars, strings, typed lists); nested objects, server arrays
    // and object lists are left out.
    static boost::shared_ptr<Sfs2X::ISFSObject> convertConnectionObjectToSFSObject(
        std::shared_ptr<connection_object> obj);
    // Every value of `params` that has a counterpart, nested objects and arrays converted too; a null
    // `params` gives an empty object. The result shares nothing with the client's objects.
    static connection_object convertSMFObject(boost::shared_ptr<Sfs2X::ISFSObject> params);
    // The elements that have a counterpart, in order; the others are left out and later ones move up.
    static connection_array convertSMFArray(boost::shared_ptr<Sfs2X::ISFSArray> array);

    // ---- Client event handlers -------------------------------------------------------------------------
    void onConnection(unsigned long long context, boost::shared_ptr<Sfs2X::BaseEvent> event);
    void onConnectionLost(unsigned long long context, boost::shared_ptr<Sfs2X::BaseEvent> event);
    void onDisconnect(unsigned long long context, boost::shared_ptr<Sfs2X::BaseEvent> event);
    void onLogin(unsigned long long context, boost::shared_ptr<Sfs2X::BaseEvent> event);
    void onLoginError(unsigned long long context, boost::shared_ptr<Sfs2X::BaseEvent> event);
    void onJoinRoom(unsigned long long context, boost::shared_ptr<Sfs2X::BaseEvent> event);
    void onJoinRoomError(unsigned long long context, boost::shared_ptr<Sfs2X::BaseEvent> event);
    void onExtensionResponse(unsigned long long context, boost::shared_ptr<Sfs2X::BaseEvent> event);
    void onPublicMessage(unsigned long long context, boost::shared_ptr<Sfs2X::BaseEvent> event);

private:
    Connector() = default;

    void addListener(const char* eventType,
                     void (Connector::*handler)(unsigned long long, boost::shared_ptr<Sfs2X::BaseEvent>));
    void sendLogin(const std::string& userName, const std::string& password,
                   std::shared_ptr<connection_object> parameters);
    static void rememberAccount(const std::string& userName, const std::string& password);

    boost::shared_ptr<Sfs2X::SmartFox> client_;
};
