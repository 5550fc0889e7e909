#pragma once

#include <functional>
#include <string>

namespace Sfs2X {
class ISFSObject;
}

// What a scripted session of the desktop learns from the app, and the one thing it asks of it, without
// knowing the app: the app reports through these functions (they do nothing while no observer is set) and
// registers how its server addresses are pointed elsewhere. GL thread only.
namespace platform {

class SessionObserver {
public:
    virtual ~SessionObserver() = default;
    // A request handed to the session: its command ("login" for the login) and parameters.
    virtual void requestSent(const std::string& command, const Sfs2X::ISFSObject& params) = 0;
    // A queued response that a consumer (a screen, by its class) took.
    virtual void responseTaken(const std::string& command, const std::string& consumer) = 0;
    // A message put in front of the player: kind "toast" or "dialog", and its text.
    virtual void messageShown(const std::string& kind, const std::string& text) = 0;
};

void setSessionObserver(SessionObserver* observer);
SessionObserver* sessionObserver();

void reportRequestSent(const std::string& command, const Sfs2X::ISFSObject& params);
void reportResponseTaken(const std::string& command, const std::string& consumer);
void reportMessageShown(const std::string& kind, const std::string& text);

// The app's way of sending its HTTP requests (metadata, avatars) to another origin ("http://host:port"),
// keeping their paths. Returns false when the app registered none.
using AddressRedirect = std::function<void(const std::string& origin)>;
void setAddressRedirect(AddressRedirect redirect);
bool redirectAddresses(const std::string& origin);

// "Namespace::Class" of a type name as the compiler spells it.
std::string readableTypeName(const char* mangled);

}  // namespace platform
