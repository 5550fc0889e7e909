/*
 * Serves canned HTTP replies to tests over real sockets. One thread accepts connections and starts
 * a thread for each, which parses a request, records it, asks the handler for a reply and sends
 * it. The mutex guards the recorded requests, the open descriptors and the stop flag, which these
 * threads share with the test. The destructor wakes whatever is blocked and joins all threads.
 */
#include "LoopbackHttpServer.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "LoopbackListener.h"

namespace testsupport {
namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool sendAll(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return instead of a SIGPIPE that would kill the test process.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// Reads one request; false when the peer closed or sent garbage.
bool readRequest(int fd, LoopbackHttpServer::Request& request) {
    std::string data;
    char buffer[4096];
    size_t headerEnd;
    // Headers may arrive in several pieces, and the last piece may already hold the start of the
    // body.
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        data.append(buffer, static_cast<size_t>(n));
    }
    const std::string head = data.substr(0, headerEnd);
    size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, which gives the method "GET" and the target
    // "/a".
    const size_t firstSpace = requestLine.find(' ');
    const size_t secondSpace = requestLine.find(' ', firstSpace + 1);
    if (firstSpace == std::string::npos || secondSpace == std::string::npos) return false;
    request.method = requestLine.substr(0, firstSpace);
    request.target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    while (lineEnd != std::string::npos) {
        const size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        const std::string line =
            head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
        const size_t colon = line.find(':');
        // lineEnd has already moved on, so skipping a line without a colon cannot loop forever.
        if (colon == std::string::npos) continue;
        size_t valueStart = line.find_first_not_of(' ', colon + 1);
        request.headers[lower(line.substr(0, colon))] =
            valueStart == std::string::npos ? std::string() : line.substr(valueStart);
    }
    const auto length = request.headers.find("content-length");
    const size_t bodyLength = length == request.headers.end() ? 0 : std::stoul(length->second);
    // Keeps the body bytes that came along with the headers; the loop below reads only what is
    // still lacking.
    request.body = data.substr(headerEnd + 4);
    while (request.body.size() < bodyLength) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        request.body.append(buffer, static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : handler_(std::move(handler)) {
    // The port must be known and the socket listening before the thread starts, as acceptLoop uses
    // the descriptor at once.
    listenFd_ = listenOnLoopback(&port_);
    acceptor_ = std::thread(&LoopbackHttpServer::acceptLoop, this);
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        // Shutting down the sockets wakes threads blocked in recv or send; the notify below wakes
        // those holding a hanging reply.
        for (int fd : openFds_) ::shutdown(fd, SHUT_RDWR);
    }
    stopped_.notify_all();
    ::shutdown(listenFd_, SHUT_RDWR);
    // Only the acceptor adds to connections_, so once it is joined the list can be walked without
    // the lock. Holding the lock here would deadlock, since serve needs it to finish.
    acceptor_.join();
    ::close(listenFd_);
    for (std::thread& connection : connections_) connection.join();
}

std::string LoopbackHttpServer::url(const std::string& target) const {
    return "http://127.0.0.1:" + std::to_string(port_) + target;
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

int LoopbackHttpServer::unusedPort() {
    int port = 0;
    ::close(listenOnLoopback(&port));
    return port;
}

void LoopbackHttpServer::acceptLoop() {
    for (;;) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        // Taken after accept returns, so waiting for a client blocks nobody. A new descriptor is
        // either listed before the destructor shuts the list down, or closed here because
        // stopping_ is set.
        std::lock_guard<std::mutex> lock(mutex_);
        if (fd < 0 || stopping_) {
            if (fd >= 0) ::close(fd);
            return;
        }
        openFds_.push_back(fd);
        connections_.emplace_back(&LoopbackHttpServer::serve, this, fd);
    }
}

void LoopbackHttpServer::serve(int fd) {
    Request request;
    if (readRequest(fd, request)) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Recorded before the handler runs, so a request that is left hanging still shows up
            // in requests().
            requests_.push_back(request);
        }
        // Called without the lock and possibly from several connections at once, so a handler must
        // guard its own shared state.
        const Reply reply = handler_(request);
        if (reply.hang) {
            std::unique_lock<std::mutex> lock(mutex_);
            stopped_.wait(lock, [this] { return stopping_; });
        } else {
            std::string head =
                "HTTP/1.1 " + std::to_string(reply.status) + " Status\r\nConnection: close\r\n";
            if (!reply.withoutLength) head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
            for (const std::string& header : reply.headers) head += header + "\r\n";
            sendAll(fd, head + "\r\n" + reply.body);
        }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Removed and closed under one lock; otherwise the destructor could shut down a number the
    // system had already given to another socket.
    openFds_.erase(std::remove(openFds_.begin(), openFds_.end(), fd), openFds_.end());
    ::close(fd);
}

}  // namespace testsupport
