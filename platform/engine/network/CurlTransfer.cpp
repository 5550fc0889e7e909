/*
 * Runs one blocking HTTP transfer over libcurl and turns its outcome into a TransferResult. The
 * caller copies a request with snapshotOf, asks refusalReason whether it may go, and then calls
 * performTransfer, which does not repeat that check. During the transfer curl calls back into
 * collect, which fills the body and header buffers up to their limits, and into onProgress, which
 * polls the cancel flag. Both callbacks use objects that live until curl_easy_perform returns.
 */
#include "engine/network/CurlTransfer.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace engine {
namespace network {
namespace {

// Response headers beyond this are a broken or hostile server.
constexpr size_t kMaxHeaderBytes = 256 * 1024;

// Target of one collect callback. It borrows a vector of the TransferResult, and overLimit records
// that collect itself stopped the transfer, which curl's error code alone does not tell.
struct Sink {
    std::vector<char>* bytes;
    size_t limit;
    bool overLimit = false;
};

size_t collect(char* data, size_t size, size_t count, void* user) {
    Sink& sink = *static_cast<Sink*>(user);
    const size_t n = size * count;
    // The stored size stays within the limit, so this subtraction cannot wrap around. With a limit
    // of 10 and 8 bytes stored, a chunk of 3 exceeds the 2 left and is refused whole.
    if (n > sink.limit - sink.bytes->size()) {
        sink.overLimit = true;
        return 0;  // makes curl stop with a write error
    }
    sink.bytes->insert(sink.bytes->end(), data, data + n);
    return n;
}

// A non-zero return makes curl abort with CURLE_ABORTED_BY_CALLBACK, which performTransfer reports
// as "cancelled".
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

// Transfers start on several threads and curl's global set-up may not be thread-safe, so one
// thread runs it while the others wait.
void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

class HeaderList {
public:
    HeaderList() = default;
    HeaderList(const HeaderList&) = delete;
    HeaderList& operator=(const HeaderList&) = delete;
    ~HeaderList() { curl_slist_free_all(list_); }

    bool append(const std::string& line) {
        // On failure curl returns null and leaves the old list intact, so list_ is replaced only
        // after the check; otherwise the old list would leak.
        curl_slist* extended = curl_slist_append(list_, line.c_str());
        if (!extended) return false;
        list_ = extended;
        return true;
    }
    curl_slist* get() const { return list_; }

private:
    curl_slist* list_ = nullptr;
};

// GET and a DELETE without a body return early, because setting POSTFIELDS would turn them into
// requests with a body. For PUT and DELETE the custom name replaces just the verb, while
// POSTFIELDS supplies the body handling.
void setMethod(CURL* curl, const TransferRequest& request) {
    const bool hasBody = !request.body.empty();
    switch (request.type) {
        case HttpRequest::Type::GET:
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
            return;
        case HttpRequest::Type::POST:
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            break;
        case HttpRequest::Type::PUT:
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
            break;
        case HttpRequest::Type::DELETE:
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "DELETE");
            if (!hasBody) return;
            break;
        case HttpRequest::Type::UNKNOWN:
            return;
    }
    // The explicit size lets the body contain zero bytes; without it curl would measure the data
    // as a C string.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    // Curl keeps this pointer without copying, so the request must outlive the transfer. An empty
    // vector may give null, which would make curl ask a read callback for the body, hence the
    // empty string.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, hasBody ? request.body.data() : "");
}

}  // namespace

TransferRequest snapshotOf(const HttpRequest& request) {
    return {request.getRequestType(), request.getUrl(), request.getHeaders(), request.getRequestData()};
}

std::optional<std::string> refusalReason(const TransferRequest& request) {
    if (request.type == HttpRequest::Type::UNKNOWN) return std::string("no request method set");
    // The length 3 is passed because the literal would otherwise end at its NUL. CR or LF could
    // start a new line in the request, and NUL would cut the string short at c_str().
    if (request.url.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) {
        return std::string("the address contains CR, LF or NUL");
    }
    for (const std::string& header : request.headers) {
        if (header.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) {
            return std::string("a header contains CR, LF or NUL");
        }
    }
    return std::nullopt;
}

const char* methodName(HttpRequest::Type type) {
    switch (type) {
        case HttpRequest::Type::GET:
            return "GET";
        case HttpRequest::Type::POST:
            return "POST";
        case HttpRequest::Type::PUT:
            return "PUT";
        case HttpRequest::Type::DELETE:
            return "DELETE";
        case HttpRequest::Type::UNKNOWN:
            break;
    }
    return "(no method)";
}

std::string urlForLog(const std::string& url) {
    // With neither character present the search gives npos and substr keeps the whole string;
    // "/a?b=1#c" becomes "/a".
    return url.substr(0, url.find_first_of("?#"));
}

TransferResult performTransfer(const TransferRequest& request, const TransferLimits& limits,
                               const std::atomic<bool>& cancelled) {
    initialiseCurlOnce();
    TransferResult result;
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        result.error = "cannot start a transfer";
        return result;
    }
    HeaderList headers;
    bool headersOk = true;
    // After the first failed append the && skips the remaining lines.
    for (const std::string& line : request.headers) headersOk = headersOk && headers.append(line);
    // No "Expect: 100-continue" round trip for larger bodies.
    if (!headersOk || !headers.append("Expect:")) {
        result.error = "out of memory for headers";
        return result;
    }

    // Starts empty so that the error branch below can tell whether curl wrote a message.
    char errorText[CURL_ERROR_SIZE] = {0};
    Sink body{&result.body, limits.maxBodyBytes};
    // Curl reports the header lines of each response, redirects included, so this limit applies to
    // their sum.
    Sink header{&result.header, kMaxHeaderBytes};
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for its timeouts, which would not suit a process with several
    // threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    // Lets curl refuse a body whose announced size is too large; collect catches those sent
    // without a size.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, collect);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &header);
    // Curl calls the progress function only when this is 0; without it a cancel would go
    // unnoticed.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, onProgress);
    // The option takes a plain void pointer; onProgress casts it back to const and just reads it.
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&cancelled));
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    setMethod(handle, request);

    const CURLcode code = curl_easy_perform(handle);
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &result.responseCode);

    // The overLimit flags come before the code, since a stop by collect shows up merely as a
    // general write error.
    if (body.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
        result.body.clear();
        result.error = "response body larger than " + std::to_string(limits.maxBodyBytes) + " bytes";
    } else if (header.overLimit) {
        result.error = "response headers larger than " + std::to_string(kMaxHeaderBytes) + " bytes";
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        result.error = "cancelled";
    } else if (code != CURLE_OK) {
        result.error = errorText[0] ? errorText : curl_easy_strerror(code);
    } else if (result.responseCode < 200 || result.responseCode > 299) {
        // The exchange itself worked, so body and header stay in the result: a 404 page still
        // reaches the caller, with succeed false.
        result.error = "HTTP status " + std::to_string(result.responseCode);
    } else {
        result.succeed = true;
    }
    return result;
}

}  // namespace network
}  // namespace engine
