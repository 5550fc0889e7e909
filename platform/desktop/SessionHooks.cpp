/*
 * Holds two process-wide hooks, an observer and an address redirect, and forwards the app's
 * reports and the session's request to them when they are set. Neither is guarded by a lock.
 */
#include "desktop/SessionHooks.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace platform {
namespace {

// Not owned: it has to be cleared or replaced before the observer it points to is destroyed.
SessionObserver* observer = nullptr;

AddressRedirect& redirectHolder() {
    // Built on first use, so it can be set even during static initialisation.
    static AddressRedirect redirect;
    return redirect;
}

}  // namespace

void setSessionObserver(SessionObserver* newObserver) {
    observer = newObserver;
}

SessionObserver* sessionObserver() {
    return observer;
}

void reportRequestSent(const std::string& command, const Sfs2X::ISFSObject& params) {
    if (observer) observer->requestSent(command, params);
}

void reportResponseTaken(const std::string& command, const std::string& consumer) {
    if (observer) observer->responseTaken(command, consumer);
}

void reportMessageShown(const std::string& kind, const std::string& text) {
    if (observer) observer->messageShown(kind, text);
}

void setAddressRedirect(AddressRedirect redirect) {
    redirectHolder() = std::move(redirect);
}

bool redirectAddresses(const std::string& origin) {
    if (!redirectHolder()) return false;
    redirectHolder()(origin);
    return true;
}

std::string readableTypeName(const char* mangled) {
    int status = 0;
    // The demangler allocates its result with malloc, hence `free` as the deleter. A name it
    // cannot read is returned unchanged.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : mangled;
}

}  // namespace platform
