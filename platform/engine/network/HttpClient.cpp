/*
 * Runs HTTP requests on background threads and posts their answers to the GL thread. Both send
 * paths go through admitLocked, which retains the request, counts it as under way and copies its
 * data; the worker or a detached thread then calls run, and deliver posts the callback. Refused
 * and cancelled requests end in deliver too, which keeps the count and the references balanced.
 * mutex_ guards the queue, stopping_ and the number of immediate transfers. Where both locks are
 * needed, Owner::sending is taken before mutex_.
 */
#include "engine/network/HttpClient.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/network/CurlTransfer.h"

namespace engine {
namespace network {
namespace {

// Call with sharedClientMutex() held; the reference gives direct access to the shared pointer.
std::unique_ptr<HttpClient>& sharedClient() {
    static auto* client = new std::unique_ptr<HttpClient>();  // never destroyed: threads may outlive exit
    return *client;
}

std::mutex& sharedClientMutex() {
    static std::mutex mutex;
    return mutex;
}

// Transfers whose answer is not yet on its way to the GL thread, and reservations held, of every client.
std::atomic<int> underway{0};

}  // namespace

HttpClient* HttpClient::getInstance() {
    std::lock_guard<std::mutex> lock(sharedClientMutex());
    if (!sharedClient()) sharedClient() = std::make_unique<HttpClient>();
    return sharedClient().get();
}

void HttpClient::destroyInstance() {
    // Declared outside the locked block so that the client is destroyed after the lock is
    // released. Its destructor waits for threads, and getInstance() would be blocked for that
    // long.
    std::unique_ptr<HttpClient> client;
    {
        std::lock_guard<std::mutex> lock(sharedClientMutex());
        client = std::move(sharedClient());
    }
}

HttpClient::HttpClient() : owner_(std::make_shared<Owner>()) {
    owner_->client = this;
}

HttpClient::~HttpClient() {
    {
        // From here on no reservation hands a request over.
        std::lock_guard<std::mutex> lock(owner_->sending);
        owner_->client = nullptr;
    }
    std::deque<Job> dropped;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // stopping_ ends the worker loop and refuses new requests; cancelled_ makes transfers
        // already inside curl abort.
        stopping_ = true;
        cancelled_ = true;
        dropped.swap(queue_);
        changed_.notify_all();
    }
    // Joined without mutex_ held, because the worker needs that mutex to wake up and see
    // stopping_.
    if (worker_.joinable()) worker_.join();
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // Detached threads cannot be joined, yet they use this client until they have lowered the
        // count.
        changed_.wait(lock, [this] { return runningImmediate_ == 0; });
    }
    for (const Job& job : dropped) deliverFailure(job, "cancelled");
}

void HttpClient::setTimeoutForConnect(int seconds) {
    connectTimeoutSeconds_ = seconds;
}
int HttpClient::getTimeoutForConnect() const {
    return connectTimeoutSeconds_;
}
void HttpClient::setTimeoutForRead(int seconds) {
    totalTimeoutSeconds_ = seconds;
}
int HttpClient::getTimeoutForRead() const {
    return totalTimeoutSeconds_;
}
void HttpClient::setMaxResponseBodySize(size_t bytes) {
    maxBodyBytes_ = bytes;
}
size_t HttpClient::getMaxResponseBodySize() const {
    return maxBodyBytes_;
}

int HttpClient::transfersUnderway() {
    return underway.load();
}

HttpClient::Reservation::Reservation(std::shared_ptr<Owner> owner) : owner_(std::move(owner)) {
    ++underway;
}

HttpClient::Reservation::~Reservation() {
    --underway;
}

bool HttpClient::Reservation::sendImmediate(HttpRequest* request) {
    // Held for the whole hand-over: the destructor needs the same lock to clear the pointer, so
    // the client cannot go away between the load and the end of the send.
    std::lock_guard<std::mutex> lock(owner_->sending);
    HttpClient* client = owner_->client.load();
    if (!client) return false;
    client->sendImmediate(request);
    return true;
}

std::shared_ptr<HttpClient::Reservation> HttpClient::reserve() {
    // The constructor is private, out of reach of make_shared, so the object is created with new.
    return std::shared_ptr<Reservation>(new Reservation(owner_));
}

// Fills the job before checking it, since deliverFailure needs its request and transfer. A null
// request is dropped without a callback.
bool HttpClient::admitLocked(HttpRequest* request, Job& job) {
    if (!request) return false;
    request->retain();  // released on the GL thread once the callback has run
    ++underway;         // until deliver() has posted the answer
    job = Job{request, std::make_shared<TransferRequest>(snapshotOf(*request))};
    if (auto reason = refusalReason(*job.transfer)) {
        deliverFailure(job, "request refused: " + *reason);
        return false;
    }
    if (stopping_) {
        deliverFailure(job, "cancelled");
        return false;
    }
    return true;
}

void HttpClient::send(HttpRequest* request) {
    std::lock_guard<std::mutex> lock(mutex_);
    Job job;
    if (!admitLocked(request, job)) return;
    // The thread starts with the first queued request, so a client that uses just sendImmediate
    // has no worker.
    if (!worker_.joinable()) worker_ = std::thread(&HttpClient::workerLoop, this);
    queue_.push_back(std::move(job));
    changed_.notify_all();
}

void HttpClient::sendImmediate(HttpRequest* request) {
    std::lock_guard<std::mutex> lock(mutex_);
    Job job;
    if (!admitLocked(request, job)) return;
    // Raised under the same lock as the stopping_ check, so the destructor either sees this
    // transfer in the count or has already caused its refusal.
    ++runningImmediate_;
    std::thread([this, job] {
        run(job);
        std::lock_guard<std::mutex> done(mutex_);
        --runningImmediate_;
        // Notifies with the mutex still held; otherwise the destructor could finish and destroy
        // changed_ before this call.
        changed_.notify_all();
    }).detach();
}

void HttpClient::workerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Checked before the queue is used, so a stop leaves waiting jobs unsent; the
            // destructor has taken them out and answers them itself.
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs outside the lock, so send() does not wait for a transfer to finish.
        run(job);
    }
}

void HttpClient::run(const Job& job) {
    TransferLimits limits;
    // Seconds become milliseconds, 30 giving 30000. The settings are read here, so a queued
    // request uses those in force when it starts.
    limits.connectTimeoutMs = 1000L * connectTimeoutSeconds_;
    limits.totalTimeoutMs = 1000L * totalTimeoutSeconds_;
    limits.maxBodyBytes = maxBodyBytes_;
    TransferResult result = performTransfer(*job.transfer, limits, cancelled_);
    if (!result.succeed) {
        log("HttpClient: %s %s failed: %s", methodName(job.transfer->type),
            urlForLog(job.transfer->url).c_str(), result.error.c_str());
    }
    deliver(job, std::move(result));
}

void HttpClient::deliverFailure(const Job& job, const std::string& error) {
    log("HttpClient: %s %s not sent: %s", methodName(job.transfer->type),
        urlForLog(job.transfer->url).c_str(), error.c_str());
    TransferResult result;
    result.error = error;
    deliver(job, std::move(result));
}

void HttpClient::deliver(const Job& job, TransferResult result) {
    // The posted function captures the owner instead of this, as it may run after the client is
    // gone; the pointer it loads is then null.
    std::shared_ptr<Owner> owner = owner_;
    // The posted function holds the request's share: released once the callback has run, or when the
    // function is dropped unrun (the director ending first), on the thread that drops it.
    std::shared_ptr<HttpRequest> held(job.request, [](HttpRequest* request) { request->release(); });
    // Behind a shared pointer, copying the posted function does not copy the body.
    auto shared = std::make_shared<TransferResult>(std::move(result));
    Director::getInstance()->getScheduler()->runOnGLThread([owner, held = std::move(held), shared] {
        HttpRequest* request = held.get();
        auto* response = new HttpResponse(request);
        response->setSucceed(shared->succeed);
        response->setResponseCode(shared->responseCode);
        response->setResponseData(std::move(shared->body));
        response->setResponseHeader(std::move(shared->header));
        response->setErrorBuffer(shared->error);
        if (request->getCallback()) request->getCallback()(owner->client.load(), response);
        // Gives up the reference from new; a callback that keeps the response must retain it.
        response->release();
    });
    // Lowered after posting, so transfersUnderway() cannot miss an answer that is not yet with the
    // scheduler.
    --underway;
}

}  // namespace network
}  // namespace engine
