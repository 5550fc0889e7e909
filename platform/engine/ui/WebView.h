#pragma once

#include <string>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// A web page area. This build has no browser: the view records what it was asked to show and draws
// nothing. Only http and https addresses are loaded; any other address (javascript:, file:, data: ...)
// is refused with a log line, as pages may come from server data. Local pages go through `loadFile`.
class WebView : public Widget {
public:
    struct Request {
        enum class Kind { URL, HTML, FILE };
        Kind kind;
        std::string content;  // the address, the markup or the file name
        std::string baseURL;
    };

    static WebView* create();
    bool init() override;

    void loadURL(const std::string& url);
    void loadURL(const std::string& url, bool cleanCachedData);
    void loadHTMLString(const std::string& html, const std::string& baseURL = "");
    void loadFile(const std::string& fileName);
    void reload();
    void stopLoading() {}
    bool canGoBack() const { return current_ > 0; }
    bool canGoForward() const { return current_ + 1 < static_cast<int>(history_.size()); }
    void goBack();
    void goForward();

    void setScalesPageToFit(bool fit) { scalesPageToFit_ = fit; }
    bool getScalesPageToFit() const { return scalesPageToFit_; }

    // The page shown now (empty before the first load) and every load asked for, in order.
    std::string getCurrentURL() const;
    const std::vector<Request>& getRequests() const { return requests_; }

private:
    std::vector<Request> requests_;
    std::vector<std::string> history_;
    int current_ = -1;
    bool scalesPageToFit_ = false;
};

}  // namespace ui
}  // namespace engine
