#pragma once

// Internal to HttpClient: one blocking transfer over libcurl, on whatever thread calls it.

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "engine/network/HttpRequest.h"

namespace engine {
namespace network {

// What a transfer needs, copied from the request on the sending thread.
struct TransferRequest {
    HttpRequest::Type type = HttpRequest::Type::UNKNOWN;
    std::string url;
    std::vector<std::string> headers;
    std::vector<char> body;
};

struct TransferLimits {
    long connectTimeoutMs = 30000;
    long totalTimeoutMs = 60000;
    size_t maxBodyBytes = 16u * 1024 * 1024;
};

struct TransferResult {
    bool succeed = false;
    long responseCode = 0;
    std::vector<char> body;
    std::vector<char> header;
    std::string error;
};

TransferRequest snapshotOf(const HttpRequest& request);

// Why the request must not be sent (a header line with CR or LF, no method), or nullopt.
std::optional<std::string> refusalReason(const TransferRequest& request);

// Runs the transfer; `cancelled` turning true aborts it soon after.
TransferResult performTransfer(const TransferRequest& request, const TransferLimits& limits,
                               const std::atomic<bool>& cancelled);

const char* methodName(HttpRequest::Type type);

// The address without its query and fragment, for log lines (a query may carry personal data).
std::string urlForLog(const std::string& url);

}  // namespace network
}  // namespace engine
