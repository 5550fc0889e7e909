#pragma once

#include <string>
#include <vector>

#include "localserver/Scenario.h"

namespace localserver {

// The HTTP/1.1 side of one connection: parses the requests that arrive (pipelined or not) and writes
// their responses. GET (and HEAD) of a configured path gets its body with a Content-Length; anything
// else gets an error status. A request head larger than 16 KiB, or a request with a body, ends the
// connection after its error response.
class HttpResponder {
public:
    explicit HttpResponder(const std::vector<HttpBody>& bodies) : bodies_(bodies) {}

    // Takes the bytes read and appends the responses of every complete request to `out`.
    void Feed(const char* data, std::size_t size, std::string& out);
    // True once a response asked for the connection to close after it is written.
    bool closeAfterWrite() const { return close_; }

private:
    void Respond(const std::string& head, std::string& out);
    const HttpBody* Find(const std::string& target) const;

    const std::vector<HttpBody>& bodies_;
    std::string buffer_;
    bool close_ = false;
};

}  // namespace localserver
