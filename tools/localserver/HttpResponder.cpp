/*
 * Turns the bytes of one connection into requests and their replies into bytes, without touching a
 * socket: the caller passes in what it read and the current time, and collects what is due. Feed
 * gathers input in buffer_ and parses as many whole requests as it holds; each is answered through
 * the handler or refused, and Queue puts the finished bytes into queue_, which TakeDue drains from
 * the front. Once closing_ is set, further input is dropped while queued replies still go out.
 */
#include "localserver/HttpResponder.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace localserver {
namespace {

constexpr std::size_t kMaxHeadSize = 16 * 1024;

std::string Lower(std::string text) {
    // tolower needs a value that fits an unsigned char; a plain char above 0x7f can be negative
    // and out of its range.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Trim(const std::string& text) {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) return std::string();
    return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

}  // namespace

std::string HttpStatusLine(int status) {
    switch (status) {
        case 200: return "200 OK";
        case 201: return "201 Created";
        case 204: return "204 No Content";
        case 400: return "400 Bad Request";
        case 403: return "403 Forbidden";
        case 404: return "404 Not Found";
        case 405: return "405 Method Not Allowed";
        case 411: return "411 Length Required";
        case 413: return "413 Content Too Large";
        case 431: return "431 Request Header Fields Too Large";
        case 500: return "500 Internal Server Error";
        case 503: return "503 Service Unavailable";
        default: return std::to_string(status) + " Status";
    }
}

void HttpResponder::Feed(const char* data, std::size_t size, Clock::time_point now) {
    if (closing_) return;
    buffer_.append(data, size);
    while (!closing_ && ParseOne(now)) {
    }
}

// False also follows a refusal, which ends the loop in Feed. An incomplete request leaves buffer_
// untouched, so the next Feed parses its head again from the start.
bool HttpResponder::ParseOne(Clock::time_point now) {
    const std::size_t end = buffer_.find("\r\n\r\n");
    if (end == std::string::npos) {
        if (buffer_.size() > kMaxHeadSize) Refuse({}, 431, "request head too large\n", now);
        return false;
    }
    // One Feed can bring an oversized head together with its blank line, which the check above,
    // made only while no blank line is found, does not see.
    if (end > kMaxHeadSize) {
        Refuse({}, 431, "request head too large\n", now);
        return false;
    }
    std::istringstream lines(buffer_.substr(0, end));
    std::string requestLine;
    std::getline(lines, requestLine);
    if (!requestLine.empty() && requestLine.back() == '\r') requestLine.pop_back();
    HttpRequest request;
    std::string version;
    std::istringstream(requestLine) >> request.method >> request.target >> version;
    // HTTP/1.1 keeps the connection open unless told to close; HTTP/1.0 closes it unless the
    // client asks for keep-alive.
    bool keepAlive = version == "HTTP/1.1";
    bool chunked = false;
    bool badLength = false;
    std::optional<unsigned long long> length;
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string name = Trim(line.substr(0, colon));
        const std::string value = Trim(line.substr(colon + 1));
        request.headers.emplace_back(name, value);
        const std::string lowerName = Lower(name);
        const std::string lowerValue = Lower(value);
        if (lowerName == "connection") {
            keepAlive = lowerValue == "close" ? false : (lowerValue == "keep-alive" || keepAlive);
        } else if (lowerName == "transfer-encoding") {
            chunked = true;
        } else if (lowerName == "content-length") {
            errno = 0;
            char* rest = nullptr;
            const unsigned long long parsed = std::strtoull(value.c_str(), &rest, 10);
            // strtoull takes a sign, so "-1" would wrap to a huge number; the digit check stops
            // that. "12a" fails on the rest, an overflow on ERANGE, and a repeated header passes
            // only with the same number.
            if (value.empty() || !std::isdigit(static_cast<unsigned char>(value[0])) || *rest != '\0' ||
                errno == ERANGE || (length && *length != parsed)) {
                badLength = true;
            }
            length = parsed;
        }
    }
    if (request.method.empty() || request.target.empty() || version.rfind("HTTP/1.", 0) != 0 || badLength) {
        buffer_.erase(0, end + 4);
        Refuse(request, 400, "bad request\n", now);
        return false;
    }
    if (chunked) {
        buffer_.erase(0, end + 4);
        Refuse(request, 411, "a body needs a Content-Length\n", now);
        return false;
    }
    // Checked as soon as the head is complete, so a body that is too long is refused without
    // waiting for it. With a limit of 0, "Content-Length: 0" still passes.
    const std::size_t limit = handler_.bodyLimit ? handler_.bodyLimit(request.method, request.target) : 0;
    if (length && *length > limit) {
        buffer_.erase(0, end + 4);
        Refuse(request, 413, "body too large\n", now);
        return false;
    }
    const std::size_t bodySize = length ? static_cast<std::size_t>(*length) : 0;
    if (buffer_.size() < end + 4 + bodySize) return false;  // the body is still coming
    request.body = buffer_.substr(end + 4, bodySize);
    buffer_.erase(0, end + 4 + bodySize);
    const HttpReply reply = handler_.answer ? handler_.answer(request) : HttpReply{404, "text/plain", "", {}};
    Queue(reply, request.method != "HEAD", !keepAlive, now);
    return true;
}

void HttpResponder::Refuse(const HttpRequest& request, int status, const std::string& text,
                           Clock::time_point now) {
    HttpReply reply;
    reply.status = status;
    reply.body = text;
    if (handler_.refused) handler_.refused(request, reply);
    Queue(reply, true, true, now);
}

void HttpResponder::Queue(const HttpReply& reply, bool withBody, bool close, Clock::time_point now) {
    std::string bytes = "HTTP/1.1 " + HttpStatusLine(reply.status) + "\r\n";
    bytes += "Content-Type: " + reply.contentType + "\r\n";
    bytes += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    if (close) bytes += "Connection: close\r\n";
    bytes += "\r\n";
    // A HEAD reply keeps the Content-Length of the body it leaves out.
    if (withBody) bytes += reply.body;
    // A reply never overtakes the one before it.
    Clock::time_point due = now + reply.delay;
    // Due times never decrease along the queue, so TakeDue and NextDue need only look at the
    // front: a reply delayed 500 ms holds back an undelayed one queued right after it.
    if (!queue_.empty()) due = std::max(due, queue_.back().due);
    queue_.push_back({due, std::move(bytes)});
    if (close) closing_ = true;
}

void HttpResponder::TakeDue(Clock::time_point now, std::string& out) {
    while (!queue_.empty() && queue_.front().due <= now) {
        out += queue_.front().bytes;
        queue_.pop_front();
    }
}

std::optional<HttpResponder::Clock::time_point> HttpResponder::NextDue() const {
    if (queue_.empty()) return std::nullopt;
    return queue_.front().due;
}

}  // namespace localserver
