#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "../app/DialogFixture.h"
#include "5_services/dialogs/DialogFactory.h"
#include "engine/base/RefPtr.h"
#include "2_lobby/LoadingGame.h"
#include "support/LoopbackHttpServer.h"

namespace lobbytest {

// The dialog fixture with the metadata addresses pointed at a loopback HTTP server whose answers the test
// gives in order (the last one repeats), and a loading scene made on demand. The addresses and the server
// values of game_config are put back after each test.
class LoadingFixture : public apptest::DialogFixture {
protected:
    using Reply = testsupport::LoopbackHttpServer::Reply;

    void SetUp() override;
    void TearDown() override;

    // The answers of the metadata server, in order; the last one repeats.
    void answer(std::vector<Reply> replies);
    // Each answer (or only those to targets starting with `targetPrefix`) waits this long on the server's
    // side first.
    void delayAnswers(int milliseconds, const std::string& targetPrefix = "");
    static Reply ok(const std::string& body) { return Reply{200, body, {}, false, false}; }
    static Reply status(int code) { return Reply{code, "", {}, false, false}; }
    static Reply never() { return Reply{200, "", {}, false, true}; }
    // A metadata body: a server at 10.1.2.3:9933 or none, a maintenance notice when not empty, and no update
    // offer (-1), an optional (0) or a forced one (1) to the update address.
    static std::string metaWith(bool server, const std::string& maintenance, int update /* -1 none, 0, 1 */,
                                const std::string& updateUrl = "https://store.example/app");

    // A new loading scene run in place of the current one, its loader handed over, not yet started. The
    // layer is kept alive until the test ends unless `keep` is false, so the test may still read it after
    // the lobby replaced it.
    LoadingGame* openLoading(bool keep = true);
    // Frames until the loading has started (the 0.1 s delay after the loader's hand-over).
    void stepUntilStarted(LoadingGame* loading);
    std::vector<testsupport::LoopbackHttpServer::Request> metaRequests() const { return server_->requests(); }
    // Frames until `count` metadata requests were answered and handled (wall time, for the HTTP thread).
    bool stepUntilRequests(std::size_t count);

    // The visible dialogs' texts on the loading layer, and a tap of a dialog's button by its name.
    std::vector<std::string> dialogTexts(LoadingGame* loading) const;
    bool tapDialogButton(LoadingGame* loading, const std::string& name);

    std::unique_ptr<testsupport::LoopbackHttpServer> server_;
    std::vector<engine::RefPtr<LoadingGame>> kept_;
    std::string primaryUrl_;
    std::string productUrl_;

private:
    mutable std::mutex mutex_;
    std::vector<Reply> replies_;
    std::size_t answered_ = 0;
    int delayMs_ = 0;
    std::string delayedPrefix_;
    struct Saved;
    std::shared_ptr<Saved> saved_;
};

}  // namespace lobbytest
