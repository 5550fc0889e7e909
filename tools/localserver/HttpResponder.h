#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace localserver {

// One HTTP request as it arrived.
struct HttpRequest {
    std::string method;
    std::string target;  // the path with its query string
    std::vector<std::pair<std::string, std::string>> headers;  // names as sent, values trimmed
    std::string body;
};

// What the server answers; written `delay` after the request arrived.
struct HttpReply {
    int status = 200;
    std::string contentType = "text/plain";
    std::string body;
    std::chrono::milliseconds delay{0};
};

// The HTTP/1.1 side of one connection: parses the requests that arrive (pipelined or not) and queues
// their replies, each until it is due and after the ones before it. A request body is read only with a
// Content-Length within the limit the server gives for the request; a chunked body, a longer one, a
// request head over 16 KiB or a malformed request is refused and ends the connection after its reply.
class HttpResponder {
public:
    using Clock = std::chrono::steady_clock;
    struct Handler {
        // The largest body accepted for this method and target (0: none).
        std::function<std::size_t(const std::string& method, const std::string& target)> bodyLimit;
        // The reply to a well-formed request.
        std::function<HttpReply(const HttpRequest&)> answer;
        // Told of each request the responder refused itself, with its reply.
        std::function<void(const HttpRequest&, const HttpReply&)> refused;
    };

    explicit HttpResponder(Handler handler) : handler_(std::move(handler)) {}

    // Takes the bytes read at `now`.
    void Feed(const char* data, std::size_t size, Clock::time_point now);
    // Appends the replies due at `now` to `out`, in request order.
    void TakeDue(Clock::time_point now, std::string& out);
    // When the next queued reply is due.
    std::optional<Clock::time_point> NextDue() const;
    // True once a reply that closes the connection has been taken and nothing else is queued.
    bool closeAfterWrite() const { return closing_ && queue_.empty(); }

private:
    struct Queued {
        Clock::time_point due;
        std::string bytes;
    };
    // Parses one request from the buffer; false when it is not complete yet.
    bool ParseOne(Clock::time_point now);
    void Refuse(const HttpRequest& request, int status, const std::string& text, Clock::time_point now);
    void Queue(const HttpReply& reply, bool withBody, bool close, Clock::time_point now);

    Handler handler_;
    std::string buffer_;
    std::deque<Queued> queue_;
    bool closing_ = false;  // no more requests are read
};

// "200 OK", "404 Not Found", ...
std::string HttpStatusLine(int status);

}  // namespace localserver
