#pragma once

#include <atomic>
#include <thread>

namespace testsupport {

// A TLS endpoint on 127.0.0.1 with a freshly made self-signed certificate for that address: a client that
// verifies its peer must refuse it. Connections that do complete the handshake get a plain "200 OK".
class LoopbackTlsServer {
public:
    LoopbackTlsServer();
    ~LoopbackTlsServer();
    LoopbackTlsServer(const LoopbackTlsServer&) = delete;
    LoopbackTlsServer& operator=(const LoopbackTlsServer&) = delete;

    int port() const { return port_; }
    // Connections whose handshake completed.
    int handshakes() const { return handshakes_; }

private:
    void acceptLoop();

    void* context_ = nullptr;  // SSL_CTX
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<int> handshakes_{0};
    std::thread acceptor_;
};

}  // namespace testsupport
