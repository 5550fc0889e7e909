#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {
namespace network {

class HttpRequest;

// What came back for one request; made on the GL thread just before the callback. It holds a reference to
// its request.
class HttpResponse : public Ref {
public:
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return request_; }

    // True when the transfer completed with a 2xx status and within the body limit.
    bool isSucceed() const { return succeed_; }
    // The HTTP status, 0 when no answer arrived.
    long getResponseCode() const { return responseCode_; }
    // The body bytes as they arrived (empty when over the limit).
    std::vector<char>* getResponseData() { return &data_; }
    const std::vector<char>& getResponseDataBytes() const { return data_; }
    // The raw header lines of the answer.
    std::vector<char>* getResponseHeader() { return &header_; }
    // Why the request failed; empty on success.
    const std::string& getErrorBuffer() const { return error_; }

    void setSucceed(bool succeed) { succeed_ = succeed; }
    void setResponseCode(long code) { responseCode_ = code; }
    void setResponseData(std::vector<char> data) { data_ = std::move(data); }
    void setResponseHeader(std::vector<char> header) { header_ = std::move(header); }
    void setErrorBuffer(const std::string& error) { error_ = error; }

private:
    HttpRequest* request_;
    bool succeed_ = false;
    long responseCode_ = 0;
    std::vector<char> data_;
    std::vector<char> header_;
    std::string error_;
};

}  // namespace network
}  // namespace engine
