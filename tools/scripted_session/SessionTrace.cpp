/*
 * Turns app events into timestamped text lines and keeps a count of sent requests. The observer
 * callbacks and the per-frame poll both end in line(), which drops the text when printing is off.
 * Scene changes and HTTP requests are found by polling, so they appear only once afterFrame()
 * runs.
 */
#include "scripted_session/SessionTrace.h"

#include <cstdio>

#include "desktop/ScreenQuery.h"
#include "engine/base/Director.h"
#include "localserver/LocalServer.h"
#include "scripted_session/RequestText.h"

namespace scripted_session {

SessionTrace::SessionTrace(std::ostream& out, std::function<double()> clock, localserver::LocalServer* server,
                           bool printing)
    : out_(out),
      clock_(std::move(clock)),
      server_(server),
      previous_(platform::sessionObserver()),
      printing_(printing) {
    // The observer in place before is kept in previous_ and gets no events forwarded from here.
    platform::setSessionObserver(this);
}

SessionTrace::~SessionTrace() {
    // Nested traces must end in reverse order of creation, or this would reinstall a destroyed
    // one.
    platform::setSessionObserver(previous_);
}

void SessionTrace::line(const std::string& text) {
    if (!printing_) return;
    char stamp[32];
    // A clock value of 12.5 gives "[  12.500] ".
    std::snprintf(stamp, sizeof stamp, "[%8.3f] ", clock_());
    out_ << stamp << text << "\n";
    out_.flush();
}

void SessionTrace::afterFrame() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene != shownScene_) {
        shownScene_ = scene;
        line("scene " + platform::sceneName(scene));
    }
    if (!server_ || !printing_) return;
    for (;;) {
        // The zero timeout keeps the frame from waiting; raising httpSeen_ per hit moves the next
        // lookup past requests already printed.
        auto request = server_->WaitForHttp([](const auto&) { return true; }, std::chrono::milliseconds(0),
                                            httpSeen_ + 1);
        if (!request) break;
        ++httpSeen_;
        line("http " + request->method + " " + request->path + " -> " + std::to_string(request->status));
    }
}

void SessionTrace::requestSent(const std::string& command, const Sfs2X::ISFSObject& params) {
    // Counted before the printing check, so requestsSent() also works in a silent trace.
    ++requestsSent_;
    if (!printing_) return;
    const std::string summary = summarizeParams(params);
    line("request " + command + (summary.empty() ? "" : " " + summary));
}

void SessionTrace::responseTaken(const std::string& command, const std::string& consumer) {
    line("response " + command + " taken by " + consumer);
}

void SessionTrace::messageShown(const std::string& kind, const std::string& text) {
    line(kind + " \"" + text + "\"");
}

}  // namespace scripted_session
