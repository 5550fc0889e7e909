#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace Sfs2X {
namespace Net {

// Owns one file descriptor.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(Fd&& other) noexcept : fd_(other.Release()) {}
    Fd& operator=(Fd&& other) noexcept;
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { Reset(); }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int Release();
    void Reset();

private:
    int fd_ = -1;
};

// A descriptor that another thread can make readable to wake a poll loop.
class Wakeup {
public:
    Wakeup();
    int fd() const { return fd_.get(); }
    void Signal();
    void Drain();

private:
    Fd fd_;
};

bool SetNonBlocking(int fd);

using Clock = std::chrono::steady_clock;

// Milliseconds from now until `deadline`, at least 0, for poll.
int MillisecondsUntil(Clock::time_point deadline);

// Connects a non-blocking TCP socket to host:port before `deadline`. Returns an invalid Fd with `error`
// set on failure; also when `wakeFd` becomes readable first (then `cancelled` is set).
Fd ConnectTcp(const std::string& host, int port, Clock::time_point deadline, int wakeFd, bool& cancelled,
              std::string& error);

// A non-blocking listening socket on 127.0.0.1:port (0 picks a free port); `boundPort` receives the port.
Fd ListenOnLoopback(int port, int& boundPort, std::string& error);

}  // namespace Net
}  // namespace Sfs2X
