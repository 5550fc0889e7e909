#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/node/Layer.h"

class DialogFactory;

namespace engine {
class ProgressTimer;
class Scene;
class Scheduler;
class Sprite;
class Texture2D;
}  // namespace engine

class LoadingGame;

namespace loading_game {

// One step of the loader: its work, and the percentage the bar climbs to once the work has run.
struct LoadingStep {
    std::function<void()> action;
    int percent = 0;
};

// What the loader thread is given, copied on the GL thread before it starts.
struct LoaderHandoff {
    std::weak_ptr<int> life;
    std::shared_ptr<std::atomic<bool>> handedOver;
    ::LoadingGame* layer = nullptr;
    engine::Scheduler* scheduler = nullptr;
};

}  // namespace loading_game

// The first scene: a loading picture with a progress bar. It reads the rule texts, registers the sprite
// sheets of the later screens in two batches, preloads the large textures, asks for the server metadata
// and then hands over to the lobby. The bar climbs one point a frame towards the target of the step that
// ran last; the next step runs when the target is reached, and 0.5 s after the last one the lobby replaces
// this scene unless the metadata reply holds it (a failure, a maintenance notice, a version update).
// GL thread only, except the loader thread, which only hands the start of the steps over to the GL thread.
class LoadingGame : public engine::Layer {
public:
    static constexpr const char* kSceneName = "LoadingGame";
    // The support page used when the metadata names none, and the messenger prefix of such links: the page
    // id is what follows the prefix.
    static constexpr const char* kMessengerPrefix = "https://m.me/";
    static constexpr const char* kDefaultSupportPage = "https://m.me/tolvarek";

    static engine::Scene* createScene();
    static LoadingGame* create();
    LoadingGame() = default;
    ~LoadingGame() override;

    bool init() override;
    void update(float dt) override;

    // ---- Loading steps ----------------------------------------------------------------------------------
    static void loadRuleGameNOHU();
    static void loadRuleGameTX();
    // The loader thread's body: hands the start of the steps (0.1 s later) over to the GL thread.
    static void loadResourceThread(loading_game::LoaderHandoff handoff);
    void loadAtlas();
    void pushStep(int percent, const std::function<void()>& action);
    void nextStep();
    // (Re)starts the bar from 0 and runs the next step, or with no step left the wait for the lobby.
    void finishLoading();
    void goToStartLayer();
    void loadingCallBack(engine::Texture2D* texture);

    // ---- Server metadata --------------------------------------------------------------------------------
    void loadServerMetaData();
    // GET of the address; `fallback`: a failure switches once to the product addresses and asks again.
    void loadMetaData(const std::string& url, bool fallback);
    void onMetaResponse(bool success, const std::string& body, bool fallback);
    void showDialogLoadMeta();
    void onRetryLoadMeta(DialogFactory* dialog);
    void onQuitLoadMeta(DialogFactory* dialog);
    // Reads a metadata body: stores its values and shows its notices. Returns whether it named a server.
    bool parserMeta(const std::string& body);
    void onVersionUpdateAccept(DialogFactory* dialog);
    void onVersionUpdateLater(DialogFactory* dialog);

    // ---- What the screen shows, for its tests and scripts -----------------------------------------------
    engine::ProgressTimer* getBar() const { return bar_; }
    engine::Sprite* getMarker() const { return marker_; }
    bool canContinue() const { return continue_; }
    bool isHeldByMaintenance() const { return maintenance_; }
    bool isWaiting() const { return waiting_; }
    bool hasStarted() const { return started_; }
    // The address the update offer's Accept opens.
    const std::string& updateLink() const { return updateUrl_; }
    // True once the loader thread has handed the start of the steps to the GL thread.
    bool loaderHandedOver() const { return loaderHandedOver_->load(); }

private:

    // Whether the layer behind a callback still exists; a reply or a posted closure checks it first.
    std::weak_ptr<int> lifeToken() const { return life_; }
    void showVersionUpdate(const std::string& message, const std::string& url, bool forced);
    void showMaintenance(const std::string& notice);
    float markerX(int percent) const;

    engine::ProgressTimer* bar_ = nullptr;
    engine::Sprite* marker_ = nullptr;
    bool continue_ = true;
    bool waiting_ = false;
    bool started_ = false;
    float shownPercent_ = 0;
    float targetPercent_ = 0;
    std::vector<loading_game::LoadingStep> steps_;

    // The maintenance notice holds the scene for good, whatever a later dialog button or reply says.
    bool maintenance_ = false;
    // The wait ended while the continue flag was down: a reply that clears the way finishes the loading.
    bool held_ = false;
    // The update offer shown now (the update link it opens), so a second reply does not stack another.
    DialogFactory* updateDialog_ = nullptr;
    std::string updateUrl_;
    bool updateForced_ = false;
    // A reply named a usable game server.
    bool serverKnown_ = false;
    DialogFactory* retryDialog_ = nullptr;

    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    std::shared_ptr<std::atomic<bool>> loaderHandedOver_ = std::make_shared<std::atomic<bool>>(false);
};
