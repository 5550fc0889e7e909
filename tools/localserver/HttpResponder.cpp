#include "localserver/HttpResponder.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace localserver {
namespace {

constexpr std::size_t kMaxHeadSize = 16 * 1024;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Status(int code) {
    switch (code) {
        case 200:
            return "200 OK";
        case 400:
            return "400 Bad Request";
        case 404:
            return "404 Not Found";
        case 405:
            return "405 Method Not Allowed";
        case 431:
            return "431 Request Header Fields Too Large";
        default:
            return std::to_string(code) + " Error";
    }
}

void Write(int code, const std::string& contentType, const std::string& body, bool withBody, bool close,
           std::string& out) {
    out += "HTTP/1.1 " + Status(code) + "\r\n";
    out += "Content-Type: " + contentType + "\r\n";
    out += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    if (close) out += "Connection: close\r\n";
    out += "\r\n";
    if (withBody) out += body;
}

}  // namespace

const HttpBody* HttpResponder::Find(const std::string& target) const {
    for (const auto& body : bodies_) {
        if (body.path == target) return &body;
    }
    const std::string path = target.substr(0, target.find('?'));
    for (const auto& body : bodies_) {
        if (body.path == path) return &body;
    }
    return nullptr;
}

void HttpResponder::Feed(const char* data, std::size_t size, std::string& out) {
    if (close_) return;
    buffer_.append(data, size);
    for (;;) {
        const std::size_t end = buffer_.find("\r\n\r\n");
        if (end == std::string::npos) {
            if (buffer_.size() > kMaxHeadSize) {
                close_ = true;
                Write(431, "text/plain", "request head too large\n", true, true, out);
            }
            return;
        }
        const std::string head = buffer_.substr(0, end);
        buffer_.erase(0, end + 4);
        Respond(head, out);
        if (close_) return;
    }
}

void HttpResponder::Respond(const std::string& head, std::string& out) {
    std::istringstream lines(head);
    std::string requestLine;
    std::getline(lines, requestLine);
    if (!requestLine.empty() && requestLine.back() == '\r') requestLine.pop_back();
    std::istringstream words(requestLine);
    std::string method, target, version;
    words >> method >> target >> version;
    bool keepAlive = version == "HTTP/1.1";
    bool hasBody = false;
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string name = Lower(line.substr(0, colon));
        std::string value = Lower(line.substr(colon + 1));
        value.erase(0, value.find_first_not_of(' '));
        if (name == "connection") keepAlive = value == "close" ? false : (value == "keep-alive" || keepAlive);
        if ((name == "content-length" && value != "0") || name == "transfer-encoding") hasBody = true;
    }
    if (method.empty() || target.empty() || version.rfind("HTTP/1.", 0) != 0 || hasBody) {
        close_ = true;
        Write(400, "text/plain", "bad request\n", true, true, out);
        return;
    }
    if (method != "GET" && method != "HEAD") {
        close_ = !keepAlive;
        Write(405, "text/plain", "only GET is served\n", true, close_, out);
        return;
    }
    close_ = !keepAlive;
    const HttpBody* body = Find(target);
    if (!body) {
        Write(404, "text/plain", "not found\n", method == "GET", close_, out);
        return;
    }
    Write(200, body->contentType, body->body, method == "GET", close_, out);
}

}  // namespace localserver
