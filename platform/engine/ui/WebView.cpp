/*
 * Records page loads as a list of requests and keeps a browser-like history of addresses, with
 * `current_` as the index of the present one, or -1 before the first.
 */
#include "engine/ui/WebView.h"

#include <cctype>

#include "engine/base/Log.h"

namespace engine {
namespace ui {
namespace {

bool isWebAddress(const std::string& url) {
    std::string scheme;
    for (char c : url) {
        if (c == ':') break;
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return (scheme == "http" || scheme == "https") && url.size() > scheme.size() + 3 &&
           url.compare(scheme.size(), 3, "://") == 0;
}

}  // namespace

WebView* WebView::create() {
    return createAutoreleased<WebView>();
}

bool WebView::init() {
    if (!Widget::init()) return false;
    return true;
}

void WebView::loadURL(const std::string& url) {
    loadURL(url, false);
}

void WebView::loadURL(const std::string& url, bool /*cleanCachedData*/) {
    if (!isWebAddress(url)) {
        engine::log("web view: refused to load a page that is not an http or https address");
        return;
    }
    requests_.push_back({Request::Kind::URL, url, std::string()});
    // A new address drops the entries ahead of the current one: with a, b, c and the current page
    // at a, loading d leaves a, d.
    history_.resize(static_cast<std::size_t>(current_ + 1));
    history_.push_back(url);
    current_ = static_cast<int>(history_.size()) - 1;
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
    // Only addresses enter the history; markup and files are just recorded as requests.
    requests_.push_back({Request::Kind::HTML, html, baseURL});
}

void WebView::loadFile(const std::string& fileName) {
    requests_.push_back({Request::Kind::FILE, fileName, std::string()});
}

void WebView::reload() {
    if (current_ >= 0) requests_.push_back({Request::Kind::URL, history_[current_], std::string()});
}

void WebView::goBack() {
    if (!canGoBack()) return;
    --current_;
    // Recorded directly and not through `loadURL`, which would cut off the entries that
    // `goForward` needs.
    requests_.push_back({Request::Kind::URL, history_[current_], std::string()});
}

void WebView::goForward() {
    if (!canGoForward()) return;
    ++current_;
    requests_.push_back({Request::Kind::URL, history_[current_], std::string()});
}

std::string WebView::getCurrentURL() const {
    return current_ >= 0 ? history_[current_] : std::string();
}

}  // namespace ui
}  // namespace engine
