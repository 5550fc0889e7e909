#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "desktop/SessionHooks.h"

namespace engine {
class Scene;
}
namespace localserver {
class LocalServer;
}

namespace scripted_session {

// The trace of a session, one line an event, stamped with the virtual time: scene changes, requests sent
// (command and a short summary, secrets masked), responses taken and by which screen, toasts and dialogs,
// and the HTTP requests the local server answered. It observes the app while it exists.
class SessionTrace : public platform::SessionObserver {
public:
    // With `printing` off it prints nothing and only counts the requests sent.
    SessionTrace(std::ostream& out, std::function<double()> clock, localserver::LocalServer* server,
                 bool printing = true);
    ~SessionTrace() override;
    SessionTrace(const SessionTrace&) = delete;
    SessionTrace& operator=(const SessionTrace&) = delete;

    // After each frame: notes a new running scene and the HTTP requests answered since the last call.
    void afterFrame();
    void line(const std::string& text);
    // Requests the app handed to its session so far.
    std::size_t requestsSent() const { return requestsSent_; }

    void requestSent(const std::string& command, const Sfs2X::ISFSObject& params) override;
    void responseTaken(const std::string& command, const std::string& consumer) override;
    void messageShown(const std::string& kind, const std::string& text) override;

private:
    std::ostream& out_;
    std::function<double()> clock_;
    localserver::LocalServer* server_;
    platform::SessionObserver* previous_;
    engine::Scene* shownScene_ = nullptr;
    std::size_t httpSeen_ = 0;
    std::size_t requestsSent_ = 0;
    bool printing_;
};

}  // namespace scripted_session
