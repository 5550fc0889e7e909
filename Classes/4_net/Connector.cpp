/*
 * Runs the game's session with a SmartFoxServer 2X server and remembers the account used for it.
 * init has to come first, since it builds the client and registers the handlers; connect and then
 * one of the logins follow. Outgoing commands are converted to SFS objects, shown to the observers
 * and sent. Incoming events are delivered only while update is being called: connection and login
 * failures are queued on GameTransition, and extension responses go to the dispatcher. Account
 * names and the login type live in the settings, passwords and tokens in the credential store.
 */
#include "4_net/Connector.h"

#include <new>

#include <boost/make_shared.hpp>

#include "5_services/bridges/FacebookBridge.h"
#include "4_net/GameTransition.h"
#include "5_services/bridges/PaymentBridge.h"
#include "6_state/game_config.h"
#include "desktop/CredentialStore.h"
#include "desktop/SessionHooks.h"
#include "engine/base/Log.h"
#include "engine/settings/UserDefault.h"
#include "6_state/room_info.h"
#include "4_net/ExtensionDispatcher.h"
#include "5_services/Response.h"
#include "4_net/extcmd.h"
#include "sfs2x/Requests.h"
#include "sfs2x/SFSObject.h"
#include "sfs2x/SFSRoom.h"

Connector* Connector::_connector = nullptr;

namespace {

// Settings of the remembered account.
constexpr char kUserNameKey[] = "t53id";
constexpr char kLoginTypeKey[] = "t53logintype";
constexpr char kFacebookIdKey[] = "t53fbid";
// Secrets, kept in the credential store under the names older versions used in the settings store.
constexpr char kPasswordSecret[] = "t53pass";
constexpr char kTokenSecret[] = "t53token";

// These numbers are written to the settings, so changing one would alter the meaning of what is
// already saved on a device.
constexpr int kLoginTypeUserName = 2;
constexpr int kLoginTypeFacebook = 3;
constexpr int kLoginTypeFacebookWithoutId = 0;

// The login kinds of the "$" parameter.
constexpr char kKindUserName[] = "1";
constexpr char kKindFacebook[] = "2";
constexpr char kKindRegistration[] = "3";

void queueEvent(const std::string& code, std::shared_ptr<connection_object> obj) {
    GameTransition::getInstance()->addResponse(Response::create(code, std::move(obj)));
}

// Passes an empty object instead of null, so the response carries an object in this case too.
void queueEvent(const std::string& code) {
    queueEvent(code, std::make_shared<connection_object>());
}

// The event parameter `name` when it is there; events carry the types their documentation gives.
template <typename T>
boost::shared_ptr<T> eventParam(const boost::shared_ptr<Sfs2X::BaseEvent>& event, const std::string& name) {
    if (!event || !event->Params()) return nullptr;
    const auto found = event->Params()->find(name);
    if (found == event->Params()->end()) return nullptr;
    // The cast is not checked at run time: T must be exactly the type the library stored under
    // this name. A missing event, map or entry has already given null above.
    return boost::static_pointer_cast<T>(found->second);
}

void keepSecret(const char* name, const std::string& secret) {
    platform::CredentialStore* store = platform::CredentialStore::getInstance();
    // A failure is only logged, by the secret's name and without its value, and the login goes on;
    // the account then has no newly saved secret next time.
    if (!store || !store->setSecret(name, secret)) {
        engine::log("Connector: the credential store did not keep the %s secret", name);
    }
}

// Older versions kept the secrets in the settings store. Each is moved into the credential store once and
// erased from the settings; a secret the credential store holds already is newer and stays.
void moveSecretOutOfSettings(const char* name) {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    const std::string legacy = settings->getStringForKey(name, "");
    if (!legacy.empty()) {
        platform::CredentialStore* store = platform::CredentialStore::getInstance();
        const bool alreadyKept = store && store->getSecret(name).has_value();
        // A secret already in the store skips the write, and the old copy is simply erased below.
        // With no store, or when the write fails, the function returns before the erase, so the
        // only copy survives and the next init tries again.
        if (!alreadyKept && (!store || !store->setSecret(name, legacy))) {
            engine::log("Connector: the %s secret could not be moved to the credential store; kept for now",
                        name);
            return;
        }
        engine::log("Connector: the %s secret moved from the settings to the credential store", name);
    }
    // Also reached when the old value is empty, which clears a leftover key.
    settings->deleteValueForKey(name);
}

std::string rememberedSecret(const char* name) {
    platform::CredentialStore* store = platform::CredentialStore::getInstance();
    if (!store) return "";
    // An empty string stands both for no store and for no saved secret; callers cannot tell the
    // two apart.
    return store->getSecret(name).value_or("");
}

// The login parameters of one kind: the secret goes under "7" (password) or "6" (access token), the phone
// of a registration under "8".
std::shared_ptr<connection_object> loginParameters(const char* kind, const std::string& secretKey,
                                                   const std::string& secret, const std::string* phone) {
    auto params = std::make_shared<connection_object>();
    params->putString("$", kind);
    params->putString("1", "a");
    params->putString(secretKey, secret);
    // Only a registration passes a phone; for the other kinds the key "8" is left out, not sent
    // empty.
    if (phone) params->putString("8", *phone);
    params->put("3", game_config::__VERSION_LOGIN__, connection_data_wrapper::TYPE_INT);
    params->putString("2", game_config::PACKAGE_NAME);
    params->putString("4", PaymentBridge::getIMEI());
    params->putString("5", PaymentBridge::getModel());
    params->putString("9", "1");
    return params;
}

}  // namespace

// Creates the instance on first use, and returns null if that allocation fails. The new object is
// not ready for use until init has run, which is why the sending methods test client_.
Connector* Connector::getInstance() {
    if (!_connector) {
        _connector = new (std::nothrow) Connector();
    }
    return _connector;
}

// Can be called again at any time: it drops the current client and starts over with a new,
// unconnected one. disconnect relies on this.
void Connector::init() {
    if (client_) {
        client_->Disconnect();
        // The listeners capture this object, so they are removed to keep the discarded client from
        // calling back into it.
        client_->RemoveAllEventListeners();
    }
    client_ = boost::make_shared<Sfs2X::SmartFox>();
    // BlueBox is the library's HTTP tunnel for when the socket cannot connect; with it off, the
    // plain socket is the only way in.
    client_->UseBlueBox(false);
    addListener(Sfs2X::SFSEvent::CONNECTION, &Connector::onConnection);
    addListener(Sfs2X::SFSEvent::CONNECTION_LOST, &Connector::onConnectionLost);
    addListener(Sfs2X::BitSwarmEvent::DISCONNECT, &Connector::onDisconnect);
    addListener(Sfs2X::SFSEvent::LOGIN, &Connector::onLogin);
    addListener(Sfs2X::SFSEvent::LOGIN_ERROR, &Connector::onLoginError);
    addListener(Sfs2X::SFSEvent::ROOM_JOIN, &Connector::onJoinRoom);
    addListener(Sfs2X::SFSEvent::ROOM_JOIN_ERROR, &Connector::onJoinRoomError);
    addListener(Sfs2X::SFSEvent::EXTENSION_RESPONSE, &Connector::onExtensionResponse);
    addListener(Sfs2X::SFSEvent::PUBLIC_MESSAGE, &Connector::onPublicMessage);

    // Runs on every init, but once a secret has been moved there is nothing left in the settings
    // and the call changes nothing.
    moveSecretOutOfSettings(kPasswordSecret);
    moveSecretOutOfSettings(kTokenSecret);
}

void Connector::addListener(const char* eventType,
                            void (Connector::*handler)(unsigned long long,
                                                       boost::shared_ptr<Sfs2X::BaseEvent>)) {
    // Binds a member function to the library's delegate type. The delegate holds a bare pointer to
    // this object, so the Connector has to outlive the client or remove its listeners first.
    client_->AddEventListener(eventType, boost::make_shared<Sfs2X::EventListenerDelegate>(
                                             [this, handler](unsigned long long context,
                                                             boost::shared_ptr<Sfs2X::BaseEvent> event) {
                                                 (this->*handler)(context, std::move(event));
                                             }));
}

// Has to be called regularly: the library collects network events, and ProcessEvents runs the
// handlers here, on the caller's thread. Without it not even the outcome of connect would arrive.
void Connector::update(float /*dt*/) {
    // Held for the dispatch: a handler may replace the client.
    const boost::shared_ptr<Sfs2X::SmartFox> client = client_;
    if (client) client->ProcessEvents();
}

void Connector::connect() {
    if (!client_) {
        engine::log("Connector: connect before the session was started; ignored");
        return;
    }
    // This only starts the attempt; success or failure comes later through onConnection.
    client_->Connect(game_config::__HOST__, game_config::__PORT__);
}

void Connector::disconnect() {
    engine::log("DISCONNECT___________");
    if (!client_) return;
    client_->Disconnect();
    // Replaces the closed client at once, so connect can be called again without a separate init.
    init();
}

// Called before the request goes out, so the settings hold the last account tried, whether or not
// the server accepts it.
void Connector::rememberAccount(const std::string& userName, const std::string& password) {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    settings->setStringForKey(kUserNameKey, userName);
    settings->setIntegerForKey(kLoginTypeKey, kLoginTypeUserName);
    keepSecret(kPasswordSecret, password);
}

void Connector::login(std::string userName, std::string password) {
    rememberAccount(userName, password);
    sendLogin(userName, password, loginParameters(kKindUserName, "7", password, nullptr));
}

// Registration has no request of its own: it is a login request of kind "3" that also carries the
// phone.
void Connector::registerID(std::string userName, std::string password, std::string phone) {
    rememberAccount(userName, password);
    sendLogin(userName, password, loginParameters(kKindRegistration, "7", password, &phone));
}

// Only starts the bridge's flow. The login to the game server is sent by loginWithFacebookToken,
// which needs the access token.
void Connector::loginFacebook() {
    FacebookBridge::loginFacebook();
}

void Connector::loginWithFacebookToken(const std::string& accessToken, const std::string& facebookId) {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    settings->setStringForKey(kFacebookIdKey, facebookId);
    keepSecret(kTokenSecret, accessToken);
    // The saved type records whether an id came with the token: 3 with one, 0 for an empty id.
    settings->setIntegerForKey(kLoginTypeKey,
                               facebookId.empty() ? kLoginTypeFacebookWithoutId : kLoginTypeFacebook);
    // The Facebook id serves as the user name and the password stays empty; the token travels in
    // the parameters under "6".
    sendLogin(facebookId, "", loginParameters(kKindFacebook, "6", accessToken, nullptr));
}

void Connector::sendLogin(const std::string& userName, const std::string& password,
                          std::shared_ptr<connection_object> parameters) {
    if (!client_) {
        engine::log("Connector: login before the session was started; not sent");
        return;
    }
    auto custom = convertConnectionObjectToSFSObject(parameters);
    // The combined object is built only when someone observes the session. The request itself
    // takes the user name and the parameters as separate arguments.
    if (platform::sessionObserver()) {
        auto shown = Sfs2X::SFSObject::NewInstance();
        shown->PutUtfString("un", userName);
        shown->PutSFSObject("p", custom);
        platform::reportRequestSent("login", *shown);
    }
    client_->Send(boost::make_shared<Sfs2X::LoginRequest>(userName, password, game_config::__ZONE__, custom));
}

namespace {
// A static inside a function is built on first use, so an observer can be set from other static
// initialisers without depending on their order.
Connector::SendObserver& sendObserver() {
    static Connector::SendObserver observer;
    return observer;
}
}  // namespace

// Replaces the previous observer; an empty function switches the observing off, since send tests
// it before the call.
void Connector::setSendObserver(SendObserver observer) {
    sendObserver() = std::move(observer);
}

void Connector::send(std::string cmd, std::shared_ptr<connection_object> obj, bool inRoom) {
    // The observer runs before obj is moved into the conversion, and before client_ is tested, so
    // it also sees commands that end up not being sent. It gets an empty object for a null one,
    // and -1 as the room of a command sent outside a room.
    if (const SendObserver& observer = sendObserver()) {
        observer(cmd, obj ? *obj : connection_object(), inRoom ? room_info::roomId : -1);
    }
    sendSFSObject(cmd, convertConnectionObjectToSFSObject(std::move(obj)), inRoom);
}

void Connector::sendSFSObject(const std::string& cmd, boost::shared_ptr<Sfs2X::ISFSObject> params,
                              bool inRoom) {
    if (!client_) {
        engine::log("Connector: \"%s\" before the session was started; not sent", cmd.c_str());
        return;
    }
    // A command without parameters is still sent, but not reported, as the report needs an object
    // to refer to.
    if (params) platform::reportRequestSent(cmd, *params);
    boost::shared_ptr<Sfs2X::Room> room;
    if (inRoom) room = boost::make_shared<Sfs2X::SFSRoom>(room_info::roomId, "");
    client_->Send(boost::make_shared<Sfs2X::ExtensionRequest>(cmd, std::move(params), room));
}

void Connector::rememberPassword(const std::string& password) {
    keepSecret(kPasswordSecret, password);
}

std::string Connector::getRememberedPassword() {
    return rememberedSecret(kPasswordSecret);
}

std::string Connector::getRememberedToken() {
    return rememberedSecret(kTokenSecret);
}

void Connector::onConnection(unsigned long long, boost::shared_ptr<Sfs2X::BaseEvent> event) {
    const auto success = eventParam<bool>(event, "success");
    if (!success) engine::log("Connector: a connection event without its outcome counts as a failure");
    // success is a pointer, so both the pointer and the value it holds are tested: a missing flag
    // and a false one both queue the error event.
    queueEvent(success && *success ? extcmd::__CONNECTION_SUCCESS__ : extcmd::__CONNECTION_ERROR__);
}

void Connector::onConnectionLost(unsigned long long, boost::shared_ptr<Sfs2X::BaseEvent>) {
    queueEvent(extcmd::__CONNECTION_LOST__);
}

void Connector::onDisconnect(unsigned long long, boost::shared_ptr<Sfs2X::BaseEvent>) {}

// A successful login queues nothing from here; only onLoginError produces an event.
void Connector::onLogin(unsigned long long, boost::shared_ptr<Sfs2X::BaseEvent>) {}

void Connector::onLoginError(unsigned long long, boost::shared_ptr<Sfs2X::BaseEvent> event) {
    const auto message = eventParam<std::string>(event, "errorMessage");
    auto obj = std::make_shared<connection_object>();
    // The same constant is the key of the message and the code of the event. A missing message
    // becomes an empty string, so the key is there in either case.
    obj->putString(extcmd::__LOGIN_ERR__, message ? *message : "");
    queueEvent(extcmd::__LOGIN_ERR__, std::move(obj));
}

void Connector::onJoinRoom(unsigned long long, boost::shared_ptr<Sfs2X::BaseEvent>) {}

void Connector::onJoinRoomError(unsigned long long, boost::shared_ptr<Sfs2X::BaseEvent>) {}

void Connector::onExtensionResponse(unsigned long long, boost::shared_ptr<Sfs2X::BaseEvent> event) {
    const auto cmd = eventParam<std::string>(event, "cmd");
    if (!cmd) {
        engine::log("Connector: an extension response without its command was dropped");
        return;
    }
    const auto params =
        std::make_shared<connection_object>(convertSMFObject(eventParam<Sfs2X::ISFSObject>(event, "params")));
    // Handed to the dispatcher directly, inside the ProcessEvents call, and not queued here like
    // the connection events. Code run from it may therefore replace the client, which update
    // allows for.
    dispatchExtensionResponse(*cmd, params);
}

void Connector::onPublicMessage(unsigned long long, boost::shared_ptr<Sfs2X::BaseEvent>) {}
