#pragma once

#include <memory>

#include "engine/node/Layer.h"

class connection_object;

namespace engine {
namespace ui {
class Button;
class ImageView;
class Layout;
class ScrollView;
class WebView;
}  // namespace ui
}  // namespace engine

// The jackpot dialog ("Hũ chung"): the winners list, filled from the server's "jh" answer, and the rules
// page. It takes "jh" from the response queue itself, every frame while it lives.
//
// Stable names: "jarBackdrop", "btnJarClose", "tabWinners", "tabRules", "winnersList" (rows "jarRow0",
// "jarRow1" ..., newest first), "jarRules" (the web view).
class JarLayer : public engine::Layer {
public:
    static JarLayer* createJarLayer();
    bool init() override;

    // Shows or hides the dialog; the rules page's web view shows only when that tab was chosen last.
    void showJarLayer(bool show);
    void update(float dt) override;
    // Takes only "jh", whose "histories" replace the winners list.
    bool onUpdateResponseQueue(const char* cmd, std::shared_ptr<connection_object> obj);

    engine::ui::ScrollView* getWinnersList() const { return winnersList_; }

    static constexpr float kRowHeight = 80;

private:
    void close();
    // The rules tab (true) or the winners tab.
    void chooseTab(bool rules);
    void fillWinners(const connection_object& answer);

    engine::ui::ImageView* dialog_ = nullptr;
    engine::ui::Button* winnersTab_ = nullptr;
    engine::ui::Button* rulesTab_ = nullptr;
    engine::ui::Layout* winnersPage_ = nullptr;
    engine::ui::Layout* rulesPage_ = nullptr;
    engine::ui::ScrollView* winnersList_ = nullptr;
    engine::ui::WebView* webView_ = nullptr;
};
