// The loading scene's metadata request: the request with its one fallback, the retry and quit dialog, and
// the parse that stores the values and shows the maintenance and update notices.
#include <cstdint>
#include <memory>

#include "5_services/ConstString.h"
#include "5_services/dialogs/DialogFactory.h"
#include "5_services/bridges/FreecointBridge.h"
#include "5_services/bridges/PaymentBridge.h"
#include "6_state/ServerProfile.h"
#include "5_services/images/crosspromotion.h"
#include "6_state/game_config.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "2_lobby/LoadingGame.h"
#include "2_lobby/loading/server_metadata.h"

namespace {

constexpr int kDialogZ = 1001;
constexpr int kTwoButtons = 1;
constexpr int kOneButton = 0;
constexpr int kNoButton = -1;
constexpr float kRetryDelaySeconds = 0.5f;
const char* const kConnectionFailure = "Không thể kết nối đến server. Vui lòng thử lại.";

// The metadata requests sent in this process, the newest last. A reply to an older one is stale: its
// scene was replaced by a profile switch, or a fallback or retry asked again.
std::uint64_t metaRequestsSent = 0;

std::string dialogTitle() {
    return ConstString::getInstance()->getString(ConstString::getInstance()->NOTIFYCATION);
}

}  // namespace

void LoadingGame::loadServerMetaData() {
    loadMetaData(game_config::__CURRENT_META__, true);
}

void LoadingGame::loadMetaData(const std::string& url, bool fallback) {
    const std::weak_ptr<int> life = lifeToken();
    LoadingGame* layer = this;
    const std::uint64_t request = ++metaRequestsSent;
    crosspromotion::get(
        url,
        [life, layer, fallback, request](bool success, std::string body) {
            // A slow reply for an old profile must not overwrite the address that a newer request chose.
            if (request != metaRequestsSent) {
                engine::log("LoadingGame: a metadata reply to a replaced request is dropped");
                return;
            }
            if (!life.expired()) {
                layer->onMetaResponse(success, body, fallback);
                return;
            }
            // The loading scene is gone (a profile switch, the lobby is up): keep a usable address, show
            // nothing and ask nothing more.
            if (!success) return;
            server_metadata::store(server_metadata::readBody(body, kDefaultSupportPage, kMessengerPrefix));
        },
        true);
}

void LoadingGame::onMetaResponse(bool success, const std::string& body, bool fallback) {
    if (success && parserMeta(body)) return;
    if (fallback) {
        engine::log("LoadingGame: no usable metadata; asking the product address");
        using namespace game_config;
        server_profile::useAddresses(__PRODUCT_META__, __PRODUCT_URL_DOWNLOAD_AVATAR__,
                                     __PRODUCT_URL_UPLOAD_AVATAR__);
        loadMetaData(__CURRENT_META__, false);
        return;
    }
    continue_ = false;
    showDialogLoadMeta();
}

void LoadingGame::showDialogLoadMeta() {
    // The maintenance notice holds the scene for good; a retry could not lift it.
    if (maintenance_ || retryDialog_) return;
    retryDialog_ = new DialogFactory(
        this, kDialogZ, true, dialogTitle(), kConnectionFailure, kTwoButtons,
        [this](DialogFactory* dialog, std::string) { onRetryLoadMeta(dialog); },
        [this](DialogFactory* dialog, std::string) { onQuitLoadMeta(dialog); });
    retryDialog_->show();
}

void LoadingGame::onRetryLoadMeta(DialogFactory* dialog) {
    loadMetaData(game_config::__CURRENT_META__, false);
    runAction(engine::Sequence::create(engine::DelayTime::create(kRetryDelaySeconds),
                                       engine::CallFunc::create([this] { finishLoading(); }), nullptr));
    if (dialog == retryDialog_) retryDialog_ = nullptr;
    if (dialog) dialog->remove();
}

void LoadingGame::onQuitLoadMeta(DialogFactory* /*dialog*/) {
    engine::Director::getInstance()->end();
}

bool LoadingGame::parserMeta(const std::string& body) {
    continue_ = true;
    const server_metadata::Contents contents =
        server_metadata::readBody(body, kDefaultSupportPage, kMessengerPrefix);
    if (contents.maintenance) {
        continue_ = false;
        showMaintenance(*contents.maintenance);
    }
    server_metadata::store(contents);
    if (contents.update) {
        continue_ = false;
        showVersionUpdate(contents.update->message, contents.update->url, contents.update->forced);
    }
    if (!contents.host) {
        continue_ = false;
        return false;
    }
    serverKnown_ = true;
    // The wait already ended while the way was blocked (a retry answered late): go on now.
    if (continue_ && held_ && !maintenance_) finishLoading();
    return true;
}

void LoadingGame::showMaintenance(const std::string& notice) {
    if (maintenance_) return;
    maintenance_ = true;
    DialogFactory* dialog =
        new DialogFactory(this, kDialogZ, true, dialogTitle(), notice, kNoButton, nullptr, nullptr);
    dialog->show();
}

void LoadingGame::showVersionUpdate(const std::string& message, const std::string& url, bool forced) {
    // An optional offer on screen when a later reply forces the update: its "Later" would skip the forced
    // update, so it gives way to the forced offer's one-button dialog.
    const bool becomesForced = forced && !updateForced_;
    updateForced_ = updateForced_ || forced;
    if (updateDialog_ && becomesForced) {
        updateDialog_->remove();
        updateDialog_ = nullptr;
    }
    // The offer on screen keeps the link its Accept opens: a later reply (an optional offer under a forced
    // one, say) must not send the player to another address than the one the dialog offered.
    if (updateDialog_) return;
    updateUrl_ = url;
    updateDialog_ = new DialogFactory(
        this, kDialogZ, true, dialogTitle(), message, forced ? kOneButton : kTwoButtons,
        [this](DialogFactory* dialog, std::string) { onVersionUpdateAccept(dialog); },
        [this](DialogFactory* dialog, std::string) { onVersionUpdateLater(dialog); });
    updateDialog_->show();
}

void LoadingGame::onVersionUpdateAccept(DialogFactory* dialog) {
    // A forced update keeps its dialog: there is no way on without the new version.
    if (!updateForced_) {
        if (dialog == updateDialog_) updateDialog_ = nullptr;
        if (dialog) dialog->remove();
    }
    PaymentBridge::openUrl(updateUrl_);
    FreecointBridge::rateFiveStar();
}

void LoadingGame::onVersionUpdateLater(DialogFactory* dialog) {
    // A forced update cannot be put off, whichever dialog offered "Later".
    if (updateForced_) return;
    if (dialog == updateDialog_) updateDialog_ = nullptr;
    if (dialog) dialog->remove();
    // Only the update offer is lifted: a maintenance notice or a missing server address still holds.
    if (maintenance_ || !serverKnown_) return;
    continue_ = true;
    finishLoading();
}
