#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"

namespace engine {
namespace network {

struct TransferRequest;
struct TransferResult;

// Asynchronous HTTP over libcurl. `send` queues the request for the client's one worker thread (requests go
// out one after another, in order); `sendImmediate` starts it at once on a thread of its own and may be
// called from any thread. Either way the request's callback runs on the GL thread, through the scheduler.
// TLS peers are verified; only http and https are spoken, also after redirects.
class HttpClient {
    // Shared with the deliveries that are posted to the GL thread and may run after the client is gone, and
    // with the reservations. `sending` is held while a reservation hands its request over and while the
    // client is being shut down, so that none is sent to a client on its way out.
    struct Owner {
        std::atomic<HttpClient*> client;
        std::mutex sending;
    };

public:
    static HttpClient* getInstance();
    // Stops the shared client (see the destructor); the next getInstance() makes a new one.
    static void destroyInstance();

    HttpClient();
    // Aborts the transfers still running and drops the queued ones; each of them is answered on the GL thread
    // with a failure ("cancelled") and a null client.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void send(HttpRequest* request);
    void sendImmediate(HttpRequest* request);

    // Seconds to establish the connection (default 30) and for the whole transfer (default 60); for
    // transfers that start afterwards.
    void setTimeoutForConnect(int seconds);
    int getTimeoutForConnect() const;
    void setTimeoutForRead(int seconds);
    int getTimeoutForRead() const;
    // Requests of every client whose answer (or failure) has not been handed to the GL thread yet, and the
    // reservations still held: what a driver of the virtual clock waits for before it lets the frames run on.
    static int transfersUnderway();

    // A transfer promised now and handed over later, from another thread (a request built on a worker, say).
    // It counts as under way from the moment it is reserved until it is dropped, so no frame runs on as if
    // nothing were coming; and it goes only to the client that reserved it: once that client was shut down,
    // nothing is sent.
    class Reservation {
    public:
        ~Reservation();
        Reservation(const Reservation&) = delete;
        Reservation& operator=(const Reservation&) = delete;
        // Starts the request at once as sendImmediate does. False when the client was shut down: the request
        // was not sent and its callback will not run. Any thread.
        bool sendImmediate(HttpRequest* request);

    private:
        friend class HttpClient;
        explicit Reservation(std::shared_ptr<Owner> owner);

        std::shared_ptr<Owner> owner_;
    };
    // Any thread.
    std::shared_ptr<Reservation> reserve();

    // Larger bodies make the request fail with an empty body (default 16 MiB).
    void setMaxResponseBodySize(size_t bytes);
    size_t getMaxResponseBodySize() const;

private:
    struct Job {
        HttpRequest* request = nullptr;
        std::shared_ptr<TransferRequest> transfer;
    };

    // Takes the client's reference and checks that the request may go; when not, it is answered with a
    // failure at once. Called with mutex_ held.
    bool admitLocked(HttpRequest* request, Job& job);
    void run(const Job& job);
    void deliverFailure(const Job& job, const std::string& error);
    // Hands the result to the request's callback on the GL thread and drops the client's reference.
    void deliver(const Job& job, TransferResult result);
    void workerLoop();

    std::shared_ptr<Owner> owner_;
    std::atomic<int> connectTimeoutSeconds_{30};
    std::atomic<int> totalTimeoutSeconds_{60};
    std::atomic<size_t> maxBodyBytes_{16u * 1024 * 1024};
    std::atomic<bool> cancelled_{false};

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> queue_;
    bool stopping_ = false;
    int runningImmediate_ = 0;
    std::thread worker_;
};

}  // namespace network
}  // namespace engine
