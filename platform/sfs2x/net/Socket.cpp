/*
 * Wraps raw descriptors in owning Fd objects and uses them to open non-blocking TCP sockets,
 * outgoing or listening on loopback. ConnectTcp resolves the host and tries its addresses in turn,
 * with WaitWritable polling both the socket and an optional wake descriptor until one is ready or
 * the deadline passes. A Wakeup provides such a descriptor, so another thread can cut the wait
 * short. ConnectTcp does not read the wake descriptor, so it stays readable until someone calls
 * Drain.
 */
#include "sfs2x/net/Socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Sfs2X {
namespace Net {

Fd& Fd::operator=(Fd&& other) noexcept {
    if (this != &other) {
        // Closes the descriptor held so far before taking the other one; the self check keeps an
        // object from closing its own descriptor.
        Reset();
        fd_ = other.Release();
    }
    return *this;
}

int Fd::Release() {
    const int fd = fd_;
    // Giving up the value here keeps the destructor from closing a descriptor the caller now owns.
    fd_ = -1;
    return fd;
}

void Fd::Reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

Wakeup::Wakeup() : fd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

void Wakeup::Signal() {
    // An eventfd write must be eight bytes and adds to a counter, so signals sent before a Drain
    // merge into one.
    const std::uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(fd_.get(), &one, sizeof one);
}

void Wakeup::Drain() {
    // The read resets the counter to zero; with no signal pending it fails at once instead of
    // blocking.
    std::uint64_t count = 0;
    [[maybe_unused]] ssize_t bytes = ::read(fd_.get(), &count, sizeof count);
}

bool SetNonBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL, 0);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

int MillisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return 0;
    // The cap keeps the cast within int, so callers must recheck the deadline: with 90 s left,
    // WaitWritable polls for 60 s and then for the rest.
    return left > 60000 ? 60000 : static_cast<int>(left);
}

namespace {

// Waits for `fd` to become writable (the connect finished) or `wakeFd` readable.
enum class WaitResult { kReady, kTimeout, kCancelled, kError };

WaitResult WaitWritable(int fd, int wakeFd, Clock::time_point deadline) {
    for (;;) {
        pollfd fds[2] = {{fd, POLLOUT, 0}, {wakeFd, POLLIN, 0}};
        const int ready = ::poll(fds, wakeFd >= 0 ? 2 : 1, MillisecondsUntil(deadline));
        if (ready < 0) {
            if (errno == EINTR) continue;
            return WaitResult::kError;
        }
        // Checked before the socket, so cancellation wins when both are ready.
        if (wakeFd >= 0 && (fds[1].revents & POLLIN)) return WaitResult::kCancelled;
        // Error and hang-up events count as ready too; ConnectTcp then asks SO_ERROR how the
        // connect ended.
        if (fds[0].revents) return WaitResult::kReady;
        if (Clock::now() >= deadline) return WaitResult::kTimeout;
    }
}

}  // namespace

Fd ConnectTcp(const std::string& host, int port, Clock::time_point deadline, int wakeFd, bool& cancelled,
              std::string& error) {
    cancelled = false;
    if (port <= 0 || port > 65535) {
        error = "invalid port " + std::to_string(port);
        return Fd();
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int status = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
    if (status != 0 || !found) {
        error = "cannot resolve the host: " + std::string(::gai_strerror(status));
        return Fd();
    }
    error = "no address to connect to";
    Fd result;
    // All addresses share one deadline. Each `continue` below, even inside the switch, moves to
    // the next address and closes this attempt's fd.
    for (addrinfo* address = found; address && !result.valid() && !cancelled; address = address->ai_next) {
        Fd fd(::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC, address->ai_protocol));
        if (!fd.valid() || !SetNonBlocking(fd.get())) {
            error = std::string("socket: ") + std::strerror(errno);
            continue;
        }
        if (::connect(fd.get(), address->ai_addr, address->ai_addrlen) != 0 && errno != EINPROGRESS) {
            error = std::string("connect: ") + std::strerror(errno);
            continue;
        }
        switch (WaitWritable(fd.get(), wakeFd, deadline)) {
            case WaitResult::kCancelled:
                cancelled = true;
                error = "cancelled";
                continue;
            case WaitResult::kTimeout:
                error = "connect timed out";
                continue;
            case WaitResult::kError:
                error = std::string("poll: ") + std::strerror(errno);
                continue;
            case WaitResult::kReady:
                break;
        }
        int socketError = 0;
        socklen_t length = sizeof socketError;
        if (::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &socketError, &length) != 0 || socketError != 0) {
            error = std::string("connect: ") + std::strerror(socketError ? socketError : errno);
            continue;
        }
        const int one = 1;
        ::setsockopt(fd.get(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        // A valid result ends the loop, and the moved-from fd has nothing left to close.
        result = std::move(fd);
    }
    ::freeaddrinfo(found);
    return result;
}

Fd ListenOnLoopback(int port, int& boundPort, std::string& error) {
    Fd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd.valid()) {
        error = std::string("socket: ") + std::strerror(errno);
        return Fd();
    }
    const int one = 1;
    ::setsockopt(fd.get(), SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::bind(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd.get(), 64) != 0) {
        error = std::string("bind/listen: ") + std::strerror(errno);
        return Fd();
    }
    // Reads the address back because the kernel picks the port when 0 was requested.
    socklen_t length = sizeof address;
    ::getsockname(fd.get(), reinterpret_cast<sockaddr*>(&address), &length);
    boundPort = ntohs(address.sin_port);
    return fd;
}

}  // namespace Net
}  // namespace Sfs2X
