/*
 * Queues responses and lets consumers take them one at a time. addResponse() makes room under the
 * per-code cap before it appends, and consumeResponse() offers entries from the front until the
 * handler takes one. A handler may change the queue while it runs, so the scan looks for its entry
 * by pointer after each call.
 */
#include "5_services/GameTransition.h"

#include <new>

#include "desktop/SessionHooks.h"
#include "engine/base/Log.h"
#include "5_services/Response.h"

GameTransition* GameTransition::instance = nullptr;

GameTransition* GameTransition::getInstance() {
    if (!instance) {
        instance = new (std::nothrow) GameTransition();
    }
    return instance;
}

void GameTransition::addResponse(Response* response) {
    if (!response) {
        engine::log("GameTransition: a null response was not queued");
        return;
    }
    dropOldestBeyondCap(response->cmd);
    responseQueue_.pushBack(response);
}

void GameTransition::dropOldestBeyondCap(const std::string& cmd) {
    std::size_t sameCode = 0;
    std::size_t oldest = 0;
    for (std::size_t index = 0; index < responseQueue_.size(); ++index) {
        if (responseQueue_.at(index)->cmd != cmd) continue;
        if (sameCode == 0) oldest = index;
        ++sameCode;
    }
    // With 32 entries of the code waiting, the oldest goes and the caller's append makes 32 again;
    // with 31, nothing is dropped.
    if (sameCode < kMaxUntakenPerCode) return;
    engine::log("GameTransition: the oldest untaken \"%s\" dropped, %zu of that code wait already",
                cmd.substr(0, 32).c_str(), sameCode);
    responseQueue_.erase(oldest);
}

bool GameTransition::consumeResponse(const ResponseHandler& handler) {
    return consumeResponse(handler, nullptr);
}

bool GameTransition::consumeResponse(const ResponseHandler& handler, const char* consumerType) {
    if (!handler) return false;
    std::size_t index = 0;
    while (index < responseQueue_.size()) {
        Response* entry = responseQueue_.at(index);
        // Held for the call: the handler may take it out of the queue through a nested scan.
        entry->retain();
        const bool taken = handler(entry->cmd.c_str(), entry->obj);
        if (taken) {
            // The type name is made readable only when an observer is set; a consumer without a
            // type is reported as "a consumer".
            if (platform::sessionObserver()) {
                platform::reportResponseTaken(entry->cmd, consumerType ? platform::readableTypeName(consumerType)
                                                                       : std::string("a consumer"));
            }
            if (responseQueue_.at(index) == entry) {
                responseQueue_.erase(index);
            } else {
                responseQueue_.eraseObject(entry);
            }
            entry->release();
            return true;
        }
        if (responseQueue_.at(index) == entry) {
            ++index;
        } else {
            // The handler removed entries: go on after this one where it stands now, or, when it is gone,
            // with the entry that has moved into its place.
            const long position = responseQueue_.getIndex(entry);
            // An entry offered at 3 and now at 2 sets the index to 3, the entry behind it. When
            // the entry is gone, the position is negative and the index stays.
            if (position >= 0 && static_cast<std::size_t>(position) < index) {
                index = static_cast<std::size_t>(position) + 1;
            }
        }
        entry->release();
    }
    return false;
}
