#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {
namespace network {

class HttpClient;
class HttpResponse;

// Called on the GL thread when the transfer has ended, well or not. The client is null when it was
// destroyed before the answer could be delivered.
using HttpResponseCallback = std::function<void(HttpClient* client, HttpResponse* response)>;

// One HTTP request. Fill it in, hand it to HttpClient::send or sendImmediate, then release your reference;
// the client keeps its own until the callback has run. Changes after sending have no effect.
class HttpRequest : public Ref {
public:
    enum class Type { GET, POST, PUT, DELETE, UNKNOWN };

    HttpRequest() = default;

    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }

    // The body of POST and PUT (and of DELETE, when set); bytes are sent as they are.
    void setRequestData(const char* data, size_t size) { data_.assign(data, data + size); }
    const std::vector<char>& getRequestData() const { return data_; }

    // Header lines "Name: value". A line containing CR or LF makes the client refuse the whole request.
    void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
    const std::vector<std::string>& getHeaders() const { return headers_; }

    void setResponseCallback(const HttpResponseCallback& callback) { callback_ = callback; }
    const HttpResponseCallback& getCallback() const { return callback_; }

    // A name for log lines and for the caller's own use.
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }

private:
    Type type_ = Type::UNKNOWN;
    std::string url_;
    std::vector<char> data_;
    std::vector<std::string> headers_;
    HttpResponseCallback callback_;
    std::string tag_;
};

}  // namespace network
}  // namespace engine
